/* first */ $close c1;
/* a
   b */ EXEC SQL close c2; int after;
exec x; $close c3;
exec /* between */ sql close c4;
y = exec; exec exec sql close c5;
exec
int z; $close c6;

a = 1; $close c;
EXEC SQL open c; x = 1;
/* c
 */ int q;
char *s = "a\
b";

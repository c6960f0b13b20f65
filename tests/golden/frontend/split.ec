int a; $close c;
EXEC SQL open c; x = 1;
EXEC SQL select a -- first column
  into :x
  from t;
$begin declare section
EXEC SQL begin declare section
  ;
EXEC SQL close c; -- done
int spaces;   
int tabs;		
/* a comment that opens here
   and $close c; stays inside
   and closes */ int after_comment;
char *s = "one\
two";
EXEC SQL update t set a = 1 /* blanked */ where b = 2;
EXEC SQL select [a--b] from t;
int last_line_without_newline;
/* A cursor declared twice is an error at its second DECLARE; a statement
 * name prepared twice is only a warning. One line each, in the -mserr form:
 * the file name leads, the program name follows the number. */
EXEC SQL BEGIN DECLARE SECTION;
char *q;
EXEC SQL END DECLARE SECTION;

void f(void)
{
    EXEC SQL DECLARE c1 CURSOR FOR SELECT a FROM t;
    EXEC SQL OPEN c1;
    EXEC SQL DECLARE c1 CURSOR FOR SELECT b FROM t;
    EXEC SQL PREPARE s1 FROM :q;
    EXEC SQL PREPARE s1 FROM :q;
    EXEC SQL DECLARE c2 CURSOR FOR s1;
}

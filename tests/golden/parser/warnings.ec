/* With -ansi: extensions of ANSI SQL at the end of their statement, and
   reserved words used as names. */
EXEC SQL BEGIN DECLARE SECTION;
int n;
EXEC SQL END DECLARE SECTION;
EXEC SQL BEGIN DECLARE SECTION;
EXEC SQL BEGIN DECLARE SECTION;
EXEC SQL END DECLARE SECTION;

void w(void)
{
    EXEC SQL FETCH PREVIOUS c1 INTO :n;
    EXEC SQL SELECT UNIQUE a INTO :n FROM t;
    EXEC SQL DECLARE order CURSOR FOR SELECT a FROM t;
    EXEC SQL SELECT a INTO :n FROM t WHERE b = 1;
    EXEC SQL int k;
    $ long m;
}

/* With -ansi: extensions of ANSI SQL at the end of their statement, and
   reserved words (and X/Open words) used as names; a keyword that is not
   reserved ("mode") draws nothing; a string in double quotes is an extension
   wherever it stands. */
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
    EXEC SQL DELETE FROM table;
    EXEC SQL DELETE FROM mode;
    EXEC SQL DELETE FROM schema;
    EXEC SQL int k;
    $ long m;
    EXEC SQL SET SESSION AUTHORIZATION TO "u";
    EXEC SQL SET SESSION AUTHORIZATION TO 'u';
    EXEC SQL SELECT a INTO :n FROM t WHERE b LIKE 'x' ESCAPE "y";
}

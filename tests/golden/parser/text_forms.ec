/* Statement text of SET forms, data definition, optical statements and
   database names: host variables there become one placeholder each, a
   structure as a timeout too. */
EXEC SQL BEGIN DECLARE SECTION;
char db[20], vol[10], who[9];
int secs;
struct { int lo; int hi; } span;
EXEC SQL END DECLARE SECTION;

void s(void)
{
    EXEC SQL SET ISOLATION TO COMMITTED READ;
    EXEC SQL SET LOCK MODE TO WAIT 30;
    EXEC SQL SET SESSION AUTHORIZATION TO :who;
    EXEC SQL SET MOUNTING TIMEOUT TO :secs;
    EXEC SQL SET MOUNTING TIMEOUT TO :span;
    EXEC SQL START DATABASE :db WITH LOG IN '/tmp/log' MODE ANSI;
    EXEC SQL RESERVE :vol 2;
    EXEC SQL CREATE TABLE t (a SERIAL, b CHAR(10) DEFAULT 'x' NOT NULL,
        PRIMARY KEY (a) CONSTRAINT pk) IN dbs1 LOCK MODE ROW;
    EXEC SQL LOCK TABLE t IN EXCLUSIVE MODE;
}

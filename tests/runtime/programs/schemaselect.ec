/* A singleton SELECT *, a cursor's and a scroll cursor's read the columns
 * the table has when they run: before and after ALTER TABLE adds one and
 * drops it. */
#include <stdio.h>
EXEC SQL include sqlca;

static void show(const char *what, int a, int b, int c)
{
    printf("%-22s %ld", what, (long) SQLCODE);
    if (sqlca.sqlwarn.sqlwarn0 == 'W')
        printf(" warn[%c]", sqlca.sqlwarn.sqlwarn3);
    printf(" %d %d %d\n", a, b, c);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int a, b, c, i;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL create database schemaselect;
    EXEC SQL create table w (a integer, b integer);
    EXEC SQL insert into w values (1, 2);
    EXEC SQL declare wc cursor for select * from w;
    EXEC SQL declare ws scroll cursor for select * from w;
    for (i = 0; i < 3; i++) {
        a = b = c = -9;
        EXEC SQL select * into :a, :b, :c from w;
        show(i == 1 ? "select, column added" : "select", a, b, c);
        a = b = c = -9;
        EXEC SQL open wc;
        EXEC SQL fetch wc into :a, :b, :c;
        show(i == 1 ? "fetch, column added" : "fetch", a, b, c);
        EXEC SQL close wc;
        a = b = c = -9;
        EXEC SQL open ws;
        EXEC SQL fetch last ws into :a, :b, :c;
        show(i == 1 ? "fetch last, added" : "fetch last", a, b, c);
        EXEC SQL close ws;
        if (i == 0) {
            EXEC SQL alter table w add (c smallint);
            EXEC SQL update w set c = 3;
        } else if (i == 1) {
            EXEC SQL alter table w drop (c);
        }
    }
    EXEC SQL close database;
    EXEC SQL drop database schemaselect;
    return 0;
}

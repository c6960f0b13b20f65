/* WHENEVER actions at run time: GOTO, CALL, CONTINUE and STOP for errors,
 * NOT FOUND and warnings, in the fixed order of the tests. */
#include <stdio.h>
EXEC SQL include sqlca;

static int calls;

static void on_warning(void)
{
    calls++;
    printf("warning called (%c)\n", sqlca.sqlwarn.sqlwarn1);
}

static void on_notfound(void)
{
    calls++;
    printf("not found called (%ld)\n", (long) SQLCODE);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    char c3[3];
    EXEC SQL END DECLARE SECTION;

    EXEC SQL create database wh;
    EXEC SQL create table t (n integer, c char(10));
    EXEC SQL insert into t values (1, 'long text');

    EXEC SQL WHENEVER SQLERROR GOTO failed;
    EXEC SQL WHENEVER NOT FOUND CALL on_notfound;
    EXEC SQL WHENEVER SQLWARNING CALL on_warning;
    EXEC SQL select n into :n from t where n = 2;
    EXEC SQL select c into :c3 from t where n = 1;
    printf("after warning: [%s]\n", c3);
    EXEC SQL select nocol into :n from t;
    printf("not reached\n");
    return 1;

failed:
    printf("goto taken on %ld\n", (long) SQLCODE);
    EXEC SQL WHENEVER SQLERROR CONTINUE;
    EXEC SQL WHENEVER NOT FOUND CONTINUE;
    EXEC SQL WHENEVER SQLWARNING CONTINUE;
    EXEC SQL select nocol into :n from t;
    printf("continue on %ld, calls %d\n", (long) SQLCODE, calls);
    EXEC SQL close database;
    EXEC SQL drop database wh;
    EXEC SQL WHENEVER SQLERROR STOP;
    printf("before stop\n");
    fflush(stdout);
    EXEC SQL select n into :n from t;
    printf("not reached after stop\n");
    return 1;
}

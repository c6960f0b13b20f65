/* Translated with -i (the driver's -icheck): a NULL fetched into a host
 * variable without an indicator is an error; with one it is not. */
#include <stdio.h>
EXEC SQL include sqlca;

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    short ind;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL create database ic;
    EXEC SQL create table t (n integer);
    EXEC SQL insert into t values (null);
    EXEC SQL select n into :n from t;
    printf("without indicator %ld\n", (long) SQLCODE);
    EXEC SQL select n into :n :ind from t;
    printf("with indicator %ld, indicator %d\n", (long) SQLCODE, ind);
    EXEC SQL declare c cursor for select n from t;
    EXEC SQL open c;
    EXEC SQL fetch c into :n;
    printf("fetch without indicator %ld\n", (long) SQLCODE);
    EXEC SQL close c;
    EXEC SQL close database;
    EXEC SQL drop database ic;
    return 0;
}

/* A statement that fails inside a transaction leaves the transaction as it
 * was: the rows before and after it are committed. */
#include <stdio.h>
EXEC SQL include sqlca;
int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    EXEC SQL END DECLARE SECTION;
    EXEC SQL create database txt;
    EXEC SQL create table t (k integer primary key);
    EXEC SQL begin work;
    EXEC SQL insert into t values (1);
    printf("insert %ld\n", (long) SQLCODE);
    EXEC SQL insert into t values (1);
    printf("duplicate %ld %s\n", (long) SQLCODE, sqlca.sqlerrm);
    EXEC SQL insert into t values (2);
    printf("after it %ld\n", (long) SQLCODE);
    EXEC SQL commit work;
    printf("commit %ld\n", (long) SQLCODE);
    EXEC SQL select count(*) into :n from t;
    printf("rows %d\n", n);
    EXEC SQL close database;
    EXEC SQL drop database txt;
    printf("drop %ld\n", (long) SQLCODE);
    return 0;
}

/* A statement prepared on one connection stores by the column types the
 * table has when it runs, though another connection made the table again
 * with other types since. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char c[10];
    long n;
    EXEC SQL END DECLARE SECTION;
    int i;

    EXEC SQL create database twoconn;
    EXEC SQL create table t (k integer, c char(3));
    EXEC SQL close database;
    EXEC SQL connect to 'twoconn' as 'one';
    EXEC SQL connect to 'twoconn' as 'two';
    for (i = 1; i <= 3; i++) {
        EXEC SQL set connection 'one';
        strcpy(c, "abcdefgh");
        n = i;
        EXEC SQL insert into t values (:n, :c);
        printf("insert %d: %ld", i, (long) SQLCODE);
        EXEC SQL insert into t values (10 + :n, 'abcdefgh');
        printf(" %ld\n", (long) SQLCODE);
        if (SQLCODE == 0) {
            EXEC SQL select c into :c from t where k = :n;
            printf("  kept [%s]", c);
            EXEC SQL select c into :c from t where k = 10 + :n;
            printf(" [%s]\n", c);
        }
        EXEC SQL set connection 'two';
        EXEC SQL drop table t;
        if (i == 1)
            EXEC SQL create table t (k integer, c char(5));
        else
            EXEC SQL create table t (k integer, c smallint);
        printf("made again: %ld\n", (long) SQLCODE);
    }
    EXEC SQL disconnect all;
    EXEC SQL drop database twoconn;
    return 0;
}

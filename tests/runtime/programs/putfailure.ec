/* An insert cursor whose rows meet a duplicate key: the rows before it are
 * written, the failing one and those after it are not, in a transaction
 * and outside one. */
#include <stdio.h>
EXEC SQL include sqlca;

static int count_rows(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    EXEC SQL END DECLARE SECTION;
    EXEC SQL select count(*) into :n from t;
    return n;
}

static void put_keys(const int *keys, int count)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int k;
    EXEC SQL END DECLARE SECTION;
    int i;
    EXEC SQL declare ins cursor for insert into t values (:k);
    EXEC SQL open ins;
    for (i = 0; i < count; i++) {
        k = keys[i];
        EXEC SQL put ins;
    }
    EXEC SQL flush ins;
    if (SQLCODE == 0)
        printf("flush 0 written %ld", (long) sqlca.sqlerrd[2]);
    else
        printf("flush %ld", (long) SQLCODE);
    EXEC SQL close ins;
    printf(", rows %d\n", count_rows());
}

int main(void)
{
    static const int first[] = {1, 2, 3}, again[] = {4, 5, 2, 6, 7};
    EXEC SQL create database putfail;
    EXEC SQL create table t (k integer primary key);
    put_keys(first, 3);
    put_keys(again, 5);
    EXEC SQL begin work;
    static const int inside[] = {8, 9, 1, 10};
    put_keys(inside, 4);
    EXEC SQL commit work;
    printf("commit %ld, rows %d\n", (long) SQLCODE, count_rows());
    EXEC SQL close database;
    EXEC SQL drop database putfail;
    return 0;
}

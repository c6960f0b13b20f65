/* A step of a cursor's statement that fails (a value that is no date, at
 * the fourth row) ends what the cursor can read: every later FETCH past the
 * rows it holds gives the error again, rather than the result starting
 * over; a scroll cursor still walks back over the rows it read. */
#include <stdio.h>
EXEC SQL include sqlca;
int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int k;
    char d[11];
    EXEC SQL END DECLARE SECTION;
    int i;
    EXEC SQL create database stepfailure;
    EXEC SQL create table t (k integer primary key, s char(10));
    EXEC SQL insert into t values (1, '01/01/2020');
    EXEC SQL insert into t values (2, '01/02/2020');
    EXEC SQL insert into t values (3, '01/03/2020');
    EXEC SQL insert into t values (4, 'bad');
    EXEC SQL insert into t values (5, '01/05/2020');
    EXEC SQL declare c cursor for select k, cast(s as date) from t;
    EXEC SQL open c;
    printf("open %ld\n", (long) SQLCODE);
    for (i = 0; i < 6; i++) {
        EXEC SQL fetch c into :k, :d;
        printf("fetch %ld %d\n", (long) SQLCODE, SQLCODE == 0 ? k : 0);
    }
    EXEC SQL close c;
    EXEC SQL declare s scroll cursor for select k, cast(s as date) from t;
    EXEC SQL open s;
    printf("open scroll %ld\n", (long) SQLCODE);
    for (i = 0; i < 5; i++) {
        EXEC SQL fetch next s into :k, :d;
        printf("next %ld %d\n", (long) SQLCODE, SQLCODE == 0 ? k : 0);
    }
    for (i = 0; i < 4; i++) {
        EXEC SQL fetch prior s into :k, :d;
        printf("prior %ld %d\n", (long) SQLCODE, SQLCODE == 0 ? k : 0);
    }
    EXEC SQL close s;
    EXEC SQL close database;
    EXEC SQL drop database stepfailure;
    return 0;
}

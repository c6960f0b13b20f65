/* Scroll and WITH HOLD cursors over more rows than one read brings: walks
 * forward and back, jumps, a scroll cursor with parameters inside a
 * transaction and one past its end, a WITH HOLD cursor FOR UPDATE, one
 * read across COMMIT, and a fetch that fails inside a
 * transaction, which leaves the transaction as it was. */
#include <stdio.h>
EXEC SQL include sqlca;

static void show(const char *what)
{
    printf("%-28s %ld rows=%ld\n", what, (long) SQLCODE, (long) sqlca.sqlerrd[2]);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n, d, low, count;
    long sum;
    EXEC SQL END DECLARE SECTION;
    int rows, turns;

    EXEC SQL create database walk;
    EXEC SQL create table w (n integer, d integer);
    EXEC SQL begin work;
    for (n = 1; n <= 1000; n++) {
        d = n % 7;
        EXEC SQL insert into w values (:n, :d);
    }
    EXEC SQL commit work;

    /* Forward to the end, then back to the start. */
    EXEC SQL declare sc scroll cursor for select n from w order by n;
    EXEC SQL open sc;
    rows = 0;
    sum = 0;
    EXEC SQL fetch first sc into :n;
    while (SQLCODE == 0) {
        rows++;
        sum += n;
        EXEC SQL fetch next sc into :n;
    }
    printf("forward %d rows, sum %ld\n", rows, sum);
    EXEC SQL fetch prior sc into :n;
    printf("prior after the end: %d\n", n);
    rows = 0;
    sum = 0;
    EXEC SQL fetch last sc into :n;
    while (SQLCODE == 0) {
        rows++;
        sum += n;
        EXEC SQL fetch prior sc into :n;
    }
    printf("backward %d rows, sum %ld\n", rows, sum);
    EXEC SQL fetch next sc into :n;
    printf("next before the start: %d\n", n);

    /* Jumps far and near, and beyond either end. */
    EXEC SQL fetch absolute 500 sc into :n;
    printf("absolute 500: %d\n", n);
    EXEC SQL fetch relative 250 sc into :n;
    printf("relative 250: %d\n", n);
    low = -3;
    EXEC SQL fetch absolute :low sc into :n;
    printf("absolute -3: %d\n", n);
    EXEC SQL fetch relative -990 sc into :n;
    printf("relative -990: %d\n", n);
    EXEC SQL fetch current sc into :n;
    printf("current: %d\n", n);
    EXEC SQL fetch absolute 1001 sc into :n;
    show("absolute 1001");
    EXEC SQL fetch prior sc into :n;
    printf("prior: %d\n", n);
    EXEC SQL fetch relative -1000 sc into :n;
    show("relative -1000");
    EXEC SQL fetch next sc into :n;
    printf("next: %d\n", n);
    EXEC SQL close sc;

    /* Inside a transaction, with a parameter: back and forth in turns. */
    EXEC SQL declare byd scroll cursor for select n from w where d = :low order by n desc;
    low = 3;
    EXEC SQL begin work;
    EXEC SQL open byd;
    low = 5;
    rows = 0;
    sum = 0;
    for (turns = 0; turns < 3; turns++) {
        EXEC SQL fetch absolute 100 byd into :n;
        sum += n;
        while (SQLCODE == 0) {
            EXEC SQL fetch prior byd into :n;
            if (SQLCODE == 0) {
                rows++;
                sum += n;
            }
        }
    }
    printf("in a transaction %d rows, sum %ld\n", rows, sum);
    EXEC SQL fetch last byd into :n;
    printf("last with d = 3: %d\n", n);
    EXEC SQL fetch absolute 200 byd into :n;
    show("absolute 200");
    EXEC SQL fetch prior byd into :n;
    printf("prior: %d\n", n);
    EXEC SQL commit work;
    EXEC SQL fetch first byd into :n;
    show("after commit");

    /* WITH HOLD and FOR UPDATE, inside a transaction. */
    EXEC SQL declare up cursor with hold for select n from w where n <= 5 order by n for update;
    EXEC SQL begin work;
    EXEC SQL open up;
    show("open for update");
    EXEC SQL fetch up into :n;
    EXEC SQL fetch up into :n;
    EXEC SQL update w set d = 9 where current of up;
    show("update current of");
    EXEC SQL close up;
    EXEC SQL commit work;
    EXEC SQL select d into :d from w where n = 2;
    printf("updated %d\n", d);

    /* WITH HOLD, read forward across COMMIT and ROLLBACK of other work. */
    EXEC SQL declare held cursor with hold for select n from w order by n;
    EXEC SQL begin work;
    EXEC SQL open held;
    rows = 0;
    sum = 0;
    for (;;) {
        EXEC SQL fetch held into :n;
        if (SQLCODE != 0) break;
        rows++;
        sum += n;
        if (n == 300) {
            EXEC SQL commit work;
            EXEC SQL begin work;
        }
        if (n == 600) {
            EXEC SQL delete from w where n > 900;
            EXEC SQL commit work;
        }
    }
    show("held to the end");
    printf("held %d rows, sum %ld\n", rows, sum);
    EXEC SQL close held;
    EXEC SQL select count(*) into :count from w;
    printf("rows now %d\n", count);

    /* A fetch that fails: the transaction keeps what was done before. */
    EXEC SQL declare bad scroll cursor for select n, 100 / (n - 450) from w order by n;
    EXEC SQL begin work;
    EXEC SQL delete from w where n > 800;
    EXEC SQL open bad;
    EXEC SQL fetch absolute 10 bad into :n, :d;
    printf("a row divides by zero: %ld\n", (long) SQLCODE);
    EXEC SQL close bad;
    EXEC SQL select count(*) into :count from w;
    show("select after the failure");
    printf("rows in the transaction %d\n", count);
    EXEC SQL rollback work;
    EXEC SQL select count(*) into :count from w;
    printf("rows after rollback %d\n", count);

    EXEC SQL close database;
    EXEC SQL drop database walk;
    return 0;
}

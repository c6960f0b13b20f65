/* A long transaction whose statements fail here and there: each failure
 * undoes its own statement alone (a statement that failed half-way leaves
 * none of its rows), every row written before it and after it stays, and
 * the transaction goes on to commit. A rolled back transaction leaves
 * nothing; an insert cursor's rows before a failing one stay in the
 * transaction; a statement interrupted in a transaction is undone alone;
 * the first statement of a transaction may fail too. */
#include <stdio.h>
EXEC SQL include sqlca;

static long counts[2];
static int interrupted;

static void interrupt_once(int status)
{
    if (status == 2 && !interrupted && sqlinterrupt() == 0)
        interrupted = 1;
}

static void tally(void)
{
    counts[SQLCODE < 0]++;
}

static void show_rows(const char *when)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n, total;
    EXEC SQL END DECLARE SECTION;
    EXEC SQL select count(*), sum(k) into :n, :total from t;
    printf("%s: %ld, rows %d, keys summing to %d\n", when, (long) SQLCODE, n, total);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int k, n;
    EXEC SQL END DECLARE SECTION;
    int i, bad = 0;
    long first_error = 0;
    EXEC SQL create database txlong;
    EXEC SQL create table t (k integer primary key, v char(10));

    /* Rows 1 to 100, a duplicate after every third, a count after every
     * tenth, and from row 51 on, every 25th, an INSERT ... SELECT that
     * meets a duplicate after some of its rows. */
    EXEC SQL begin work;
    for (i = 1; i <= 100; i++) {
        k = i;
        EXEC SQL insert into t values (:k, 'row');
        tally();
        if (i % 3 == 0) {
            EXEC SQL insert into t values (:k, 'again');
            tally();
            if (first_error == 0)
                first_error = SQLCODE;
        }
        if (i % 10 == 0) {
            EXEC SQL select count(*) into :n from t;
            tally();
            if (n != i)
                bad++;
        }
        if (i % 25 == 0 && i > 50) {
            EXEC SQL insert into t select k + 50, v from t;
            tally();
        }
    }
    printf("statements %ld done, %ld failed (the first %ld), %d counts wrong\n", counts[0],
           counts[1], first_error, bad);
    EXEC SQL update t set v = 'changed' where k = 1;
    printf("update after them %ld, %ld row\n", (long) SQLCODE, (long) sqlca.sqlerrd[2]);
    show_rows("in the transaction");
    EXEC SQL commit work;
    printf("commit %ld\n", (long) SQLCODE);
    show_rows("committed");

    /* A transaction rolled back after statements that failed. */
    EXEC SQL begin work;
    for (i = 200; i < 260; i++) {
        k = i;
        EXEC SQL insert into t values (:k, 'gone');
        if (i % 4 == 0)
            EXEC SQL insert into t values (:k, 'gone');
    }
    EXEC SQL rollback work;
    printf("rollback %ld\n", (long) SQLCODE);
    show_rows("rolled back");

    /* A statement interrupted in a transaction. */
    EXEC SQL begin work;
    k = 3000;
    EXEC SQL insert into t values (:k, 'kept');
    sqltimeout(1, interrupt_once);
    EXEC SQL select count(*) into :n from t a, t b, t c, t d where a.k + b.k + c.k + d.k > 0;
    printf("interrupted %ld\n", (long) SQLCODE);
    sqltimeout(-1, 0);
    show_rows("after it");
    EXEC SQL commit work;
    show_rows("committed");

    /* An insert cursor whose 77th row is a duplicate: the 76 before it
     * stay in the transaction, which goes on. */
    EXEC SQL begin work;
    EXEC SQL declare ins cursor for insert into t values (:k, 'put');
    EXEC SQL open ins;
    for (i = 0; i < 100; i++) {
        k = i == 76 ? 1 : 1000 + i;
        EXEC SQL put ins;
        if (SQLCODE < 0)
            break;
    }
    if (SQLCODE == 0)
        EXEC SQL flush ins;
    /* When a row fails depends on how many rows the cursor holds back. */
    printf("put failed %ld\n", (long) SQLCODE);
    EXEC SQL close ins;
    k = 5000;
    EXEC SQL insert into t values (:k, 'after');
    printf("insert after the cursor %ld\n", (long) SQLCODE);
    EXEC SQL commit work;
    show_rows("committed");

    /* The first statement of a transaction fails. */
    EXEC SQL begin work;
    k = 1;
    EXEC SQL insert into t values (:k, 'again');
    printf("first statement %ld\n", (long) SQLCODE);
    k = 5001;
    EXEC SQL insert into t values (:k, 'next');
    printf("second statement %ld\n", (long) SQLCODE);
    EXEC SQL commit work;
    show_rows("committed");

    EXEC SQL close database;
    EXEC SQL drop database txlong;
    printf("drop %ld\n", (long) SQLCODE);
    return 0;
}

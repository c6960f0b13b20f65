/* The best one can do with SQLite for the five benchmark jobs: one prepared
 * statement reused, values bound and read directly. */
#include "alloc_count.h"
#include "bench_common.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <string.h>

/* Runs the jobs in order over one connection, each printing a line through report. A job prepares
   its statement first, then reads the clock and alloc_count, loops, and reports before finalizing,
   so preparing and committing stay outside the measured span. The jobs depend on that order: the
   first one fills bench, and fetch, select and scroll read it back, while the last one fills a
   table of its own. The name of the database file is the single argument with ".db" added. */
int main(int argc, char **argv)
{
    sqlite3 *db;
    sqlite3_stmt *st;
    /* Twenty characters of a char(20) column and the terminating NUL. */
    char a[21], b[21];
    int i, n, sum = 0;
    double t0;
    unsigned long a0;
    char path[256];
    if (argc != 2)
        return 2;
    snprintf(path, sizeof path, "%s.db", argv[1]);
    if (sqlite3_open(path, &db) != SQLITE_OK)
        return 2;
    /* The file should not hold this table yet, since keys left from an earlier run would collide
       with the ones inserted below. As an integer primary key, k is the rowid itself, so a lookup
       by k needs no separate index. */
    sqlite3_exec(db, "create table bench (k integer primary key, a char(20), b char(20))", 0, 0, 0);

    /* One transaction around the loop; without it SQLite would commit after each insert and the
       commits would dominate the time. */
    sqlite3_exec(db, "begin", 0, 0, 0);
    sqlite3_prepare_v2(db, "insert into bench values (?, ?, ?)", -1, &st, 0);
    t0 = now_seconds();
    a0 = alloc_count;
    for (i = 0; i < ROWS; i++) {
        /* Both formats give exactly 20 characters: 5 + 15 digits here, 6 + 14 below. For i = 42, a
           is "first000000000000042". */
        snprintf(a, sizeof a, "first%015d", i);
        snprintf(b, sizeof b, "second%014d", i);
        sqlite3_bind_int(st, 1, i);
        /* SQLITE_STATIC makes SQLite use the buffer in place, so a and b must stay unchanged until
           the step is done; the next pass rewrites them only after the reset. */
        sqlite3_bind_text(st, 2, a, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, b, -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    report("insert", now_seconds() - t0, alloc_count - a0, ROWS);
    sqlite3_finalize(st);
    sqlite3_exec(db, "commit", 0, 0, 0);

    sqlite3_prepare_v2(db, "select a, b, k from bench", -1, &st, 0);
    t0 = now_seconds();
    a0 = alloc_count;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char *p = sqlite3_column_text(st, 0);
        int len = sqlite3_column_bytes(st, 0);
        /* SQLite does not enforce the 20 of char(20), so the copy is capped to fit the buffer. */
        memcpy(a, p, (size_t) (len < 20 ? len : 20));
        a[len < 20 ? len : 20] = '\0';
        p = sqlite3_column_text(st, 1);
        len = sqlite3_column_bytes(st, 1);
        memcpy(b, p, (size_t) (len < 20 ? len : 20));
        b[len < 20 ? len : 20] = '\0';
        n = sqlite3_column_int(st, 2);
        sum += n;
    }
    report("fetch", now_seconds() - t0, alloc_count - a0, ROWS);
    sqlite3_finalize(st);

    sqlite3_prepare_v2(db, "select a, b from bench where k = ?", -1, &st, 0);
    t0 = now_seconds();
    a0 = alloc_count;
    for (i = 0; i < ROWS; i++) {
        const unsigned char *p;
        int len;
        /* 7919 shares no factor with 100000, so each key is looked up exactly once, in scattered
           order: i = 12 gives 95028, i = 13 gives 2947. The largest product, about 792 million,
           fits an int. */
        sqlite3_bind_int(st, 1, (i * 7919) % ROWS);
        if (sqlite3_step(st) == SQLITE_ROW) {
            p = sqlite3_column_text(st, 0);
            len = sqlite3_column_bytes(st, 0);
            memcpy(a, p, (size_t) (len < 20 ? len : 20));
            p = sqlite3_column_text(st, 1);
            len = sqlite3_column_bytes(st, 1);
            memcpy(b, p, (size_t) (len < 20 ? len : 20));
        }
        sqlite3_step(st); /* a singleton select also checks for a second row */
        sqlite3_reset(st);
    }
    report("select", now_seconds() - t0, alloc_count - a0, ROWS);
    sqlite3_finalize(st);
    /* A scroll cursor walked from the first row to the last and back: the
     * rows are kept in memory on the way forward. */
    {
        struct row {
            char a[21], b[21];
            int k;
        } *rows = malloc(sizeof(struct row) * ROWS);
        int count = 0;
        sqlite3_prepare_v2(db, "select a, b, k from bench", -1, &st, 0);
        t0 = now_seconds();
        /* Read after the malloc, so the row array is not counted as an allocation of the job. */
        a0 = alloc_count;
        while (sqlite3_step(st) == SQLITE_ROW) {
            struct row *r = &rows[count++];
            const unsigned char *p = sqlite3_column_text(st, 0);
            int len = sqlite3_column_bytes(st, 0);
            memcpy(r->a, p, (size_t) (len < 20 ? len : 20));
            r->a[len < 20 ? len : 20] = '\0';
            p = sqlite3_column_text(st, 1);
            len = sqlite3_column_bytes(st, 1);
            memcpy(r->b, p, (size_t) (len < 20 ? len : 20));
            r->b[len < 20 ? len : 20] = '\0';
            r->k = sqlite3_column_int(st, 2);
            memcpy(a, r->a, 21);
            memcpy(b, r->b, 21);
            n = r->k;
        }
        for (i = count - 1; i >= 0; i--) {
            memcpy(a, rows[i].a, 21);
            memcpy(b, rows[i].b, 21);
            n = rows[i].k;
            sum += n;
        }
        /* Each row is delivered twice, once in each direction, hence 2 * ROWS. */
        report("scroll", now_seconds() - t0, alloc_count - a0, 2L * ROWS);
        sqlite3_finalize(st);
        free(rows);
    }

    /* Rows put through an insert cursor: one prepared INSERT in a transaction. */
    sqlite3_exec(db, "create table bench2 (k integer, a char(20), b char(20))", 0, 0, 0);
    sqlite3_exec(db, "begin", 0, 0, 0);
    sqlite3_prepare_v2(db, "insert into bench2 values (?, ?, ?)", -1, &st, 0);
    t0 = now_seconds();
    a0 = alloc_count;
    for (i = 0; i < ROWS; i++) {
        snprintf(a, sizeof a, "first%015d", i);
        snprintf(b, sizeof b, "second%014d", i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, a, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, b, -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    report("put", now_seconds() - t0, alloc_count - a0, ROWS);
    sqlite3_finalize(st);
    sqlite3_exec(db, "commit", 0, 0, 0);
    sqlite3_close(db);
    return sum == 0 ? 1 : 0;
}

/* The five benchmark jobs written by hand against libpq: one prepared
 * statement per job on the server, executed with the values bound as text
 * parameters and the rows read straight from the result. The database named
 * by argv[1] must exist; the connection's other settings come from the
 * client library's environment (PGHOST, PGPORT, PGUSER, PGPASSFILE, and
 * PGCLIENTENCODING for the code set texts come in). */
#include "alloc_count.h"
#include "bench_common.h"

#include <libpq-fe.h>
#include <stdlib.h>
#include <string.h>

static PGconn *conn;

static void run(const char *sql)
{
    PQclear(PQexec(conn, sql));
}

static void prepare(const char *name, const char *sql)
{
    PQclear(PQprepare(conn, name, sql, 0, NULL));
}

static void copy_text(char *to, const char *from, int len)
{
    memcpy(to, from, (size_t) (len < 20 ? len : 20));
    to[len < 20 ? len : 20] = '\0';
}

static void insert_rows(const char *statement)
{
    char a[21], b[21], k[16];
    const char *values[3] = {k, a, b};
    int i;
    for (i = 0; i < ROWS; i++) {
        snprintf(k, sizeof k, "%d", i);
        snprintf(a, sizeof a, "first%015d", i);
        snprintf(b, sizeof b, "second%014d", i);
        PQclear(PQexecPrepared(conn, statement, 3, values, NULL, NULL, 0));
    }
}

int main(int argc, char **argv)
{
    char a[21], b[21], key[16];
    const char *values[1] = {key};
    int i, n = 0, rows;
    long sum = 0;
    double t0;
    unsigned long a0;
    PGresult *r;
    char info[256];
    if (argc != 2)
        return 2;
    snprintf(info, sizeof info, "dbname=%s", argv[1]);
    conn = PQconnectdb(info);
    if (PQstatus(conn) != CONNECTION_OK)
        return 2;
    run("create table bench (k integer primary key, a char(20), b char(20))");

    run("begin");
    prepare("ins", "insert into bench values ($1, $2, $3)");
    t0 = now_seconds();
    a0 = alloc_count;
    insert_rows("ins");
    report("insert", now_seconds() - t0, alloc_count - a0, ROWS);
    run("commit");

    prepare("all", "select a, b, k from bench");
    t0 = now_seconds();
    a0 = alloc_count;
    r = PQexecPrepared(conn, "all", 0, NULL, NULL, NULL, 0);
    rows = PQntuples(r);
    for (i = 0; i < rows; i++) {
        copy_text(a, PQgetvalue(r, i, 0), PQgetlength(r, i, 0));
        copy_text(b, PQgetvalue(r, i, 1), PQgetlength(r, i, 1));
        n = atoi(PQgetvalue(r, i, 2));
        sum += n;
    }
    PQclear(r);
    report("fetch", now_seconds() - t0, alloc_count - a0, ROWS);

    prepare("one", "select a, b from bench where k = $1");
    t0 = now_seconds();
    a0 = alloc_count;
    for (i = 0; i < ROWS; i++) {
        snprintf(key, sizeof key, "%d", (i * 7919) % ROWS);
        r = PQexecPrepared(conn, "one", 1, values, NULL, NULL, 0);
        if (PQntuples(r) == 1) {
            copy_text(a, PQgetvalue(r, 0, 0), PQgetlength(r, 0, 0));
            copy_text(b, PQgetvalue(r, 0, 1), PQgetlength(r, 0, 1));
        }
        PQclear(r);
    }
    report("select", now_seconds() - t0, alloc_count - a0, ROWS);

    /* A scroll cursor walked from the first row to the last and back: a
     * cursor of the server, as the embedded program's is, read in batches
     * forward and then backward. */
    t0 = now_seconds();
    a0 = alloc_count;
    run("declare sc scroll cursor with hold for select a, b, k from bench");
    for (;;) {
        r = PQexec(conn, "fetch forward 8192 from sc");
        rows = PQntuples(r);
        for (i = 0; i < rows; i++) {
            copy_text(a, PQgetvalue(r, i, 0), PQgetlength(r, i, 0));
            copy_text(b, PQgetvalue(r, i, 1), PQgetlength(r, i, 1));
            n = atoi(PQgetvalue(r, i, 2));
        }
        PQclear(r);
        if (rows < 8192)
            break;
    }
    for (;;) {
        r = PQexec(conn, "fetch backward 8192 from sc");
        rows = PQntuples(r);
        for (i = 0; i < rows; i++) {
            copy_text(a, PQgetvalue(r, i, 0), PQgetlength(r, i, 0));
            copy_text(b, PQgetvalue(r, i, 1), PQgetlength(r, i, 1));
            sum += atoi(PQgetvalue(r, i, 2));
        }
        PQclear(r);
        if (rows < 8192)
            break;
    }
    run("close sc");
    report("scroll", now_seconds() - t0, alloc_count - a0, 2L * ROWS);

    run("create table bench2 (k integer, a char(20), b char(20))");
    run("begin");
    prepare("ins2", "insert into bench2 values ($1, $2, $3)");
    t0 = now_seconds();
    a0 = alloc_count;
    insert_rows("ins2");
    report("put", now_seconds() - t0, alloc_count - a0, ROWS);
    run("commit");
    PQfinish(conn);
    return sum == 0 ? 1 : 0;
}

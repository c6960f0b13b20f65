/* The five benchmark jobs as embedded statements, translated by dunlin in
 * the static style and run through libsqlrun. */
#include "alloc_count.h"
#include "bench_common.h"

#include <stdlib.h>
#include <string.h>
EXEC SQL include sqlca;

int main(int argc, char **argv)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char a[21], b[21];
    int n, k;
    char *name;
    EXEC SQL END DECLARE SECTION;
    int i;
    long sum = 0;
    double t0;
    unsigned long a0;
    if (argc != 2)
        return 2;
    name = argv[1];
    EXEC SQL create database :name;
    if (SQLCODE < 0)
        return 3;
    EXEC SQL create table bench (k integer primary key, a char(20), b char(20));

    EXEC SQL begin work;
    t0 = now_seconds();
    a0 = alloc_count;
    for (i = 0; i < ROWS; i++) {
        k = i;
        snprintf(a, sizeof a, "first%015d", i);
        snprintf(b, sizeof b, "second%014d", i);
        EXEC SQL insert into bench values (:k, :a, :b);
    }
    report("insert", now_seconds() - t0, alloc_count - a0, ROWS);
    EXEC SQL commit work;

    EXEC SQL declare c cursor for select a, b, k from bench;
    EXEC SQL open c;
    t0 = now_seconds();
    a0 = alloc_count;
    for (;;) {
        EXEC SQL fetch c into :a, :b, :n;
        if (SQLCODE != 0)
            break;
        sum += n;
    }
    report("fetch", now_seconds() - t0, alloc_count - a0, ROWS);
    EXEC SQL close c;

    t0 = now_seconds();
    a0 = alloc_count;
    for (i = 0; i < ROWS; i++) {
        k = (i * 7919) % ROWS;
        EXEC SQL select a, b into :a, :b from bench where k = :k;
    }
    report("select", now_seconds() - t0, alloc_count - a0, ROWS);
    EXEC SQL declare sc scroll cursor for select a, b, k from bench;
    EXEC SQL open sc;
    t0 = now_seconds();
    a0 = alloc_count;
    EXEC SQL fetch first sc into :a, :b, :n;
    while (SQLCODE == 0)
        EXEC SQL fetch next sc into :a, :b, :n;
    EXEC SQL fetch last sc into :a, :b, :n;
    while (SQLCODE == 0) {
        sum += n;
        EXEC SQL fetch prior sc into :a, :b, :n;
    }
    report("scroll", now_seconds() - t0, alloc_count - a0, 2L * ROWS);
    EXEC SQL close sc;

    EXEC SQL create table bench2 (k integer, a char(20), b char(20));
    EXEC SQL declare ins cursor for insert into bench2 values (:k, :a, :b);
    EXEC SQL begin work;
    EXEC SQL open ins;
    t0 = now_seconds();
    a0 = alloc_count;
    for (i = 0; i < ROWS; i++) {
        k = i;
        snprintf(a, sizeof a, "first%015d", i);
        snprintf(b, sizeof b, "second%014d", i);
        EXEC SQL put ins;
    }
    EXEC SQL flush ins;
    report("put", now_seconds() - t0, alloc_count - a0, ROWS);
    EXEC SQL close ins;
    EXEC SQL commit work;
    EXEC SQL close database;
    return sum == 0 ? 1 : 0;
}

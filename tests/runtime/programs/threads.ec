/* Eight threads at once, each with its own connection, insert rows and read
 * them back through a cursor; SQLCODE, sqlca and the current connection
 * belong to each thread, so none sees another's status or rows. Built in the
 * -thread style only (static blocks are shared by all threads). */
#include <pthread.h>
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;

#define THREADS 8
#define ROWS 100

struct job {
    int id;
    int inserted, fetched, errors;
    long sum;
};

static void *work(void *arg)
{
    struct job *j = arg;
    EXEC SQL BEGIN DECLARE SECTION;
    char conn[16];
    int id, k, v;
    EXEC SQL END DECLARE SECTION;
    int i;

    id = j->id;
    sprintf(conn, "worker%d", id);
    EXEC SQL connect to 'shared' as :conn;
    if (SQLCODE != 0) {
        j->errors++;
        return 0;
    }
    for (i = 0; i < ROWS; i++) {
        k = i;
        v = id * 1000 + i;
        EXEC SQL insert into t values (:id, :k, :v);
        if (SQLCODE == 0)
            j->inserted++;
        else
            j->errors++;
    }
    EXEC SQL declare mine cursor for select v from t where id = :id order by k;
    EXEC SQL open mine;
    for (;;) {
        EXEC SQL fetch mine into :v;
        if (SQLCODE != 0)
            break;
        if (v / 1000 != id)
            j->errors++;
        j->fetched++;
        j->sum += v % 1000;
    }
    if (SQLCODE != 100)
        j->errors++;
    EXEC SQL close mine;
    EXEC SQL disconnect current;
    return 0;
}

int main(void)
{
    pthread_t th[THREADS];
    struct job jobs[THREADS];
    int i, bad = 0;

    EXEC SQL create database shared;
    EXEC SQL create table t (id integer, k integer, v integer, primary key (id, k));
    EXEC SQL close database;
    for (i = 0; i < THREADS; i++) {
        memset(&jobs[i], 0, sizeof jobs[i]);
        jobs[i].id = i + 1;
        pthread_create(&th[i], 0, work, &jobs[i]);
    }
    for (i = 0; i < THREADS; i++)
        pthread_join(th[i], 0);
    for (i = 0; i < THREADS; i++) {
        if (jobs[i].inserted != ROWS || jobs[i].fetched != ROWS || jobs[i].errors != 0 ||
            jobs[i].sum != ROWS * (ROWS - 1) / 2) {
            printf("thread %d: inserted %d fetched %d errors %d\n", jobs[i].id,
                   jobs[i].inserted, jobs[i].fetched, jobs[i].errors);
            bad++;
        }
    }
    printf("%d threads, %d rows each, %d with a fault\n", THREADS, ROWS, bad);
    return bad != 0;
}

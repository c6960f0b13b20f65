/* Eight threads without connection contexts or names, in rounds: each runs
 * DATABASE and gets a connection of its own, so its statements, cursors and
 * prepared statements act there and nowhere else. Then threads share one
 * context and one named connection at once, and close them under each
 * other's feet: calls may fail, nothing may crash. Built in the -thread
 * style (the static style's host-variable lists are shared by all threads)
 * and run several times. */
#include <pthread.h>
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;

#define THREADS 8
#define ROUNDS 4
#define ROWS 40

struct job {
    int id, round;
    int inserted, fetched, executed, errors;
    long last_error;
    void *context;
};

static void *work(void *arg)
{
    struct job *j = arg;
    EXEC SQL BEGIN DECLARE SECTION;
    int id, k, v, n;
    char text[64];
    EXEC SQL END DECLARE SECTION;
    int i;

    id = j->id * 100 + j->round;
    EXEC SQL database shared;
    if (SQLCODE != 0) {
        j->errors++;
        j->last_error = SQLCODE;
        return 0;
    }
    for (i = 0; i < ROWS; i++) {
        k = i;
        v = id * 1000 + i;
        EXEC SQL insert into t values (:id, :k, :v);
        if (SQLCODE == 0)
            j->inserted++;
        else
            j->errors++, j->last_error = SQLCODE;
    }
    sprintf(text, "select count(*) from t where id = %d", id);
    EXEC SQL prepare counted from :text;
    EXEC SQL execute counted into :n;
    if (SQLCODE == 0 && n == ROWS)
        j->executed++;
    else
        j->errors++, j->last_error = SQLCODE;
    EXEC SQL free counted;
    EXEC SQL declare mine cursor for select v from t where id = :id order by k;
    EXEC SQL open mine;
    for (;;) {
        EXEC SQL fetch mine into :v;
        if (SQLCODE != 0)
            break;
        if (v / 1000 != id)
            j->errors++;
        j->fetched++;
    }
    if (SQLCODE != 100)
        j->errors++, j->last_error = SQLCODE;
    EXEC SQL close mine;
    EXEC SQL free mine;
    EXEC SQL close database;
    return 0;
}

/* Threads that share one context (or one named connection) and race:
 * statements, cursors and closing the database, in any order. */
static void *share(void *arg)
{
    struct job *j = arg;
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    EXEC SQL END DECLARE SECTION;
    int i;

    if (j->context)
        sqlctxset(j->context);
    else
        EXEC SQL set connection 'common';
    for (i = 0; i < ROWS; i++) {
        if (i % 10 == j->id)
            EXEC SQL close database;
        if (i % 10 == j->id + 1)
            EXEC SQL database shared;
        EXEC SQL select count(*) into :n from t;
        EXEC SQL declare racing cursor for select k from t;
        EXEC SQL open racing;
        EXEC SQL fetch racing into :n;
        EXEC SQL close racing;
        EXEC SQL free racing;
    }
    if (j->id == 0 && !j->context)
        EXEC SQL disconnect all;
    return 0;
}

int main(void)
{
    pthread_t th[THREADS];
    struct job jobs[THREADS];
    int i, r, bad = 0;
    void *context;
    EXEC SQL BEGIN DECLARE SECTION;
    int total;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL drop database shared;
    EXEC SQL create database shared;
    EXEC SQL create table t (id integer, k integer, v integer, primary key (id, k));
    EXEC SQL close database;
    for (r = 0; r < ROUNDS; r++) {
        for (i = 0; i < THREADS; i++) {
            memset(&jobs[i], 0, sizeof jobs[i]);
            jobs[i].id = i + 1;
            jobs[i].round = r;
            pthread_create(&th[i], 0, work, &jobs[i]);
        }
        for (i = 0; i < THREADS; i++)
            pthread_join(th[i], 0);
        for (i = 0; i < THREADS; i++) {
            if (jobs[i].inserted != ROWS || jobs[i].fetched != ROWS || jobs[i].executed != 1 ||
                jobs[i].errors != 0) {
                printf("round %d thread %d: inserted %d fetched %d errors %d (last %ld)\n", r,
                       jobs[i].id, jobs[i].inserted, jobs[i].fetched, jobs[i].errors,
                       jobs[i].last_error);
                bad++;
            }
        }
    }
    printf("%d rounds of %d threads, each on a connection of its own: %d with a fault\n", ROUNDS,
           THREADS, bad);

    /* The main thread's statements still act on no database of its own. */
    EXEC SQL select count(*) into :total from t;
    printf("main thread without a database: %ld\n", (long) SQLCODE);

    context = sqlctxnew();
    sqlctxset(context);
    EXEC SQL database shared;
    EXEC SQL connect to 'shared' as 'common';
    for (r = 0; r < 2; r++) {
        for (i = 0; i < THREADS; i++) {
            memset(&jobs[i], 0, sizeof jobs[i]);
            jobs[i].id = i;
            jobs[i].context = r == 0 ? context : 0;
            pthread_create(&th[i], 0, share, &jobs[i]);
        }
        for (i = 0; i < THREADS; i++)
            pthread_join(th[i], 0);
    }
    printf("shared connections survived\n");
    r = sqlctxfree(context);
    i = sqlctxfree(context);
    printf("free %d, again %d, set after free %d\n", r, i, sqlctxset(context));
    EXEC SQL database shared;
    EXEC SQL select count(*) into :total from t;
    printf("rows: %ld %d\n", (long) SQLCODE, total);
    return bad != 0;
}

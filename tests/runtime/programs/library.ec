/* The library calls: the time-out function with the interrupt request and
 * the request-state query, connection contexts, the login-parameters record
 * and sqlstart/sqlexit. */
#include <stddef.h>
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;

static int started, ticks, ended, busy_seen, interrupted;

static void on_timeout(int status)
{
    if (status == 1)
        started++;
    if (status == 0)
        ended++;
    if (status == 2) {
        ticks++;
        if (sqlinprogress() == -439)
            busy_seen = 1;
        if (!interrupted && sqlinterrupt() == 0)
            interrupted = 1;
    }
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    long total;
    EXEC SQL END DECLARE SECTION;
    void *one, *two;
    struct sqlrun_login *login = sqllogin();

    printf("login offsets: %d %d %d %d %d %d\n", (int) offsetof(struct sqlrun_login, lg_server),
           (int) offsetof(struct sqlrun_login, lg_host), (int) offsetof(struct sqlrun_login, lg_user),
           (int) offsetof(struct sqlrun_login, lg_password),
           (int) offsetof(struct sqlrun_login, lg_service),
           (int) offsetof(struct sqlrun_login, lg_protocol));
    strcpy(login->lg_user, "clerk");
    printf("login user kept: %s\n", sqllogin()->lg_user);
    printf("sqlstart %d\n", sqlstart());

    EXEC SQL create database lib;
    EXEC SQL create table t (n integer);
    EXEC SQL declare ins cursor for insert into t values (:n);
    EXEC SQL open ins;
    for (n = 0; n < 300; n++)
        EXEC SQL put ins;
    EXEC SQL close ins;

    /* A request that would run for long is interrupted from the callback. */
    printf("install %d, bad interval %d\n", sqltimeout(1, on_timeout), sqltimeout(0, on_timeout));
    EXEC SQL select count(*) into :total from t a, t b, t c where a.n + b.n * 2 + c.n * 3 > 0;
    printf("interrupted query: %ld\n", (long) SQLCODE);
    printf("callback: started %d ended %d ticks>0 %d busy seen %d\n", started > 0, ended == started,
           ticks > 0, busy_seen);
    printf("outside a request: %d, interrupt %d\n", sqlinprogress(), sqlinterrupt() < 0);
    EXEC SQL select count(*) into :n from t;
    printf("next statement %ld count %d\n", (long) SQLCODE, n);
    /* Requests are the database's work: a cursor over a table that is not
     * there is refused when OPEN sends it, a request that ends at once. */
    started = ended = 0;
    EXEC SQL declare nothere cursor for select n from missing_table;
    printf("declare refused %ld: started %d ended %d\n", (long) SQLCODE, started, ended);
    EXEC SQL open nothere;
    printf("open refused %ld: started %d ended %d\n", (long) SQLCODE, started, ended);
    EXEC SQL free nothere;
    printf("remove %d\n", sqltimeout(-1, 0));
    started = 0;
    EXEC SQL select count(*) into :n from t;
    printf("after removal: started %d\n", started);
    EXEC SQL close database;

    /* Two contexts, each with its own database. */
    EXEC SQL create database lib2;
    EXEC SQL create table u (v integer);
    EXEC SQL insert into u values (42);
    EXEC SQL close database;
    one = sqlctxnew();
    two = sqlctxnew();
    sqlctxset(one);
    EXEC SQL database lib;
    sqlctxset(two);
    EXEC SQL database lib2;
    sqlctxset(one);
    EXEC SQL select count(*) into :n from t;
    printf("context one: %ld %d\n", (long) SQLCODE, n);
    sqlctxset(two);
    EXEC SQL select v into :n from u;
    printf("context two: %ld %d\n", (long) SQLCODE, n);
    sqlctxset(one);
    EXEC SQL select v into :n from u;
    printf("u from context one: %ld\n", (long) SQLCODE);
    printf("free %d %d\n", sqlctxfree(one), sqlctxfree(two));
    EXEC SQL select count(*) into :n from t;
    printf("after free: %ld\n", (long) SQLCODE);
    printf("sqlexit %d\n", sqlexit());
    EXEC SQL drop database lib;
    EXEC SQL drop database lib2;
    printf("dropped %ld\n", (long) SQLCODE);
    return 0;
}

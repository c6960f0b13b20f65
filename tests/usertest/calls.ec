/* calls - the customer-call desk: lists the calls with their DATETIME
 * stamps, logs a new call and closes it, and lists how long the
 * manufacturers take to deliver as INTERVALs. Any error stops the program.
 * (Datetime arithmetic in SQL, as in res_dtime - call_dtime or
 * call_dtime + :an_interval, does not give right values yet and is left out.) */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include datetime;

EXEC SQL define DESCR_LEN 241;

EXEC SQL BEGIN DECLARE SECTION;
struct call {
    long customer_num;
    datetime year to minute opened;
    char user_id[33];
    char code[2];
    char descr[DESCR_LEN];
    datetime year to minute closed;
};
EXEC SQL END DECLARE SECTION;

static void dt_show(const char *label, dtime_t *dt)
{
    char buf[40];
    if (dttoasc(dt, buf) < 0)
        strcpy(buf, "(bad)");
    printf("%s%s", label, buf);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    struct call c;
    short closed_ind;
    interval day(3) to day lead;
    char manu[4], manu_name[16];
    char text[40];
    int open_calls;
    datetime year to day day_of_call;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL WHENEVER SQLERROR STOP;
    EXEC SQL DATABASE stores7;

    EXEC SQL declare calls cursor for
        select customer_num, call_dtime, user_id, call_code, call_descr, res_dtime
        from cust_calls order by call_dtime;
    EXEC SQL open calls;
    for (;;) {
        EXEC SQL fetch calls into :c.customer_num, :c.opened, :c.user_id, :c.code, :c.descr,
            :c.closed :closed_ind;
        if (SQLCODE == SQLNOTFOUND)
            break;
        printf("%ld ", c.customer_num);
        dt_show("opened ", &c.opened);
        printf(" by %.8s [%s]", c.user_id, c.code);
        if (closed_ind < 0) {
            printf(" still open\n");
        } else {
            dt_show(" closed ", &c.closed);
            printf("\n");
        }
    }
    EXEC SQL close calls;

    /* Log a new call now-ish and close it 90 minutes later. */
    c.customer_num = 104;
    dtcvasc("2024-06-01 09:30", &c.opened);
    strcpy(c.user_id, "kim");
    strcpy(c.code, "D");
    strcpy(c.descr, "Helmet strap torn.");
    EXEC SQL insert into cust_calls (customer_num, call_dtime, user_id, call_code, call_descr)
        values (:c.customer_num, :c.opened, :c.user_id, :c.code, :c.descr);
    EXEC SQL select count(*) into :open_calls from cust_calls where res_dtime is null;
    printf("open calls: %d\n", open_calls);

    dtcvasc("2024-06-01 11:00", &c.closed);
    EXEC SQL update cust_calls set res_dtime = :c.closed,
        res_descr = 'New strap sent.'
        where customer_num = :c.customer_num and call_dtime = :c.opened;
    printf("closed %ld call(s)\n", (long) sqlca.sqlerrd[2]);
    EXEC SQL select res_dtime, extend(res_dtime, year to day) into :c.closed, :day_of_call
        from cust_calls where customer_num = 104;
    dt_show("resolved at ", &c.closed);
    dt_show(" on ", &day_of_call);
    printf("\n");
    EXEC SQL select count(*) into :open_calls from cust_calls where res_dtime is null;
    printf("open calls: %d\n", open_calls);
    EXEC SQL select count(*) into :open_calls from cust_calls
        where call_dtime >= datetime (2024-04-01 00:00) year to minute;
    printf("calls since April: %d\n", open_calls);

    /* Lead times as intervals, and a date computed from one. */
    EXEC SQL declare leads cursor for
        select manu_code, manu_name, lead_time from manufact
        where lead_time > interval (6) day to day order by lead_time desc;
    EXEC SQL open leads;
    while (1) {
        EXEC SQL fetch leads into :manu, :manu_name, :lead;
        if (SQLCODE != 0)
            break;
        intoasc(&lead, text);
        printf("%s %s %s days\n", manu, manu_name, text);
    }
    EXEC SQL close leads;
    EXEC SQL close database;
    return 0;
}

/* The dialect adaptations at run time: MATCHES, double-quoted strings, the
 * date functions, TODAY and CURRENT, EXTEND, SERIAL numbering, MONEY,
 * DATETIME and INTERVAL columns and literals, INTO TEMP and the statements
 * that have no effect here. */
#include <stdio.h>
#include <string.h>
#include <time.h>
EXEC SQL include sqlca;

static void show(const char *what)
{
    printf("%-24s %ld\n", what, (long) SQLCODE);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n, y, m, d, w;
    long serial, day, today;
    char c[30];
    char pattern[10];
    datetime year to minute dt;
    EXEC SQL END DECLARE SECTION;
    char buf[40];
    time_t now = time(0);
    struct tm *tmv = localtime(&now);

    EXEC SQL database stores7;
    show("database stores7");
    EXEC SQL select count(*) into :n from customer where lname matches "B*";
    printf("lname matches B*: %d\n", n);
    EXEC SQL select count(*) into :n from customer where state matches '[CO]?' and fname matches "*a";
    printf("state [CO]? and fname *a: %d\n", n);
    strcpy(pattern, "*ll*");
    EXEC SQL select count(*) into :n from customer where company matches :pattern;
    printf("company matches host pattern: %d\n", n);
    EXEC SQL select count(*) into :n from customer where company like "%Sport%";
    printf("company like %%Sport%%: %d\n", n);
    EXEC SQL select count(*) into :n from customer where city = "Ashby";
    printf("double-quoted string: %d\n", n);

    /* Dates: the functions work on day numbers. */
    EXEC SQL select year(order_date), month(order_date), day(order_date), weekday(order_date),
        order_date into :y, :m, :d, :w, :day from orders where order_num = 1001;
    show("date parts");
    printf("order 1001: %d-%02d-%02d weekday %d day %ld\n", y, m, d, w, day);
    EXEC SQL select mdy(2, 29, 2024) - date("02/01/2024") into :n from state where code = 'CA';
    printf("days in february: %d\n", n);
    EXEC SQL select count(*) into :n from orders where paid_date is null;
    printf("unpaid orders: %d\n", n);
    EXEC SQL select count(*) into :n from orders where order_date < mdy(4, 1, 2024);
    printf("orders before april: %d\n", n);
    EXEC SQL select today into :today from state where code = 'CA';
    {
        int2 mdy[3];
        int4 jday;
        mdy[0] = (int2) (tmv->tm_mon + 1);
        mdy[1] = (int2) tmv->tm_mday;
        mdy[2] = (int2) (tmv->tm_year + 1900);
        rmdyjul(mdy, &jday);
        day = jday;
    }
    printf("today is today: %d\n", today == day);
    EXEC SQL select current year to day into :c from state where code = 'CA';
    strftime(buf, sizeof buf, "%Y-%m-%d", tmv);
    printf("current year to day is today: %d\n", strncmp(c, buf, 10) == 0 && c[10] == ' ');

    /* Datetime columns, literals and EXTEND. */
    EXEC SQL select count(*) into :n from cust_calls
        where call_dtime > datetime (2024-04-01 00:00) year to minute;
    printf("calls after april 1: %d\n", n);
    EXEC SQL select extend(call_dtime, year to day) into :c from cust_calls
        where customer_num = 102;
    printf("extend to day: [%s]\n", c);
    EXEC SQL select call_dtime into :dt from cust_calls where customer_num = 106;
    dttoasc(&dt, buf);
    printf("datetime host: [%s]\n", buf);
    EXEC SQL select lead_time into :c from manufact where manu_code = 'KAR';
    printf("interval column: [%s]\n", c);

    /* SERIAL numbers a row inserted with 0, and reports the number. */
    EXEC SQL create temp table pets (id serial(50), name char(10));
    EXEC SQL insert into pets values (0, "rex");
    serial = sqlca.sqlerrd[1];
    EXEC SQL insert into pets values (0, "tom");
    printf("serials %ld %ld\n", serial, (long) sqlca.sqlerrd[1]);
    EXEC SQL insert into pets values (100, "max");
    EXEC SQL insert into pets values (0, "kit");
    printf("after 100: %ld\n", (long) sqlca.sqlerrd[1]);

    /* MONEY keeps cents; INTO TEMP makes a table. */
    EXEC SQL select sum(total_price) into :c from items where order_num = 1002;
    printf("order 1002 total: [%s]\n", c);
    EXEC SQL select stock_num, unit_price from stock where manu_code = 'HRO' into temp hro;
    show("into temp");
    EXEC SQL select count(*) into :n from hro;
    printf("rows in temp table: %d\n", n);
    EXEC SQL select unit_price into :c from stock where stock_num = 2 and manu_code = 'HRO';
    printf("money column: [%s]\n", c);

    /* Statements without a meaning here are accepted. */
    EXEC SQL set isolation to dirty read;
    show("set isolation");
    EXEC SQL set lock mode to wait 5;
    show("set lock mode");
    EXEC SQL lock table stock in share mode;
    show("lock table");
    EXEC SQL unlock table stock;
    show("unlock table");
    EXEC SQL update statistics;
    show("update statistics");
    EXEC SQL close database;
    return 0;
}

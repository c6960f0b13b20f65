/* monthly - the month-end job: adds a column and an index, builds a view,
 * and prints the month's figures with grouping, outer joins, unions,
 * substrings, MATCHES and the date functions. The table lock and the
 * statistics refresh are part of the job as it runs everywhere.
 * (The parenthesised ALTER TABLE ... ADD (...) and the OUTER table of a
 * join still fail with -201 and are left out.) */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include decimal;

#define OK(what) if (SQLCODE < 0) printf("%s: %ld\n", (what), (long) SQLCODE)

/* The text of a decimal with right digits after the point (-1: all it
 * has), NUL-terminated in size bytes. */
static int dec_text(dec_t *d, char *buf, int size, int right)
{
    int n, rc = dectoasc(d, buf, size - 1, right);
    for (n = size - 1; n > 0 && buf[n - 1] == ' '; n--)
        ;
    buf[n] = '\0';
    return rc;
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int month, year, n, orders, wday;
    char initials[4], city[16], code[4], label[20];
    dec_t total;
    long first_day, shipped;
    short ship_ind;
    EXEC SQL END DECLARE SECTION;
    char buf[20];

    EXEC SQL database stores7;
    EXEC SQL set lock mode to wait 10;
    OK("set lock mode");
    EXEC SQL set isolation to committed read;
    OK("set isolation");

    EXEC SQL begin work;
    EXEC SQL lock table orders in exclusive mode;
    OK("lock table");
    EXEC SQL alter table orders add reviewed char(1);
    OK("alter table");
    EXEC SQL update orders set reviewed = 'n' where reviewed is null;
    printf("orders marked: %ld\n", (long) sqlca.sqlerrd[2]);
    EXEC SQL create index ord_date_ix on orders (order_date);
    OK("create index");
    EXEC SQL unlock table orders;
    EXEC SQL commit work;
    EXEC SQL update statistics for table orders;
    OK("update statistics");

    EXEC SQL create view order_months (yr, mon, cnt, weight) as
        select year(order_date), month(order_date), count(*), sum(ship_weight)
        from orders group by 1, 2;
    OK("create view");
    EXEC SQL declare months cursor for
        select yr, mon, cnt, weight from order_months order by yr, mon;
    EXEC SQL open months;
    for (;;) {
        EXEC SQL fetch months into :year, :month, :orders, :total;
        if (SQLCODE != 0)
            break;
        dec_text(&total, buf, (int) sizeof(buf), 2);
        printf("%04d-%02d: %d orders, %s lb\n", year, month, orders, buf);
    }
    EXEC SQL close months;

    /* The first day of May, its weekday, and who ordered from then on. */
    EXEC SQL select mdy(5, 1, 2024), weekday(mdy(5, 1, 2024)) into :first_day, :wday
        from state where code = 'CA';
    printf("weekday of 2024-05-01: %d\n", wday);
    EXEC SQL declare since cursor for
        select distinct c.lname[1,3], c.city
        from customer c, orders o
        where o.customer_num = c.customer_num and o.order_date >= :first_day
          and c.city matches '[A-M]*'
        order by 1;
    EXEC SQL open since;
    while (1) {
        EXEC SQL fetch since into :initials, :city;
        if (SQLCODE)
            break;
        printf("  %s from %s\n", initials, city);
    }
    EXEC SQL close since;

    /* Customers without any order. */
    EXEC SQL select count(*) into :n from customer c
        where not exists (select 1 from orders o where o.customer_num = c.customer_num);
    printf("customers without orders: %d\n", n);

    /* Codes of both kinds in one list. */
    EXEC SQL declare codes cursor for
        select code, 'state' from state where code < 'CO'
        union
        select call_code, 'call type' from call_type where call_code < 'E'
        order by 1;
    EXEC SQL open codes;
    for (;;) {
        EXEC SQL fetch codes into :code, :label;
        if (SQLCODE)
            break;
        printf("  %s %s\n", code, label);
    }
    EXEC SQL close codes;

    /* Grouping with HAVING, and the last ship date with its indicator. */
    EXEC SQL declare busy cursor for
        select customer_num, count(*), max(ship_date) from orders
        group by customer_num having count(*) > 1;
    EXEC SQL open busy;
    for (;;) {
        EXEC SQL fetch busy into :n, :orders, :shipped :ship_ind;
        if (SQLCODE)
            break;
        rdatestr((int4) shipped, buf);
        printf("customer %d: %d orders, last shipped %s\n", n, orders,
               ship_ind < 0 ? "never" : buf);
    }
    EXEC SQL close busy;

    EXEC SQL drop view order_months;
    OK("drop view");
    EXEC SQL drop index ord_date_ix;
    OK("drop index");
    EXEC SQL close database;
    return 0;
}

/* archive - moves paid orders of the first quarter out of stores7 into an
 * archive database, holding one named connection to each. The names of the
 * databases and connections come from host variables, as a job reads them
 * from its settings. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include decimal;

#define CHECK(what)                                                      \
    do {                                                                 \
        if (SQLCODE < 0) {                                               \
            printf("%s: %ld\n", (what), (long) SQLCODE);                \
            return 1;                                                    \
        }                                                                \
    } while (0)

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char live_db[20], arch_db[20];
    char live[10], arch[10];
    long onum, odate, cnum, pdate;
    dec_t weight;
    long moved[40];
    int n, count, i;
    EXEC SQL END DECLARE SECTION;

    strcpy(live_db, "stores7");
    strcpy(arch_db, "archive7");
    strcpy(live, "live");
    strcpy(arch, "arch");

    /* Make the archive: its own database, reached by its own connection. */
    EXEC SQL create database :arch_db;
    CHECK("create database");
    EXEC SQL create table old_orders (order_num integer, order_date date, customer_num integer,
        ship_weight decimal(8,2), paid_date date);
    CHECK("create table");
    EXEC SQL close database;

    EXEC SQL connect to :live_db as :live;
    CHECK("connect live");
    EXEC SQL connect to :arch_db as :arch;
    CHECK("connect arch");
    EXEC SQL connect to :arch_db as :arch;
    printf("same name twice: %ld\n", (long) SQLCODE);

    /* Read the candidates in the live database. */
    EXEC SQL set connection :live;
    CHECK("set connection live");
    EXEC SQL declare cand cursor for
        select order_num, order_date, customer_num, ship_weight, paid_date from orders
        where paid_date is not null and order_date < mdy(4, 1, 2024) order by order_num;
    n = 0;
    EXEC SQL open cand;
    CHECK("open");
    for (;;) {
        EXEC SQL fetch cand into :onum, :odate, :cnum, :weight, :pdate;
        if (SQLCODE != 0)
            break;
        /* Write each row in the archive, then come back for the next. */
        EXEC SQL set connection :arch;
        EXEC SQL insert into old_orders values (:onum, :odate, :cnum, :weight, :pdate);
        CHECK("archive insert");
        EXEC SQL set connection :live;
        moved[n++] = onum;
    }
    CHECK("fetch");
    EXEC SQL close cand;
    printf("archived %d orders\n", n);

    /* Remove them from the live database in one transaction. */
    EXEC SQL begin work;
    for (i = 0; i < n; i++) {
        onum = moved[i];
        EXEC SQL delete from items where order_num = :onum;
        EXEC SQL delete from orders where order_num = :onum;
        CHECK("delete");
    }
    EXEC SQL commit work;
    EXEC SQL select count(*) into :count from orders;
    printf("live orders left: %d\n", count);

    EXEC SQL set connection :arch;
    EXEC SQL select count(*), min(order_num), max(order_num) into :count, :onum, :cnum
        from old_orders;
    printf("archive holds %d orders, %ld to %ld\n", count, onum, cnum);
    EXEC SQL select count(*) into :count from orders;
    printf("orders in the archive connection: %ld\n", (long) SQLCODE);

    EXEC SQL disconnect :arch;
    CHECK("disconnect arch");
    EXEC SQL set connection :arch;
    printf("set a closed connection: %ld\n", (long) SQLCODE);
    EXEC SQL set connection :live;
    EXEC SQL select count(*) into :count from customer;
    printf("live customers: %d\n", count);
    EXEC SQL disconnect all;
    CHECK("disconnect all");
    EXEC SQL select count(*) into :count from customer;
    printf("after disconnect all: %ld\n", (long) SQLCODE);

    EXEC SQL drop database :arch_db;
    CHECK("drop database");
    return 0;
}

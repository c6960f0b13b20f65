/* ordrep - the order report: for each customer of a state, the orders with
 * their dates, weight and charge, the items of each order, and the totals.
 * Host records come from an include file; the report width and the
 * optional detail section are chosen by defined names. */
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include decimal;
EXEC SQL include datetime;
#include "shop.h"

EXEC SQL define MAXORDERS 30;
EXEC SQL define SHOW_ITEMS;
EXEC SQL undef SHOW_NOTHING;

EXEC SQL BEGIN DECLARE SECTION;
typedef struct {
    long order_num;
    long order_date;
    char ship_instruct[41];
    dec_t weight;
    dec_t charge;
    long paid_date;
} order_rec;
EXEC SQL END DECLARE SECTION;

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

static void money_text(dec_t *d, char *buf, int size)
{
    if (dec_text(d, buf, size, 2) < 0)
        strcpy(buf, "?");
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char state[STATE_LEN];
    struct {
        long num;
        char fname[NAME_LEN];
        char lname[NAME_LEN];
        char city[NAME_LEN];
    } cust;
    order_rec ord;
    short paid_ind, instr_ind;
    long orders[MAXORDERS];
    short item_num, quantity;
    char manu[4];
    char descr[16];
    dec_t total_price;
    dec_t grand;
    int norders;
    EXEC SQL END DECLARE SECTION;
    char d1[20], d2[20], w[20], c[20];
    dec_t sum;
    int i, n = 0;

    EXEC SQL whenever sqlerror goto fail;
    EXEC SQL database stores7;

    strcpy(state, "WA");
    EXEC SQL select count(*) into :norders from orders o, customer c
        where o.customer_num = c.customer_num and c.state = :state;
    printf("orders in %s: %d\n", state, norders);

    EXEC SQL declare custs cursor for
        select customer_num, fname, lname, city from customer
        where state = :state order by lname;
    EXEC SQL declare ords cursor for
        select order_num, order_date, ship_instruct, ship_weight, ship_charge, paid_date
        from orders where customer_num = :cust.num order by order_num;

    EXEC SQL open custs;
    for (;;) {
        EXEC SQL fetch custs into :cust;
        if (SQLCODE == SQLNOTFOUND)
            break;
        printf("%ld %s %s (%s)\n", cust.num, cust.fname, cust.lname, cust.city);
        EXEC SQL open ords;
        for (;;) {
            EXEC SQL fetch ords into :ord.order_num, :ord.order_date,
                :ord.ship_instruct :instr_ind, :ord.weight, :ord.charge,
                :ord.paid_date :paid_ind;
            if (SQLCODE == SQLNOTFOUND)
                break;
            rdatestr((int4) ord.order_date, d1);
            if (paid_ind < 0)
                strcpy(d2, "unpaid");
            else
                rdatestr((int4) ord.paid_date, d2);
            money_text(&ord.weight, w, sizeof(w));
            money_text(&ord.charge, c, sizeof(c));
            printf("  order %ld of %s, %s, weight %s, charge %s, [%s]%s\n", ord.order_num, d1,
                   d2, w, c, ord.ship_instruct, instr_ind < 0 ? " (null)" : "");
            if (n < MAXORDERS)
                orders[n++] = ord.order_num;
        }
        EXEC SQL close ords;
    }
    EXEC SQL close custs;

#ifdef SHOW_NOTHING
    printf("this line is never compiled\n");
#endif
    EXEC SQL ifdef SHOW_ITEMS;
    deccvlong(0, &sum);
    for (i = 0; i < n; i++) {
        EXEC SQL declare its cursor for
            select i.item_num, i.manu_code, s.description, i.quantity, i.total_price
            from items i, stock s
            where i.order_num = :orders[i] and s.stock_num = i.stock_num
              and s.manu_code = i.manu_code
            order by i.item_num;
        EXEC SQL open its;
        while (1) {
            EXEC SQL fetch its into :item_num, :manu, :descr, :quantity, :total_price;
            if (sqlca.sqlcode != 0)
                break;
            money_text(&total_price, c, sizeof(c));
            printf("  %ld/%d %s %-15s x%d = %s\n", orders[i], item_num, manu, descr, quantity, c);
            decadd(&sum, &total_price, &sum);
        }
        EXEC SQL close its;
    }
    money_text(&sum, c, sizeof(c));
    printf("items total: %s\n", c);
    EXEC SQL select sum(i.total_price) into :grand from items i, orders o, customer c
        where i.order_num = o.order_num and o.customer_num = c.customer_num
          and c.state = :state;
    printf("same total by SQL: %s\n", deccmp(&grand, &sum) == 0 ? "yes" : "no");
    EXEC SQL elif SHOW_NOTHING;
    printf("no items\n");
    EXEC SQL endif;

    /* A singleton select that finds nothing leaves SQLCODE at 100. */
    EXEC SQL whenever not found continue;
    EXEC SQL select fname into :cust.fname from customer where customer_num = 9999;
    printf("no customer 9999: %ld\n", (long) SQLCODE);

    EXEC SQL close database;
    return 0;
fail:
    sql_fail("ordrep");
    return 1;
}

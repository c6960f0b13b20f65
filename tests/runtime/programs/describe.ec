/* DESCRIBE of expressions and aggregates: their real types and lengths,
 * named as written; DATE expressions fetched into characters by DBDATE;
 * rows of an sqlda typed with column codes, both ways. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include sqlda;
EXEC SQL include sqltypes;
EXEC SQL include decimal;

static void describe(const char *text)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char stmt[600];
    EXEC SQL END DECLARE SECTION;
    struct sqlda *d;
    int i;
    strcpy(stmt, text);
    EXEC SQL prepare q from :stmt;
    EXEC SQL describe q into d;
    if (SQLCODE < 0) {
        printf("describe failed %ld\n", (long) SQLCODE);
        return;
    }
    for (i = 0; i < d->sqld; i++)
        printf("  %-32s type %3d (%2d%s) len %d\n", d->sqlvar[i].sqlname, d->sqlvar[i].sqltype,
               d->sqlvar[i].sqltype & SQLTYPE, d->sqlvar[i].sqltype & SQLNONULL ? " not null" : "",
               (int) d->sqlvar[i].sqllen);
    free(d);
    EXEC SQL free q;
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char day[20], last[20], first[20];
    int n;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL database stores7;
    printf("columns of every kind:\n");
    describe("select c.customer_num, fname, zipcode, order_date, ship_weight, ship_charge, "
             "paid_date from customer c, orders o where c.customer_num = o.customer_num");
    /* Aggregates and the columns of rows go in statements of their own: a
     * server refuses a select list that mixes them without GROUP BY. */
    printf("expressions and aggregates:\n");
    describe("select count(*), count(distinct stock_num), sum(total_price), sum(quantity), "
             "avg(total_price), max(quantity), min(i.order_num), today, current, "
             "current year to day, \"abc\", 7, 1.25 from items i");
    describe("select quantity * 2, total_price * quantity, total_price / 3, upper(manu_code), "
             "length(manu_code), quantity n from items i");
    describe("select sum(total_price) as total from items i");
    printf("dates and datetimes:\n");
    describe("select max(order_date) from orders");
    describe("select order_date + 30, paid_date - order_date, extend(order_date, year to minute), "
             "year(order_date), mdy(1, 2, 2024) from orders");
    describe("select fname || ' ' || lname, (select count(*) from state) from customer");

    /* Date expressions into characters read as DATE columns do, by DBDATE. */
    EXEC SQL select max(order_date), min(order_date), mdy(7, 4, 2024) into :last, :first, :day
        from orders;
    printf("max %s min %s mdy %s\n", last, first, day);
    EXEC SQL select count(*) into :n from orders where order_date + 0 > mdy(4, 1, 2024);
    printf("after March (expression) %d\n", n);

    /* A quoted date compared with a DATE column is read by DBDATE; with a
     * character column it stays a text. */
    EXEC SQL select count(*) into :n from orders where order_date > "03/15/2024";
    printf("after 03/15/2024 %d\n", n);
    EXEC SQL select count(*) into :n from orders o where "03/15/2024" >= o.order_date;
    printf("up to 03/15/2024 %d\n", n);
    EXEC SQL select count(*) into :n from orders where order_date between "03/01/2024" and "03/31/2024";
    printf("in March %d\n", n);
    EXEC SQL select count(*) into :n from customer where fname > "03/15/2024";
    printf("names after the text 03/15/2024 %d\n", n);

    /* Rows typed with column codes: a DESCRIBE, buffers of the column
     * types, a fetch, and the same values back as input. */
    {
        struct sqlda *d;
        int i;
        char chars[16], vchars[16];
        short small;
        int4 whole, days;
        double real;
        dec_t amount;
        struct sqlvar_struct in[2];
        struct sqlda input, *inp = &input;
        EXEC SQL prepare cols from "select i.manu_code, i.stock_num, o.order_num, order_date, total_price, unit_price, description from items i, orders o, stock s where i.order_num = o.order_num and s.stock_num = i.stock_num and s.manu_code = i.manu_code and item_num = 1 and o.order_num = 1002";
        if (SQLCODE < 0) {
            printf("prepare failed %ld\n", (long) SQLCODE);
            return 1;
        }
        EXEC SQL describe cols into d;
        d->sqlvar[0].sqldata = chars;
        d->sqlvar[1].sqldata = (char *) &small;
        d->sqlvar[2].sqldata = (char *) &whole;
        d->sqlvar[3].sqldata = (char *) &days;
        d->sqlvar[4].sqldata = (char *) &amount;
        d->sqlvar[5].sqltype = SQLFLOAT;
        d->sqlvar[5].sqldata = (char *) &real;
        d->sqlvar[6].sqltype = SQLVCHAR;
        d->sqlvar[6].sqllen = sizeof vchars - 1;
        d->sqlvar[6].sqldata = vchars;
        EXEC SQL declare c cursor for cols;
        EXEC SQL open c;
        EXEC SQL fetch c using descriptor d;
        printf("fetch %ld: [%s] %d %d %d %.2f [%s]", (long) SQLCODE, chars, small, (int) whole,
               (int) days, real, vchars);
        for (i = 0; i < d->sqld; i++)
            if (d->sqlvar[i].sqltype == SQLMONEY || d->sqlvar[i].sqltype == SQLDECIMAL)
                printf(" decimal digits %d", amount.dec_ndgts);
        printf("\n");
        EXEC SQL close c;

        memset(in, 0, sizeof in);
        in[0].sqltype = SQLINT;
        in[0].sqldata = (char *) &whole;
        in[1].sqltype = SQLCHAR;
        in[1].sqllen = 3;
        in[1].sqldata = chars;
        input.sqld = 2;
        input.sqlvar = in;
        EXEC SQL prepare back from "select count(*) from items where order_num = ? and manu_code = ?";
        EXEC SQL declare b cursor for back;
        EXEC SQL open b using descriptor inp;
        EXEC SQL fetch b into :n;
        printf("input by column codes %ld: %d\n", (long) SQLCODE, n);
        EXEC SQL close b;
        free(d);
    }
    return 0;
}

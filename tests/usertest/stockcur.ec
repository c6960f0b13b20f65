/* stockcur - browsing and loading the stock list: a scroll cursor moved
 * every way, a WITH HOLD cursor that survives the commits made while it is
 * read, and an insert cursor that loads a price list in one go. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include decimal;

#define SHOW(what) printf("%-12s %ld\n", (what), (long) SQLCODE)

EXEC SQL BEGIN DECLARE SECTION;
typedef char manu_code_t[4];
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

static void print_row(const char *how, short num, const char *manu, const char *descr, dec_t *price)
{
    char p[20];
    dec_text(price, p, (int) sizeof(p), 2);
    printf("%-10s %2d %s %-15s %8s\n", how, num, manu, descr, p);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    short stock_num;
    manu_code_t manu;
    char descr[16];
    money price;
    int pos, count;
    short nums[3];
    manu_code_t manus[3];
    char prices[3][10];
    EXEC SQL END DECLARE SECTION;
    int i, loaded = 0;

    EXEC SQL database stores7;

    EXEC SQL declare browse scroll cursor for
        select stock_num, manu_code, description, unit_price from stock
        where stock_num <= 4 order by stock_num, manu_code;
    EXEC SQL open browse;
    EXEC SQL fetch first browse into :stock_num, :manu, :descr, :price;
    print_row("first", stock_num, manu, descr, &price);
    EXEC SQL fetch last browse into :stock_num, :manu, :descr, :price;
    print_row("last", stock_num, manu, descr, &price);
    EXEC SQL fetch prior browse into :stock_num, :manu, :descr, :price;
    print_row("prior", stock_num, manu, descr, &price);
    pos = 3;
    EXEC SQL fetch absolute :pos browse into :stock_num, :manu, :descr, :price;
    print_row("absolute 3", stock_num, manu, descr, &price);
    EXEC SQL fetch relative -2 browse into :stock_num, :manu, :descr, :price;
    print_row("relative-2", stock_num, manu, descr, &price);
    EXEC SQL fetch next browse into :stock_num, :manu, :descr, :price;
    print_row("next", stock_num, manu, descr, &price);
    EXEC SQL fetch current browse into :stock_num, :manu, :descr, :price;
    print_row("current", stock_num, manu, descr, &price);
    EXEC SQL fetch absolute 99 browse into :stock_num, :manu, :descr, :price;
    SHOW("absolute 99");
    EXEC SQL fetch previous browse into :stock_num, :manu, :descr, :price;
    SHOW("previous");
    EXEC SQL close browse;

    /* A plain cursor refuses to scroll. */
    EXEC SQL declare plain cursor for select stock_num from stock;
    EXEC SQL open plain;
    EXEC SQL fetch last plain into :stock_num;
    SHOW("plain last");
    EXEC SQL close plain;

    /* The held cursor stays open across each commit. */
    EXEC SQL create table price_log (stock_num smallint, manu_code char(3), old_price money(6,2));
    EXEC SQL declare held cursor with hold for
        select stock_num, manu_code, unit_price from stock where manu_code = 'NRG'
        order by stock_num;
    EXEC SQL open held;
    for (;;) {
        EXEC SQL fetch held into :stock_num, :manu, :price;
        if (SQLCODE != 0)
            break;
        EXEC SQL begin work;
        EXEC SQL insert into price_log values (:stock_num, :manu, :price);
        EXEC SQL update stock set unit_price = unit_price * 1.1
            where stock_num = :stock_num and manu_code = :manu;
        EXEC SQL commit work;
        printf("raised %d %s: %ld\n", stock_num, manu, (long) SQLCODE);
    }
    SHOW("held end");
    EXEC SQL close held;
    EXEC SQL select count(*) into :count from price_log;
    printf("logged prices: %d\n", count);
    EXEC SQL select unit_price into :price from stock where stock_num = 5 and manu_code = 'NRG';
    print_row("raised", 5, "NRG", "running shoes", &price);

    /* The insert cursor: rows go out on PUT and FLUSH, inside one transaction. */
    nums[0] = 15; nums[1] = 16; nums[2] = 17;
    strcpy(manus[0], "HRO"); strcpy(manus[1], "HSK"); strcpy(manus[2], "SMT");
    strcpy(prices[0], "11.50"); strcpy(prices[1], "210.00"); strcpy(prices[2], "4.25");
    EXEC SQL begin work;
    EXEC SQL declare loader cursor for
        insert into stock (stock_num, manu_code, description, unit_price, unit)
        values (:stock_num, :manu, :descr, :price, 'each');
    EXEC SQL open loader;
    for (i = 0; i < 3; i++) {
        stock_num = nums[i];
        strcpy(manu, manus[i]);
        sprintf(descr, "new item %d", i + 1);
        deccvasc(prices[i], (int) strlen(prices[i]), &price);
        EXEC SQL put loader;
        if (SQLCODE == 0)
            loaded++;
    }
    EXEC SQL flush loader;
    SHOW("flush");
    EXEC SQL close loader;
    EXEC SQL commit work;
    EXEC SQL select count(*) into :count from stock where stock_num >= 15;
    printf("put %d, in table %d\n", loaded, count);
    EXEC SQL put loader;
    SHOW("put closed");

    EXEC SQL free browse;
    SHOW("free");
    EXEC SQL open browse;
    SHOW("open freed");
    EXEC SQL disconnect all;
    return 0;
}

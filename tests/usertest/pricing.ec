/* pricing - the price-list job: functions that take host variables as
 * parameters, an array of records filled row by row, pointers to host
 * structures, SQL and C comments inside statements, quoted strings with
 * quotes in them, and a build-time switch between two price rules. */
#include <stdio.h>
#include <string.h>
$include sqlca;
$include decimal;

$define MAX_ROWS 8;
$ifndef DISCOUNT;
$define DISCOUNT 10;
$endif;

EXEC SQL BEGIN DECLARE SECTION;
typedef struct price_rec {
    short stock_num;
    char manu_code[4];
    char description[16];
    dec_t unit_price;
    short price_ind;
} price_rec;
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

static price_rec list[MAX_ROWS];

/* Fills the list with the stock of one manufacturer; returns the count. */
static int load(manu)
EXEC SQL BEGIN DECLARE SECTION;
PARAMETER char *manu;
EXEC SQL END DECLARE SECTION;
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n = 0;
    price_rec *r;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL declare by_manu cursor for
        select stock_num, manu_code, description, unit_price -- the list price
        from stock
        where manu_code = :manu /* one maker only */
        order by 1;
    EXEC SQL open by_manu;
    while (n < MAX_ROWS) {
        r = &list[n];
        EXEC SQL fetch by_manu into :r->stock_num, :r->manu_code, :r->description,
            :r->unit_price indicator :r->price_ind;
        if (SQLCODE != 0)
            break;
        n++;
    }
    EXEC SQL close by_manu;
    return n;
}

/* Applies the discount to one price in the database and in the record. */
static void discount(price_rec *p)
{
    EXEC SQL BEGIN DECLARE SECTION;
    short num;
    char manu[4];
    dec_t factor;
    EXEC SQL END DECLARE SECTION;
    dec_t hundred, pct;

    num = p->stock_num;
    strcpy(manu, p->manu_code);
    deccvlong(100 - DISCOUNT, &pct);
    deccvlong(100, &hundred);
    decdiv(&pct, &hundred, &factor);
    EXEC SQL update stock set unit_price = unit_price * :factor
        where stock_num = :num and manu_code = :manu;
    decmul(&p->unit_price, &factor, &p->unit_price);
    decround(&p->unit_price, 2);
}

static void print_list(int n)
{
    int i;
    char buf[20];
    for (i = 0; i < n; i++) {
        dec_text(&list[i].unit_price, buf, (int) sizeof(buf), 2);
        printf("  %2d %s %-15s %8s\n", list[i].stock_num, list[i].manu_code,
               list[i].description, list[i].price_ind < 0 ? "none" : buf);
    }
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char maker[4];
    char note[40];
    dec_t check_price;
    EXEC SQL END DECLARE SECTION;
    int n, i;

    $database stores7;
    strcpy(maker, "KAR");
    n = load(maker);
    printf("%s before, %d items:\n", maker, n);
    print_list(n);

    $begin work;
    for (i = 0; i < n; i++)
        discount(&list[i]);
    $commit work;
    printf("after %d%% off:\n", DISCOUNT);
    print_list(n);

    /* The database agrees with the rounded prices. */
    $select unit_price into :check_price from stock where stock_num = 6 and manu_code = 'KAR';
    dec_text(&check_price, note, (int) sizeof(note), 2);
    printf("stored price of 6 KAR: %s\n", note);

    /* Quotes inside strings, and a row without a price. */
    $insert into stock (stock_num, manu_code, description, unit)
        values (30, 'KAR', 'kid''s "pro" bat', 'each');
    printf("insert: %ld\n", (long) SQLCODE);
    n = load("KAR");
    printf("%s now %d items:\n", maker, n);
    print_list(n);
    $select description into :note from stock where description like '%''s%';
    printf("found [%s]\n", note);
    $close database;
    return 0;
}

/* regions - per-state figures: records declared in a header the
 * preprocessor includes, fetched whole into an array of structures, a
 * cursor whose name is a host variable and which is declared in one
 * function and read in another, a prepared statement with both input and
 * output, and a temporary table of results. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include decimal;
EXEC SQL include "regions.h";

#define MAX_STATES 10

EXEC SQL BEGIN DECLARE SECTION;
static struct region_total totals[MAX_STATES];
static char cursor_name[20] = "by_state";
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

static void declare_it(void)
{
    EXEC SQL declare :cursor_name cursor for
        select c.state, count(distinct c.customer_num), count(o.order_num),
               sum(i.total_price)
        from customer c, orders o, items i
        where o.customer_num = c.customer_num and i.order_num = o.order_num
        group by c.state
        order by 4 desc;
}

static int read_it(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int k;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL open :cursor_name;
    for (k = 0; k < MAX_STATES; k++) {
        EXEC SQL fetch :cursor_name into :totals[k];
        if (SQLCODE != 0)
            break;
    }
    EXEC SQL close :cursor_name;
    return k;
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n, i, count;
    char sname[16];
    char state[3];
    struct region_total one;
    EXEC SQL END DECLARE SECTION;
    char v[20];

    EXEC SQL database stores7;
    declare_it();
    n = read_it();
    printf("%d states with orders\n", n);
    for (i = 0; i < n; i++) {
        dec_text(&totals[i].value, v, (int) sizeof(v), 2);
        printf("  %s: %d customers, %d item rows, %s\n", totals[i].state, totals[i].customers,
               totals[i].orders, v);
    }

    /* The same figures for one state through a prepared statement. */
    EXEC SQL prepare one_state from
        "select s.code, count(*), 0, 0 from state s, customer c where c.state = s.code and s.code = ? group by s.code";
    strcpy(state, "CO");
    EXEC SQL execute one_state into :one using :state;
    printf("%s has %d customers (%ld)\n", one.state, one.customers, (long) SQLCODE);

    /* Results into a temporary table, then read through a join. */
    EXEC SQL select state, count(*) n from customer group by state into temp per_state with no log;
    printf("temp table: %ld\n", (long) SQLCODE);
    EXEC SQL declare names cursor for
        select s.sname, p.n from per_state p, state s where s.code = p.state
        and p.n >= 3 order by s.sname;
    EXEC SQL open names;
    while (1) {
        EXEC SQL fetch names into :sname, :count;
        if (SQLCODE)
            break;
        printf("  %s %d\n", sname, count);
    }
    EXEC SQL close names;

    /* Reopen the named cursor after switching its name's value. */
    strcpy(cursor_name, "none_such");
    EXEC SQL open :cursor_name;
    printf("open of an undeclared name: %ld\n", (long) SQLCODE);
    EXEC SQL close database;
    return 0;
}

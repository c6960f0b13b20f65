/*
 * orders.ec - a small order desk over the demonstration database: lists
 * customers, books orders for them, reprices stock and runs a report whose
 * statement text is built at run time. Written in the static style.
 */
#include <stdio.h>
#include <string.h>


EXEC SQL define NAME_LEN 16;

EXEC SQL BEGIN DECLARE SECTION;
typedef struct {
    int customer_num;
    char fname[NAME_LEN];
    char lname[NAME_LEN];
    char company[21];
    char city[16];
    char state[3];
} customer_t;

struct order_line {
    int order_num;
    int item_num;
    int stock_num;
    char manu_code[4];
    short quantity;
    money(8,2) total_price;
};

typedef char code_t[4];

customer_t cust;
struct order_line line;
struct order_line *line_p = &line;
int order_num;
int customer_num;
date order_date;
datetime year to second ship_time;
datetime year to day due_day;
interval day(3) to day lead_time;
decimal(10,2) grand_total;
short company_ind;
short ship_ind;
char cursor_name[19];
char query[512];
char descriptor_name[19] = "report_desc";
int column_count;
int column_type;
int column_len;
char column_name[19];
char column_data[256];
short column_ind;
code_t manu;
char sqlstate[6];
char message[256];
int message_len;
int error_count;
EXEC SQL END DECLARE SECTION;

static int failures;

static void log_warning(void)
{
    fprintf(stderr, "warning on statement: %ld\n", (long) sqlca.sqlcode);
}

/* Prints every diagnostic of the last statement; GET DIAGNOSTICS itself
 * never jumps to a WHENEVER target, so this cannot loop. */
static void report_error(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int i;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL get diagnostics :error_count = NUMBER;
    for (i = 1; i <= error_count; i++) {
        EXEC SQL get diagnostics exception :i
            :sqlstate = RETURNED_SQLSTATE, :message = MESSAGE_TEXT,
            :message_len = MESSAGE_LENGTH;
        fprintf(stderr, "%s: %.*s\n", sqlstate, message_len, message);
    }
    failures++;
}

static int open_store(const char *dbname)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char db[40];
    EXEC SQL END DECLARE SECTION;

    strncpy(db, dbname, sizeof(db) - 1);
    db[sizeof(db) - 1] = '\0';
    EXEC SQL whenever sqlerror call report_error;
    EXEC SQL connect to :db as 'desk';
    EXEC SQL database :db;
    return SQLCODE == 0;
}

static void list_customers(const char *state)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char want_state[3];
    EXEC SQL END DECLARE SECTION;

    strncpy(want_state, state, 2);
    want_state[2] = '\0';
    EXEC SQL declare cust_cur cursor for
        select customer_num, fname, lname, company, city, state
          from customer
         where state = :want_state
         order by lname, fname;
    EXEC SQL open cust_cur;
    EXEC SQL whenever not found goto done;
    for (;;) {
        EXEC SQL fetch cust_cur into :cust.customer_num, :cust.fname, :cust.lname,
            :cust.company :company_ind, :cust.city, :cust.state;
        printf("%5d %-15s %-15s %s\n", cust.customer_num, cust.fname, cust.lname,
               company_ind < 0 ? "(none)" : cust.company);
    }
done:
    EXEC SQL whenever not found continue;
    EXEC SQL close cust_cur;
}

static int book_order(int customer, int stock, const char *maker, short qty)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int stock_no;
    char maker_code[4];
    short qty_n;
    EXEC SQL END DECLARE SECTION;

    stock_no = stock;
    strncpy(maker_code, maker, 3);
    maker_code[3] = '\0';
    qty_n = qty;
    EXEC SQL begin work;
    EXEC SQL select max(order_num) + 1 into :order_num from orders;
    order_num = order_num > 0 ? order_num : 1001;
    customer_num = customer;
    EXEC SQL insert into orders (order_num, order_date, customer_num, ship_date)
        values (:order_num, :order_date, :customer_num, :ship_time :ship_ind);
    line.order_num = order_num;
    line.item_num = 1;
    line.stock_num = stock;
    strncpy(line.manu_code, maker, 3);
    line.manu_code[3] = '\0';
    line.quantity = qty;
    EXEC SQL select unit_price * :qty_n into :line.total_price
        from stock where stock_num = :stock_no and manu_code = :maker_code;
    EXEC SQL insert into items values (:line);
    EXEC SQL update orders set ship_instruct = 'express "asap"'
        where order_num = :line_p->order_num;
    if (failures) {
        EXEC SQL rollback work;
        return -1;
    }
    EXEC SQL commit work;
    return order_num;
}

/* Loads a batch of items through an insert cursor. */
static void load_items(const struct order_line *lines, int n)
{
    int i;

    EXEC SQL declare item_ins cursor for insert into items values (:line);
    EXEC SQL open item_ins;
    for (i = 0; i < n; i++) {
        line = lines[i];
        EXEC SQL put item_ins from :line;
    }
    EXEC SQL flush item_ins;
    EXEC SQL close item_ins;
    EXEC SQL free item_ins;
}

static void reprice(const char *maker, double percent)
{
    EXEC SQL BEGIN DECLARE SECTION;
    double factor;
    EXEC SQL END DECLARE SECTION;

    factor = 1.0 + percent / 100.0;
    strncpy(manu, maker, sizeof(manu) - 1);
    manu[sizeof(manu) - 1] = '\0';
    EXEC SQL whenever sqlwarning call log_warning;
    EXEC SQL update stock set unit_price = unit_price * :factor where manu_code = :manu;
    EXEC SQL whenever sqlwarning continue;
}

/* Runs a query built at run time and prints every column through an SQL
 * descriptor. */
static void run_report(const char *table)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int col;
    EXEC SQL END DECLARE SECTION;

    snprintf(query, sizeof(query), "select * from %s", table);
    EXEC SQL prepare report_stmt from :query;
    EXEC SQL allocate descriptor :descriptor_name with max 40;
    EXEC SQL describe report_stmt using sql descriptor :descriptor_name;
    EXEC SQL get descriptor :descriptor_name :column_count = COUNT;
    EXEC SQL declare report_cur scroll cursor for report_stmt;
    EXEC SQL open report_cur;
    EXEC SQL fetch last report_cur using sql descriptor :descriptor_name;
    EXEC SQL fetch absolute 1 report_cur using sql descriptor :descriptor_name;
    while (SQLCODE == 0) {
        for (col = 1; col <= column_count; col++) {
            EXEC SQL get descriptor :descriptor_name value :col
                :column_name = NAME, :column_type = TYPE, :column_len = LENGTH,
                :column_data = DATA, :column_ind = INDICATOR;
            printf("%s=%s ", column_name, column_ind < 0 ? "null" : column_data);
        }
        printf("\n");
        EXEC SQL fetch next report_cur using sql descriptor :descriptor_name;
    }
    EXEC SQL close report_cur;
    EXEC SQL free report_cur;
    EXEC SQL free report_stmt;
    EXEC SQL deallocate descriptor :descriptor_name;
}

/* Totals and lead times of the open orders of one customer. */
static void customer_summary(int customer)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int cnum;
    EXEC SQL END DECLARE SECTION;

    cnum = customer;
    EXEC SQL select sum(total_price), min(ship_date - order_date)
        into :grand_total, :lead_time
        from orders o, items i
        where o.order_num = i.order_num and o.customer_num = :cnum;
    EXEC SQL select max(ship_date) into :due_day from orders where customer_num = :cnum;
    EXEC SQL select order_date into :order_date from orders where order_num = :order_num;
}

static void close_store(void)
{
    EXEC SQL whenever sqlerror continue;
    EXEC SQL close database;
    EXEC SQL disconnect current;
}

int main(int argc, char **argv)
{
    struct order_line batch[2];

    if (!open_store(argc > 1 ? argv[1] : "stores7"))
        return 1;
    list_customers("CA");
    if (book_order(101, 1, "HRO", 2) < 0)
        fprintf(stderr, "order not booked\n");
    memset(batch, 0, sizeof(batch));
    load_items(batch, 2);
    reprice("HRO", 5.0);
    run_report("stock");
    customer_summary(101);
    EXEC SQL execute immediate 'update statistics for table orders';
    close_store();
    return failures ? 1 : 0;
}

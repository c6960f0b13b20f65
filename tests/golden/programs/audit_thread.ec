/*
 * audit_thread.ec - a stock audit written for the thread-safe style: every
 * statement block keeps its binding data on the stack, so the audit
 * functions may run in several threads at once. Reads stock through a
 * scroll cursor, records discrepancies through an sqlda built by DESCRIBE,
 * and keeps an audit trail with datetime and interval columns.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

EXEC SQL define MAX_ITEMS 50;
EXEC SQL define NAME_SIZE 20;

EXEC SQL BEGIN DECLARE SECTION;
struct stock_rec {
    int stock_num;
    char manu_code[4];
    char description[16];
    money(6,2) unit_price;
    char unit[5];
    short on_hand;
};

typedef struct {
    struct stock_rec item;
    short counted;
    datetime year to minute counted_at;
} audit_line_t;

typedef long serial_t;
EXEC SQL END DECLARE SECTION;

struct audit_ctx {
    int thread_no;
    int lines;
};

/* The column list DESCRIBE fills for check_lines. */
static struct sqlda *select_da;

EXEC SQL BEGIN DECLARE SECTION;
string auditor[NAME_SIZE];
varchar note[80];
datetime year to fraction(3) started;
interval hour to minute elapsed;
interval year to month warranty;
serial_t audit_id;
float tolerance;
EXEC SQL END DECLARE SECTION;

static void audit_failed(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char state[6];
    char text[200];
    int rows;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL get diagnostics :rows = ROW_COUNT;
    EXEC SQL get diagnostics exception 1 :state = RETURNED_SQLSTATE, :text = MESSAGE_TEXT;
    fprintf(stderr, "audit error %s after %d rows: %s\n", state, rows, text);
}

static int start_audit(struct audit_ctx *ctx, const char *who)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char conn[NAME_SIZE];
    EXEC SQL END DECLARE SECTION;

    sprintf(conn, "audit%d", ctx->thread_no);
    strncpy(auditor, who, sizeof(auditor) - 1);
    auditor[sizeof(auditor) - 1] = '\0';
    EXEC SQL whenever sqlerror call audit_failed;
    EXEC SQL connect to 'stores7' as :conn user :auditor using :note;
    EXEC SQL set connection :conn;
    EXEC SQL begin work;
    EXEC SQL insert into audit_run (auditor, note, started)
        values (:auditor, :note, current year to fraction(3));
    EXEC SQL select dbinfo('sqlca.sqlerrd1'), current year to fraction(3)
        into :audit_id, :started from systables where tabid = 1;
    return SQLCODE == 0;
}

static int count_stock(struct audit_ctx *ctx)
{
    EXEC SQL BEGIN DECLARE SECTION;
    audit_line_t line;
    audit_line_t *lp = &line;
    short price_ind;
    int first_num;
    int last_num;
    int step;
    EXEC SQL END DECLARE SECTION;

    first_num = 1;
    last_num = MAX_ITEMS;
    step = 1;
    EXEC SQL declare stock_cur scroll cursor with hold for
        select stock_num, manu_code, description, unit_price, unit, 0
          from stock
         where stock_num between :first_num and :last_num;
    EXEC SQL open stock_cur;
    EXEC SQL fetch first stock_cur into :line.item;
    while (SQLCODE == 0) {
        line.counted = (short) (line.item.on_hand + (ctx->lines % 3) - 1);
        EXEC SQL insert into audit_line values (:audit_id, :lp->item.stock_num,
            :lp->item.manu_code, :line.counted, current year to minute);
        ctx->lines++;
        EXEC SQL fetch relative :step stock_cur into :line.item.stock_num,
            :line.item.manu_code, :line.item.description,
            :line.item.unit_price :price_ind, :line.item.unit, :line.item.on_hand;
    }
    EXEC SQL fetch last stock_cur into :line.item;
    EXEC SQL fetch prior stock_cur into :line.item;
    EXEC SQL close stock_cur;
    EXEC SQL free stock_cur;
    return ctx->lines;
}

/* Checks the recorded lines with a statement prepared from text, its
 * columns described into an sqlda the runtime allocates. */
static void check_lines(struct audit_ctx *ctx)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char check_sql[300];
    char check_name[NAME_SIZE];
    EXEC SQL END DECLARE SECTION;

    sprintf(check_sql, "select stock_num, counted from audit_line where audit_id = ?"
                       " and abs(counted) > %d", 2);
    sprintf(check_name, "check%d", ctx->thread_no);
    EXEC SQL prepare :check_name from :check_sql;
    EXEC SQL describe :check_name into select_da;
    EXEC SQL declare check_cur cursor for :check_name;
    EXEC SQL open check_cur using :audit_id;
    EXEC SQL fetch check_cur using descriptor select_da;
    while (SQLCODE == 0)
        EXEC SQL fetch check_cur using descriptor select_da;
    EXEC SQL close check_cur;
    EXEC SQL free :check_name;
}

/* Writes the differences back through a prepared UPDATE whose arguments
 * travel in an SQL descriptor. */
static void apply_counts(int lines)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    int stock_no;
    short counted;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL allocate descriptor 'upd_args' with max 2;
    EXEC SQL prepare upd from 'update stock set on_hand = ? where stock_num = ?';
    for (n = 1; n <= lines; n++) {
        stock_no = n;
        counted = (short) n;
        EXEC SQL set descriptor 'upd_args' count = 2;
        EXEC SQL set descriptor 'upd_args' value 1 type = 1, data = :counted;
        EXEC SQL set descriptor 'upd_args' value 2 type = 2, data = :stock_no;
        EXEC SQL execute upd using sql descriptor 'upd_args';
    }
    EXEC SQL get descriptor 'upd_args' :n = COUNT;
    EXEC SQL deallocate descriptor 'upd_args';
    EXEC SQL free upd;
}

static void finish_audit(void)
{
    EXEC SQL update audit_run set elapsed = current hour to minute - :started,
        warranty = :warranty where audit_id = :audit_id;
    EXEC SQL select tolerance into :tolerance from audit_rules where rule_id = 1;
    EXEC SQL commit work;
    EXEC SQL whenever sqlerror continue;
    EXEC SQL disconnect current;
}

int main(void)
{
    struct audit_ctx ctx;

    memset(&ctx, 0, sizeof(ctx));
    ctx.thread_no = 1;
    if (!start_audit(&ctx, "auditor one"))
        return EXIT_FAILURE;
    if (count_stock(&ctx) > 0) {
        check_lines(&ctx);
        apply_counts(ctx.lines);
    }
    finish_audit();
    return EXIT_SUCCESS;
}

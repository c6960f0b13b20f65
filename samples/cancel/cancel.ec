/*
 * cancel - installs a time-out function in the runtime so that a long
 * request can be interrupted while it runs, and builds, counts and drops a
 * demonstration table in a database of its own named cancel.
 *
 * The database is made afresh when the program starts (drop, create,
 * DATABASE) and dropped when it ends. Before every command it is opened
 * again only when this program has no connection to it (Build Table ends
 * with sqlexit), and created only when it does not exist; so the table lives
 * from Build Table until Drop Table or the end of the program.
 */
#include <stdio.h>
#include <string.h>

#include "ui.h"

EXEC SQL include sqlca;

extern const struct ui_resources cancel_resources;

enum { CMD_ABOUT = 101, CMD_BUILD = 102, CMD_QUERY = 103, CMD_EXIT = 104, CMD_DROP = 109 };
enum {
    STR_CLASS = 5601,
    STR_TITLE = 5602,
    STR_NO_CALLBACK = 5603,
    STR_NO_CALLBACK_CAPTION = 5604,
    STR_INTERVAL = 5605,
    STR_MINUTES = 5606,
    STR_INTERVAL_CAPTION = 5607,
    STR_CLOSING = 5608,
    STR_CLOSING_CAPTION = 5609,
    STR_START_BUILD = 5610,
    STR_START_BUILD_CAPTION = 5611,
    STR_ROWS_COUNTED = 5612,
    STR_ODD_FLD1 = 5613,
    STR_ODD_FLD2 = 5614,
    STR_EVEN_FLD1 = 5615,
    STR_EVEN_FLD2 = 5616,
    STR_INSERT_ERROR = 5620,
    STR_INSERT_ERROR_CAPTION = 5621,
    STR_BLANKS = 5622,
    STR_COUNT = 5623,
    STR_COUNT_CAPTION = 5624,
    STR_BUILT = 5625,
    STR_BUILT_CAPTION = 5626,
    STR_DROPPED = 5627,
    STR_DROPPED_CAPTION = 5628,
    STR_COMPLETED = 5629,
    STR_INTERRUPTED = 5630,
    STR_INTERRUPTED_CAPTION = 5631,
    STR_COMPLETED_CAPTION = 5632
};

enum { ROWS = 10000, COUNTER_X = 50, COUNTER_Y = 50, TEXT_SIZE = 80 };

/* The time-out interval in the runtime's unit, milliseconds, and as the
 * program shows it: 10 ms is one six-thousandth of a minute. */
#define TIMEOUT_INTERVAL 10L
#define TIMEOUT_MINUTES (1.0 / 6000.0)

/* The runtime's request status passed to the time-out function. */
enum { REQUEST_ENDED = 0, REQUEST_STARTED = 1, REQUEST_TIMED_OUT = 2 };
#define REQUEST_IN_PROGRESS (-439)

struct cancel_demo {
    ui_app *app;
    int interrupted; /* set once the time-out function interrupted a request */
    int connected;   /* this program has the database cancel open */
};

/* The time-out function takes no context of its own, so the program's state
 * is reachable from it here. */
static struct cancel_demo *running_demo;

static void show(struct cancel_demo *c, int text, int caption)
{
    char t[TEXT_SIZE + 1];
    char k[TEXT_SIZE + 1];
    ui_load_string(c->app, text, t, (int) sizeof t);
    ui_load_string(c->app, caption, k, (int) sizeof k);
    ui_message(c->app, k, t, UI_ICON_NONE, UI_BUTTONS_OK);
}

static void show_text(struct cancel_demo *c, const char *text, int caption)
{
    char k[TEXT_SIZE + 1];
    ui_load_string(c->app, caption, k, (int) sizeof k);
    ui_message(c->app, k, text, UI_ICON_NONE, UI_BUTTONS_OK);
}

/* Makes the database afresh; results are not tested: the drop fails when
 * there is none yet. */
static void fresh_database(struct cancel_demo *c)
{
    EXEC SQL drop database cancel;
    EXEC SQL create database cancel;
    EXEC SQL database cancel;
    c->connected = SQLCODE == 0;
}

/* Opens the database again when the program has no connection to it,
 * creating it only when it does not exist. */
static void reopen_database(struct cancel_demo *c)
{
    if (c->connected)
        return;
    EXEC SQL database cancel;
    if (SQLCODE == -329) {
        EXEC SQL create database cancel;
        EXEC SQL database cancel;
    }
    c->connected = SQLCODE == 0;
}

static void on_timeout(int status)
{
    struct cancel_demo *c = running_demo;
    switch (status) {
    case REQUEST_STARTED:
        c->interrupted = 0;
        break;
    case REQUEST_TIMED_OUT:
        if (sqlinprogress() == REQUEST_IN_PROGRESS && c->interrupted == 0) {
            if (sqlinterrupt() == 0)
                show(c, STR_INTERRUPTED, STR_INTERRUPTED_CAPTION);
            c->interrupted = 1;
        }
        break;
    case REQUEST_ENDED:
        if (c->interrupted == 1)
            sqltimeout(-1, NULL);
        else
            show(c, STR_COMPLETED, STR_COMPLETED_CAPTION);
        break;
    default:
        break;
    }
}

static void build_table(struct cancel_demo *c)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char char_fld1[21];
    char char_fld2[21];
    int i;
    int count;
    EXEC SQL END DECLARE SECTION;
    char text[TEXT_SIZE + 1];
    char format[TEXT_SIZE + 1];
    char line[TEXT_SIZE + 1];

    show(c, STR_START_BUILD, STR_START_BUILD_CAPTION);
    EXEC SQL create table canceldemo (char_fld1 char(20), char_fld2 char(20), int_fld integer);
    ui_load_string(c->app, STR_ROWS_COUNTED, format, (int) sizeof format);
    for (i = 0; i < ROWS; i++) {
        snprintf(line, sizeof line, format, i);
        ui_draw_text(c->app, COUNTER_X, COUNTER_Y, line);
        ui_load_string(c->app, i % 2 == 0 ? STR_EVEN_FLD1 : STR_ODD_FLD1, text, (int) sizeof text);
        stcopy(text, char_fld1);
        ui_load_string(c->app, i % 2 == 0 ? STR_EVEN_FLD2 : STR_ODD_FLD2, text, (int) sizeof text);
        stcopy(text, char_fld2);
        EXEC SQL insert into canceldemo values (:char_fld1, :char_fld2, :i);
        if (SQLCODE != 0) {
            ui_load_string(c->app, STR_INSERT_ERROR, format, (int) sizeof format);
            snprintf(line, sizeof line, format, (long) SQLCODE);
            show_text(c, line, STR_INSERT_ERROR_CAPTION);
            ui_load_string(c->app, STR_ROWS_COUNTED, format, (int) sizeof format);
        }
    }
    ui_load_string(c->app, STR_BLANKS, text, (int) sizeof text);
    ui_draw_text(c->app, COUNTER_X, COUNTER_Y, text);
    count = 0;
    EXEC SQL select count(*) into :count from canceldemo;
    ui_load_string(c->app, STR_COUNT, format, (int) sizeof format);
    snprintf(line, sizeof line, format, count);
    show_text(c, line, STR_COUNT_CAPTION);
    show(c, STR_BUILT, STR_BUILT_CAPTION);
    sqlexit();
    c->connected = 0;
}

/* A query that runs long over the ten thousand rows: each row is paired
 * with every other. One row is fetched, so that the database really runs
 * it; nothing of it is used. */
static void run_query(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    long total;
    char fld1[21];
    char fld2[21];
    EXEC SQL END DECLARE SECTION;

    EXEC SQL declare cancel_curs cursor for
        select sum(a.int_fld), a.char_fld1, a.char_fld2 from canceldemo a, canceldemo b
        where (a.char_fld1 matches "*f*" or a.char_fld1 matches "*h*"
               or a.char_fld2 matches "*w*" or a.char_fld2 matches "*l*")
          and b.int_fld >= 0
        group by a.char_fld1, a.char_fld2;
    EXEC SQL open cancel_curs;
    EXEC SQL fetch cancel_curs into :total, :fld1, :fld2;
    EXEC SQL close cancel_curs;
    EXEC SQL free cancel_curs;
}

static void query(struct cancel_demo *c)
{
    char text[2 * TEXT_SIZE + 1];
    char format[TEXT_SIZE + 1];
    char minutes[TEXT_SIZE + 1];
    size_t n;
    if (sqltimeout(TIMEOUT_INTERVAL, on_timeout) != 0) {
        show(c, STR_NO_CALLBACK, STR_NO_CALLBACK_CAPTION);
        return;
    }
    ui_load_string(c->app, STR_INTERVAL, text, TEXT_SIZE + 1);
    ui_load_string(c->app, STR_MINUTES, format, (int) sizeof format);
    snprintf(minutes, sizeof minutes, format, TIMEOUT_MINUTES);
    n = strlen(text);
    snprintf(text + n, sizeof text - n, "%s", minutes);
    show_text(c, text, STR_INTERVAL_CAPTION);
    run_query();
    sqltimeout(-1, NULL);
}

static void main_command(ui_app *app, int id, void *data)
{
    struct cancel_demo *c = data;
    (void) app;
    reopen_database(c);
    switch (id) {
    case CMD_ABOUT:
        ui_dialog_run(c->app, "ABOUTBOX", NULL, NULL);
        break;
    case CMD_BUILD:
        build_table(c);
        break;
    case CMD_QUERY:
        query(c);
        break;
    case CMD_EXIT:
        ui_close(c->app);
        break;
    case CMD_DROP:
        EXEC SQL drop table canceldemo;
        show(c, STR_DROPPED, STR_DROPPED_CAPTION);
        break;
    default:
        break;
    }
}

static int main_close(ui_app *app, void *data)
{
    struct cancel_demo *c = data;
    reopen_database(c);
    EXEC SQL close database;
    EXEC SQL drop database cancel;
    c->connected = 0;
    show(c, STR_CLOSING, STR_CLOSING_CAPTION);
    ui_quit(app, 0);
    return 1;
}

int main(int argc, char **argv)
{
    static struct cancel_demo demo;
    static char title[TEXT_SIZE + 1];
    static char class_name[TEXT_SIZE + 1];
    struct ui_window window = {title, "CancelMenu", "CANCEL", main_command, main_close, class_name};
    int code;
    demo.app = ui_open(&cancel_resources, argc, argv);
    if (demo.app == NULL)
        return 1;
    running_demo = &demo;
    ui_load_string(demo.app, STR_CLASS, class_name, (int) sizeof class_name);
    ui_load_string(demo.app, STR_TITLE, title, (int) sizeof title);
    fresh_database(&demo);
    code = ui_main(demo.app, &window, &demo);
    ui_free(demo.app);
    return code;
}

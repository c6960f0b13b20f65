/*
 * signon - sets the login parameters of the runtime before it connects: a
 * dialog edits the server, host, service, protocol, user and password fields
 * of the login-parameters record and the name of the demonstration
 * database; the program then opens that database and lists its customers.
 */
#include <stdio.h>
#include <string.h>

#include "ui.h"

EXEC SQL include sqlca;

extern const struct ui_resources signon_resources;

enum { CMD_ABOUT = 101, CMD_RUN = 102, CMD_EXIT = 103 };
enum { ID_DATABASE = 405, ID_SERVER = 406, ID_LIST = 1001 };
enum {
    STR_DATABASE = 601,
    STR_TITLE = 602,
    STR_CLOSING = 603,
    STR_CAPTION = 604,
    STR_NOT_FOUND = 605,
    STR_SQLCODE = 606,
    STR_ROW = 607
};

/* The login fields the dialog edits, in the order OK reads them: the
 * control and the field's offset in the login-parameters record. */
struct login_field {
    int id;
    size_t offset;
};
static const struct login_field login_fields[] = {
    {406, 0},    /* server */
    {401, 1124}, /* host */
    {402, 1183}, /* service */
    {407, 1202}, /* protocol */
    {403, 1143}, /* user */
    {404, 1162}, /* password */
};
#define LOGIN_FIELDS ((int) (sizeof login_fields / sizeof login_fields[0]))
enum { FIELD_CHARS = 18, NAME_CHARS = 80 };

struct signon {
    char database[NAME_CHARS + 1];
};

static char *login_field(int i)
{
    return (char *) sqllogin() + login_fields[i].offset;
}

static void signon_dialog(ui_dialog *d, enum ui_event event, int id, void *data)
{
    struct signon *s = data;
    int i;
    if (event == UI_EVENT_INIT) {
        for (i = 0; i < LOGIN_FIELDS; i++)
            ui_set_text(d, login_fields[i].id, login_field(i));
        ui_set_text(d, ID_DATABASE, s->database);
        ui_focus(d, ID_SERVER);
        return;
    }
    if (event != UI_EVENT_COMMAND)
        return;
    if (id == UI_ID_OK) {
        char buf[NAME_CHARS + 1];
        for (i = 0; i < LOGIN_FIELDS; i++) {
            char *field = login_field(i);
            field[0] = '\0';
            if (ui_get_text(d, login_fields[i].id, buf, FIELD_CHARS + 1) > 0)
                strcpy(field, buf);
        }
        ui_load_string(ui_dialog_app(d), STR_DATABASE, s->database, (int) sizeof s->database);
        if (ui_get_text(d, ID_DATABASE, buf, NAME_CHARS + 1) > 0)
            strcpy(s->database, buf);
        ui_dialog_end(d, 1);
    } else if (id == UI_ID_CANCEL) {
        ui_dialog_end(d, 0);
    }
}

/* Opens the database and lists its customers; on a failure of DATABASE
 * says why and ends the dialog at once. */
static void list_customers(ui_dialog *d, struct signon *s)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char *dbname = s->database;
    int customer_num;
    char fname[16];
    char lname[16];
    EXEC SQL END DECLARE SECTION;
    ui_app *app = ui_dialog_app(d);
    char format[256];
    char line[256];

    EXEC SQL database :dbname;
    if (SQLCODE != 0) {
        char caption[81];
        if (SQLCODE == -329) {
            ui_load_string(app, STR_NOT_FOUND, format, (int) sizeof format);
            snprintf(line, sizeof line, format, s->database);
        } else {
            ui_load_string(app, STR_SQLCODE, format, (int) sizeof format);
            snprintf(line, sizeof line, format, (long) SQLCODE);
        }
        ui_load_string(app, STR_CAPTION, caption, (int) sizeof caption);
        ui_message(app, caption, line, UI_ICON_STOP, UI_BUTTONS_OK);
        sqlexit();
        ui_dialog_end(d, 0);
        return;
    }
    EXEC SQL declare democursor cursor for
        select customer_num, fname, lname from customer where lname >= 'A';
    EXEC SQL open democursor;
    ui_load_string(app, STR_ROW, format, (int) sizeof format);
    for (;;) {
        EXEC SQL fetch democursor into :customer_num, :fname, :lname;
        if (SQLCODE != 0)
            break;
        snprintf(line, sizeof line, format, customer_num, fname, lname);
        ui_list_add(d, ID_LIST, line);
    }
    EXEC SQL close democursor;
    EXEC SQL close database;
    sqlexit();
}

static void customer_dialog(ui_dialog *d, enum ui_event event, int id, void *data)
{
    if (event == UI_EVENT_INIT)
        list_customers(d, data);
    else if (event == UI_EVENT_COMMAND && (id == UI_ID_OK || id == UI_ID_CANCEL))
        ui_dialog_end(d, id);
}

static void main_command(ui_app *app, int id, void *data)
{
    switch (id) {
    case CMD_ABOUT:
        ui_dialog_run(app, "ABOUTBOX", NULL, NULL);
        break;
    case CMD_RUN:
        if (ui_dialog_run(app, "SIGNON", signon_dialog, data) == 1)
            ui_dialog_run(app, "CUSTOMER", customer_dialog, data);
        break;
    case CMD_EXIT:
        ui_close(app);
        break;
    default:
        break;
    }
}

static int main_close(ui_app *app, void *data)
{
    char text[81];
    char caption[81];
    (void) data;
    ui_load_string(app, STR_CLOSING, text, (int) sizeof text);
    ui_load_string(app, STR_CAPTION, caption, (int) sizeof caption);
    if (ui_message(app, caption, text, UI_ICON_QUESTION, UI_BUTTONS_YESNO) == UI_ID_YES) {
        sqlexit();
        ui_quit(app, 0);
        return 1;
    }
    return 0;
}

int main(int argc, char **argv)
{
    static struct signon s;
    static char title[81];
    struct ui_window window = {title, "SignOnMenu", "SIGNON", main_command, main_close,
                               "SignOnClass"};
    ui_app *app = ui_open(&signon_resources, argc, argv);
    int code;
    if (app == NULL)
        return 1;
    ui_load_string(app, STR_TITLE, title, (int) sizeof title);
    ui_load_string(app, STR_DATABASE, s.database, (int) sizeof s.database);
    code = ui_main(app, &window, &s);
    ui_free(app);
    return code;
}

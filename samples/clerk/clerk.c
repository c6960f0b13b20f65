/*
 * clerk - maintains the customers of the stores7 database through the six
 * functions of storekit: a main window whose menu opens the customer dialog,
 * where one customer at a time is selected, inserted, updated or deleted by
 * number. The database is open exactly while the dialog is.
 */
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "storekit.h"
#include "ui.h"

extern const struct ui_resources clerk_resources;

/* Menu commands of the main window. */
enum { CMD_ABOUT = 101, CMD_OPEN = 102, CMD_EXIT = 103 };

/* Controls of the customer dialog. */
enum {
    ID_NUMBER = 1002,
    ID_SELECT = 1012,
    ID_INSERT = 1013,
    ID_UPDATE = 1014,
    ID_DELETE = 1015,
    ID_EXIT = 1016,
    ID_OK = 1017,
    ID_CANCEL = 1018,
    ID_CLEAR = 1019,
    /* Also the first entry of text_fields. Editing starts here during an update, when the number
       field is disabled. */
    ID_FNAME = 1003
};

static const char caption_dialog[] = "Message from Clerk";
static const char caption_main[] = "Message From Clerk";

/* The nine text fields: control, typing limit and place in the record. The
 * buffer a field is read with is its width in the record. */
struct text_field {
    int id;
    /* The limit counts typed characters, whereas size is the whole member in bytes and bounds what
       read_form may write. */
    int limit;
    size_t offset;
    size_t size;
};

/* The null pointer is never followed, because sizeof does not evaluate its operand. Offset and
   size come from the struct itself, so the table follows a change to a member's width without an
   edit. */
#define FIELD(id, limit, member)                                                                 \
    {id, limit, offsetof(struct store_customer, member), sizeof(((struct store_customer *) 0)->member)}

/* open_dialog, read_form, show_record and clear_form all loop over this table, so a new text field
   needs an entry here and no code in those functions. */
static const struct text_field text_fields[] = {
    FIELD(1003, 15, fname),    FIELD(1004, 15, lname),    FIELD(1005, 20, company),
    FIELD(1006, 20, address1), FIELD(1007, 20, address2), FIELD(1008, 15, city),
    FIELD(1009, 2, state),     FIELD(1010, 5, zipcode),   FIELD(1011, 18, phone),
};
#define TEXT_FIELDS ((int) (sizeof text_fields / sizeof text_fields[0]))

/* The number field's typing limit and the size it is read with: the whole
 * field, for a record as for the change test and Select, so that a number
 * of ten digits selects the customer it names. */
enum { NUMBER_LIMIT = 10, NUMBER_READ = NUMBER_LIMIT + 1 };

/* The four buttons that act on a customer by number. */
static const int action_buttons[] = {ID_SELECT, ID_INSERT, ID_UPDATE, ID_DELETE};

struct clerk {
    /* The reserved array makes the storage at least STORE_RECORD_SIZE bytes, even where struct
       store_customer is smaller. The code below works through record. */
    union {
        struct store_customer record;
        char reserved[STORE_RECORD_SIZE];
    } customer;
    struct store_status status;
    /* number_changed uses this to keep the action buttons off while an update is open, even though
       the number field is filled. */
    int update_mode; /* set while an update is being edited */
};

static void enable_actions(ui_dialog *d, int enabled)
{
    size_t i;
    for (i = 0; i < sizeof action_buttons / sizeof action_buttons[0]; i++)
        ui_enable(d, action_buttons[i], enabled);
}

static void info(ui_dialog *d, const char *text, enum ui_icon icon)
{
    ui_message(ui_dialog_app(d), caption_dialog, text, icon, UI_BUTTONS_OK);
}

/* Reads the number without touching the record. atol gives 0 for an empty field or for text that
   does not start with a number, so callers take 0 as no number. */
static long peek_number(ui_dialog *d)
{
    char buf[NUMBER_READ];
    ui_get_text(d, ID_NUMBER, buf, (int) sizeof buf);
    return atol(buf);
}

/* Overwrites the record with what the form shows. Each text goes straight into its member, bounded
   by the member's size, so no second copy is needed. */
static void read_form(ui_dialog *d, struct clerk *k)
{
    char buf[NUMBER_READ];
    int i;
    ui_get_text(d, ID_NUMBER, buf, (int) sizeof buf);
    k->customer.record.customer_num = atol(buf);
    for (i = 0; i < TEXT_FIELDS; i++) {
        /* Offsets are in bytes, hence the cast to char * before adding. */
        char *field = (char *) &k->customer.record + text_fields[i].offset;
        ui_get_text(d, text_fields[i].id, field, (int) text_fields[i].size);
    }
}

static void show_record(ui_dialog *d, const struct clerk *k)
{
    /* A 64-bit long needs at most 20 characters and the NUL, so 24 bytes suffice. */
    char buf[24];
    int i;
    snprintf(buf, sizeof buf, "%ld", k->customer.record.customer_num);
    ui_set_text(d, ID_NUMBER, buf);
    for (i = 0; i < TEXT_FIELDS; i++)
        ui_set_text(d, text_fields[i].id,
                    (const char *) &k->customer.record + text_fields[i].offset);
}

/* Empties the controls alone; the record in struct clerk keeps its last contents until the next
   read or selection. */
static void clear_form(ui_dialog *d)
{
    int i;
    ui_set_text(d, ID_NUMBER, "");
    for (i = 0; i < TEXT_FIELDS; i++)
        ui_set_text(d, text_fields[i].id, "");
    ui_focus(d, ID_NUMBER);
}

/* Selects the customer of the number field: 1 when found and shown. */
static int select_customer(ui_dialog *d, struct clerk *k)
{
    /* The lookup needs just the number, so the other fields of the form are not read; after a hit
       show_record replaces whatever they held. */
    k->customer.record.customer_num = peek_number(d);
    SelectStore(&k->customer.record, &k->status);
    /* A negative code is an error and its text comes from the store. On this and on the not-found
       path the form stays as it was, and the 0 stops Update and Delete. */
    if (k->status.code < 0) {
        info(d, k->status.text, UI_ICON_STOP);
        return 0;
    }
    /* 100 is the standard SQL code for no row found, which is not an error and so gets its own
       message. */
    if (k->status.code == 100) {
        info(d, "The selected customer does not exist in the database", UI_ICON_INFORMATION);
        return 0;
    }
    show_record(d, k);
    return 1;
}

/* Leaves update mode: the number and the buttons of browsing come back. */
static void browse(ui_dialog *d, struct clerk *k)
{
    k->update_mode = 0;
    enable_actions(d, 1);
    ui_enable(d, ID_EXIT, 1);
    /* The number field is enabled before the focus is sent to it at the end. */
    ui_enable(d, ID_NUMBER, 1);
    ui_enable(d, ID_CLEAR, 1);
    ui_enable(d, ID_OK, 0);
    ui_enable(d, ID_CANCEL, 0);
    ui_focus(d, ID_NUMBER);
}

static void number_changed(ui_dialog *d, struct clerk *k)
{
    /* Runs when the number field changes. Typing 101 switches the four actions on at the first
       digit, and emptying the field switches them off. During an update they stay off whatever the
       number is. */
    if (peek_number(d) != 0)
        enable_actions(d, !k->update_mode);
    else
        enable_actions(d, 0);
    /* Exit is available exactly when OK and Cancel are not, so an update has to be finished or
       cancelled before the dialog can be left by its button. */
    ui_enable(d, ID_EXIT, !k->update_mode);
    ui_enable(d, ID_OK, k->update_mode);
    ui_enable(d, ID_CANCEL, k->update_mode);
}

static void open_dialog(ui_dialog *d, struct clerk *k)
{
    int i;
    ui_set_limit(d, ID_NUMBER, NUMBER_LIMIT);
    for (i = 0; i < TEXT_FIELDS; i++)
        ui_set_limit(d, text_fields[i].id, text_fields[i].limit);
    enable_actions(d, 0);
    ui_enable(d, ID_OK, 0);
    ui_enable(d, ID_CANCEL, 0);
    ui_focus(d, ID_NUMBER);
    k->update_mode = 0;
    /* The store is opened after the controls are set up. On failure the dialog ends at once with
       result 0, so there is nothing for Exit to close. */
    if (OpenStore(&k->status) < 0) {
        char text[400];
        /* snprintf cuts a long status text to fit. The note follows that text directly, with no
           separator added here. */
        snprintf(text, sizeof text, "%sNote\t\t: 'stores7' database must be present on the server.",
                 k->status.text);
        info(d, text, UI_ICON_INFORMATION);
        ui_dialog_end(d, 0);
    }
}

static void command(ui_dialog *d, int id, struct clerk *k)
{
    ui_app *app = ui_dialog_app(d);
    switch (id) {
    case ID_SELECT:
        select_customer(d, k);
        break;
    case ID_INSERT:
        /* Insert takes the whole form as typed, with no lookup first; an existing number is left
           for the store to judge. */
        read_form(d, k);
        if (InsertStore(&k->customer.record, &k->status) < 0)
            info(d, k->status.text, UI_ICON_STOP);
        else
            info(d, "Inserted", UI_ICON_INFORMATION);
        break;
    case ID_UPDATE:
        /* Selecting first fills the form with the stored values, so the user edits current data.
           When it fails, select_customer has already shown the reason. */
        if (!select_customer(d, k))
            break;
        if (ui_message(app, caption_dialog, "Do you want to Update this record ?",
                       UI_ICON_QUESTION, UI_BUTTONS_YESNO) != UI_ID_YES)
            break;
        k->update_mode = 1;
        enable_actions(d, 0);
        ui_enable(d, ID_EXIT, 0);
        ui_enable(d, ID_OK, 1);
        ui_enable(d, ID_CANCEL, 1);
        /* The focus moves to the first name before the number field is disabled, so it is not left
           on a dead control. With the number locked, OK updates the customer that was selected. */
        ui_focus(d, ID_FNAME);
        ui_enable(d, ID_NUMBER, 0);
        ui_enable(d, ID_CLEAR, 0);
        break;
    case ID_OK:
        read_form(d, k);
        if (UpdateStore(&k->customer.record, &k->status) < 0)
            info(d, k->status.text, UI_ICON_STOP);
        else
            info(d, "Customer record updated", UI_ICON_INFORMATION);
        /* Update mode ends whether or not the store accepted the change. After an error the typed
           values remain in the form. */
        browse(d, k);
        break;
    case ID_CANCEL:
        /* Cancel writes nothing to the database and does not restore the form, which still shows
           the edited texts. */
        browse(d, k);
        break;
    case ID_DELETE:
        /* The record is selected and shown before the question, so the user sees what would be
           deleted. The form is cleared afterwards in every case: deleted, refused, failed or not
           found. */
        if (select_customer(d, k) &&
            ui_message(app, caption_dialog, "Do you want to Delete this record ?",
                       UI_ICON_QUESTION, UI_BUTTONS_YESNO) == UI_ID_YES) {
            if (DeleteStore(&k->customer.record, &k->status) < 0)
                info(d, k->status.text, UI_ICON_STOP);
            else
                info(d, "Customer record deleted", UI_ICON_INFORMATION);
        }
        k->update_mode = 0;
        ui_focus(d, ID_NUMBER);
        clear_form(d);
        break;
    case ID_CLEAR:
        clear_form(d);
        break;
    case ID_EXIT:
        /* A failing close is reported, but the dialog ends all the same, so the user is not
           trapped in it. */
        if (CloseStore(&k->status) < 0)
            info(d, k->status.text, UI_ICON_INFORMATION);
        ui_dialog_end(d, 1);
        break;
    default:
        break;
    }
}

static void customer_dialog(ui_dialog *d, enum ui_event event, int id, void *data)
{
    /* The state arrives as untyped data: main gives it to ui_main, and main_command passes it on
       to ui_dialog_run. */
    struct clerk *k = data;
    switch (event) {
    case UI_EVENT_INIT:
        open_dialog(d, k);
        break;
    case UI_EVENT_CHANGE:
        /* The text fields raise no action when they change; they are read when Insert or OK needs
           them. */
        if (id == ID_NUMBER)
            number_changed(d, k);
        break;
    case UI_EVENT_COMMAND:
        command(d, id, k);
        break;
    case UI_EVENT_SELECT:
        break;
    }
}

static void main_command(ui_app *app, int id, void *data)
{
    switch (id) {
    case CMD_ABOUT:
        ui_dialog_run(app, "ABOUTBOX", NULL, NULL);
        break;
    case CMD_OPEN:
        ui_dialog_run(app, "CUSTOMERINFO", customer_dialog, data);
        break;
    case CMD_EXIT:
        /* Exit goes through ui_close and not ui_quit, because ui_quit belongs to main_close, after
           the user has confirmed. */
        ui_close(app);
        break;
    default:
        break;
    }
}

static int main_close(ui_app *app, void *data)
{
    (void) data;
    if (ui_message(app, caption_main, "Closing Session", UI_ICON_QUESTION, UI_BUTTONS_YESNO) ==
        UI_ID_YES) {
        /* Returning 1 lets the window close and 0 keeps it open, so ui_quit is called just on the
           path that returns 1. */
        ui_quit(app, 0);
        return 1;
    }
    return 0;
}

int main(int argc, char **argv)
{
    static const struct ui_window window = {"Clerk for QUARN-VADE/C for Win32", "CLERKMenu",
                                            "CLERK", main_command, main_close, "ClerkClass"};
    /* Static storage starts zeroed, so update_mode is 0 before the first dialog opens, and the
       same state serves each opening of it. */
    static struct clerk k;
    ui_app *app = ui_open(&clerk_resources, argc, argv);
    int code;
    if (app == NULL)
        return 1;
    code = ui_main(app, &window, &k);
    ui_free(app);
    return code;
}

/*
 * browser.c - the demonstration browser: the main dialog (category and
 * demonstration), the source viewer with Run Code, the Print/Edit dialog,
 * and the input dialogs the demonstrations ask through.
 *
 * The browser keeps only keys; every name and message comes from the
 * catalog. The source viewer writes the shown text to srcfile.txt, a run
 * writes outfile.txt, and Print/Edit opens either in an editor.
 */
#include "browser.h"

#include "demos.h"
#include "front.h"
#include "showcase.h"
#include "ui.h"

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

/* Runs the demonstration browser as dialog handlers around one struct browser. sc_browse opens the
   UI layer, installs the front services and posts the command that opens the main dialog. main_fn
   records what is selected and opens the viewer or the Print/Edit dialog, handing both the same
   struct. A demonstration runs inside the viewer's command handler and calls back through
   browser_front, which finds the UI through current. demo_chosen and output_ready hold back the
   viewer and the Print/Edit dialog until there is something for them to use. */
extern const struct ui_resources showcase_resources;

enum {
    ID_CATEGORIES = 1000,
    ID_DEMOS = 1001,
    ID_VIEW = 1002,
    ID_PRINT = 1003,
    ID_QUIT = 1004,
    ID_NAME = 1005,
    ID_RUN = 1007,
    ID_BACK = 1008,
    ID_EDIT_SOURCE = 1009,
    ID_EDIT_OUTPUT = 1010,
    ID_PRINT_BACK = 1011,
    ID_SOURCE_LIST = 1012,
    ID_OUTPUT_LIST = 1013,
    ID_MANU_CODE = 2100,
    ID_QUERY = 2200,
    ID_CLOSE = 16, /* the close command every dialog takes like Cancel */
    /* Not a control: sc_browse posts it and window_command answers it by running the main dialog. */
    CMD_MAIN_DIALOG = 2000
};

struct browser {
    ui_app* app;
    int category;               /* the selected category, -1 before one */
    /* Valid while demo_chosen is set. A change of category clears the flag but leaves this pointer
       and the name as they were. */
    const struct sc_demo* demo; /* the selected demonstration */
    char name[SC_SLOT];         /* its name */
    int demo_chosen;
    /* Set by run_code and cleared by a new category or demonstration, because outfile.txt then
       belongs to an earlier choice. */
    int output_ready;
};

/* The functions in struct sc_front take no context argument, so they reach the UI through this
   pointer. sc_browse must set it before any of them can be called. */
static struct browser* current; /* the browser the front services use */

static void box(struct browser* b, const char* text_key, const char* caption_key) {
    char text[SC_SLOT], caption[SC_SLOT];
    key_text(text_key, text);
    key_text(caption_key, caption);
    ui_message(b->app, caption, text, UI_ICON_INFORMATION, UI_BUTTONS_OK);
}

/* A line of a demonstration's source as the viewer shows it: STRCPY in
 * lower case, and each string literal that is a key ("!1234") holding the
 * key's text instead. */
static void transform_line(const char* in, char* out, size_t size) {
    size_t n = 0;
    /* The test n + 1 < size, repeated before the writes in the inner loops, keeps one byte free
       for the terminator; text that does not fit is cut. */
    while (*in && n + 1 < size) {
        if (strncmp(in, "STRCPY", 6) == 0) {
            const char* lower = "strcpy";
            while (*lower && n + 1 < size)
                out[n++] = *lower++;
            in += 6;
            continue;
        }
        if (in[0] == '"' && in[1] == '!') {
            /* The search starts after the opening quote. A literal with no closing quote on this
               line falls through and is copied character by character. */
            const char* end = strchr(in + 1, '"');
            if (end != NULL) {
                char key[32], text[SC_TEXT];
                /* For "!2001" in quotes, end is 6 past in, so len is 6 - 1 = 5: the key with its
                   exclamation mark and without the quotes. */
                size_t len = (size_t)(end - in - 1);
                const char* t;
                if (len >= sizeof key) len = sizeof key - 1;
                memcpy(key, in + 1, len);
                key[len] = '\0';
                key_text_n(key, text, sizeof text);
                out[n++] = '"';
                for (t = text; *t && n + 1 < size; t++)
                    out[n++] = *t;
                if (n + 1 < size) out[n++] = '"';
                in = end + 1;
                continue;
            }
        }
        out[n++] = *in++;
    }
    out[n] = '\0';
}

/* Drops the newline that ends a line read with fgets. */
static void chop(char* line) {
    size_t n = strlen(line);
    /* A line that filled the buffer, or a last line without a newline, stays whole. */
    if (n > 0 && line[n - 1] == '\n') line[n - 1] = '\0';
}

static void fill_source(ui_dialog* d, struct browser* b) {
    FILE* in = fopen(sc_data_file(b->demo->source), "r");
    /* Opened for writing even when the source cannot be read, so srcfile.txt does not keep the
       text of the demonstration viewed before. */
    FILE* out = fopen("srcfile.txt", "w");
    char line[256], shown[1024];

    if (in != NULL) {
        while (fgets(line, sizeof line, in) != NULL) {
            transform_line(line, shown, sizeof shown);
            /* The newline passes through transform_line like any other character, so it is dropped
               only now; fprintf puts one back for the file. */
            chop(shown);
            if (out != NULL) fprintf(out, "%s\n", shown);
            ui_list_add(d, ID_SOURCE_LIST, shown);
        }
        fclose(in);
    }
    if (out != NULL) fclose(out);
}

static void run_code(ui_dialog* d, struct browser* b) {
    FILE* in;
    char line[1024];

    sc_output_open();
    /* Runs to its end before this handler goes on. Any dialog the demonstration asks for opens
       through browser_front in the meantime. */
    sc_run_demo(b->demo);
    /* Closing resets the descriptor to -1, so output written outside a run goes nowhere. */
    sc_output_close();
    ui_list_clear(d, ID_OUTPUT_LIST);
    in = fopen("outfile.txt", "r");
    if (in != NULL) {
        while (fgets(line, sizeof line, in) != NULL) {
            chop(line);
            ui_list_add(d, ID_OUTPUT_LIST, line);
        }
        fclose(in);
    }
    b->output_ready = 1;
    ui_beep(b->app);
}

static void viewer_fn(ui_dialog* d, enum ui_event event, int id, void* data) {
    struct browser* b = data;
    if (event == UI_EVENT_INIT) {
        ui_beep(b->app);
        /* Rewrites srcfile.txt each time the viewer opens, so the Print/Edit dialog finds the text
           of the last demonstration viewed. */
        fill_source(d, b);
    } else if (event == UI_EVENT_COMMAND) {
        if (id == ID_RUN)
            run_code(d, b);
        else if (id == ID_BACK || id == UI_ID_CANCEL || id == ID_CLOSE)
            ui_dialog_end(d, id);
    }
}

static void print_fn(ui_dialog* d, enum ui_event event, int id, void* data) {
    struct browser* b = data;
    if (event == UI_EVENT_INIT) {
        ui_beep(b->app);
        /* The file names used below must stay the same as those fill_source and sc_output_open
           write. Starting an editor leaves this dialog open, so both files can be opened in turn. */
        ui_set_text(d, ID_NAME, b->name);
    } else if (event == UI_EVENT_COMMAND) {
        if (id == ID_EDIT_SOURCE)
            ui_start(b->app, "notepad.exe srcfile.txt");
        else if (id == ID_EDIT_OUTPUT)
            ui_start(b->app, "notepad.exe outfile.txt");
        else if (id == ID_PRINT_BACK || id == UI_ID_CANCEL || id == ID_CLOSE)
            ui_dialog_end(d, id);
    }
}

static void fill_categories(ui_dialog* d) {
    size_t c;
    /* Rows are added in table order because choose_category uses the selected row directly as an
       index into sc_categories. */
    for (c = 0; c < sc_category_count; c++) {
        char name[SC_SLOT];
        key_text(sc_categories[c].name_key, name);
        ui_list_add(d, ID_CATEGORIES, name);
    }
}

static void choose_category(ui_dialog* d, struct browser* b) {
    int c = ui_list_selection(d, ID_CATEGORIES);
    int i;

    /* The old list and flags are cleared before the range check, so a missing selection (-1) also
       leaves no demonstration chosen. */
    ui_list_clear(d, ID_DEMOS);
    b->demo_chosen = 0;
    b->output_ready = 0;
    b->category = c;
    if (c < 0 || (size_t)c >= sc_category_count) return;
    for (i = 0; i < sc_categories[c].count; i++) {
        /* Each number from first to first + count - 1 needs an entry in the table, since the
           result is used directly. Row order follows the numbers, which choose_demo relies on. */
        const struct sc_demo* demo = sc_find_demo(sc_categories[c].first + i);
        char name[SC_SLOT];
        key_text(demo->name_key, name);
        ui_list_add(d, ID_DEMOS, name);
    }
    ui_combo_drop(d, ID_DEMOS, 1);
}

static void choose_demo(ui_dialog* d, struct browser* b) {
    int i = ui_list_selection(d, ID_DEMOS);
    const struct sc_demo* demo;

    if (b->category < 0 || i < 0) return;
    /* Row 3 of the second category, which starts at 200, is demonstration 203. */
    demo = sc_find_demo(sc_categories[b->category].first + i);
    if (demo == NULL) return;
    b->demo_chosen = 1;
    b->output_ready = 0;
    b->demo = demo;
    /* The name is taken from the list row, which already holds the catalog text. */
    ui_list_text(d, ID_DEMOS, i, b->name, (int)sizeof b->name);
    if (strcmp(demo->source, "sqldetac.ec") == 0) box(b, "!2250", "!2251");
}

static void main_fn(ui_dialog* d, enum ui_event event, int id, void* data) {
    struct browser* b = data;
    if (event == UI_EVENT_INIT) {
        /* Opening with O_TRUNC does the work: it empties srcfile.txt at the start of a session, or
           creates it readable and writable by its owner alone. */
        int fd = open("srcfile.txt", O_RDWR | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) close(fd);
        fill_categories(d);
    } else if (event == UI_EVENT_SELECT) {
        if (id == ID_CATEGORIES)
            choose_category(d, b);
        else if (id == ID_DEMOS)
            choose_demo(d, b);
    } else if (event == UI_EVENT_COMMAND) {
        if (id == ID_VIEW) {
            if (!b->demo_chosen) {
                ui_beep(b->app);
                box(b, "!2220", "!2221");
            } else {
                ui_dialog_run(b->app, "IDD_DIALOG2", viewer_fn, b);
            }
        } else if (id == ID_PRINT) {
            /* output_ready implies a chosen demonstration, because run_code is reached only
               through the viewer. */
            if (!b->output_ready) {
                ui_beep(b->app);
                box(b, "!2222", "!2223");
            } else {
                ui_dialog_run(b->app, "IDD_DIALOG3", print_fn, b);
            }
        } else if (id == ID_QUIT || id == UI_ID_CANCEL || id == ID_CLOSE) {
            ui_dialog_end(d, id);
        }
    }
}

/* The input dialogs of the demonstrations: OK copies the edit's text. */
struct entry {
    int edit;
    char* text;
    /* Size of the caller's buffer, terminator included. */
    int size;
};

static void entry_fn(ui_dialog* d, enum ui_event event, int id, void* data) {
    struct entry* e = data;
    if (event != UI_EVENT_COMMAND) return;
    if (id == UI_ID_OK) {
        /* The text is copied before the dialog ends. Cancel leaves the caller's buffer untouched
           and returns 0 instead of 1. */
        ui_get_text(d, e->edit, e->text, e->size);
        ui_dialog_end(d, 1);
    } else if (id == UI_ID_CANCEL || id == ID_CLOSE) {
        ui_dialog_end(d, 0);
    }
}

static void front_beep(void) {
    ui_beep(current->app);
}

static enum sc_answer front_box(const char* caption, const char* text, enum sc_icon icon,
                                enum sc_buttons buttons) {
    /* Both tables are indexed by the enums of front.h and must keep their order: SC_BUTTONS_YESNO
       is 2 and picks kinds[2]. */
    static const enum ui_icon icons[] = {UI_ICON_INFORMATION, UI_ICON_STOP, UI_ICON_QUESTION,
                                         UI_ICON_EXCLAMATION};
    static const enum ui_buttons kinds[] = {UI_BUTTONS_OK, UI_BUTTONS_OKCANCEL, UI_BUTTONS_YESNO};
    switch (ui_message(current->app, caption, text, icons[icon], kinds[buttons])) {
    case UI_ID_YES:
        return SC_ANSWER_YES;
    case UI_ID_NO:
        return SC_ANSWER_NO;
    case UI_ID_CANCEL:
        return SC_ANSWER_CANCEL;
    default:
        return SC_ANSWER_OK;
    }
}

static int front_manu(char code[4]) {
    struct entry e = {ID_MANU_CODE, code, SC_MANU_LEN + 1};
    /* Only a result of 1 counts as OK; anything else is reported as a closed dialog. */
    return ui_dialog_run(current->app, "IDD_DIALOG4", entry_fn, &e) == 1;
}

static int front_sql(char query[256]) {
    struct entry e = {ID_QUERY, query, SC_QUERY + 1};
    return ui_dialog_run(current->app, "IDD_DIALOG5", entry_fn, &e) == 1;
}

static void front_start(const char* command_line) {
    ui_start(current->app, command_line);
}

/* The initialisers are positional and must follow the field order of struct sc_front. */
static const struct sc_front browser_front = {front_beep, front_box, front_manu, front_sql,
                                              front_start};

static void window_command(ui_app* app, int id, void* data) {
    struct browser* b = data;
    if (id != CMD_MAIN_DIALOG) return;
    /* Does not return until the main dialog ends, and the program quits with it. */
    ui_dialog_run(app, "IDD_DIALOG1", main_fn, b);
    ui_quit(app, 0);
}

static int window_close(ui_app* app, void* data) {
    (void)data;
    ui_quit(app, 0);
    return 1;
}

int sc_browse(int argc, char** argv) {
    /* Static storage starts demo_chosen and output_ready at 0. category needs -1 set by hand,
       since 0 is a real category. */
    static struct browser b;
    static char title[SC_SLOT];
    /* The key itself names the window's class. */
    struct ui_window window = {title, NULL, "SHOWCASE", window_command, window_close, "!2000"};
    int code;

    key_text("!2001", title);
    b.category = -1;
    b.app = ui_open(&showcase_resources, argc, argv);
    if (b.app == NULL) return 1;
    /* current and the front services are in place before ui_main handles the posted command, the
       first step that can lead to a demonstration. */
    current = &b;
    sc_set_front(&browser_front);
    ui_post_command(b.app, CMD_MAIN_DIALOG);
    code = ui_main(b.app, &window, &b);
    ui_free(b.app);
    return code;
}

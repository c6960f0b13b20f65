/*
 * ui.h - the small window layer the sample programs are written on. A
 * program has one main window (title, menu, text drawn at positions), runs
 * modal dialogs made from its resources, asks questions in message boxes and
 * may start other programs. The same program code runs on a terminal
 * (ncursesw), under a script for tests (`--script FILE`), and can be given a
 * native backend: everything a program does goes through these calls, and
 * dialogs, menus and strings come from the resource tables built from the
 * program's resource file (ui_resource.h).
 *
 * Ids and answers keep the values the native dialog system uses, so that a
 * program's constants mean the same on every backend: 1 is OK, 2 is Cancel
 * (also sent by Esc), 6 Yes, 7 No.
 */
#ifndef UI_H
#define UI_H

#include "ui_resource.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ui_app ui_app;       /* the program's window context */
typedef struct ui_dialog ui_dialog; /* an open modal dialog */

enum ui_answer { UI_ID_OK = 1, UI_ID_CANCEL = 2, UI_ID_YES = 6, UI_ID_NO = 7 };

enum ui_icon {
    UI_ICON_NONE,
    UI_ICON_INFORMATION,
    UI_ICON_STOP,
    UI_ICON_QUESTION,
    UI_ICON_EXCLAMATION
};

enum ui_buttons { UI_BUTTONS_OK, UI_BUTTONS_OKCANCEL, UI_BUTTONS_YESNO };

/* What a dialog's callback hears: INIT once when it opens (id 0); COMMAND
 * when a button is pressed, Enter presses the default button or Esc asks
 * for Cancel (id 2); CHANGE when an edit's text changed, by typing or by
 * ui_set_text; SELECT when the user chose another item of a list or combo. */
enum ui_event { UI_EVENT_INIT, UI_EVENT_COMMAND, UI_EVENT_CHANGE, UI_EVENT_SELECT };

typedef void (*ui_dialog_fn)(ui_dialog* dialog, enum ui_event event, int id, void* data);

/* The main window. command runs a menu command; close hears every request
 * to close the window (the Exit key, a close from the system, the end of a
 * script) and answers 1 to let the window go or 0 to keep it. A program
 * that lets it go also calls ui_quit; ui_main ends at the quit. */
struct ui_window {
    const char* title;
    const char* menu; /* menu resource name, or null */
    const char* icon; /* icon resource name, or null */
    void (*command)(ui_app* app, int id, void* data);
    int (*close)(ui_app* app, void* data);
    const char* class_name; /* the native window class, or null for the program's name */
};

/* Makes the context from the command line: `--script FILE` chooses the
 * scripted backend, else the terminal. Null (after a message on standard
 * error) when the arguments are wrong or no backend can start. */
ui_app* ui_open(const struct ui_resources* resources, int argc, char** argv);
/* On Windows a GUI program started from a console has no standard output
 * or error: this gives them the console of the program that started it,
 * when there is one (a stream that was redirected stays as it is). ui_open
 * calls it; a program that writes before or without ui_open calls it
 * itself. Elsewhere it does nothing. */
void ui_console_streams(void);
/* Shows the main window and runs until ui_quit; returns the quit code. */
int ui_main(ui_app* app, const struct ui_window* window, void* data);
void ui_free(ui_app* app);
/* Sends the main window a command of the program's own: ui_main delivers
 * it before any other event. A program whose main window stays hidden
 * runs its dialogs from such a command and quits there. */
void ui_post_command(ui_app* app, int id);

void ui_close(ui_app* app);          /* a close request to the main window */
void ui_quit(ui_app* app, int code); /* ends ui_main once the current event is done */

/* Main window output: text at a position in pixels of the window's client
 * area (the terminal takes 8 by 16 pixels for a cell); later text at the same
 * position replaces the earlier one. */
void ui_draw_text(ui_app* app, int x, int y, const char* text);
void ui_beep(ui_app* app);

/* A message box; returns the answer (UI_ID_...). */
int ui_message(ui_app* app, const char* caption, const char* text, enum ui_icon icon,
               enum ui_buttons buttons);

/* Starts a program without waiting: a kit program by name ("clerk",
 * "signon.exe", ...), or "notepad.exe FILE", which opens FILE in $VISUAL,
 * else $EDITOR, else a pager. 0 when started, -1 otherwise. */
int ui_start(ui_app* app, const char* command_line);

/* Copies string `number` of the string table into buf (at most size - 1
 * bytes and a NUL); returns its length, 0 when there is none. */
int ui_load_string(ui_app* app, int number, char* buf, int size);

/* Runs dialog `name` modally; returns the result given to ui_dialog_end,
 * or -1 when there is no such dialog. */
int ui_dialog_run(ui_app* app, const char* name, ui_dialog_fn fn, void* data);
void ui_dialog_end(ui_dialog* dialog, int result);
ui_app* ui_dialog_app(ui_dialog* dialog);

/* Controls of a dialog, by id. Calls with an unknown id do nothing. */
void ui_enable(ui_dialog* dialog, int id, int enabled);
int ui_is_enabled(ui_dialog* dialog, int id);
void ui_focus(ui_dialog* dialog, int id);
/* Copies at most size - 1 bytes of the text (whole characters) and a NUL;
 * returns the bytes copied. */
int ui_get_text(ui_dialog* dialog, int id, char* buf, int size);
void ui_set_text(ui_dialog* dialog, int id, const char* text);
void ui_set_limit(ui_dialog* dialog, int id, int characters); /* 0: no limit */

/* List boxes and combo boxes. */
void ui_list_clear(ui_dialog* dialog, int id);
int ui_list_add(ui_dialog* dialog, int id, const char* text); /* its position */
int ui_list_count(ui_dialog* dialog, int id);
int ui_list_selection(ui_dialog* dialog, int id); /* -1: none */
void ui_list_select(ui_dialog* dialog, int id, int item);
int ui_list_text(ui_dialog* dialog, int id, int item, char* buf, int size);
void ui_combo_drop(ui_dialog* dialog, int id, int dropped);

#ifdef __cplusplus
}
#endif

#endif

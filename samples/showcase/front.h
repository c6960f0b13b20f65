/*
 * front.h - the services a demonstration needs from the program around it.
 *
 * The browser fills them with dialogs and message boxes of the UI layer;
 * "showcase --run N" fills them with answers that need no one at the screen.
 * Message-box icons and buttons use the UI layer's codes.
 */
#ifndef SHOWCASE_FRONT_H
#define SHOWCASE_FRONT_H

enum sc_icon { SC_ICON_INFORMATION, SC_ICON_STOP, SC_ICON_QUESTION, SC_ICON_EXCLAMATION };
enum sc_buttons { SC_BUTTONS_OK, SC_BUTTONS_OKCANCEL, SC_BUTTONS_YESNO };
enum sc_answer { SC_ANSWER_OK, SC_ANSWER_CANCEL, SC_ANSWER_YES, SC_ANSWER_NO };

struct sc_front {
    void (*beep)(void);
    /* Shows a message box; returns the answer. */
    enum sc_answer (*box)(const char* caption, const char* text, enum sc_icon icon,
                          enum sc_buttons buttons);
    /* Runs the manufacturer-code dialog: 1 and up to 3 characters in code
     * when OK was pressed, 0 when it was closed. */
    int (*manu_dialog)(char code[4]);
    /* Runs the SQL entry dialog: 1 and up to 255 characters in query when
     * OK was pressed, 0 when it was closed. */
    int (*sql_dialog)(char query[256]);
    /* Starts a command line without waiting for it. */
    void (*start)(const char* command_line);
};

/* The services in use; set once by main before any demonstration runs. */
void sc_set_front(const struct sc_front* front);
const struct sc_front* sc_front(void);

/* Opens (creating or truncating) and closes outfile.txt around a run. */
int sc_output_open(void);
void sc_output_close(void);

struct sc_demo;
/* Runs a demonstration: its routine, or the source-only box. */
void sc_run_demo(const struct sc_demo* demo);

/* The kit's bin directory (where the other samples are), from the
 * program's own location. */
const char* sc_bin_dir(void);

#endif

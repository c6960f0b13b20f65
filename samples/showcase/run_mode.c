/*
 * run_mode.c - "showcase --run N" and "showcase --list": a demonstration
 * without the browser, for people who want to try one call quickly.
 *
 * Message boxes are written as transcript lines and take their default
 * answer; an input dialog takes the first answer it accepts; programs
 * that a demonstration starts are named, not started.
 */
#include "run_mode.h"

#include "demos.h"
#include "front.h"
#include "showcase.h"
#include "transcript.h"

#include <stdio.h>
#include <string.h>

static void run_beep(void) {}

static enum sc_answer run_box(const char* caption, const char* text, enum sc_icon icon,
                              enum sc_buttons buttons) {
    transcript_box(stdout, caption, text, icon, buttons);
    fputs("answer default\n", stdout);
    return buttons == SC_BUTTONS_YESNO ? SC_ANSWER_YES : SC_ANSWER_OK;
}

static int run_manu_dialog(char code[4]) {
    strcpy(code, "HRO");
    return 1;
}

static int run_sql_dialog(char query[256]) {
    query[0] = '\0';
    return 0;
}

static void run_start(const char* command_line) {
    transcript_start(stdout, command_line);
}

static const struct sc_front run_front = {run_beep, run_box, run_manu_dialog, run_sql_dialog,
                                          run_start};

int sc_list(void) {
    size_t c;
    for (c = 0; c < sc_category_count; c++) {
        int i;
        for (i = 0; i < sc_categories[c].count; i++) {
            const struct sc_demo* d = sc_find_demo(sc_categories[c].first + i);
            char name[SC_SLOT];
            if (d == NULL) continue;
            key_text(d->name_key, name);
            printf("%d %s %s\n", d->number, d->source, name);
        }
    }
    return 0;
}

int sc_run(int number) {
    const struct sc_demo* d = sc_find_demo(number);
    FILE* out;
    char line[4096];

    if (d == NULL) {
        fprintf(stderr, "showcase: %d is not a demonstration; showcase --list names them\n",
                number);
        return 1;
    }
    sc_set_front(&run_front);
    if (sc_output_open() != 0) {
        perror("showcase: outfile.txt");
        return 1;
    }
    sc_run_demo(d);
    sc_output_close();
    fflush(stdout);
    out = fopen("outfile.txt", "r");
    if (out == NULL) return 0;
    while (fgets(line, sizeof line, out) != NULL)
        fputs(line, stdout);
    fclose(out);
    return 0;
}

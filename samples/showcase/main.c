/*
 * showcase - the demonstration browser: pick a category and a
 * demonstration, read its source, run it, read what it wrote.
 *
 *   showcase                 the browser on the terminal
 *   showcase --script FILE   the browser driven by a script (for tests)
 *   showcase --run N         demonstration N alone, its output on stdout
 *   showcase --list          the demonstrations, one a line
 */
#include "browser.h"
#include "run_mode.h"
#include "ui.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int usage(void) {
    fputs("usage: showcase [--script FILE | --run N | --list]\n", stderr);
    return 2;
}

int main(int argc, char** argv) {
    /* --list, --run and the usage write to the console (ui_open sees to the
     * browser's streams). */
    if (argc > 1 && strcmp(argv[1], "--script") != 0) ui_console_streams();
    if (argc == 2 && strcmp(argv[1], "--list") == 0) return sc_list();
    if (argc == 3 && strcmp(argv[1], "--run") == 0) {
        char* end;
        long n = strtol(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0') return usage();
        return sc_run((int)n);
    }
    return sc_browse(argc, argv);
}

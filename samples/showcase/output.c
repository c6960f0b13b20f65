/*
 * output.c - catalog texts, output lines, status checks and input helpers
 * of the demonstrations.
 *
 * Texts come from showcase.iem through the runtime's message-file selection
 * and rgetlmsg; output lines go to outfile.txt with one unbuffered write
 * each, so that a demonstration that ends the program early still leaves
 * every line it wrote.
 */
#include "showcase.h"
#include "demos.h"
#include "front.h"

#include <sqlhdr.h>

#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static const struct sc_front* front_in_use;
static int outfile_fd = -1;

void sc_set_front(const struct sc_front* front) {
    front_in_use = front;
}
const struct sc_front* sc_front(void) {
    return front_in_use;
}

int sc_output_open(void) {
    outfile_fd = open("outfile.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    return outfile_fd < 0 ? -1 : 0;
}

void sc_output_close(void) {
    if (outfile_fd >= 0) close(outfile_fd);
    outfile_fd = -1;
}

/* The message number of a key ("!2002"); 0 for anything else. */
static long key_number(const char* key) {
    if (key == NULL || key[0] != '!') return 0;
    return strtol(key + 1, NULL, 10);
}

/* The key's text into buf (size bytes, at least 1), its last character
 * (the newline every catalog text ends with) dropped. */
static void fetch_text(const char* key, char* buf, size_t size) {
    int len = 0;
    buf[0] = '\0';
    rsetmsgfile("showcase.iem");
    rgetlmsg(key_number(key), buf, (int)size, &len);
    buf[size - 1] = '\0';
    len = (int)strlen(buf);
    if (len > 0) buf[len - 1] = '\0';
}

void key_text(const char* key, char* slot) {
    fetch_text(key, slot, SC_SLOT);
}

void key_text_n(const char* key, char* buf, size_t size) {
    if (size == 0) return;
    fetch_text(key, buf, size < SC_TEXT ? size : SC_TEXT);
}

/* Replaces the backslash escapes of a catalog text in place: \n, \r and \t
 * by their characters, a backslash before anything else by that thing. */
static void replace_escapes(char* text) {
    char* out = text;
    for (const char* in = text; *in; in++) {
        if (*in != '\\' || in[1] == '\0') {
            *out++ = *in;
            continue;
        }
        in++;
        switch (*in) {
        case 'n':
            *out++ = '\n';
            break;
        case 'r':
            *out++ = '\r';
            break;
        case 't':
            *out++ = '\t';
            break;
        default:
            *out++ = *in;
            break;
        }
    }
    *out = '\0';
}

void out_printf(const char* key, ...) {
    char format[SC_TEXT];
    char line[4096];
    va_list args;
    int n;

    fetch_text(key, format, sizeof format);
    replace_escapes(format);
    va_start(args, key);
    /* The format is the demonstration's own catalog text, checked by the
     * tests against the arguments each call passes. */
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
    n = vsnprintf(line, sizeof line, format, args);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    va_end(args);
    if (n < 0) return;
    if ((size_t)n >= sizeof line) n = (int)sizeof line - 1;
    if (outfile_fd >= 0 && write(outfile_fd, line, (size_t)n) < 0) return;
}

/* The message of a status code with the name of sqlca.sqlerrm put in for
 * its "%s", the way the runtime's texts are meant to be read. */
static void status_text(long code, char* out, size_t size) {
    char format[400];
    const char* mark;
    size_t n = 0, name_len;

    rgetmsg((int)code, format, (int)sizeof format);
    format[sizeof format - 1] = '\0';
    mark = strstr(format, "%s");
    if (mark == NULL) {
        snprintf(out, size, "%s", format);
        return;
    }
    name_len = strnlen(sqlca.sqlerrm, sizeof sqlca.sqlerrm);
    n = (size_t)(mark - format);
    snprintf(out, size, "%.*s%.*s%s", (int)n, format, (int)name_len, sqlca.sqlerrm, mark + 2);
}

void err_chk(void) {
    char text[500];
    if (SQLCODE >= 0) return;
    status_text((long)SQLCODE, text, sizeof text);
    out_printf("!930", (long)SQLCODE, text);
}

void warn_chk(void) {
    if (sqlca.sqlwarn.sqlwarn0 != 'W') return;
    out_printf("!910");
    if (sqlca.sqlwarn.sqlwarn1 == 'W') out_printf("!911");
    if (sqlca.sqlwarn.sqlwarn2 == 'W') out_printf("!912");
    if (sqlca.sqlwarn.sqlwarn3 == 'W') {
        out_printf("!913");
        out_printf("!914");
    }
    if (sqlca.sqlwarn.sqlwarn4 == 'W') {
        out_printf("!915");
        out_printf("!916");
    }
    if (sqlca.sqlwarn.sqlwarn5 == 'W') out_printf("!917");
}

int full_chk(const char* name) {
    char text[500];
    long code = (long)SQLCODE;

    if (name != NULL && name[0] == '!') {
        char label[SC_SLOT];
        key_text(name, label);
        out_printf("!1000", label);
    } else if (name != NULL && name[0] != '\0') {
        out_printf("!1000", name);
    }
    if (code < 0) {
        status_text(code, text, sizeof text);
        out_printf("!1001", code, text);
        return -1;
    }
    if (code == 100) {
        status_text(code, text, sizeof text);
        out_printf("!1002", code, text);
        return 100;
    }
    if (sqlca.sqlwarn.sqlwarn0 == 'W') {
        out_printf("!1003");
        if (sqlca.sqlwarn.sqlwarn1 == 'W') out_printf("!1004");
        if (sqlca.sqlwarn.sqlwarn2 == 'W') out_printf("!1005");
        if (sqlca.sqlwarn.sqlwarn3 == 'W') {
            out_printf("!1006");
            out_printf("!1007");
        }
        if (sqlca.sqlwarn.sqlwarn4 == 'W') {
            out_printf("!1008");
            out_printf("!1009");
        }
        if (sqlca.sqlwarn.sqlwarn5 == 'W') out_printf("!1010");
    }
    return 0;
}

static void beep(void) {
    if (front_in_use && front_in_use->beep) front_in_use->beep();
}

static enum sc_answer box(const char* caption, const char* text, enum sc_icon icon,
                          enum sc_buttons buttons) {
    if (front_in_use && front_in_use->box) return front_in_use->box(caption, text, icon, buttons);
    return buttons == SC_BUTTONS_YESNO ? SC_ANSWER_YES : SC_ANSWER_OK;
}

void show_box(const char* text_key, const char* caption_key) {
    char text[SC_SLOT], caption[SC_SLOT];
    key_text(text_key, text);
    key_text(caption_key, caption);
    box(caption, text, SC_ICON_INFORMATION, SC_BUTTONS_OK);
}

static const char* const manu_codes[] = {"HRO", "HSK", "SMT", "SHM", "NRG",
                                         "ANZ", "PRC", "NKL", "KAR"};

void ask_manu_code(char code[SC_MANU_LEN + 1]) {
    for (;;) {
        char typed[SC_MANU_LEN + 1] = "";
        size_t i;
        beep();
        if (front_in_use && front_in_use->manu_dialog) front_in_use->manu_dialog(typed);
        typed[SC_MANU_LEN] = '\0';
        rupshift(typed);
        for (i = 0; i < sizeof manu_codes / sizeof manu_codes[0]; i++) {
            if (strcmp(typed, manu_codes[i]) == 0) {
                strcpy(code, typed);
                return;
            }
        }
        beep();
        {
            char text[SC_SLOT], caption[SC_SLOT];
            key_text("!2253", text);
            key_text("!2254", caption);
            box(caption, text, SC_ICON_EXCLAMATION, SC_BUTTONS_OK);
        }
    }
}

int ask_query(char query[SC_QUERY + 1]) {
    char text[SC_SLOT], caption[SC_SLOT];
    beep();
    key_text("!2255", text);
    key_text("!2256", caption);
    query[0] = '\0';
    if (box(caption, text, SC_ICON_QUESTION, SC_BUTTONS_YESNO) != SC_ANSWER_YES) return 0;
    if (front_in_use && front_in_use->sql_dialog) {
        char typed[SC_QUERY + 1] = "";
        int ok = front_in_use->sql_dialog(typed);
        typed[SC_QUERY] = '\0';
        strcpy(query, typed);
        /* A dialog closed without OK, or OK on an empty text, types none. */
        if (ok && query[0] != '\0') return 1;
    }
    return 0;
}

int confirm_text(const char* text) {
    char caption[SC_SLOT];
    key_text("!2257", caption);
    return box(caption, text, SC_ICON_QUESTION, SC_BUTTONS_YESNO) == SC_ANSWER_YES;
}

int confirm_row(int row, const char* descr, const char* price, const char* third) {
    char text[400];
    snprintf(text, sizeof text, "%d   %s%s   %s", row, descr, price, third);
    return confirm_text(text);
}

void sc_run_demo(const struct sc_demo* demo) {
    if (demo->routine == NULL) {
        show_box("!2252", "!2251");
        return;
    }
    demo->routine(demo->number);
}

void start_kit_program(const char* name) {
    char command[1200];
    snprintf(command, sizeof command, "%s/%s", sc_bin_dir(), name);
    if (front_in_use && front_in_use->start) front_in_use->start(command);
}

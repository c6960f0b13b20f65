/*
 * transcript.c - box and start lines, in the transcript format of the
 * scripted UI.
 */
#include "transcript.h"

/* Writes boxes and program starts as single lines, with every text passing through quoted.
   Escaping line breaks, quotes and backslashes keeps each record on one line and its end
   recognisable: a"b comes out as "a\"b". */
static void quoted(FILE* out, const char* text) {
    fputc('"', out);
    for (; *text; text++) {
        switch (*text) {
        case '\t':
            fputs("\\t", out);
            break;
        case '\n':
            fputs("\\n", out);
            break;
        case '\r':
            fputs("\\r", out);
            break;
        case '"':
            fputs("\\\"", out);
            break;
        case '\\':
            fputs("\\\\", out);
            break;
        default:
            fputc(*text, out);
            break;
        }
    }
    fputc('"', out);
}

/* Both tables are indexed directly by the enum values, with no range check, so their order must
   follow sc_icon and sc_buttons and a new enum value needs a word here. */
static const char* const icon_words[] = {"information", "stop", "question", "exclamation"};
static const char* const button_words[] = {"ok", "okcancel", "yesno"};

void transcript_box(FILE* out, const char* caption, const char* text, enum sc_icon icon,
                    enum sc_buttons buttons) {
    fputs("box ", out);
    quoted(out, caption);
    fputc(' ', out);
    quoted(out, text);
    fprintf(out, " %s %s\n", icon_words[icon], button_words[buttons]);
}

void transcript_start(FILE* out, const char* command_line) {
    fputs("start ", out);
    quoted(out, command_line);
    fputc('\n', out);
}

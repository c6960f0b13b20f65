// Diagnostics of dunlin: every message it prints goes through here.
// In: a message record (named by its number with msg()) and at most two
// arguments, each a string, an int or nullptr, in the order the message's
// catalog text uses them, and the diagnostics context of the run. Out: one
// line on the context's stream (stderr or the log file) built by the
// catalog's line-format texts, and the context's error and warning counts
// that decide the flow between passes and the exit status.
// What stays true: no text is built into the program; a catalog text that
// does not match its arguments cannot cause undefined behaviour (msg_arg
// carries each argument's kind); a formatted text longer than the
// 2048-byte message buffer is cut, never written past.
#pragma once
#include <cstddef>
#include <cstdio>

#include "support/msg_format.h"

// One message: its number and its catalog text (filled by the preload at
// start-up; null before it, in which case the text is fetched by number).
struct msg_record {
    int number;
    const char* text;
};

// The preload tables, in preload order, each ended by a row with number 0.
constexpr int main_messages_rows = 83;
constexpr int second_messages_rows = 14;
extern msg_record main_messages[main_messages_rows + 1];
extern msg_record second_messages[second_messages_rows + 1];

// The names of the message numbers, one per row of message_table.def:
// dm_cannot_create = -33041, and so on.
enum message_id : int {
#define MAIN_MESSAGE(name, number) name = number,
#define SECOND_MESSAGE(name, number) name = number,
#define CATALOG_MESSAGE(name, number) name = number,
#include "dunlin/base/message_table.def"
#undef MAIN_MESSAGE
#undef SECOND_MESSAGE
#undef CATALOG_MESSAGE
};

// The record of a message, e.g. diag_error(msg(dm_line_too_long)). A number
// outside the two tables gives a record with a null text, whose text the
// diagnostics fetch from the catalogs by number.
msg_record msg(message_id id);

extern const char* const program_name; // "dunlin"

struct diag_context;
// How the run ends after a fatal error: the driver's cleanup and exit with
// the status. The diagnostics only report; the driver decides how a run
// ends and installs it in the context (without one, the process exits).
using fatal_end_fn = void (*)(diag_context& diag, int status);

// The diagnostics of one run: where the lines go and how they read, what
// they counted, and the source position they report. The driver makes one
// and hands it to every pass; the passes and the scanner keep the position
// up to date. A test or fuzz target makes its own.
struct diag_context {
    std::FILE* stream = nullptr; // stderr when null; the log file with -log
    int ms_error_format = 0;     // -mserr / -Mserr: the position first
    int no_warnings = 0;         // -nowarn: warnings neither print nor count
    int error_count = 0;
    int warning_count = 0;
    // The position. file points at storage its setter keeps alive.
    const char* file = "";
    int line = 0;
    fatal_end_fn fatal_end = nullptr;
};

// Error at the current source position (file and line of the context).
void diag_error(diag_context& diag, const msg_record& rec, msg_arg a1 = nullptr,
                msg_arg a2 = nullptr);
// Error at a line of the current file (a piece of a statement read earlier).
void diag_error_at(diag_context& diag, int line, const msg_record& rec, msg_arg a1 = nullptr,
                   msg_arg a2 = nullptr);
// Warning at the current source position; nothing at all with -nowarn.
void diag_warning(diag_context& diag, const msg_record& rec, msg_arg a1 = nullptr,
                  msg_arg a2 = nullptr);
// Error without a position.
void diag_error_plain(diag_context& diag, const msg_record& rec, msg_arg a1 = nullptr,
                      msg_arg a2 = nullptr);
// Error without a position, then the context's fatal end with status.
[[noreturn]] void diag_fatal(diag_context& diag, int status, const msg_record& rec,
                             msg_arg a1 = nullptr, msg_arg a2 = nullptr);
// Error at the current position whose text is fetched by number from the
// catalogs (run-time error numbers and the support library's last error).
void diag_error_number(diag_context& diag, int number);
// The record's text, unfilled, on stderr; not counted, never in the log.
void diag_notice(const msg_record& rec);
// The end-of-run summary: the warning line, then the error line, each only
// when its count is above 0.
void diag_summary(diag_context& diag);
// Allocates size bytes; when memory runs out reports -33043 (error at the
// current position) and returns null.
void* checked_alloc(diag_context& diag, std::size_t size);

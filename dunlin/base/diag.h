// Diagnostics of dunlin: every message it prints goes through here.
// In: a message record (named by its number with msg()) and at most two
// arguments, each a string, an int or nullptr, in the order the message's
// catalog text uses them. Out: one line on diag_stream (stderr or the log
// file) built by the catalog's line-format texts, and the error and warning
// counts that decide the flow between passes and the exit status.
// What stays true: no text is built into the program; a catalog text that
// does not match its arguments cannot cause undefined behaviour (msg_arg
// carries each argument's kind); a formatted text longer than the
// 2048-byte message buffer is cut, never written past.
#pragma once
#include <cstddef>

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
extern int error_count;
extern int warning_count;

// Error at the current source position (current_file, current_line).
void diag_error(const msg_record& rec, msg_arg a1 = nullptr, msg_arg a2 = nullptr);
// Error at a line of the current file (a piece of a statement read earlier).
void diag_error_at(int line, const msg_record& rec, msg_arg a1 = nullptr, msg_arg a2 = nullptr);
// Warning at the current source position; nothing at all with -nowarn.
void diag_warning(const msg_record& rec, msg_arg a1 = nullptr, msg_arg a2 = nullptr);
// Error without a position.
void diag_error_plain(const msg_record& rec, msg_arg a1 = nullptr, msg_arg a2 = nullptr);
// How the run ends after a fatal error: the driver's cleanup and exit with
// the status. The diagnostics only report; the driver decides how a run
// ends and installs it at start-up (without one, the process exits).
using fatal_end_fn = void (*)(int status);
void diag_on_fatal(fatal_end_fn end);
// Error without a position, then the fatal end with status.
[[noreturn]] void diag_fatal(int status, const msg_record& rec, msg_arg a1 = nullptr,
                             msg_arg a2 = nullptr);
// Error at the current position whose text is fetched by number from the
// catalogs (run-time error numbers and the support library's last error).
void diag_error_number(int number);
// The record's text, unfilled, on stderr; not counted, never in the log.
void diag_notice(const msg_record& rec);
// The end-of-run summary: the warning line, then the error line, each only
// when its count is above 0.
void diag_summary();
// Allocates size bytes; when memory runs out reports -33043 (error at the
// current position) and returns null.
void* checked_alloc(std::size_t size);

// Test seam: resets both counts to 0.
void diag_reset_counts();

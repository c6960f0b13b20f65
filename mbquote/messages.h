// The messages of mbquote, all fetched by number from the catalogs. In: a
// message number and at most two arguments (strings or ints). Out: progress
// texts on standard output while verbose is on (no newline added: the text
// has its own), error texts on standard error as one line. What stays true:
// a catalog that cannot be read leaves progress texts empty and error texts
// as the library's fallback texts; a text that does not match its arguments
// prints oddly but safely (msg_arg).
#pragma once
#include "support/msg_format.h"

// Message numbers of mbquote.
enum : int {
    mbq_opt_all = 34521,
    mbq_opt_comm = 34522,
    mbq_opt_verbose = 34523,
    mbq_opt_unknown = 34524,
    mbq_backing_up = 34525,
    mbq_renaming = 34526,
    mbq_backup_open = 34527,
    mbq_line_in = 34528,
    mbq_line_out = 34529,
    mbq_file_start = 34530,
    mbq_output_open = 34531,
    mbq_filtering = 34532,
    mbq_usage = 34534,
    mbq_no_dot = 34535,
    mbq_rename_failed = 34536,
    mbq_errno = 34537,
    mbq_cannot_open = 34538,
    mbq_filter_failed = 34539,
    mbq_option_not_file = 34540,
    mbq_not_regular = 34541,
    mbq_busy = 34542,
};

// Verbose flag: progress texts are printed only while it is on.
extern bool mbq_verbose;

void mbq_progress(int number, msg_arg a1 = nullptr, msg_arg a2 = nullptr);
void mbq_error(int number, msg_arg a1 = nullptr, msg_arg a2 = nullptr);

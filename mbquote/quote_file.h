// One file of mbquote: the file filtered into a new text beside it, then
// the original moved to the backup and the new text into place (rewrite.h).
// In: a ".c" file name and the run flags. Out: the file rewritten with the
// octal escapes of filter.h; its original text in the backup name (the name
// cut at its last "." plus ".c_"). What stays true: after any failure the
// file holds its original text and an earlier backup is as it was; any
// failure is reported and returns a failure, never success.
#pragma once
#include <cstdio>

#include "mbquote/filter.h"

enum quote_result : int {
    quote_done = 0,
    quote_backup_failed, // reported with 34535, 34536, 34541 or 34542 (caller adds 34538)
    quote_open_failed,   // the file or the new text cannot be opened
    quote_filter_failed, // a read or write failed (34537 reported)
};

// Filters the whole of in into out, line by line, state starting at code.
// Returns 0, or the errno value (or EIO) of the first read or write failure.
int filter_stream(const filter_settings& settings, std::FILE* in, std::FILE* out);

// Backs up name, filters the backup into name, closes both. The messages of
// each step are printed; the final 34538 or 34539 is left to the caller.
quote_result quote_file(const filter_settings& settings, const char* name);

// True for names mbquote handles: at least 3 characters, ending in ".c".
bool is_c_file_name(const char* name);

// The run's results, the ".c" output and the ".ic" file. In: the name a
// result is to have. Out: a stream on a new file beside it under a
// temporary name (the name followed by "." and six characters), moved into
// place under its own name only when the run has written it whole. What
// stays true: an interrupted or failed run leaves the result of an earlier
// run (or none), never a partial one; a symbolic link at the name is
// replaced, never written through; a result that is the input file itself
// (the same device and inode, by a hard or a symbolic link) is refused, and
// so is a plain file at the name that the user may not write; the
// temporary name is set in its buffer only while this run's file has it, so
// cleanup and the signal handler remove nothing of anyone else's.
#pragma once
#include <cstdio>

struct diag_context;

#include "dunlin/base/run_settings.h" // path_buffer_size

// Size of a temporary-name buffer: a file name and the suffix.
constexpr std::size_t result_temp_size = path_buffer_size + 8;

// Creates the temporary file for name (with the mode a new file gets under
// the process's umask) and opens it for writing; its name goes into temp.
// Null, with temp empty, for a name that is the file input (the run's input
// file) or a read-only file, or when the file cannot be made; the caller
// reports it (-33041).
std::FILE* result_open(const char* name, char* temp, const char* input);
// Moves the file temp into place as name and empties temp. 0; 1 after
// reporting -33041 when the move fails or name has become the file input
// (the temporary file is removed).
int result_commit(diag_context& diag, char* temp, const char* name, const char* input);
// Removes the temporary file, if any, and empties temp.
void result_discard(char* temp);

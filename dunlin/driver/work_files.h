// Work-file names and the few file-system calls of the driver. In: a
// directory (or none) and a template such as "/eqNNXXXX". Out: a newly
// created, empty file under the first free name. What stays true: a name is
// only ever taken by creating the file exclusively (mode 0600), so an
// existing file of another user or run is never reused or truncated, and a
// name is left in the buffer only when this run created the file.
#pragma once
#include <cstddef>
#include <cstdio>

// Builds the candidate name of letters "aa", creates it exclusively, and
// steps the two letters like an odometer (aa, ab, ..., zz) while a file of
// that name exists. Returns 0 with the name in buffer; -1 when all 676 names
// are taken (buffer holds the last candidate); -2 when the name does not fit
// or the file cannot be created (buffer holds the name tried). On failure
// the caller must not remove the name: the file is not ours.
// With after, a name this run made from the same directory and template
// (and still holds), the odometer starts past its letters: every name up to
// it was found taken, so the first free name is the same without probing
// them again.
int make_temp_name(const char* dir, const char* templ, char* buffer, std::size_t size,
                   const char* after = nullptr);
// Fills a candidate name without creating anything: directory, template, the
// first run of "N" as "a" and the "X" run from the process id. 0, or -2 when
// it does not fit. Exposed for tests.
int temp_name_candidate(const char* dir, const char* templ, long pid, char* buffer,
                        std::size_t size);

// File-system calls, one small function each.
// 0 created (exclusive, 0600); 1 the name exists; -1 another failure.
int file_create_exclusive(const char* name);
// Removes the file; failures (a missing file too) are ignored.
void file_remove(const char* name);
// True when a file of that name exists.
bool file_exists(const char* name);
// True when both names exist and are the same file.
bool file_same(const char* a, const char* b);
// The process id.
long process_id();

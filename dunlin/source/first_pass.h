// The first pass: reads the source file and its includes as lines of
// character codes, groups them into units (a stretch of C code, or one
// embedded statement), carries out directives and includes, replaces defined
// names, and writes every unit that is not skipped to work file 1.
// In: the run's input_name and the files it includes. Out: the records of
// work_file.h on the run's output_stream. What stays true: only the lines of the current unit are
// in memory; a stopped included file stops every file that includes it.
#pragma once
#include <cstdio>

#include "dunlin/base/diag.h"
#include "dunlin/base/line_buffer.h"
#include "dunlin/base/run_context.h"
#include "dunlin/sql/scanner.h"

// Set by an include of "sqlca": the output header then leaves out its own
// include of sqlca.h.
extern int sqlca_included;
// 1 while lines are copied to the work file.
extern int copy_active;

// What the first pass reads its files with: the run's settings, and the
// scanner's setup made from them.
struct first_pass_context {
    const run_settings& settings;
    diag_context& diag; // holds the position: the file and line being read
    run_files& files;   // work file 1 is written to its output_stream
    scan_setup scan;
};

// Reads the run's input_name and its includes into work_file_1, as its
// settings say, reporting to its diagnostics.
void first_pass(run_context& run);

// Reads and processes one file (recursive for includes). 0 when the file was
// read to its end, 1 when processing stopped early.
int process_file(first_pass_context& pass, const char* path);
// Writes a unit's lines as records of the given type: 0, or 1 on failure.
int write_unit(first_pass_context& pass, unit* u, int type);
// Writes the comment copy of a directive or include unit: 0 or 1.
int write_comment_copy(first_pass_context& pass, unit* u);
// Writes a file-name record for path: 0, or 1 (also for a name too long).
int write_file_record(first_pass_context& pass, const char* path);
// Nesting depth of included files (the outer file is 1).
int include_depth();
// Longest chain of nested includes before -33042.
enum { include_depth_max = 64 };

// Forgets every pass-wide state (for in-process reruns: tests, fuzzing).
void first_pass_reset();

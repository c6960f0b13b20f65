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

struct cond_entry;

// What the first pass reads its files with: the run's settings, and the
// scanner's setup made from them; and what it keeps from one unit to the
// next while it reads them (made with the pass, gone with it).
struct first_pass_context {
    const run_settings& settings;
    diag_context& diag; // holds the position: the file and line being read
    run_files& files;   // work file 1 is written to its output_stream
    name_table& names;  // the run's defined names
    scan_setup scan;

    int copy_active = 1;          // lines are copied to the work file
    int declare_section_open = 0; // BEGIN DECLARE SECTION met, END not yet
    int struct_statement = 0;     // the statement is "struct ..." or "typedef struct ..."
    int dash_comment = 0;         // the statement holds a "--" comment
    int depth = 0;                // files being read: the outer file is 1, its includes more
    cond_entry* conds = nullptr;  // the open conditional groups, innermost first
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
// Longest chain of nested includes before -33042.
enum { include_depth_max = 64 };

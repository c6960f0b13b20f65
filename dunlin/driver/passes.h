// The pass operations that run control calls, in the order it calls them.
#pragma once

struct diag_context;

#include "dunlin/base/run_settings.h"
#include "dunlin/source/first_pass.h" // first_pass()

// With -P: writes ic_name from work_file_1.
void write_ic_file(diag_context& diag);
// Reads work_file_1 back, copies C code and translates statements into
// work_file_2, as settings ask.
void second_pass(diag_context& diag, const run_settings& settings);
// Writes output_name: header lines, name constants, then work_file_2.
void final_copy(diag_context& diag, const run_settings& settings);
// Forgets all state of the passes (defined names, name constants, buffers)
// so that another run can start in the same process (tests, fuzzing).
void passes_reset();

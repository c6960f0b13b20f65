// The pass operations that run control calls, in the order it calls them.
// Each takes the run and reports to its diagnostics.
#pragma once

#include "dunlin/base/run_context.h"
#include "dunlin/source/first_pass.h" // first_pass()

// With -P: writes the run's ic_name from work_file_1.
void write_ic_file(run_context& run);
// Reads work_file_1 back, copies C code and translates statements into
// work_file_2, as the settings ask.
void second_pass(run_context& run);
// Writes output_name: header lines, name constants, then work_file_2.
void final_copy(run_context& run);
// Forgets all state of the passes (defined names, buffers)
// so that another run can start in the same process (tests, fuzzing).
void passes_reset();

// The run settings, file names and shared run state of one dunlin run.
// In: start-up (read_environment, parse_options) fills the settings and the
// file names once. Out: every pass, the scanner, the parser and the code
// generators read them. What stays true: after parse_options nothing writes
// the settings or the file names again; the streams here are the only ones
// that cleanup closes, so a pass that opens its input or output stores it
// here (and sets it back to null when it closes it itself).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "dunlin/base/run_settings.h" // path_buffer_size

// ---- File names of the run ----
extern char input_name[path_buffer_size];  // the input argument as typed
extern char base_name[path_buffer_size];   // last component, lower case
extern char stem[path_buffer_size];        // base_name up to its last "."
extern char output_name[path_buffer_size]; // [output_dir "/"] stem ".c"
extern char ic_name[path_buffer_size];     // stem ".ic" with -P, else ""
extern char work_file_1[path_buffer_size]; // first-pass output
extern char work_file_2[path_buffer_size]; // second-pass output, "" until made
// The results under their temporary names while they are written (see
// result_files.h); "" when none.
extern char output_temp[path_buffer_size + 8];
extern char ic_temp[path_buffer_size + 8];

// ---- Run state shared with the passes ----
extern std::FILE* input_stream;  // stream being read by a pass, or null
extern std::FILE* output_stream; // stream being written by a pass, or null
extern int run_failed;           // set when run_passes returns: 1 if errors

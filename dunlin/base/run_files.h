// The file names and streams of one dunlin run. In: the options fill the
// names once (input_name as typed; base_name, stem and the derived names
// folded to lower case); the work-file and temporary names are set when
// those files are made. Out: the passes open, read and write the files by
// these names. What stays true: the streams here are the only ones cleanup
// closes, so a pass that opens its input or output stores it here (and sets
// it back to null when it closes it itself).
#pragma once
#include <cstdio>
#include <deque>
#include <string>

#include "dunlin/base/run_settings.h" // path_buffer_size

struct run_files {
    char input_name[path_buffer_size] = "";  // the input argument as typed
    char base_name[path_buffer_size] = "";   // last component, lower case
    char stem[path_buffer_size] = "";        // base_name up to its last "."
    char output_name[path_buffer_size] = ""; // [output_dir "/"] stem ".c"
    char ic_name[path_buffer_size] = "";     // stem ".ic" with -P, else ""
    char work_file_1[path_buffer_size] = ""; // first-pass output
    char work_file_2[path_buffer_size] = ""; // second-pass output, "" until made
    // The results under their temporary names while they are written (see
    // result_files.h); "" when none.
    char output_temp[path_buffer_size + 8] = "";
    char ic_temp[path_buffer_size + 8] = "";

    std::FILE* input_stream = nullptr;  // stream being read by a pass, or null
    std::FILE* output_stream = nullptr; // stream being written by a pass, or null

    // The file names the second pass met in work file 1, each once. The
    // position's file points into them, so they are kept for the run.
    std::deque<std::string> file_names;

    // What the output keeps for the run (output.h).
    int stop_pass = 0;           // the second pass is to end early
    int marker_notice_given = 0; // notice 33201 has been given
    int indent = 0;              // spaces before each generated line

    // Set by the first pass at an include of "sqlca": the output header then
    // leaves out its own include of sqlca.h.
    int sqlca_included = 0;
};

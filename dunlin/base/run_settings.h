// The settings of one run that the passes read. In: the driver makes one,
// fills it from the command line (options_parse) and hands it by reference
// to the passes; the second pass's parse_context passes it on to every
// statement record. Out: the driver, the grammar's actions and the code
// generators read it from there. What stays true: nothing writes it after
// start-up; a record or context that was given none reads the defaults.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Size of every file-name buffer of a run, terminator included. Longer names
// are refused at start-up (-33004), so the buffers are never written past.
constexpr std::size_t path_buffer_size = 1024;

struct run_settings {
    // How statements are translated.
    int thread_safe = 0; // -thread: automatic data filled by runtime calls
    int xopen_mode = 0;  // -xopen: X/Open extension warnings and item codes
    int i_flag = 0;      // any option letter i: the fetch calls' flag

    // Line markers: 0 as usual, 1 none (-G, -nln, -4GL), 2 (-g).
    int line_mode = 0;

    // How the source is read.
    int ansi_warnings = 0; // -ansi or DBANSIWARN set: ANSI extensions are warned of
    int delim_ident = 0;   // DELIMIDENT set: a text in double quotes is an identifier
    int local_names = 0;   // -local: name constants carry local_prefix
    char local_prefix[path_buffer_size] = ""; // stem + "_" with -local, else ""
    int local_prefix_len = 0;                 // length of local_prefix
    std::vector<std::string> include_dirs;    // -I directories in command-line order
    const char* quarn_dir = nullptr;          // QUARNDIR with "\\" turned into "/", or null
    const char* tmp_dir = nullptr;            // directory of the work files, or null

    // What the driver writes, and where.
    int preprocess_only = 0;                // -P: the .ic file instead of the .c file
    int line_width = 32767;                 // -lw:N
    int tab_size = 8;                       // -ts:N
    char log_name[path_buffer_size] = "";   // -log name, "" when none
    char output_dir[path_buffer_size] = ""; // -p dir, "" when none
};

// The settings of a run given no options.
inline const run_settings default_run_settings{};

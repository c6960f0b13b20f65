// The settings of one run that shape the translation of statements. In: the
// driver makes one, fills it from the command line (options_parse) and hands
// it by pointer to the second pass, whose parse_context passes it on to every
// statement record. Out: the grammar's actions and the code generators read
// it from there. What stays true: nothing writes it after start-up; a record
// or context that was given none reads the defaults.
#pragma once

struct run_settings {
    int thread_safe = 0; // -thread: automatic data filled by runtime calls
    int xopen_mode = 0;  // -xopen: X/Open extension warnings and item codes
    int i_flag = 0;      // any option letter i: the fetch calls' flag
};

// The settings of a run given no options.
inline constexpr run_settings default_run_settings{};

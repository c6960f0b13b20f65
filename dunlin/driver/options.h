// The command line of dunlin. In: the argument vector. Out: the run settings
// and the file names of run_state.h (input_name as typed; base_name, stem and
// the derived names folded to lower case). What stays true: options_parse
// never prints or exits, it reports the first problem in an option_outcome;
// parse_options is the start-up wrapper that turns that outcome into the
// usage text or a fatal error.
#pragma once

#include "dunlin/base/diag.h"
#include "dunlin/base/run_settings.h"

// What options_parse found.
struct option_outcome {
    enum outcome_kind { ok, usage, fatal };
    outcome_kind kind = ok;
    int status = 0;             // exit status of a fatal outcome
    message_id number{};        // message of a fatal outcome
    const char* arg1 = nullptr; // its arguments (point into argv or literals)
    const char* arg2 = nullptr;
};

// Fills the run settings, the diagnostics' own (-mserr, -nowarn) and the
// file names of run_state.h; the first problem ends the walk. The position
// of diag is the input file afterwards.
option_outcome options_parse(diag_context& diag, int argc, char** argv, run_settings& settings);
// Start-up form: usage (status 0) and problems (fatal) end the process.
void parse_options(diag_context& diag, int argc, char** argv, run_settings& settings);
// Appends a copy of dir to the settings' include_dirs. 1 on success, 0 when
// memory runs out.
int add_include_dir(run_settings& settings, const char* dir);
// -ED name[=value] and -EU name, scanned as the settings say. 0 on success,
// 1 when refused.
int option_define(diag_context& diag, const run_settings& settings, const char* arg);
// Back to no file names (for tests that parse several command lines in one
// process).
void run_settings_reset();

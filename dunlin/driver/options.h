// The command line of dunlin. In: the argument vector. Out: the run's
// settings, its diagnostics' own and its file names (input_name as typed;
// base_name, stem and the derived names folded to lower case). What stays true: options_parse
// never prints or exits, it reports the first problem in an option_outcome;
// parse_options is the start-up wrapper that turns that outcome into the
// usage text or a fatal error.
#pragma once

#include "dunlin/base/diag.h"
#include "dunlin/base/run_context.h"

// What options_parse found.
struct option_outcome {
    enum outcome_kind { ok, usage, fatal };
    outcome_kind kind = ok;
    int status = 0;             // exit status of a fatal outcome
    message_id number{};        // message of a fatal outcome
    const char* arg1 = nullptr; // its arguments (point into argv or literals)
    const char* arg2 = nullptr;
};

// Fills the run's settings, its diagnostics' own (-mserr, -nowarn) and its
// file names; the first problem ends the walk. The position of the run's
// diagnostics is the input file afterwards.
option_outcome options_parse(run_context& run, int argc, char** argv);
// Start-up form: usage (status 0) and problems (fatal) end the process.
void parse_options(run_context& run, int argc, char** argv);
// Appends a copy of dir to the settings' include_dirs. 1 on success, 0 when
// memory runs out.
int add_include_dir(run_settings& settings, const char* dir);
// -ED name[=value] and -EU name, scanned as the settings say. 0 on success,
// 1 when refused.
int option_define(name_table& names, diag_context& diag, const run_settings& settings,
                  const char* arg);

// One dunlin run: its settings, its diagnostics (which hold the source
// position) and its files. In: the driver makes one in main and fills it at
// start-up; a test or fuzz target makes its own. Out: every pass gets it by
// reference, and hands its parts on (the settings and the diagnostics to
// the scanner, the parse context and the checks; the files to the output).
// What stays true: no pass keeps any of it beyond the run.
#pragma once

#include "dunlin/base/diag.h"
#include "dunlin/base/name_constants.h"
#include "dunlin/base/name_table.h"
#include "dunlin/base/run_files.h"
#include "dunlin/base/run_settings.h"

struct run_context {
    run_settings settings;
    diag_context diag;
    run_files files;
    name_constant_table names; // cursor and statement names (second pass, final copy)
    name_table defined_names;  // -ED, -EU and $define names (options, first pass)
    int failed = 0;            // set when the passes are over: 1 when errors were counted
};

// Run control of dunlin: the settings read at start-up, the message preload,
// the passes, and cleanup on every way out. In: the process environment and
// the run settings. Out: the run's files and the exit status. What stays
// true: every way out (normal end, fatal error, a signal) goes through
// cleanup, which closes what is open and removes the work files; cleanup may
// run more than once and never removes a file this run did not create.
#pragma once

#include "dunlin/base/diag.h"
#include "dunlin/base/run_settings.h"

// Fills quarn_dir, tmp_dir, ansi_warnings and delim_ident of settings from
// the environment.
void read_environment(run_settings& settings);
// Preloads the library's texts, then main_messages and second_messages.
// Returns 0, or the number of the first row that failed.
int preload_messages();
// Prints the preload failure of row number on standard output.
void report_preload_failure(int number);
// Names and creates work file 1; a failure is fatal (-33041).
void make_work_file_1(diag_context& diag, const run_settings& settings);
// Opens the log file when one was asked for; a failure is fatal (-33057).
void open_log_file(diag_context& diag, const run_settings& settings);
// Runs the passes with the run's settings; 1 if errors were counted, else 0.
int run_passes(diag_context& diag, const run_settings& settings);
// Closes and removes the run's files, and the log file of diag.
void cleanup(diag_context& diag);
// The end of a run after a fatal error: cleanup, then exit with status.
[[noreturn]] void end_run(diag_context& diag, int status);
// The handler of SIGINT, SIGTERM, SIGHUP and SIGXFSZ: ignores them from
// now on, removes the unfinished files, exits 3.
void on_interrupt(int signal_number);
// Installs on_interrupt for each of those signals not already ignored.
void install_interrupt_handler();

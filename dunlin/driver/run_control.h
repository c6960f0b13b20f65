// Run control of dunlin: the settings read at start-up, the message preload,
// the passes, and cleanup on every way out. In: the process environment and
// the run settings. Out: the run's files and the exit status. What stays
// true: every way out (normal end, fatal error, a signal) goes through
// cleanup, which closes what is open and removes the work files; cleanup may
// run more than once and never removes a file this run did not create.
#pragma once

#include "dunlin/base/run_context.h"

// Fills quarn_dir, tmp_dir, ansi_warnings and delim_ident of settings from
// the environment.
void read_environment(run_settings& settings);
// Preloads the library's texts, then main_messages and second_messages.
// Returns 0, or the number of the first row that failed.
int preload_messages();
// Prints the preload failure of row number on standard output.
void report_preload_failure(int number);
// Makes run the one that a fatal error (its diagnostics' fatal end) and an
// interrupt end; it must live until the process ends.
void run_begin(run_context& run);
// Names and creates work file 1; a failure is fatal (-33041).
void make_work_file_1(run_context& run);
// Opens the log file when one was asked for; a failure is fatal (-33057).
void open_log_file(run_context& run);
// Runs the passes; 1 if errors were counted, else 0.
int run_passes(run_context& run);
// Closes and removes the run's files, and its log file.
void cleanup(run_context& run);
// The end of a run after a fatal error: cleanup of the run begun, then exit
// with status.
[[noreturn]] void end_run(diag_context& diag, int status);
// The handler of SIGINT, SIGTERM, SIGHUP and SIGXFSZ: ignores them from
// now on, removes the unfinished files of the run begun, exits 3.
void on_interrupt(int signal_number);
// Installs on_interrupt for each of those signals not already ignored.
void install_interrupt_handler();

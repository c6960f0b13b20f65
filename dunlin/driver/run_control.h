// Run control of dunlin: the start-up steps after the locale, the options and
// file names, the work files, the passes, and cleanup on every way out.
// In: the process environment and the command line. Out: the run settings
// and file names of run_state.h, the exit status. What stays true: every way
// out (normal end, fatal error, SIGINT) goes through cleanup, which closes
// what is open and removes the work files; cleanup may run more than once.
#pragma once
#include <cstddef>

// Fills quarn_dir, tmp_dir, ansi_warnings and delim_ident from the settings.
void read_environment();
// Preloads the library's texts, then main_messages and second_messages.
// Returns 0, or the number of the first row that failed.
int preload_messages();
// Fills the run settings and file names from argv; ends the process on
// usage (status 0) and on option errors (status 2 or 5).
void parse_options(int argc, char** argv);
// Appends a copy of dir to include_dirs. 1 on success, 0 out of memory.
int add_include_dir(const char* dir);
// -ED name[=value] and -EU name. 0 on success, 1 when refused.
int option_define(const char* arg);
// Creates a new work file named from dir (null: none) and the template,
// with exclusive creation, stepping the two letters past names that exist.
// Writes the name into buffer. 0 on success, -1 when all 676 names are
// taken or the name does not fit, -2 on another creation failure.
int make_temp_name(const char* dir, const char* templ, char* buffer, std::size_t size);
// Runs the passes; 1 if errors were counted, else 0.
int run_passes();
// Closes and removes the run's files. Safe at any point after start-up, from
// the interrupt handler and the fatal-error path, and more than once.
void cleanup();
// The SIGINT handler: ignores further interrupts, cleans up, exits 3.
void on_interrupt(int signal_number);
// Installs on_interrupt unless SIGINT is already ignored.
void install_interrupt_handler();
// The whole run after argv is known; returns the exit status.
int dunlin_main(int argc, char** argv);

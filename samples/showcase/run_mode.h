/*
 * run_mode.h - showcase without the browser: --list and --run N.
 */
#ifndef SHOWCASE_RUN_MODE_H
#define SHOWCASE_RUN_MODE_H

/* Prints one line per demonstration: number, source file, name. */
int sc_list(void);
/* Runs demonstration number and prints outfile.txt; 1 when there is no
 * such demonstration, else 0. */
int sc_run(int number);

#endif

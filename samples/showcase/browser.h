/*
 * browser.h - the demonstration browser's dialogs.
 */
#ifndef SHOWCASE_BROWSER_H
#define SHOWCASE_BROWSER_H

/* Runs the browser on the UI layer chosen by the command line; the
 * program's exit status. */
int sc_browse(int argc, char** argv);

#endif

/*
 * browser.c - placeholder until the UI layer is in place.
 */
#include "browser.h"

#include <stdio.h>

int sc_browse(int argc, char **argv)
{
    (void) argc;
    (void) argv;
    fputs("showcase: the browser needs the UI layer\n", stderr);
    return 2;
}

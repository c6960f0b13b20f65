/*
 * sqldetac.ec - sqldetach, for programs that start child processes.
 *
 * A child process made with fork must not use its parent's connection:
 * it calls sqldetach first, which forgets the connection without closing
 * it, so the parent keeps it. This program starts no child, so there is
 * nothing to run.
 */
#include "showcase.h"

void demo_sqldetac(int number)
{
    (void) number;
}

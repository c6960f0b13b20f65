/*
 * clerk.ec - starts the customer maintenance sample Clerk as a program of its own.
 *
 * The program is started without waiting for it; it runs beside this one.
 */
#include "showcase.h"

void demo_clerk(int number)
{
    (void) number;
    start_kit_program("clerk");
}

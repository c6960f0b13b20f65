/*
 * signon.ec - starts the login parameters sample SignOn as a program of its own.
 *
 * The program is started without waiting for it; it runs beside this one.
 */
#include "showcase.h"

void demo_signon(int number)
{
    (void) number;
    start_kit_program("signon");
}

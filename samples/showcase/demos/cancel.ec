/*
 * cancel.ec - starts the cancel and time-out sample as a program of its own.
 *
 * The program is started without waiting for it; it runs beside this one.
 */
#include "showcase.h"

void demo_cancel(int number)
{
    (void) number;
    start_kit_program("cancel");
}

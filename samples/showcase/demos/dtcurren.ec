/*
 * dtcurren.ec - the current date and time with dtcurrent.
 *
 * dtcurrent fills the datetime in the qualifier the variable was declared
 * with; dttoasc writes it as text.
 */
#include "showcase.h"

void demo_dtcurren(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    datetime year to second now;
    datetime hour to minute clock;
    EXEC SQL END DECLARE SECTION;
    char text[40];

    (void) number;
    dtcurrent(&now);
    dttoasc(&now, text);
    out_printf("!28160", text);
    dtcurrent(&clock);
    dttoasc(&clock, text);
    out_printf("!28161", text);
}

/*
 * incvfmta.ec - reads an interval written in another form with incvfmtasc.
 */
#include "showcase.h"

void demo_incvfmta(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    interval hour to second span;
    EXEC SQL END DECLARE SECTION;
    char text[40], format[40], back[40];
    int status;

    (void) number;
    STRCPY(text, "!28300");
    STRCPY(format, "!28301");
    status = incvfmtasc(text, format, &span);
    if (status != 0) {
        out_printf("!28303", text, format, status);
        return;
    }
    intoasc(&span, back);
    out_printf("!28302", text, format, back);
}

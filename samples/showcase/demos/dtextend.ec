/*
 * dtextend.ec - changes a datetime's qualifier with dtextend.
 *
 * Fields the target has and the source lacks come from the current time
 * when they lead, and are zero (or 1 for month and day) when they follow.
 */
#include "showcase.h"

void demo_dtextend(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    datetime year to second stamp;
    datetime year to day day_only;
    datetime month to minute part;
    EXEC SQL END DECLARE SECTION;
    char text[40], back[40];

    (void) number;
    STRCPY(text, "!28200");
    dtcvasc(text, &stamp);
    dtextend(&stamp, &day_only);
    dttoasc(&day_only, back);
    out_printf("!28201", text, back);
    dtextend(&stamp, &part);
    dttoasc(&part, back);
    out_printf("!28202", text, back);
}

/*
 * dttoasc.ec - writes datetimes as text with dttoasc.
 */
#include "showcase.h"

void demo_dttoasc(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    datetime year to fraction(3) stamp;
    datetime hour to second clock;
    EXEC SQL END DECLARE SECTION;
    char text1[40], text2[40], out[40];

    (void) number;
    STRCPY(text1, "!28220");
    STRCPY(text2, "!28221");
    dtcvasc(text1, &stamp);
    dttoasc(&stamp, out);
    out_printf("!28222", out);
    dtcvasc(text2, &clock);
    dttoasc(&clock, out);
    out_printf("!28223", out);
}

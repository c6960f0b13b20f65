/*
 * intoasc.ec - writes intervals as text with intoasc.
 */
#include "showcase.h"

void demo_intoasc(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    interval day(3) to minute span;
    interval year(4) to month months;
    EXEC SQL END DECLARE SECTION;
    char text1[40], text2[40], out[40];

    (void) number;
    STRCPY(text1, "!28320");
    STRCPY(text2, "!28321");
    incvasc(text1, &span);
    intoasc(&span, out);
    out_printf("!28322", out);
    incvasc(text2, &months);
    intoasc(&months, out);
    out_printf("!28322", out);
}

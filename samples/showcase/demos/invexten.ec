/*
 * invexten.ec - changes an interval's qualifier with invextend.
 */
#include "showcase.h"

void demo_invexten(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    interval day to second span;
    interval hour(5) to minute hours;
    interval day to day days;
    EXEC SQL END DECLARE SECTION;
    char text[40], out[40];

    (void) number;
    STRCPY(text, "!28440");
    incvasc(text, &span);
    invextend(&span, &hours);
    intoasc(&hours, out);
    out_printf("!28441", text, out);
    invextend(&span, &days);
    intoasc(&days, out);
    out_printf("!28441", text, out);
}

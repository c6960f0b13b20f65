/*
 * rjulmdy.ec - splits a date into month, day and year with rjulmdy.
 */
#include "showcase.h"

void demo_rjulmdy(int number)
{
    char text[20];
    short mdy[3];
    int4 date;

    (void) number;
    STRCPY(text, "!28080");
    rstrdate(text, &date);
    rjulmdy(date, mdy);
    out_printf("!28081", text, (long) date, mdy[0], mdy[1], mdy[2]);
}

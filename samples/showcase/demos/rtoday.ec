/*
 * rtoday.ec - today's date with rtoday.
 */
#include "showcase.h"

void demo_rtoday(int number)
{
    int4 today;
    char text[20];

    (void) number;
    rtoday(&today);
    rdatestr(today, text);
    out_printf("!28140", text);
}

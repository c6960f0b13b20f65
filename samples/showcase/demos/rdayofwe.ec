/*
 * rdayofwe.ec - the day of the week of a date, with rdayofweek.
 *
 * rdayofweek gives 0 for Sunday up to 6 for Saturday.
 */
#include "showcase.h"

void demo_rdayofwe(int number)
{
    char text[20], days[80];
    int4 date;
    int day;

    (void) number;
    STRCPY(text, "!28020");
    STRCPY(days, "!28021");
    if (rstrdate(text, &date) != 0) {
        out_printf("!28023", text);
        return;
    }
    day = rdayofweek(date);
    out_printf("!28022", text, day, days + 4 * day);
}

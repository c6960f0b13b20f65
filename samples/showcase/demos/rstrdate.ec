/*
 * rstrdate.ec - reads a date from text with rstrdate and writes it back
 * with rdatestr.
 *
 * Both follow DBDATE (month, day, four-digit year and "/" by default).
 * A date is the number of days since 31 December 1899.
 */
#include "showcase.h"

static void convert(char *text)
{
    int4 date;
    char back[20];
    int status = rstrdate(text, &date);

    if (status != 0) {
        out_printf("!28003", text, status);
        return;
    }
    rdatestr(date, back);
    out_printf("!28002", text, (long) date, back);
}

void demo_rstrdate(int number)
{
    char text1[20], text2[20];

    (void) number;
    STRCPY(text1, "!28000");
    STRCPY(text2, "!28001");
    convert(text1);
    convert(text2);
}

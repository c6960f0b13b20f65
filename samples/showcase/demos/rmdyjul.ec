/*
 * rmdyjul.ec - makes a date from month, day and year with rmdyjul.
 *
 * A day that the month does not have gives -1206.
 */
#include "showcase.h"

static void make(short month, short day, short year)
{
    short mdy[3];
    int4 date;
    char text[20];
    int status;

    mdy[0] = month;
    mdy[1] = day;
    mdy[2] = year;
    status = rmdyjul(mdy, &date);
    if (status != 0) {
        out_printf("!28121", month, day, year, status);
        return;
    }
    rdatestr(date, text);
    out_printf("!28120", month, day, year, (long) date, text);
}

void demo_rmdyjul(int number)
{
    (void) number;
    make(12, 31, 1899);
    make(2, 29, 2024);
    make(2, 29, 2023);
}

/*
 * rleapyea.ec - tells leap years with rleapyear.
 *
 * A year is a leap year when it divides by 4, except the centuries that
 * do not divide by 400.
 */
#include "showcase.h"

void demo_rleapyea(int number)
{
    static const int years[] = {1900, 1996, 2000, 2023, 2024};
    unsigned i;

    (void) number;
    for (i = 0; i < sizeof years / sizeof years[0]; i++) {
        if (rleapyear(years[i]))
            out_printf("!28100", years[i]);
        else
            out_printf("!28101", years[i]);
    }
}

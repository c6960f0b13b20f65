/*
 * byfill.ec - fills bytes with one character using byfill.
 *
 * byfill(to, n, c) sets n bytes of to to c and writes no terminating
 * zero.
 */
#include "showcase.h"

void demo_byfill(int number)
{
    char area[20];

    (void) number;
    STRCPY(area, "!14040");
    out_printf("!14041", area);
    byfill(area, 5, '*');
    out_printf("!14042", 5, '*', area);
    byfill(area + 5, 3, '-');
    out_printf("!14043", 3, '-', area);
}

/*
 * bycopy.ec - copies bytes with bycopy.
 *
 * bycopy(from, to, n) copies n bytes; it writes no terminating zero, so
 * the target keeps whatever followed the copied bytes.
 */
#include "showcase.h"

void demo_bycopy(int number)
{
    char source[20], target[20];

    (void) number;
    STRCPY(source, "!14020");
    STRCPY(target, "!14021");
    out_printf("!14022", source, target);
    bycopy(source, target, 4);
    out_printf("!14023", 4, target);
    bycopy(source, target, 7);
    out_printf("!14023", 7, target);
}

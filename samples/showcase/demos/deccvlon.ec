/*
 * deccvlon.ec - converts long integers to decimal numbers with deccvlong.
 */
#include <string.h>
#include "showcase.h"

static void convert(int4 l)
{
    dec_t value;
    char answer[40];

    deccvlong(l, &value);
    dectoasc(&value, answer, (int) sizeof(answer) - 1, -1);
    answer[sizeof(answer) - 1] = '\0';
    ldchar(answer, (int) strlen(answer), answer);
    out_printf("!20180", (long) l, answer);
}

void demo_deccvlon(int number)
{
    (void) number;
    convert(2147483647);
    convert(-129449);
    convert(100);
}

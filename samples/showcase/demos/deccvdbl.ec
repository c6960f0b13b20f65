/*
 * deccvdbl.ec - converts doubles to decimal numbers with deccvdbl.
 */
#include <string.h>
#include "showcase.h"

static void convert(double d)
{
    dec_t value;
    char answer[40];

    deccvdbl(d, &value);
    dectoasc(&value, answer, (int) sizeof(answer) - 1, -1);
    answer[sizeof(answer) - 1] = '\0';
    ldchar(answer, (int) strlen(answer), answer);
    out_printf("!20140", d, answer);
}

void demo_deccvdbl(int number)
{
    (void) number;
    convert(1234.5);
    convert(-0.125);
    convert(3.0e10);
}

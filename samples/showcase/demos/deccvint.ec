/*
 * deccvint.ec - converts ints to decimal numbers with deccvint.
 */
#include <string.h>
#include "showcase.h"

static void convert(int i)
{
    dec_t value;
    char answer[40];

    deccvint(i, &value);
    dectoasc(&value, answer, (int) sizeof(answer) - 1, -1);
    answer[sizeof(answer) - 1] = '\0';
    ldchar(answer, (int) strlen(answer), answer);
    out_printf("!20160", i, answer);
}

void demo_deccvint(int number)
{
    (void) number;
    convert(129449);
    convert(-32767);
    convert(0);
}

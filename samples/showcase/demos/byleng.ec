/*
 * byleng.ec - measures a blank-padded value with byleng.
 *
 * byleng(from, n) gives the number of bytes of the first n that remain
 * once trailing blanks are dropped: the length of a CHAR column's value.
 */
#include <string.h>
#include "showcase.h"

void demo_byleng(int number)
{
    char padded[40];

    (void) number;
    STRCPY(padded, "!14060");
    out_printf("!14061", padded, (int) strlen(padded));
    out_printf("!14062", byleng(padded, (int) strlen(padded)));
    out_printf("!14063", byleng(padded, 4));
}

/*
 * rfmtlong.ec - formats a long integer with masks using rfmtlong.
 */
#include "showcase.h"

static void format(int4 value, char *mask)
{
    char out[80];
    int status = rfmtlong(value, mask, out);

    if (status == 0)
        out_printf("!18043", (long) value, mask, out);
    else
        out_printf("!18044", (long) value, mask, status);
}

void demo_rfmtlong(int number)
{
    char mask1[40], mask2[40], mask3[40];

    (void) number;
    STRCPY(mask1, "!18040");
    STRCPY(mask2, "!18041");
    STRCPY(mask3, "!18042");
    format(1234567, mask1);
    format(-1234567, mask2);
    format(-1234567, mask3);
    format(42, mask1);
}

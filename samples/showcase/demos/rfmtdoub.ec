/*
 * rfmtdoub.ec - formats a double with masks using rfmtdouble.
 */
#include "showcase.h"

static void format(double value, char *mask)
{
    char out[80];
    int status = rfmtdouble(value, mask, out);

    if (status == 0)
        out_printf("!18023", value, mask, out);
    else
        out_printf("!18024", value, mask, status);
}

void demo_rfmtdoub(int number)
{
    char mask1[40], mask2[40], mask3[40];

    (void) number;
    STRCPY(mask1, "!18020");
    STRCPY(mask2, "!18021");
    STRCPY(mask3, "!18022");
    format(1234.567, mask1);
    format(1234.567, mask2);
    format(-1234.567, mask3);
    format(0.5, mask1);
}

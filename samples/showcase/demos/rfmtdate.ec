/*
 * rfmtdate.ec - writes a date with masks using rfmtdate.
 *
 * The date is made from month, day and year with rmdyjul; the mask words
 * are "dd" (day), "ddd" (day name), "mm" (month), "mmm" (month name),
 * "yy" and "yyyy" (year).
 */
#include "showcase.h"

static void format(int4 date, char *mask)
{
    char out[80];
    int status = rfmtdate(date, mask, out);

    if (status == 0)
        out_printf("!28064", mask, out);
    else
        out_printf("!28065", mask, status);
}

void demo_rfmtdate(int number)
{
    short mdy[3];
    int4 date;
    char mask1[40], mask2[40], mask3[40], mask4[40];

    (void) number;
    mdy[0] = 12;
    mdy[1] = 10;
    mdy[2] = 1995;
    rmdyjul(mdy, &date);
    STRCPY(mask1, "!28060");
    STRCPY(mask2, "!28061");
    STRCPY(mask3, "!28062");
    STRCPY(mask4, "!28063");
    format(date, mask1);
    format(date, mask2);
    format(date, mask3);
    format(date, mask4);
}

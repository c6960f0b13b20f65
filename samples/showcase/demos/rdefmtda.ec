/*
 * rdefmtda.ec - reads dates written in other forms with rdefmtdate.
 *
 * rdefmtdate(&date, mask, text) reads the text as the mask describes it:
 * "mm" the month, "dd" the day, "yy" or "yyyy" the year, "mmm" a month
 * name; other characters stand for separators.
 */
#include "showcase.h"

static void convert(char *mask, char *text)
{
    int4 date;
    char back[20];
    int status = rdefmtdate(&date, mask, text);

    if (status != 0) {
        out_printf("!28045", mask, text, status);
        return;
    }
    rdatestr(date, back);
    out_printf("!28044", mask, text, back);
}

void demo_rdefmtda(int number)
{
    char mask1[20], text1[40], mask2[20], text2[40];

    (void) number;
    STRCPY(mask1, "!28040");
    STRCPY(text1, "!28041");
    STRCPY(mask2, "!28042");
    STRCPY(text2, "!28043");
    convert(mask1, text1);
    convert(mask2, text2);
}

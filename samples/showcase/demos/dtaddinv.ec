/*
 * dtaddinv.ec - adds an interval to a datetime with dtaddinv.
 *
 * The result takes the qualifier of the target variable; a month that
 * lacks the day (31 April) gives an error.
 */
#include "showcase.h"

void demo_dtaddinv(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    datetime year to minute start, result;
    interval day to minute span;
    interval year to month months;
    EXEC SQL END DECLARE SECTION;
    char text1[40], text2[40], text3[40], out[40];
    int status;

    (void) number;
    STRCPY(text1, "!28360");
    STRCPY(text2, "!28361");
    STRCPY(text3, "!28362");
    dtcvasc(text1, &start);
    incvasc(text2, &span);
    incvasc(text3, &months);
    status = dtaddinv(&start, &span, &result);
    dttoasc(&result, out);
    if (status == 0)
        out_printf("!28363", text1, text2, out);
    else
        out_printf("!28364", text1, text2, status);
    status = dtaddinv(&start, &months, &result);
    dttoasc(&result, out);
    if (status == 0)
        out_printf("!28363", text1, text3, out);
    else
        out_printf("!28364", text1, text3, status);
}

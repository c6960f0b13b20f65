/*
 * invdivin.ec - divides an interval by another with invdivinv.
 *
 * The quotient is a number; both intervals must be of the same class
 * (year-month or day-time).
 */
#include "showcase.h"

void demo_invdivin(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    interval day to second span1;
    interval hour to minute span2;
    EXEC SQL END DECLARE SECTION;
    char text1[40], text2[40];
    double quotient = 0;
    int status;

    (void) number;
    STRCPY(text1, "!28420");
    STRCPY(text2, "!28421");
    incvasc(text1, &span1);
    incvasc(text2, &span2);
    status = invdivinv(&span1, &span2, &quotient);
    out_printf("!28422", text1, text2, status, quotient);
}

/*
 * dececvt.ec - turns a decimal number into a digit string with dececvt.
 *
 * dececvt(&dec, ndigit, &decpt, &sign) gives ndigit significant digits,
 * rounded, with the position of the decimal point in decpt and the sign
 * (non-zero when negative) in sign.
 */
#include <string.h>
#include "showcase.h"

void demo_dececvt(int number)
{
    char text1[40], text2[40];
    dec_t value;
    int decpt, sign, ndigit;

    (void) number;
    STRCPY(text1, "!20200");
    STRCPY(text2, "!20201");
    deccvasc(text1, (int) strlen(text1), &value);
    for (ndigit = 2; ndigit <= 6; ndigit += 2) {
        char *digits = dececvt(&value, ndigit, &decpt, &sign);
        out_printf("!20202", text1, ndigit, digits, decpt, sign);
    }
    deccvasc(text2, (int) strlen(text2), &value);
    {
        char *digits = dececvt(&value, 4, &decpt, &sign);
        out_printf("!20202", text2, 4, digits, decpt, sign);
    }
}

/*
 * decfcvt.ec - turns a decimal number into a digit string with decfcvt.
 *
 * decfcvt(&dec, ndigit, &decpt, &sign) gives the digits up to ndigit
 * places after the decimal point, rounded; decpt and sign as for dececvt.
 */
#include <string.h>
#include "showcase.h"

void demo_decfcvt(int number)
{
    char text1[40], text2[40];
    dec_t value;
    int decpt, sign, ndigit;

    (void) number;
    STRCPY(text1, "!20220");
    STRCPY(text2, "!20221");
    deccvasc(text1, (int) strlen(text1), &value);
    for (ndigit = 0; ndigit <= 4; ndigit += 2) {
        char *digits = decfcvt(&value, ndigit, &decpt, &sign);
        out_printf("!20222", text1, ndigit, digits, decpt, sign);
    }
    deccvasc(text2, (int) strlen(text2), &value);
    {
        char *digits = decfcvt(&value, 2, &decpt, &sign);
        out_printf("!20222", text2, 2, digits, decpt, sign);
    }
}

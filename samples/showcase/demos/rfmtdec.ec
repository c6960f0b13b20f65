/*
 * rfmtdec.ec - formats decimal numbers with masks using rfmtdec.
 *
 * rfmtdec(&dec, mask, out) writes the value as the mask says: "#" a digit
 * or a blank, "*" a digit or an asterisk, "&" a digit or a zero, "<" a
 * left-aligned digit, "," and "." separators, "-", "+", "(" and ")" the
 * sign, "$" the currency symbol of DBMONEY. A value too wide for the
 * mask fills it with asterisks.
 */
#include <string.h>
#include "showcase.h"

static void format(char *text, char *mask)
{
    dec_t value;
    char out[80];
    int status;

    deccvasc(text, (int) strlen(text), &value);
    status = rfmtdec(&value, mask, out);
    if (status == 0)
        out_printf("!18005", text, mask, out);
    else
        out_printf("!18006", text, mask, status);
}

void demo_rfmtdec(int number)
{
    char text1[40], text2[40];
    char mask1[40], mask2[40], mask3[40], mask4[40], mask5[40];

    (void) number;
    STRCPY(text1, "!18000");
    STRCPY(text2, "!18001");
    STRCPY(mask1, "!18002");
    STRCPY(mask2, "!18003");
    STRCPY(mask3, "!18004");
    STRCPY(mask4, "!18007");
    STRCPY(mask5, "!18008");
    format(text1, mask1);
    format(text1, mask2);
    format(text1, mask3);
    format(text1, mask4);
    format(text2, mask1);
    format(text2, mask5);
    format(text2, mask4);
}

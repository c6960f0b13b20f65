/*
 * dectodbl.ec - converts decimal numbers to doubles with dectodbl.
 */
#include <string.h>
#include "showcase.h"

void demo_dectodbl(int number)
{
    char text1[40], text2[40];
    dec_t value;
    double d;

    (void) number;
    STRCPY(text1, "!20280");
    STRCPY(text2, "!20281");
    deccvasc(text1, (int) strlen(text1), &value);
    dectodbl(&value, &d);
    out_printf("!20282", text1, d);
    deccvasc(text2, (int) strlen(text2), &value);
    dectodbl(&value, &d);
    out_printf("!20282", text2, d);
}

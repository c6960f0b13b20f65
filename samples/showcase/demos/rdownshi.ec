/*
 * rdownshi.ec - turns a text into lower case with rdownshift.
 */
#include "showcase.h"

void demo_rdownshi(int number)
{
    char text[40];

    (void) number;
    STRCPY(text, "!14100");
    out_printf("!14101", text);
    rdownshift(text);
    out_printf("!14102", text);
}

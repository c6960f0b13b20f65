/*
 * rupshift.ec - turns a text into upper case with rupshift.
 */
#include "showcase.h"

void demo_rupshift(int number)
{
    char text[40];

    (void) number;
    STRCPY(text, "!14180");
    out_printf("!14181", text);
    rupshift(text);
    out_printf("!14182", text);
}

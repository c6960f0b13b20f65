/*
 * stcopy.ec - copies a text with stcopy.
 *
 * stcopy(from, to) copies the text and its terminating zero.
 */
#include "showcase.h"

void demo_stcopy(int number)
{
    char text[40], copy[40];

    (void) number;
    STRCPY(text, "!14260");
    STRCPY(copy, "!14261");
    out_printf("!14262", text, copy);
    stcopy(text, copy);
    out_printf("!14263", copy);
}

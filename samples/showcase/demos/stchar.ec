/*
 * stchar.ec - copies a text into a fixed-length area with stchar.
 *
 * stchar(from, to, n) copies the text and fills the rest of the n bytes
 * with blanks, without a terminating zero: the form of a CHAR column.
 */
#include "showcase.h"

void demo_stchar(int number)
{
    char text[20], area[21];

    (void) number;
    STRCPY(text, "!14220");
    stchar(text, area, 20);
    area[20] = '\0';
    out_printf("!14221", text, 20, area);
}

/*
 * ldchar.ec - copies a fixed-length value into a C string with ldchar.
 *
 * ldchar(from, n, to) copies n bytes, drops the trailing blanks and ends
 * the copy with a zero byte.
 */
#include <string.h>
#include "showcase.h"

void demo_ldchar(int number)
{
    char column[40], text[40];

    (void) number;
    STRCPY(column, "!14080");
    out_printf("!14081", column, (int) strlen(column));
    ldchar(column, (int) strlen(column), text);
    out_printf("!14082", text, (int) strlen(text));
}

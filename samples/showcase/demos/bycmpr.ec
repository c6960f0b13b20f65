/*
 * bycmpr.ec - compares byte strings with bycmpr.
 *
 * bycmpr(b1, b2, n) compares n bytes and gives 0 when they are equal,
 * -1 when b1 sorts first and 1 when b2 does. Unlike strcmp it does not
 * stop at a zero byte.
 */
#include <string.h>
#include "showcase.h"

static void compare(char *first, char *second, int length)
{
    out_printf("!14003", first, second, length, bycmpr(first, second, length));
}

void demo_bycmpr(int number)
{
    char string1[20], string2[20], string3[20];

    (void) number;
    STRCPY(string1, "!14000");
    STRCPY(string2, "!14001");
    STRCPY(string3, "!14002");
    compare(string1, string1, (int) strlen(string1));
    compare(string1, string2, (int) strlen(string1));
    compare(string2, string1, (int) strlen(string1));
    compare(string1, string3, 3);
    compare(string1, string3, (int) strlen(string1));
}

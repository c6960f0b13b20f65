/*
 * stcmpr.ec - compares texts with stcmpr.
 *
 * stcmpr(s1, s2) gives a value below, equal to or above 0 as s1 sorts
 * before, with or after s2.
 */
#include "showcase.h"

static void compare(char *first, char *second)
{
    int result = stcmpr(first, second);
    out_printf("!14243", first, second, result < 0 ? -1 : result > 0 ? 1 : 0);
}

void demo_stcmpr(int number)
{
    char text1[20], text2[20], text3[20];

    (void) number;
    STRCPY(text1, "!14240");
    STRCPY(text2, "!14241");
    STRCPY(text3, "!14242");
    compare(text1, text2);
    compare(text2, text1);
    compare(text1, text1);
    compare(text1, text3);
}

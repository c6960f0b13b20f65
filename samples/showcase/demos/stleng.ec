/*
 * stleng.ec - measures texts with stleng.
 *
 * stleng(s) gives the number of bytes before the terminating zero,
 * trailing blanks included.
 */
#include "showcase.h"

void demo_stleng(int number)
{
    char text1[40], text2[40];

    (void) number;
    STRCPY(text1, "!14280");
    STRCPY(text2, "!14281");
    out_printf("!14282", text1, stleng(text1));
    out_printf("!14282", text2, stleng(text2));
}

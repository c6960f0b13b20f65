/*
 * rstol.ec - converts texts to long integers with rstol.
 *
 * An empty text gives the null long integer, which risnull recognises.
 */
#include "showcase.h"

static void convert(char *text)
{
    mlong value = 0;
    int status = rstol(text, &value);

    if (status != 0)
        out_printf("!14164", text, status);
    else if (risnull(CLONGTYPE, (char *) &value))
        out_printf("!14165", text);
    else
        out_printf("!14163", text, (long) value);
}

void demo_rstol(int number)
{
    char text1[20], text2[20], text3[20], text4[20];

    (void) number;
    STRCPY(text1, "!14160");
    STRCPY(text2, "!14161");
    STRCPY(text3, "!14162");
    STRCPY(text4, "!14166");
    convert(text1);
    convert(text2);
    convert(text3);
    convert(text4);
}

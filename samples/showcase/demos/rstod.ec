/*
 * rstod.ec - converts texts to doubles with rstod.
 *
 * rstod gives 0 and the value, or a negative error number when the text
 * is not a number.
 */
#include "showcase.h"

static void convert(char *text)
{
    double value = 0;
    int status = rstod(text, &value);

    if (status == 0)
        out_printf("!14123", text, value);
    else
        out_printf("!14124", text, status);
}

void demo_rstod(int number)
{
    char text1[20], text2[20], text3[20];

    (void) number;
    STRCPY(text1, "!14120");
    STRCPY(text2, "!14121");
    STRCPY(text3, "!14122");
    convert(text1);
    convert(text2);
    convert(text3);
}

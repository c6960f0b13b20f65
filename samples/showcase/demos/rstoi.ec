/*
 * rstoi.ec - converts texts to short integers with rstoi.
 *
 * An empty text gives the null value, which risnull recognises.
 */
#include "showcase.h"

static void convert(char *text)
{
    int value = 0;
    int status = rstoi(text, &value);

    if (status != 0) {
        out_printf("!14145", text, status);
        return;
    }
    if (risnull(CINTTYPE, (char *) &value))
        out_printf("!14146", text);
    else
        out_printf("!14144", text, value);
}

void demo_rstoi(int number)
{
    char text1[20], text2[20], text3[20], text4[20];

    (void) number;
    STRCPY(text1, "!14140");
    STRCPY(text2, "!14141");
    STRCPY(text3, "!14142");
    STRCPY(text4, "!14143");
    convert(text1);
    convert(text2);
    convert(text3);
    convert(text4);
}

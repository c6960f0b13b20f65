/*
 * dectoint.ec - converts decimal numbers to int with dectoint.
 *
 * The fraction is dropped; a value outside the type's range gives -1200.
 */
#include <string.h>
#include "showcase.h"

static void convert(char *text)
{
    dec_t value;
    int i = 0;
    int status;

    deccvasc(text, (int) strlen(text), &value);
    status = dectoint(&value, &i);
    if (status == 0)
        out_printf("!20303", text, i);
    else
        out_printf("!20304", text, status);
}

void demo_dectoint(int number)
{
    char text1[40], text2[40], text3[40];

    (void) number;
    STRCPY(text1, "!20300");
    STRCPY(text2, "!20301");
    STRCPY(text3, "!20302");
    convert(text1);
    convert(text2);
    convert(text3);
}

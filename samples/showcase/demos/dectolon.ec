/*
 * dectolon.ec - converts decimal numbers to long integers with dectolong.
 *
 * The fraction is dropped; a value outside the type's range gives -1200.
 */
#include <string.h>
#include "showcase.h"

static void convert(char *text)
{
    dec_t value;
    int4 i = 0;
    int status;

    deccvasc(text, (int) strlen(text), &value);
    status = dectolong(&value, &i);
    if (status == 0)
        out_printf("!20323", text, (long) i);
    else
        out_printf("!20324", text, status);
}

void demo_dectolon(int number)
{
    char text1[40], text2[40], text3[40];

    (void) number;
    STRCPY(text1, "!20320");
    STRCPY(text2, "!20321");
    STRCPY(text3, "!20322");
    convert(text1);
    convert(text2);
    convert(text3);
}

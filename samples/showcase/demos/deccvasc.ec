/*
 * deccvasc.ec - converts texts to decimal numbers with deccvasc.
 *
 * deccvasc(text, length, &dec) reads at most length bytes: blanks, a
 * sign, digits with a decimal point, and an exponent. It gives 0, or
 * -1213 when the text is not a number, -1200 or -1201 when the value is
 * too large or too small.
 */
#include <string.h>
#include "showcase.h"

static void convert(char *text)
{
    dec_t value;
    char answer[40];
    int status = deccvasc(text, (int) strlen(text), &value);

    if (status != 0) {
        out_printf("!20125", text, status);
        return;
    }
    dectoasc(&value, answer, (int) sizeof(answer) - 1, -1);
    answer[sizeof(answer) - 1] = '\0';
    ldchar(answer, (int) strlen(answer), answer);
    out_printf("!20124", text, answer);
}

void demo_deccvasc(int number)
{
    char text1[40], text2[40], text3[40], text4[40];

    (void) number;
    STRCPY(text1, "!20120");
    STRCPY(text2, "!20121");
    STRCPY(text3, "!20122");
    STRCPY(text4, "!20123");
    convert(text1);
    convert(text2);
    convert(text3);
    convert(text4);
}

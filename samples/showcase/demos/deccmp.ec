/*
 * deccmp.ec - compares decimal numbers with deccmp.
 *
 * deccmp gives -1, 0 or 1 as the first number is below, equal to or above
 * the second, and DECUNKNOWN when either is null.
 */
#include <string.h>
#include "showcase.h"

static void compare(dec_t *a, char *text_a, dec_t *b, char *text_b)
{
    out_printf("!20084", text_a, text_b, deccmp(a, b));
}

void demo_deccmp(int number)
{
    char text1[40], text2[40], text3[40], null_text[40];
    dec_t num1, num2, num3, null_num;

    (void) number;
    STRCPY(text1, "!20080");
    STRCPY(text2, "!20081");
    STRCPY(text3, "!20082");
    STRCPY(null_text, "!20083");
    deccvasc(text1, (int) strlen(text1), &num1);
    deccvasc(text2, (int) strlen(text2), &num2);
    deccvasc(text3, (int) strlen(text3), &num3);
    rsetnull(CDECIMALTYPE, (char *) &null_num);
    compare(&num1, text1, &num2, text2);
    compare(&num2, text2, &num1, text1);
    compare(&num1, text1, &num3, text3);
    compare(&num1, text1, &null_num, null_text);
}

/*
 * dectrunc.ec - truncates a decimal number with dectrunc.
 *
 * dectrunc(&dec, s) keeps s digits after the decimal point, dropping the digits.
 */
#include <string.h>
#include "showcase.h"

void demo_dectrunc(int number)
{
    char text[40], answer[40];
    dec_t value, work;
    int scale;

    (void) number;
    STRCPY(text, "!20340");
    deccvasc(text, (int) strlen(text), &value);
    for (scale = 0; scale <= 4; scale += 2) {
        deccopy(&value, &work);
        dectrunc(&work, scale);
        dectoasc(&work, answer, (int) sizeof(answer) - 1, -1);
        answer[sizeof(answer) - 1] = '\0';
        ldchar(answer, (int) strlen(answer), answer);
        out_printf("!20341", text, scale, answer);
    }
}

/*
 * decround.ec - rounds a decimal number with decround.
 *
 * decround(&dec, s) keeps s digits after the decimal point, rounding (5 and above rounds away from zero).
 */
#include <string.h>
#include "showcase.h"

void demo_decround(int number)
{
    char text[40], answer[40];
    dec_t value, work;
    int scale;

    (void) number;
    STRCPY(text, "!20240");
    deccvasc(text, (int) strlen(text), &value);
    for (scale = 0; scale <= 4; scale += 2) {
        deccopy(&value, &work);
        decround(&work, scale);
        dectoasc(&work, answer, (int) sizeof(answer) - 1, -1);
        answer[sizeof(answer) - 1] = '\0';
        ldchar(answer, (int) strlen(answer), answer);
        out_printf("!20241", text, scale, answer);
    }
}

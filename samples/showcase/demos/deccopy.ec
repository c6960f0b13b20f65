/*
 * deccopy.ec - copies a decimal number with deccopy.
 */
#include <string.h>
#include "showcase.h"

void demo_deccopy(int number)
{
    char text[40], answer[40];
    dec_t original, copy;

    (void) number;
    STRCPY(text, "!20100");
    deccvasc(text, (int) strlen(text), &original);
    deccopy(&original, &copy);
    dectoasc(&copy, answer, (int) sizeof(answer) - 1, -1);
    answer[sizeof(answer) - 1] = '\0';
    ldchar(answer, (int) strlen(answer), answer);
    out_printf("!20101", text, answer);
}

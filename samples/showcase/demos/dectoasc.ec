/*
 * dectoasc.ec - writes a decimal number as text with dectoasc.
 *
 * dectoasc(&dec, buf, len, right) writes at most len bytes, blank-padded
 * and without a terminating zero, with right digits after the decimal
 * point (-1: as many as the value has and the area holds).
 */
#include <string.h>
#include "showcase.h"

static void show(dec_t *value, char *text, int len, int right)
{
    char area[41];
    int status = dectoasc(value, area, len, right);

    area[status == 0 ? len : 0] = '\0';
    out_printf("!20262", text, len, right, status, area);
}

void demo_dectoasc(int number)
{
    char text1[40], text2[40];
    dec_t value;

    (void) number;
    STRCPY(text1, "!20260");
    STRCPY(text2, "!20261");
    deccvasc(text1, (int) strlen(text1), &value);
    show(&value, text1, 20, -1);
    show(&value, text1, 20, 2);
    show(&value, text1, 10, 0);
    show(&value, text1, 3, 0);
    deccvasc(text2, (int) strlen(text2), &value);
    show(&value, text2, 12, 3);
}

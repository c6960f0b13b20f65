/*
 * decadd.ec - adds decimal numbers with decadd.
 *
 * Each operand is converted from text with deccvasc; decadd gives 0 and the
 * result, or a negative error number (overflow, underflow).
 */
#include <string.h>
#include "showcase.h"

static void compute(char *text1, char *text2)
{
    dec_t num1, num2, result;
    char answer[40];
    int status;

    if ((status = deccvasc(text1, (int) strlen(text1), &num1)) != 0 ||
        (status = deccvasc(text2, (int) strlen(text2), &num2)) != 0) {
        out_printf("!20005", status);
        return;
    }
    if ((status = decadd(&num1, &num2, &result)) != 0) {
        out_printf("!20006", text1, text2, status);
        return;
    }
    dectoasc(&result, answer, (int) sizeof(answer) - 1, -1);
    answer[sizeof(answer) - 1] = '\0';
    ldchar(answer, (int) strlen(answer), answer);
    out_printf("!20004", text1, text2, answer);
}

void demo_decadd(int number)
{
    char text1[40], text2[40], text3[40], text4[40];

    (void) number;
    STRCPY(text1, "!20000");
    STRCPY(text2, "!20001");
    STRCPY(text3, "!20002");
    STRCPY(text4, "!20003");
    compute(text1, text2);
    compute(text3, text4);
}

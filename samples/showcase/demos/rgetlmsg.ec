/*
 * rgetlmsg.ec - the text of an error number, with rgetlmsg.
 *
 * rgetlmsg(number, buffer, size, &length) reads the message file chosen
 * with rsetmsgfile; the runtime's own file holds the error texts.
 */
#include <stdio.h>
#include "showcase.h"
EXEC SQL include sqlca;

void demo_rgetlmsg(int number)
{
    char format[400], message[500];
    int length = 0;

    (void) number;
    EXEC SQL database stores7;
    if (full_chk("!24040") != 0) return;
    EXEC SQL create table customer ( name char ( 20 ) );
    if (SQLCODE < 0) {
        long code = (long) SQLCODE;
        rsetmsgfile("sqlrun.iem");
        rgetlmsg(code, format, (int) sizeof(format), &length);
        rsetmsgfile("showcase.iem");
        if (length > 0 && format[length - 1] == '\n') format[length - 1] = '\0';
        snprintf(message, sizeof(message), format, sqlca.sqlerrm);
        out_printf("!24041", code, length, message);
    }
    EXEC SQL close database;
}

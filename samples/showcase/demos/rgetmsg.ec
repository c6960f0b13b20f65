/*
 * rgetmsg.ec - the text of an error number, with rgetmsg.
 *
 * rgetmsg(number, buffer, size) gives the message as a printf format;
 * a "%s" in it stands for the name in sqlca.sqlerrm.
 */
#include <stdio.h>
#include "showcase.h"
EXEC SQL include sqlca;

void demo_rgetmsg(int number)
{
    char format[400], message[500];

    (void) number;
    EXEC SQL database stores7;
    if (full_chk("!24000") != 0) return;
    EXEC SQL create table customer ( name char ( 20 ) );
    if (SQLCODE < 0) {
        rgetmsg((int) SQLCODE, format, (int) sizeof(format));
        snprintf(message, sizeof(message), format, sqlca.sqlerrm);
        out_printf("!24001", (long) SQLCODE, message);
    }
    EXEC SQL close database;
}

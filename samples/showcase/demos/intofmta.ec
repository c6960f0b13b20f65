/*
 * intofmta.ec - writes an interval in another form with intofmtasc.
 */
#include "showcase.h"

void demo_intofmta(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    interval day to second span;
    EXEC SQL END DECLARE SECTION;
    char text[40], format[40], out[80];

    (void) number;
    STRCPY(text, "!28340");
    STRCPY(format, "!28341");
    incvasc(text, &span);
    intofmtasc(&span, out, (int) sizeof(out), format);
    out_printf("!28342", format, out);
}

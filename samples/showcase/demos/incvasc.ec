/*
 * incvasc.ec - reads intervals from text with incvasc.
 *
 * The text holds the fields of the variable's qualifier: "dd hh:mm:ss"
 * for a day-to-second interval, "yyyy-mm" for a year-to-month one.
 */
#include "showcase.h"

static void convert(char *text, intrvl_t *value)
{
    char back[40];
    int status = incvasc(text, value);

    if (status != 0) {
        out_printf("!28283", text, status);
        return;
    }
    intoasc(value, back);
    out_printf("!28282", text, back);
}

void demo_incvasc(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    interval day(3) to second span;
    interval year to month months;
    EXEC SQL END DECLARE SECTION;
    char text1[40], text2[40];

    (void) number;
    STRCPY(text1, "!28280");
    STRCPY(text2, "!28281");
    convert(text1, &span);
    convert(text2, &months);
}

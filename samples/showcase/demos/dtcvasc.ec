/*
 * dtcvasc.ec - reads datetimes from text with dtcvasc.
 *
 * The text holds the fields of the variable's qualifier, in order, as
 * "yyyy-mm-dd hh:mm:ss.fff"; a text that does not fit gives an error.
 */
#include "showcase.h"

static void convert(char *text, dtime_t *value)
{
    char back[40];
    int status = dtcvasc(text, value);

    if (status != 0) {
        out_printf("!28183", text, status);
        return;
    }
    dttoasc(value, back);
    out_printf("!28182", text, back);
}

void demo_dtcvasc(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    datetime year to second stamp;
    EXEC SQL END DECLARE SECTION;
    char text1[40], text2[40];

    (void) number;
    STRCPY(text1, "!28180");
    STRCPY(text2, "!28181");
    convert(text1, &stamp);
    convert(text2, &stamp);
}

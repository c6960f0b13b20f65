/*
 * dtcvfmta.ec - reads a datetime written in another form with dtcvfmtasc.
 *
 * The format uses the directives of strftime: %Y year, %m month, %d day,
 * %H hour, %M minute, %S second, %b a month name.
 */
#include "showcase.h"

void demo_dtcvfmta(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    datetime year to second stamp;
    EXEC SQL END DECLARE SECTION;
    char text[40], format[40], back[40];
    int status;

    (void) number;
    STRCPY(text, "!28240");
    STRCPY(format, "!28241");
    status = dtcvfmtasc(text, format, &stamp);
    if (status != 0) {
        out_printf("!28243", text, format, status);
        return;
    }
    dttoasc(&stamp, back);
    out_printf("!28242", text, format, back);
}

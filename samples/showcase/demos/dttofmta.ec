/*
 * dttofmta.ec - writes a datetime in other forms with dttofmtasc.
 */
#include "showcase.h"

void demo_dttofmta(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    datetime year to second stamp;
    EXEC SQL END DECLARE SECTION;
    char text[40], format1[40], format2[40], out[80];

    (void) number;
    STRCPY(text, "!28260");
    STRCPY(format1, "!28261");
    STRCPY(format2, "!28262");
    dtcvasc(text, &stamp);
    dttofmtasc(&stamp, out, (int) sizeof(out), format1);
    out_printf("!28263", format1, out);
    dttofmtasc(&stamp, out, (int) sizeof(out), format2);
    out_printf("!28263", format2, out);
}

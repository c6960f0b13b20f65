/*
 * invdivdb.ec - divides an interval by a number with invdivdbl.
 */
#include "showcase.h"

void demo_invdivdb(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    interval day to second span, part;
    EXEC SQL END DECLARE SECTION;
    char text[40], out[40];
    int status;

    (void) number;
    STRCPY(text, "!28400");
    incvasc(text, &span);
    status = invdivdbl(&span, 4.0, &part);
    intoasc(&part, out);
    out_printf("!28401", text, 4.0, status, out);
    status = invdivdbl(&span, 0.0, &part);
    out_printf("!28402", text, 0.0, status);
}

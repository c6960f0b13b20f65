/*
 * invmuldb.ec - multiplies an interval by a number with invmuldbl.
 */
#include "showcase.h"

void demo_invmuldb(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    interval hour to minute span, result;
    EXEC SQL END DECLARE SECTION;
    char text[40], out[40];
    int status;

    (void) number;
    STRCPY(text, "!28460");
    incvasc(text, &span);
    status = invmuldbl(&span, 2.5, &result);
    intoasc(&result, out);
    out_printf("!28461", text, 2.5, status, out);
}

/*
 * setd.ec - sets and reads back the COUNT of a system descriptor.
 */
#include "showcase.h"
EXEC SQL include sqlca;

void demo_setd(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int count;
    EXEC SQL END DECLARE SECTION;

    (void) number;
    EXEC SQL allocate descriptor 'desc_100' with max 10;
    full_chk("!22040");
    count = 5;
    EXEC SQL set descriptor 'desc_100' COUNT = :count;
    full_chk("!22041");
    count = 0;
    EXEC SQL get descriptor 'desc_100' :count = COUNT;
    full_chk("!22042");
    out_printf("!22043", count);
    EXEC SQL deallocate descriptor 'desc_100';
    full_chk("!22044");
}

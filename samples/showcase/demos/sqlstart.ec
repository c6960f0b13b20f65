/*
 * sqlstart.ec - sqlstart after sqlexit starts the runtime's use of the
 * server again.
 */
#include "showcase.h"
EXEC SQL include sqlca;

void demo_sqlstart(int number)
{
    (void) number;
    SQLCODE = sqlstart();
    full_chk("!16160");
    SQLCODE = sqlexit();
    full_chk("!16161");
    SQLCODE = sqlstart();
    full_chk("!16162");
}

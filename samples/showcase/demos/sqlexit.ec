/*
 * sqlexit.ec - starts and ends the runtime's use of the database server
 * with sqlstart and sqlexit.
 */
#include "showcase.h"
EXEC SQL include sqlca;

void demo_sqlexit(int number)
{
    (void) number;
    SQLCODE = sqlstart();
    full_chk("!16140");
    EXEC SQL database stores7;
    full_chk("!16141");
    SQLCODE = sqlexit();
    full_chk("!16142");
}

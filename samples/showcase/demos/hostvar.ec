/*
 * hostvar.ec - gives a prepared query its value through a host variable.
 *
 * The "?" of the prepared text is filled at OPEN from the USING list.
 */
#include "showcase.h"
EXEC SQL include sqlca;

void demo_hostvar(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char manu[4];
    int catalog_num;
    short stock_num;
    EXEC SQL END DECLARE SECTION;

    (void) number;
    EXEC SQL database stores7;
    if (full_chk("!22020") != 0) return;
    EXEC SQL prepare cat_id from
        'select catalog_num, stock_num from catalog        where manu_code = ?';
    full_chk("!22021");
    EXEC SQL declare cat_curs cursor for cat_id;
    ask_manu_code(manu);
    out_printf("!22022", manu);
    EXEC SQL open cat_curs using :manu;
    if (full_chk("!22023") == 0) {
        for (;;) {
            EXEC SQL fetch cat_curs into :catalog_num, :stock_num;
            if (full_chk("") != 0) break;
            out_printf("!22024", catalog_num, stock_num);
        }
    }
    EXEC SQL close cat_curs;
    EXEC SQL free cat_curs;
    EXEC SQL free cat_id;
    EXEC SQL close database;
}

/*
 * risnull.ec - tells null values with risnull.
 *
 * Fetched into a host variable without an indicator, a null value is the
 * type's null representation; risnull(type, address) recognises it.
 */
#include "showcase.h"
EXEC SQL include sqlca;

void demo_risnull(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int order_num;
    date order_date, ship_date, paid_date;
    EXEC SQL END DECLARE SECTION;

    (void) number;
    EXEC SQL database stores7;
    if (full_chk("!18060") != 0) return;
    EXEC SQL declare ord_curs cursor for
        select order_num, order_date, ship_date, paid_date from orders;
    EXEC SQL open ord_curs;
    if (full_chk("!18061") == 0) {
        for (;;) {
            EXEC SQL fetch ord_curs into :order_num, :order_date, :ship_date, :paid_date;
            if (full_chk("") != 0) break;
            if (risnull(CDATETYPE, (char *) &paid_date))
                out_printf("!18062", order_num);
            else
                out_printf("!18063", order_num);
        }
    }
    EXEC SQL close ord_curs;
    EXEC SQL free ord_curs;
    EXEC SQL close database;
}

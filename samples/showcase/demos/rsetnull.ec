/*
 * rsetnull.ec - sets prices to null with rsetnull, row by row through an
 * update cursor.
 *
 * rsetnull(type, address) stores the type's null value in a host
 * variable; a prepared UPDATE WHERE CURRENT OF then writes it to the row
 * the cursor stands on.
 */
#include <string.h>
#include "showcase.h"
EXEC SQL include sqlca;

void demo_rsetnull(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char manu[4];
    short stock_num;
    char description[16];
    money unit_price;
    EXEC SQL END DECLARE SECTION;
    char price[20], third[80], null_text[20];
    int row = 0;

    (void) number;
    EXEC SQL database stores7;
    if (full_chk("!18080") != 0) return;
    ask_manu_code(manu);
    EXEC SQL prepare sel_id from
        ' select stock_num , description , unit_price from stock where manu_code = ? for update of unit_price';
    EXEC SQL declare upcurs cursor for sel_id;
    EXEC SQL prepare upd_id from ' update stock set unit_price = ? where current of upcurs';
    EXEC SQL open upcurs using :manu;
    if (full_chk("!18081") == 0) {
        for (;;) {
            EXEC SQL fetch upcurs into :stock_num, :description, :unit_price;
            if (full_chk("") != 0) break;
            row++;
            if (risnull(CMONEYTYPE, (char *) &unit_price)) continue;
            rfmtdec(&unit_price, "$$$,$$&.&&", price);
            key_text("!18082", third);
            if (confirm_row(row, description, price, third)) {
                rsetnull(CMONEYTYPE, (char *) &unit_price);
                EXEC SQL execute upd_id using :unit_price;
                full_chk("!18083");
            }
        }
    }
    EXEC SQL close upcurs;

    key_text("!1298", null_text);
    EXEC SQL open upcurs using :manu;
    for (;;) {
        EXEC SQL fetch upcurs into :stock_num, :description, :unit_price;
        if (SQLCODE != 0) break;
        if (risnull(CMONEYTYPE, (char *) &unit_price))
            strcpy(price, null_text);
        else
            rfmtdec(&unit_price, "$$$,$$&.&&", price);
        out_printf("!18084", stock_num, description, price);
    }
    EXEC SQL close upcurs;
    EXEC SQL free upcurs;
    EXEC SQL free sel_id;
    EXEC SQL free upd_id;
    EXEC SQL close database;
}

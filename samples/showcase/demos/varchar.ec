/*
 * varchar.ec - reads the length of a VARCHAR column from syscolumns and
 * takes it apart with the varchar macros.
 *
 * A VARCHAR(max, min) column's collength holds min * 256 + max: VCMAX
 * gives the maximum (the low byte), VCMIN the minimum (the high byte),
 * VCLENGTH the size of a host variable for the maximum (with its
 * terminating zero), VCSIZ puts the two back together.
 */
#include "showcase.h"
EXEC SQL include sqlca;
EXEC SQL include varchar;

void demo_varchar(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int length;
    char temp[19];
    EXEC SQL END DECLARE SECTION;

    (void) number;
    STRCPY(temp, "!12040");
    EXEC SQL database stores7;
    if (full_chk("!12041") != 0) return;
    EXEC SQL select collength into :length from syscolumns where colname = :temp;
    if (full_chk("") == 0) {
        out_printf("!12042", temp, length);
        out_printf("!12043", VCMAX(length));
        out_printf("!12044", VCMIN(length));
        out_printf("!12045", VCLENGTH(VCMAX(length)));
        out_printf("!12046", VCSIZ(VCMAX(length), VCMIN(length)));
    }
    EXEC SQL close database;
    full_chk("!12047");
}

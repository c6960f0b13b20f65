/*
 * dyn_sql.ec - runs a query known only at run time through a system
 * descriptor.
 *
 * The query is prepared, a cursor declared for it, and the descriptor
 * "selcat" allocated and filled by DESCRIBE; each FETCH ... USING SQL
 * DESCRIPTOR puts a row into it, and GET DESCRIPTOR reads each column's
 * name, indicator and data, in the host type that suits the column.
 */
#include <stdlib.h>
#include <string.h>
#include "showcase.h"
EXEC SQL include sqlca;
EXEC SQL include sqltypes;

static void print_column(int index)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int item, type, indicator, int_value;
    char name[40];
    char text_value[300];
    loc_t text_loc;
    EXEC SQL END DECLARE SECTION;

    item = index;
    EXEC SQL get descriptor 'selcat' value :item :type = TYPE, :name = NAME, :indicator = INDICATOR;
    if (indicator == -1) {
        out_printf("!22002", name);
        return;
    }
    switch (type & SQLTYPE) {
    case SQLSMINT:
    case SQLINT:
    case SQLSERIAL:
        EXEC SQL get descriptor 'selcat' value :item :int_value = DATA;
        out_printf("!22003", name, int_value);
        break;
    case SQLTEXT:
    case SQLBYTES:
        text_loc.loc_loctype = LOCMEMORY;
        text_loc.loc_bufsize = -1;
        text_loc.loc_buffer = 0;
        EXEC SQL get descriptor 'selcat' value :item :text_loc = DATA;
        if ((type & SQLTYPE) == SQLTEXT)
            out_printf("!22004", name, (int) text_loc.loc_size, (int) text_loc.loc_size,
                       text_loc.loc_buffer ? text_loc.loc_buffer : "");
        else
            out_printf("!22005", name, (int) text_loc.loc_size);
        if (text_loc.loc_buffer) free(text_loc.loc_buffer);
        break;
    default:
        /* Decimals, dates, datetimes and intervals come as their text. */
        EXEC SQL get descriptor 'selcat' value :item :text_value = DATA;
        ldchar(text_value, (int) strlen(text_value), text_value);
        out_printf("!22006", name, text_value);
        break;
    }
}

void demo_dyn_sql(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char query[256];
    int count, i;
    EXEC SQL END DECLARE SECTION;

    (void) number;
    EXEC SQL database stores7;
    if (full_chk("!22007") != 0) return;
    if (!ask_query(query)) STRCPY(query, "!22008");
    out_printf("!22009", query);
    EXEC SQL prepare dyn_id from :query;
    if (full_chk("!22010") != 0) {
        EXEC SQL close database;
        return;
    }
    EXEC SQL declare dyn_curs cursor for dyn_id;
    EXEC SQL allocate descriptor 'selcat';
    EXEC SQL describe dyn_id using sql descriptor 'selcat';
    EXEC SQL get descriptor 'selcat' :count = COUNT;
    EXEC SQL open dyn_curs;
    if (full_chk("!22011") == 0) {
        out_printf("!22000");
        for (;;) {
            EXEC SQL fetch dyn_curs using sql descriptor 'selcat';
            if (SQLCODE == SQLNOTFOUND || full_chk("") != 0) break;
            out_printf("!22001");
            for (i = 1; i <= count; i++)
                print_column(i);
        }
        out_printf("!22012");
        EXEC SQL close dyn_curs;
    }
    EXEC SQL free dyn_curs;
    EXEC SQL free dyn_id;
    EXEC SQL deallocate descriptor 'selcat';
    EXEC SQL close database;
}

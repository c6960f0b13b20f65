/*
 * rtypalig.ec - the alignment of each column of a query, with rtypalign.
 *
 * The query is prepared and described into an sqlda: each sqlvar_struct
 * holds a column's type code (sqltype) and length (sqllen), from which
 * the type functions tell how to hold and show its values.
 */
#include <stdlib.h>
#include "showcase.h"
EXEC SQL include sqlca;
EXEC SQL include sqlda;

void demo_rtypalig(int number)
{
    struct sqlda *desc;
    struct sqlvar_struct *col;
    int i, offset = 0;

    (void) number;
    EXEC SQL database stores7;
    if (full_chk("!18100") != 0) return;
    EXEC SQL prepare query_id from 'select * from orders';
    if (full_chk("!18101") == 0) {
        EXEC SQL describe query_id into desc;
        if (full_chk("!18102") == 0) {
            for (i = 0, col = desc->sqlvar; i < desc->sqld; i++, col++) {
        out_printf("!18103", col->sqlname, rtypname(col->sqltype), rtypalign(offset, col->sqltype));
        offset = rtypalign(offset, col->sqltype) + rtypmsize(col->sqltype, col->sqllen);
            }
            free(desc);
        }
        EXEC SQL free query_id;
    }
    EXEC SQL close database;
}

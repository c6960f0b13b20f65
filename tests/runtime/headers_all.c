/* Includes every runtime header twice and uses each declared type, so that a
 * missing guard, a C++ keyword or a non-portable construct shows up. */
#include <sqlhdr.h>
#include <sqlca.h>
#include <sqltypes.h>
#include <sqlda.h>
#include <decimal.h>
#include <datetime.h>
#include <locator.h>
#include <varchar.h>
#include <value.h>
#include <sqlstype.h>
#include <blob.h>
#include <sqlvalues.h>
#include <sqlhdr.h>
#include <sqlca.h>
#include <sqlda.h>
#include <blob.h>
#include <sqlvalues.h>

int headers_all_use(void);

int headers_all_use(void) {
    _SQSTMT s;
    _SQCURSOR c;
    _FetchSpec f;
    struct sqlvar_struct v;
    struct sqlda d;
    struct hostvar_struct h;
    struct value x;
    dec_t n;
    dtime_t t;
    intrvl_t i;
    loc_t l;
    s.sqs_state = 0;
    c.sqc_state = 0;
    f.fs_orientation = FETCH_NEXT;
    v.sqltype = HOST_CHAR;
    d.sqld = 0;
    h.hosttype = HOST_STRING;
    x.v_type = HOST_LONG;
    n.dec_pos = 0;
    t.dt_qual = TU_DTENCODE(TU_YEAR, TU_DAY);
    i.in_qual = 0;
    l.loc_kind = LOC_MEMORY;
    return s.sqs_state + c.sqc_state + f.fs_orientation + v.sqltype + d.sqld + h.hosttype +
           x.v_type + n.dec_pos + t.dt_qual + i.in_qual + l.loc_kind + VC_MAX_OF(300) +
           STMT_SELECT + (int)SQLCODE + SQLNOTFOUND + (sqlca.sqlwarn.sqlwarn0 == 'W');
}

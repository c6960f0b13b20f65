/* Includes every runtime header twice and uses each declared type, so that a
 * missing guard, a C++ keyword or a non-portable construct shows up. Old
 * programs declare library functions themselves, without prototypes; the
 * headers include no standard header that would contradict them. */
char *malloc();
char *bsearch();
#include <sqlhdr.h>
#include <sqlca.h>
#include <sqltypes.h>
#include <sqlda.h>
#include <decimal.h>
#include <datetime.h>
#include <locator.h>
#include <varchar.h>
#include <sqlstype.h>
#include <sqlgen.h>
#include <sqlvalues.h>
#include <sqlhdr.h>
#include <sqlca.h>
#include <sqlda.h>
#include <sqlvalues.h>

int headers_all_use(void);

int headers_all_use(void) {
    _SQSTMT s;
    _SQCURSOR c;
    _FetchSpec f;
    struct sqlvar_struct v;
    struct sqlda d;
    struct hostvar_struct h;
    dec_t n;
    dtime_t t;
    intrvl_t i;
    loc_t l;
    int2 i2 = 1;
    int4 i4 = 2;
    mint mi = 3;
    mlong ml = 4;
    s.sqs_state = 0;
    c.sqc_state = 0;
    f.fs_orientation = FETCH_NEXT;
    v.sqltype = SQLINT | SQLNONULL;
    d.sqld = 0;
    h.hosttype = CSTRINGTYPE;
    t.dt_qual = TU_DTENCODE(TU_YEAR, TU_DAY);
    i.in_qual = 0;
    l.loc_loctype = LOCMEMORY;
    l.loc_buffer = 0;
    l.loc_bufsize = -1;
    l.loc_mflags = 0;
    l.loc_fname = 0;
    l.loc_oflags = LOC_RONLY | LOC_WONLY | LOC_APPEND;
    l.loc_fd = -1;
    l.loc_position = 0;
    l.loc_xfercount = 0;
    n.dec_pos = DECPOSNULL;
    return s.sqs_state + c.sqc_state + f.fs_orientation + (v.sqltype & SQLTYPE) + d.sqld +
           h.hosttype + n.dec_pos + t.dt_qual + i.in_qual + l.loc_loctype + SQ_EXECPROC + (int)SQLCODE +
           SQLNOTFOUND + (sqlca.sqlwarn.sqlwarn0 == 'W') + i2 + i4 + mi + (int)ml +
           (malloc() != 0) + (bsearch() != 0);
}

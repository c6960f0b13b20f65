/*
 * demos.h - the demonstration routines, one per source file, and the
 * table that finds them by number.
 */
#ifndef SHOWCASE_DEMOS_H
#define SHOWCASE_DEMOS_H

#include <stddef.h>

/* Declares the demonstration routines and the two tables that lead to them. The browser takes a
   row of sc_categories, adds the row of the chosen demonstration to first, and passes the sum to
   sc_find_demo. The entry it gets back supplies the name and source to show, and sc_run_demo calls
   its routine. */
void demo_bycmpr(int number);
void demo_bycopy(int number);
void demo_byfill(int number);
void demo_byleng(int number);
void demo_cancel(int number);
void demo_clerk(int number);
void demo_decadd(int number);
void demo_deccmp(int number);
void demo_deccopy(int number);
void demo_deccvasc(int number);
void demo_deccvdbl(int number);
void demo_deccvint(int number);
void demo_deccvlon(int number);
void demo_decdiv(int number);
void demo_dececvt(int number);
void demo_decfcvt(int number);
void demo_decmul(int number);
void demo_decround(int number);
void demo_decsub(int number);
void demo_dectoasc(int number);
void demo_dectodbl(int number);
void demo_dectoint(int number);
void demo_dectolon(int number);
void demo_dectrunc(int number);
void demo_dtaddinv(int number);
void demo_dtcurren(int number);
void demo_dtcvasc(int number);
void demo_dtcvfmta(int number);
void demo_dtextend(int number);
void demo_dtsubinv(int number);
void demo_dttoasc(int number);
void demo_dttofmta(int number);
void demo_dyn_sql(int number);
void demo_hostvar(int number);
void demo_incvasc(int number);
void demo_incvfmta(int number);
void demo_intoasc(int number);
void demo_intofmta(int number);
void demo_invdivdb(int number);
void demo_invdivin(int number);
void demo_invexten(int number);
void demo_invmuldb(int number);
void demo_ldchar(int number);
void demo_rdayofwe(int number);
void demo_rdefmtda(int number);
void demo_rdownshi(int number);
void demo_rfmtdate(int number);
void demo_rfmtdec(int number);
void demo_rfmtdoub(int number);
void demo_rfmtlong(int number);
void demo_rgetlmsg(int number);
void demo_rgetmsg(int number);
void demo_risnull(int number);
void demo_rjulmdy(int number);
void demo_rleapyea(int number);
void demo_rmdyjul(int number);
void demo_rsetnull(int number);
void demo_rstod(int number);
void demo_rstoi(int number);
void demo_rstol(int number);
void demo_rstrdate(int number);
void demo_rtoday(int number);
void demo_rtypalig(int number);
void demo_rtypmsiz(int number);
void demo_rtypname(int number);
void demo_rtypwidt(int number);
void demo_rupshift(int number);
void demo_setconn(int number);
void demo_setd(int number);
void demo_setloc(int number);
void demo_signon(int number);
void demo_sqldetac(int number);
void demo_sqlexit(int number);
void demo_sqlstart(int number);
void demo_stcat(int number);
void demo_stchar(int number);
void demo_stcmpr(int number);
void demo_stcopy(int number);
void demo_stleng(int number);
void demo_storproc(int number);
void demo_varchar(int number);
void demo_whenever(int number);

struct sc_demo {
    /* The key sc_find_demo searches by, also handed to the routine as its argument. */
    int number;
    const char* source;   /* the .ec file the viewer shows */
    /* A catalog key rather than the text itself; key_text turns it into the name shown in the
       list. */
    const char* name_key; /* the demonstration's name */
    /* May be NULL: sc_run_demo then shows a message box instead of running anything. */
    void (*routine)(int number);
};

struct sc_category {
    const char* name_key;
    /* The list row is added to this, so row 2 of a category starting at 300 is demonstration 302. */
    int first; /* number of its first demonstration */
    /* Numbers run without gaps from first: 500 with count 19 covers 500 to 518. Raising the count
       needs a table entry for each new number. */
    int count;
};

/* The size is left open here, so sizeof does not work on the array in files that include this
   header; loops and range checks need sc_category_count. */
extern const struct sc_category sc_categories[];
extern const size_t sc_category_count;

/* The demonstration of a number; NULL when there is none. */
const struct sc_demo* sc_find_demo(int number);

#endif

/* dynprint - prints any table whatever its columns: each query is described
 * into an sqlda, one row buffer is laid out with rtypalign and rtypmsize for
 * the described column types, the rows are fetched into it as they are and
 * every value is shown through the value library. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include sqlda;
EXEC SQL include sqltypes;
EXEC SQL include decimal;
EXEC SQL include datetime;
EXEC SQL include locator;

/* Shows one fetched value by its column type. */
static void show(struct sqlvar_struct *v, short ind)
{
    char buf[80];
    int type = v->sqltype & SQLTYPE;

    if (ind < 0 || risnull(type, v->sqldata)) {
        printf(" NULL");
        return;
    }
    switch (type) {
    case SQLCHAR:
    case SQLNCHAR:
    case SQLVCHAR:
    case SQLNVCHAR:
        ldchar(v->sqldata, stleng(v->sqldata), buf);
        printf(" [%s]", buf);
        break;
    case SQLSMINT:
        printf(" %d", *(short *) v->sqldata);
        break;
    case SQLINT:
    case SQLSERIAL:
        printf(" %ld", (long) *(int4 *) v->sqldata);
        break;
    case SQLDATE:
        rdatestr(*(int4 *) v->sqldata, buf);
        printf(" %s", buf);
        break;
    case SQLFLOAT:
        rfmtdouble(*(double *) v->sqldata, "-<<<<<<<<.&&", buf);
        printf(" %s", buf);
        break;
    case SQLSMFLOAT:
        rfmtdouble(*(float *) v->sqldata, "-<<<<<<<<.&&", buf);
        printf(" %s", buf);
        break;
    case SQLDECIMAL:
    case SQLMONEY:
        rfmtdec((dec_t *) v->sqldata, type == SQLMONEY ? "-$$$,$$$.&&" : "<<<<<<<<.&&", buf);
        printf(" %s", buf);
        break;
    case SQLDTIME:
        dttoasc((dtime_t *) v->sqldata, buf);
        printf(" %s", buf);
        break;
    case SQLINTERVAL:
        intoasc((intrvl_t *) v->sqldata, buf);
        printf(" %s", buf);
        break;
    case SQLTEXT:
    case SQLBYTES: {
        loc_t *l = (loc_t *) v->sqldata;
        printf(" <%s of %ld bytes>", rtypname(type), (long) l->loc_size);
        free(l->loc_buffer);
        l->loc_buffer = 0;
        l->loc_bufsize = -1;
        l->loc_mflags = 0;
        break;
    }
    default:
        printf(" ?");
        break;
    }
}

static void print_table(const char *table, int max_rows)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char query[100];
    EXEC SQL END DECLARE SECTION;
    struct sqlda *cols;
    short *inds;
    char *row;
    int i, offset = 0, rows = 0;

    snprintf(query, sizeof query, "select * from %s", table);
    EXEC SQL prepare q from :query;
    EXEC SQL describe q into cols;
    if (SQLCODE != 0) {
        printf("%s: describe failed, SQLCODE %ld\n", table, (long) SQLCODE);
        return;
    }
    printf("%s:", table);
    for (i = 0; i < cols->sqld; i++) {
        struct sqlvar_struct *v = &cols->sqlvar[i];
        int type = v->sqltype & SQLTYPE;
        offset = rtypalign(offset, type);
        printf(" %s %s(%d)", v->sqlname, rtypname(type), rtypwidth(type, v->sqllen));
        offset += rtypmsize(type, v->sqllen);
    }
    printf("\n");
    row = calloc((size_t) offset + 1, 1);
    inds = calloc((size_t) cols->sqld, sizeof(short));
    offset = 0;
    for (i = 0; i < cols->sqld; i++) {
        struct sqlvar_struct *v = &cols->sqlvar[i];
        int type = v->sqltype & SQLTYPE;
        offset = rtypalign(offset, type);
        v->sqldata = row + offset;
        v->sqlind = &inds[i];
        if (type == SQLDTIME)
            ((dtime_t *) v->sqldata)->dt_qual = (short) v->sqllen;
        if (type == SQLINTERVAL)
            ((intrvl_t *) v->sqldata)->in_qual = (short) v->sqllen;
        if (type == SQLTEXT || type == SQLBYTES) {
            loc_t *l = (loc_t *) v->sqldata;
            l->loc_loctype = LOCMEMORY;
            l->loc_bufsize = -1;
        }
        offset += rtypmsize(type, v->sqllen);
    }
    EXEC SQL declare c cursor for q;
    EXEC SQL open c;
    while (rows < max_rows) {
        EXEC SQL fetch c using descriptor cols;
        if (SQLCODE != 0)
            break;
        printf(" ");
        for (i = 0; i < cols->sqld; i++)
            show(&cols->sqlvar[i], inds[i]);
        printf("\n");
        rows++;
    }
    if (SQLCODE < 0)
        printf("  fetch failed, SQLCODE %ld\n", (long) SQLCODE);
    EXEC SQL close c;
    EXEC SQL free c;
    EXEC SQL free q;
    free(inds);
    free(row);
    free(cols);
}

int main(void)
{
    static const char *const tables[] = {"customer", "orders",   "items",     "stock",
                                         "catalog",  "manufact", "cust_calls", "call_type",
                                         "state"};
    size_t i;

    EXEC SQL database stores7;
    if (SQLCODE != 0) {
        printf("no database: %ld\n", (long) SQLCODE);
        return 1;
    }
    for (i = 0; i < sizeof tables / sizeof tables[0]; i++)
        print_table(tables[i], 3);
    return 0;
}

/* A dynamic-SQL program of the usual shape: it reads the table names from
 * the system catalog, then for every stores7 table and every catalog table
 * describes "select * from" it into an sqlda, places every column in one
 * buffer with rtypalign and rtypmsize, fetches the rows and prints every
 * column with the value library (NULLs by indicator and risnull alike). */
#define _POSIX_C_SOURCE 200112L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include sqlda;
EXEC SQL include sqltypes;
EXEC SQL include locator;
EXEC SQL include decimal;
EXEC SQL include datetime;

#define SHOWN_ROWS 3

static void print_value(struct sqlvar_struct *v)
{
    char buf[300];
    int type = v->sqltype & SQLTYPE;
    if (*v->sqlind < 0) {
        printf(" NULL%s", risnull(v->sqltype, v->sqldata) ? "" : "(not by risnull)");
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
    case SQLFLOAT:
        printf(" %g", *(double *) v->sqldata);
        break;
    case SQLSMFLOAT:
        printf(" %g", (double) *(float *) v->sqldata);
        break;
    case SQLDECIMAL:
    case SQLMONEY:
        if (dectoasc((dec_t *) v->sqldata, buf, 40, -1) == 0) {
            buf[40] = '\0';
            ldchar(buf, stleng(buf), buf);
            printf(" %s", buf);
        } else {
            printf(" (dectoasc failed)");
        }
        break;
    case SQLDATE:
        if (rdatestr(*(int4 *) v->sqldata, buf) == 0)
            printf(" %s", buf);
        else
            printf(" (rdatestr failed)");
        break;
    case SQLDTIME:
        if (dttoasc((dtime_t *) v->sqldata, buf) == 0)
            printf(" %s", buf);
        else
            printf(" (dttoasc failed)");
        break;
    case SQLINTERVAL:
        if (intoasc((intrvl_t *) v->sqldata, buf) == 0)
            printf(" %s", buf);
        else
            printf(" (intoasc failed)");
        break;
    case SQLTEXT:
    case SQLBYTES: {
        loc_t *l = (loc_t *) v->sqldata;
        printf(" <%s of %ld bytes>", type == SQLTEXT ? "text" : "bytes", (long) l->loc_size);
        break;
    }
    default:
        printf(" (type %d)", v->sqltype);
        break;
    }
}

static void show_table(const char *table)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char text[200];
    EXEC SQL END DECLARE SECTION;
    struct sqlda *d;
    char *buffer;
    short *inds;
    int i, size = 0, rows = 0;

    sprintf(text, "select * from %s", table);
    EXEC SQL prepare q from :text;
    EXEC SQL describe q into d;
    if (SQLCODE != 0) {
        printf("%s: describe %ld\n", table, (long) SQLCODE);
        return;
    }
    printf("%s:", table);
    for (i = 0; i < d->sqld; i++) {
        struct sqlvar_struct *v = &d->sqlvar[i];
        size = rtypalign(size, v->sqltype);
        size += rtypmsize(v->sqltype, v->sqllen);
        printf(" %s %s", v->sqlname, rtypname(v->sqltype & SQLTYPE));
    }
    printf("\n");
    buffer = calloc((size_t) size + 1, 1);
    inds = calloc((size_t) d->sqld + 1, sizeof(short));
    size = 0;
    for (i = 0; i < d->sqld; i++) {
        struct sqlvar_struct *v = &d->sqlvar[i];
        size = rtypalign(size, v->sqltype);
        v->sqldata = buffer + size;
        v->sqlind = &inds[i];
        size += rtypmsize(v->sqltype, v->sqllen);
        if ((v->sqltype & SQLTYPE) == SQLTEXT || (v->sqltype & SQLTYPE) == SQLBYTES) {
            loc_t *l = (loc_t *) v->sqldata;
            l->loc_loctype = LOCMEMORY;
            l->loc_bufsize = -1;
        }
    }
    EXEC SQL declare c cursor for q;
    EXEC SQL open c;
    for (;;) {
        EXEC SQL fetch c using descriptor d;
        if (SQLCODE != 0)
            break;
        if (rows++ < SHOWN_ROWS) {
            printf(" ");
            for (i = 0; i < d->sqld; i++)
                print_value(&d->sqlvar[i]);
            printf("\n");
        }
        for (i = 0; i < d->sqld; i++)
            if ((d->sqlvar[i].sqltype & SQLTYPE) == SQLTEXT ||
                (d->sqlvar[i].sqltype & SQLTYPE) == SQLBYTES) {
                loc_t *l = (loc_t *) d->sqlvar[i].sqldata;
                free(l->loc_buffer);
                l->loc_buffer = 0;
                l->loc_mflags = 0;
                l->loc_bufsize = -1;
            }
    }
    printf("  %d rows, end %ld\n", rows, (long) SQLCODE);
    EXEC SQL close c;
    EXEC SQL free c;
    EXEC SQL free q;
    free(buffer);
    free(inds);
    free(d);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char name[129];
    int tabid;
    EXEC SQL END DECLARE SECTION;
    char names[40][129];
    int n = 0, i;

    /* The owner the catalog shows is the user running the program. */
#ifdef _WIN32
    _putenv_s("USERNAME", "tester");
#else
    setenv("USER", "tester", 1);
#endif
    EXEC SQL database stores7;
    EXEC SQL declare tables cursor for
        select tabname, tabid from systables order by tabid;
    EXEC SQL open tables;
    for (;;) {
        EXEC SQL fetch tables into :name, :tabid;
        if (SQLCODE != 0 || n == 40)
            break;
        ldchar(name, stleng(name), names[n++]);
    }
    EXEC SQL close tables;
    for (i = 0; i < n; i++)
        show_table(names[i]);
    return 0;
}

/* Host variables stored into typed columns by a statement that runs again
 * and again: each execution gives the column's form or its refusal, a
 * refused row changes nothing, a null value or indicator stores NULL, and
 * the statement follows its host variables when their types or lengths
 * change between executions and its table when the columns change. */
#include <limits.h>
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include sqlda;
EXEC SQL include sqltypes;

/* The rows one static INSERT writes, in turn. */
static const struct {
    int k;
    const char *c, *w;
    long s;
    short ind;
} rows[] = {
    {1, "ab", "ab", 1, 0},
    {2, "abcdefg", "abcdefghijk", 2, 0},
    {3, "ab  cd", "abcdef  gh  ", 3, 0},
    {4, "x", "x", 40000, 0},
    {5, "null w", "", 5, -1},
    {INT_MIN, "null k", "", 6, 0},
    {7, "", "", -32767, 0},
};

static void show(const char *what)
{
    printf("%-28s %ld\n", what, (long) SQLCODE);
}

/* The one static INSERT of the program: its SQLCODE. */
static long put_row(int key, const char *ctext, const char *wtext, short wind, long snum)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int k;
    char c[12], w[16];
    long s;
    short ind;
    EXEC SQL END DECLARE SECTION;

    k = key;
    snprintf(c, sizeof c, "%s", ctext);
    snprintf(w, sizeof w, "%s", wtext);
    ind = wind;
    s = snum;
    EXEC SQL insert into t values (:k, :c, :w :ind, :s);
    return (long) SQLCODE;
}

/* Rows put through an insert cursor into the table of (k integer, c
 * smallint, w varchar(8), s char(6)), the third with a number the smallint
 * refuses unless all are to fit: the flush's SQLCODE, or the rows written. */
static long put_rows(int fit)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int k;
    long c;
    char w[16], s[12];
    short ind;
    EXEC SQL END DECLARE SECTION;
    static const struct {
        long c;
        const char *w, *s;
        short ind;
    } puts_[] = {
        {1, "abcdefghijkl", "ab    ", 0},
        {-32767, "x  ", "abcdefgh", 0},
        {32768, "big", "big", 0},
        {4, "null", "s", -1},
    };
    size_t i;

    EXEC SQL declare pi cursor for insert into t values (:k, :c, :w :ind, :s);
    EXEC SQL open pi;
    for (i = 0; i < sizeof puts_ / sizeof puts_[0]; i++) {
        k = (int) i + (fit ? 10 : 0);
        c = fit && puts_[i].c == 32768 ? 32767 : puts_[i].c;
        snprintf(w, sizeof w, "%s", puts_[i].w);
        snprintf(s, sizeof s, "%s", puts_[i].s);
        ind = puts_[i].ind;
        EXEC SQL put pi;
        if (SQLCODE != 0)
            return (long) SQLCODE;
    }
    EXEC SQL flush pi;
    c = SQLCODE != 0 ? (long) SQLCODE : (long) sqlca.sqlerrd[2];
    EXEC SQL close pi;
    return c;
}

static void list_rows(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int k;
    short k_ind, w_ind, s_ind;
    char c[8], w[12];
    long s;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL declare rc cursor for select k, c, w, s from t order by s;
    EXEC SQL open rc;
    for (;;) {
        EXEC SQL fetch rc into :k :k_ind, :c, :w :w_ind, :s :s_ind;
        if (SQLCODE != 0)
            break;
        printf("  k %s c [%s] w %s%s%s s %ld\n", k_ind < 0 ? "NULL" : "set", c,
               w_ind < 0 ? "NULL" : "[", w_ind < 0 ? "" : w, w_ind < 0 ? "" : "]", s);
    }
    EXEC SQL close rc;
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int k, number;
    char w[16], text[12];
    short w_ind;
    EXEC SQL END DECLARE SECTION;
    struct sqlda in, *inp = &in;
    struct sqlvar_struct vars[2];
    size_t i;

    EXEC SQL create database hostvalues;
    EXEC SQL create table t (k integer, c char(4), w varchar(8), s smallint);
    for (i = 0; i < sizeof rows / sizeof rows[0]; i++)
        printf("insert %-20s %ld\n", rows[i].c,
               put_row(rows[i].k, rows[i].c, rows[i].w, rows[i].ind, rows[i].s));
    list_rows();

    /* One prepared INSERT, its second value a text, then a number, then a
     * text again with another length. */
    EXEC SQL delete from t;
    EXEC SQL prepare ins from "insert into t (k, w, s) values (?, ?, 0)";
    memset(vars, 0, sizeof vars);
    in.sqld = 2;
    in.sqlvar = vars;
    vars[0].sqltype = CINTTYPE;
    vars[0].sqllen = sizeof(int);
    vars[0].sqldata = (char *) &k;
    strcpy(text, "abcdefghij");
    k = 1;
    vars[1].sqltype = CCHARTYPE;
    vars[1].sqllen = 4;
    vars[1].sqldata = text;
    EXEC SQL execute ins using descriptor inp;
    show("execute, text of 4");
    k = 2;
    number = 123;
    vars[1].sqltype = CINTTYPE;
    vars[1].sqllen = sizeof(int);
    vars[1].sqldata = (char *) &number;
    EXEC SQL execute ins using descriptor inp;
    show("execute, number");
    k = 3;
    vars[1].sqltype = CCHARTYPE;
    vars[1].sqllen = 7;
    vars[1].sqldata = text;
    EXEC SQL execute ins using descriptor inp;
    show("execute, text of 7");
    EXEC SQL declare wc cursor for select k, w from t order by k;
    EXEC SQL open wc;
    for (;;) {
        EXEC SQL fetch wc into :k, :w;
        if (SQLCODE != 0)
            break;
        printf("  k %d w [%s]\n", k, w);
    }
    EXEC SQL close wc;

    /* The same static INSERT after its table was made again with other
     * column types: a text no number is refused by the smallint. */
    EXEC SQL drop table t;
    EXEC SQL create table t (k integer, c smallint, w varchar(8), s char(6));
    printf("%-28s %ld\n", "text into a smallint now", put_row(8, "abc", "w", 0, 8));
    printf("%-28s %ld\n", "number text into it", put_row(8, "12", "w", 0, 8));
    EXEC SQL select c, s into :number, :text from t where k = 8;
    printf("c %d s [%s]\n", number, text);

    /* Rows an insert cursor holds are stored by the same rules when they
     * are written: a refused value fails the flush that reaches it. */
    EXEC SQL delete from t;
    printf("put, one refused            %ld\n", put_rows(0));
    printf("put, none refused           %ld\n", put_rows(1));
    EXEC SQL declare pc cursor for select k, c, w, s from t order by k;
    EXEC SQL open pc;
    for (;;) {
        EXEC SQL fetch pc into :k, :number, :w :w_ind, :text;
        if (SQLCODE != 0)
            break;
        printf("  k %d c %d w %s%s%s s [%s]\n", k, number, w_ind < 0 ? "NULL" : "[",
               w_ind < 0 ? "" : w, w_ind < 0 ? "" : "]", text);
    }
    EXEC SQL close pc;

    EXEC SQL close database;
    EXEC SQL drop database hostvalues;
    return 0;
}

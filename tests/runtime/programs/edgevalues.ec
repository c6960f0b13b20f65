/* The edges of the types a server sends in its binary form, read as on
 * SQLite: the smallest and largest SMALLINT, INTEGER and INT8, a FLOAT, the
 * first and last DATE, BOOLEAN, CHAR and VARCHAR with blanks, and NULL in
 * each; into host variables of their own type and into text. */
#include <stdio.h>
EXEC SQL include sqlca;

static void show(const char *what)
{
    printf("%-24s %ld\n", what, (long) SQLCODE);
}

/* A whole number as text, written here: the C libraries differ in how they
 * print a long long. */
static void whole(const char *name, long long v, short ind)
{
    char buf[24], *p = buf + sizeof buf - 1;
    unsigned long long u = v < 0 ? 0 - (unsigned long long) v : (unsigned long long) v;
    if (ind < 0) {
        printf(" %s=null", name);
        return;
    }
    *p = '\0';
    do
        *--p = (char) ('0' + u % 10);
    while ((u /= 10) != 0);
    if (v < 0)
        *--p = '-';
    printf(" %s=%s", name, p);
}

static void text(const char *name, const char *v, short ind)
{
    if (ind < 0)
        printf(" %s=null", name);
    else
        printf(" %s=[%s]", name, v);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int k;
    short s;
    int i;
    long long b;
    double f;
    int d;
    char c[8], v[12], ok[4], bt[24], dt[12], ft[24];
    short is, ii, ib, iff, id, ic, iv, iok;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL create database edgevalues;
    EXEC SQL create table e (k integer, s smallint, i integer, b int8, f float, d date,
        c char(5), v varchar(10), ok boolean);
    show("create table");
    EXEC SQL insert into e values (1, -32767, -2147483647, -9223372036854775807, -0.5,
        mdy(1, 1, 1), 'a', ' b ', 't');
    show("insert lowest");
    EXEC SQL insert into e values (2, 32767, 2147483647, 9223372036854775807, 1e300,
        mdy(12, 31, 9999), 'abcde', 'abcdefghij', 'f');
    show("insert highest");
    EXEC SQL insert into e values (3, 0, 0, 0, 0, mdy(12, 31, 1899), '', '', 't');
    show("insert zeros");
    EXEC SQL insert into e (k) values (4);
    show("insert nulls");

    EXEC SQL declare c1 cursor for select k, s, i, b, f, d, c, v, ok from e order by k;
    EXEC SQL open c1;
    for (;;) {
        EXEC SQL fetch c1 into :k, :s:is, :i:ii, :b:ib, :f:iff, :d:id, :c:ic, :v:iv, :ok:iok;
        if (SQLCODE != 0)
            break;
        printf("%d:", k);
        whole("s", s, is);
        whole("i", i, ii);
        whole("b", b, ib);
        if (iff < 0)
            printf(" f=null");
        else
            printf(" f=%g", f);
        whole("d", d, id);
        text("c", c, ic);
        text("v", v, iv);
        text("ok", ok, iok);
        printf("\n");
    }
    show("fetch");
    EXEC SQL close c1;

    /* The same values as text. */
    EXEC SQL declare c2 cursor for select k, b, f, d from e order by k;
    EXEC SQL open c2;
    for (;;) {
        EXEC SQL fetch c2 into :k, :bt:ib, :ft:iff, :dt:id;
        if (SQLCODE != 0)
            break;
        printf("%d:", k);
        text("b", bt, ib);
        text("f", ft, iff);
        text("d", dt, id);
        printf("\n");
    }
    show("fetch as text");
    EXEC SQL close c2;

    /* A value too large for its host variable is refused, not cut. */
    EXEC SQL select b into :i from e where k = 2;
    show("int8 into int");
    EXEC SQL select i into :s from e where k = 1;
    show("integer into short");
    EXEC SQL close database;
    EXEC SQL drop database edgevalues;
    return 0;
}

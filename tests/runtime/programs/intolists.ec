/* One cursor's rows into different host variables from one fetch to the
 * next: other INTO lists, other types, NULLs with and without indicators,
 * values too large or too long for the variable, a list whose rows the
 * program points elsewhere between fetches, and a scroll cursor walked back
 * into variables of its own. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include sqltypes;

static void show(const char *what)
{
    printf("%-26s %ld", what, (long) SQLCODE);
    if (sqlca.sqlwarn.sqlwarn0 == 'W')
        printf(" warn[%c%c]", sqlca.sqlwarn.sqlwarn1, sqlca.sqlwarn.sqlwarn3);
    printf("\n");
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n, m;
    short s, ind, ind2;
    long l;
    double f;
    char name[12], tiny[4], num[8];
    EXEC SQL END DECLARE SECTION;
    struct sqlvar_struct v[2];
    struct sqlda da, *d = &da;
    int x1, x2;
    char c1[12], c2[6];

    EXEC SQL create database intolists;
    EXEC SQL create table t (k integer, n integer, name char(10), f float);
    EXEC SQL insert into t values (1, 1, 'one', 1.5);
    EXEC SQL insert into t values (2, 2, null, null);
    EXEC SQL insert into t values (3, null, 'three', 3);
    EXEC SQL insert into t values (4, 100000, 'four', -4.25);
    EXEC SQL insert into t values (5, 5, 'fivefive', 5);
    EXEC SQL insert into t values (6, 6, '66', 6);

    EXEC SQL declare c cursor for select n, name, f from t order by k;
    EXEC SQL open c;
    EXEC SQL fetch c into :n, :name, :f;
    show("int, char, double");
    printf("  %d [%s] %g\n", n, name, f);
    EXEC SQL fetch c into :l, :tiny:ind, :name;
    show("long, null char, null");
    printf("  %ld ind %d tiny [%s] double into char [%s]\n", l, ind, tiny, name);
    EXEC SQL fetch c into :s:ind, :name;
    show("null short, fewer vars");
    printf("  ind %d null %d [%s]\n", ind, risnull(CSHORTTYPE, (char *) &s), name);
    EXEC SQL fetch c into :s, :name;
    show("100000 into a short");
    EXEC SQL fetch c into :n, :tiny:ind, :m;
    show("cut char, double into int");
    printf("  %d [%s] ind %d %d\n", n, tiny, ind, m);
    EXEC SQL fetch c into :num, :n:ind2, :s;
    show("int into char, text int");
    printf("  [%s] %d ind %d %d\n", num, n, ind2, s);
    EXEC SQL fetch c into :n;
    show("end");
    EXEC SQL close c;

    /* The program's own list, its rows pointed elsewhere between fetches. */
    memset(v, 0, sizeof v);
    v[0].sqltype = CINTTYPE;
    v[0].sqllen = sizeof(int);
    v[1].sqltype = CCHARTYPE;
    v[1].sqllen = sizeof c1;
    memset(&da, 0, sizeof da);
    da.sqld = 2;
    da.sqlvar = v;
    EXEC SQL declare dc cursor for select n, name from t where n is not null order by n;
    EXEC SQL open dc;
    v[0].sqldata = (char *) &x1;
    v[1].sqldata = c1;
    EXEC SQL fetch dc using descriptor d;
    show("list into x1, c1");
    v[0].sqldata = (char *) &x2;
    v[1].sqldata = c2;
    v[1].sqllen = sizeof c2;
    EXEC SQL fetch dc using descriptor d;
    show("list into x2, c2");
    printf("  x1 %d c1 [%s] x2 %d c2 [%s]\n", x1, c1, x2, c2);
    v[1].sqltype = CINTTYPE;
    v[1].sqllen = sizeof(int);
    v[1].sqldata = (char *) &x1;
    EXEC SQL fetch dc using descriptor d;
    show("char column into int");
    da.sqld = 1;
    v[0].sqldata = (char *) &x1;
    EXEC SQL fetch dc using descriptor d;
    show("list of one");
    printf("  x1 %d\n", x1);
    EXEC SQL close dc;

    /* A scroll cursor: forward into one list, back into others. */
    EXEC SQL declare sc scroll cursor for select n, name from t order by k;
    EXEC SQL open sc;
    EXEC SQL fetch last sc into :n, :name;
    show("last");
    printf("  %d [%s]\n", n, name);
    EXEC SQL fetch prior sc into :num, :tiny:ind;
    show("prior into chars");
    printf("  [%s] [%s] ind %d\n", num, tiny, ind);
    EXEC SQL fetch prior sc into :s, :name;
    show("prior 100000 into a short");
    EXEC SQL fetch prior sc into :n:ind2, :name;
    show("prior null int");
    printf("  ind %d [%s]\n", ind2, name);
    EXEC SQL fetch absolute 2 sc into :n, :name:ind;
    show("absolute 2");
    printf("  %d [%s] ind %d\n", n, name, ind);
    EXEC SQL fetch first sc into :l, :name;
    show("first into long");
    printf("  %ld [%s]\n", l, name);
    EXEC SQL close sc;
    EXEC SQL close database;
    EXEC SQL drop database intolists;
    return 0;
}

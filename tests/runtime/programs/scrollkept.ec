/* A scroll cursor's rows fetched again into the variables of an earlier
 * fetch, where the runtime copies back what that fetch wrote: every value
 * as the first fetch stored it (blanks, indicators, a cut text and its
 * warning, NULLs), after the program changed the variables, into another
 * INTO list and back, into a list whose rows the program points
 * elsewhere, and the row an UPDATE ... WHERE CURRENT OF then changes. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include sqltypes;

static void show(const char *what)
{
    printf("%-18s %ld", what, (long) SQLCODE);
    if (sqlca.sqlwarn.sqlwarn0 == 'W')
        printf(" warn[%c%c]", sqlca.sqlwarn.sqlwarn1 == 'W' ? '1' : '-',
               sqlca.sqlwarn.sqlwarn3 == 'W' ? '3' : '-');
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int k, n, m;
    short kind, nind;
    short small;
    double f;
    char name[9], cut[5], other[12];
    EXEC SQL END DECLARE SECTION;
    struct sqlvar_struct v[2];
    struct sqlda da, *d = &da;
    int x1, x2;
    char c1[8], c2[8];

    EXEC SQL create database scrollkept;
    EXEC SQL create table t (k integer, n integer, name char(8), f float, s smallint);
    EXEC SQL insert into t values (1, 10, 'one', 1.5, 100);
    EXEC SQL insert into t values (2, null, 'twotwotw', 2.5, -2);
    EXEC SQL insert into t values (3, 30, null, 3.25, null);
    EXEC SQL insert into t values (4, 40, 'four', -4, 4);
    EXEC SQL insert into t values (5, 50, 'fivefive', 5, 5);

    /* Forward, then back and forward again through the same variables. */
    EXEC SQL declare sc scroll cursor for select k, n, name, name, f, s from t order by k;
    EXEC SQL open sc;
    EXEC SQL fetch first sc into :k, :n:nind, :name:kind, :cut, :f, :small;
    while (SQLCODE == 0) {
        show("next");
        printf(" %d %d/%d [%s]/%d [%s] %g %d\n", k, n, nind, name, kind, cut, f, small);
        EXEC SQL fetch next sc into :k, :n:nind, :name:kind, :cut, :f, :small;
    }
    EXEC SQL fetch last sc into :k, :n:nind, :name:kind, :cut, :f, :small;
    while (SQLCODE == 0) {
        show("prior");
        printf(" %d %d/%d [%s]/%d [%s] %g %d\n", k, n, nind, name, kind, cut, f, small);
        /* What the program does to the variables between fetches. */
        memset(name, 'x', sizeof name - 1);
        n = -1;
        nind = 99;
        EXEC SQL fetch prior sc into :k, :n:nind, :name:kind, :cut, :f, :small;
    }
    show("before the first");
    printf("\n");
    EXEC SQL fetch absolute 4 sc into :k, :n:nind, :name:kind, :cut, :f, :small;
    show("absolute 4");
    printf(" %d %d/%d [%s]/%d [%s] %g %d\n", k, n, nind, name, kind, cut, f, small);

    /* Another list for the same rows, then the first one again. */
    EXEC SQL fetch relative -1 sc into :other, :m;
    show("other list");
    printf(" [%s] %d\n", other, m);
    EXEC SQL fetch next sc into :k, :n:nind, :name:kind, :cut, :f, :small;
    show("first list again");
    printf(" %d %d/%d [%s]/%d [%s] %g %d\n", k, n, nind, name, kind, cut, f, small);
    EXEC SQL fetch prior sc into :k, :n;
    show("fewer variables");
    printf(" %d %d\n", k, n);
    EXEC SQL fetch absolute 5 sc into :k, :n:nind, :name:kind, :cut, :f, :small;
    show("absolute 5");
    printf(" %d %d/%d [%s]/%d [%s] %g %d\n", k, n, nind, name, kind, cut, f, small);
    EXEC SQL close sc;

    /* The program's own list, its rows pointed elsewhere between fetches
     * of the same rows. */
    memset(v, 0, sizeof v);
    v[0].sqltype = CINTTYPE;
    v[0].sqllen = sizeof(int);
    v[1].sqltype = CCHARTYPE;
    v[1].sqllen = sizeof c1;
    memset(&da, 0, sizeof da);
    da.sqld = 2;
    da.sqlvar = v;
    x1 = x2 = 0;
    strcpy(c1, "-");
    strcpy(c2, "-");
    EXEC SQL declare lc scroll cursor for select k, name from t where k in (1, 4, 5) order by k;
    EXEC SQL open lc;
    v[0].sqldata = (char *) &x1;
    v[1].sqldata = c1;
    EXEC SQL fetch last lc using descriptor d;
    EXEC SQL fetch first lc using descriptor d;
    show("list into x1, c1");
    printf(" %d [%s]\n", x1, c1);
    v[0].sqldata = (char *) &x2;
    v[1].sqldata = c2;
    EXEC SQL fetch last lc using descriptor d;
    show("list into x2, c2");
    printf(" x1 %d [%s] x2 %d [%s]\n", x1, c1, x2, c2);
    v[0].sqldata = (char *) &x1;
    v[1].sqldata = c1;
    EXEC SQL fetch prior lc using descriptor d;
    show("back to x1, c1");
    printf(" x1 %d [%s] x2 %d [%s]\n", x1, c1, x2, c2);
    EXEC SQL close lc;

    /* The row identifier comes back with the row. */
    EXEC SQL declare uc scroll cursor for select k from t order by k;
    EXEC SQL begin work;
    EXEC SQL open uc;
    EXEC SQL fetch last uc into :k;
    EXEC SQL fetch first uc into :k;
    EXEC SQL fetch absolute 3 uc into :k;
    EXEC SQL fetch prior uc into :k;
    EXEC SQL fetch next uc into :k;
    EXEC SQL fetch relative -1 uc into :k;
    show("current row");
    printf(" at %d\n", k);
    EXEC SQL update t set n = 222 where current of uc;
    show("update current of");
    printf(" %ld\n", (long) sqlca.sqlerrd[2]);
    EXEC SQL close uc;
    EXEC SQL commit work;
    EXEC SQL declare rc cursor for select k, n from t where n = 222;
    EXEC SQL open rc;
    EXEC SQL fetch rc into :k, :n;
    show("changed");
    printf(" %d %d\n", k, n);
    EXEC SQL close rc;

    EXEC SQL close database;
    EXEC SQL drop database scrollkept;
    return 0;
}

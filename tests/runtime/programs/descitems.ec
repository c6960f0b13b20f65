/* Every descriptor and diagnostics item: what DESCRIBE reports per column,
 * SET DESCRIPTOR with literal values, cursors for a prepared statement
 * opened (and reopened) with a descriptor or host variables, EXECUTE INTO
 * with USING, and the diagnostics of an error, no data and a success. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include sqlda;

static void show(const char *what)
{
    printf("%-26s %ld\n", what, (long) SQLCODE);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int count, i, type, len, prec, scale, nullable, ind, num, ilen, itype;
    char name[20], text[40], state[6], cls[20], sub[20], server[20], conn[20], more[4];
    EXEC SQL END DECLARE SECTION;
    struct sqlda *list;

    EXEC SQL database stores7;
    EXEC SQL prepare p from "select stock_num, unit_price, description, manu_code from stock where stock_num = ? order by manu_code";
    EXEC SQL allocate descriptor 'd' with max 4;
    EXEC SQL describe p using sql descriptor 'd';
    for (i = 1; i <= 4; i++) {
        EXEC SQL get descriptor 'd' VALUE :i :type = TYPE, :len = LENGTH, :prec = PRECISION,
            :scale = SCALE, :nullable = NULLABLE, :name = NAME;
        printf("%d %ld: %s type %d len %d prec %d scale %d nullable %d\n", i, (long) SQLCODE, name, type, len, prec, scale, nullable);
    }
    EXEC SQL prepare cat from "select stock_num, cat_descr from catalog";
    EXEC SQL describe cat using sql descriptor 'd';
    EXEC SQL get descriptor 'd' VALUE 1 :nullable = NULLABLE, :name = NAME;
    printf("not null %s: nullable %d\n", name, nullable);
    EXEC SQL get descriptor 'd' VALUE 2 :type = TYPE;
    printf("text column type %d\n", type);
    EXEC SQL describe p into list;
    for (i = 0; i < list->sqld; i++)
        printf("sqlda %s type %d len %d\n", list->sqlvar[i].sqlname, list->sqlvar[i].sqltype, list->sqlvar[i].sqllen);
    {
        /* The program's own lists: a short in, and out the columns as
         * texts of 40 bytes with indicators. */
        short want = 7, inds[4];
        char cols[4][40];
        struct sqlvar_struct invar, outvars[4];
        struct sqlda in, out, *inp = &in, *outp = &out;
        memset(&invar, 0, sizeof invar);
        invar.sqltype = 101;
        invar.sqldata = (char *) &want;
        in.sqld = 1;
        in.sqlvar = &invar;
        memset(outvars, 0, sizeof outvars);
        for (i = 0; i < 4; i++) {
            outvars[i].sqltype = 100;
            outvars[i].sqllen = 40;
            outvars[i].sqldata = cols[i];
            outvars[i].sqlind = &inds[i];
        }
        out.sqld = 4;
        out.sqlvar = outvars;
        EXEC SQL declare lc cursor for p;
        EXEC SQL open lc using descriptor inp;
        show("open using sqlda");
        EXEC SQL fetch lc using descriptor outp;
        printf("fetch using sqlda %ld: [%.6s] [%.8s] [%.3s] %d\n", (long) SQLCODE, cols[0], cols[1],
               cols[3], inds[1]);
        EXEC SQL close lc;
        EXEC SQL create temp table kept (n smallint);
        EXEC SQL prepare keep from "insert into kept values (?)";
        EXEC SQL execute keep using descriptor inp;
        show("execute using sqlda");
        EXEC SQL select n into :num from kept;
        printf("kept %d\n", num);
        EXEC SQL prepare two from "select count(*), min(manu_code) from stock where stock_num = ?";
        out.sqld = 2;
        EXEC SQL execute two into descriptor outp using descriptor inp;
        printf("execute into sqlda %ld: [%.2s] [%.3s]\n", (long) SQLCODE, cols[0], cols[1]);
    }
    free(list);

    /* SET DESCRIPTOR with literals, indicator items. */
    EXEC SQL allocate descriptor 'in' with max 1;
    EXEC SQL set descriptor 'in' COUNT = 1;
    EXEC SQL set descriptor 'in' VALUE 1 TYPE = 2, DATA = 5;
    show("set literal");
    EXEC SQL declare c cursor for p;
    EXEC SQL open c using sql descriptor 'in';
    show("open using literal");
    EXEC SQL fetch c into :num, :text, :name, :state;
    printf("fetched %ld: %d %s\n", (long) SQLCODE, num, name);
    EXEC SQL open c using sql descriptor 'in';
    show("reopen open cursor");
    EXEC SQL fetch c into :num, :text, :name, :state;
    printf("fetched %ld: %d %s\n", (long) SQLCODE, num, name);
    num = 6;
    EXEC SQL open c using :num;
    show("open using host var");
    EXEC SQL fetch c into :num, :text, :name, :state;
    printf("fetched %ld: %d %s\n", (long) SQLCODE, num, name);
    EXEC SQL close c;

    /* A scroll cursor fetched into a descriptor, every way. */
    EXEC SQL prepare all from "select stock_num, manu_code from stock order by stock_num, manu_code";
    EXEC SQL declare sd scroll cursor for all;
    EXEC SQL open sd;
    EXEC SQL fetch last sd using sql descriptor 'd';
    EXEC SQL get descriptor 'd' VALUE 1 :num = DATA;
    EXEC SQL get descriptor 'd' VALUE 2 :name = DATA;
    printf("last into descriptor %ld: %d %s\n", (long) SQLCODE, num, name);
    EXEC SQL fetch prior sd using sql descriptor 'd';
    EXEC SQL get descriptor 'd' VALUE 1 :num = DATA;
    EXEC SQL get descriptor 'd' VALUE 2 :name = DATA;
    printf("prior into descriptor %ld: %d %s\n", (long) SQLCODE, num, name);
    EXEC SQL fetch absolute 2 sd using sql descriptor 'd';
    EXEC SQL get descriptor 'd' :count = COUNT;
    EXEC SQL get descriptor 'd' VALUE 1 :num = DATA;
    EXEC SQL get descriptor 'd' VALUE 2 :name = DATA;
    printf("absolute 2 into descriptor %ld: %d items, %d %s\n", (long) SQLCODE, count, num, name);
    EXEC SQL fetch relative -5 sd using sql descriptor 'd';
    printf("before the first: %ld\n", (long) SQLCODE);
    EXEC SQL close sd;

    EXEC SQL prepare one from "select count(*), max(stock_num) from stock where manu_code = ?";
    strcpy(state, "HRO");
    EXEC SQL execute one into :count, :num using :state;
    printf("execute into %ld: %d %d\n", (long) SQLCODE, count, num);

    EXEC SQL get descriptor 'd' VALUE 2 :ilen = ILENGTH, :itype = ITYPE, :ind = INDICATOR;
    printf("ilength %ld %d %d %d\n", (long) SQLCODE, ilen, itype, ind);

    EXEC SQL insert into nosuch values (1);
    EXEC SQL get diagnostics :count = NUMBER, :more = MORE;
    printf("diag %ld: %d [%s]\n", (long) SQLCODE, count, more);
    EXEC SQL get diagnostics exception 1 :state = RETURNED_SQLSTATE, :cls = CLASS_ORIGIN,
        :sub = SUBCLASS_ORIGIN, :server = SERVER_NAME, :conn = CONNECTION_NAME;
    printf("exc %ld: [%s] [%s] [%s] [%s] [%s]\n", (long) SQLCODE, state, cls, sub, server, conn);
    EXEC SQL select count(*) into :count from stock where stock_num = 99999;
    EXEC SQL get diagnostics exception 1 :state = RETURNED_SQLSTATE;
    printf("after a success: %ld [%s]\n", (long) SQLCODE, state);
    EXEC SQL fetch c into :num;
    EXEC SQL get diagnostics exception 1 :state = RETURNED_SQLSTATE;
    printf("after 400: [%s]\n", state);
    EXEC SQL declare c2 cursor for select stock_num from stock where stock_num = 99999;
    EXEC SQL open c2;
    EXEC SQL fetch c2 into :num;
    EXEC SQL get diagnostics exception 1 :state = RETURNED_SQLSTATE;
    printf("after 100: [%s]\n", state);
    EXEC SQL close database;
    return 0;
}

/* The system catalog follows the schema as it changes: a new table's
 * columns with their codes and lengths, its indexes and constraints, a
 * view and its text; the catalog cannot be written, and a DESCRIBE of a
 * catalog query reports the catalog's types. */
#include <stdio.h>
#include <stdlib.h>
EXEC SQL include sqlca;
EXEC SQL include sqlda;

int main(void)
{
    setvbuf(stdout, 0, _IONBF, 0);
    EXEC SQL BEGIN DECLARE SECTION;
    char name[129], type[2], text[65];
    int tabid, n;
    short colno, coltype, collength, p1, p2, p3;
    EXEC SQL END DECLARE SECTION;
    struct sqlda *d;
    int i;

    EXEC SQL create database syscat;
    EXEC SQL create table parts (id serial not null, code char(6) not null, label varchar(20, 5),
        price decimal(8, 2), weight money(6), made date, at datetime year to minute,
        took interval hour to second, qty smallint, big integer, f float, sf smallfloat,
        notes text, primary key (id));
    EXEC SQL create unique index parts_code on parts (code, made desc);
    EXEC SQL create index parts_qty on parts (qty);
    EXEC SQL create view cheap as select code, price from parts where price < 10;
    EXEC SQL insert into parts (code, price) values ('a1', 5);

    EXEC SQL select tabid, tabtype, ncols, nrows into :tabid, :type, :n, :colno from systables
        where tabname = 'parts';
    printf("parts: tabid %d type %s ncols %d nrows %d\n", tabid, type, n, colno);
    EXEC SQL declare cols cursor for
        select colname, colno, coltype, collength from syscolumns where tabid = :tabid
        order by colno;
    EXEC SQL open cols;
    for (;;) {
        EXEC SQL fetch cols into :name, :colno, :coltype, :collength;
        if (SQLCODE != 0)
            break;
        printf("  %-8.8s %2d coltype %3d collength %d\n", name, colno, coltype, collength);
    }
    /* The indexes made by name: the index a primary key has, if any, is
     * named by the database. */
    EXEC SQL declare idx cursor for
        select idxname, idxtype, part1, part2, part3 from sysindexes where tabid = :tabid
        and idxname in ('parts_code', 'parts_qty') order by idxname;
    EXEC SQL open idx;
    for (;;) {
        EXEC SQL fetch idx into :name, :type, :p1, :p2, :p3;
        if (SQLCODE != 0)
            break;
        printf("  index %-10.10s %s parts %d %d %d\n", name, type, p1, p2, p3);
    }
    EXEC SQL declare cons cursor for
        select constrtype, count(*) from sysconstraints where tabid = :tabid
        group by constrtype order by constrtype;
    EXEC SQL open cons;
    for (;;) {
        EXEC SQL fetch cons into :type, :n;
        if (SQLCODE != 0)
            break;
        printf("  constraints %s: %d\n", type, n);
    }
    EXEC SQL select t.tabtype, v.viewtext into :type, :text from systables t, sysviews v
        where t.tabname = 'cheap' and v.tabid = t.tabid and v.seqno = 0;
    printf("view: %ld type %s text starts [%.20s]\n", (long) SQLCODE, type, text);
    EXEC SQL select count(*) into :n from systables where tabid < 100;
    printf("catalog tables %d\n", n);
    EXEC SQL select username, usertype into :name, :type from sysusers;
    printf("users: %ld type %s\n", (long) SQLCODE, type);

    EXEC SQL insert into systables (tabname) values ('mine');
    printf("insert into systables refused: %s\n", SQLCODE < 0 ? "yes" : "no");
    EXEC SQL delete from syscolumns;
    printf("delete from syscolumns refused: %s\n", SQLCODE < 0 ? "yes" : "no");

    EXEC SQL drop table parts;
    EXEC SQL select count(*) into :n from syscolumns where tabid = :tabid;
    printf("after drop: %d columns left\n", n);

    EXEC SQL prepare q from "select tabname, t.tabid, nrows, created, coltype from systables t, syscolumns c where t.tabid = c.tabid";
    EXEC SQL describe q into d;
    if (SQLCODE != 0) {
        printf("describe %ld %s\n", (long) SQLCODE, sqlca.sqlerrm);
        return 1;
    }
    for (i = 0; i < d->sqld; i++)
        printf("  describe %s type %d len %d\n", d->sqlvar[i].sqlname, d->sqlvar[i].sqltype,
               (int) d->sqlvar[i].sqllen);
    free(d);
    EXEC SQL close database;
    EXEC SQL drop database syscat;
    return 0;
}

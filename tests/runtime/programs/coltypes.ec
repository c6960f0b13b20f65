/* Column types hold when values come as SQL text too: each column keeps its
 * own form or refuses the value, a refused statement changes no row, and a
 * column added by ALTER TABLE is typed like the others. Arithmetic in SQL
 * follows the types: exact quotients, datetime differences and sums, and
 * errors where SQLite alone would answer with a made-up value. An UPDATE
 * from a compound SELECT or one with "*" stores through the types too. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include decimal;
EXEC SQL include datetime;

/* The text of a decimal with right digits after the point (-1: all it
 * has), NUL-terminated in size bytes. */
static int dec_text(dec_t *d, char *buf, int size, int right)
{
    int n, rc = dectoasc(d, buf, size - 1, right);
    for (n = size - 1; n > 0 && buf[n - 1] == ' '; n--)
        ;
    buf[n] = '\0';
    return rc;
}

/* UPDATEs whose values come from a compound SELECT or one with "*", each
 * followed by the row they update. */
static const struct {
    const char *what, *sql;
} updates[] = {
    {"update from a union", "update v set (qty, amount, st) = (select a, m, s from w where k = 1 "
                            "union select a, m, s from w where k = 0) where k = 1"},
    {"update from a union, too big", "update v set (qty, amount, st) = (select a, m, s from w "
                                     "where k = 2 union select a, m, s from w where k = 0)"},
    {"update (k, ...) from *", "update v set (k, qty, amount, st) = (select * from w where k = 3) "
                               "where k = 1"},
    {"update * from *, precision", "update v set * = (select * from w where k = 4) where k = 3"},
};

static void show(const char *what)
{
    printf("%-28s %ld\n", what, (long) SQLCODE);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char st[20], code[20], word[20];
    short qty;
    long day, n;
    double x;
    dec_t amount;
    datetime year to minute at;
    interval hour to minute iv;
    EXEC SQL END DECLARE SECTION;
    char buf[40];
    EXEC SQL BEGIN DECLARE SECTION;
    char sql[200];
    EXEC SQL END DECLARE SECTION;
    size_t i;

    EXEC SQL create database typed;
    EXEC SQL create table t (k integer, st char(2), word varchar(5), qty smallint,
        amount decimal(6, 2), day date, at datetime year to minute, iv interval hour(3) to minute);
    show("create table");

    /* Values as SQL text take each column's form. */
    EXEC SQL insert into t values (1, 'California', 'abcdefg', ' 12 ', '2.675', '07/04/2024',
        '2024-03-25 13:34:59', '100:30');
    show("insert literals");
    EXEC SQL select st, word, qty, amount, day, at, iv into :st, :word, :qty, :amount, :day, :at, :iv
        from t where k = 1;
    show("select them");
    dec_text(&amount, buf, (int) sizeof(buf), -1);
    printf("st [%s] word [%s] qty %d amount %s day %ld", st, word, qty, buf, day);
    dttoasc(&at, buf);
    printf(" at [%s]", buf);
    intoasc(&iv, buf);
    printf(" iv [%s]\n", buf);
    EXEC SQL select count(*) into :n from t where st = 'Ca' and day = mdy(7, 4, 2024);
    printf("found by kept forms: %ld\n", n);

    /* Refused values fail the statement; no row changes. */
    EXEC SQL insert into t (k, qty) values (2, 40000);
    show("smallint out of range");
    EXEC SQL insert into t (k, amount) values (3, 12345.5);
    show("decimal(6,2) precision");
    EXEC SQL insert into t (k, at) values (4, '2024-02-30 10:00');
    show("bad datetime");
    EXEC SQL update t set day = 'soon' where k = 1;
    show("bad date in update");
    EXEC SQL insert into t (k, qty) select k + 10, qty * 3000 from t;
    show("insert select, one too big");
    EXEC SQL select count(*), sum(day) into :n, :day from t;
    printf("rows %ld day %ld\n", n, day);

    /* A column added later is typed too, and a failed ALTER keeps the checks. */
    EXEC SQL alter table t add (due date, size smallint);
    show("alter add list");
    EXEC SQL update t set due = '2024-12-24', size = '7' where k = 1;
    show("update new columns");
    EXEC SQL select due, size into :day, :qty from t where k = 1;
    printf("due %ld size %d\n", day, qty);
    EXEC SQL update t set size = 'big' where k = 1;
    show("new smallint, text");
    EXEC SQL alter table t add qty integer;
    show("alter add existing column");
    EXEC SQL update t set qty = 'x' where k = 1;
    show("old smallint, text");
    EXEC SQL alter table t drop (size);
    show("alter drop list");

    /* Arithmetic. */
    EXEC SQL select 7 / 2 into :x from t where k = 1;
    printf("7 / 2 = %g\n", x);
    EXEC SQL select qty / 0 into :x from t where k = 1;
    show("division by zero");
    EXEC SQL select word + 1 into :x from t where k = 1;
    show("text plus number");
    EXEC SQL select at - datetime (2024-03-20 12:00) year to minute, at + iv into :iv, :at
        from t where k = 1;
    show("datetime arithmetic");
    intoasc(&iv, buf);
    printf("difference [%s]", buf);
    dttoasc(&at, buf);
    printf(" sum [%s]\n", buf);
    EXEC SQL select at + at into :at from t where k = 1;
    show("datetime plus datetime");
    EXEC SQL select count(*) into :n from t where at + interval (1) hour to hour > at;
    printf("rows an hour on: %ld\n", n);

    /* OUTER: every row of the first table, joined or not. */
    EXEC SQL create table u (k integer, note char(4));
    EXEC SQL insert into t (k) values (5);
    EXEC SQL insert into u values (1, 'one');
    EXEC SQL select count(*), count(u.k) into :n, :day from t, outer u where t.k = u.k;
    show("outer join");
    printf("rows %ld joined %ld\n", n, day);
    strcpy(code, "x");
    EXEC SQL select count(*) into :n from t a, outer u b where a.k = b.k and b.note = :code;
    printf("outer join, condition on the outer table: %ld rows\n", n);

    EXEC SQL create table v (k integer, qty smallint, amount decimal(6, 2), st char(2));
    EXEC SQL insert into v values (1, 1, 1, 'x');
    EXEC SQL create table w (k integer, a integer, m decimal(8, 3), s varchar(10));
    EXEC SQL insert into w values (1, 12, 2.675, 'California');
    EXEC SQL insert into w values (2, 40000, 1.5, 'x');
    EXEC SQL insert into w values (3, 7, 1.25, 'Texas');
    EXEC SQL insert into w values (4, 8, 12345.5, 'Ohio');
    for (i = 0; i < sizeof updates / sizeof updates[0]; i++) {
        snprintf(sql, sizeof sql, "%s", updates[i].sql);
        EXEC SQL execute immediate :sql;
        show(updates[i].what);
        EXEC SQL select k, qty, amount, st into :n, :qty, :amount, :st from v;
        dec_text(&amount, buf, (int) sizeof(buf), -1);
        printf("  k %ld qty %d amount %s st [%s]\n", n, qty, buf, st);
    }

    EXEC SQL close database;
    EXEC SQL drop database typed;
    return 0;
}

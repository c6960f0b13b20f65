/* Every host type in both directions: character padding rules, numbers with
 * range checks, decimal and money, date, datetime, interval, locators;
 * indicators, NULLs and truncation. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include sqltypes;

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

static void show(const char *what)
{
    printf("%-26s %ld", what, (long) SQLCODE);
    if (sqlca.sqlwarn.sqlwarn0 == 'W')
        printf(" warn=%c%c%c", sqlca.sqlwarn.sqlwarn0, sqlca.sqlwarn.sqlwarn1,
               sqlca.sqlwarn.sqlwarn3);
    printf("\n");
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char c8[8];
    fixchar f8[8];
    string s8[8];
    varchar v8[8];
    char one;
    short sh;
    int in;
    long lo;
    float fl;
    double db;
    decimal(10, 3) dc;
    money(8, 2) mo;
    date dt;
    datetime year to second ts;
    datetime year to day tday;
    datetime hour to minute thm;
    interval day(3) to second iv;
    interval hour to minute ihm;
    loc_t tx;
    short ind;
    long lind;
    char big[40];
    EXEC SQL END DECLARE SECTION;
    char buf[80];

    EXEC SQL create database hosts;
    EXEC SQL create table h (k integer, c char(10), v varchar(40), s smallint, i integer,
        f float, sf smallfloat, d decimal(10, 3), m money(8, 2), dd date,
        t datetime year to second, iv interval day(3) to second, tx text, b byte);
    show("create table");

    /* Characters: the same 5-letter value into each character type. */
    strcpy(c8, "abc  ");
    EXEC SQL insert into h (k, c, v) values (1, :c8, 'ab  ');
    EXEC SQL select c, c, c, v into :c8, :f8, :s8, :v8 from h where k = 1;
    show("select characters");
    printf("char [%s] fixchar [%.8s] string [%s] varchar [%s]\n", c8, f8, s8, v8);
    EXEC SQL select c into :one from h where k = 1;
    printf("single char [%c]\n", one);

    /* Truncation: the indicator gets the full length, sqlwarn1 is set. */
    EXEC SQL insert into h (k, c) values (2, 'abcdefghij');
    EXEC SQL select c into :c8 :ind from h where k = 2;
    show("truncated char");
    printf("char [%s] indicator %d\n", c8, ind);
    EXEC SQL select c into :f8 :lind from h where k = 2;
    printf("fixchar [%.8s] long indicator %ld\n", f8, lind);

    /* NULL with and without an indicator. */
    EXEC SQL insert into h (k) values (3);
    ind = 5;
    strcpy(c8, "xxxxxxx");
    EXEC SQL select c, s into :c8 :ind, :sh from h where k = 3;
    show("select nulls");
    printf("indicator %d char [%s] short null %d\n", ind, c8, risnull(CSHORTTYPE, (char *) &sh));
    ind = -1;
    strcpy(c8, "ignored");
    EXEC SQL update h set c = :c8 :ind where k = 1;
    EXEC SQL select count(*) into :in from h where k = 1 and c is null;
    printf("null through indicator: %d row\n", in);

    /* Numbers both ways. */
    sh = -32000;
    in = 2000000000;
    lo = 1234567;
    fl = 2.5f;
    db = 1.0 / 3.0;
    EXEC SQL insert into h (k, s, i, f, sf) values (4, :sh, :in, :db, :fl);
    EXEC SQL select s, i, f, sf, i into :sh, :in, :db, :fl, :lo from h where k = 4;
    show("select numbers");
    printf("short %d int %d double %.15f float %.2f long %ld\n", sh, in, db, fl, lo);
    EXEC SQL select i into :sh from h where k = 4;
    show("int into short");
    EXEC SQL select c into :in from h where k = 2;
    show("text into int");
    EXEC SQL select f into :in from h where k = 4;
    show("double into int");
    printf("int %d\n", in);
    strcpy(big, " 42 ");
    EXEC SQL select :big + 1 into :in from h where k = 4;
    show("numeric text into int");
    printf("int %d\n", in);

    /* Decimal and money keep their digits; money has two decimals. */
    deccvasc("1234567.125", (int) strlen("1234567.125"), &dc);
    deccvasc("99.5", (int) strlen("99.5"), &mo);
    EXEC SQL insert into h (k, d, m) values (5, :dc, :mo);
    EXEC SQL select d, m, m into :dc, :mo, :c8 from h where k = 5;
    show("select decimal");
    dec_text(&dc, buf, sizeof buf, -1);
    printf("decimal %s", buf);
    dec_text(&mo, buf, sizeof buf, 2);
    printf(" money %s char [%s]\n", buf, c8);
    deccvasc("12345678901234567890.123456789012", 33, &dc);
    EXEC SQL insert into h (k, v) values (6, :dc);
    EXEC SQL select v into :big from h where k = 6;
    printf("32 digits [%s]\n", big);

    /* Dates: day numbers; text in the month/day/year form. */
    {
        int2 mdy[3] = {2, 29, 2024};
        int4 day;
        rmdyjul(mdy, &day);
        dt = day;
    }
    printf("day number %ld\n", dt);
    EXEC SQL insert into h (k, dd) values (7, :dt);
    EXEC SQL select dd, dd into :lo, :big from h where k = 7;
    show("select date");
    printf("date %ld text [%s]\n", lo, big);
    EXEC SQL select dd into :dt from h where k = 1;
    printf("null date is null: %d\n", risnull(CDATETYPE, (char *) &dt));

    /* Datetime and interval with qualifiers. */
    dtcvasc("2024-05-17 10:30:45", &ts);
    incvasc("12 03:04:05", &iv);
    EXEC SQL insert into h (k, t, iv) values (8, :ts, :iv);
    EXEC SQL select t, t, t, t, iv, iv into :ts, :tday, :thm, :big, :iv, :ihm from h where k = 8;
    show("select datetime");
    dttoasc(&ts, buf);
    printf("year to second [%s]", buf);
    dttoasc(&tday, buf);
    printf(" year to day [%s]", buf);
    dttoasc(&thm, buf);
    printf(" hour to minute [%s] text [%s]\n", buf, big);
    intoasc(&iv, buf);
    printf("interval [%s]", buf);
    intoasc(&ihm, buf);
    printf(" as hour to minute [%s]\n", buf);

    /* Text through a locator the runtime allocates. */
    memset(&tx, 0, sizeof tx);
    tx.loc_loctype = LOCMEMORY;
    tx.loc_type = SQLTEXT;
    tx.loc_buffer = "a text of some length";
    tx.loc_size = (int4) strlen(tx.loc_buffer);
    EXEC SQL insert into h (k, tx) values (9, :tx);
    memset(&tx, 0, sizeof tx);
    tx.loc_loctype = LOCMEMORY;
    tx.loc_bufsize = -1;
    EXEC SQL select tx into :tx from h where k = 9;
    show("select text");
    printf("locator %ld [%s] owned %d\n", (long) tx.loc_size, tx.loc_buffer, tx.loc_mflags & LOC_ALLOC);
    free(tx.loc_buffer);
    tx.loc_buffer = 0;
    tx.loc_bufsize = -1;
    tx.loc_mflags = 0;
    EXEC SQL select tx into :tx from h where k = 1;
    printf("null locator %d\n", tx.loc_indicator);

    /* More host variables than columns: a warning. */
    EXEC SQL select k into :in, :lo from h where k = 1;
    show("fewer columns");
    EXEC SQL close database;
    EXEC SQL drop database hosts;
    return 0;
}

/* CAST to the dialect's own types converts a value as a column of that
 * type stores it: a DATE from its text, a DECIMAL rounded to its scale, a
 * CHAR cut to its length, a DATETIME or INTERVAL to its qualifier. A value
 * such a column would refuse fails with the error that storing it gives. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;

static void show(const char* what, const char* value)
{
    printf("%-26s %6ld  %s\n", what, (long) SQLCODE, SQLCODE == 0 ? value : "");
}

static const char* const cases[][2] = {
    {"date from iso text", "cast('2024-01-31' as date)"},
    {"date from mdy text", "cast('01/31/2024' as date)"},
    {"not a date", "cast('soon' as date)"},
    {"decimal(5,2) rounds", "cast(3.14159 as decimal(5,2))"},
    {"decimal(5,2) too wide", "cast(12345.6 as decimal(5,2))"},
    {"decimal(4,1) of text", "cast('-7.25' as decimal(4,1))"},
    {"char(3) of a number", "cast(123456 as char(3))"},
    {"varchar(4)", "cast('abcdef' as varchar(4))"},
    {"smallint, then + 1", "cast('42' as smallint) + 1"},
    {"integer of a word", "cast('abc' as integer)"},
    {"smallint out of range", "cast(70000 as smallint)"},
    {"integer of 9.99", "cast(9.99 as integer)"},
    {"int8", "cast('9000000000' as int8)"},
    {"boolean", "cast(1 as boolean)"},
    {"datetime year to minute", "cast('2024-01-31 10:20:30' as datetime year to minute)"},
    {"datetime year to second", "cast('2024-01-31' as datetime year to second)"},
    {"datetime hour to minute", "cast('10:20:30' as datetime hour to minute)"},
    {"money(8,2)", "cast('12.345' as money(8,2))"},
    {"interval day to minute", "cast('5 10:30' as interval day to minute)"},
    {"interval hour(3) to minute", "cast('100:30' as interval hour(3) to minute)"},
    {"null", "cast(null as date)"},
    {"nested", "cast(cast(123456 as char(3)) as integer) * 2"},
    {"sum of decimals", "cast(0.125 as decimal(6,2)) + cast(0.125 as decimal(6,2))"},
};

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char t[41];
    char stmt[200];
    char when[11];
    int n;
    EXEC SQL END DECLARE SECTION;
    size_t i;

    EXEC SQL database stores7;
    for (i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        /* One row, so that each SELECT gives one value. */
        snprintf(stmt, sizeof stmt, "select %s from state where code = 'CA'", cases[i][1]);
        /* A server may find a refused constant while it prepares. */
        EXEC SQL prepare one from :stmt;
        t[0] = '\0';
        if (SQLCODE == 0) EXEC SQL execute one into :t;
        show(cases[i][0], t);
    }

    strcpy(when, "05/01/2024");
    EXEC SQL select count(*) into :n from orders where order_date >= cast(:when as date);
    sprintf(t, "%d", n);
    show("host variable as date", t);
    EXEC SQL select count(*) into :n from orders
        where order_date >= cast('2024-05-01' as date);
    sprintf(t, "%d", n);
    show("date literal in where", t);
    EXEC SQL select count(*) into :n from orders
        where cast(order_date as datetime year to day) >= cast('2024-05-01' as datetime year to day);
    sprintf(t, "%d", n);
    show("datetimes in where", t);
    EXEC SQL select cast(ship_weight as decimal(4,0)) into :t from orders where order_num = 1001;
    show("decimal(4,0) of a column", t);
    return 0;
}

/* Values beyond their type's range are refused with the type's error, in
 * SQL: a DATE holds the days of the years 1 to 9999 only, EXTEND of a day
 * number past 9999-12-31 is no date, datetime arithmetic stays within those
 * years (before 1900 included), and an interval's leading field longer than
 * any qualifier allows is refused rather than cut. */
#include <stdio.h>
EXEC SQL include sqlca;

static void show(const char *what)
{
    printf("%-40s %ld\n", what, (long) SQLCODE);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char s[40];
    long day;
    date d;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL create database ranges;
    EXEC SQL create table t (k integer, d date, i interval day(9) to day);
    EXEC SQL insert into t (k, d) values (1, 9223372036854775807);
    show("date 9223372036854775807");
    EXEC SQL insert into t (k, d) values (2, -9223372036854775807 - 1);
    show("date -9223372036854775808");
    EXEC SQL insert into t (k, d) values (3, mdy(12, 31, 9999) + 1);
    show("date after 9999-12-31");
    EXEC SQL insert into t (k, d) values (4, mdy(1, 1, 1) - 1);
    show("date before 0001-01-01");
    EXEC SQL insert into t (k, d) values (5, 1e300);
    show("date 1e300");
    EXEC SQL insert into t (k, d) values (6, mdy(12, 31, 9999));
    show("date 9999-12-31");
    EXEC SQL insert into t (k, d) values (7, mdy(1, 1, 1));
    show("date 0001-01-01");
    EXEC SQL update t set d = d + 1 where k = 6;
    show("update past 9999-12-31");
    EXEC SQL select count(*) into :day from t;
    printf("rows %ld\n", day);

    EXEC SQL select extend(mdy(12, 31, 9999) + 1, year to day) into :s from t where k = 6;
    show("extend of the day after 9999-12-31");
    EXEC SQL select extend(mdy(12, 31, 9999), year to day) into :s from t where k = 6;
    printf("%-40s %ld [%s]\n", "extend of 9999-12-31", (long) SQLCODE, s);
    EXEC SQL select year(9223372036854775807) into :day from t where k = 6;
    show("year of 9223372036854775807");
    EXEC SQL select 9223372036854775807 into :d from t where k = 6;
    show("fetched into a date");
    EXEC SQL select datetime(9999-12-31 23:00) year to minute + interval(0 01:00) day to minute
        into :s from t where k = 6;
    show("datetime past 9999-12-31");
    EXEC SQL select datetime(1850-03-01 00:00) year to minute - interval(1 00:01) day to minute
        into :s from t where k = 6;
    printf("%-40s %ld [%s]\n", "datetime before 1900", (long) SQLCODE, s);

    EXEC SQL insert into t (k, i) values (8, '12345678901');
    show("interval of 11 digits");
    EXEC SQL insert into t (k, i) values (9, '1234567890');
    show("interval of 10 digits");
    EXEC SQL insert into t (k, i) values (10, '123456789');
    show("interval of 9 digits");
    EXEC SQL insert into t (k, i) values (11, interval(12345678901) day(9) to day);
    show("interval literal of 11 digits");
    EXEC SQL select i into :s from t where k = 10;
    printf("%-40s %ld [%s]\n", "kept", (long) SQLCODE, s);
    EXEC SQL close database;
    EXEC SQL drop database ranges;
    return 0;
}

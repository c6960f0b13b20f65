/* A column left out of an INSERT takes its DEFAULT in the form its type
 * keeps: a quoted date as a date, a decimal rounded to its scale; and a
 * refused value is refused whether it is given or left to a default. */
#include <stdio.h>
EXEC SQL include sqlca;

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    long day, n;
    double amount;
    char c[8];
    EXEC SQL END DECLARE SECTION;

    EXEC SQL create database defaults;
    EXEC SQL create table d (k integer, due date default '07/04/2024', c char(3) default 'xyz',
        amount decimal(5, 1) default 2.25, n smallint default 7);
    EXEC SQL insert into d (k) values (1);
    printf("insert with defaults: %ld\n", (long) SQLCODE);
    EXEC SQL select due, c, amount, n into :day, :c, :amount, :n from d where k = 1;
    printf("due %ld c [%s] amount %g n %ld\n", day, c, amount, n);
    EXEC SQL select count(*) into :n from d where due = mdy(7, 4, 2024);
    printf("found by its date: %ld\n", n);
    EXEC SQL insert into d (k, n) values (2, 40000);
    printf("smallint out of range: %ld\n", (long) SQLCODE);
    EXEC SQL insert into d (k) select k + 10 from d;
    printf("insert select with defaults: %ld %ld\n", (long) SQLCODE, (long) sqlca.sqlerrd[2]);
    EXEC SQL select count(*) into :n from d where amount = 2.3;
    printf("rows with the rounded default: %ld\n", n);
    EXEC SQL close database;
    EXEC SQL drop database defaults;
    return 0;
}

/* whenevr - error handling the way the batch jobs do it: WHENEVER with
 * GOTO, GO TO with a colon, CALL, CONTINUE and STOP, for SQLERROR, NOT
 * FOUND and SQLWARNING, and how each setting carries on down the file
 * until the next one. The last statement fails under STOP, so the program
 * ends with status 1 after its cleanup. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;

static int warnings;

static void note_warning(void)
{
    warnings++;
    printf("  warning: sqlwarn0 %c sqlwarn1 %c\n", sqlca.sqlwarn.sqlwarn0,
           sqlca.sqlwarn.sqlwarn1 ? sqlca.sqlwarn.sqlwarn1 : '-');
}

static void note_error(void)
{
    printf("  error handler: %ld\n", (long) SQLCODE);
}

/* Looks a customer up; NOT FOUND jumps to the label of this function. */
static int lookup(long num)
{
    EXEC SQL BEGIN DECLARE SECTION;
    long key = num;
    char lname[16];
    char tiny[4];
    EXEC SQL END DECLARE SECTION;

    EXEC SQL whenever not found goto missing;
    EXEC SQL whenever sqlwarning call note_warning;
    EXEC SQL select lname, company into :lname, :tiny from customer
        where customer_num = :key;
    printf("customer %ld: %s, company cut to [%s]\n", num, lname, tiny);
    EXEC SQL whenever sqlwarning continue;
    return 1;
missing:
    printf("customer %ld: not found\n", num);
    return 0;
}
/* WHENEVER acts on the text that follows it, across function boundaries:
 * the label of lookup must not be used by the functions below. */
EXEC SQL whenever not found continue;

static int bad_table(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL whenever sqlerror go to :failed;
    EXEC SQL select count(*) into :n from no_such_table;
    printf("not reached\n");
    return 0;
failed:
    printf("bad table: %ld\n", (long) SQLCODE);
    return -1;
}
EXEC SQL whenever sqlerror continue;

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    EXEC SQL END DECLARE SECTION;
    int found = 0;

    EXEC SQL database stores7;
    found += lookup(101);
    found += lookup(555);
    found += lookup(102);
    printf("found %d, warnings %d\n", found, warnings);

    bad_table();
    EXEC SQL whenever sqlerror call note_error;
    EXEC SQL whenever not found continue;
    EXEC SQL insert into state values ('CA', 'Again');
    EXEC SQL select count(*) into :n from state where code = 'ZZ';
    printf("states ZZ: %d (%ld)\n", n, (long) SQLCODE);
    EXEC SQL delete from state where code = 'ZZ';
    printf("delete nothing: %ld, rows %ld\n", (long) SQLCODE, (long) sqlca.sqlerrd[2]);

    EXEC SQL whenever sqlerror continue;
    EXEC SQL update nowhere set x = 1;
    printf("continue past: %ld\n", (long) SQLCODE);

    EXEC SQL whenever sqlerror stop;
    EXEC SQL select count(*) into :n from customer;
    printf("customers: %d\n", n);
    fflush(stdout);
    EXEC SQL drop table nowhere;
    printf("not reached either\n");
    return 0;
}

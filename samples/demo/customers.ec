/*
 * customers - a small tour of the customer table of stores7: lists the
 * customers of one state through a cursor, inserts a customer, updates and
 * deletes it, and shows each step's outcome.
 *
 *   dcc -o customers customers.ec && DBPATH=<dir of stores7.db> ./customers
 */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;

static void report(const char *what)
{
    char text[257];
    if (SQLCODE < 0) {
        rgetmsg((int) SQLCODE, text, (int) sizeof(text));
        printf("%s failed: %ld: ", what, (long) SQLCODE);
        printf(text, sqlca.sqlerrm);
        printf("\n");
    } else {
        printf("%s: status %ld, %ld row(s)\n", what, (long) SQLCODE, (long) sqlca.sqlerrd[2]);
    }
}

static void list(const char *state_code)
{
    EXEC SQL BEGIN DECLARE SECTION;
    long num;
    string fname[16], lname[16], city[16];
    char state[3];
    EXEC SQL END DECLARE SECTION;

    strcpy(state, state_code);
    EXEC SQL declare by_state cursor for
        select customer_num, fname, lname, city from customer where state = :state
        order by customer_num;
    EXEC SQL open by_state;
    for (;;) {
        EXEC SQL fetch by_state into :num, :fname, :lname, :city;
        if (SQLCODE != 0)
            break;
        printf("  %ld %s %s, %s\n", num, fname, lname, city);
    }
    if (SQLCODE < 0)
        report("fetch");
    EXEC SQL close by_state;
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    long num;
    string lname[16], city[16];
    EXEC SQL END DECLARE SECTION;

    EXEC SQL database stores7;
    report("database stores7");
    if (SQLCODE < 0)
        return 1;

    printf("customers in Washington:\n");
    list("WA");

    EXEC SQL insert into customer (customer_num, fname, lname, company, city, state)
        values (0, "Ines", "Harlow", "Harlow Hiking", "Bayport", "WA");
    report("insert");
    num = sqlca.sqlerrd[1];
    printf("new customer number %ld\n", num);
    list("WA");

    EXEC SQL update customer set city = "Cedar Falls" where customer_num = :num;
    report("update");
    EXEC SQL select lname, city into :lname, :city from customer where customer_num = :num;
    report("select");
    printf("  %ld %s now lives in %s\n", num, lname, city);

    EXEC SQL delete from customer where customer_num = :num;
    report("delete");
    EXEC SQL select lname into :lname from customer where customer_num = :num;
    report("select after delete");
    list("WA");

    EXEC SQL close database;
    report("close database");
    return 0;
}

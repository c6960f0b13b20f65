/*
 * storekit_check - calls the six storekit functions against a fresh stores7
 * and checks records, status codes and texts.
 *
 *   storekit_check EMPTY_DIR STORES_DIR
 *
 * EMPTY_DIR holds no database (OpenStore must fail there); STORES_DIR holds
 * a fresh stores7.db. Prints one line per failed check and exits 1 if any.
 */
#define _POSIX_C_SOURCE 200112L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "storekit.h"

/* Drives the storekit calls through one fixed sequence: a failed open, a good open, reads, an
   insert, update and delete of customer 500, and two closes. The steps depend on each other, since
   later ones use the open database and the row that earlier ones left. Mismatches are printed and
   counted in failures, and the run goes on, so one early fault can cause several lines. The count
   decides the exit status. */
static int failures = 0;

static void expect_code(const char *what, long got, long want)
{
    if (got != want) {
        printf("FAIL %s: status %ld, expected %ld\n", what, got, want);
        failures++;
    }
}

/* Compares up to the terminating NUL, so bytes after it in a fixed-size field do not matter. */
static void expect_text(const char *what, const char *got, const char *want)
{
    if (strcmp(got, want) != 0) {
        printf("FAIL %s: \"%s\", expected \"%s\"\n", what, got, want);
        failures++;
    }
}

/* Clears the whole record first, so bytes behind each text are zero. The copies are unchecked:
   names and city must fit their 16-byte fields, which leaves 15 characters. */
static void fill(struct store_customer *c, long num, const char *fname, const char *lname,
                 const char *city)
{
    memset(c, 0, sizeof *c);
    c->customer_num = num;
    strcpy(c->fname, fname);
    strcpy(c->lname, lname);
    strcpy(c->company, "Test Goods");
    strcpy(c->address1, "1 Main Street");
    strcpy(c->address2, "");
    strcpy(c->city, city);
    strcpy(c->state, "CA");
    strcpy(c->zipcode, "94000");
    strcpy(c->phone, "555-0199");
}

int main(int argc, char **argv)
{
    /* The union reserves the full STORE_RECORD_SIZE that the interface demands, while c still
       gives typed access to the start of it. */
    union {
        struct store_customer c;
        char room[STORE_RECORD_SIZE];
    } rec;
    struct store_customer *c = &rec.c;
    struct store_status st;

    if (argc != 3) {
        fprintf(stderr, "usage: storekit_check EMPTY_DIR STORES_DIR\n");
        return 2;
    }

    /* A missing database: the code and a text ready to show. */
    setenv("DBPATH", argv[1], 1);
    expect_code("OpenStore without a database", OpenStore(&st), -329);
    /* The status block is reused by every call, so its code and text have to be checked before the
       next one. */
    expect_code("status block code", st.code, -329);
    expect_text("OpenStore text", st.text,
                "Error Code\t: -329\nMessage\t: Database (stores7) not found or no permission to "
                "open it.");

    setenv("DBPATH", argv[2], 1);
    expect_code("OpenStore", OpenStore(&st), 0);
    expect_text("OpenStore text", st.text, "");

    /* A customer of the demonstration data. */
    memset(&rec, 'x', sizeof rec);
    /* The record was just filled with 'x', so a field the call leaves alone cannot pass by
       accident; only the key is set. */
    c->customer_num = 101;
    expect_code("SelectStore 101", SelectStore(c, &st), 0);
    expect_text("fname", c->fname, "Alma");
    expect_text("lname", c->lname, "Brindle");
    expect_text("company", c->company, "Brindle Racquets");
    expect_text("address2", c->address2, "");
    expect_text("city", c->city, "Lakemont");
    expect_text("state", c->state, "CA");
    expect_text("phone", c->phone, "415-555-0101");
    /* The 11 reserved bytes must still hold the fill from before the call. */
    if (memcmp(c->reserved, "xxxxxxxxxxx", sizeof c->reserved) != 0) {
        printf("FAIL the reserved field was written\n");
        failures++;
    }

    /* A missing customer: 100 and an empty text. */
    c->customer_num = 999;
    expect_code("SelectStore 999", SelectStore(c, &st), 100);
    expect_text("SelectStore 999 text", st.text, "");

    /* Insert, read back, update (the number is the tenth value), delete. */
    fill(c, 500, "Nora", "Quill", "Eastfield");
    expect_code("InsertStore 500", InsertStore(c, &st), 0);
    /* The row from the line above is still there, so the same number must be refused as a
       duplicate. */
    expect_code("InsertStore 500 again", InsertStore(c, &st), -239);
    /* Only the beginning of the message is compared; whatever follows it may vary. */
    if (strncmp(st.text, "Error Code\t: -239\nMessage\t: Could not insert new row", 51) != 0) {
        printf("FAIL duplicate text: \"%s\"\n", st.text);
        failures++;
    }
    /* Wiping the record makes sure that the name checked below comes from the database and not
       from fill. */
    memset(c, 0, sizeof *c);
    c->customer_num = 500;
    expect_code("SelectStore 500", SelectStore(c, &st), 0);
    expect_text("inserted lname", c->lname, "Quill");
    /* Same number, new last name and city: these two changed values are what the read below looks
       for. */
    fill(c, 500, "Nora", "Quillon", "Westfield");
    expect_code("UpdateStore 500", UpdateStore(c, &st), 0);
    memset(c, 0, sizeof *c);
    c->customer_num = 500;
    expect_code("SelectStore 500 after update", SelectStore(c, &st), 0);
    expect_text("updated lname", c->lname, "Quillon");
    expect_text("updated city", c->city, "Westfield");
    expect_code("DeleteStore 500", DeleteStore(c, &st), 0);
    expect_code("SelectStore 500 after delete", SelectStore(c, &st), 100);

    expect_code("CloseStore", CloseStore(&st), 0);
    /* The second close has no open database left and must report that. */
    expect_code("CloseStore twice", CloseStore(&st), -349);
    expect_text("CloseStore twice text", st.text,
                "Error Code\t: -349\nMessage\t: Database not selected yet.");

    if (failures == 0)
        printf("storekit: all checks passed\n");
    return failures ? 1 : 0;
}

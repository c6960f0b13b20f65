/*
 * storekit - the customer table of the stores7 database, one customer at a
 * time. Every function runs one embedded statement and reports through the
 * caller's status block; see storekit.h.
 */
#include <stdio.h>
#include <string.h>

#include "storekit.h"

EXEC SQL include sqlca;

/* Copies a text into a field of the given size, always terminated. */
static void copy_field(char *to, const char *from, size_t size)
{
    size_t n = strlen(from);
    if (n >= size)
        n = size - 1;
    memcpy(to, from, n);
    to[n] = '\0';
}

/* Copies a fetched CHAR value without the blanks that pad it. */
static void copy_trimmed(char *to, const char *from, size_t size)
{
    size_t n;
    copy_field(to, from, size);
    n = strlen(to);
    while (n > 0 && to[n - 1] == ' ')
        to[--n] = '\0';
}

/* The message of the last error with the text of sqlca put in for its %s.
 * The catalog text is used as a template, not as a printf format, so a
 * stray conversion in it cannot read arguments that are not there. */
static void format_message(char *out, size_t size, const char *templ, const char *insert)
{
    size_t k = 0;
    const char *p = templ;
    int inserted = 0;
    while (*p && k + 1 < size) {
        if (p[0] == '%' && p[1] == 's' && !inserted) {
            const char *q = insert;
            while (*q && k + 1 < size)
                out[k++] = *q++;
            inserted = 1;
            p += 2;
        } else if (p[0] == '%' && p[1] == '%') {
            out[k++] = '%';
            p += 2;
        } else {
            out[k++] = *p++;
        }
    }
    out[k] = '\0';
}

static long finish(struct store_status *status)
{
    status->text[0] = '\0';
    status->code = 0;
    if (SQLCODE < 0) {
        char templ[257];
        char message[400];
        rgetmsg((int) SQLCODE, templ, (int) sizeof(templ));
        format_message(message, sizeof(message), templ, sqlca.sqlerrm);
        /* The text is cut to the block's 259 characters. */
        int k = snprintf(status->text, sizeof(status->text), "Error Code\t: %ld\nMessage\t: ",
                         (long) SQLCODE);
        if (k > 0 && (size_t) k < sizeof(status->text))
            copy_field(status->text + k, message, sizeof(status->text) - (size_t) k);
    }
    status->code = SQLCODE;
    return status->code;
}

long OpenStore(struct store_status *status)
{
    EXEC SQL database stores7;
    return finish(status);
}

long CloseStore(struct store_status *status)
{
    EXEC SQL close database;
    return finish(status);
}

long SelectStore(struct store_customer *customer, struct store_status *status)
{
    EXEC SQL BEGIN DECLARE SECTION;
    long num;
    char fname[16];
    char lname[16];
    char company[21];
    char address1[21];
    char address2[21];
    char city[16];
    char state[3];
    char zipcode[6];
    char phone[19];
    EXEC SQL END DECLARE SECTION;

    num = customer->customer_num;
    EXEC SQL select customer_num, fname, lname, company, address1, address2, city, state,
        zipcode, phone
        into :num, :fname, :lname, :company, :address1, :address2, :city, :state, :zipcode,
        :phone
        from customer where customer_num = :num;
    if (SQLCODE == 0) {
        customer->customer_num = num;
        copy_trimmed(customer->fname, fname, sizeof(customer->fname));
        copy_trimmed(customer->lname, lname, sizeof(customer->lname));
        copy_trimmed(customer->company, company, sizeof(customer->company));
        copy_trimmed(customer->address1, address1, sizeof(customer->address1));
        copy_trimmed(customer->address2, address2, sizeof(customer->address2));
        copy_trimmed(customer->city, city, sizeof(customer->city));
        copy_trimmed(customer->state, state, sizeof(customer->state));
        copy_trimmed(customer->zipcode, zipcode, sizeof(customer->zipcode));
        copy_trimmed(customer->phone, phone, sizeof(customer->phone));
    }
    return finish(status);
}

long InsertStore(struct store_customer *customer, struct store_status *status)
{
    EXEC SQL BEGIN DECLARE SECTION;
    long num;
    char fname[16];
    char lname[16];
    char company[21];
    char address1[21];
    char address2[21];
    char city[16];
    char state[3];
    char zipcode[6];
    char phone[19];
    EXEC SQL END DECLARE SECTION;

    num = customer->customer_num;
    copy_field(fname, customer->fname, sizeof(fname));
    copy_field(lname, customer->lname, sizeof(lname));
    copy_field(company, customer->company, sizeof(company));
    copy_field(address1, customer->address1, sizeof(address1));
    copy_field(address2, customer->address2, sizeof(address2));
    copy_field(city, customer->city, sizeof(city));
    copy_field(state, customer->state, sizeof(state));
    copy_field(zipcode, customer->zipcode, sizeof(zipcode));
    copy_field(phone, customer->phone, sizeof(phone));
    EXEC SQL insert into customer (customer_num, fname, lname, company, address1, address2,
        city, state, zipcode, phone)
        values (:num, :fname, :lname, :company, :address1, :address2, :city, :state,
        :zipcode, :phone);
    return finish(status);
}

long UpdateStore(struct store_customer *customer, struct store_status *status)
{
    EXEC SQL BEGIN DECLARE SECTION;
    long num;
    char fname[16];
    char lname[16];
    char company[21];
    char address1[21];
    char address2[21];
    char city[16];
    char state[3];
    char zipcode[6];
    char phone[19];
    EXEC SQL END DECLARE SECTION;

    num = customer->customer_num;
    copy_field(fname, customer->fname, sizeof(fname));
    copy_field(lname, customer->lname, sizeof(lname));
    copy_field(company, customer->company, sizeof(company));
    copy_field(address1, customer->address1, sizeof(address1));
    copy_field(address2, customer->address2, sizeof(address2));
    copy_field(city, customer->city, sizeof(city));
    copy_field(state, customer->state, sizeof(state));
    copy_field(zipcode, customer->zipcode, sizeof(zipcode));
    copy_field(phone, customer->phone, sizeof(phone));
    EXEC SQL update customer set (fname, lname, company, address1, address2, city, state,
        zipcode, phone)
        = (:fname, :lname, :company, :address1, :address2, :city, :state, :zipcode, :phone)
        where customer_num = :num;
    return finish(status);
}

long DeleteStore(struct store_customer *customer, struct store_status *status)
{
    EXEC SQL BEGIN DECLARE SECTION;
    long num;
    EXEC SQL END DECLARE SECTION;

    num = customer->customer_num;
    EXEC SQL delete from customer where customer_num = :num;
    return finish(status);
}

/* custmnt - customer maintenance in the "$" form: adds customers (the
 * serial number comes back in sqlca), corrects them through an update
 * cursor, removes them again, and shows that a rolled-back transaction
 * leaves nothing behind. Errors go to a handler named by WHENEVER CALL. */
#include <stdio.h>
#include <string.h>
$include sqlca;

$define CITY_LEN 16;

static int errors;

static void on_error(void)
{
    errors++;
    printf("  error %ld\n", (long) SQLCODE);
}

$BEGIN DECLARE SECTION;
struct new_customer {
    char fname[16];
    char lname[16];
    fixchar company[20];
    string city[CITY_LEN];
    char state[3];
    varchar phone[19];
};
$END DECLARE SECTION;

static const struct new_customer fresh[] = {
    {"Ansgar", "Pohl", "Pohl Paddles", "Lakemont", "CA", "415-555-0901"},
    {"Brita", "Nyquist", "Nyquist Nets", "Bayport", "WA", "425-555-0902"},
    {"Cyprian", "Lowe", "Lowe Lacrosse", "Ashby", "CA", "650-555-0903"},
};

static long add_customer(const struct new_customer *c)
{
    $BEGIN DECLARE SECTION;
    long num;
    struct new_customer row;
    $END DECLARE SECTION;

    row = *c;
    /* A fixchar is blank-filled to its size, without a terminator. */
    memset(row.company, ' ', sizeof(row.company));
    memcpy(row.company, c->company, strlen(c->company));
    num = 0;
    $insert into customer (customer_num, fname, lname, company, city, state, phone)
        values (:num, :row.fname, :row.lname, :row.company, :row.city, :row.state,
                :row.phone);
    return SQLCODE == 0 ? (long) sqlca.sqlerrd[1] : -1;
}

int main(void)
{
    $BEGIN DECLARE SECTION;
    long num, first = 0;
    int count;
    char lname[16];
    string city[CITY_LEN];
    varchar phone[19];
    short phone_ind;
    $END DECLARE SECTION;
    int i;

    $whenever sqlerror call on_error;
    $database stores7;

    $begin work;
    for (i = 0; i < 3; i++) {
        long n = add_customer(&fresh[i]);
        printf("added customer %ld\n", n);
        if (i == 0)
            first = n;
    }
    $commit work;

    /* A duplicate key is an error; the handler counts it and we go on. */
    num = first;
    $insert into customer (customer_num, lname) values (:num, 'Twice');
    printf("duplicate insert: %ld, errors %d\n", (long) SQLCODE, errors);

    /* Upper-case the new customers' cities through an update cursor. */
    $declare upd cursor for
        select customer_num, city, phone from customer
        where customer_num >= :first for update of city, phone;
    $begin work;
    $open upd;
    for (;;) {
        $fetch upd into :num, :city, :phone :phone_ind;
        if (SQLCODE == SQLNOTFOUND)
            break;
        for (i = 0; city[i]; i++)
            if (city[i] >= 'a' && city[i] <= 'z')
                city[i] = (char) (city[i] - 'a' + 'A');
        printf("customer %ld: city [%s] phone [%s]%s\n", num, city, phone,
               phone_ind ? " null" : "");
        if (num == first + 1) {
            $update customer set phone = null where current of upd;
        } else {
            $update customer set city = :city where current of upd;
        }
        printf("  updated %ld row(s)\n", (long) sqlca.sqlerrd[2]);
    }
    $close upd;
    $commit work;

    $select count(*) into :count from customer where city = 'LAKEMONT' or city = 'ASHBY';
    printf("upper-case cities: %d\n", count);
    num = first + 1;
    $select phone into :phone :phone_ind from customer where customer_num = :num;
    printf("phone of %ld is %s\n", num, phone_ind < 0 ? "null" : phone);

    /* A rolled-back delete keeps the rows. */
    $begin work;
    $delete from customer where customer_num >= :first;
    printf("deleted %ld, then rolled back\n", (long) sqlca.sqlerrd[2]);
    $rollback work;
    $select count(*) into :count from customer where customer_num >= :first;
    printf("still there: %d\n", count);

    $begin work;
    $delete from customer where customer_num >= :first;
    $commit work;
    $select count(*) into :count from customer;
    printf("customers after delete: %d\n", count);

    /* Committing outside a transaction is an error. */
    $commit work;
    strcpy(lname, "none");
    $select lname into :lname from customer where customer_num = :first;
    printf("lookup of a deleted customer: %ld [%s]\n", (long) SQLCODE, lname);
    printf("errors seen: %d\n", errors);
    $close database;
    return 0;
}

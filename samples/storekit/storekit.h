/*
 * storekit.h - six functions over the customer table of the stores7
 * demonstration database: open and close the database, and select, insert,
 * update and delete one customer by number. Each reports its outcome in the
 * caller's status block (a text ready to show and the status code) and
 * returns the status code: 0, 100 when no customer was found, or the
 * runtime's negative error number.
 */
#ifndef STOREKIT_H
#define STOREKIT_H

#ifdef __cplusplus
extern "C" {
#endif

/* A customer as the caller holds it; texts are NUL-terminated. The caller
 * reserves STORE_RECORD_SIZE bytes for it. */
struct store_customer {
    long customer_num;
    char reserved[11]; /* neither read nor written */
    char fname[16];
    char lname[16];
    char company[21];
    char address1[21];
    char address2[21];
    char city[16];
    char state[3];
    char zipcode[6];
    char phone[19];
};
#define STORE_RECORD_SIZE 256

struct store_status {
    char text[260]; /* empty, or the error's code and message */
    long code;      /* the status code the function returned */
};

long OpenStore(struct store_status* status);
long SelectStore(struct store_customer* customer, struct store_status* status);
long InsertStore(struct store_customer* customer, struct store_status* status);
long UpdateStore(struct store_customer* customer, struct store_status* status);
long DeleteStore(struct store_customer* customer, struct store_status* status);
long CloseStore(struct store_status* status);

#ifdef __cplusplus
}
#endif

#endif

/* Shared definitions of the store programs: field sizes, the order line
 * record and the error reporter. */
#ifndef SHOP_H
#define SHOP_H
#include <stdio.h>
#include <stdlib.h>

#define NAME_LEN 16
#define STATE_LEN 3

/* Prints the failing statement's name and SQLCODE with its message. */
static void sql_fail(const char *what)
{
    char msg[256];
    rgetmsg((int) SQLCODE, msg, (int) sizeof(msg));
    printf("%s failed: %ld\n", what, (long) SQLCODE);
}
#endif

/*
 * setconn.ec - keeps two databases open at once in connection contexts.
 *
 * sqlctxnew makes a context with a connection of its own, sqlctxset makes
 * it current (the statements that follow act on its database), sqlctxfree
 * closes it. sqlexit closes every connection.
 */
#include "showcase.h"
EXEC SQL include sqlca;

void demo_setconn(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int count;
    EXEC SQL END DECLARE SECTION;
    void *first, *second;

    (void) number;
    EXEC SQL drop database stores5;
    full_chk("!16000");
    EXEC SQL create database stores5;
    full_chk("!16001");
    EXEC SQL close database;
    full_chk("!16002");

    first = sqlctxnew();
    sqlctxset(first);
    EXEC SQL database stores5;
    full_chk("!16003");
    second = sqlctxnew();
    sqlctxset(second);
    EXEC SQL database stores7;
    full_chk("!16004");

    sqlctxset(first);
    EXEC SQL create table regions (code char(2), name char(20));
    full_chk("!16005");
    sqlctxset(second);
    EXEC SQL select count(*) into :count from customer;
    if (full_chk("!16006") == 0) out_printf("!16011", count);

    sqlctxset(first);
    EXEC SQL close database;
    full_chk("!16007");
    sqlctxfree(first);
    sqlctxset(second);
    EXEC SQL close database;
    full_chk("!16008");
    sqlctxfree(second);

    sqlexit();
    full_chk("!16009");
    EXEC SQL drop database stores5;
    full_chk("!16010");
}

/*
 * whenever.ec - errors and warnings after each statement.
 *
 * Each statement is followed by the error check (SQLCODE below 0) and the
 * warning check (sqlca.sqlwarn.sqlwarn0 set to 'W', with the flags that
 * say which warning). The singleton SELECT names no host variables for
 * the column it selects, which its warning flags report.
 */
#include "showcase.h"
EXEC SQL include sqlca;

void demo_whenever(int number)
{
    (void) number;
    if (sqlstart() == 0)
        out_printf("!24020");
    else
        out_printf("!24021");
    EXEC SQL database nonexistent;
    err_chk();
    warn_chk();
    EXEC SQL CREATE DATABASE testwarn;
    err_chk();
    warn_chk();
    EXEC SQL CREATE TABLE WARNTAB ( COL1 CHAR ( 22 ) );
    err_chk();
    warn_chk();
    EXEC SQL INSERT INTO WARNTAB VALUES ( "XXXXXXXXXXXXXXXXXXXX" );
    err_chk();
    warn_chk();
    EXEC SQL SELECT * FROM WARNTAB;
    err_chk();
    warn_chk();
    EXEC SQL CLOSE DATABASE;
    err_chk();
    warn_chk();
    EXEC SQL DROP DATABASE testwarn;
    err_chk();
    warn_chk();
}

/*
 * storproc.ec - creates a stored procedure from a file and reads what it
 * returns through a descriptor.
 *
 * CREATE PROCEDURE FROM reads the procedure's text from the file; the
 * call is prepared like a query, described, and its values fetched with a
 * cursor. A database that keeps no procedures answers with its error,
 * which the checks show.
 */
#include <string.h>
#include "showcase.h"
EXEC SQL include sqlca;

void demo_storproc(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int count, i, value;
    char proc_file[300];
    EXEC SQL END DECLARE SECTION;

    (void) number;
    EXEC SQL drop database sparky;
    EXEC SQL create database sparky;
    full_chk("!22080");
    strcpy(proc_file, sc_data_file("crpro.ec"));
    EXEC SQL create procedure from :proc_file;
    full_chk("!22081");
    EXEC SQL prepare proc_id from 'execute procedure test1(5)';
    full_chk("!22082");
    EXEC SQL allocate descriptor 'desc3';
    EXEC SQL describe proc_id using sql descriptor 'desc3';
    full_chk("!22083");
    EXEC SQL declare proc_curs cursor for proc_id;
    EXEC SQL open proc_curs;
    if (full_chk("!22084") == 0) {
        for (;;) {
            EXEC SQL fetch proc_curs using sql descriptor 'desc3';
            if (full_chk("") != 0) break;
            EXEC SQL get descriptor 'desc3' :count = COUNT;
            for (i = 1; i <= count; i++) {
                EXEC SQL get descriptor 'desc3' value :i :value = DATA;
                out_printf("!22085", i, value);
            }
        }
        EXEC SQL close proc_curs;
    }
    EXEC SQL free proc_curs;
    EXEC SQL free proc_id;
    EXEC SQL deallocate descriptor 'desc3';
    EXEC SQL drop procedure test1;
    full_chk("!22086");
    EXEC SQL close database;
    EXEC SQL drop database sparky;
    full_chk("!22087");
}

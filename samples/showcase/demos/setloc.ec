/*
 * setloc.ec - inserts TEXT values from files through a descriptor.
 *
 * Each item of the descriptor is set to a file locator (loc_t with
 * LOCFNAME): EXECUTE ... USING SQL DESCRIPTOR reads the files into the
 * new row. The row is then read back into memory locators.
 */
#include <stdlib.h>
#include <string.h>
#include "showcase.h"
EXEC SQL include sqlca;
EXEC SQL include locator;

static void file_locator(loc_t *loc, char *name)
{
    memset(loc, 0, sizeof(*loc));
    loc->loc_loctype = LOCFNAME;
    loc->loc_fname = name;
    loc->loc_oflags = LOC_RONLY;
    loc->loc_size = -1;
}

void demo_setloc(int number)
{
    EXEC SQL BEGIN DECLARE SECTION;
    loc_t loc1, loc2;
    int item;
    char name1[300], name2[300];
    EXEC SQL END DECLARE SECTION;

    (void) number;
    strcpy(name1, sc_data_file("d1.ec"));
    strcpy(name2, sc_data_file("d2.ec"));
    EXEC SQL drop database test2;
    EXEC SQL create database test2;
    full_chk("!22060");
    EXEC SQL create table a ( t1 text not null , t2 text );
    full_chk("!22061");
    EXEC SQL allocate descriptor 'desc5';
    full_chk("!22062");
    EXEC SQL prepare ins_id from 'insert into a values (?, ?)';
    full_chk("!22063");
    EXEC SQL describe ins_id using sql descriptor 'desc5';
    file_locator(&loc1, name1);
    file_locator(&loc2, name2);
    item = 1;
    EXEC SQL set descriptor 'desc5' value :item TYPE = 12, DATA = :loc1;
    full_chk("!22064");
    item = 2;
    EXEC SQL set descriptor 'desc5' value :item TYPE = 12, DATA = :loc2;
    full_chk("!22065");
    EXEC SQL execute ins_id using sql descriptor 'desc5';
    full_chk("!22066");

    loc1.loc_loctype = LOCMEMORY;
    loc1.loc_bufsize = -1;
    loc1.loc_buffer = 0;
    loc2.loc_loctype = LOCMEMORY;
    loc2.loc_bufsize = -1;
    loc2.loc_buffer = 0;
    EXEC SQL select t1, t2 into :loc1, :loc2 from a;
    if (full_chk("!22067") == 0)
        out_printf("!22068", (int) loc1.loc_size, (int) loc2.loc_size);
    if (loc1.loc_buffer) free(loc1.loc_buffer);
    if (loc2.loc_buffer) free(loc2.loc_buffer);
    EXEC SQL free ins_id;
    EXEC SQL deallocate descriptor 'desc5';
    EXEC SQL close database;
    EXEC SQL drop database test2;
    full_chk("!22069");
}

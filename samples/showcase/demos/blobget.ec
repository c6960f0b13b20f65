/*
 * blobget.ec - reads a BYTE value into a file through a file locator.
 *
 * A loc_t with loc_loctype LOCFNAME names the file; SELECT ... INTO the
 * locator writes the column's bytes there. (Shown here as source only.)
 */
#include "showcase.h"
EXEC SQL include sqlca;
EXEC SQL include locator;

int blobget(int catalog_num, char *file_name)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int num;
    loc_t picture;
    EXEC SQL END DECLARE SECTION;

    num = catalog_num;
    picture.loc_loctype = LOCFNAME;
    picture.loc_fname = file_name;
    picture.loc_oflags = LOC_WONLY;
    picture.loc_size = -1;
    EXEC SQL select cat_picture into :picture from catalog where catalog_num = :num;
    return (int) SQLCODE;
}

/*
 * blobload.ec - stores a file in a BYTE column through a file locator.
 *
 * The locator names the file; UPDATE ... SET column = the locator reads
 * it whole into the row. (Shown here as source only.)
 */
#include "showcase.h"
EXEC SQL include sqlca;
EXEC SQL include locator;

int blobload(int catalog_num, char *file_name)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int num;
    loc_t picture;
    EXEC SQL END DECLARE SECTION;

    num = catalog_num;
    picture.loc_loctype = LOCFNAME;
    picture.loc_fname = file_name;
    picture.loc_oflags = LOC_RONLY;
    picture.loc_size = -1;
    EXEC SQL update catalog set cat_picture = :picture where catalog_num = :num;
    return (int) SQLCODE;
}

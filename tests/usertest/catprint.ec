/* catprint - prints the catalog: the TEXT description read into a buffer
 * the runtime allocates, the BYTE picture written to a file and checked,
 * the VARCHAR advertisement, and a new entry added from a file. Also shows
 * the statement-level CURRENT and TODAY functions against host dates. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include locator;
EXEC SQL include sqltypes;
EXEC SQL include datetime;

static long file_size(const char *name)
{
    FILE *f = fopen(name, "rb");
    long n = -1;
    if (f) {
        fseek(f, 0, SEEK_END);
        n = ftell(f);
        fclose(f);
    }
    return n;
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    long cat_num;
    short stock_num;
    char manu[4];
    loc_t descr;
    loc_t picture;
    varchar advert[256];
    short advert_ind;
    int count;
    long today;
    datetime year to day this_day;
    EXEC SQL END DECLARE SECTION;
    int shown = 0;
    FILE *f;

    EXEC SQL database stores7;

    EXEC SQL declare cat cursor for
        select catalog_num, stock_num, manu_code, cat_descr, cat_picture, cat_advert
        from catalog where stock_num between 2 and 5 order by catalog_num;
    memset(&descr, 0, sizeof(descr));
    descr.loc_loctype = LOCMEMORY;
    descr.loc_bufsize = -1;
    memset(&picture, 0, sizeof(picture));
    picture.loc_loctype = LOCFNAME;
    picture.loc_fname = "picture.bin";
    EXEC SQL open cat;
    for (;;) {
        EXEC SQL fetch cat into :cat_num, :stock_num, :manu, :descr, :picture,
            :advert :advert_ind;
        if (SQLCODE != 0)
            break;
        printf("%ld %d %s [%.*s] (%ld bytes)\n", cat_num, stock_num, manu, (int) descr.loc_size,
               descr.loc_buffer, (long) descr.loc_size);
        printf("  picture: %ld bytes in the file, %ld in the locator; advert [%s]\n",
               file_size("picture.bin"), (long) picture.loc_size, advert_ind < 0 ? "null" : advert);
        free(descr.loc_buffer);
        descr.loc_buffer = 0;
        descr.loc_mflags = 0;
        descr.loc_bufsize = -1;
        shown++;
    }
    printf("shown %d, end %ld\n", shown, (long) SQLCODE);
    EXEC SQL close cat;

    /* A new entry whose description comes from a file and which has no picture. */
    f = fopen("descr.txt", "w");
    fputs("Hand-stitched leather, official size.", f);
    fclose(f);
    memset(&descr, 0, sizeof(descr));
    descr.loc_loctype = LOCFNAME;
    descr.loc_type = SQLTEXT;
    descr.loc_fname = "descr.txt";
    memset(&picture, 0, sizeof(picture));
    picture.loc_loctype = LOCMEMORY;
    picture.loc_type = SQLBYTES;
    picture.loc_indicator = -1;
    cat_num = 0;
    stock_num = 13;
    strcpy(manu, "PRC");
    advert_ind = -1;
    EXEC SQL insert into catalog values (:cat_num, :stock_num, :manu, :descr, :picture,
        :advert :advert_ind);
    printf("insert: %ld, serial %ld\n", (long) SQLCODE, (long) sqlca.sqlerrd[1]);

    memset(&descr, 0, sizeof(descr));
    descr.loc_loctype = LOCMEMORY;
    descr.loc_bufsize = -1;
    memset(&picture, 0, sizeof(picture));
    picture.loc_loctype = LOCMEMORY;
    picture.loc_bufsize = -1;
    cat_num = sqlca.sqlerrd[1];
    EXEC SQL select cat_descr, cat_picture into :descr, :picture from catalog
        where catalog_num = :cat_num;
    printf("read back: [%.*s], picture null %d\n", (int) descr.loc_size, descr.loc_buffer,
           picture.loc_indicator);
    free(descr.loc_buffer);
    descr.loc_buffer = 0;
    descr.loc_mflags = 0;
    free(picture.loc_buffer);
    picture.loc_buffer = 0;
    picture.loc_mflags = 0;

    EXEC SQL select count(*) into :count from catalog where cat_advert matches '*ball*';
    printf("adverts about balls: %d\n", count);

    /* TODAY and CURRENT agree with the runtime's clock. */
    EXEC SQL select today, current year to day into :today, :this_day from state where code = 'CA';
    {
        char a[20], b[20];
        rdatestr((int4) today, a);
        dttoasc(&this_day, b);
        printf("today: %s\n", (strlen(a) == 10 && strlen(b) == 10 && a[2] == '/'
                               && strncmp(b + 5, a, 2) == 0) ? "consistent" : "inconsistent");
    }
    remove("picture.bin");
    remove("descr.txt");
    EXEC SQL close database;
    return 0;
}

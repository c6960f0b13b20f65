/* TEXT and BYTE values through locators that do not hold what they claim:
 * no buffer for a length of 200, a length beyond the buffer's size, a
 * negative length, a file that is a directory, a missing file, a closed
 * descriptor. Each is refused, its loc_status says so, and no row is
 * stored; sound locators still store their values. */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>
EXEC SQL include sqlca;
EXEC SQL include locator;

static void store(const char *what, int k, loc_t *value)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int key;
    loc_t *v;
    EXEC SQL END DECLARE SECTION;
    key = k;
    v = value;
    EXEC SQL insert into docs values (:key, :*v);
    printf("%-30s %ld status %d\n", what, (long) SQLCODE, value->loc_status);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n, bytes;
    EXEC SQL END DECLARE SECTION;
    loc_t l;
    char small[8] = "1234567";
    FILE *f;
    int fd;

    EXEC SQL create database locs;
    EXEC SQL create table docs (k integer, body text);

    memset(&l, 0, sizeof l);
    l.loc_loctype = LOCMEMORY;
    l.loc_type = SQLTEXT;
    l.loc_size = 200;
    store("no buffer, 200 bytes", 1, &l);
    l.loc_buffer = small;
    l.loc_bufsize = sizeof small;
    store("200 bytes in a buffer of 8", 2, &l);
    l.loc_size = -5;
    store("a negative length", 3, &l);
    l.loc_size = 7;
    store("7 bytes in a buffer of 8", 4, &l);
    l.loc_bufsize = 0;
    l.loc_size = 3;
    store("3 bytes, buffer size not given", 5, &l);

    memset(&l, 0, sizeof l);
    l.loc_loctype = LOCFNAME;
    l.loc_type = SQLTEXT;
    l.loc_oflags = LOC_RONLY;
    l.loc_fname = ".";
    store("a directory by name", 6, &l);
    l.loc_fname = "no-such-file";
    store("a missing file", 7, &l);
    f = fopen("body.txt", "w");
    fputs("from a file", f);
    fclose(f);
    l.loc_fname = "body.txt";
    store("a file by name", 8, &l);

    memset(&l, 0, sizeof l);
    l.loc_loctype = LOCFILE;
    l.loc_type = SQLTEXT;
    fd = open(".", O_RDONLY);
    l.loc_fd = fd;
    store("an open directory", 9, &l);
    close(fd);
    store("a closed descriptor", 10, &l);

    EXEC SQL select count(*), sum(length(body)) into :n, :bytes from docs;
    printf("rows %d bytes %d\n", n, bytes);
    EXEC SQL close database;
    EXEC SQL drop database locs;
    return 0;
}

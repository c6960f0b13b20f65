/* DBPATH with two directories: DATABASE finds a database in either,
 * CREATE DATABASE makes it in the first, DROP DATABASE removes it there.
 * On Windows the list is separated by ";" and a directory may be written
 * with "\" or "/". */
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <direct.h>
#define make_dir(path) _mkdir(path)
#define set_dbpath(value) _putenv_s("DBPATH", value)
#define TWO_DIRECTORIES ".\\first;./"
#else
#define make_dir(path) mkdir(path, 0777)
#define set_dbpath(value) setenv("DBPATH", value, 1)
#define TWO_DIRECTORIES "first:."
#endif
EXEC SQL include sqlca;

static int exists(const char *path)
{
    FILE *f = fopen(path, "rb");
    if (f)
        fclose(f);
    return f != NULL;
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    EXEC SQL END DECLARE SECTION;

    make_dir("first");
    set_dbpath(TWO_DIRECTORIES);
    EXEC SQL database stores7;
    EXEC SQL select count(*) into :n from customer;
    printf("stores7 from the second directory: %ld, %d customers\n", (long) SQLCODE, n);
    EXEC SQL close database;
    EXEC SQL create database made;
    printf("create: %ld, in the first %d, in the second %d\n", (long) SQLCODE,
           exists("first/made.db"), exists("made.db"));
    EXEC SQL close database;
    EXEC SQL drop database made;
    printf("drop: %ld, left %d\n", (long) SQLCODE, exists("first/made.db"));
    set_dbpath("first");
    EXEC SQL database stores7;
    printf("not on the path: %ld\n", (long) SQLCODE);
    return 0;
}

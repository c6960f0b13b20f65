/* The stable error numbers, each with its message text as rgetmsg gives it,
 * filled with the text of sqlca. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;

static void show(const char *what)
{
    char templ[257], text[400];
    printf("%-22s %6ld", what, (long) SQLCODE);
    if (SQLCODE < 0) {
        rgetmsg((int) SQLCODE, templ, (int) sizeof templ);
        snprintf(text, sizeof text, templ, sqlca.sqlerrm);
        printf("  %s  [%s]", text, sqlca.sqlstate);
    }
    printf("\n");
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    short s;
    char c[20];
    EXEC SQL END DECLARE SECTION;
    char buf[100];

    EXEC SQL select n into :n from t;
    show("no database");
    EXEC SQL database missing;
    show("database not found");
    EXEC SQL create database errs;
    EXEC SQL create database errs;
    show("database exists");
    EXEC SQL create table t (n integer, c char(10) not null, primary key (n));
    EXEC SQL create table t (n integer);
    show("table exists");
    EXEC SQL execute immediate "selec n from t";
    show("syntax error");
    EXEC SQL select n into :n from nothere;
    show("table not found");
    EXEC SQL select nocol into :n from t;
    show("column not found");
    EXEC SQL insert into t values (1, 'a');
    EXEC SQL insert into t values (1, 'b');
    show("duplicate value");
    EXEC SQL insert into t (n) values (3);
    show("null into not null");
    EXEC SQL insert into t values (2, 'b');
    EXEC SQL select n into :n from t;
    show("more than one row");
    EXEC SQL select c into :n from t where n = 1;
    show("char to number");
    EXEC SQL select 100000 into :s from t where n = 1;
    show("out of range");
    EXEC SQL fetch nocursor into :n;
    show("cursor not declared");
    EXEC SQL declare cur cursor for select n from t;
    EXEC SQL fetch cur into :n;
    show("cursor not open");
    EXEC SQL execute procedure p();
    show("procedure");
    strcpy(c, "x");
    EXEC SQL drop database errs;
    show("drop while open");
    EXEC SQL close database;
    EXEC SQL drop database errs;
    show("drop database");
    {
        /* A file that is not a database, and more values than placeholders. */
        FILE *junk = fopen("junk.db", "w");
        fputs("this is not a database file, only some text\n", junk);
        fclose(junk);
    }
    EXEC SQL database junk;
    show("not a database");
    EXEC SQL create database errs;
    EXEC SQL create table t (n integer);
    EXEC SQL prepare two from "insert into t values (?)";
    n = 1;
    EXEC SQL execute two using :n, :n;
    show("more values");
    EXEC SQL execute two using :n;
    show("then the right count");
    /* A PREPARE that fails drops the earlier statement of its name. */
    EXEC SQL prepare two from "insert into nowhere values (?)";
    EXEC SQL execute two using :n;
    show("after a failed prepare");
    /* Nor can a cursor be declared for it and opened. */
    EXEC SQL declare late cursor for two;
    show("declare for it");
    EXEC SQL open late;
    show("open that cursor");
    EXEC SQL close database;
    EXEC SQL drop database errs;
    printf("rgetmsg of an unknown number: %d [", rgetmsg(-7777, buf, (int) sizeof buf));
    printf("%s]\n", buf);
    return 0;
}

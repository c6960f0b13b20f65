/* Statements of the session through PREPARE and EXECUTE and EXECUTE
 * IMMEDIATE, as tools that take the database name at run time issue them;
 * the statement code DESCRIBE reports; the rows sqlerrd[2] counts after
 * every kind of statement. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
EXEC SQL include sqlca;
EXEC SQL include sqlstype;

static void show(const char *what)
{
    printf("%-34s %ld rows %ld\n", what, (long) SQLCODE, (long) sqlca.sqlerrd[2]);
}

static int count(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    EXEC SQL END DECLARE SECTION;
    EXEC SQL select count(*) into :n from kept;
    return SQLCODE == 0 ? n : (int) SQLCODE;
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char text[80];
    char name[20];
    EXEC SQL END DECLARE SECTION;
    struct sqlda *d;

    /* No database is open: the statement is prepared all the same. */
    sprintf(text, "database %s", "stores7");
    EXEC SQL prepare open_db from :text;
    show("prepare database");
    EXEC SQL describe open_db into d;
    printf("describe database: %s\n", SQLCODE == SQ_DATABASE ? "SQ_DATABASE" : "other");
    free(d);
    EXEC SQL execute open_db;
    show("execute database");
    EXEC SQL select count(*) into :text from state;
    printf("states [%.2s]\n", text);

    EXEC SQL execute immediate "close database";
    show("close database immediate");
    EXEC SQL select count(*) into :text from state;
    show("select without database");
    EXEC SQL execute open_db;
    show("execute database again");
    EXEC SQL free open_db;
    show("free it");

    strcpy(name, "stores7");
    EXEC SQL prepare by_name from "database ?";
    EXEC SQL execute by_name using :name;
    show("database ? using a name");

    EXEC SQL create temp table kept (n integer);
    show("create temp table");
    EXEC SQL insert into kept values (1);
    show("insert");
    EXEC SQL prepare begin_it from "begin work";
    EXEC SQL describe begin_it into d;
    printf("describe begin work: %s\n", SQLCODE == SQ_BEGWORK ? "SQ_BEGWORK" : "other");
    free(d);
    EXEC SQL execute begin_it;
    show("execute begin work");
    EXEC SQL insert into kept values (2);
    EXEC SQL execute immediate "rollback work";
    show("rollback work immediate");
    printf("kept after rollback %d\n", count());
    EXEC SQL execute immediate "begin work";
    EXEC SQL insert into kept select n + 10 from kept;
    show("insert select");
    EXEC SQL prepare done from "commit work";
    EXEC SQL execute done;
    show("execute commit work");
    printf("kept after commit %d\n", count());

    EXEC SQL create index kept_n on kept (n);
    show("create index after insert");
    EXEC SQL update kept set n = n where n > 100;
    show("update of no rows");
    EXEC SQL select * from kept into temp copied;
    show("select into temp");
    EXEC SQL prepare ins from "insert into kept values (3)";
    EXEC SQL describe ins into d;
    printf("describe insert: %ld (SQ_INSERT %d)\n", (long) SQLCODE, SQ_INSERT);
    free(d);
    EXEC SQL prepare upd from "update kept set n = 0";
    EXEC SQL describe upd into d;
    printf("describe update without where: %ld (SQ_UPDALL %d)\n", (long) SQLCODE, SQ_UPDALL);
    free(d);
    EXEC SQL prepare sel from "select n from kept";
    EXEC SQL describe sel into d;
    printf("describe select: %ld\n", (long) SQLCODE);
    free(d);
    EXEC SQL close database;
    show("close database");
    return 0;
}

/* A text of several statements: EXECUTE IMMEDIATE runs every one in order
 * and stops at the first that fails; PREPARE of statements that return no
 * rows runs them all at each EXECUTE, their placeholders numbered through;
 * a PREPARE that mixes in a SELECT is refused whole. A trigger's statements
 * store by the column types as any other, as the columns are now. */
#include <stdio.h>
EXEC SQL include sqlca;

static void show(const char *what)
{
    printf("%-34s %ld", what, (long) SQLCODE);
    if (SQLCODE < 0 && sqlca.sqlerrm[0])
        printf(" (%s)", sqlca.sqlerrm);
    printf("\n");
}

static int rows(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    EXEC SQL END DECLARE SECTION;
    EXEC SQL select count(*) into :n from t;
    return SQLCODE == 0 ? n : (int) SQLCODE;
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int a, b, n;
    char text[100];
    EXEC SQL END DECLARE SECTION;

    EXEC SQL create database multi;
    EXEC SQL execute immediate "create table t (n integer, s char(5)); insert into t values (1, 'a;b')";
    show("create and insert");
    printf("rows %d\n", rows());
    EXEC SQL execute immediate "insert into t values (2, 'x'); drop table t";
    show("insert and drop");
    printf("rows after drop %d\n", rows());

    EXEC SQL execute immediate "create table t (n integer, s char(5));";
    EXEC SQL execute immediate "insert into t values (1, 'x'); insert into nowhere values (2); insert into t values (3, 'y')";
    show("the second fails");
    EXEC SQL select count(*) into :n from t where n = 3;
    printf("rows %d, the third ran: %d\n", rows(), n);

    EXEC SQL prepare twice from "insert into t values (?, 'p'); update t set n = n + ? where n = 1";
    show("prepare two statements");
    a = 7;
    b = 100;
    EXEC SQL execute twice using :a, :b;
    show("execute them");
    EXEC SQL select count(*) into :n from t where n in (7, 101);
    printf("rows %d, both ran: %d\n", rows(), n);

    sprintf(text, "select n from t; delete from t");
    EXEC SQL prepare mixed from :text;
    show("prepare a select and a delete");
    EXEC SQL execute mixed;
    show("execute it");
    printf("rows %d\n", rows());

    EXEC SQL execute immediate "create trigger g after delete on t begin insert into t values (0, 'g'); end; delete from t where n = 7";
    show("a trigger and a delete");
    EXEC SQL select count(*) into :n from t where n = 0;
    printf("rows %d, the trigger ran: %d\n", rows(), n);
    /* A row a trigger writes is stored by its columns' types as well. */
    EXEC SQL execute immediate "create trigger h after update on t begin insert into t values (new.n + 1000, 'written by h'); end";
    show("a trigger that inserts");
    EXEC SQL update t set s = 'u' where n = 0;
    text[0] = '\0';
    EXEC SQL select s into :text from t where n = 1000;
    printf("its row, in a char(5): %ld [%.8s]\n", (long) SQLCODE, text);
    /* A trigger made before its table's columns changed stores by them as
     * they are now: with s a date, the row h writes is refused, and the
     * update that set it off changes no row. */
    EXEC SQL alter table t drop (s);
    EXEC SQL alter table t add (s date);
    show("s made a date");
    EXEC SQL update t set n = n + 1 where n = 0;
    show("h writes text into a date");
    EXEC SQL select count(*) into :n from t where n = 1;
    printf("rows %d, updated: %d\n", rows(), n);
    /* One written before the table it fills is typed once the table is
     * made, and follows it when it is renamed. */
    EXEC SQL execute immediate "create trigger k after insert on t begin insert into log (v) values (new.n * 10); end";
    EXEC SQL create table log (id serial, v smallint);
    EXEC SQL insert into t (n) values (4000);
    show("its row too big for a smallint");
    EXEC SQL execute immediate "alter table log rename to log2";
    EXEC SQL insert into t (n) values (5);
    show("after the rename");
    EXEC SQL select count(*) into :a from log2 where v = 50;
    EXEC SQL select count(*) into :b from log2 where id = 1;
    printf("its row: %d, numbered 1: %d\n", a, b);
    EXEC SQL close database;
    EXEC SQL drop database multi;
    return 0;
}

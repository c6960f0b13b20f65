/* Every statement of the runtime's core: databases, tables, INSERT, UPDATE,
 * DELETE, singleton SELECT, transactions, cursors with and without HOLD,
 * EXECUTE IMMEDIATE, PREPARE/EXECUTE and connections. */
#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;

/* One static block run against whichever database is open: its record
 * keeps the prepared statement only for the database it was prepared on. */
static void add_note(int v)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int value;
    EXEC SQL END DECLARE SECTION;
    value = v;
    EXEC SQL insert into notes values (:value);
}

static void show(const char *what)
{
    printf("%-28s %ld", what, (long) SQLCODE);
    if (SQLCODE < 0 && sqlca.sqlerrm[0])
        printf(" (%s)", sqlca.sqlerrm);
    printf(" rows=%ld\n", (long) sqlca.sqlerrd[2]);
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n, count;
    char name[11];
    char stmt[80];
    EXEC SQL END DECLARE SECTION;

    EXEC SQL insert into t values (1, 'x');
    show("insert without database");
    EXEC SQL database nowhere;
    show("database nowhere");
    EXEC SQL create database scratch;
    show("create database");
    EXEC SQL create database scratch;
    show("create database again");
    EXEC SQL create table t (n integer not null, name char(10), primary key (n));
    show("create table");
    EXEC SQL create table t (n integer);
    show("create table again");
    for (n = 1; n <= 5; n++) {
        sprintf(name, "row%d", n);
        EXEC SQL insert into t values (:n, :name);
    }
    show("insert five");
    EXEC SQL update t set name = 'even' where n = 2 or n = 4;
    show("update two");
    EXEC SQL delete from t where n = 5;
    show("delete one");
    EXEC SQL select count(*) into :count from t;
    show("select count");
    printf("count=%d\n", count);
    EXEC SQL select name into :name from t where n = 9;
    show("select no row");
    EXEC SQL select name into :name from t where n > 1;
    show("select two rows");

    EXEC SQL commit work;
    show("commit outside transaction");
    EXEC SQL begin work;
    show("begin work");
    EXEC SQL begin work;
    show("begin work again");
    EXEC SQL insert into t values (10, 'gone');
    EXEC SQL rollback work;
    show("rollback");
    EXEC SQL select count(*) into :count from t where n = 10;
    printf("after rollback count=%d\n", count);
    EXEC SQL begin work;
    EXEC SQL insert into t values (11, 'kept');
    EXEC SQL commit work;
    show("commit");
    EXEC SQL select count(*) into :count from t where n = 11;
    printf("after commit count=%d\n", count);

    EXEC SQL declare c1 cursor for select n, name from t where n >= :count order by n;
    show("declare c1");
    EXEC SQL fetch c1 into :n, :name;
    show("fetch before open");
    count = 2;
    EXEC SQL open c1;
    show("open c1");
    for (;;) {
        EXEC SQL fetch c1 into :n, :name;
        if (SQLCODE != 0)
            break;
        printf("  %d [%s]\n", n, name);
    }
    show("fetch past end");
    EXEC SQL fetch c1 into :n, :name;
    show("fetch after end");
    EXEC SQL close c1;
    show("close c1");
    EXEC SQL fetch c1 into :n, :name;
    show("fetch after close");
    EXEC SQL free c1;
    show("free c1");
    EXEC SQL open c1;
    show("open after free");

    /* A cursor WITH HOLD survives COMMIT; one without is closed by it. */
    EXEC SQL declare held cursor with hold for select n from t order by n;
    EXEC SQL declare plain cursor for select n from t order by n;
    EXEC SQL begin work;
    EXEC SQL open held;
    EXEC SQL open plain;
    EXEC SQL fetch held into :n;
    printf("held first %d\n", n);
    EXEC SQL fetch plain into :n;
    EXEC SQL commit work;
    EXEC SQL fetch held into :n;
    show("held after commit");
    printf("held next %d\n", n);
    EXEC SQL fetch plain into :n;
    show("plain after commit");
    EXEC SQL close held;

    EXEC SQL execute immediate "delete from t where n = 11";
    show("execute immediate");
    strcpy(stmt, "insert into t values (20, 'twenty')");
    EXEC SQL execute immediate :stmt;
    show("execute immediate var");
    EXEC SQL prepare ins from "insert into t values (?, ?)";
    show("prepare");
    n = 21;
    strcpy(name, "prepared");
    EXEC SQL execute ins using :n, :name;
    show("execute using");
    EXEC SQL prepare one from "select name from t where n = ?";
    EXEC SQL execute one into :name using :n;
    show("execute into");
    printf("name=[%s]\n", name);
    EXEC SQL free ins;
    show("free statement");
    EXEC SQL execute ins using :n, :name;
    show("execute after free");

    EXEC SQL drop database scratch;
    show("drop database while open");
    EXEC SQL close database;
    show("close database");
    EXEC SQL close database;
    show("close database again");

    /* The same block against two databases in turn. */
    EXEC SQL create database one;
    EXEC SQL create table notes (v integer);
    EXEC SQL create database two;
    EXEC SQL create table notes (v integer);
    for (n = 1; n <= 4; n++) {
        if (n % 2)
            EXEC SQL database one;
        else
            EXEC SQL database two;
        add_note(n);
    }
    EXEC SQL select sum(v) into :count from notes;
    printf("two holds %d\n", count);
    EXEC SQL database one;
    EXEC SQL select sum(v) into :count from notes;
    printf("one holds %d\n", count);
    EXEC SQL close database;
    EXEC SQL drop database one;
    EXEC SQL drop database two;

    /* A cursor for a prepared statement, opened with host variables. */
    EXEC SQL database stores7;
    EXEC SQL prepare bystate from "select count(*) from customer where state = ?";
    EXEC SQL declare bs cursor for bystate;
    strcpy(name, "CA");
    EXEC SQL open bs using :name;
    EXEC SQL fetch bs into :count;
    printf("customers in CA: %d\n", count);
    strcpy(name, "WA");
    EXEC SQL open bs using :name;
    show("reopen");
    EXEC SQL fetch bs into :count;
    printf("customers in WA: %d\n", count);
    EXEC SQL close database;

    /* Connections: two databases, switched by name. */
    EXEC SQL create database other;
    EXEC SQL create table o (v integer);
    EXEC SQL insert into o values (7);
    EXEC SQL disconnect default;
    show("disconnect default");
    EXEC SQL connect to 'stores7' as 'a';
    show("connect a");
    EXEC SQL connect to 'stores7' as 'a';
    show("connect a again");
    EXEC SQL connect to 'other' as 'b';
    show("connect b");
    EXEC SQL select v into :n from o;
    printf("b: v=%d\n", n);
    EXEC SQL set connection 'a';
    show("set connection a");
    EXEC SQL select count(*) into :count from customer;
    show("select in a");
    printf("a: customers=%d\n", count);
    EXEC SQL set connection 'nope';
    show("set connection nope");
    EXEC SQL disconnect 'a';
    show("disconnect a");
    EXEC SQL select count(*) into :count from customer;
    show("select after disconnect");
    EXEC SQL set connection 'b';
    EXEC SQL disconnect current;
    show("disconnect current");
    EXEC SQL disconnect all;
    show("disconnect all");
    EXEC SQL drop database other;
    show("drop database");
    EXEC SQL database other;
    show("database dropped");
    return 0;
}

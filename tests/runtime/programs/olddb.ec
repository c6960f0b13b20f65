/* A database made by an earlier version of the runtime, which kept column
 * types and serial numbers with triggers of its own (written here through
 * SQLite itself, as that version left them): opened, it loses those
 * triggers, and the runtime carries on -- the serial column goes on from
 * its mark, values are converted once and refused with the same numbers. */
#include <sqlite3.h>
#include <stdio.h>
EXEC SQL include sqlca;

static const char *old_schema =
    "CREATE TABLE t (id INTEGER, c char(3), n smallint);"
    "CREATE TABLE main.sqlrun_serials (tabname TEXT PRIMARY KEY, high INTEGER NOT NULL);"
    "INSERT INTO t VALUES (1, 'abc', 1), (7, 'def', 2);"
    "INSERT INTO main.sqlrun_serials VALUES ('t', 9);"
    "CREATE TRIGGER sqlrun_serial_t AFTER INSERT ON t FOR EACH ROW BEGIN UPDATE sqlrun_serials "
    "SET high = CASE WHEN NEW.id IS NULL OR NEW.id = 0 THEN high + 1 ELSE max(high, NEW.id) END "
    "WHERE tabname = 't'; UPDATE t SET id = sqlrun_serial_note(CASE WHEN NEW.id IS NULL OR "
    "NEW.id = 0 THEN (SELECT high FROM sqlrun_serials WHERE tabname = 't') ELSE NEW.id END) "
    "WHERE rowid = NEW.rowid; END;"
    "CREATE TRIGGER \"sqlrun_types_i_t\" AFTER INSERT ON \"t\" FOR EACH ROW WHEN "
    "sqlrun_stored(2, 0, NEW.\"id\") OR sqlrun_stored(0, 3, NEW.\"c\") OR "
    "sqlrun_stored(1, 0, NEW.\"n\") BEGIN UPDATE \"t\" SET \"id\" = sqlrun_store(2, 0, \"id\"), "
    "\"c\" = sqlrun_store(0, 3, \"c\"), \"n\" = sqlrun_store(1, 0, \"n\") WHERE rowid = "
    "NEW.rowid; END;"
    "CREATE TRIGGER \"sqlrun_types_u_t\" AFTER UPDATE OF \"id\", \"c\", \"n\" ON \"t\" FOR EACH "
    "ROW WHEN sqlrun_stored(2, 0, NEW.\"id\") OR sqlrun_stored(0, 3, NEW.\"c\") OR "
    "sqlrun_stored(1, 0, NEW.\"n\") BEGIN UPDATE \"t\" SET \"id\" = sqlrun_store(2, 0, \"id\"), "
    "\"c\" = sqlrun_store(0, 3, \"c\"), \"n\" = sqlrun_store(1, 0, \"n\") WHERE rowid = "
    "NEW.rowid; END;";

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    long id, n;
    char c[10];
    EXEC SQL END DECLARE SECTION;
    sqlite3 *db;

    remove("olddb.db");
    if (sqlite3_open("olddb.db", &db) != SQLITE_OK ||
        sqlite3_exec(db, old_schema, NULL, NULL, NULL) != SQLITE_OK) {
        printf("cannot make the old database: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_close(db);

    EXEC SQL database olddb;
    printf("opened: %ld\n", (long) SQLCODE);
    EXEC SQL select count(*) into :n from sqlite_master where type = 'trigger';
    printf("triggers left: %ld\n", n);
    EXEC SQL insert into t (c, n) values ('ghijk', ' 3 ');
    printf("numbered: %ld %ld\n", (long) SQLCODE, (long) sqlca.sqlerrd[1]);
    EXEC SQL insert into t values (0, 'x', 40000);
    printf("smallint out of range: %ld\n", (long) SQLCODE);
    EXEC SQL update t set c = 'longer' where id = 1;
    EXEC SQL select c into :c from t where id = 1;
    printf("updated: %ld [%s]\n", (long) SQLCODE, c);
    EXEC SQL close database;

    /* Reopened: nothing left to change, and the mark still holds. */
    EXEC SQL database olddb;
    EXEC SQL delete from t where id = 10;
    EXEC SQL insert into t values (0, 'z', 4);
    printf("after deleting the highest and reopening: %ld\n", (long) sqlca.sqlerrd[1]);
    EXEC SQL declare k cursor for select id, c, n from t order by id;
    EXEC SQL open k;
    for (;;) {
        EXEC SQL fetch k into :id, :c, :n;
        if (SQLCODE != 0)
            break;
        printf("  %ld [%s] %ld\n", id, c, n);
    }
    EXEC SQL close k;
    EXEC SQL close database;
    remove("olddb.db");
    return 0;
}

// The catalog tables as SQLite views.
#include "runtime/sqlite_catalog.h"

#include "runtime/sql_literal.h"
#include "runtime/backend.h"
#include "runtime/described.h"
#include "runtime/platform.h"
#include "runtime/syscatalog.h"
#include "runtime/typecodes.h"

#include <cstdlib>
#include <string>

namespace {

// Bytes a value of a column takes in a row (systables.rowsize).
int row_bytes(const column_decl& d) {
    switch (d.type) {
    case COL_CHAR:
    case COL_NCHAR:
        return d.length;
    case COL_VARCHAR:
    case COL_NVARCHAR:
        // The low byte of the length is the maximum size, and one byte is added to it: a length of
        // 0x0A14 has low byte 20 and gives 21.
        return (d.length & 0xff) + 1;
    case COL_DECIMAL:
    case COL_MONEY:
        // The high byte holds the number of digits, stored two to a byte with one byte more. 16
        // digits and scale 2 are 16 * 256 + 2 = 4098, which gives 16 / 2 + 1 = 9; the scale in the
        // low byte plays no part.
        return ((d.length >> 8) & 0xff) / 2 + 1;
    case COL_DATETIME:
    case COL_INTERVAL:
        return ((d.length >> 8) & 0xff) / 2 + 1;
    case COL_TEXT:
    case COL_BYTE:
        return 56;
    default:
        // A negative type code adds nothing to the row size; other types take the length that
        // DESCRIBE reports.
        return d.type < 0 ? 0 : described_length(d);
    }
}

// SQLite returns a null pointer for an SQL NULL; the empty string stands in for it, so callers can
// parse, compare and loop over the result without a check. The text belongs to SQLite and is for
// use within the running call only.
const char* text_arg(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// sqlrun_catalog_coltype(table, column, type, notnull, pk): the column code,
// SERIAL for the table's numbered column, plus 256 when NOT NULL.
void fn_coltype(sqlite3_context* c, int, sqlite3_value** a) {
    column_decl d = sqlite_parse_decl(text_arg(a[2]));
    // SQLite's schema knows the numbered column only as an INTEGER, so its name is looked up in
    // the table and compared, case included. This has to come before described_type, which turns
    // d.type into the code.
    if (d.type == COL_INTEGER &&
        sqlite_serial_column(sqlite3_context_db_handle(c), text_arg(a[0])) == text_arg(a[1]))
        d.type = COL_SERIAL;
    // pk is the column's position in the primary key, from 1, or 0 outside it. A column with
    // notnull 0 and pk 2 therefore still counts as NOT NULL.
    d.nullable = sqlite3_value_int(a[3]) == 0 && sqlite3_value_int(a[4]) == 0;
    sqlite3_result_int(c, described_type(d, true));
}

// sqlrun_catalog_collength(type): the length as DESCRIBE gives it.
void fn_collength(sqlite3_context* c, int, sqlite3_value** a) {
    sqlite3_result_int(c, described_length(sqlite_parse_decl(text_arg(a[0]))));
}

// sqlrun_catalog_colsize(type): the bytes a value takes in a row.
void fn_colsize(sqlite3_context* c, int, sqlite3_value** a) {
    sqlite3_result_int(c, row_bytes(sqlite_parse_decl(text_arg(a[0]))));
}

// sqlrun_catalog_nrows(table): the rows the table holds now.
void fn_nrows(sqlite3_context* c, int, sqlite3_value** a) {
    // A table name cannot be bound as a parameter, so it becomes part of the statement. The main.
    // prefix keeps the lookup away from the temporary views, which SQLite would otherwise find
    // first under the same name.
    std::string sql = "SELECT count(*) FROM main.\"";
    for (const char* p = text_arg(a[0]); *p; p++) {
        // A quote inside a quoted identifier is written twice: a"b becomes "a""b". Without this
        // the name would end early.
        if (*p == '"') sql += '"';
        sql += *p;
    }
    sql += "\"";
    sqlite3_stmt* q = nullptr;
    sqlite3_int64 n = 0;
    // When the statement cannot be prepared or its step gives no row, n stays 0, so one unreadable
    // table or view does not make the whole systables query fail.
    if (sqlite3_prepare_v2(sqlite3_context_db_handle(c), sql.c_str(), -1, &q, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
        n = sqlite3_column_int64(q, 0);
    // Runs on the failure paths too; finalizing a null statement does nothing.
    sqlite3_finalize(q);
    sqlite3_result_int64(c, n);
}

// sqlrun_catalog_user(): the user who owns what this connection makes.
void fn_user(sqlite3_context* c, int, sqlite3_value**) {
    std::string u = platform_user_name();
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because u is destroyed on
    // return.
    sqlite3_result_text(c, u.c_str(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

std::string number(long n) {
    return std::to_string(n);
}

// The rows the catalog tables themselves have in systables and syscolumns.
std::string catalog_systables_rows() {
    std::string rows;
    for (int i = 0; i < catalog_table_count; i++) {
        const catalog_table& t = catalog_tables[i];
        // Added up here because the catalog tables are temporary views with no entry in
        // main.sqlite_master, so the view's own query never reaches them.
        int size = 0;
        for (int k = 0; k < t.ncolumns; k++)
            size += row_bytes(column_decl{t.columns[k].type, t.columns[k].length, true});
        // The values match the columns of the systables view by position, 18 in all, so a column
        // added there needs a value here at the same place. The leading UNION ALL lets the text be
        // appended directly to the view's first SELECT.
        rows += " UNION ALL SELECT " + sql_literal(t.name) + ", sqlrun_catalog_user(), 0, " +
                number(t.tabid) + ", " + number(size) + ", " + number(t.ncolumns) +
                ", 0, 0, NULL, 0, 'T', 'P', 0, 16, 16, 0, '', ''";
    }
    return rows;
}

std::string catalog_syscolumns_rows() {
    std::string rows;
    for (int i = 0; i < catalog_table_count; i++) {
        const catalog_table& t = catalog_tables[i];
        for (int k = 0; k < t.ncolumns; k++) {
            column_decl d{t.columns[k].type, t.columns[k].length, true};
            // Seven values in the column order of the syscolumns view. k + 1 numbers the columns
            // from 1, as p.cid + 1 does for user tables.
            rows += " UNION ALL SELECT " + sql_literal(t.columns[k].name) + ", " + number(t.tabid) +
                    ", " + number(k + 1) + ", " + number(described_type(d, true)) + ", " +
                    number(described_length(d)) + ", NULL, NULL";
        }
    }
    return rows;
}

std::string index_parts() {
    std::string parts;
    // seqno and cid count from 0 while parts and column numbers count from 1. A descending key on
    // the third column has cid 2 and gives -3; positions past the end of the key give 0. The test
    // x.key = 1 drops the extra columns SQLite stores in an index, such as the row identifier.
    for (int k = 1; k <= 16; k++)
        parts += ", coalesce((SELECT CASE x.\"desc\" WHEN 1 THEN -(x.cid + 1) ELSE x.cid + 1 END "
                 "FROM pragma_index_xinfo(l.name) x WHERE x.key = 1 AND x.seqno = " +
                 number(k - 1) + "), 0) AS part" + number(k);
    return parts;
}

// The views over user tables all read sqlrun_catalog_tabids. Indexes take rowids in sqlite_master
// too, so table numbers can have gaps. Both hidden prefixes are 7 characters long, which the
// substr there relies on. Being TEMP, the views belong to the connection and leave the database
// file unchanged.
std::vector<std::string> catalog_views() {
    std::vector<std::string> v;
    // The user's tables and views, numbered from 100 by their entries in
    // SQLite's schema table, in the order they were made: a table keeps
    // its number while others come and go. SQLite's own and the runtime's
    // tables are not shown.
    v.push_back("CREATE TEMP VIEW sqlrun_catalog_tabids AS SELECT name, type, sql, " +
                number(first_user_tabid - 1) +
                " + rowid AS tabid FROM main.sqlite_master WHERE "
                "type IN ('table', 'view') AND substr(name, 1, 7) NOT IN ('sqlite_', "
                "'sqlrun_')");
    // sum over no columns is NULL, which coalesce turns into 0. nrows runs a count for each table
    // whenever it is read, and for a view that means running the view's query.
    v.push_back(
        "CREATE TEMP VIEW systables AS SELECT t.name AS tabname, sqlrun_catalog_user() AS owner, "
        "0 AS partnum, t.tabid AS tabid, (SELECT coalesce(sum(sqlrun_catalog_colsize(p.type)), "
        "0) FROM pragma_table_info(t.name) p) AS rowsize, (SELECT count(*) FROM "
        "pragma_table_info(t.name)) AS ncols, (SELECT count(*) FROM pragma_index_list(t.name)) "
        "AS nindexes, sqlrun_catalog_nrows(t.name) AS nrows, NULL AS created, 0 AS version, CASE "
        "t.type WHEN 'view' THEN 'V' ELSE 'T' END AS tabtype, 'P' AS locklevel, 0 AS npused, 16 "
        "AS fextsize, 16 AS nextsize, 0 AS flags, '' AS site, '' AS dbname FROM "
        "sqlrun_catalog_tabids t" +
        catalog_systables_rows());
    v.push_back("CREATE TEMP VIEW syscolumns AS SELECT p.name AS colname, t.tabid AS tabid, "
                "p.cid + 1 AS colno, sqlrun_catalog_coltype(t.name, p.name, p.type, p.\"notnull\", "
                "p.pk) AS coltype, sqlrun_catalog_collength(p.type) AS collength, NULL AS colmin, "
                "NULL AS colmax FROM sqlrun_catalog_tabids t, pragma_table_info(t.name) p" +
                catalog_syscolumns_rows());
    // The list includes the indexes SQLite makes itself for UNIQUE and primary key constraints,
    // under their automatic names.
    v.push_back("CREATE TEMP VIEW sysindexes AS SELECT l.name AS idxname, sqlrun_catalog_user() "
                "AS owner, t.tabid AS tabid, CASE WHEN l.\"unique\" THEN 'U' ELSE 'D' END AS "
                "idxtype, ' ' AS clustered" +
                index_parts() +
                ", NULL AS levels, NULL AS leaves, NULL AS nunique, NULL AS clust FROM "
                "sqlrun_catalog_tabids t, pragma_index_list(t.name) l WHERE t.type = 'table'");
    // Primary key and unique constraints by their indexes (a primary key
    // that is the row identifier has none), references, NOT NULL columns.
    v.push_back(
        "CREATE TEMP VIEW sysconstraints AS SELECT row_number() OVER (ORDER BY tabid, "
        "constrtype, constrname) AS constrid, constrname, sqlrun_catalog_user() AS owner, tabid, "
        "constrtype, idxname FROM (SELECT l.name AS constrname, t.tabid AS tabid, CASE l.origin "
        "WHEN 'pk' THEN 'P' ELSE 'U' END AS constrtype, l.name AS idxname FROM "
        "sqlrun_catalog_tabids t, pragma_index_list(t.name) l WHERE l.origin IN ('pk', 'u') "
        "UNION ALL SELECT 'p' || t.tabid, t.tabid, 'P', NULL FROM sqlrun_catalog_tabids t WHERE "
        "t.type = 'table' AND EXISTS (SELECT 1 FROM pragma_table_info(t.name) WHERE pk > 0) AND "
        "NOT EXISTS (SELECT 1 FROM pragma_index_list(t.name) WHERE origin = 'pk') UNION ALL "
        "SELECT DISTINCT 'r' || t.tabid || '_' || f.id, t.tabid, 'R', NULL FROM "
        "sqlrun_catalog_tabids t, pragma_foreign_key_list(t.name) f UNION ALL SELECT 'n' || "
        "t.tabid || '_' || (p.cid + 1), t.tabid, 'N', NULL FROM sqlrun_catalog_tabids t, "
        "pragma_table_info(t.name) p WHERE t.type = 'table' AND p.\"notnull\" = 1)");
    // A view's text in pieces of 64 characters.
    v.push_back("CREATE TEMP VIEW sysviews AS WITH RECURSIVE parts(tabid, seqno, rest) AS (SELECT "
                "tabid, 0, sql FROM sqlrun_catalog_tabids WHERE type = 'view' UNION ALL SELECT "
                "tabid, seqno + 1, substr(rest, 65) FROM parts WHERE length(rest) > 64) SELECT "
                "tabid, seqno, substr(rest, 1, 64) AS viewtext FROM parts");
    // A single row computed without any table: the current user is the only one listed.
    v.push_back("CREATE TEMP VIEW sysusers AS SELECT sqlrun_catalog_user() AS username, 'D' AS "
                "usertype, 9 AS priority, NULL AS password");
    return v;
}

} // namespace

// Meant to run once per connection: the views are created without IF NOT EXISTS, so a second run
// fails at the first of them. It stops at the first error, and whatever was registered or created
// before that stays in place.
int sqlite_catalog_install(sqlite3* db) {
    struct fn {
        const char* name;
        int args;
        void (*call)(sqlite3_context*, int, sqlite3_value**);
    };
    // The argument counts must cover the highest a[] index each callback reads, since SQLite
    // rejects calls with any other count and the callbacks do not check.
    static const fn fns[] = {
        {"sqlrun_catalog_coltype", 5, fn_coltype}, {"sqlrun_catalog_collength", 1, fn_collength},
        {"sqlrun_catalog_colsize", 1, fn_colsize}, {"sqlrun_catalog_nrows", 1, fn_nrows},
        {"sqlrun_catalog_user", 0, fn_user},
    };
    for (const fn& f : fns) {
        // Passing only the first of the three callbacks registers a scalar function. It is not
        // marked deterministic, which suits sqlrun_catalog_nrows, whose result changes with the
        // table.
        int rc = sqlite3_create_function(db, f.name, f.args, SQLITE_UTF8, nullptr, f.call, nullptr,
                                         nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    for (const std::string& s : catalog_views()) {
        int rc = sqlite3_exec(db, s.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

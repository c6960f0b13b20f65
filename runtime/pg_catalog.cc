// The catalog tables as views of the server's catalog.
#include "runtime/pg_catalog.h"

#include "runtime/sql_literal.h"
#include "runtime/syscatalog.h"
#include "runtime/typecodes.h"

#include <string>

// Builds SQL text that gives a PostgreSQL database a schema of views shaped like the runtime's
// catalog tables; it runs nothing itself. pg_catalog_setup joins the helper functions, then views
// whose column names and types come from the shared table descriptions, then the grants and a
// marker function. pg_catalog_setup_check looks for that marker, which comes last in the script.
// pg_catalog_number gives the statement that stores a relation's number and view text in
// sqlrun_tabids, from where sqlrun_relations feeds them to the views.
const char* const pg_catalog_schema = "sqlrun_catalog";

// A database whose catalog schema is not made yet gives no row, not an
// error the server would write to its log at every first connection.
const char* const pg_catalog_setup_check =
    "SELECT 1 FROM pg_proc WHERE proname = 'sqlrun_catalog_1' AND pronamespace = "
    "to_regnamespace('sqlrun_catalog')";

namespace {

std::string number(long n) {
    return std::to_string(n);
}

// The server's type of a catalog column's type.
std::string server_type(const catalog_column& c) {
    // A character column of length 18 becomes "character(18)", and a cast to that type pads
    // shorter values and cuts longer ones without an error. Every type without a case here is cast
    // to integer, so a description that brings in another type needs its own case.
    switch (c.type) {
    case COL_CHAR:
        return "character(" + number(c.length) + ")";
    case COL_SMALLINT:
        return "smallint";
    case COL_DATE:
        return "date";
    default:
        return "integer";
    }
}

// CREATE VIEW of a catalog table over the rows query gives, each column
// cast to its type.
std::string catalog_view(const char* name, const std::string& rows) {
    // The result is used without a test, so name must be that of a described catalog table.
    const catalog_table* t = catalog_table_named(name);
    std::string columns;
    // Columns are taken from x by name, so rows must yield each described name, while their order
    // in the view is that of the description. An integer column tabid gives "x.tabid::integer AS
    // tabid".
    for (int i = 0; i < t->ncolumns; i++) {
        const catalog_column& c = t->columns[i];
        columns += std::string(i > 0 ? ", " : "") + "x." + c.name + "::" + server_type(c) + " AS " +
                   c.name;
    }
    // The server replaces an existing view only if its present columns keep their names, types and
    // order; new ones may only follow at the end. Any other change to a description needs the old
    // view dropped first.
    return "CREATE OR REPLACE VIEW sqlrun_catalog." + std::string(name) + " AS SELECT " + columns +
           " FROM (" + rows + ") x;\n";
}

// The rows the catalog tables themselves have in systables and syscolumns.
std::string catalog_systables_rows() {
    // sqlrun_relations leaves out the sqlrun_catalog schema, so the catalog's own tables would be
    // absent without these rows. Each begins with UNION ALL because the text is appended to a
    // complete SELECT.
    std::string rows;
    for (int i = 0; i < catalog_table_count; i++) {
        const catalog_table& t = catalog_tables[i];
        // UNION ALL matches columns by position and takes their names from the first SELECT, so
        // these values must keep the order of the systables query in pg_catalog_setup, from
        // tabname to dbname.
        rows += " UNION ALL SELECT " + sql_literal(t.name) +
                ", (SELECT pg_get_userbyid(nspowner) FROM pg_namespace WHERE nspname = "
                "'sqlrun_catalog'), 0, " +
                number(t.tabid) +
                ", (SELECT sum(sqlrun_catalog.sqlrun_colsize(k.code, k.len)) "
                "FROM (VALUES ";
        // One (code, length) pair for each column, which the server sums with sqlrun_colsize: the
        // pairs (0, 18) and (2, 4) give a row size of 18 + 4 = 22. A table needs at least one
        // column, as an empty VALUES list is a syntax error.
        for (int k = 0; k < t.ncolumns; k++)
            rows += std::string(k > 0 ? ", " : "") + "(" + number(t.columns[k].type) + ", " +
                    number(t.columns[k].length) + ")";
        rows += ") k(code, len))::integer, " + number(t.ncolumns) +
                ", 0, 0, NULL, 0, 'T', 'P', 0, 16, 16, 0, '', ''";
    }
    return rows;
}

// The counterpart for syscolumns, in the order colname, tabid, colno, coltype, collength, colmin,
// colmax. Numbering is k + 1 because colno starts at 1, as row_number does for the other tables.
// The false passed to sqlrun_coltype leaves out the 256 that marks NOT NULL.
std::string catalog_syscolumns_rows() {
    std::string rows;
    for (int i = 0; i < catalog_table_count; i++) {
        const catalog_table& t = catalog_tables[i];
        for (int k = 0; k < t.ncolumns; k++)
            rows += " UNION ALL SELECT " + sql_literal(t.columns[k].name) + ", " + number(t.tabid) +
                    ", " + number(k + 1) + ", sqlrun_catalog.sqlrun_coltype(" +
                    number(t.columns[k].type) + ", false), sqlrun_catalog.sqlrun_collength(" +
                    number(t.columns[k].type) + ", " + number(t.columns[k].length) +
                    "), NULL, NULL";
    }
    return rows;
}

// Gives part1 to part16: the attribute number of each key column, negative if it is descending,
// and 0 past the last key. An index on attribute 3 and then attribute 1 descending has part1 = 3,
// part2 = -1 and the rest 0. The server's indkey and indoption count from 0, hence k - 1, and bit
// 1 of indoption means descending. Testing indnkeyatts keeps out columns that are merely included
// in the index.
std::string index_parts() {
    std::string parts;
    for (int k = 1; k <= 16; k++)
        parts += ", CASE WHEN i.indnkeyatts >= " + number(k) + " THEN i.indkey[" + number(k - 1) +
                 "] * CASE WHEN i.indoption[" + number(k - 1) +
                 "] & 1 = 1 THEN -1 ELSE 1 END ELSE 0 END AS part" + number(k);
    return parts;
}

// The functions the views call. A column's declared type is the one the
// runtime wrote in its comment (pg_values.h), else its server type's; its
// code and lengths follow the rules of described.h and of SQLite's catalog
// (runtime/sqlite_catalog.cc), so that both backends describe a column
// alike.
const char* const functions = R"SQL(
CREATE SCHEMA IF NOT EXISTS sqlrun_catalog;
GRANT USAGE ON SCHEMA sqlrun_catalog TO PUBLIC;
CREATE SEQUENCE IF NOT EXISTS sqlrun_catalog.sqlrun_tabid MINVALUE 100 START 100;
CREATE TABLE IF NOT EXISTS sqlrun_catalog.sqlrun_tabids (relid oid PRIMARY KEY,
  tabid integer NOT NULL, viewtext text);
CREATE OR REPLACE FUNCTION sqlrun_catalog.sqlrun_number(r regclass, v text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $f$
BEGIN
  DELETE FROM sqlrun_catalog.sqlrun_tabids t WHERE t.relid = r::oid
    OR NOT EXISTS (SELECT 1 FROM pg_class c WHERE c.oid = t.relid);
  INSERT INTO sqlrun_catalog.sqlrun_tabids
    VALUES (r::oid, nextval('sqlrun_catalog.sqlrun_tabid'), v);
END $f$;
CREATE OR REPLACE FUNCTION sqlrun_catalog.sqlrun_decl(comment text, typ oid, typmod integer,
  OUT code integer, OUT len integer)
LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  IF comment ~ '^sqlrun:[0-9]{1,4}:[0-9]{1,5}$' THEN
    code := split_part(comment, ':', 2)::integer;
    len := split_part(comment, ':', 3)::integer;
    RETURN;
  END IF;
  code := CASE typ WHEN 21 THEN 1 WHEN 23 THEN 2 WHEN 20 THEN 17 WHEN 700 THEN 4
    WHEN 701 THEN 3 WHEN 1700 THEN 5 WHEN 1043 THEN 13 WHEN 1082 THEN 7 WHEN 1114 THEN 10
    WHEN 1184 THEN 10 WHEN 1083 THEN 10 WHEN 1186 THEN 14 WHEN 17 THEN 11 WHEN 16 THEN 45
    ELSE 0 END;
  len := CASE WHEN typ IN (1042, 1043) AND typmod > 4 THEN typmod - 4
    WHEN typ = 1700 AND typmod >= 4 THEN least(((typmod - 4) >> 16) & 65535, 32) * 256
      + least((typmod - 4) & 65535, 32)
    WHEN typ = 1700 THEN 32 * 256 + 255 ELSE 0 END;
END $f$;
CREATE OR REPLACE FUNCTION sqlrun_catalog.sqlrun_coltype(code integer, not_null boolean)
RETURNS integer LANGUAGE sql IMMUTABLE AS
$f$ SELECT code + CASE WHEN not_null THEN 256 ELSE 0 END $f$;
CREATE OR REPLACE FUNCTION sqlrun_catalog.sqlrun_collength(code integer, len integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $f$
SELECT CASE code WHEN 1 THEN 2 WHEN 2 THEN CASE WHEN len = 8 THEN 8 ELSE 4 END
  WHEN 17 THEN 8 WHEN 18 THEN 8 WHEN 45 THEN 1 WHEN 6 THEN 4 WHEN 7 THEN 4 WHEN 4 THEN 4
  WHEN 3 THEN 8 WHEN 11 THEN 56 WHEN 12 THEN 56 ELSE len END $f$;
CREATE OR REPLACE FUNCTION sqlrun_catalog.sqlrun_colsize(code integer, len integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $f$
SELECT CASE WHEN code IN (0, 15) THEN len WHEN code IN (13, 16) THEN (len & 255) + 1
  WHEN code IN (5, 8, 10, 14) THEN ((len >> 8) & 255) / 2 + 1
  ELSE sqlrun_catalog.sqlrun_collength(code, len) END $f$;
CREATE OR REPLACE FUNCTION sqlrun_catalog.sqlrun_nrows(r oid) RETURNS integer
LANGUAGE plpgsql STABLE AS $f$
DECLARE n bigint;
BEGIN
  EXECUTE 'SELECT count(*) FROM ' || r::regclass::text INTO n;
  RETURN n;
EXCEPTION WHEN others THEN
  RETURN NULL;
END $f$;
CREATE OR REPLACE VIEW sqlrun_catalog.sqlrun_relations AS
SELECT c.oid, c.relname, c.relkind, c.relowner,
  coalesce(t.tabid, (c.oid::bigint % 2147483647)::integer) AS tabid, t.viewtext
FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
  LEFT JOIN sqlrun_catalog.sqlrun_tabids t ON t.relid = c.oid
WHERE c.relkind IN ('r', 'v', 'p', 'm', 'f') AND n.nspname NOT IN ('pg_catalog',
  'information_schema', 'sqlrun_catalog') AND n.nspname NOT LIKE 'pg\_%'
  AND c.relname NOT LIKE 'sqlrun\_%';
CREATE OR REPLACE VIEW sqlrun_catalog.sqlrun_columns AS
SELECT r.oid, r.tabid, a.attname, a.attnotnull, d.code, d.len,
  row_number() OVER (PARTITION BY r.oid ORDER BY a.attnum) AS colno
FROM sqlrun_catalog.sqlrun_relations r
  JOIN pg_attribute a ON a.attrelid = r.oid AND a.attnum > 0 AND NOT a.attisdropped,
  LATERAL sqlrun_catalog.sqlrun_decl(col_description(a.attrelid, a.attnum), a.atttypid,
    a.atttypmod) d;
)SQL";

} // namespace

// The statements create only what is missing or replace what is there, so the script can run again
// on a database that already has the schema.
std::string pg_catalog_setup() {
    // These come first because the views below call the functions and read sqlrun_relations and
    // sqlrun_columns. For a numeric(10,2) column without a runtime comment, sqlrun_decl gives code
    // 5 and length 10 * 256 + 2 = 2562, from which sqlrun_colsize makes 10 / 2 + 1 = 6.
    std::string s = functions;
    // A relation without a row in sqlrun_tabids gets a tabid derived from its oid. Reading nrows
    // counts the rows of each relation for real, which is slow on large tables, and gives NULL
    // where the count fails, for example for lack of rights. Only plain views are 'V';
    // materialized views and foreign tables appear as 'T'.
    s += catalog_view(
        "systables",
        "SELECT r.relname::text AS tabname, pg_get_userbyid(r.relowner)::text AS owner, 0 AS "
        "partnum, r.tabid, (SELECT coalesce(sum(sqlrun_catalog.sqlrun_colsize(c.code, c.len)), "
        "0) FROM sqlrun_catalog.sqlrun_columns c WHERE c.oid = r.oid)::integer AS rowsize, "
        "(SELECT count(*) FROM sqlrun_catalog.sqlrun_columns c WHERE c.oid = r.oid)::integer AS "
        "ncols, (SELECT count(*) FROM pg_index i WHERE i.indrelid = r.oid)::integer AS nindexes, "
        "sqlrun_catalog.sqlrun_nrows(r.oid) AS nrows, NULL::date AS created, 0 AS version, CASE "
        "r.relkind WHEN 'v' THEN 'V' ELSE 'T' END AS tabtype, 'P' AS locklevel, 0 AS npused, 16 "
        "AS fextsize, 16 AS nextsize, 0 AS flags, '' AS site, '' AS dbname FROM "
        "sqlrun_catalog.sqlrun_relations r" +
            catalog_systables_rows());
    // The type code and the NOT NULL mark share coltype: an integer column declared NOT NULL gives
    // 2 + 256 = 258 with collength 4.
    s += catalog_view("syscolumns",
                      "SELECT c.attname::text AS colname, c.tabid, c.colno, "
                      "sqlrun_catalog.sqlrun_coltype(c.code, c.attnotnull) AS coltype, "
                      "sqlrun_catalog.sqlrun_collength(c.code, c.len) AS collength, NULL::integer "
                      "AS colmin, NULL::integer AS colmax FROM sqlrun_catalog.sqlrun_columns c" +
                          catalog_syscolumns_rows());
    // The text of index_parts starts with a comma and ends without one, so the literal before it
    // has none at its end and the one after it opens with one.
    s += catalog_view(
        "sysindexes",
        "SELECT ic.relname::text AS idxname, pg_get_userbyid(ic.relowner)::text AS owner, r.tabid, "
        "CASE WHEN i.indisunique THEN 'U' ELSE 'D' END AS idxtype, CASE WHEN i.indisclustered "
        "THEN 'C' ELSE ' ' END AS clustered" +
            index_parts() +
            ", NULL::integer AS levels, NULL::integer AS leaves, NULL::integer AS nunique, "
            "NULL::integer AS clust FROM sqlrun_catalog.sqlrun_relations r JOIN pg_index i ON "
            "i.indrelid = r.oid JOIN pg_class ic ON ic.oid = i.indexrelid");
    // Primary key, unique, reference and check constraints; NOT NULL
    // columns, one constraint each.
    s += catalog_view(
        "sysconstraints",
        "SELECT row_number() OVER (ORDER BY tabid, constrtype, constrname) AS constrid, "
        "constrname, owner, tabid, constrtype, idxname FROM (SELECT k.conname::text AS "
        "constrname, pg_get_userbyid(r.relowner)::text AS owner, r.tabid, CASE k.contype WHEN 'p' "
        "THEN 'P' WHEN 'u' THEN 'U' WHEN 'f' THEN 'R' ELSE 'C' END AS constrtype, CASE WHEN "
        "k.contype IN ('p', 'u') THEN (SELECT relname::text FROM pg_class WHERE oid = "
        "k.conindid) END AS idxname FROM sqlrun_catalog.sqlrun_relations r JOIN pg_constraint k "
        "ON k.conrelid = r.oid WHERE k.contype IN ('p', 'u', 'f', 'c') UNION ALL SELECT 'n' || "
        "c.tabid || '_' || c.colno, pg_get_userbyid(r.relowner)::text, c.tabid, 'N', NULL FROM "
        "sqlrun_catalog.sqlrun_columns c JOIN sqlrun_catalog.sqlrun_relations r ON r.oid = c.oid "
        "WHERE r.relkind <> 'v' AND c.attnotnull) k");
    // A view's text in pieces of 64 characters: as it was written when the
    // runtime made it, else as the server keeps it.
    s += catalog_view(
        "sysviews",
        "SELECT v.tabid, p.seqno, substr(v.txt, p.seqno * 64 + 1, 64) AS viewtext FROM (SELECT "
        "r.tabid, coalesce(r.viewtext, 'CREATE VIEW ' || r.relname || ' AS' || "
        "pg_get_viewdef(r.oid)) AS txt FROM sqlrun_catalog.sqlrun_relations r WHERE r.relkind = "
        "'v') v, LATERAL generate_series(0, greatest(length(v.txt) - 1, 0) / 64) AS p(seqno)");
    // Gives a single row, for the role that logged in; session_user stays the same after SET ROLE.
    s += catalog_view("sysusers",
                      "SELECT session_user::text AS username, 'D' AS usertype, 9 AS priority, "
                      "NULL::text AS password");
    // GRANT ON ALL TABLES covers only the tables and views that exist when it runs, so it follows
    // the last view. It also opens sqlrun_tabids, so the REVOKE must come after it; users still
    // see the numbers through sqlrun_relations, which reads with its owner's rights. The marker
    // function stays last so that a script that stopped early is not taken for a finished one. Its
    // name must match the one in pg_catalog_setup_check.
    s += "GRANT SELECT ON ALL TABLES IN SCHEMA sqlrun_catalog TO PUBLIC;\n"
         "REVOKE ALL ON sqlrun_catalog.sqlrun_tabids FROM PUBLIC;\n"
         "CREATE OR REPLACE FUNCTION sqlrun_catalog.sqlrun_catalog_1() RETURNS integer LANGUAGE "
         "sql AS $f$ SELECT 1 $f$;\n";
    return s;
}

// The relation must exist before this statement runs, since the cast to regclass fails on an
// unknown name; an unquoted name is folded to lower case and looked up on the caller's search
// path. An empty view_text is stored as NULL, and for a view sysviews then shows the server's own
// definition. Running it again for the same relation replaces its row and gives it a new number,
// and rows of dropped relations are removed on the way.
std::string pg_catalog_number(const std::string& name, const std::string& view_text) {
    return "SELECT sqlrun_catalog.sqlrun_number(" + sql_literal(name) + "::regclass, " +
           (view_text.empty() ? std::string("NULL") : sql_literal(view_text)) + ")";
}

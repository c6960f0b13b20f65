// The PostgreSQL dialect: statement texts and what the server is sent.
#include "runtime/pg_dialect.h"

#include "runtime/typecodes.h"

#include <gtest/gtest.h>

namespace {

// Checks the translation by exact text: the tests hand statement texts or column declarations to
// pg_dialect_translate or pg_type_trigger and compare what comes back character by character, with
// no server connection set up. They keep no common state and can run in any order. Because the
// comparison is exact, a change in the spacing between translated tokens fails a case even when
// the server would read both texts alike.
TEST(PgDialect, StatementTexts) {
    struct row {
        const char* in;
        const char* out;
    };
    // Placeholder numbers follow the written order, not the final place: in the skip ? first ? ...
    // b = ? row the two clauses move to the end as OFFSET $1 LIMIT $2, while the condition, now
    // ahead of them, keeps $3.
    const row rows[] = {
        {"select a from t where b = ? and c = ?", "select a from t where b = $1 and c = $2"},
        {"select a from t where b matches ?", "select a from t where b OPERATOR(public.~~~) $1"},
        {"select a from t where b not matches 'x*'",
         "select a from t where b OPERATOR(public.!~~~) 'x*'"},
        {"select a from t where d = today", "select a from t where d = CURRENT_DATE"},
        {"select first 3 a from t order by a", "select a from t order by a LIMIT 3"},
        {"select skip 2 first 1 a from t", "select a from t OFFSET 2 LIMIT 1"},
        {"select skip ? first ? a from t where b = ? for update",
         "select a , ctid from t where b = $3 OFFSET $1 LIMIT $2 FOR UPDATE"},
        {"select first 2 a from t into temp x", "CREATE TEMP TABLE x AS select a from t LIMIT 2"},
        {"select decode(s, 'CA', 'west', 'other') from t",
         "select CASE s WHEN 'CA' THEN 'west' ELSE 'other' END from t"},
        {"select nvl(a, 0) from t", "select coalesce ( a , 0 ) from t"},
        {"select a / b from t", "select a * 1.0 / b from t"},
        {"select unique a from t", "select DISTINCT a from t"},
        {"select lname[1,3] from t", "select substr(lname, 1, 3) from t"},
        {"select n.nextval from t", "select public.sqlrun_nextval('n') from t"},
        {"select a from t for update", "select a , ctid from t FOR UPDATE"},
        {"update t set a = ? where current of c",
         "update t set a = $1 where ctid = public.sqlrun_tid($2)"},
        {"select a from t, outer u where t.k = u.k",
         "select a from t LEFT JOIN u ON ( t . k = u . k )"},
        {"execute procedure p(?, 2)", "SELECT * FROM p ( $1 , 2 )"},
        {"select a into temp x from t", "CREATE TEMP TABLE x AS select a from t"},
        {"select cast(a as char(3)), cast(a as money(6,2)) from t",
         "select CAST( a AS char(3)) , CAST( a AS numeric(6,2)) from t"},
        {"select a from t where n = cast(? as integer)",
         "select a from t where n = CAST(trunc(CAST( $1 AS numeric)) AS integer)"},
        {"select cast(d as datetime year to minute) from t where d > cast(e as datetime year "
         "to day)",
         "select to_char(CAST( d AS timestamp(0)), 'YYYY-MM-DD HH24:MI') from t where d > "
         "public.sqlrun_extend(CAST( e AS timestamp), 2052)"},
        {"select cast(a as text) from t", "select cast ( a as text ) from t"},
        {"select (a, day) from t where extend(d, day) > ?",
         "select ( a , day ) from t where sqlrun_extend ( d , 580 ) > $1"},
        {"drop sequence s",
         "DO $sqlrun$ BEGIN PERFORM 's'::regclass; DROP SEQUENCE s; END $sqlrun$"},
        {"drop sequence if exists s", "drop sequence if exists s"},
        {"drop table t", "drop table t CASCADE"},
        {"drop table if exists t restrict", "drop table if exists t restrict"},
    };
    // The input is added to the failure message, since all rows fail on the same source line.
    for (const row& r : rows)
        EXPECT_EQ(pg_dialect_translate(r.in).sql, r.out) << r.in;
    // SET * names the columns the server gives for the table.
    pg_columns columns = [](const std::string& table) {
        // Table t has two columns, one with its quotes already on, because the name goes into the
        // text unchanged. Any other table answers the single column k.
        return table == "t" ? std::vector<std::string>{"a", "\"B\""}
                            : std::vector<std::string>{"k"};
    };
    // Two columns need a parenthesized list on the left of the one subquery, while a single column
    // is assigned directly. Only the star after SET is expanded: k * 2 in the second row stays a
    // multiplication.
    const row named[] = {
        {"update t set * = (select * from u where u.k = t.a) where a = ?",
         "update t set ( a , \"B\" ) = ( select * from u where u . k = t . a ) where a = $1"},
        {"update u set * = (1), k = 2 where k * 2 = 4",
         "update u set k = ( 1 ) , k = 2 where k * 2 = 4"},
    };
    for (const row& r : named)
        EXPECT_EQ(pg_dialect_translate(r.in, false, &columns).sql, r.out) << r.in;
}

// A table's columns become the server's types, each with its declared type
// kept in a comment, and a serial column numbers its rows from its start.
TEST(PgDialect, CreateTable) {
    dialect_result r = pg_dialect_translate(
        "create table t (k serial(101), c char(5), v varchar(10, 2), m money(8), "
        "d date, dt datetime year to minute, iv interval hour(3) to minute, b byte)");
    // CHAR and VARCHAR both become text, so their lengths live on only in the comments checked
    // below. money(8) gets two decimals.
    EXPECT_EQ(r.sql, "create table t ( k serial , c text , v text , m numeric(8,2) , d date , "
                     "dt timestamp(0) , iv interval hour to minute , b bytea )");
    EXPECT_EQ(r.typed_table, "t");
    // Eight column comments come first, then the numbering call, the serial's start and its
    // trigger: 8 + 3 = 11. ASSERT ends the test here, since the indexes below would run past a
    // shorter list.
    ASSERT_EQ(r.after.size(), 11u);
    EXPECT_EQ(r.after[0], "COMMENT ON COLUMN t.k IS 'sqlrun:6:0'");
    EXPECT_EQ(r.after[1], "COMMENT ON COLUMN t.c IS 'sqlrun:0:5'");
    // The reserved minimum sits above the length: 2 * 256 + 10 = 522.
    EXPECT_EQ(r.after[2], "COMMENT ON COLUMN t.v IS 'sqlrun:13:522'");
    EXPECT_EQ(r.after[8], "SELECT sqlrun_catalog.sqlrun_number('t'::regclass, NULL)");
    // With false as the last argument the next number drawn is 101 itself; with true it would be
    // 102.
    EXPECT_EQ(r.after[9], "SELECT setval(pg_get_serial_sequence('t', 'k'), 101, false)");
    EXPECT_EQ(r.after[10], "CREATE TRIGGER sqlrun_serial BEFORE INSERT ON t FOR EACH ROW "
                           "EXECUTE FUNCTION public.sqlrun_serial('k')");
    // A view is numbered too, and keeps its text as written.
    r = pg_dialect_translate("create view w as select k from t where k > 1");
    // The numbering call is all that follows a view: no column comments and no trigger.
    ASSERT_EQ(r.after.size(), 1u);
    // The second argument, NULL for a table, carries the view's text here; only its opening words
    // are rewritten.
    EXPECT_EQ(r.after[0], "SELECT sqlrun_catalog.sqlrun_number('w'::regclass, 'CREATE VIEW w as "
                          "select k from t where k > 1')");
}

TEST(PgDialect, Actions) {
    EXPECT_EQ(pg_dialect_translate("create database x").action, dialect_result::create_database);
    EXPECT_EQ(pg_dialect_translate("lock table t in share mode").action, dialect_result::noop);
    // lock_timeout counts milliseconds, so 5 seconds become 5000.
    EXPECT_EQ(pg_dialect_translate("set lock mode to wait 5").sql, "SET lock_timeout = 5000");
    // Zero would switch the limit off and wait without end, so not waiting is expressed as the
    // shortest limit, one millisecond.
    EXPECT_EQ(pg_dialect_translate("set lock mode to not wait").sql, "SET lock_timeout = 1");
    EXPECT_EQ(pg_dialect_translate("create synonym s for t").action, dialect_result::unsupported);
}

TEST(PgDialect, Procedure) {
    dialect_result r = pg_dialect_translate(
        "create procedure p(n int) returning int; define i, s int; let s = 0; "
        "for i = 1 to n let s = s + i; end for; if s > 3 then return s; else return 0; "
        "end if; end procedure");
    // A function that returns a table hands over a row by filling its output column and calling
    // RETURN NEXT, which does not leave the function. The plain RETURN after it does; without it
    // the statements after the IF would still run.
    EXPECT_EQ(r.sql, "CREATE OR REPLACE FUNCTION p(n integer) RETURNS TABLE(sqlrun_r1 integer) "
                     "LANGUAGE plpgsql AS $sqlrun$ DECLARE i integer; s integer; BEGIN s := 0; "
                     "FOR i IN 1 .. n LOOP s := s + i; END LOOP; IF s > 3 THEN sqlrun_r1 := s; "
                     "RETURN NEXT; RETURN; ELSE sqlrun_r1 := 0; RETURN NEXT; RETURN; END IF; "
                     "END $sqlrun$");
}

// The type trigger converts only what needs it, and says when it does; the
// text columns are tested and converted together.
TEST(PgDialect, TypeTrigger) {
    pg_typed_column c{"c", column_decl()}, v{"v", column_decl()};
    c.decl.type = COL_CHAR;
    c.decl.length = 2;
    v.decl.type = COL_VARCHAR;
    v.decl.length = 5;
    auto s = pg_type_trigger("t", {c});
    ASSERT_EQ(s.size(), 3u);
    // octet_length counts bytes and left counts characters, so the test can only err towards
    // converting: two characters of two bytes each give 4 > 2, and left(NEW.c, 2) then leaves them
    // as they were.
    EXPECT_EQ(s[1], "CREATE OR REPLACE FUNCTION public.\"sqlrun_types_t\"() RETURNS trigger "
                    "LANGUAGE plpgsql AS $f$ BEGIN IF octet_length(NEW.c) > 2 OR NEW.c LIKE '% ' "
                    "THEN NEW.c := rtrim(left(NEW.c, 2), ' '); END IF; RETURN NEW; END $f$");
    s = pg_type_trigger("t", {c, v});
    ASSERT_EQ(s.size(), 3u);
    // One condition guards both columns, so a long v also converts c. That changes nothing in a c
    // that already fits. Trailing blanks are tested for CHAR only, as a VARCHAR keeps them.
    EXPECT_EQ(s[1], "CREATE OR REPLACE FUNCTION public.\"sqlrun_types_t\"() RETURNS trigger "
                    "LANGUAGE plpgsql AS $f$ BEGIN IF octet_length(NEW.c) > 2 OR NEW.c LIKE '% ' "
                    "OR octet_length(NEW.v) > 5 THEN NEW.c := rtrim(left(NEW.c, 2), ' '); "
                    "NEW.v := left(NEW.v, 5); END IF; RETURN NEW; END $f$");
    // The trigger must run BEFORE the write: only then is the changed NEW the row that gets
    // stored.
    EXPECT_EQ(s[2], "CREATE TRIGGER sqlrun_types BEFORE INSERT OR UPDATE ON t FOR EACH ROW "
                    "EXECUTE FUNCTION public.\"sqlrun_types_t\"()");
    // Without columns to convert only two statements come back, none of them making a function or
    // trigger.
    EXPECT_EQ(pg_type_trigger("t", {}).size(), 2u);
}

} // namespace

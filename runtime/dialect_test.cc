// The dialect table: statement texts as the preprocessor writes them, and
// what SQLite is given.
#include "runtime/dialect.h"

#include "runtime/typecodes.h"

#include <gtest/gtest.h>

namespace {

struct translation {
    const char* in;
    const char* out;
};

TEST(Dialect, Rewrites) {
    const translation cases[] = {
        // Double-quoted strings become SQL strings; quotes inside are doubled.
        {" insert into t values ( \"it's\" , 'a''b' , \"say \"\"hi\"\"\" )",
         "insert into t values ( 'it''s' , 'a''b' , 'say \"hi\"' )"},
        // MATCHES is SQLite's MATCH, which calls our match function.
        {" select n from t where c matches \"*f?[a-c]\" and d not matches 'x*'",
         "select n from t where c MATCH '*f?[a-c]' and d not MATCH 'x*'"},
        {" select today , current , current year to day from t",
         "select sqlrun_today() , sqlrun_current(4365) , sqlrun_current(2052) from t"},
        {" update t set n = 1 where current of c1", "update t set n = 1 where rowid = ?"},
        {" select extend ( d , year to minute ) from t",
         "select sqlrun_extend ( d , 3080 ) from t"},
        // A field name after a comma is a qualifier only among EXTEND's
        // arguments; elsewhere it names a column.
        {" select extend ( max ( d , e ) , day ) , ( a , day ) from t",
         "select sqlrun_extend ( max ( d , e ) , 580 ) , ( a , day ) from t"},
        {" insert into t ( k , day ) values ( 1 , 2 )",
         "insert into t ( k , day ) values ( 1 , 2 )"},
        // Literals become their normalised text; a value never does.
        {" select n from t where d > datetime ( 2024 - 5 - 17 ) year to day",
         "select n from t where d > '2024-05-17'"},
        {" select interval ( 5 10 : 30 ) day to minute from t", "select '5 10:30' from t"},
        {" select n from t where d = ?", "select n from t where d = ?"},
        {" create table t ( n serial ( 10 ) , d datetime year to second , i interval hour to "
         "minute , m money ( 8 , 2 ) ) with no log",
         "create table t ( n INTEGER , d DATETIME(3594) , i INTERVAL(1128) , m money ( 8 , 2 ) )"},
        // DATE columns keep texts as texts for the store function to read.
        {" create table t ( d date not null , e date )",
         "create table t ( d DATE BLOB not null , e DATE BLOB )"},
        {" select * from t into temp tt with no log", "CREATE TEMP TABLE tt AS select * from t"},
        // Names with letters beyond ASCII reach SQLite quoted, case kept;
        // a qualifier still finds its table.
        {" select T\304ble.gr\366\337e from T\304ble where gr\366\337e matches 'x'",
         "select `T\304ble` . `gr\366\337e` from `T\304ble` where `gr\366\337e` MATCH 'x'"},
        // Words inside strings stay as they are.
        {" select 'today matches current' from t", "select 'today matches current' from t"},
    };
    for (const translation& c : cases) {
        dialect_result r = dialect_translate(c.in);
        EXPECT_EQ(r.action, dialect_result::run) << c.in;
        EXPECT_EQ(r.sql, c.out) << c.in;
    }
}

TEST(Dialect, LaterForms) {
    const translation cases[] = {
        // Row limits move to the end, before FOR UPDATE or INTO TEMP.
        {" select skip 2 first 3 a from t order by a",
         "select a from t order by a LIMIT 3 OFFSET 2"},
        {" select first 1 a from t where b = ? for read only",
         "select a from t where b = ? LIMIT 1 for read only"},
        {" select limit 5 a from t", "select a from t LIMIT 5"},
        {" select skip 4 a from t", "select a from t LIMIT -1 OFFSET 4"},
        {" select first , skip from t", "select first , skip from t"},
        // Counts bound to placeholders keep the values bound in their places.
        {" select first ? a from t where b = ?", "select a from t where b = ?2 LIMIT ?1"},
        {" select skip ? limit 3 a from t where b = ? for read only",
         "select a from t where b = ?2 LIMIT 3 OFFSET ?1 for read only"},
        {" select a from t where b = ? order by a limit ?",
         "select a from t where b = ? order by a limit ?"},
        {" select a from t order by a limit 2", "select a from t order by a limit 2"},
        // MINUS is SQLite's EXCEPT; a column named minus stays.
        {" select a from t minus select a from u", "select a from t EXCEPT select a from u"},
        {" select minus from t", "select minus from t"},
        // NVL and DECODE before "(" only.
        {" select nvl ( a , 0 ) , decode ( a , 1 , 'x' , 'y' ) , nvl from t",
         "select ifnull ( a , 0 ) , sqlrun_decode ( a , 1 , 'x' , 'y' ) , nvl from t"},
        {" select s . nextval , s . currval , t . a from t",
         "select sqlrun_nextval('s') , sqlrun_currval('s') , t . a from t"},
        {" drop sequence s", "DELETE FROM sqlrun_sequences WHERE name = 's'"},
        {" create sequence s",
         "INSERT INTO sqlrun_sequences (name, next, step) VALUES ('s', 1, 1)"},
        {" create sequence S increment by - 2 start with 10",
         "INSERT INTO sqlrun_sequences (name, next, step) VALUES ('s', 10, -2)"},
        {" drop table if exists t", "drop table if exists t"},
    };
    for (const translation& c : cases) {
        dialect_result r = dialect_translate(c.in);
        EXPECT_EQ(r.action, dialect_result::run) << c.in;
        EXPECT_EQ(r.sql, c.out) << c.in;
    }
    // CREATE TABLE IF NOT EXISTS finds its table's name after the words.
    dialect_result r = dialect_translate(" create table if not exists t ( n serial8 , d date )");
    EXPECT_EQ(r.typed_table, "t");
    EXPECT_EQ(r.sql, "create table if not exists t ( n SERIAL8 INTEGER , d DATE BLOB )");
    EXPECT_EQ(dialect_translate(" set search_path to public").action, dialect_result::noop);
}

// CAST to a type of the dialect converts as a column of that type stores.
TEST(Dialect, CastsConvertAsColumnsStore) {
    const translation cases[] = {
        {"select cast ( '2024-01-31' as date ) from t",
         "select sqlrun_store ( 7 , 4 , '2024-01-31' ) from t"},
        {"select cast ( p as decimal ( 8 , 2 ) ) * 2 from t",
         "select sqlrun_mul ( sqlrun_store ( 5 , 2050 , p ) , 2 ) from t"},
        {"select cast ( n as char ( 3 ) ) from t",
         "select sqlrun_store ( 0 , 3 , CAST ( n AS TEXT ) ) from t"},
        {"select cast ( cast ( n as char ( 3 ) ) as integer ) from t",
         "select sqlrun_store ( 2 , 4 , sqlrun_store ( 0 , 3 , CAST ( n AS TEXT ) ) ) from t"},
        {"select a from t where d = cast ( ? as datetime year to day )",
         "select a from t where d = sqlrun_store ( 10 , 2052 , ? )"},
        // SQLite's own for a type the dialect does not know; DDL as written.
        {"select cast ( n as text ) from t", "select cast ( n as text ) from t"},
        {"create table u ( a int default ( cast ( 1 as int ) ) )",
         "create table u ( a int default ( cast ( 1 as int ) ) )"},
    };
    for (const translation& c : cases)
        EXPECT_EQ(dialect_translate(c.in).sql, c.out) << c.in;
}

TEST(Dialect, QuotedDatesComparedWithColumnsReadByTheColumn) {
    const translation cases[] = {
        {"select a from t where d > \"03/15/2024\"",
         "select a from t where d > sqlrun_date_or_text(d, '03/15/2024')"},
        {"select a from t o where '03/15/2024' <= o.d",
         "select a from t o where sqlrun_date_or_text(o.d, '03/15/2024') <= o . d"},
        {"delete from t where d between '03/01/2024' and '03/31/2024'",
         "delete from t where d between sqlrun_date_or_text(d, '03/01/2024') and "
         "sqlrun_date_or_text(d, '03/31/2024')"},
        // Not dates, or not compared with a column: as written.
        {"select a from t where n = '12'", "select a from t where n = '12'"},
        {"select a from t where s = 'spring'", "select a from t where s = 'spring'"},
        {"insert into t values ('03/15/2024')", "insert into t values ( '03/15/2024' )"},
        {"select a from t where today > '03/15/2024'",
         "select a from t where sqlrun_today() > '03/15/2024'"},
    };
    for (const translation& c : cases)
        EXPECT_EQ(dialect_translate(c.in).sql, c.out) << c.in;
}

TEST(Dialect, StatementsWithoutSqliteMeaning) {
    const char* noops[] = {" set isolation to dirty read",    " set lock mode to wait 5",
                           " lock table t in exclusive mode", " unlock table t",
                           " update statistics for table t",  " set explain on"};
    for (const char* s : noops)
        EXPECT_EQ(dialect_translate(s).action, dialect_result::noop) << s;
    dialect_result r = dialect_translate(" create database stores7 with log");
    EXPECT_EQ(r.action, dialect_result::create_database);
    EXPECT_EQ(r.name, "stores7");
    r = dialect_translate(" drop database 'old'");
    EXPECT_EQ(r.action, dialect_result::drop_database);
    EXPECT_EQ(r.name, "old");
    EXPECT_EQ(dialect_translate(" execute procedure p ( )").action, dialect_result::unsupported);
    // "update" followed by anything but "statistics" is an UPDATE.
    EXPECT_EQ(dialect_translate(" update stats set n = 1").action, dialect_result::run);
}

TEST(Dialect, SerialColumnGetsItsMark) {
    dialect_result r =
        dialect_translate(" create table c ( num serial ( 101 ) , name char ( 10 ) )");
    EXPECT_EQ(r.sql, "create table c ( num INTEGER , name char ( 10 ) )");
    ASSERT_EQ(r.after.size(), 2u);
    EXPECT_EQ(r.after[1], "INSERT OR REPLACE INTO main.sqlrun_serials VALUES ('c', 100, 'num')");
    EXPECT_EQ(dialect_translate(" create temp table c ( n serial )").after[1],
              "INSERT OR REPLACE INTO temp.sqlrun_serials VALUES ('c', 0, 'n')");
    EXPECT_TRUE(dialect_translate(" create table d ( n integer )").after.empty());
}

TEST(Dialect, TextSplitIntoStatements) {
    struct {
        const char* text;
        std::vector<std::string> parts;
    } cases[] = {
        {"insert into t values (1); drop table t", {"insert into t values (1)", "drop table t"}},
        {" delete from t ; ", {"delete from t"}},
        {";;", {}},
        {"insert into t values ('a;b', \"c;\"\"d\")",
         {"insert into t values ('a;b', \"c;\"\"d\")"}},
        {"select `x;y` from t; select 1", {"select `x;y` from t", "select 1"}},
        {"insert into t values ('open;", {"insert into t values ('open;"}},
        {"create temp trigger g after insert on t begin delete from u; insert into u values (1); "
         "end; delete from t",
         {"create temp trigger g after insert on t begin delete from u; insert into u values (1); "
          "end",
          "delete from t"}},
        {"create table ends (end integer); insert into ends values (1)",
         {"create table ends (end integer)", "insert into ends values (1)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dialect_split(c.text), c.parts) << c.text;
}

TEST(Dialect, CursorsForUpdate) {
    dialect_result r = dialect_translate(
        " select stock_num , unit_price from stock where manu_code = ? for update of unit_price");
    EXPECT_EQ(r.sql, "select stock_num , unit_price , rowid from stock where manu_code = ?");
    EXPECT_TRUE(r.row_id);
    r = dialect_translate(" select n from t where n in ( select n from u for update ) ");
    EXPECT_FALSE(r.row_id) << "only the statement's own FOR UPDATE counts";
    r = dialect_translate(" update stock set unit_price = ? where current of UpCurs");
    EXPECT_EQ(r.sql, "update stock set unit_price = ? where rowid = ?");
    EXPECT_EQ(r.current_of, "upcurs");
    r = dialect_translate(" delete from stock where current of c");
    EXPECT_EQ(r.sql, "delete from stock where rowid = ?");
}

TEST(Dialect, UnclosedQuoteIsLeftForSqlite) {
    dialect_result r = dialect_translate(" select 'abc from t");
    EXPECT_EQ(r.sql, " select 'abc from t");
}

TEST(Dialect, ArithmeticGoesThroughTypedFunctions) {
    const translation cases[] = {
        // * and / bind tighter than + and -; each side is a whole operand.
        {" select a + b * c - d from t",
         "select sqlrun_sub ( sqlrun_add ( a , sqlrun_mul ( b , c ) ) , d ) from t"},
        {" select ( a + 1 ) / f ( b , c % 2 ) from t",
         "select sqlrun_div ( ( sqlrun_add ( a , 1 ) ) , f ( b , sqlrun_mod ( c , 2 ) ) ) from t"},
        {" update t set n = t.n - ? where k = -1",
         "update t set n = sqlrun_sub ( t . n , ? ) where k = - 1"},
        // || binds tighter than arithmetic; a unary sign stays.
        {" select - a * b || c from t", "select sqlrun_mul ( - a , b || c ) from t"},
        {" select case when a > 0 then a - 1 else -1 end + 1 from t",
         "select sqlrun_add ( case when a > 0 then sqlrun_sub ( a , 1 ) else - 1 end , 1 ) from t"},
        // Stars that are not products, and signs after clause words.
        {" select * , t.* , count ( * ) from t where n between -2 and 2 order by n",
         "select * , t . * , count ( * ) from t where n between - 2 and 2 order by n"},
        {" insert into t ( a , b ) values ( ? , today + 1 )",
         "insert into t ( a , b ) values ( ? , sqlrun_add ( sqlrun_today() , 1 ) )"},
    };
    for (const translation& c : cases)
        EXPECT_EQ(dialect_translate(c.in).sql, c.out) << c.in;
    // Deep nesting, or a long run of signs, is no reason to run out of stack.
    std::string deep = " select ";
    for (int k = 0; k < 20000; k++)
        deep += "( - ";
    EXPECT_FALSE(dialect_translate(deep + "1 + 2").sql.empty());
    std::string signs =
        dialect_translate(" select " + std::string(20000, '-') + " 1 * 2 from t").sql;
    EXPECT_EQ(signs.compare(0, 22, "select sqlrun_mul ( - "), 0);
    EXPECT_EQ(signs.substr(signs.size() - 16), "- 1 , 2 ) from t");
    // The schema's own expressions are SQLite's.
    EXPECT_EQ(dialect_translate(" create table t ( n integer check ( n > 1 - 2 ) )").sql,
              "create table t ( n integer check ( n > 1 - 2 ) )");
}

TEST(Dialect, AlterTableOneColumnAStatement) {
    dialect_result r = dialect_translate(
        " alter table orders add ( checked char ( 1 ) , at datetime year to minute ) , drop ( a , "
        "b )");
    EXPECT_EQ(r.sql, "ALTER TABLE orders ADD checked char ( 1 )");
    std::vector<std::string> after = {"ALTER TABLE orders ADD at DATETIME(3080)",
                                      "ALTER TABLE orders DROP COLUMN a",
                                      "ALTER TABLE orders DROP COLUMN b"};
    EXPECT_EQ(r.after, after);
    EXPECT_EQ(r.typed_table, "orders");
    // A renamed table's serial mark follows its new name.
    r = dialect_translate(" alter table a rename to b");
    EXPECT_EQ(r.typed_table, "b");
    EXPECT_EQ(r.renamed_from, "a");
    // A clause SQLite has no counterpart for is left for it to refuse.
    EXPECT_EQ(dialect_translate(" alter table t modify ( a integer )").sql,
              "alter table t modify ( a integer )");
}

TEST(Dialect, OuterTablesBecomeLeftJoins) {
    const translation cases[] = {
        {" select count ( * ) from customer c , outer orders o where c.customer_num = "
         "o.customer_num and c.state = 'CA' order by 1",
         "select count ( * ) from customer c LEFT JOIN orders o ON ( c . customer_num = "
         "o . customer_num ) WHERE ( c . state = 'CA' ) order by 1"},
        // A condition naming two OUTER tables joins the later one; BETWEEN's
        // AND does not split a condition.
        {" select * from a , outer b , outer c where a.k = b.k and b.j = c.j and c.n between 1 "
         "and 2",
         "select * from a LEFT JOIN b ON ( a . k = b . k ) LEFT JOIN c ON ( b . j = c . j ) AND ( "
         "c . n "
         "between 1 and 2 )"},
        {" select * from a , outer b", "select * from a LEFT JOIN b ON 1"},
        // An OUTER table before a plain one stays for SQLite to refuse.
        {" select * from a , outer b , c", "select * from a , outer b , c"},
    };
    for (const translation& c : cases)
        EXPECT_EQ(dialect_translate(c.in).sql, c.out) << c.in;
}

// INSERT and UPDATE store through the column types: a whole placeholder
// is noted with its column's type (type:length), other values are wrapped,
// the serial column is numbered; untyped columns and other tables are left.
TEST(Dialect, StoredValuesPassTheColumnRules) {
    dialect_schema schema = [](const std::string& table, dialect_table* out) {
        if (table != "t") return false;
        out->name = "t";
        out->schema = "main";
        out->columns = {{"id", COL_INTEGER, 0, true, ""},
                        {"n", COL_SMALLINT, 0, false, ""},
                        {"c", COL_CHAR, 4, false, "'abc'"},
                        {"x", COL_TEXT, 0, false, "1"}};
        return true;
    };
    const translation cases[] = {
        {" insert into t values ( ? , ? , 'abcdef' , ? )",
         "insert into t values ( sqlrun_serial ( 'main' , 't' , ? ) , ? , sqlrun_store ( 0 , 4 , "
         "'abcdef' ) , ? )"},
        // Left out, the serial column is numbered all the same.
        {" insert into t ( n , c ) values ( 1 + ? , null ) , ( 2 , ? )",
         "insert into t ( n , c , id ) values ( sqlrun_store ( 1 , 0 , sqlrun_add ( 1 , ? ) ) , "
         "null , sqlrun_serial ( 'main' , 't' , NULL ) ) , ( sqlrun_store ( 1 , 0 , 2 ) , ? , "
         "sqlrun_serial ( 'main' , 't' , NULL ) )"},
        // A typed column left out takes its default through its rule.
        {" insert into t ( n , x ) select k a , w from u where k > ?",
         "insert into t ( n , x , id , c ) select sqlrun_store ( 1 , 0 , k ) a , w , "
         "sqlrun_serial ( 'main' , 't' , NULL ) , sqlrun_store ( 0 , 4 , ( 'abc' ) ) from u "
         "where k > ?"},
        {" insert into t ( id , n , c ) select * from u",
         "insert into t ( id , n , c ) WITH sqlrun_rows ( sqlrun_1 , sqlrun_2 , sqlrun_3 ) AS ( "
         "select * from u ) SELECT sqlrun_serial ( 'main' , 't' , sqlrun_store ( 2 , 0 , sqlrun_1 "
         ") ) , sqlrun_store ( 1 , 0 , sqlrun_2 ) , sqlrun_store ( 0 , 4 , sqlrun_3 ) FROM "
         "sqlrun_rows"},
        {" update t set n = ? , c = c || 'x' , x = ? where id = ?",
         "update t set n = ? , c = sqlrun_store ( 0 , 4 , c || 'x' ) , x = ? where id = ?"},
        {" update t set ( n , id ) = ( 5 , ? ) where current of k",
         "update t set n = sqlrun_store ( 1 , 0 , 5 ) , id = ? where rowid = ?"},
        {" update t set ( n , c ) = ( select k , w from u where u.k = t.n ) , x = 1",
         "update t set ( n , c ) = ( select sqlrun_store ( 1 , 0 , k ) , sqlrun_store ( 0 , 4 , w "
         ") from u where u . k = t . n ) , x = 1"},
        // A compound SELECT or one with "*" is stored through the rows it names.
        {" update t set ( n , c ) = ( select k , w from u union select 1 , 'a' ) where id = ?",
         "update t set ( n , c ) = ( WITH sqlrun_rows ( sqlrun_1 , sqlrun_2 ) AS ( select k , w "
         "from u union select 1 , 'a' ) SELECT sqlrun_store ( 1 , 0 , sqlrun_1 ) , sqlrun_store "
         "( 0 , 4 , sqlrun_2 ) FROM sqlrun_rows ) where id = ?"},
        {" update t set * = ( select * from u where u.k = t.id )",
         "update t set ( id , n , c , x ) = ( WITH sqlrun_rows ( sqlrun_1 , sqlrun_2 , sqlrun_3 , "
         "sqlrun_4 ) AS ( select * from u where u . k = t . id ) SELECT sqlrun_store ( 2 , 0 , "
         "sqlrun_1 ) , sqlrun_store ( 1 , 0 , sqlrun_2 ) , sqlrun_store ( 0 , 4 , sqlrun_3 ) , "
         "sqlrun_4 FROM sqlrun_rows )"},
        {" insert into u values ( ? , 'a' )", "insert into u values ( ? , 'a' )"},
        // A trigger's statements store as statements of their own.
        {" create trigger g after delete on u begin insert into t ( n ) values ( old.k ) ; "
         "update t set c = case when 1 then 'x' end ; end",
         "create trigger g after delete on u begin insert into t ( n , id , c ) values ( "
         "sqlrun_trigger_store ( 1 , 0 , old . k ) , sqlrun_left_out ( sqlrun_serial ( 'main' , "
         "'t' , NULL ) ) , sqlrun_left_out ( sqlrun_trigger_store ( 0 , 4 , ( 'abc' ) ) ) ) ; "
         "update t set c = sqlrun_trigger_store ( 0 , 4 , case when 1 then 'x' end ) ; end"},
    };
    for (const translation& c : cases)
        EXPECT_EQ(dialect_translate(c.in, false, &schema).sql, c.out) << c.in;
    dialect_result r =
        dialect_translate(" update t set n = ? , x = ? where id = ?", false, &schema);
    ASSERT_EQ(r.targets.size(), 3u);
    EXPECT_EQ(r.targets[0].type, COL_SMALLINT);
    EXPECT_EQ(r.targets[1].type, -1) << "TEXT keeps what it is given";
    EXPECT_EQ(r.targets[2].type, -1) << "a condition is no stored value";
    r = dialect_translate(" insert into t values ( ? , ? , ? , ? )", false, &schema);
    ASSERT_EQ(r.targets.size(), 4u);
    EXPECT_EQ(r.targets[0].type, COL_INTEGER);
    EXPECT_EQ(r.targets[2].type, COL_CHAR);
    EXPECT_EQ(r.targets[2].length, 4);
    EXPECT_TRUE(dialect_translate(" insert into u values ( ? )", false, &schema).targets.empty());
}

// A trigger made again from SQLite's text after its tables changed is the
// trigger made now: every value the first rewrite wrapped or added is found
// again, whatever the columns' types were then.
TEST(Dialect, TriggersMadeAgainForTheColumnsOfNow) {
    bool now = false, added = false;
    dialect_schema schema = [&now, &added](const std::string& table, dialect_table* out) {
        if (table != "t") return false;
        out->name = "t";
        out->schema = "main";
        out->columns = {{"id", COL_INTEGER, 0, true, ""},
                        {"n", now ? COL_DATE : COL_SMALLINT, 0, false, ""},
                        {"c", COL_CHAR, now ? 8 : 4, false, "'abc'"},
                        {"x", now ? COL_DATE : COL_TEXT, 0, false, ""}};
        if (added) out->columns.push_back({"d", COL_SMALLINT, 0, false, "0"});
        return true;
    };
    struct {
        const char* body;
        bool star; // SET * keeps the columns the table had when it was made
    } const cases[] = {
        {"insert into t ( n ) values ( old.k ) , ( 2 )", false},
        {"insert into t values ( null , old.k , 'a' , cast ( old.k as date ) )", false},
        {"insert into t ( n , x ) select k a , w from u where k > old.k", false},
        {"insert into t ( id , n ) select * from u union select 1 , 2", false},
        {"update t set n = n + 1 , ( c , x ) = ( 'a' , null ) where id = old.k", false},
        {"update t set ( n , c ) = ( select k , w from u where u.k = t.n ) , x = 1", false},
        {"update t set * = ( select * from u where u.k = old.k )", true},
        {"delete from t where n = old.k", false},
    };
    for (const auto& c : cases) {
        std::string text = std::string(" create trigger g after delete on u begin ") + c.body +
                           " ; insert into u values ( 1 ) ; end";
        now = added = false;
        std::string then = dialect_translate(text, false, &schema).sql, again;
        EXPECT_FALSE(dialect_trigger_again(then, schema, &again)) << "unchanged: " << c.body;
        now = true;
        added = !c.star;
        std::string made_now = dialect_translate(text, false, &schema).sql;
        added = true;
        bool changed = dialect_trigger_again(then, schema, &again);
        EXPECT_EQ(changed, made_now != then) << c.body;
        if (changed) {
            EXPECT_EQ(again, made_now) << c.body;
        }
    }
    // A table renamed by SQLite is named in double quotes; the serial mark
    // follows its new name.
    dialect_schema renamed = [](const std::string& table, dialect_table* out) {
        if (table != "`t2`") return false;
        out->name = "t2";
        out->schema = "temp";
        out->columns = {{"id", COL_SERIAL, 0, true, ""}, {"n", COL_DATE, 0, false, ""}};
        return true;
    };
    std::string again;
    ASSERT_TRUE(dialect_trigger_again(
        "CREATE TRIGGER g after delete on u begin insert into \"t2\" ( n , id ) values ( "
        "sqlrun_trigger_store ( 1 , 0 , old . k ) , sqlrun_left_out ( sqlrun_serial ( 'main' , "
        "'t' , NULL ) ) ) ; end",
        renamed, &again));
    EXPECT_EQ(again, "CREATE TRIGGER g after delete on u begin insert into `t2` ( n , id ) values "
                     "( sqlrun_trigger_store ( 7 , 0 , old . k ) , sqlrun_left_out ( "
                     "sqlrun_serial ( 'temp' , 't2' , NULL ) ) ) ; end");
}

} // namespace

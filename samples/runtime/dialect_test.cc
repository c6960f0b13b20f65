// The dialect table: statement texts as the preprocessor writes them, and
// what SQLite is given.
#include "samples/runtime/dialect.h"

#include <gtest/gtest.h>

namespace {

// Checks dialect_translate by exact text. A statement goes in as one string of space-separated
// words with a leading space, and the tests compare fields of the result: the action, the SQL for
// SQLite, the follow-up statements in after, and the database or cursor name. Rewrites runs a
// table of input and output pairs through one loop, while the other tests look mostly at the
// fields that table leaves out. The tests share no state, so their order does not matter.
struct translation {
    const char* in;
    const char* out;
};

TEST(Dialect, Rewrites) {
    // A qualifier reaches SQLite as one integer: current alone gives 4365, current year to day
    // gives 2052, and extend to minute gives 3080. The leading space of the input is gone from
    // these outputs.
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
        // Literals become their normalised text; a value never does.
        {" select n from t where d > datetime ( 2024 - 5 - 17 ) year to day",
         "select n from t where d > '2024-05-17'"},
        {" select interval ( 5 10 : 30 ) day to minute from t", "select '5 10:30' from t"},
        {" select n from t where d = ?", "select n from t where d = ?"},
        {" create table t ( n serial ( 10 ) , d datetime year to second , i interval hour to "
         "minute , m money ( 8 , 2 ) ) with no log",
         "create table t ( n INTEGER , d DATETIME(3594) , i INTERVAL(1128) , m money ( 8 , 2 ) )"},
        {" select * from t into temp tt with no log", "CREATE TEMP TABLE tt AS select * from t"},
        // Words inside strings stay as they are.
        {" select 'today matches current' from t", "select 'today matches current' from t"},
    };
    for (const translation& c : cases) {
        dialect_result r = dialect_translate(c.in);
        // The input is streamed so that a failure names its case; the loop itself goes on to the
        // next one.
        EXPECT_EQ(r.action, dialect_result::run) << c.in;
        EXPECT_EQ(r.sql, c.out) << c.in;
    }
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
    // The name comes back without its quotes, just as stores7 came back without the with log
    // clause.
    r = dialect_translate(" drop database 'old'");
    EXPECT_EQ(r.action, dialect_result::drop_database);
    EXPECT_EQ(r.name, "old");
    // A procedure call is not a noop: it has an action of its own, so a caller can tell it from
    // statements that may be skipped.
    EXPECT_EQ(dialect_translate(" execute procedure p ( )").action, dialect_result::unsupported);
    // "update" followed by anything but "statistics" is an UPDATE.
    EXPECT_EQ(dialect_translate(" update stats set n = 1").action, dialect_result::run);
}

TEST(Dialect, SerialColumnGetsItsTrigger) {
    dialect_result r =
        dialect_translate(" create table c ( num serial ( 101 ) , name char ( 10 ) )");
    EXPECT_EQ(r.sql, "create table c ( num INTEGER , name char ( 10 ) )");
    // ASSERT leaves the test when the trigger is missing, because after[0] below would read past
    // the end of an empty vector.
    ASSERT_EQ(r.after.size(), 1u);
    EXPECT_NE(r.after[0].find("CREATE TRIGGER sqlrun_serial_c AFTER INSERT ON c"),
              std::string::npos);
    // serial ( 101 ) puts 101 - 1 = 100 into the formula. With no numbers stored it gives max(0,
    // 100) + 1 = 101; with 150 as the highest it gives 151.
    EXPECT_NE(r.after[0].find("max(coalesce(max(num), 0), 100) + 1"), std::string::npos);
    EXPECT_TRUE(dialect_translate(" create table d ( n integer )").after.empty());
}

TEST(Dialect, CursorsForUpdate) {
    dialect_result r = dialect_translate(
        " select stock_num , unit_price from stock where manu_code = ? for update of unit_price");
    // rowid becomes the last column and the whole for update clause goes, column list included.
    // row_id reports that extra column.
    EXPECT_EQ(r.sql, "select stock_num , unit_price , rowid from stock where manu_code = ?");
    EXPECT_TRUE(r.row_id);
    r = dialect_translate(" select n from t where n in ( select n from u for update ) ");
    EXPECT_FALSE(r.row_id) << "only the statement's own FOR UPDATE counts";
    r = dialect_translate(" update stock set unit_price = ? where current of UpCurs");
    EXPECT_EQ(r.sql, "update stock set unit_price = ? where rowid = ?");
    // The cursor name is folded to lower case, so UpCurs and upcurs name the same cursor.
    EXPECT_EQ(r.current_of, "upcurs");
    r = dialect_translate(" delete from stock where current of c");
    EXPECT_EQ(r.sql, "delete from stock where rowid = ?");
}

TEST(Dialect, UnclosedQuoteIsLeftForSqlite) {
    dialect_result r = dialect_translate(" select 'abc from t");
    // The text comes back untouched, with even its leading space kept.
    EXPECT_EQ(r.sql, " select 'abc from t");
}

} // namespace

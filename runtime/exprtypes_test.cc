/*
 * Checks how select lists and type names are typed, against a small fixed schema instead of a
 * database. The first test wraps each expression in a one-item SELECT and compares the name, type
 * and length that select_columns gives it; the second covers plain columns, aliases, stars and the
 * table list; the third feeds type names to declared_type. The tests share no changing state, just
 * the lookup function, which plays the part the backend's schema has at run time.
 */
#include "runtime/exprtypes.h"

#include "runtime/timevals.h"
#include "runtime/typecodes.h"

#include <gtest/gtest.h>

namespace {

// A schema of two tables: t (n integer, p decimal(8,2), d date, c char(10))
// and u (m money(6,2), f float).
bool lookup(const std::string& table, const std::string& column, column_decl* out) {
    // Lengths are packed the way column_decl holds them: for DECIMAL and MONEY, precision * 256 +
    // scale, so decimal(8,2) is 8 * 256 + 2 = 2050.
    struct row {
        const char* table;
        const char* column;
        int type;
        int length;
    };
    static const row rows[] = {
        {"t", "n", COL_INTEGER, 4}, {"t", "p", COL_DECIMAL, 8 * 256 + 2}, {"t", "d", COL_DATE, 4},
        {"t", "c", COL_CHAR, 10},   {"u", "m", COL_MONEY, 6 * 256 + 2},   {"u", "f", COL_FLOAT, 8},
    };
    for (const row& r : rows)
        if (table == r.table && column == r.column) {
            out->type = r.type;
            out->length = r.length;
            return true;
        }
    // An unknown column leaves *out untouched and gives false, which is how "nosuch + 1" ends up
    // with type -1 below.
    return false;
}

TEST(ExpressionTypes, SelectListItemsGetTypesAndNames) {
    struct item {
        const char* expr;
        const char* name;
        int type;
        int length;
    };
    // Sums and products widen to precision 32. A product adds the scales, so p * m has 2 + 2 = 4
    // decimals, while a low byte of 255 stands for no fixed scale, as n / 2 and avg(n) give.
    const item items[] = {
        {"count(*)", "count(*)", COL_INTEGER, 4},
        {"count(distinct n)", "count(distinct n)", COL_INTEGER, 4},
        {"sum(p)", "sum(p)", COL_DECIMAL, 32 * 256 + 2},
        {"sum(n)", "sum(n)", COL_DECIMAL, 32 * 256},
        {"sum(m)", "sum(m)", COL_MONEY, 32 * 256 + 2},
        {"avg(f)", "avg(f)", COL_FLOAT, 8},
        {"avg(n)", "avg(n)", COL_DECIMAL, 32 * 256 + 255},
        {"max(d)", "max(d)", COL_DATE, 4},
        {"min(t.c)", "min(t.c)", COL_CHAR, 10},
        {"today", "today", COL_DATE, 4},
        {"current year to day", "current year to day", COL_DATETIME, 8 * 256 + 4},
        {"'abc'", "'abc'", COL_CHAR, 3},
        {"7", "7", COL_INTEGER, 4},
        {"1.25", "1.25", COL_DECIMAL, 3 * 256 + 2},
        {"n + 1", "n + 1", COL_INTEGER, 4},
        {"n / 2", "n / 2", COL_DECIMAL, 32 * 256 + 255},
        {"p * n", "p * n", COL_DECIMAL, 32 * 256 + 2},
        {"p * m", "p * m", COL_MONEY, 32 * 256 + 4},
        {"f - n", "f - n", COL_FLOAT, 8},
        {"d + 30", "d + 30", COL_DATE, 4},
        {"d - d", "d - d", COL_INTEGER, 4},
        {"-(n * 2)", "-(n * 2)", COL_INTEGER, 4},
        {"length(c)", "length(c)", COL_INTEGER, 4},
        {"upper(c)", "upper(c)", COL_CHAR, 10},
        {"year(d)", "year(d)", COL_SMALLINT, 2},
        {"mdy(1, 2, 2024)", "mdy(1, 2, 2024)", COL_DATE, 4},
        {"c || 'x'", "c || 'x'", COL_CHAR, 11},
        {"case when n > 1 then p else 0 end", "case when n > 1 then p else 0 end", COL_DECIMAL,
         8 * 256 + 2},
        {"sum(p) total", "total", COL_DECIMAL, 32 * 256 + 2},
        {"count(*) as how_many", "how_many", COL_INTEGER, 4},
        {"(select max(n) from t)", "(select max(n) from t)", -1, 0},
        {"nosuch + 1", "nosuch + 1", -1, 0},
    };
    for (const item& it : items) {
        // Both tables are in the FROM clause, so an unqualified n is found in t and m in u.
        std::string text = std::string("select ") + it.expr + " from t, u";
        std::vector<select_column> cols = select_columns(text, lookup);
        // An assertion that stops the test, because cols[0] is read next and an empty result would
        // be indexed past its end.
        ASSERT_EQ(cols.size(), 1u) << text;
        EXPECT_EQ(cols[0].name, it.name) << text;
        EXPECT_EQ(cols[0].decl.type, it.type) << text;
        // With type -1 the length carries no meaning, so it is not compared.
        if (it.type >= 0) {
            EXPECT_EQ(cols[0].decl.length, it.length) << text;
        }
        EXPECT_FALSE(cols[0].plain) << text;
    }
}

TEST(ExpressionTypes, ColumnsAliasesAndStars) {
    std::vector<select_column> cols =
        select_columns("select x.n, c, p price from t x where n > 1", lookup);
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_TRUE(cols[0].plain);
    // The lookup knows t but not x, so an INTEGER here shows that the alias x was resolved to its
    // table first.
    EXPECT_EQ(cols[0].decl.type, COL_INTEGER);
    EXPECT_TRUE(cols[1].plain);
    EXPECT_EQ(cols[2].name, "price");
    EXPECT_TRUE(cols[2].plain) << "a column under an alias is still the column";
    EXPECT_EQ(cols[2].decl.type, COL_DECIMAL);
    // A star cannot be matched to the result's columns.
    EXPECT_TRUE(select_columns("select *, n from t", lookup).empty());
    EXPECT_TRUE(select_columns("select t.* from t", lookup).empty());
    EXPECT_TRUE(select_columns("insert into t values (1)", lookup).empty());
    // Aliases and the outer keyword must not show up as tables: "t x, outer u" gives t and u, in
    // the order written.
    EXPECT_EQ(select_tables("select a from t x, outer u where 1 = 1"),
              (std::vector<std::string>{"t", "u"}));
}

// Type names as a column declares them; what is no single type name has
// type -1.
TEST(ExpressionTypes, DeclaredTypes) {
    struct row {
        const char* text;
        int type;
        int length;
    };
    // The arguments of qual_make are first field, last field, fraction digits, interval or not,
    // and leading digits, with fields counted from year = 0. So "interval hour(3) to minute" is
    // (3, 4, 0, true, 3).
    const row rows[] = {
        {"date", COL_DATE, 4},
        {"decimal(8,2)", COL_DECIMAL, 8 * 256 + 2},
        {"decimal ( 8 )", COL_DECIMAL, 8 * 256 + 255},
        {"money", COL_MONEY, 16 * 256 + 2},
        {"char(10)", COL_CHAR, 10},
        {"char", COL_CHAR, 1},
        {"lvarchar", COL_LVARCHAR, 2048},
        {"int8", COL_INT8, 8},
        {"double precision", COL_FLOAT, 8},
        {"datetime year to minute", COL_DATETIME, qual_make(0, 4, 0, false, 0)},
        {"datetime hour to fraction(2)", COL_DATETIME, qual_make(3, 6, 2, false, 0)},
        {"interval hour(3) to minute", COL_INTERVAL, qual_make(3, 4, 0, true, 3)},
        {"datetime", COL_DATETIME, qual_make(0, 6, 3, false, 0)},
        {"text", -1, 0},
        {"integer not null", -1, 0},
        {"decimal(8,", -1, 0},
        {"", -1, 0},
    };
    for (const row& r : rows) {
        column_decl d = declared_type(r.text);
        EXPECT_EQ(d.type, r.type) << r.text;
        if (r.type >= 0) {
            EXPECT_EQ(d.length, r.length) << r.text;
        }
    }
    // A count bound to a placeholder comes before the list as a number does.
    std::vector<select_column> cols =
        select_columns("select skip ? first ? cast(n as decimal(6,1)) from t", lookup);
    // Neither skip ? nor first ? may be taken for a list item, so the cast is the one column left.
    ASSERT_EQ(cols.size(), 1u);
    EXPECT_EQ(cols[0].decl.type, COL_DECIMAL);
    EXPECT_EQ(cols[0].decl.length, 6 * 256 + 1);
}

} // namespace

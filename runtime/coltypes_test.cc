// Values stored into typed columns: the form kept, the refusals, and that a
// kept value passes through unchanged (the triggers rely on it).
#include "runtime/coltypes.h"

#include "runtime/errors.h"
#include "runtime/typecodes.h"
#include "runtime/timevals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The cell borrows s rather than copying it, so s has to outlive the cell; the string literals
// passed in the tables do. The length leaves out the closing NUL.
cell text(const char* s) {
    cell c;
    c.kind = cell::text;
    c.p = s;
    c.n = static_cast<int>(std::string(s).size());
    return c;
}
cell integer(long long i) {
    cell c;
    c.kind = cell::integer;
    c.i = i;
    return c;
}
cell real(double d) {
    cell c;
    c.kind = cell::real;
    c.d = d;
    return c;
}

// A cell as text for comparison: "i:5", "r:2.68", "t:abc".
std::string shown(const cell& c) {
    char buf[64];
    switch (c.kind) {
    case cell::integer:
        std::snprintf(buf, sizeof buf, "i:%lld", c.i);
        return buf;
    case cell::real:
        // Fifteen digits print 2.68 as written instead of its nearest binary value. A whole real
        // prints without a point, so 1500 gives "r:1500" and just the prefix tells it from an
        // integer.
        std::snprintf(buf, sizeof buf, "r:%.15g", c.d);
        return buf;
    case cell::text:
        // The count sets the end, not a NUL: "California" cut for a CHAR(2) keeps its pointer with
        // n = 2 and must show as "t:Ca".
        return "t:" + std::string(c.p, static_cast<size_t>(c.n));
    case cell::null:
        return "null";
    default:
        return "blob";
    }
}

// For DECIMAL and MONEY the length packs precision * 256 + scale: 8 * 256 + 2 is eight digits, two
// of them after the point, which leaves room for six before it.
column_decl decl(int type, int length = 0) {
    column_decl d;
    d.type = type;
    d.length = length;
    return d;
}

TEST(ColumnStore, KeepsEachTypesForm) {
    // Fields count from year as 0, so 2 is day, 3 hour and 4 minute. The last argument is the
    // digit count of an interval's leading field. "100:30" therefore fits hour3_to_minute as it
    // stands, while day_to_minute carries its 100 hours into 4 days and 4 hours.
    const int year_to_minute = qual_make(0, 4, 0, false, 0);
    const int day_to_minute = qual_make(2, 4, 0, true, 3);
    const int hour3_to_minute = qual_make(3, 4, 0, true, 3);
    struct row {
        column_decl d;
        cell in;
        const char* want;
    } rows[] = {
        {decl(COL_DATE), text("07/04/2024"), "i:45476"},
        {decl(COL_DATE), text("2024-07-04 10:30"), "i:45476"},
        {decl(COL_DATE), real(45476.7), "i:45476"},
        {decl(COL_SMALLINT), text(" 12 "), "i:12"},
        {decl(COL_SMALLINT), real(-7.9), "i:-7"},
        {decl(COL_INTEGER), integer(-2147483647), "i:-2147483647"},
        {decl(COL_INTEGER, column_wide_integer), integer(1LL << 40), "i:1099511627776"},
        {decl(COL_FLOAT), text("1.5e3"), "r:1500"},
        {decl(COL_DECIMAL, 8 * 256 + 2), real(2.675), "r:2.68"},
        {decl(COL_MONEY, 8 * 256 + 2), text("-2.675"), "r:-2.68"},
        {decl(COL_DECIMAL, 8 * 256 + 2), text("250.001"), "i:250"},
        {decl(COL_DECIMAL, 16 * 256 + 255), text("1.23456789"), "r:1.23456789"},
        {decl(COL_CHAR, 2), text("California"), "t:Ca"},
        {decl(COL_CHAR, 10), text("ab   "), "t:ab"},
        {decl(COL_CHAR, 3), text("ab cd"), "t:ab"},
        {decl(COL_VARCHAR, 10), text("ab   "), "t:ab   "},
        // Cut on a character boundary: "é" is two bytes.
        {decl(COL_VARCHAR, 4), text("abc\xc3\xa9"), "t:abc"},
        {decl(COL_DATETIME, year_to_minute), text("2024-03-25 13:34:59"), "t:2024-03-25 13:34"},
        {decl(COL_DATETIME, year_to_minute), integer(45476), "t:2024-07-04 00:00"},
        {decl(COL_DATETIME, year_to_minute), text("2024"), "t:2024-01-01 00:00"},
        {decl(COL_INTERVAL, day_to_minute), text("5 10:30"), "t:5 10:30"},
        {decl(COL_INTERVAL, day_to_minute), text("100:30"), "t:4 04:30"},
        {decl(COL_INTERVAL, hour3_to_minute), text("100:30"), "t:100:30"},
        {decl(COL_TEXT), text("anything at all"), "t:anything at all"},
    };
    for (const row& r : rows) {
        cell out;
        // A text that column_store builds anew lives here and out points into it, so space must
        // last as long as out is read.
        std::string space;
        // A refusal ends the whole test, because out would hold no stored value for the checks
        // below.
        ASSERT_EQ(column_store(r.d, r.in, &out, &space), 0) << r.want;
        EXPECT_EQ(shown(out), r.want);
        // Stored again, the kept form stays as it is.
        std::string copy = space, space2;
        // The second pass reads from a copy and writes to space2. With one buffer for both, out
        // and again could point at the same bytes and compare equal whatever was stored. An empty
        // space means the text lies elsewhere and needs no copy.
        if (out.kind == cell::text && !space.empty()) out.p = copy.data();
        cell again;
        ASSERT_EQ(column_store(r.d, out, &again, &space2), 0) << r.want;
        // This is stricter than comparing shown texts: the kinds must match and reals must be
        // equal beyond the fifteen digits printed.
        EXPECT_TRUE(cell_same(out, again)) << r.want << " became " << shown(again);
    }
}

// Each row pairs a value with the exact error number expected. Some fail late: 9999.995 has four
// digits before the point, as MONEY(6,2) allows, but rounds to 10000.00, which has five.
TEST(ColumnStore, RefusesWhatDoesNotFit) {
    struct row {
        column_decl d;
        cell in;
        int error;
    } rows[] = {
        {decl(COL_DATE), text("not a date"), err_bad_date},
        {decl(COL_DATE), text("02/30/2024"), err_bad_date},
        {decl(COL_SMALLINT), text("12x"), err_char_to_number},
        {decl(COL_SMALLINT), text("inf"), err_char_to_number},
        {decl(COL_SMALLINT), integer(100000), err_value_out_of_range},
        {decl(COL_SMALLINT), integer(-32768), err_value_out_of_range},
        {decl(COL_INTEGER), integer(2147483648LL), err_value_out_of_range},
        {decl(COL_FLOAT), text("1,5"), err_char_to_number},
        {decl(COL_DECIMAL, 8 * 256 + 2), text("1234567.5"), err_decimal_overflow},
        {decl(COL_MONEY, 6 * 256 + 2), real(9999.995), err_decimal_overflow},
        {decl(COL_DATETIME, qual_make(0, 4, 0, false, 0)), text("2024-13-01"), err_bad_datetime},
        {decl(COL_INTERVAL, qual_make(0, 1, 0, true, 4)), text("5 10:30"), err_bad_datetime},
        // Month and day are never 0; an interval is never of both classes.
        {decl(COL_DATETIME, qual_make(0, 2, 0, false, 0)), text("2024-00-05"), err_bad_datetime},
        {decl(COL_DATETIME, qual_make(0, 4, 0, false, 0)), text("13:34"), err_bad_datetime},
        {decl(COL_INTERVAL, qual_make(0, 6, 3, true, 5)), text("4-11"), err_bad_datetime},
        // More digits in the leading field than the column gives it.
        {decl(COL_INTERVAL, qual_make(3, 4, 0, true, 2)), text("100:30"), err_bad_datetime},
    };
    for (const row& r : rows) {
        cell out;
        std::string space;
        EXPECT_EQ(column_store(r.d, r.in, &out, &space), r.error) << shown(r.in);
    }
    // A null is passed on before the column's type is looked at, so the DATE rules, which refuse
    // other unfit kinds, never see it.
    cell null, out;
    std::string space;
    EXPECT_EQ(column_store(decl(COL_DATE), null, &out, &space), 0);
    EXPECT_EQ(out.kind, cell::null);
}

} // namespace

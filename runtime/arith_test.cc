// The dialect's arithmetic: numbers, datetimes and intervals, and the
// operations that fail rather than give a value.
#include "runtime/arith.h"

#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

cell value(const char* s) {
    // "5" a whole number, "2.5" a real, 't:...' a text, "null".
    cell c;
    // The copy serves the comparisons and number parsing only; a text cell must not point into it,
    // as it is gone on return.
    std::string v(s);
    if (v == "null") return c;
    // Tested before the dot, so that a text holding one would still be a text and not a real.
    if (v.compare(0, 2, "t:") == 0) {
        c.kind = cell::text;
        // Points into the caller's string, which must outlive the cell; the tables pass literals,
        // which do.
        c.p = s + 2;
        c.n = static_cast<int>(v.size() - 2);
    } else if (v.find('.') != std::string::npos) {
        c.kind = cell::real;
        c.d = std::stod(v);
    } else {
        c.kind = cell::integer;
        // std::stoll throws beyond 64 bits, so 9223372036854775807 is the largest whole number a
        // row can hold.
        c.i = std::stoll(v);
    }
    return c;
}

// Turns a result back into the notation value reads, so that a row compares as one string. A real
// without a fraction prints like a whole number: 4.0 gives "4".
std::string shown(const cell& c) {
    char buf[64];
    switch (c.kind) {
    case cell::integer:
        std::snprintf(buf, sizeof buf, "%lld", c.i);
        return buf;
    case cell::real:
        std::snprintf(buf, sizeof buf, "%.15g", c.d);
        return buf;
    case cell::text:
        // Built from pointer and length, so the text needs no terminating zero.
        return "t:" + std::string(c.p, static_cast<size_t>(c.n));
    default:
        return "null";
    }
}

// Some rows worked out: 2024-03-01 00:00:05 lies 25 days less 5 seconds before 2024-03-26 00:00,
// hence -24 23:59:55. Twelve hours before 2024-03-01 is noon of 2024-02-29, and the day qualifier
// drops the hour. One year and two months after 2024-01-31 reaches March, which has a day 31.
TEST(Arith, Results) {
    struct row {
        arith_op op;
        const char* a;
        const char* b;
        const char* want;
    } rows[] = {
        {arith_add, "2", "t:3", "5"},
        {arith_mul, "9223372036854775807", "2", "1.84467440737096e+19"},
        {arith_div, "7", "2", "3.5"},
        {arith_div, "8", "2", "4"},
        {arith_mod, "7", "3", "1"},
        {arith_sub, "null", "1", "null"},
        // DATETIME - DATETIME, to the finer last field.
        {arith_sub, "t:2024-03-26 12:32", "t:2024-03-25 13:34", "t:0 22:58"},
        {arith_sub, "t:2024-03-01 00:00:05", "t:2024-03-26 00:00", "t:-24 23:59:55"},
        // DATETIME +/- INTERVAL keeps the datetime's qualifier.
        {arith_add, "t:2024-03-26 11:02", "t:1:30", "t:2024-03-26 12:32"},
        {arith_add, "t:2024-12-31 23:30", "t:0 00:45", "t:2025-01-01 00:15"},
        {arith_sub, "t:2024-03-01", "t:0 12:00", "t:2024-02-29"},
        {arith_add, "t:2024-01-31 10:00", "t:1-02", "t:2025-03-31 10:00"},
        {arith_add, "t:5 10:30", "t:2024-03-26 11:02", "t:2024-03-31 21:32"},
        // INTERVAL arithmetic.
        {arith_add, "t:1:30", "t:0 23:00", "t:1 00:30"},
        {arith_mul, "t:1:30", "3", "t:4:30"},
        {arith_div, "t:1:30", "2", "t:0:45"},
    };
    for (const row& r : rows) {
        cell out;
        // Holds the characters of a text result, so it has to live until shown has read out.
        std::string space;
        // An assertion that ends the test, because out has no result to compare once the call
        // fails.
        ASSERT_EQ(arith_apply(r.op, value(r.a), value(r.b), &out, &space), 0)
            << r.a << " " << r.op << " " << r.b;
        EXPECT_EQ(shown(out), r.want) << r.a << " " << r.op << " " << r.b;
    }
}

// Just the error number is compared; out is not looked at. In the last row one month after
// 2024-01-31 would be February 31, which is refused rather than moved to the 29th.
TEST(Arith, Refusals) {
    struct row {
        arith_op op;
        const char* a;
        const char* b;
        int error;
    } rows[] = {
        {arith_div, "1", "0", err_divide_by_zero},
        {arith_div, "1.5", "0.0", err_divide_by_zero},
        {arith_mod, "1", "0", err_divide_by_zero},
        {arith_div, "t:1:30", "0", err_divide_by_zero},
        {arith_add, "t:abc", "1", err_char_to_number},
        {arith_mul, "2", "t:12x", err_char_to_number},
        // No meaning: a sum of datetimes, a datetime and a number, classes mixed.
        {arith_add, "t:2024-03-26 11:02", "t:2024-03-25 13:34", err_bad_datetime},
        {arith_add, "t:2024-03-26 11:02", "1", err_bad_datetime},
        {arith_add, "t:1-06", "t:1:30", err_bad_datetime},
        {arith_sub, "t:1:30", "t:2024-03-26 11:02", err_bad_datetime},
        // The month reached has no such day.
        {arith_add, "t:2024-01-31", "t:0-01", err_bad_datetime},
    };
    for (const row& r : rows) {
        cell out;
        std::string space;
        // Unlike in Results, a mismatch lets the remaining rows run, since nothing after it
        // depends on the call.
        EXPECT_EQ(arith_apply(r.op, value(r.a), value(r.b), &out, &space), r.error)
            << r.a << " " << r.op << " " << r.b;
    }
}

} // namespace

// Decimal arithmetic and the date, datetime and interval conversions.
#include "runtime/errors.h"
#include "runtime/incl/datetime.h"
#include "runtime/incl/decimal.h"
#include "runtime/timevals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text(const dec_t& d, int scale = -1) {
    char buf[128];
    EXPECT_EQ(dec_to_text(&d, buf, sizeof buf, scale), 0);
    return buf;
}

dec_t dec(const char* s) {
    dec_t d;
    EXPECT_EQ(dec_from_text(s, -1, &d), 0) << s;
    return d;
}

TEST(Decimal, TextRoundTripsAndRejects) {
    const char* same[] = {"0",
                          "1",
                          "-1",
                          "0.05",
                          "1234567.125",
                          "-0.000123",
                          "12345678901234567890.123456789012",
                          "99999999999999999999999999999999"};
    for (const char* s : same)
        EXPECT_EQ(text(dec(s)), s);
    EXPECT_EQ(text(dec(" 007.50 ")), "7.5");
    EXPECT_EQ(text(dec("1.5e3")), "1500");
    EXPECT_EQ(text(dec("-0")), "0");
    dec_t d;
    const char* bad[] = {"abc", "1.2.3", "--1", "1e", "12x"};
    for (const char* s : bad)
        EXPECT_EQ(dec_from_text(s, -1, &d), err_char_to_number) << s;
    EXPECT_EQ(dec_from_text("   ", -1, &d), 0);
    EXPECT_EQ(d.dc_sign, 0) << "blank text is the null value";
}

TEST(Decimal, Arithmetic) {
    struct row {
        const char *a, *b, *sum, *difference, *product, *quotient;
    };
    const row rows[] = {
        {"1", "2", "3", "-1", "2", "0.5"},
        {"0.1", "0.2", "0.3", "-0.1", "0.02", "0.5"},
        {"99.99", "0.01", "100", "99.98", "0.9999", "9999"},
        {"-7", "2", "-5", "-9", "-14", "-3.5"},
        {"12345678901234567890", "0.0000000001", "12345678901234567890.0000000001",
         "12345678901234567889.9999999999", "1234567890.123456789",
         "123456789012345678900000000000"},
    };
    for (const row& r : rows) {
        dec_t a = dec(r.a), b = dec(r.b), x;
        ASSERT_EQ(dec_add(&a, &b, &x), 0);
        EXPECT_EQ(text(x), r.sum) << r.a << " + " << r.b;
        ASSERT_EQ(dec_sub(&a, &b, &x), 0);
        EXPECT_EQ(text(x), r.difference) << r.a << " - " << r.b;
        ASSERT_EQ(dec_mul(&a, &b, &x), 0);
        EXPECT_EQ(text(x), r.product) << r.a << " * " << r.b;
        ASSERT_EQ(dec_div(&a, &b, &x), 0);
        EXPECT_EQ(text(x), r.quotient) << r.a << " / " << r.b;
    }
    dec_t one = dec("1"), three = dec("3"), zero = dec("0"), x;
    ASSERT_EQ(dec_div(&one, &three, &x), 0);
    EXPECT_EQ(text(x, 32), "0.33333333333333333333333333333333");
    EXPECT_EQ(dec_div(&one, &zero, &x), err_divide_by_zero);
    EXPECT_EQ(dec_compare(&one, &three), -1);
    EXPECT_EQ(dec_compare(&three, &one), 1);
    dec_t minus = dec("-3");
    EXPECT_EQ(dec_compare(&minus, &one), -1);
    dec_t r = dec("2.675");
    dec_round(&r, 2);
    EXPECT_EQ(text(r), "2.68");
    r = dec("-2.675");
    dec_trunc(&r, 2);
    EXPECT_EQ(text(r), "-2.67");
    EXPECT_EQ(text(dec("0.995"), 2), "1.00");
}

TEST(Dates, DayNumbersAndTexts) {
    EXPECT_EQ(date_from_ymd(1899, 12, 31), 0);
    EXPECT_EQ(date_from_ymd(1900, 1, 1), 1);
    EXPECT_EQ(date_from_ymd(2000, 3, 1) - date_from_ymd(2000, 2, 28), 2) << "2000 is a leap year";
    EXPECT_EQ(date_from_ymd(1900, 3, 1) - date_from_ymd(1900, 2, 28), 1) << "1900 is not";
    EXPECT_EQ(date_weekday(date_from_ymd(2024, 3, 2)), 6);
    int y, m, d;
    date_to_ymd(date_from_ymd(2024, 2, 29), &y, &m, &d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
    char buf[16];
    ASSERT_EQ(date_format(date_from_ymd(2024, 5, 7), buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "05/07/2024");
    long days;
    ASSERT_EQ(date_parse("5/7/2024", 8, &days), 0);
    EXPECT_EQ(days, date_from_ymd(2024, 5, 7));
    ASSERT_EQ(date_parse("2024-05-07", 10, &days), 0);
    EXPECT_EQ(days, date_from_ymd(2024, 5, 7));
    ASSERT_EQ(date_parse("5,7,2024", 8, &days), 0);
    EXPECT_EQ(days, date_from_ymd(2024, 5, 7));
    // Digits alone are a date only when DBDATE has no separator.
    const char* bad[] = {"02/30/2024",       "13/01/2024", "1/2",    "a/b/c",
                         "2024-05-07 10:00", "05072024",   "050724", "5;7;2024"};
    for (const char* s : bad)
        EXPECT_EQ(date_parse(s, static_cast<int>(strlen(s)), &days), err_bad_date) << s;
}

TEST(Datetime, QualifiersTextsAndExtend) {
    dtime_t t;
    t.dt_qual = static_cast<short>(qual_make(0, 5, 0, false, 0)); // year to second
    ASSERT_EQ(dt_from_text("2024-05-17 10:30:45", &t), 0);
    char buf[40];
    ASSERT_EQ(dt_to_text(&t, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "2024-05-17 10:30:45");
    long f[DT_SLOTS];
    dt_extend_fields(t.dt_field, t.dt_qual, f, qual_make(3, 4, 0, false, 0));
    ASSERT_EQ(dt_format_fields(f, qual_make(3, 4, 0, false, 0), buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "10:30");
    t.dt_qual = static_cast<short>(qual_make(0, 6, 3, false, 0));
    ASSERT_EQ(dt_from_text("2024-05-17 10:30:45.5", &t), 0);
    ASSERT_EQ(dt_to_text(&t, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "2024-05-17 10:30:45.500");
    const char* bad[] = {"2024-13-01", "2024-02-30", "2024-05-17 25:00", "x",
                         "2024-05-17 10:30:45:1"};
    for (const char* s : bad) {
        dtime_t b;
        b.dt_qual = static_cast<short>(qual_make(0, 5, 0, false, 0));
        EXPECT_NE(dt_from_text(s, &b), 0) << s;
    }
}

TEST(Interval, LeadingFieldAndSign) {
    intrvl_t v;
    v.in_qual = static_cast<short>(qual_make(2, 5, 0, true, 3)); // day(3) to second
    ASSERT_EQ(inv_from_text("-123 04:05:06", &v), 0);
    char buf[40];
    ASSERT_EQ(inv_to_text(&v, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "-123 04:05:06");
    v.in_qual = static_cast<short>(qual_make(3, 4, 0, true, 4)); // hour(4) to minute
    ASSERT_EQ(inv_from_text("1000:59", &v), 0);
    ASSERT_EQ(inv_to_text(&v, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "1000:59");
    EXPECT_NE(inv_from_text("10:60", &v), 0) << "minutes after the leading field stay below 60";
}

} // namespace

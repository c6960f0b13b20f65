// The value library: masks, texts, numbers and types.
#include "runtime/errors.h"
#include "runtime/incl/sqlhdr.h"
#include "runtime/typecodes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ValueLibrary, NumberMasks) {
    struct row {
        const char* value;
        const char* mask;
        const char* out;
    };
    const row rows[] = {
        {"1234.567", "#####.##", " 1234.57"},
        {"1234.5", "&&&&&&.&&", "001234.50"},
        {"1234.5", "$$$,$$$.&&", " $1,234.50"},
        {"-1234.5", "-##,###.##", "- 1,234.50"},
        {"-12", "(###)", "( 12)"},
        {"12", "(###)", "  12 "},
        {"12", "+###", "+ 12"},
        {"5", "***.**", "**5.00"},
        {"123456", "###", "***"},
        {"0", "###.##", "   .00"},
    };
    for (const row& r : rows) {
        dec_t d;
        ASSERT_EQ(dec_from_text(r.value, -1, &d), 0);
        char out[64];
        ASSERT_EQ(sqfmt_dec(&d, r.mask, out, sizeof out), 0) << r.mask;
        EXPECT_STREQ(out, r.out) << r.value << " with " << r.mask;
    }
    char out[32];
    ASSERT_EQ(sqfmt_long(-42, "-###", out, sizeof out), 0);
    EXPECT_STREQ(out, "- 42");
    ASSERT_EQ(sqfmt_double(3.14159, "#.###", out, sizeof out), 0);
    EXPECT_STREQ(out, "3.142");
}

TEST(ValueLibrary, TextsAndNumbers) {
    char buf[32] = "abc";
    sqtext_cat("def", buf);
    EXPECT_STREQ(buf, "abcdef");
    sqtext_upper(buf);
    EXPECT_STREQ(buf, "ABCDEF");
    char fixed[6];
    sqtext_fill("xy", fixed, 6);
    EXPECT_EQ(std::string(fixed, 6), "xy    ");
    sqtext_trimcopy(fixed, 6, buf);
    EXPECT_STREQ(buf, "xy");
    EXPECT_EQ(bytes_length("ab  ", 4), 2);
    EXPECT_EQ(bytes_compare("abc", "abd", 3), -1);
    short s;
    long l;
    double d;
    EXPECT_EQ(sqtext_to_short(" 123 ", &s), 0);
    EXPECT_EQ(s, 123);
    EXPECT_EQ(sqtext_to_short("40000", &s), err_value_out_of_range);
    EXPECT_EQ(sqtext_to_long("12x", &l), err_char_to_number);
    EXPECT_EQ(sqtext_to_double("2.5e2", &d), 0);
    EXPECT_EQ(d, 250.0);
}

TEST(ValueLibrary, DateMasks) {
    long days;
    ASSERT_EQ(date_from_mdy(5, 7, 2024, &days), 0);
    char out[40];
    ASSERT_EQ(date_format_mask(days, "ddd, mmm dd yyyy", out, sizeof out), 0);
    EXPECT_STREQ(out, "Tue, May 07 2024");
    ASSERT_EQ(date_format_mask(days, "yy/mm/dd", out, sizeof out), 0);
    EXPECT_STREQ(out, "24/05/07");
    long back;
    ASSERT_EQ(date_parse_mask("dd.mm.yyyy", "07.05.2024", &back), 0);
    EXPECT_EQ(back, days);
    EXPECT_EQ(date_parse_mask("mmddyy", "02 30 24", &back), err_bad_date);
    short mdy[3];
    date_to_mdy(days, mdy);
    EXPECT_EQ(mdy[0] * 10000 + mdy[1] * 100 + mdy[2] % 100, 50724);
    EXPECT_EQ(date_is_leap_year(2000), 1);
    EXPECT_EQ(date_is_leap_year(1900), 0);
    EXPECT_EQ(date_dayofweek(days), 2);
}

TEST(ValueLibrary, Types) {
    EXPECT_STREQ(sqltype_name(HOST_SHORT), "smallint");
    EXPECT_STREQ(sqltype_name(999), "");
    EXPECT_EQ(sqltype_size(HOST_CHAR, 16), 16);
    EXPECT_EQ(sqltype_size(HOST_DECIMAL, 0), static_cast<int>(sizeof(dec_t)));
    EXPECT_EQ(sqltype_align(HOST_LONG, 3), static_cast<int>(alignof(long)));
    EXPECT_EQ(sqltype_width(HOST_DATE, 0), 10);
    EXPECT_EQ(sqltype_width(HOST_MONEY, 8 * 256 + 2), 11);
}

} // namespace

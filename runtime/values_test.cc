// Decimal arithmetic and the date, datetime and interval conversions.
#include "runtime/errors.h"
#include "runtime/incl/datetime.h"
#include "runtime/decnum.h"
#include "runtime/timevals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The default scale of -1 prints the digits as stored, so 7.50 gives "7.5"; a scale of 2 rounds
// and pads, so 0.995 gives "1.00".
std::string text(const dec_t& d, int scale = -1) {
    char buf[128];
    EXPECT_EQ(dec_to_text(&d, buf, sizeof buf, scale), 0);
    return buf;
}

// The value library's calls take writable texts.
int dtcv(const char* s, dtime_t* d) {
    // The copy is writable and ends with a NUL, so &t[0] serves as a C string. It lives until the
    // call returns, which is long enough because the result goes into *d.
    std::string t = s;
    return dtcvasc(&t[0], d);
}

int incv(const char* s, intrvl_t* i) {
    std::string t = s;
    return incvasc(&t[0], i);
}

// The -1 stands where a length could go: the text runs to its NUL. A failed conversion marks the
// test as failed but lets it run on, with the text in the message.
dec_t dec(const char* s) {
    dec_t d;
    EXPECT_EQ(dec_from_text(s, -1, &d), 0) << s;
    return d;
}

TEST(Decimal, TextRoundTripsAndRejects) {
    // These texts are already in the form dec_to_text writes: no leading zeros, no trailing zeros
    // after the point. The long fraction has 20 digits before the point and 12 after it, 32 in
    // all, which is as many as a value can hold.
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
    // Blanks around the number and padding zeros are dropped, an exponent is written out in full,
    // and a zero loses its minus sign.
    EXPECT_EQ(text(dec(" 007.50 ")), "7.5");
    EXPECT_EQ(text(dec("1.5e3")), "1500");
    EXPECT_EQ(text(dec("-0")), "0");
    dec_t d;
    // One malformed text of each sort: letters, a second point, a doubled sign, an exponent
    // without digits, and letters after a number.
    const char* bad[] = {"abc", "1.2.3", "--1", "1e", "12x"};
    for (const char* s : bad)
        EXPECT_EQ(dec_from_text(s, -1, &d), err_char_to_number) << s;
    // Blank text succeeds, so the return code alone does not tell null from a number; dec_pos has
    // to be looked at.
    EXPECT_EQ(dec_from_text("   ", -1, &d), 0);
    EXPECT_EQ(d.dec_pos, DECPOSNULL) << "blank text is the null value";
}

// The stored form: base-100 digits, most significant first, no leading or
// trailing zero pair, the point before the first pair moved by dec_exp.
TEST(Decimal, BaseHundredLayout) {
    // The value is 0.pairs times 100 to the power exp. For 123.45 the pairs 1, 23, 45 give
    // 0.012345, and times 100^2 that is 123.45. A pos of 1 is positive or zero, 0 is negative.
    struct row {
        const char* text;
        int exp, pos;
        std::vector<int> pairs;
    };
    // The small rows show how pairs line up with the point: 0.005 is 0.50 * 100^-1 and so has the
    // pair 50, not 5, while 1000000 is 0.01 * 100^4 and keeps a single pair. Both signs of zero
    // have no pairs, exponent 0 and pos 1.
    const row rows[] = {
        {"123.45", 2, 1, {1, 23, 45}},
        {"-0.05", 0, 0, {5}},
        {"0.005", -1, 1, {50}},
        {"1000000", 4, 1, {1}},
        {"0", 0, 1, {}},
        {"-0", 0, 1, {}},
        {"99", 1, 1, {99}},
        // 34 digits with an even point keep 32; the 33rd rounds.
        {"1234567890123456789012345678901256",
         17,
         1,
         {12, 34, 56, 78, 90, 12, 34, 56, 78, 90, 12, 34, 56, 78, 90, 13}},
        // An odd point leaves room for 31 digits only.
        {"123456789012345678901234567890123",
         17,
         1,
         {1, 23, 45, 67, 89, 1, 23, 45, 67, 89, 1, 23, 45, 67, 89, 1}},
        {"9.9e125", 63, 1, {99}},
        {"1e-130", -64, 1, {1}},
    };
    for (const row& r : rows) {
        dec_t d = dec(r.text);
        EXPECT_EQ(d.dec_exp, r.exp) << r.text;
        EXPECT_EQ(d.dec_pos, r.pos) << r.text;
        // The count is asserted, not just expected, because the loop below indexes the stored
        // pairs by the size of the expected list.
        ASSERT_EQ(d.dec_ndgts, static_cast<int>(r.pairs.size())) << r.text;
        for (size_t i = 0; i < r.pairs.size(); i++)
            EXPECT_EQ(d.dec_dgts[i], r.pairs[i]) << r.text << " pair " << i;
    }
    // Digits far beyond those kept only round the last one kept.
    std::string eights(100, '8');
    // A hundred eights make 50 pairs, hence exponent 50. The last pair kept is 88, and the 8 that
    // follows rounds it up to 89.
    dec_t d = dec(eights.c_str());
    EXPECT_EQ(d.dec_exp, 50);
    ASSERT_EQ(d.dec_ndgts, DECSIZE);
    EXPECT_EQ(d.dec_dgts[0], 88);
    EXPECT_EQ(d.dec_dgts[DECSIZE - 1], 89);
    // With 101 digits the first pair is a lone 8 and the exponent grows to 51. The pairs after it
    // are still 88, so the last one kept rounds to 89 again.
    d = dec(("8" + eights).c_str());
    EXPECT_EQ(d.dec_exp, 51);
    EXPECT_EQ(d.dec_dgts[0], 8);
    EXPECT_EQ(d.dec_dgts[DECSIZE - 1], 89);
    // Exponents run from -64 to 63. 1e126 is 0.01 * 100^64 and 1e-131 is 0.10 * 100^-65, so both
    // lie one step outside, whatever the sign.
    EXPECT_EQ(dec_from_text("1e126", -1, &d), err_num_overflow);
    EXPECT_EQ(dec_from_text("-1e126", -1, &d), err_num_overflow);
    EXPECT_EQ(dec_from_text("1e-131", -1, &d), err_num_underflow);
    EXPECT_EQ(dec_from_text("1e999999", -1, &d), err_num_overflow);
    // Zero has no digits for an exponent to move, so even a huge one is accepted.
    EXPECT_EQ(dec_from_text("0e999999", -1, &d), 0);
    // Arithmetic keeps the same limits as parsing: 9e125 * 10 would need exponent 64, and 1e-130 /
    // 10 would need -65.
    dec_t big = dec("9e125"), ten = dec("10");
    EXPECT_EQ(dec_mul(&big, &ten, &d), err_num_overflow);
    dec_t tiny = dec("1e-130");
    EXPECT_EQ(dec_div(&tiny, &ten, &d), err_num_underflow);
}

TEST(Decimal, Arithmetic) {
    struct row {
        const char *a, *b, *sum, *difference, *product, *quotient;
    };
    // The last row mixes a 20-digit integer with a value ten places after the point. Its sum and
    // difference need 30 digits, which still fit, so the results must be exact.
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
    // The quotient fills all 16 pairs with 33, and a scale of 32 shows every one of those digits.
    EXPECT_EQ(text(x, 32), "0.33333333333333333333333333333333");
    EXPECT_EQ(dec_div(&one, &zero, &x), err_divide_by_zero);
    EXPECT_EQ(dec_compare(&one, &three), -1);
    EXPECT_EQ(dec_compare(&three, &one), 1);
    dec_t minus = dec("-3");
    EXPECT_EQ(dec_compare(&minus, &one), -1);
    // The half is exact in decimal, so rounding goes up to 2.68; a binary double would hold
    // slightly less than 2.675 and give 2.67.
    dec_t r = dec("2.675");
    dec_round(&r, 2);
    EXPECT_EQ(text(r), "2.68");
    // Truncation cuts towards zero, so the negative value becomes -2.67 and not -2.68.
    r = dec("-2.675");
    dec_trunc(&r, 2);
    EXPECT_EQ(text(r), "-2.67");
    EXPECT_EQ(text(dec("0.995"), 2), "1.00");
}

TEST(Dates, DayNumbersAndTexts) {
    // Day numbers count from 31 December 1899 as day 0, which makes 1 January 1900 day 1.
    EXPECT_EQ(date_from_ymd(1899, 12, 31), 0);
    EXPECT_EQ(date_from_ymd(1900, 1, 1), 1);
    // A difference of 2 means that 29 February lies between the two days. Centuries are leap years
    // when divisible by 400, so 2000 has that day and 1900 does not.
    EXPECT_EQ(date_from_ymd(2000, 3, 1) - date_from_ymd(2000, 2, 28), 2) << "2000 is a leap year";
    EXPECT_EQ(date_from_ymd(1900, 3, 1) - date_from_ymd(1900, 2, 28), 1) << "1900 is not";
    // 2 March 2024 was a Saturday, which is weekday 6.
    EXPECT_EQ(date_weekday(date_from_ymd(2024, 3, 2)), 6);
    int y, m, d;
    date_to_ymd(date_from_ymd(2024, 2, 29), &y, &m, &d);
    // Folding the three fields into one number checks them together: 2024 * 10000 + 2 * 100 + 29 =
    // 20240229.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
    char buf[16];
    ASSERT_EQ(date_format(date_from_ymd(2024, 5, 7), buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "05/07/2024");
    long days;
    // With separators the month comes first and may have one digit, while a four-digit year in
    // front gives year, month, day. Slash, hyphen and comma are accepted here; the semicolon in
    // the list below is not.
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
    // The qualifier is set before the conversion because dtcvasc takes from it which fields to
    // expect. The arguments are first slot, last slot, fraction digits, interval flag and digits
    // of the leading field.
    t.dt_qual = static_cast<short>(qual_make(0, 5, 0, false, 0)); // year to second
    ASSERT_EQ(dtcv("2024-05-17 10:30:45", &t), 0);
    char buf[40];
    ASSERT_EQ(dttoasc(&t, buf), 0);
    EXPECT_STREQ(buf, "2024-05-17 10:30:45");
    long f[DT_SLOTS], g[DT_SLOTS];
    // A datetime has no sign, so nullptr is passed where an interval would receive one.
    ASSERT_EQ(tv_fields_from_dec(&t.dt_dec, t.dt_qual, false, g, nullptr), 0);
    // Going from year to second down to hour to minute drops the fields on both sides: 2024-05-17
    // 10:30:45 leaves 10:30.
    dt_extend_fields(g, t.dt_qual, f, qual_make(3, 4, 0, false, 0));
    ASSERT_EQ(dt_format_fields(f, qual_make(3, 4, 0, false, 0), buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "10:30");
    // With three fraction digits in the qualifier, .5 is read as 500 thousandths and printed
    // padded as .500.
    t.dt_qual = static_cast<short>(qual_make(0, 6, 3, false, 0));
    ASSERT_EQ(dtcv("2024-05-17 10:30:45.5", &t), 0);
    ASSERT_EQ(dttoasc(&t, buf), 0);
    EXPECT_STREQ(buf, "2024-05-17 10:30:45.500");
    const char* bad[] = {"2024-13-01", "2024-02-30", "2024-05-17 25:00", "x",
                         "2024-05-17 10:30:45:1"};
    for (const char* s : bad) {
        dtime_t b;
        b.dt_qual = static_cast<short>(qual_make(0, 5, 0, false, 0));
        EXPECT_NE(dtcv(s, &b), 0) << s;
    }
}

// A datetime or interval keeps its fields as the digits of a dec_t, the
// point after the seconds.
TEST(Datetime, FieldsAsDecimalDigits) {
    struct row {
        const char* text;
        bool interval;
        int qual;
        int exp, pos;
        std::vector<int> pairs;
    };
    // The pairs after the last field are zero and therefore not stored, but exp still counts them.
    // Year to day has four pairs with exponent 7, since hours, minutes and seconds also stand
    // before the point. A year to month interval starts one pair lower, at 6, as its year fills
    // one pair instead of two.
    const row rows[] = {
        {"2024-05-17 10:30", false, TU_DTENCODE(TU_YEAR, TU_MINUTE), 7, 1, {20, 24, 5, 17, 10, 30}},
        {"2024-05-17", false, TU_DTENCODE(TU_YEAR, TU_DAY), 7, 1, {20, 24, 5, 17}},
        {"10:30:45.25", false, TU_DTENCODE(TU_HOUR, TU_F2), 3, 1, {10, 30, 45, 25}},
        {"-123 04:05:06", true, TU_IENCODE(3, TU_DAY, TU_SECOND), 5, 0, {1, 23, 4, 5, 6}},
        {"7-11", true, TU_IENCODE(2, TU_YEAR, TU_MONTH), 6, 1, {7, 11}},
    };
    for (const row& r : rows) {
        dec_t d;
        long f[DT_SLOTS], g[DT_SLOTS];
        // The parsers take the qualifier by address, so they get a copy and the row stays as it
        // is.
        int q = r.qual;
        short neg = 0;
        if (r.interval) {
            ASSERT_EQ(inv_parse_fields(r.text, static_cast<int>(strlen(r.text)), &q, &neg, f), 0);
        } else {
            ASSERT_EQ(dt_parse_fields(r.text, static_cast<int>(strlen(r.text)), &q, f), 0);
        }
        ASSERT_EQ(tv_fields_to_dec(f, neg, q, &d), 0) << r.text;
        EXPECT_EQ(d.dec_exp, r.exp) << r.text;
        EXPECT_EQ(d.dec_pos, r.pos) << r.text;
        ASSERT_EQ(d.dec_ndgts, static_cast<int>(r.pairs.size())) << r.text;
        for (size_t i = 0; i < r.pairs.size(); i++)
            EXPECT_EQ(d.dec_dgts[i], r.pairs[i]) << r.text << " pair " << i;
        // Reading the digits back must restore each slot and the sign, including slots outside the
        // qualifier.
        short back_neg = 0;
        ASSERT_EQ(tv_fields_from_dec(&d, q, r.interval, g, &back_neg), 0) << r.text;
        for (int k = 0; k < DT_SLOTS; k++)
            EXPECT_EQ(g[k], f[k]) << r.text << " slot " << k;
        EXPECT_EQ(back_neg, neg) << r.text;
    }
    // A number with digits outside its qualifier's fields is no such value.
    dec_t d = dec("20240517");
    long f[DT_SLOTS];
    EXPECT_EQ(tv_fields_from_dec(&d, TU_DTENCODE(TU_HOUR, TU_SECOND), false, f, nullptr),
              err_bad_datetime);
    // A datetime cannot be negative, so the sign alone makes this one invalid.
    d = dec("-5");
    EXPECT_EQ(tv_fields_from_dec(&d, TU_DTENCODE(TU_HOUR, TU_SECOND), false, f, nullptr),
              err_bad_datetime);
    EXPECT_EQ(TU_DTENCODE(TU_YEAR, TU_DAY), 2052);
    // The length in the code counts digits: two each for hour, minute and second plus three of
    // fraction make 9. Below, a day of five digits plus three pairs makes 11.
    EXPECT_EQ(TU_DTENCODE(TU_HOUR, TU_F3), TU_ENCODE(9, TU_HOUR, TU_F3));
    EXPECT_EQ(TU_IENCODE(5, TU_DAY, TU_SECOND), TU_ENCODE(11, TU_DAY, TU_SECOND));
}

TEST(Interval, LeadingFieldAndSign) {
    intrvl_t v;
    v.in_qual = static_cast<short>(qual_make(2, 5, 0, true, 3)); // day(3) to second
    ASSERT_EQ(incv("-123 04:05:06", &v), 0);
    char buf[40];
    ASSERT_EQ(intoasc(&v, buf), 0);
    EXPECT_STREQ(buf, "-123 04:05:06");
    // The leading field is bounded by its digits and not by the clock, so 1000 hours fit hour(4).
    v.in_qual = static_cast<short>(qual_make(3, 4, 0, true, 4)); // hour(4) to minute
    ASSERT_EQ(incv("1000:59", &v), 0);
    ASSERT_EQ(intoasc(&v, buf), 0);
    EXPECT_STREQ(buf, "1000:59");
    EXPECT_NE(incv("10:60", &v), 0) << "minutes after the leading field stay below 60";
}

} // namespace

// The value library's calls, by their results and errors: worked examples
// checked by hand (day numbers count from 31 December 1899, a Sunday).
#include "runtime/errors.h"
#include "runtime/incl/sqlhdr.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The calls take writable texts; tests pass literals through these.
struct text {
    // The copy lives as long as the object. For a temporary in a call that is the end of the full
    // expression, so the pointer must not be kept beyond it.
    std::string s;
    text(const char* t) : s(t) {}
    operator char*() { return &s[0]; }
};

// Reads a decimal for use inside an expression. It checks with EXPECT because gtest's ASSERT
// returns without a value and so does not compile in a function that returns one; the streamed
// text shows which literal failed.
dec_t dec(const char* s) {
    dec_t d;
    EXPECT_EQ(deccvasc(text(s), static_cast<int>(std::strlen(s)), &d), 0) << s;
    return d;
}

// The text of d with as many digits as it has.
std::string str(dec_t d) {
    // dectoasc fills exactly 40 bytes with blanks after the number and adds no NUL, so the string
    // is built from a length and then trimmed. For an all-blank result find_last_not_of gives
    // npos, and npos + 1 is 0, which makes the text empty.
    char buf[41];
    EXPECT_EQ(dectoasc(&d, buf, 40, -1), 0);
    std::string r(buf, 40);
    return r.substr(0, r.find_last_not_of(' ') + 1);
}

// Sets or removes an environment variable for one test's scope.
struct env_setting {
    // The name is kept so that the destructor can unset the variable. It does not bring back an
    // earlier value, so after the scope the variable is unset whatever it was before.
    std::string name;
    env_setting(const char* n, const char* v) : name(n) {
        if (v)
            setenv(n, v, 1);
        else
            unsetenv(n);
    }
    ~env_setting() { unsetenv(name.c_str()); }
};

// Text to decimal and back. A decimal keeps its value but not its spelling: the trailing zero of
// "-12.50" and the exponent of "1.5e3" are gone when it is printed.
TEST(DecimalCalls, FromAndToText) {
    dec_t d;
    // The length counts the blanks too: two, six characters, two.
    ASSERT_EQ(deccvasc(text("  -12.50  "), 10, &d), 0);
    EXPECT_EQ(str(d), "-12.5");
    ASSERT_EQ(deccvasc(text("12345"), 3, &d), 0) << "only the length given is read";
    EXPECT_EQ(str(d), "123");
    ASSERT_EQ(deccvasc(text("1.5e3"), 5, &d), 0);
    EXPECT_EQ(str(d), "1500");
    EXPECT_EQ(deccvasc(text("12a"), 3, &d), err_char_to_number);
    // The exponent alone decides here: a decimal holds neither 1e200 nor 1e-200, and the two sides
    // have separate error codes.
    EXPECT_EQ(deccvasc(text("1e200"), 5, &d), err_num_overflow);
    EXPECT_EQ(deccvasc(text("1e-200"), 6, &d), err_num_underflow);
    ASSERT_EQ(deccvasc(text("   "), 3, &d), 0);
    EXPECT_EQ(d.dec_pos, DECPOSNULL) << "a blank text is the null value";

    // right is the number of digits after the point, with -1 for as many as fit in len.
    struct row {
        const char* value;
        int len, right;
        const char* out; // exactly len characters
        int rc;
    };
    // When the plain form does not fit, the exponent form is tried: 123456789 in 5 columns gives
    // "1e+8 ", as "1.2e+8" would need 6. In 3 columns not even "1e+8" fits, so the field is
    // asterisks. A fixed right leaves no such way out: 123456.79 needs 9 columns and has 8.
    const row rows[] = {
        {"3.14159", 6, 2, "3.14  ", 0},
        {"3.14159", 6, -1, "3.1416", 0},
        {"-0.5", 6, -1, "-0.5  ", 0},
        {"1234.5", 4, -1, "1235", 0},
        {"123456789", 5, -1, "1e+8 ", 0},
        {"-123456789", 7, -1, "-1.2e+8", 0},
        {"123456789", 3, -1, "***", err_num_overflow},
        {"123456.789", 8, 2, "********", err_num_overflow},
        {"0", 3, 2, "   ", err_num_overflow},
        {"0", 4, 2, "0.00", 0},
        // Too small for a digit to show in the plain form: never a zero.
        {"0.00001234", 6, -1, "1.2e-5", 0},
        {"0.0001234", 6, -1, "0.0001", 0},
        {"0.001", 5, -1, "0.001", 0},
        {"1e-103", 10, -1, "1e-103    ", 0},
        {"0.0001234", 6, 3, "0.000 ", 0},
    };
    for (const row& r : rows) {
        dec_t v = dec(r.value);
        char buf[16];
        // The filler shows a write past the field, since dectoasc adds no NUL that would mark its
        // end.
        std::memset(buf, '!', sizeof buf);
        EXPECT_EQ(dectoasc(&v, buf, r.len, r.right), r.rc) << r.value;
        // On an error the contents are compared only where the row expects asterisks; the row for
        // "0" in 3 columns checks just the return code.
        if (r.rc == 0 || r.out[0] == '*') {
            EXPECT_EQ(std::string(buf, r.len), r.out) << r.value;
        }
        EXPECT_EQ(buf[r.len], '!') << "nothing written past len for " << r.value;
    }
    dec_t null;
    // The null value is made through the library, so the test does not depend on how a dec_t marks
    // it.
    rsetnull(CDECIMALTYPE, reinterpret_cast<char*>(&null));
    char buf[5];
    ASSERT_EQ(dectoasc(&null, buf, 5, 2), 0);
    // A null decimal prints as a field of blanks with status 0, not as an error.
    EXPECT_EQ(std::string(buf, 5), "     ");
}

// Conversions between decimals and C numbers, with the edges where a value would meet the target
// type's null value.
TEST(DecimalCalls, ToAndFromNumbers) {
    dec_t d;
    int i;
    int4 l;
    double x;
    d = dec("32767.9");
    ASSERT_EQ(dectoint(&d, &i), 0);
    EXPECT_EQ(i, 32767) << "the fraction is cut";
    // One above the smallest int is the lowest value that converts, because the smallest is kept
    // for null.
    d = dec("-2147483647");
    ASSERT_EQ(dectoint(&d, &i), 0);
    EXPECT_EQ(i, -2147483647);
    d = dec("-2147483648");
    EXPECT_EQ(dectoint(&d, &i), err_num_overflow) << "the int's null value is no number";
    d = dec("99999999999");
    EXPECT_EQ(dectolong(&d, &l), err_num_overflow);
    d = dec("2147483647");
    ASSERT_EQ(dectolong(&d, &l), 0);
    EXPECT_EQ(l, 2147483647);
    d = dec("0.1");
    ASSERT_EQ(dectodbl(&d, &x), 0);
    EXPECT_EQ(x, 0.1);
    // A null decimal converts with status 0 into the target's own null value: the smallest int for
    // dectoint, a NaN for dectodbl.
    rsetnull(CDECIMALTYPE, reinterpret_cast<char*>(&d));
    ASSERT_EQ(dectoint(&d, &i), 0);
    EXPECT_EQ(risnull(CINTTYPE, reinterpret_cast<char*>(&i)), 1);
    ASSERT_EQ(dectodbl(&d, &x), 0);
    EXPECT_EQ(risnull(CDOUBLETYPE, reinterpret_cast<char*>(&x)), 1);

    ASSERT_EQ(deccvint(-42, &d), 0);
    EXPECT_EQ(str(d), "-42");
    ASSERT_EQ(deccvlong(2147483647, &d), 0);
    EXPECT_EQ(str(d), "2147483647");
    // The decimal is the short text of the double, 0.1, and not its exact binary value, which has
    // a long tail of further digits.
    ASSERT_EQ(deccvdbl(0.1, &d), 0);
    EXPECT_EQ(str(d), "0.1");
    ASSERT_EQ(deccvdbl(-1234.5678, &d), 0);
    EXPECT_EQ(str(d), "-1234.5678");
    // 1e300 is a good double but lies beyond a decimal's exponent range; infinity is reported the
    // same way, and a NaN becomes null.
    EXPECT_EQ(deccvdbl(1e300, &d), err_num_overflow);
    EXPECT_EQ(deccvdbl(HUGE_VAL, &d), err_num_overflow);
    ASSERT_EQ(deccvdbl(std::nan(""), &d), 0);
    EXPECT_EQ(d.dec_pos, DECPOSNULL);
}

// Each row runs one pair of operands through the four operations and compares the printed results.
TEST(DecimalCalls, Arithmetic) {
    struct row {
        const char *a, *b, *sum, *difference, *product, *quotient;
    };
    // The quotients that do not end show the precision limit and its rounding: 1/3 ends in 3,
    // while 2/3 ends in 7. The row of nines shows that a sum may carry into one more digit, since
    // 1 followed by zeros needs few significant digits.
    const row rows[] = {
        {"1", "3", "4", "-2", "3", "0.33333333333333333333333333333333"},
        {"2", "3", "5", "-1", "6", "0.66666666666666666666666666666667"},
        {"-7.5", "2.5", "-5", "-10", "-18.75", "-3"},
        {"99999999999999999999999999999999", "1", "100000000000000000000000000000000",
         "99999999999999999999999999999998", "99999999999999999999999999999999",
         "99999999999999999999999999999999"},
        {"0.01", "0.0001", "0.0101", "0.0099", "0.000001", "100"},
    };
    for (const row& r : rows) {
        dec_t a = dec(r.a), b = dec(r.b), x;
        ASSERT_EQ(decadd(&a, &b, &x), 0);
        EXPECT_EQ(str(x), r.sum) << r.a << " + " << r.b;
        ASSERT_EQ(decsub(&a, &b, &x), 0);
        EXPECT_EQ(str(x), r.difference) << r.a << " - " << r.b;
        ASSERT_EQ(decmul(&a, &b, &x), 0);
        EXPECT_EQ(str(x), r.product) << r.a << " * " << r.b;
        ASSERT_EQ(decdiv(&a, &b, &x), 0);
        EXPECT_EQ(str(x), r.quotient) << r.a << " / " << r.b;
    }
    // 9e125 is close to the upper end of the range, so one factor of ten is enough to overflow.
    dec_t a = dec("5"), zero = dec("0"), big = dec("9e125"), ten = dec("10"), x;
    EXPECT_EQ(decdiv(&a, &zero, &x), err_divide_by_zero);
    EXPECT_EQ(decmul(&big, &ten, &x), err_num_overflow);
    ASSERT_EQ(decadd(&a, &a, &a), 0) << "the result may be an operand";
    EXPECT_EQ(str(a), "10");
    dec_t null;
    rsetnull(CDECIMALTYPE, reinterpret_cast<char*>(&null));
    // A null operand is no error: the status is 0 and the result is null, so a caller must test
    // the result as well as the return code.
    ASSERT_EQ(decadd(&a, &null, &x), 0);
    EXPECT_EQ(risnull(CDECIMALTYPE, reinterpret_cast<char*>(&x)), 1);

    // 1 and 1.000 are equal because trailing zeros carry no value.
    dec_t one = dec("1"), minus = dec("-1"), one_again = dec("1.000");
    EXPECT_EQ(deccmp(&one, &minus), 1);
    EXPECT_EQ(deccmp(&minus, &one), -1);
    EXPECT_EQ(deccmp(&one, &one_again), 0);
    // Comparing with null gives a code of its own, which must not be read as less, equal or
    // greater.
    EXPECT_EQ(deccmp(&one, &null), DECUNKNOWN);
    deccopy(&minus, &x);
    EXPECT_EQ(str(x), "-1");
}

// Rounding and cutting at a decimal place, then the digit strings of dececvt and decfcvt.
TEST(DecimalCalls, RoundingAndDigits) {
    struct row {
        const char* value;
        int places;
        const char *rounded, *cut;
    };
    // Halves round away from zero on both sides, so -2.675 becomes -2.68, while cutting goes
    // toward zero. Negative places count to the left of the point: 1250 at -2 rounds to 1300 and
    // is cut to 1200. A carry can shorten the number, as 0.995 becomes 1.
    const row rows[] = {
        {"2.675", 2, "2.68", "2.67"}, {"-2.675", 2, "-2.68", "-2.67"},
        {"0.995", 2, "1", "0.99"},    {"1234.5", -2, "1200", "1200"},
        {"1250", -2, "1300", "1200"}, {"0.004", 2, "0", "0"},
        {"7", 3, "7", "7"},
    };
    for (const row& r : rows) {
        dec_t d = dec(r.value);
        decround(&d, r.places);
        EXPECT_EQ(str(d), r.rounded) << r.value;
        // decround changed d in place, so the value is read again before it is cut.
        d = dec(r.value);
        dectrunc(&d, r.places);
        EXPECT_EQ(str(d), r.cut) << r.value;
    }
    // fixed chooses decfcvt, where ndigit counts places after the point; otherwise dececvt is
    // called, where it counts digits in all.
    struct cvt {
        const char* value;
        bool fixed;
        int ndigit;
        const char* digits;
        int decpt, sign;
    };
    // The value is 0.digits times ten to the power decpt. 123.456 with 4 digits gives "1235" and
    // 3, which is 123.5. -0.0456 at 3 places rounds to 0.046, so "46" and -1 with the sign set.
    // 99.96 with 3 digits carries to "100" and keeps decpt 3.
    const cvt cvts[] = {
        {"123.456", false, 4, "1235", 3, 0}, {"123.456", true, 1, "1235", 3, 0},
        {"-0.0456", true, 3, "46", -1, 1},   {"-0.0456", false, 1, "5", -1, 1},
        {"99.96", false, 3, "100", 3, 0},    {"0", false, 3, "000", 1, 0},
        {"0.001", true, 2, "00", 0, 0},      {"5", true, 2, "500", 1, 0},
    };
    for (const cvt& c : cvts) {
        dec_t d = dec(c.value);
        // No row expects 99, so an output the call fails to set shows up as a mismatch.
        int decpt = 99, sign = 99;
        char* p =
            c.fixed ? decfcvt(&d, c.ndigit, &decpt, &sign) : dececvt(&d, c.ndigit, &decpt, &sign);
        EXPECT_STREQ(p, c.digits) << c.value;
        EXPECT_EQ(decpt, c.decpt) << c.value;
        EXPECT_EQ(sign, c.sign) << c.value;
    }
}

// The value is text, so that the decimal is exact and no double's rounding gets into the expected
// output.
struct mask_row {
    const char* value;
    const char* mask;
    const char* out;
};

// Runs the rows under the DBMONEY setting of the caller. An ASSERT in here leaves this helper
// only, and the calling test goes on.
void check_masks(const mask_row* rows, size_t n) {
    for (size_t i = 0; i < n; i++) {
        const mask_row& r = rows[i];
        dec_t d = dec(r.value);
        char out[64];
        std::memset(out, '!', sizeof out);
        ASSERT_EQ(rfmtdec(&d, text(r.mask), out), 0) << r.mask;
        EXPECT_STREQ(out, r.out) << r.value << " with " << r.mask;
        // The result and its NUL take at most the mask's length plus one byte, so the byte after
        // that must still hold the filler.
        EXPECT_EQ(out[std::strlen(r.mask) + 1], '!') << "nothing past the mask's length";
    }
}

// Number masks with the default currency sign and separators, so DBMONEY is removed for the test.
TEST(NumberMasks, DigitsSignsAndFill) {
    env_setting money("DBMONEY", nullptr);
    // A sign or dollar written once keeps its column; a repeated one floats to the first digit. So
    // -1234.5 with "-$$$,$$$.&&" has its minus in the first column and the dollar next to the 1.
    // Unused places become blanks for #, zeros for & and asterisks for *, while < moves the number
    // to the left. A comma before the first digit turns into the fill too, except with &. Too many
    // digits fill the whole result with asterisks.
    const mask_row rows[] = {
        {"1234.567", "#####.##", " 1234.57"},
        {"1234.5", "&&&&&&.&&", "001234.50"},
        {"1234.5", "$$$,$$$.&&", " $1,234.50"},
        {"5", "$$$$$$.&&", "    $5.00"},
        {"-1234.5", "-$$$,$$$.&&", "- $1,234.50"},
        {"243.75", "-$$$,$$$.&&", "    $243.75"},
        {"-243.75", "--,---.&&", "  -243.75"},
        {"-1234.5", "-##,###.##", "- 1,234.50"},
        {"-12", "(###)", "( 12)"},
        {"12", "(###)", "  12 "},
        {"-5", "(&&&.&&)", "(005.00)"},
        {"12", "+###", "+ 12"},
        {"42", "+++++", "  +42"},
        {"-42", "+++++", "  -42"},
        {"-42", "-----", "  -42"},
        {"42", "-----", "   42"},
        {"-3.5", "###.##-", "  3.50-"},
        {"5", "***.**", "**5.00"},
        {"1234.5", "***,***.**", "**1,234.50"},
        {"12", "***,***", "*****12"},
        {"5", "&&,&&&", "00,005"},
        {"5", "##,###", "     5"},
        {"123456", "###", "***"},
        {"1234", "$###", "****"},
        {"0", "###.##", "   .00"},
        {"0.05", "#.#", " .1"},
        {"-0.004", "-#.##", "  .00"},
        {"123", "<<<<<", "123  "},
        {"5", "<<<<.##", "5.00   "},
        {"42", "Total: ###", "Total:  42"},
    };
    check_masks(rows, sizeof rows / sizeof rows[0]);
}

// The same masks under two DBMONEY settings. The mask keeps its own notation, and only the output
// changes.
TEST(NumberMasks, CurrencyAndSeparatorsFromDbmoney) {
    {
        // The text before the comma is a leading symbol and the comma becomes the decimal
        // separator, so thousands are parted by points. The inner scopes end each setting before
        // the next begins.
        env_setting money("DBMONEY", "DM,");
        // The symbol takes two columns: "DM1.234,50" is 10 wide and fits the 11 of the first mask,
        // while "DM1234,50" needs 9 and the second mask has 7.
        const mask_row rows[] = {
            {"1234.5", "$$$$,$$$.&&", " DM1.234,50"},
            {"1234.5", "$$$$.&&", "*******"},
            {"12.5", "##,###.##", "    12,50"},
        };
        check_masks(rows, sizeof rows / sizeof rows[0]);
    }
    {
        // With the text after the comma the symbol trails the number. It appears at a $ behind the
        // digits, and a leading $ leaves a blank.
        env_setting money("DBMONEY", ",FF");
        const mask_row rows[] = {
            {"12.5", "###.##$$", " 12,50FF"},
            {"12.5", "$###.##", "  12,50"},
        };
        check_masks(rows, sizeof rows / sizeof rows[0]);
    }
}

// Masks for longs and doubles, including values that a decimal cannot hold.
TEST(NumberMasks, DoublesLongsAndOverflow) {
    env_setting money("DBMONEY", nullptr);
    char out[32];
    ASSERT_EQ(rfmtlong(-42, text("-###"), out), 0);
    EXPECT_STREQ(out, "- 42");
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would have
    // another type. The value is an int's null value, yet rfmtlong prints it as a number.
    ASSERT_EQ(rfmtlong(-2147483647 - 1, text("-##########"), out), 0);
    EXPECT_STREQ(out, "-2147483648");
    ASSERT_EQ(rfmtdouble(3.14159, text("#.###"), out), 0);
    EXPECT_STREQ(out, "3.142");
    // The nearest double to 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67.
    ASSERT_EQ(rfmtdouble(2.675, text("#.##"), out), 0);
    EXPECT_STREQ(out, "2.68") << "the decimal the double was written as";
    // Values far beyond the mask fill it with asterisks, whatever the sign.
    ASSERT_EQ(rfmtdouble(1e300, text("###,###.##"), out), 0);
    EXPECT_STREQ(out, "**********");
    ASSERT_EQ(rfmtdouble(-1e300, text("-###,###.##"), out), 0);
    EXPECT_STREQ(out, "***********");
    ASSERT_EQ(rfmtdouble(HUGE_VAL, text("###.##"), out), 0);
    EXPECT_STREQ(out, "******");
    ASSERT_EQ(rfmtdouble(std::nan(""), text("###.##"), out), 0);
    EXPECT_STREQ(out, "      ") << "the null value shows as blanks";
    dec_t null;
    rsetnull(CDECIMALTYPE, reinterpret_cast<char*>(&null));
    // A null value gives blanks over the whole mask, including the dollar places.
    ASSERT_EQ(rfmtdec(&null, text("$$#.##"), out), 0);
    EXPECT_STREQ(out, "      ");
}

// Day numbers in both directions, weekdays, the errors for bad parts and the ends of the range.
TEST(Dates, DayNumbersAndParts) {
    struct row {
        short m, d, y;
        int4 day;
        int weekday;
    };
    // The day of 1 January 2000 is 100 * 365 + 24 leap days + 1 = 36525, as 1900 had no leap day.
    // The weekday is the day number modulo 7 with day 0 a Sunday: 36525 leaves 6, a Saturday. Day
    // -693594 must give 1, so a negative remainder has to be brought into 0 to 6.
    const row rows[] = {
        {12, 31, 1899, 0, 0},       {1, 1, 1900, 1, 1},      {1, 1, 2000, 36525, 6},
        {5, 7, 2024, 45418, 2},     {2, 29, 2024, 45350, 4}, {1, 1, 1, -693594, 1},
        {12, 31, 9999, 2958464, 5}, {7, 4, 1976, 27944, 0},
    };
    for (const row& r : rows) {
        // The array order is month, day, year, whatever DBDATE says.
        int2 mdy[3] = {r.m, r.d, r.y};
        int4 day = -1;
        ASSERT_EQ(rmdyjul(mdy, &day), 0) << r.y;
        EXPECT_EQ(day, r.day) << r.y;
        int2 back[3];
        ASSERT_EQ(rjulmdy(r.day, back), 0);
        // Packs the three parts into one number for a single comparison: 7 May 2024 becomes
        // 5072024. The year stays below 10000, so the parts cannot overlap.
        EXPECT_EQ(back[0] * 1000000 + back[1] * 10000 + back[2], r.m * 1000000 + r.d * 10000 + r.y);
        EXPECT_EQ(rdayofweek(r.day), r.weekday) << r.y;
    }
    struct bad {
        short m, d, y;
        int rc;
    };
    // The code names the part at fault: a day that the month lacks, a month outside 1 to 12, or a
    // year outside 1 to 9999.
    const bad bads[] = {
        {2, 29, 2023, err_bad_day},  {4, 31, 2024, err_bad_day}, {1, 0, 2024, err_bad_day},
        {13, 1, 2024, err_bad_date}, {0, 1, 2024, err_bad_date}, {1, 1, 10000, err_bad_year},
        {1, 1, 0, err_bad_year},
    };
    for (const bad& b : bads) {
        int2 mdy[3] = {b.m, b.d, b.y};
        int4 day;
        EXPECT_EQ(rmdyjul(mdy, &day), b.rc) << b.m << "/" << b.d << "/" << b.y;
    }
    int2 mdy[3];
    EXPECT_EQ(rjulmdy(2958465, mdy), err_date_range) << "the day after 31 December 9999";
    // The day before 1 January of year 1, the lower end of the range.
    EXPECT_EQ(rjulmdy(-693595, mdy), err_date_range);
    EXPECT_EQ(rdayofweek(2958465), err_date_range);
    // 2000 is divisible by 400 and is a leap year; 1900 is divisible by 100 but not by 400 and is
    // none.
    EXPECT_EQ(rleapyear(2000), 1);
    EXPECT_EQ(rleapyear(1900), 0);
    EXPECT_EQ(rleapyear(2024), 1);
    EXPECT_EQ(rleapyear(2023), 0);
    int4 today = 0;
    rtoday(&today);
    // Day 45000 is 16 March 2023, so this asks no more than a clock set later than that.
    EXPECT_GT(today, 45000);
}

// Dates through the default text form. No setting is made here, so the expected texts hold while
// DBDATE is unset in the environment.
TEST(Dates, DbdateTexts) {
    char buf[16];
    ASSERT_EQ(rdatestr(36525, buf), 0);
    EXPECT_STREQ(buf, "01/01/2000");
    EXPECT_EQ(rdatestr(2958465, buf), err_date_range);
    int4 null = INT_MIN;
    // A null date prints as an empty text with status 0, unlike a day outside the range.
    ASSERT_EQ(rdatestr(null, buf), 0);
    EXPECT_STREQ(buf, "");
    struct row {
        const char* text;
        int rc;
        int4 day;
    };
    // Leading zeros are optional and year-month-day is read as well. A text with the right shape
    // but a bad part gets the error of that part; one without three parts is not a date at all.
    const row rows[] = {
        {"1/2/2024", 0, 45292},          {"01/02/2024", 0, 45292},
        {"2024-01-02", 0, 45292},        {"02/30/2024", err_bad_day, 0},
        {"13/01/2024", err_bad_date, 0}, {"01/01/10000", err_bad_year, 0},
        {"abc", err_not_a_date, 0},      {"1/2", err_not_a_date, 0},
    };
    for (const row& r : rows) {
        int4 day = -1;
        EXPECT_EQ(rstrdate(text(r.text), &day), r.rc) << r.text;
        if (r.rc == 0) {
            EXPECT_EQ(day, r.day) << r.text;
        }
    }
    int4 day = 0;
    // A blank text is read as the null date and not refused.
    ASSERT_EQ(rstrdate(text("   "), &day), 0);
    EXPECT_EQ(risnull(CDATETYPE, reinterpret_cast<char*>(&day)), 1);
}

// Reading and writing dates by mask, independent of the DBDATE order.
TEST(Dates, Masks) {
    struct parse {
        const char* mask;
        const char* text;
        int rc;
        int4 day;
    };
    // A two-digit year up to 49 falls in the 2000s and from 50 in the 1900s: 31-12-49 is day 54787
    // in 2049, 31-12-50 is day 18627 in 1950. Month names may be short or full and in either case.
    // A mask must name day, month and year, so "yyyy/mm" fails before the text matters. Text left
    // over after the mask is an error.
    const parse parses[] = {
        {"dd.mm.yyyy", "07.05.2024", 0, 45418},
        {"mmddyy", "030524", 0, 45355},
        {"mmddyyyy", "03052024", 0, 45355},
        {"mm/dd/yyyy", "3/5/2024", 0, 45355},
        {"mmm dd yyyy", "Jul 04 1976", 0, 27944},
        {"dd mmm yyyy", "4 july 1976", 0, 27944},
        {"dd-mm-yy", "31-12-49", 0, 54787},
        {"dd-mm-yy", "31-12-50", 0, 18627},
        {"ddd, mmm dd yyyy", "Sun, Jul 04 1976", 0, 27944},
        {"mmddyy", "02 30 24", err_bad_day, 0},
        {"mm/dd/yyyy", "13/01/2024", err_bad_date, 0},
        {"mmm dd yyyy", "Jux 04 1976", err_bad_date, 0},
        {"mm/dd/yyyy", "01/01/0000", err_bad_year, 0},
        {"mm/dd/yyyy", "01/01", err_not_a_date, 0},
        {"mm/dd/yyyy", "01/01/2024 x", err_not_a_date, 0},
        {"yyyy/mm", "2024/05", err_date_mask, 0},
        {"mmm yyyy", "May 2024", err_date_mask, 0},
        {"\xff\xfe", "07.05.2024", err_date_mask, 0},
    };
    for (const parse& p : parses) {
        int4 day = -1;
        // The mask comes before the text; both are plain character pointers, so the compiler
        // cannot notice a swap.
        EXPECT_EQ(rdefmtdate(&day, text(p.mask), text(p.text)), p.rc) << p.mask << " " << p.text;
        if (p.rc == 0) {
            EXPECT_EQ(day, p.day) << p.mask << " " << p.text;
        }
    }
    struct format {
        int4 day;
        const char* mask;
        const char* out;
    };
    // Only whole groups are replaced: a single d, m or y is copied, and "yyy" is the pair "yy"
    // followed by a plain y, hence "24y". Upper-case groups work as well, and bytes above 127 pass
    // through unchanged.
    const format formats[] = {
        {45418, "ddd, mmm dd yyyy", "Tue, May 07 2024"},
        {45418, "yy/mm/dd", "24/05/07"},
        {45418, "mm/dd/yyyy", "05/07/2024"},
        {45418, "DD.MM.YYYY", "07.05.2024"},
        {45418, "d m y", "d m y"},
        {45418, "yyy", "24y"},
        {-693594, "yyyy-mm-dd", "0001-01-01"},
        {45418, "\xff dd \xfe", "\xff 07 \xfe"},
    };
    for (const format& f : formats) {
        char out[40];
        std::memset(out, '!', sizeof out);
        ASSERT_EQ(rfmtdate(f.day, text(f.mask), out), 0) << f.mask;
        EXPECT_STREQ(out, f.out) << f.mask;
        EXPECT_LE(std::strlen(out), std::strlen(f.mask)) << "never longer than the mask";
    }
    char out[16];
    // Writing checks the range too: this is the first day of year 10000.
    EXPECT_EQ(rfmtdate(2958465, text("mm/dd/yyyy"), out), err_date_range);
}

// Datetimes and intervals through their texts.
dtime_t dt(int qual, const char* s) {
    dtime_t d;
    // The qualifier goes in before the call because dtcvasc reads it to know which fields the text
    // holds.
    d.dt_qual = static_cast<short>(qual);
    EXPECT_EQ(dtcvasc(text(s), &d), 0) << s;
    return d;
}

intrvl_t inv(int qual, const char* s) {
    intrvl_t i;
    // As with datetimes, the qualifier is input to incvasc, and it also sets how many digits the
    // first field may have.
    i.in_qual = static_cast<short>(qual);
    EXPECT_EQ(incvasc(text(s), &i), 0) << s;
    return i;
}

// Overloads of the decimal str, so that the tests compare each kind of value as text in the same
// way.
std::string str(dtime_t d) {
    char buf[32];
    EXPECT_EQ(dttoasc(&d, buf), 0);
    return buf;
}

std::string str(intrvl_t i) {
    char buf[32];
    EXPECT_EQ(intoasc(&i, buf), 0);
    return buf;
}

const int y2s = TU_DTENCODE(TU_YEAR, TU_SECOND);
const int y2m = TU_DTENCODE(TU_YEAR, TU_MINUTE);
// Three digits for the leading field, so up to 999 days.
const int d3s = TU_IENCODE(3, TU_DAY, TU_SECOND);

// Datetime texts for several ranges, then the error for each way a text or a qualifier can be
// wrong.
TEST(DatetimeCalls, TextsAndErrors) {
    EXPECT_EQ(str(dt(y2s, "2024-05-17 10:30:45")), "2024-05-17 10:30:45");
    // The fraction is filled to the three digits of its qualifier, so .5 prints as .500.
    EXPECT_EQ(str(dt(TU_DTENCODE(TU_YEAR, TU_F3), "2024-05-17 10:30:45.5")),
              "2024-05-17 10:30:45.500");
    EXPECT_EQ(str(dt(TU_DTENCODE(TU_HOUR, TU_MINUTE), " 09:05 ")), "09:05");
    EXPECT_EQ(str(dt(TU_DTENCODE(TU_MONTH, TU_DAY), "12-31")), "12-31");
    dtime_t f1 = dt(TU_DTENCODE(TU_SECOND, TU_F1), "07.56");
    EXPECT_EQ(str(f1), "07.5") << "a fraction is cut to its digits";
    dtime_t again = dt(TU_DTENCODE(TU_SECOND, TU_F1), "07.5");
    // The digits are cut when the text is read and not only when it is printed, as the stored
    // decimals are equal.
    EXPECT_EQ(deccmp(&f1.dt_dec, &again.dt_dec), 0);
    struct bad {
        int qual;
        const char* text;
        int rc;
    };
    // The checks are told apart: a well-formed field with an impossible value, a field beyond the
    // last one of the qualifier, characters that fit no field, and a qualifier that is empty or
    // runs backwards from second to hour.
    const bad bads[] = {
        {y2s, "2024-13-01 00:00:00", err_dt_field_range},
        {y2s, "2024-02-30 00:00:00", err_dt_field_range},
        {y2s, "2024-05-17 24:00:00", err_dt_field_range},
        {y2s, "2024-05-17 10:30:45:12", err_dt_extra},
        {y2s, "2024-05-x", err_bad_datetime},
        {0, "2024-05-17", err_dt_qualifier},
        {TU_ENCODE(4, TU_SECOND, TU_HOUR), "10", err_dt_qualifier},
        {TU_ENCODE(1, TU_FRAC, TU_F1), "1", err_dt_qualifier},
    };
    for (const bad& b : bads) {
        dtime_t d;
        d.dt_qual = static_cast<short>(b.qual);
        EXPECT_EQ(dtcvasc(text(b.text), &d), b.rc) << b.text;
    }
    dtime_t null;
    null.dt_qual = static_cast<short>(y2s);
    rsetnull(CDTIMETYPE, reinterpret_cast<char*>(&null));
    // Starts as "x" so that the empty result must really have been written.
    char buf[32] = "x";
    ASSERT_EQ(dttoasc(&null, buf), 0);
    EXPECT_STREQ(buf, "");
}

// Moving a datetime into another range of fields; the target's qualifier, set beforehand, says
// which.
TEST(DatetimeCalls, ExtendAndCurrent) {
    dtime_t from = dt(y2s, "2024-05-17 10:30:45"), to;
    to.dt_qual = static_cast<short>(TU_DTENCODE(TU_HOUR, TU_MINUTE));
    ASSERT_EQ(dtextend(&from, &to), 0);
    EXPECT_EQ(str(to), "10:30");
    to.dt_qual = static_cast<short>(TU_DTENCODE(TU_YEAR, TU_F2));
    ASSERT_EQ(dtextend(&from, &to), 0);
    EXPECT_EQ(str(to), "2024-05-17 10:30:45.00");
    // Fields above the first come from today; those below the last are lowest.
    dtime_t time = dt(TU_DTENCODE(TU_HOUR, TU_MINUTE), "09:15");
    to.dt_qual = static_cast<short>(y2s);
    ASSERT_EQ(dtextend(&time, &to), 0);
    int4 today;
    rtoday(&today);
    char day[16];
    // The same day in the form that dttoasc uses for year to day, so that the two can be compared
    // as text.
    ASSERT_EQ(rfmtdate(today, text("yyyy-mm-dd"), day), 0);
    EXPECT_EQ(str(to), std::string(day) + " 09:15:00");
    dtime_t now;
    now.dt_qual = static_cast<short>(TU_DTENCODE(TU_YEAR, TU_DAY));
    dtcurrent(&now);
    EXPECT_EQ(str(now), day);
}

// Differences between datetimes, and intervals added to or taken from them.
TEST(DatetimeCalls, Arithmetic) {
    dtime_t a = dt(y2s, "2024-03-01 00:00:00"), b = dt(y2s, "2024-02-28 12:00:00");
    intrvl_t diff;
    diff.in_qual = static_cast<short>(d3s);
    // From noon on 28 February to midnight before 1 March is a day and a half in a leap year;
    // without the 29th it would be 12 hours.
    ASSERT_EQ(dtsub(&a, &b, &diff), 0);
    EXPECT_EQ(str(diff), "1 12:00:00") << "2024 has a 29 February";
    ASSERT_EQ(dtsub(&b, &a, &diff), 0);
    EXPECT_EQ(str(diff), "-1 12:00:00");
    dtime_t may = dt(TU_DTENCODE(TU_YEAR, TU_MONTH), "2024-05"),
            feb = dt(TU_DTENCODE(TU_YEAR, TU_MONTH), "2023-02");
    diff.in_qual = static_cast<short>(TU_IENCODE(4, TU_YEAR, TU_MONTH));
    ASSERT_EQ(dtsub(&may, &feb, &diff), 0);
    // May 2024 less February 2023 is 15 months, so one year and three months.
    EXPECT_EQ(str(diff), "1-03");

    struct row {
        const char* start;
        int inv_qual;
        const char* interval;
        // 1 adds the interval through dtaddinv, -1 takes it away through dtsubinv.
        int sign;
        const char* result; // year to minute, or the error
        int rc;
    };
    const int d2m = TU_IENCODE(2, TU_DAY, TU_MINUTE), ym = TU_IENCODE(2, TU_YEAR, TU_MONTH);
    // 31 January plus a day is 1 February 10:00, and 14:30 more passes midnight to 00:30 on the
    // 2nd. A month added to 31 January is an error and is not moved to the end of February. The
    // last two rows step just over the ends of the years 1 to 9999.
    const row rows[] = {
        {"2024-01-31 10:00", d2m, "1 14:30", 1, "2024-02-02 00:30", 0},
        {"2024-03-01 00:00", d2m, "0 00:01", -1, "2024-02-29 23:59", 0},
        {"2024-01-15 08:00", ym, "1-01", 1, "2025-02-15 08:00", 0},
        {"2024-01-31 08:00", ym, "0-01", 1, "", err_dt_result_range},
        {"9999-12-31 23:59", d2m, "0 00:01", 1, "", err_dt_result_range},
        {"0001-01-01 00:00", d2m, "0 00:01", -1, "", err_dt_result_range},
    };
    for (const row& r : rows) {
        dtime_t d = dt(y2m, r.start), out;
        intrvl_t i = inv(r.inv_qual, r.interval);
        out.dt_qual = static_cast<short>(y2m);
        int rc = r.sign > 0 ? dtaddinv(&d, &i, &out) : dtsubinv(&d, &i, &out);
        EXPECT_EQ(rc, r.rc) << r.start << " " << r.interval;
        if (rc == 0) {
            EXPECT_EQ(str(out), r.result) << r.start << " " << r.interval;
        }
    }
}

// Interval texts: the leading field may go beyond its usual range, within its digits, and the
// later ones may not.
TEST(IntervalCalls, TextsAndErrors) {
    EXPECT_EQ(str(inv(d3s, "-123 04:05:06")), "-123 04:05:06");
    // 1000 hours are fine in a leading field of four digits and are not turned into days.
    EXPECT_EQ(str(inv(TU_IENCODE(4, TU_HOUR, TU_MINUTE), "1000:59")), "1000:59");
    EXPECT_EQ(str(inv(TU_IENCODE(2, TU_YEAR, TU_MONTH), "7-11")), "7-11");
    struct bad {
        int qual;
        const char* text;
        int rc;
    };
    // Four digits are too many for day(3), and eleven exceed even nine digits, the most shown to
    // work here: ten make the qualifier itself wrong. Minutes of 60 fail because they are not the
    // leading field. Year to day would mix months with days, whose ratio is not fixed.
    const bad bads[] = {
        {d3s, "1234 00:00:00", err_dt_first_digits},
        {TU_IENCODE(9, TU_DAY, TU_SECOND), "12345678901 00:00:00", err_dt_first_digits},
        {TU_IENCODE(2, TU_HOUR, TU_MINUTE), "10:60", err_dt_field_range},
        {TU_IENCODE(2, TU_DAY, TU_MINUTE), "5 10:30:00", err_dt_extra},
        {TU_IENCODE(2, TU_DAY, TU_MINUTE), "5 10:3x", err_bad_datetime},
        {TU_IENCODE(2, TU_YEAR, TU_DAY), "1-01-01", err_dt_qualifier},
        {TU_IENCODE(10, TU_DAY, TU_SECOND), "1 00:00:00", err_dt_qualifier},
    };
    for (const bad& b : bads) {
        intrvl_t i;
        i.in_qual = static_cast<short>(b.qual);
        EXPECT_EQ(incvasc(text(b.text), &i), b.rc) << b.text;
    }
}

// Scaling, dividing and converting intervals. Day-time values and year-month values form two
// classes that do not mix.
TEST(IntervalCalls, Arithmetic) {
    intrvl_t a = inv(d3s, "1 12:00:00"), out;
    out.in_qual = static_cast<short>(d3s);
    // 36 hours times 2.5 is 90 hours, which is 3 days and 18 hours.
    ASSERT_EQ(invmuldbl(&a, 2.5, &out), 0);
    EXPECT_EQ(str(out), "3 18:00:00");
    ASSERT_EQ(invmuldbl(&a, -1, &out), 0);
    EXPECT_EQ(str(out), "-1 12:00:00");
    ASSERT_EQ(invdivdbl(&a, 4, &out), 0);
    EXPECT_EQ(str(out), "0 09:00:00");
    EXPECT_EQ(invdivdbl(&a, 0, &out), err_divide_by_zero);
    // The result's own qualifier sets the limit: two digits hold 99 days, although the operand has
    // three.
    out.in_qual = static_cast<short>(TU_IENCODE(2, TU_DAY, TU_SECOND));
    EXPECT_EQ(invmuldbl(&a, 100, &out), err_dt_overflow) << "150 days in a day(2) field";
    intrvl_t years = inv(TU_IENCODE(2, TU_YEAR, TU_MONTH), "3-00"), half;
    half.in_qual = static_cast<short>(TU_IENCODE(2, TU_YEAR, TU_MONTH));
    // 36 months halved are 18, so one year and six months.
    ASSERT_EQ(invdivdbl(&years, 2, &half), 0);
    EXPECT_EQ(str(half), "1-06");
    double ratio = 0;
    intrvl_t b = inv(d3s, "0 12:00:00");
    ASSERT_EQ(invdivinv(&a, &b, &ratio), 0);
    EXPECT_EQ(ratio, 3.0);
    // A ratio between days and years is undefined, as the two belong to different classes.
    EXPECT_EQ(invdivinv(&a, &years, &ratio), err_dt_incompatible);
    intrvl_t zero = inv(d3s, "0 00:00:00");
    EXPECT_EQ(invdivinv(&a, &zero, &ratio), err_divide_by_zero);

    intrvl_t hours;
    hours.in_qual = static_cast<short>(TU_IENCODE(3, TU_HOUR, TU_MINUTE));
    // One day and 12 hours move into the leading hours as 36, since the target has no day field to
    // hold them.
    ASSERT_EQ(invextend(&a, &hours), 0);
    EXPECT_EQ(str(hours), "36:00");
    hours.in_qual = static_cast<short>(TU_IENCODE(2, TU_HOUR, TU_MINUTE));
    intrvl_t many = inv(d3s, "100 00:00:00");
    // 100 days are 2400 hours, which need four digits where the target has two.
    EXPECT_EQ(invextend(&many, &hours), err_dt_overflow);
    intrvl_t months;
    months.in_qual = static_cast<short>(TU_IENCODE(4, TU_MONTH, TU_MONTH));
    EXPECT_EQ(invextend(&a, &months), err_dt_incompatible);
    ASSERT_EQ(invextend(&years, &months), 0);
    EXPECT_EQ(str(months), "36");
}

// Datetimes and intervals written and read by percent formats.
TEST(DatetimeCalls, Formats) {
    dtime_t d = dt(TU_DTENCODE(TU_YEAR, TU_F3), "2024-05-07 14:30:45.123");
    char out[64];
    ASSERT_EQ(dttofmtasc(&d, out, sizeof out, text("%A %d %B %Y %H:%M:%S.%F")), 0);
    EXPECT_STREQ(out, "Tuesday 07 May 2024 14:30:45.123");
    // %e pads the day with a blank, so two blanks follow "Tue". 7 May is day 31 + 29 + 31 + 30 + 7
    // = 128 of a leap year. %F2 cuts .123 to 12, and 14:30 is 02:30 on the 12-hour clock.
    ASSERT_EQ(dttofmtasc(&d, out, sizeof out, text("%a %e %b %y, %I:%M %p, day %j, %F2 %%")), 0);
    EXPECT_STREQ(out, "Tue  7 May 24, 02:30 PM, day 128, 12 %");
    std::memset(out, '!', sizeof out);
    // Five bytes hold four characters and the NUL, so the text is cut after the year but still
    // ends properly.
    EXPECT_EQ(dttofmtasc(&d, out, 5, text("%Y-%m-%d")), err_value_too_long);
    EXPECT_STREQ(out, "2024") << "cut to the size given";

    dtime_t in;
    in.dt_qual = static_cast<short>(y2m);
    ASSERT_EQ(dtcvfmtasc(text("07/05/2024 10:30"), text("%d/%m/%Y %H:%M"), &in), 0);
    EXPECT_EQ(str(in), "2024-05-07 10:30");
    // %p comes after the hour it changes: the 2 is read first and becomes 14 with PM. Days and
    // hours may have one digit.
    ASSERT_EQ(dtcvfmtasc(text("May 7, 2024 2:30 PM"), text("%b %d, %Y %I:%M %p"), &in), 0);
    EXPECT_EQ(str(in), "2024-05-07 14:30");
    EXPECT_EQ(dtcvfmtasc(text("07/13/2024"), text("%d/%m/%Y"), &in), err_dt_field_range);
    EXPECT_EQ(dtcvfmtasc(text("07/05/2024 extra"), text("%d/%m/%Y"), &in), err_dt_extra);
    // The characters between the fields must match the format: a dash does not stand for a slash.
    EXPECT_EQ(dtcvfmtasc(text("07-05-2024"), text("%d/%m/%Y"), &in), err_bad_datetime);

    intrvl_t i = inv(d3s, "-1 12:30:00");
    ASSERT_EQ(intofmtasc(&i, out, sizeof out, text("%d days %H hours %M minutes")), 0);
    // The sign is written once, at the first field, and applies to the whole interval.
    EXPECT_STREQ(out, "-1 days 12 hours 30 minutes");
    intrvl_t h;
    h.in_qual = static_cast<short>(TU_IENCODE(3, TU_HOUR, TU_MINUTE));
    // The leading %H takes 36, which a time of day could not hold.
    ASSERT_EQ(incvfmtasc(text("36 hours 15"), text("%H hours %M"), &h), 0);
    EXPECT_EQ(str(h), "36:15");
    // The format itself asks for both classes, which no interval can have.
    EXPECT_EQ(incvfmtasc(text("2 years 3 days"), text("%Y years %d days"), &h),
              err_dt_incompatible);
}

// The text and byte calls, which run one after another on the same buffers, so each step builds on
// the contents the last one left.
TEST(TextsAndBytes, Calls) {
    char buf[32] = "abc";
    stcat(text("def"), buf);
    EXPECT_STREQ(buf, "abcdef");
    rupshift(buf);
    EXPECT_STREQ(buf, "ABCDEF");
    rdownshift(buf);
    EXPECT_STREQ(buf, "abcdef");
    EXPECT_EQ(stleng(buf), 6);
    stcopy(text("xyz"), buf);
    EXPECT_STREQ(buf, "xyz");
    char fixed[8];
    std::memset(fixed, '!', sizeof fixed);
    stchar(text("xy"), fixed, 6);
    // The seventh byte keeps its filler, which shows that stchar pads to the count and adds no
    // NUL.
    EXPECT_EQ(std::string(fixed, 7), "xy    !");
    // The way back: ldchar drops the padding and adds the NUL.
    ldchar(fixed, 6, buf);
    EXPECT_STREQ(buf, "xy");
    EXPECT_EQ(stcmpr(text("abc"), text("abd")), -1);
    EXPECT_EQ(stcmpr(text("b"), text("abc")), 1);
    EXPECT_EQ(stcmpr(text("abc"), text("abc")), 0);
    EXPECT_EQ(byleng(text("ab  "), 4), 2);
    EXPECT_EQ(byleng(text("    "), 4), 0);
    EXPECT_EQ(bycmpr(text("abc"), text("abd"), 3), -1);
    // The difference is in the third byte, so a length of 2 does not reach it.
    EXPECT_EQ(bycmpr(text("abc"), text("abd"), 2), 0);
    char bytes[6] = "12345";
    bycopy(text("ab"), bytes + 1, 2);
    // Two bytes land in the middle of the text and no NUL comes along, so the 4 and 5 behind them
    // stay.
    EXPECT_STREQ(bytes, "1ab45");
    byfill(bytes, 3, 'z');
    EXPECT_STREQ(bytes, "zzz45");
}

// Whole numbers and doubles from text, with blanks, limits and leftovers.
TEST(TextsAndBytes, NumbersFromText) {
    struct row {
        const char* text;
        int rc_int;
        int value;
    };
    // 3000000000 is read without trouble as a 64-bit number and then fails the int limit. "1.5" is
    // refused and not cut to 1, as every character must belong to the number.
    const row rows[] = {
        {" 123 ", 0, 123},
        {"-40000", 0, -40000},
        {"+7", 0, 7},
        {"2147483647", 0, 2147483647},
        {"3000000000", err_value_out_of_range, 0},
        {"12x", err_char_to_number, 0},
        {"1.5", err_char_to_number, 0},
        {"-", err_char_to_number, 0},
    };
    for (const row& r : rows) {
        int v = -1;
        EXPECT_EQ(rstoi(text(r.text), &v), r.rc_int) << r.text;
        if (r.rc_int == 0) {
            EXPECT_EQ(v, r.value) << r.text;
        }
    }
    int v;
    // An empty text succeeds and gives the null value, so status 0 alone does not mean that a
    // number was there.
    ASSERT_EQ(rstoi(text(""), &v), 0);
    EXPECT_EQ(risnull(CINTTYPE, reinterpret_cast<char*>(&v)), 1);
    // An mlong is a long: 64 bits here, 32 on Windows. Its largest value
    // ends in 7 on both, so the text one past it ends in 8.
    mlong l;
    std::string most = std::to_string(std::numeric_limits<mlong>::max());
    ASSERT_EQ(rstol(text(most.c_str()), &l), 0);
    EXPECT_EQ(l, std::numeric_limits<mlong>::max());
    std::string past = most.substr(0, most.size() - 1) + "8";
    EXPECT_EQ(rstol(text(past.c_str()), &l), err_value_out_of_range);
    // Too large even for 64 bits, so here strtoll itself reports the range error.
    EXPECT_EQ(rstol(text("99999999999999999999"), &l), err_value_out_of_range);
    double d;
    ASSERT_EQ(rstod(text("2.5e2"), &d), 0);
    EXPECT_EQ(d, 250.0);
    // strtod accepts "inf" and "0x10", so rstod has to refuse them by their letters.
    EXPECT_EQ(rstod(text("inf"), &d), err_char_to_number);
    EXPECT_EQ(rstod(text("0x10"), &d), err_char_to_number);
    EXPECT_EQ(rstod(text("1e999"), &d), err_value_out_of_range);
}

// The facts about type codes: name, size in memory, display width and alignment.
TEST(TypesAndNulls, NamesSizesAlignmentsWidths) {
    struct row {
        int type, len;
        const char* name;
        int size, width;
    };
    // A char column of 20 needs 21 bytes, while a host char array of 16 is already 16 in all. The
    // varchar length 5 * 256 + 20 counts by its low byte. A decimal host without a precision gets
    // the width 18. The unknown code 999 gives an empty name, size 0 and width 0.
    const row rows[] = {
        {SQLCHAR, 20, "char", 21, 20},
        {SQLSMINT, 2, "smallint", 2, 6},
        {SQLINT | SQLNONULL, 4, "integer", 4, 11},
        {SQLFLOAT, 8, "float", 8, 14},
        {SQLSMFLOAT, 4, "smallfloat", 4, 14},
        {SQLDECIMAL, PRECMAKE(8, 2), "decimal", int(sizeof(dec_t)), 10},
        {SQLSERIAL, 4, "serial", 4, 11},
        {SQLDATE, 4, "date", 4, 10},
        {SQLMONEY, PRECMAKE(8, 2), "money", int(sizeof(dec_t)), 11},
        {SQLDTIME, TU_DTENCODE(TU_YEAR, TU_SECOND), "datetime", int(sizeof(dtime_t)), 19},
        {SQLBYTES, 56, "byte", int(sizeof(loc_t)), 56},
        {SQLTEXT, 56, "text", int(sizeof(loc_t)), 56},
        {SQLVCHAR, 5 * 256 + 20, "varchar", 21, 20},
        {SQLINTERVAL, TU_IENCODE(3, TU_DAY, TU_SECOND), "interval", int(sizeof(intrvl_t)), 13},
        {SQLNCHAR, 10, "nchar", 11, 10},
        {SQLNVCHAR, 10, "nvarchar", 11, 10},
        {CCHARTYPE, 16, "char", 16, 16},
        {CSHORTTYPE, 2, "smallint", int(sizeof(short)), 6},
        {CINTTYPE, 4, "integer", int(sizeof(int)), 11},
        {CLONGTYPE, 8, "integer", int(sizeof(long)), 20},
        {CDOUBLETYPE, 8, "float", int(sizeof(double)), 14},
        {CDECIMALTYPE, 0, "decimal", int(sizeof(dec_t)), 18},
        {CDATETYPE, 4, "date", 4, 10},
        {CLOCATORTYPE, 0, "locator", int(sizeof(loc_t)), 0},
        {CSTRINGTYPE, 9, "char", 9, 9},
        {999, 4, "", 0, 0},
    };
    for (const row& r : rows) {
        EXPECT_STREQ(rtypname(r.type), r.name) << r.type;
        EXPECT_EQ(rtypmsize(r.type, r.len), r.size) << r.type;
        EXPECT_EQ(rtypwidth(r.type, r.len), r.width) << r.type;
    }
    struct align {
        int offset, type, aligned;
    };
    // A long and a locator (which holds pointers) align as the platform's
    // C compiler aligns them: 8 on 64-bit Linux, 4 on 32-bit Windows.
    auto up = [](int offset, std::size_t a) { return (offset + int(a) - 1) / int(a) * int(a); };
    // An offset that is already aligned stays, and one in between moves up: 5 becomes 8 for a
    // double. Texts and unknown codes have alignment 1, so 3 stays 3.
    const align aligns[] = {
        {3, SQLINT, 4},
        {4, SQLINT, 4},
        {5, SQLFLOAT, 8},
        {3, SQLCHAR, 3},
        {1, SQLDECIMAL, 2},
        {1, SQLSMINT, 2},
        {9, CLONGTYPE, up(9, alignof(long))},
        {1, SQLDTIME, 2},
        {3, SQLTEXT, up(3, alignof(loc_t))},
        {0, SQLDATE, 0},
        {3, 999, 3},
    };
    for (const align& a : aligns)
        EXPECT_EQ(rtypalign(a.offset, a.type), a.aligned) << a.type << " at " << a.offset;
}

// Sets and tests the null value for nearly every code, so that risnull and rsetnull agree on how
// each type marks it.
TEST(TypesAndNulls, SetAndTest) {
    const int types[] = {SQLCHAR,           SQLSMINT,    SQLINT,       SQLFLOAT,
                         SQLSMFLOAT,        SQLDECIMAL,  SQLSERIAL,    SQLDATE,
                         SQLMONEY,          SQLDTIME,    SQLBYTES,     SQLTEXT,
                         SQLVCHAR,          SQLINTERVAL, SQLNCHAR,     SQLNVCHAR,
                         CCHARTYPE,         CSHORTTYPE,  CINTTYPE,     CLONGTYPE,
                         CFLOATTYPE,        CDOUBLETYPE, CDECIMALTYPE, CFIXCHARTYPE,
                         CSTRINGTYPE,       CDATETYPE,   CMONEYTYPE,   CDTIMETYPE,
                         CLOCATORTYPE,      CVCHARTYPE,  CINVTYPE,     CFILETYPE,
                         SQLINT | SQLNONULL};
    for (int t : types) {
        // The calls read this buffer as the type's own object, so it must be aligned and large
        // enough for whichever one that is.
        alignas(16) char buf[128];
        std::memset(buf, 0, sizeof buf);
        bool text_type = (t & SQLTYPE) == SQLCHAR || t == SQLVCHAR || t == SQLNCHAR ||
                         t == SQLNVCHAR || t == CCHARTYPE || t == CFIXCHARTYPE ||
                         t == CSTRINGTYPE || t == CVCHARTYPE || t == CFILETYPE;
        // Zero bytes are a value (zero), except for texts: the empty text.
        EXPECT_EQ(risnull(t, buf), text_type ? 1 : 0) << t;
        // Starting from bytes that are not the null value makes sure that rsetnull itself produced
        // what risnull then finds.
        std::memset(buf, 'a', sizeof buf);
        EXPECT_EQ(rsetnull(t, buf), 0) << t;
        EXPECT_EQ(risnull(t, buf), 1) << t;
    }
    char buf[8];
    // For an unknown code rsetnull fails, but risnull can only answer no, as it has no way to
    // report an error.
    EXPECT_EQ(rsetnull(999, buf), err_bad_argument);
    EXPECT_EQ(risnull(999, buf), 0);
    int4 day = 45418;
    EXPECT_EQ(risnull(CDATETYPE, reinterpret_cast<char*>(&day)), 0);
}

} // namespace

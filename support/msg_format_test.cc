/*
 * Checks the filling of printf-style texts by comparing results with literal strings. Tables of
 * rows run through a helper that supplies a roomy buffer and at most two arguments, covering first
 * matching and then mismatched conversions. The later tests call the formatter directly, because
 * they depend on the exact buffer size, the returned length or a longer argument list.
 */
#include "support/msg_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string fill(const char* fmt, msg_arg a1 = nullptr, msg_arg a2 = nullptr) {
    char buf[256];
    msg_format(buf, sizeof buf, fmt, a1, a2);
    return buf;
}

TEST(MsgFormat, FillsConversionsLikePrintf) {
    // Rows with three conversions still pass two arguments, so the last one prints the numeric
    // default: 00000 for %05d and 0 for %o.
    struct row {
        const char* fmt;
        msg_arg a1, a2;
        const char* want;
    } rows[] = {
        {"cannot open '%s'", "x.ec", nullptr, "cannot open 'x.ec'"},
        {"%d error(s)", 3, nullptr, "3 error(s)"},
        {"%d and %s", -33020, "t", "-33020 and t"},
        {"[%5d|%-4s|%05d]", 42, "ab", "[   42|ab  |00000]"},
        {"%.3s", "abcdef", nullptr, "abc"},
        {"%x %X %o", 255, 255, "ff FF 0"},
        {"%c%c", 'o', 'k', "ok"},
        {"100%% %ld", 7, nullptr, "100% 7"},
        {"%+d % d", 5, 5, "+5  5"},
        {"%#x %#o", 255, 8, "0xff 010"},
    };
    for (const row& r : rows)
        EXPECT_EQ(fill(r.fmt, r.a1, r.a2), r.want) << r.fmt;
}

// A catalog text that does not match its arguments prints oddly but never
// reads an argument it was not given.
TEST(MsgFormat, MismatchedTextsStaySafe) {
    // A null want marks the row whose output is too long to spell out; it is checked by length
    // only.
    struct row {
        const char* fmt;
        msg_arg a1, a2;
        const char* want;
    } rows[] = {
        {"%d", "text", nullptr, "text"},
        {"%s", 12, nullptr, "12"},
        {"%s %s %s %d", "a", "b", "a b (null) 0"},
        {"%s", nullptr, nullptr, "(null)"},
        {"%n%p%*d", 1, 2, "%n%p%*d"},
        {"trailing %", 1, nullptr, "trailing %"},
        {"%c", nullptr, nullptr, ""},
        {"%2147483648d", 1, nullptr, nullptr},
    };
    for (const row& r : rows) {
        if (r.want == nullptr) {
            // An absurd width is capped rather than overflowing; only the
            // bounded write matters here.
            char buf[16];
            std::size_t full = msg_format(buf, sizeof buf, r.fmt, r.a1, r.a2);
            // The width is capped at 214748, so the reported length is far above 16 while the
            // buffer holds 15 characters and the terminator.
            EXPECT_GT(full, sizeof buf);
            EXPECT_EQ(std::string(buf).size(), sizeof buf - 1);
            continue;
        }
        EXPECT_EQ(fill(r.fmt, r.a1, r.a2), r.want) << r.fmt;
    }
    EXPECT_EQ(fill(nullptr), "");
}

TEST(MsgFormat, CutsToTheBufferAndReportsTheFullLength) {
    char buf[8];
    // The full text abcdef-12345 has 12 characters; 7 fit beside the terminator.
    EXPECT_EQ(msg_format(buf, sizeof buf, "%s-%d", "abcdef", 12345), 12u);
    EXPECT_STREQ(buf, "abcdef-");
    char untouched = 'z';
    EXPECT_EQ(msg_format(&untouched, 0, "abc"), 3u);
    EXPECT_EQ(untouched, 'z');
}

TEST(MsgFormat, ListFormTakesFiveArguments) {
    char buf[128];
    const msg_arg args[5] = {"dunlin", "x.ec", 12, -33020, "line too long"};
    msg_format_list(buf, sizeof buf, "%s:%s:%d: error %d: %s", args, 5);
    EXPECT_STREQ(buf, "dunlin:x.ec:12: error -33020: line too long");
}

} // namespace

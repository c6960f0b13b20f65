#include "mbquote/filter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mbquote/quote_file.h"
#include "support/langsup.h"

namespace {

// Filters lines in order from the code state; returns the joined output.
std::string run(const filter_settings& s, std::vector<std::string> lines) {
    scan_state st = state_code;
    std::string all;
    for (const std::string& line : lines) {
        std::vector<char> out(4 * line.size() + 1);
        std::size_t n = filter_line(s, &st, line.data(), line.size(), out.data());
        EXPECT_LE(n, 4 * line.size());
        all.append(out.data(), n);
    }
    return all;
}

ls_locale* sjis() {
    static ls_locale* loc = [] {
        ls_locale* l = ls_create();
        return l != nullptr && ls_load(l, "ja_JP.sjis") == 0 ? l : nullptr;
    }();
    return loc;
}

TEST(Filter, SingleByteCodeSet) {
    filter_settings plain;
    filter_settings all;
    all.quote_all = true;
    filter_settings all_comm = all;
    all_comm.comments = true;
    struct row {
        const filter_settings* s;
        std::vector<std::string> in;
        std::string want;
    } rows[] = {
        // Nothing to quote without -all in a single-byte code set.
        {&plain,
         {"printf(\"caf\xe9 %d\\n\", x); /* \xe9 */\n"},
         "printf(\"caf\xe9 %d\\n\", x); /* \xe9 */\n"},
        {&all, {"s = \"caf\xe9\"; c = '\xe9'; x\xe9\n"}, "s = \"caf\\351\"; c = '\xe9'; x\xe9\n"},
        // An escaped double quote stays inside the string; so does the byte
        // after a backslash.
        {&all, {"\"a\\\"\xe9\" \xe9\n"}, "\"a\\\"\\351\" \xe9\n"},
        {&all, {"\"\\\xe9\"\n"}, "\"\\\\351\"\n"},
        // A character literal holding a double quote opens no string.
        {&all, {"c = '\"'; d = \"\xe9\";\n"}, "c = '\"'; d = \"\\351\";\n"},
        {&all, {"c = '\\''; \"\xe9\"\n"}, "c = '\\''; \"\\351\"\n"},
        // Comments: only with -comm, and the state carries across lines.
        {&all, {"/* \xe9\n", "\xe9 */ \"\xe9\"\n"}, "/* \xe9\n\xe9 */ \"\\351\"\n"},
        {&all_comm, {"/* \xe9\n", "\xe9 */ \xe9\n"}, "/* \\351\n\\351 */ \xe9\n"},
        // Two slashes and preprocessor lines mean nothing.
        {&all, {"// \"\xe9\n", "\xe9\"\n"}, "// \"\\351\n\\351\"\n"},
        // A string continued by a backslash-newline stays a string.
        {&all, {"\"ab\\\n", "\xe9\"\n"}, "\"ab\\\n\\351\"\n"},
        // NUL bytes are kept like any other byte.
        {&all, {std::string("\"\0\xe9\"", 4)}, std::string("\"\0\\351\"", 7)},
    };
    for (const row& r : rows)
        EXPECT_EQ(run(*r.s, r.in), r.want) << r.in[0];
}

TEST(Filter, DoubleByteCharacterWithBackslashTrailByte) {
    ls_locale* loc = sjis();
    if (loc == nullptr) GTEST_SKIP() << "no Shift_JIS locale";
    filter_settings s;
    s.locale = loc;
    filter_settings all = s;
    all.quote_all = true;
    filter_settings comm = s;
    comm.comments = true;
    struct row {
        const filter_settings* s;
        std::string in, want;
    } rows[] = {
        // 0x95 0x5C: its second byte is a backslash. Inside a string both
        // bytes are escaped; outside strings and comments it is copied.
        {&s, "p(\"\x95\x5c\"); \x95\x5c\n", "p(\"\\225\\134\"); \x95\x5c\n"},
        // A character without such a byte is copied unless -all.
        {&s, "\"\x82\xa0\"\n", "\"\x82\xa0\"\n"},
        {&all, "\"\x82\xa0\"\n", "\"\\202\\240\"\n"},
        {&s, "/* \x95\x5c */\n", "/* \x95\x5c */\n"},
        {&comm, "/* \x95\x5c */\n", "/* \\225\\134 */\n"},
        // After a backslash in a string the multibyte character is quoted.
        {&s, "\"\\\x95\x5c\"\n", "\"\\\\225\\134\"\n"},
        // A character cut short by the end of the line is taken byte by byte.
        {&s, "\"\x95", "\"\x95"},
        // Its trail byte must not end the string: "\x95\x5c\"" stays open.
        {&s, "\"\x95\x5c\" x \"\xe9\"\n", "\"\\225\\134\" x \"\xe9\"\n"},
    };
    for (const row& r : rows)
        EXPECT_EQ(run(*r.s, {r.in}), r.want) << r.in;
}

// Writes text to a temporary stream and filters it into another.
std::string filter_text(const filter_settings& s, const std::string& text) {
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), in);
    std::rewind(in);
    EXPECT_EQ(filter_stream(s, in, out), 0);
    std::rewind(out);
    std::string result;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, out)) > 0)
        result.append(buf, n);
    std::fclose(in);
    std::fclose(out);
    return result;
}

TEST(Filter, StreamKeepsLastLineAndLongLines) {
    filter_settings all;
    all.quote_all = true;
    EXPECT_EQ(filter_text(all, "a\n\"\xe9\""), "a\n\"\\351\"");
    // A line far longer than the read block size, with the string state
    // carried through it and onto the next line.
    std::string line = "\"" + std::string(3 << 20, '\xe9') + "\n";
    std::string want = "\"";
    for (int k = 0; k < (3 << 20); ++k)
        want += "\\351";
    want += "\n";
    EXPECT_EQ(filter_text(all, line + "\xe9\"\n"), want + "\\351\"\n");
    EXPECT_EQ(filter_text(all, ""), "");
}

TEST(Filter, WriteFailureIsReportedNotSuccess) {
    std::FILE* in = std::tmpfile();
    std::fputs("int x;\n", in);
    std::rewind(in);
    std::FILE* out = std::fopen("/dev/full", "w");
    if (out == nullptr) GTEST_SKIP() << "no /dev/full";
    filter_settings s;
    EXPECT_NE(filter_stream(s, in, out), 0);
    std::fclose(in);
    std::fclose(out);
}

} // namespace

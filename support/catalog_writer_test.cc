// Tests of the catalog source parser and writer that msgc is built on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/catalog_writer.h"

namespace {

// Each row goes through catalog_parse_line with a fresh message and error string, so no row can
// pass on what an earlier one left behind.
TEST(CatalogSource, ParsesLinesWithEscapes) {
    struct row {
        const char* line;
        bool ok;
        int number;
        std::string text;
        const char* error; // "" for a comment line
    };
    // Backslashes are doubled so that the parser, not the C++ compiler, sees the escape. Octal
    // \351 is 3*64 + 5*8 + 1 = 233, byte E9, while \777 would be 511 and is refused.
    const row rows[] = {
        {"1202 Press RETURN.\\n", true, 1202, "Press RETURN.\n", ""},
        {"-33001  two blanks keep one\\n", true, -33001, " two blanks keep one\n", ""},
        {"5 tab\\there \\\"q\\\" back\\\\ oct\\351\\0x hex\\x41!", true, 5,
         std::string("tab\there \"q\" back\\ oct\xE9") + std::string(1, '\0') + "x hexA!", ""},
        {"7 ", true, 7, "", ""},
        {"8 crlf\r", true, 8, "crlf", ""},
        {"# a comment", false, 0, "", ""},
        {"", false, 0, "", ""},
        {"12", false, 0, "", "expected a message number and one blank at the start of the line"},
        {"x12 text", false, 0, "",
         "expected a message number and one blank at the start of the line"},
        {"99999999999 big", false, 0, "", "message number out of range"},
        {"1 bad \\q", false, 0, "", "unknown escape \\q"},
        {"1 ends \\", false, 0, "", "a backslash ends the line"},
        {"1 \\777", false, 0, "", "octal escape beyond one byte"},
    };
    for (const row& r : rows) {
        catalog_message m{0, ""};
        std::string error;
        EXPECT_EQ(catalog_parse_line(r.line, &m, &error), r.ok) << r.line;
        // Compared for good rows too, so a successful parse must leave the error empty.
        EXPECT_EQ(error, r.error) << r.line;
        // After a failure the message's contents are left unchecked; the 0 and "" in those rows
        // are only fillers.
        if (r.ok) {
            EXPECT_EQ(m.number, r.number) << r.line;
            EXPECT_EQ(m.text, r.text) << r.line;
        }
    }
}

TEST(CatalogBuild, SortsAndPicksTheEntryForm) {
    std::string bytes, error;
    // Given out of order: -2 must come first although its bytes FF FE are larger unsigned. Texts
    // start at 4 + 2*8 = 20, and the next at 20 + 2 = 22.
    ASSERT_TRUE(catalog_build({{5, "b\n"}, {-2, "a\n"}}, &bytes, &error));
    // Short form: magic, count 2, entries (-2, 2, 20) and (5, 2, 22), texts.
    EXPECT_EQ(bytes, std::string("\xFE\x68\x00\x02"
                                 "\xFF\xFE\x00\x02\x00\x00\x00\x14"
                                 "\x00\x05\x00\x02\x00\x00\x00\x16"
                                 "a\nb\n",
                                 24));
    // 34521 exceeds 32767, so entries grow to ten bytes and the text starts at 4 + 10 = 14.
    // Reusing bytes also shows that the old contents are replaced.
    ASSERT_TRUE(catalog_build({{34521, "x"}}, &bytes, &error));
    EXPECT_EQ(bytes, std::string("\xFE\x69\x00\x01"
                                 "\x00\x00\x86\xD9\x00\x01\x00\x00\x00\x0E"
                                 "x",
                                 15));
    EXPECT_FALSE(catalog_build({{1, "a"}, {1, "b"}}, &bytes, &error));
    EXPECT_EQ(error, "message 1 is defined twice");
    // One byte over the limit.
    EXPECT_FALSE(catalog_build({{1, std::string(32768, 'x')}}, &bytes, &error));
    EXPECT_EQ(error, "message 1 is longer than 32767 bytes");
}

} // namespace

// Tests of the unit outline against the token scan it stands in for: on
// fixed cases and on many random texts made of the characters that matter
// (quotes, backslashes, comment marks, "#", braces, "$", "exec", white
// space), a plain outline lists exactly the brace tokens with their lines
// and the current line the scan leaves, the scan reports nothing, and
// without an introducer it meets no "$" and no EXEC.
#include "dunlin/sql/outline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dunlin/base/diag.h"
#include "dunlin/base/line_buffer.h"
#include "dunlin/source/lines.h"
#include "dunlin/sql/scanner.h"
#include "support/locale.h"

namespace {

// A unit of lines numbered from 10; a line ending in "\\" is marked
// continued, as the first pass marks it.
struct text_unit {
    std::vector<std::unique_ptr<line_buffer>> lines;
    unit u{};

    explicit text_unit(const std::string& text) {
        std::size_t at = 0;
        int number = 10;
        for (;;) {
            std::size_t end = text.find('\n', at);
            std::string piece = text.substr(at, end == std::string::npos ? end : end - at);
            auto line = std::make_unique<line_buffer>();
            std::memset(line.get(), 0, sizeof(line_buffer));
            for (std::size_t i = 0; i < piece.size() && i < std::size_t(line_max_chars); ++i)
                line->text[i] = static_cast<unsigned char>(piece[i]);
            line->length = static_cast<std::int16_t>(piece.size());
            line->line_no = static_cast<std::uint16_t>(number++);
            line->continued = !piece.empty() && piece.back() == '\\';
            line->prev = u.last;
            if (u.last) u.last->next = line.get();
            u.last = line.get();
            if (!u.first) u.first = line.get();
            lines.push_back(std::move(line));
            if (end == std::string::npos) break;
            at = end + 1;
        }
    }
};

// The diagnostics of the scans: counted, not read.
diag_context test_diag;

// What the token scan of the passes sees.
struct scan_seen {
    std::vector<brace_mark> braces;
    bool introducer = false; // a DOLLAR or EXEC token
    int errors = 0;
    int last_line = 0; // the position's line after the scan
};

scan_seen token_scan(unit* u, bool comment_mode) {
    scan_seen seen;
    int before = test_diag.error_count;
    comment_tokens = comment_mode ? 1 : 0;
    scanner_start(u, scan_setup{0, 1, &test_diag}); // as in the second pass
    for (;;) {
        int t = next_token_past_comments();
        if (t == 0) break;
        if (t == tok::LEFT_BRACE || t == tok::RIGHT_BRACE)
            seen.braces.push_back({t == tok::LEFT_BRACE, test_diag.line});
        if (t == tok::DOLLAR || t == tok::KW_EXEC) seen.introducer = true;
    }
    comment_tokens = 0;
    token_pool_reset();
    seen.errors = test_diag.error_count - before;
    seen.last_line = test_diag.line;
    return seen;
}

std::string braces_text(const std::vector<brace_mark>& braces) {
    std::string s;
    for (const brace_mark& b : braces)
        s += (b.open ? "{" : "}") + std::to_string(b.line) + " ";
    return s;
}

class OutlineTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        locale_start(locale_kind_client);
        ASSERT_EQ(keywords_build(), 0);
    }
    void SetUp() override {
        raw_words = space_tokens = comment_tokens = in_trigger = in_brackets = 0;
        dash_comment_seen = 0;
        test_diag = diag_context{};
        test_diag.stream = std::tmpfile();
    }
    void TearDown() override {
        std::fclose(test_diag.stream);
        test_diag = diag_context{};
    }

    // Checks one text in both modes; returns whether the outline was plain.
    bool check(const std::string& text) {
        bool plain_both = true;
        for (bool comment_mode : {true, false}) {
            text_unit tu(text);
            unit_outline outline;
            outline_unit(&tu.u, comment_mode, &outline);
            scan_seen seen = token_scan(&tu.u, comment_mode);
            if (!outline.plain) {
                plain_both = false;
                continue;
            }
            EXPECT_EQ(seen.errors, 0) << "text: [" << text << "] mode " << comment_mode;
            EXPECT_EQ(braces_text(outline.braces), braces_text(seen.braces))
                << "text: [" << text << "] mode " << comment_mode;
            EXPECT_EQ(tu.u.last->line_no, seen.last_line) << "text: [" << text << "]";
            if (!outline.introducer) {
                EXPECT_FALSE(seen.introducer) << "text: [" << text << "] mode " << comment_mode;
            }
        }
        return plain_both;
    }
};

TEST_F(OutlineTest, FixedCases) {
    struct fixed_case {
        const char* text;
        bool plain;
    };
    const fixed_case cases[] = {
        {"int f() { return 0; }", true},
        {"x = \"{\"; y = '}';", true},
        {"s = \"a\"\"}\";", true}, // a doubled quote stays inside the quoted text
        {"/* { */ }", true},
        {"/*/ } */ {", true}, // "/*/" opens the comment only
        {"#define B {\n}", true},
        {"  # x {\n{", true},
        {"a # {", true},               // "#" after a token begins no "#" line
        {"#define A \\\n {\n}", true}, // a continued "#" line
        {"s = \"a\\\n}\"; {", true},   // a continued quoted text
        {"c = '\\'' ; }", true},
        {"/* open comment {", true},
        {"x = \"open", false},
        {"x = \"a\nb\";", false}, // plain only where the quote may go on (checked per mode)
        {"$ { }", true},
        {"EXEC sql", true},
        {"// it's { a comment\n}", true}, // to the end of the line, quotes and all
        {"x = 1; // { $ exec\n{", true},
        {"s = \"//{\"; }", true}, // inside quotes "//" is text
        {"/* // */ {", true},
        {"/**/ { /***/ }", true},              // the "*" of "/*" does not end it, a later one does
        {"/* a * / b */ {", true},             // "*" and "/" apart end nothing
        {"/* a\n* / }\n*/ {", true},           // nor across a line's end
        {"s = \"it's {\"; c = '\"'; }", true}, // the other quote inside quoted text
    };
    for (const fixed_case& c : cases) {
        bool plain = check(c.text);
        if (c.plain) {
            EXPECT_TRUE(plain) << "text: [" << c.text << "]";
        }
    }
    text_unit dollar("a = b$c;");
    unit_outline outline;
    outline_unit(&dollar.u, true, &outline);
    EXPECT_TRUE(outline.introducer);
    text_unit exec("x = Exec;");
    outline_unit(&exec.u, true, &outline);
    EXPECT_TRUE(outline.introducer);
    // A statement commented out with "//" is no statement.
    text_unit commented("x = 1; // EXEC SQL close database; $close c;");
    outline_unit(&commented.u, true, &outline);
    EXPECT_FALSE(outline.introducer);
}

TEST_F(OutlineTest, RandomTextsAgreeWithTheTokenScan) {
    const std::vector<std::string> pieces = {
        "{",  "}", "\"", "'",  "\\", "/",    "*",    "/*", "*/", "#", " ", "  ", "\t", "\n",
        "\n", "a", "x1", "1e", "e+", "exec", "EXEC", "$",  "--", ";", "(", ".",  "5",  "//"};
    std::mt19937 random(20261221);
    int plain = 0;
    const int rounds = 20000;
    for (int round = 0; round < rounds; ++round) {
        std::string text;
        int n = 1 + static_cast<int>(random() % 24);
        for (int i = 0; i < n; ++i)
            text += pieces[random() % pieces.size()];
        if (check(text)) ++plain;
        if (HasFailure()) break;
    }
    // Most texts are plain, so the comparison above covers the fast path.
    EXPECT_GT(plain, rounds / 4);
}

// A line of bytes, where every byte is one character, is outlined and
// continuation-scanned in place exactly as the same line of codes is.
TEST_F(OutlineTest, BytesAgreeWithCodes) {
    const std::vector<std::string> pieces = {
        "{", "}",    "\"",   "'", "\\", "/", "*", "/*", "*/",   "#",    " ",    "  ", "\t",
        "a", "exec", "EXEC", "$", "--", ";", "x", "''", "\"\"", "\xe9", "\xa0", "//", "\x80"};
    std::mt19937 random(20261222);
    for (int round = 0; round < 20000 && !HasFailure(); ++round) {
        std::string text;
        int n = static_cast<int>(random() % 20);
        for (int i = 0; i < n; ++i)
            text += pieces[random() % pieces.size()];
        if (round % 7 == 0) text += "   "; // trailing blanks, trimmed outside quotes
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        int size = static_cast<int>(text.size());

        text_unit tu(text);
        scan_state code_state = {};
        int continued = continuation_scan(tu.u.first, &code_state);
        scan_state byte_state = {};
        int length = -1;
        int byte_continued = continuation_scan_bytes(bytes, size, &byte_state, &length);
        ASSERT_EQ(byte_continued, continued) << "text: [" << text << "]";
        ASSERT_EQ(length, tu.u.first->length) << "text: [" << text << "]";
        ASSERT_EQ(byte_state.in_comment, code_state.in_comment) << "text: [" << text << "]";
        ASSERT_EQ(byte_state.in_quote, code_state.in_quote) << "text: [" << text << "]";
        if (continued) continue; // such a line is read with the next ones

        for (bool newline_ends_quote : {true, false}) {
            unit_outline from_codes;
            outline_unit(&tu.u, newline_ends_quote, &from_codes);
            unit_outline from_bytes;
            outline_line_bytes(bytes, length, static_cast<int>(tu.u.first->line_no),
                               newline_ends_quote, &from_bytes);
            ASSERT_EQ(from_bytes.plain, from_codes.plain) << "text: [" << text << "]";
            ASSERT_EQ(from_bytes.introducer, from_codes.introducer) << "text: [" << text << "]";
            ASSERT_EQ(braces_text(from_bytes.braces), braces_text(from_codes.braces))
                << "text: [" << text << "]";
        }
    }
}

} // namespace

// Tests of the scanner: token sequences for every token class and mode,
// keywords and function words, push-back, the token pool, positions and the
// length limits. Units are built by hand from strings.
#include "dunlin/sql/scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dunlin/base/diag.h"
#include "dunlin/sql/token_pool.h"
#include "dunlin/base/line_buffer.h"
#include "support/locale.h"

namespace {

// A unit made from text: one line per "\n"-separated piece. A line ending in
// "\\" is marked continued, as the first pass would mark it.
struct test_unit {
    std::vector<std::unique_ptr<line_buffer>> lines;
    unit u{};

    explicit test_unit(const std::string& text, bool empty = false) {
        if (empty) return;
        std::size_t at = 0;
        int number = 1;
        for (;;) {
            std::size_t end = text.find('\n', at);
            std::string piece = text.substr(at, end == std::string::npos ? end : end - at);
            add(piece, number++);
            if (end == std::string::npos) break;
            at = end + 1;
        }
    }

    line_buffer* add(const std::string& piece, int number) {
        auto line = std::make_unique<line_buffer>();
        std::memset(line.get(), 0, sizeof(line_buffer));
        std::size_t n = std::min(piece.size(), std::size_t(line_max_chars));
        for (std::size_t i = 0; i < n; ++i)
            line->text[i] = static_cast<unsigned char>(piece[i]);
        line->length = static_cast<std::int16_t>(n);
        line->line_no = static_cast<std::uint16_t>(number);
        line->continued = n > 0 && piece[n - 1] == '\\';
        line->prev = lines.empty() ? nullptr : lines.back().get();
        if (!lines.empty()) lines.back()->next = line.get();
        u.last = line.get();
        if (u.first == nullptr) u.first = line.get();
        lines.push_back(std::move(line));
        return lines.back().get();
    }
};

struct tok_seen {
    int code;
    std::string text;
    bool operator==(const tok_seen& o) const { return code == o.code && text == o.text; }
};

std::ostream& operator<<(std::ostream& os, const tok_seen& t) {
    return os << "{" << t.code << ", \"" << t.text << "\"}";
}

// How the tests scan: each test starts from the first pass's setup, with
// diagnostics of its own.
diag_context test_diag;
scan_setup test_scan;

std::vector<tok_seen> scan_all(test_unit& tu, int limit = 1000) {
    scanner_start(&tu.u, test_scan);
    std::vector<tok_seen> out;
    for (int i = 0; i < limit; ++i) {
        int code = next_token();
        if (code == tok::END_OF_INPUT) break;
        out.push_back({code, token_text});
    }
    return out;
}

std::vector<tok_seen> scan_text(const std::string& text) {
    test_unit tu(text);
    return scan_all(tu);
}

std::vector<char_code> wide(const std::string& s) {
    std::vector<char_code> w;
    for (unsigned char c : s)
        w.push_back(c);
    w.push_back(0);
    return w;
}

class ScannerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        locale_start(locale_kind_client);
        ASSERT_EQ(keywords_build(), 0);
    }
    void SetUp() override {
        raw_words = space_tokens = comment_tokens = in_trigger = in_brackets = 0;
        dash_comment_seen = 0;
        test_diag = diag_context{};
        test_scan = scan_setup{0, 0, &test_diag};
        scanner_start(nullptr, test_scan); // look-ups alone report here too
    }
};

struct scan_case {
    const char* input;
    std::vector<tok_seen> tokens;
};

void expect_cases(const std::vector<scan_case>& cases) {
    for (const scan_case& c : cases)
        EXPECT_EQ(scan_text(c.input), c.tokens) << "input: " << c.input;
}

TEST_F(ScannerTest, EveryTokenClass) {
    expect_cases({
        {"= == != < <= <> > >=",
         {{532, "="},
          {532, "=="},
          {535, "!="},
          {535, "<"},
          {535, "<="},
          {535, "<>"},
          {535, ">"},
          {535, ">="}}},
        {"& @ : , $ . -> ; -- { } ) [ ] + - * / || (",
         {{536, "&"}, {537, "@"},  {538, ":"}, {539, ","}, {541, "$"},  {542, "."}, {543, "->"},
          {544, ";"}, {545, "--"}, {546, "{"}, {547, "}"}, {548, ")"},  {549, "["}, {550, "]"},
          {577, "+"}, {578, "-"},  {579, "*"}, {580, "/"}, {581, "||"}, {584, "("}}},
        // Operators glued together split at the longest known operator.
        {"a->b-c--d",
         {{529, "a"}, {543, "->"}, {529, "b"}, {578, "-"}, {529, "c"}, {545, "--"}, {529, "d"}}},
        {"! | ~ ?", {{572, "!"}, {572, "|"}, {572, "~"}, {572, "?"}}},
        {"x!y", {{529, "x"}, {572, "!"}, {529, "y"}}},
        {"_a1 b_2", {{529, "_a1"}, {529, "b_2"}}},
        {"a # b", {{529, "a"}, {572, "#"}, {529, "b"}}},
    });
}

TEST_F(ScannerTest, Numbers) {
    expect_cases({
        {"1.5 .5 1. 1e10 2E-3 1.e5 7e+2",
         {{528, "1.5"},
          {528, ".5"},
          {528, "1."},
          {528, "1e10"},
          {528, "2E-3"},
          {528, "1.e5"},
          {528, "7e+2"}}},
        {"12", {{530, "12"}}},
        // An "e" without exponent digits goes back to the input, sign included.
        {"1e", {{530, "1"}, {529, "e"}}},
        {"1e+x", {{530, "1"}, {529, "e"}, {577, "+"}, {529, "x"}}},
        {"2.5e-", {{528, "2.5"}, {529, "e"}, {578, "-"}}},
        {"1.5.3", {{528, "1.5"}, {528, ".3"}}},
        {"t.a", {{529, "t"}, {542, "."}, {529, "a"}}},
        {"12ab", {{530, "12"}, {529, "ab"}}},
    });
}

TEST_F(ScannerTest, QuotedText) {
    expect_cases({
        {"'it''s'", {{531, "'it''s'"}}},
        {"\"a\"\"b\"", {{531, "\"a\"b\""}}},
        {"'a\\'b' x", {{531, "'a\\'b'"}, {529, "x"}}},
        // Over a line end the text goes on without the newline, and a
        // backslash before the newline goes too.
        {"'ab\ncd' e", {{531, "'abcd'"}, {529, "e"}}},
        {"'ab\\\ncd'", {{531, "'abcd'"}}},
        {"'a'b", {{531, "'a'"}, {529, "b"}}},
        {"''", {{531, "''"}}},
    });
    EXPECT_EQ(test_diag.error_count, 0);
}

TEST_F(ScannerTest, DelimitedIdentifiers) {
    test_scan.delim_ident = 1;
    expect_cases({{"\"Name\" 'Name'", {{529, "\"Name\""}, {531, "'Name'"}}}});
}

TEST_F(ScannerTest, UnterminatedQuoteReportsAndGoesOn) {
    EXPECT_EQ(scan_text("x 'abc"), (std::vector<tok_seen>{{529, "x"}, {572, "'abc"}}));
    EXPECT_EQ(test_diag.error_count, 1);

    // With comment tokens a newline ends the text with an error, and the
    // next line is scanned on its own.
    test_diag = diag_context{};
    comment_tokens = 1;
    EXPECT_EQ(scan_text("'ab\ncd;"),
              (std::vector<tok_seen>{{572, "'ab"}, {529, "cd"}, {544, ";"}}));
    EXPECT_EQ(test_diag.error_count, 1);
}

TEST_F(ScannerTest, KeywordsIgnoreCase) {
    expect_cases({
        {"SELECT select SeLeCt", {{474, "SELECT"}, {474, "select"}, {474, "SeLeCt"}}},
        {"asc DESC exec Sql whenever",
         {{281, "asc"}, {281, "DESC"}, {257, "exec"}, {258, "Sql"}, {521, "whenever"}}},
        {"or and not between units",
         {{573, "or"}, {574, "and"}, {575, "not"}, {576, "between"}, {582, "units"}}},
        {"selects _select", {{529, "selects"}, {529, "_select"}}},
    });
}

TEST_F(ScannerTest, FunctionWordsOnlyBeforeParen) {
    expect_cases({
        {"count (*)", {{310, "count"}, {584, "("}, {579, "*"}, {548, ")"}}},
        {"count = 1", {{529, "count"}, {532, "="}, {530, "1"}}},
        // The look-ahead skips newlines and leaves the input as it was.
        {"SUM\n\n  (x)", {{492, "SUM"}, {584, "("}, {529, "x"}, {548, ")"}}},
        {"labellub(a) stringtolabel (b) max",
         {{407, "labellub"},
          {584, "("},
          {529, "a"},
          {548, ")"},
          {406, "stringtolabel"},
          {584, "("},
          {529, "b"},
          {548, ")"},
          {399, "max"}}},
        {"avg", {{529, "avg"}}},
    });
}

TEST_F(ScannerTest, FunctionWordLookAheadKeepsLineNumber) {
    test_unit tu("count\n\n(");
    scanner_start(&tu.u, test_scan);
    EXPECT_EQ(next_token(), 310);
    EXPECT_EQ(test_diag.line, 1);
    EXPECT_EQ(next_token(), 584);
    EXPECT_EQ(test_diag.line, 3);
}

TEST_F(ScannerTest, HashLines) {
    expect_cases({
        {"# define X 1\nfoo", {{571, "# define X 1\n"}, {529, "foo"}}},
        {"a\n   #include <x.h>", {{529, "a"}, {571, "#include <x.h>\n"}}},
        // A continued line carries the "#" line on; the next one ends it.
        {"#define X \\\n  y\nz", {{571, "#define X \\\n  y\n"}, {529, "z"}}},
        {"#", {{571, "#\n"}}},
    });
}

TEST_F(ScannerTest, TriggerCommas) {
    in_trigger = 1;
    expect_cases({
        {", insert into", {{540, ","}, {382, "insert"}, {386, "into"}}},
        {", INSERT into", {{540, ","}, {382, "INSERT"}, {386, "into"}}},
        {",\n  update t", {{540, ","}, {510, "update"}, {529, "t"}}},
        {", execute ,delete", {{540, ","}, {346, "execute"}, {540, ","}, {327, "delete"}}},
        {", updates , 1", {{539, ","}, {529, "updates"}, {539, ","}, {530, "1"}}},
    });
    in_trigger = 0;
    EXPECT_EQ(scan_text(", insert"), (std::vector<tok_seen>{{539, ","}, {382, "insert"}}));
}

TEST_F(ScannerTest, Modes) {
    raw_words = 1;
    EXPECT_EQ(scan_text("select Count(x)"),
              (std::vector<tok_seen>{
                  {529, "select"}, {529, "Count"}, {584, "("}, {529, "x"}, {548, ")"}}));
    raw_words = 0;

    space_tokens = 1;
    EXPECT_EQ(scan_text("a  b\n\tselect"),
              (std::vector<tok_seen>{
                  {529, "a"}, {552, "  "}, {529, "b"}, {552, "\n\t"}, {529, "select"}}));
    space_tokens = 0;

    comment_tokens = 1;
    EXPECT_EQ(
        scan_text("a /* x\n y */ b /* open"),
        (std::vector<tok_seen>{{529, "a"}, {551, "/* x y */"}, {529, "b"}, {572, "/* open"}}));
    EXPECT_EQ(scan_text("/*/ x */"), (std::vector<tok_seen>{{551, "/*/ x */"}}));
    // "//" comments to the end of the line; a quote in it opens nothing.
    EXPECT_EQ(scan_text("a // it's { x\nb / c"),
              (std::vector<tok_seen>{
                  {529, "a"}, {551, "// it's { x"}, {529, "b"}, {580, "/"}, {529, "c"}}));
    EXPECT_EQ(scan_text("s = \"//x\""),
              (std::vector<tok_seen>{{529, "s"}, {532, "="}, {531, "\"//x\""}}));
    comment_tokens = 0;
    // Outside comment_tokens mode a comment ends the scan.
    EXPECT_EQ(scan_text("a /* x */ b"), (std::vector<tok_seen>{{529, "a"}}));
    EXPECT_EQ(scan_text("a // x\nb"), (std::vector<tok_seen>{{529, "a"}}));

    dash_comment_seen = 1;
    EXPECT_EQ(scan_text("a !x y"), (std::vector<tok_seen>{{529, "a"}, {529, "!"}, {529, "y"}}));
    dash_comment_seen = 0;

    EXPECT_EQ(test_diag.error_count, 0);
}

TEST_F(ScannerTest, BracketsTracked) {
    test_unit tu("a[b--c]d");
    scanner_start(&tu.u, test_scan);
    std::vector<std::pair<int, int>> seen;
    for (int code = next_token(); code != 0; code = next_token())
        seen.push_back({code, in_brackets});
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{
                        {529, 0}, {549, 1}, {529, 1}, {545, 1}, {529, 1}, {550, 0}, {529, 0}}));
}

TEST_F(ScannerTest, LinesAndEnd) {
    test_unit empty("", true);
    scanner_start(&empty.u, test_scan);
    EXPECT_EQ(next_token(), 0);

    // Lines of negative length are skipped; test_diag.line follows the lines.
    test_unit tu("a\nskipped\n\nb");
    tu.lines[1]->length = -1;
    tu.lines[3]->line_no = 40;
    scanner_start(&tu.u, test_scan);
    EXPECT_EQ(test_diag.line, 1);
    EXPECT_EQ(next_token(), 529);
    EXPECT_EQ(next_token(), 529);
    EXPECT_STREQ(token_text, "b");
    EXPECT_EQ(test_diag.line, 40);
    EXPECT_EQ(next_token(), 0);
    EXPECT_EQ(next_token(), 0);

    // A line added after the end is read on from where the scan stopped.
    tu.add("c;", 41);
    EXPECT_EQ(next_token(), 529);
    EXPECT_STREQ(token_text, "c");
    EXPECT_EQ(next_token(), 544);
}

TEST_F(ScannerTest, NextCharServesLinesWithNewlines) {
    test_unit tu("ab\n\nc");
    scanner_start(&tu.u, test_scan);
    std::vector<char_code> chars;
    for (char_code c = next_char(); c != 0; c = next_char())
        chars.push_back(c);
    EXPECT_EQ(chars, (std::vector<char_code>{'a', 'b', '\n', '\n', 'c', '\n'}));
}

TEST_F(ScannerTest, CharacterPushBack) {
    test_unit tu("xyz");
    scanner_start(&tu.u, test_scan);
    next_char();
    for (int i = 0; i < char_pushback_max; ++i)
        push_back_char();
    EXPECT_EQ(test_diag.error_count, 0);
    push_back_char(); // the 65th is refused and lost
    EXPECT_EQ(test_diag.error_count, 1);
    for (int i = 0; i < char_pushback_max; ++i)
        ASSERT_EQ(next_char(), char_code('x'));
    EXPECT_EQ(next_char(), char_code('y'));
}

TEST_F(ScannerTest, TokenPushBack) {
    test_unit tu("select a b");
    scanner_start(&tu.u, test_scan);
    ASSERT_EQ(next_token(), 474);
    ASSERT_EQ(next_token(), 529); // a
    push_back_token(tok::IDENTIFIER, wide("renamed").data());
    ASSERT_EQ(next_token(), 529);
    EXPECT_EQ(token_wide_length, 7u);
    EXPECT_EQ(token_wide[0], char_code('r'));
    EXPECT_EQ(token_wide[7], 0u);
    ASSERT_EQ(next_token(), 529); // b
    EXPECT_STREQ(token_text, "b");

    // A second push-back replaces the first; a non-identifier leaves
    // token_wide empty and token_text as it was.
    push_back_token(tok::IDENTIFIER, wide("first").data());
    push_back_token(tok::SEMICOLON, nullptr);
    EXPECT_EQ(next_token(), 544);
    EXPECT_EQ(token_wide_length, 0u);
    EXPECT_STREQ(token_text, "b");
    EXPECT_EQ(next_token(), 0);

    // A new unit starts clean: no token or "[" of the old one carries over.
    push_back_token(tok::IDENTIFIER, wide("stale").data());
    in_brackets = 1;
    test_unit next("x");
    scanner_start(&next.u, test_scan);
    EXPECT_EQ(in_brackets, 0);
    EXPECT_EQ(next_token(), 529);
    EXPECT_STREQ(token_text, "x");
}

TEST_F(ScannerTest, PositionsForSplitting) {
    // After the ";" of "EXEC SQL open c;" the position is the ";"'s column + 1.
    test_unit tu("EXEC SQL open c; x = 1;");
    scanner_start(&tu.u, test_scan);
    int code;
    while ((code = next_token()) != 544)
        ASSERT_NE(code, 0);
    scanner_position after = scanner_tell();
    EXPECT_EQ(after.line, tu.lines[0].get());
    EXPECT_EQ(after.column, 16);
    EXPECT_EQ(next_token(), 529);
    EXPECT_EQ(token_start_position().column, 17);

    // A word read past its end gives the character after it back: the
    // position still points at that character.
    test_unit tu2("a = 1; $close c;");
    scanner_start(&tu2.u, test_scan);
    while ((code = next_token()) != 541)
        ASSERT_NE(code, 0);
    EXPECT_EQ(token_start_position().column, 7);
    EXPECT_EQ(next_token(), 298);
    EXPECT_EQ(scanner_tell().column, 13);

    // Seeking back reads the same tokens again.
    EXPECT_EQ(next_token(), 529);
    scanner_position at = token_start_position();
    EXPECT_EQ(next_token(), 544);
    scanner_seek(at);
    EXPECT_EQ(next_token(), 529);
    EXPECT_STREQ(token_text, "c");

    // A token start on a later line.
    test_unit tu3("a\n  b");
    scanner_start(&tu3.u, test_scan);
    next_token();
    next_token();
    EXPECT_EQ(token_start_position().line, tu3.lines[1].get());
    EXPECT_EQ(token_start_position().column, 2);
    EXPECT_EQ(token_start_position().line_no, 2);
}

TEST_F(ScannerTest, KeywordLookup) {
    struct row {
        const char* word;
        int code;
        int reserved;
    };
    for (const row& r : std::vector<row>{{"Select", 474, 1},
                                         {"after", 273, 0},
                                         {"weekday", 290, 0},
                                         {"LENGTH", 290, 0},
                                         {"dec_t", 555, 0},
                                         {"foo", 0, -1},
                                         {"", 0, -1}}) {
        std::vector<char_code> w = wide(r.word);
        keyword_hit hit = keyword_lookup(w.data(), w.size() - 1);
        EXPECT_EQ(hit.code, r.code) << r.word;
        EXPECT_EQ(hit.reserved, r.reserved) << r.word;
    }
    std::vector<char_code> longer = wide(std::string(133, 'a'));
    EXPECT_EQ(keyword_lookup(longer.data(), 133).code, 0);
}

TEST_F(ScannerTest, KeywordTableCoversTheCodeRange) {
    // Every row is found with its own code and flag, and the keyword and
    // operator codes leave exactly 533, 534 and 583 unused in 257..584; the
    // later words take codes from 600 on, outside that range.
    std::vector<bool> used(1024, false);
    int rows = 0, later_rows = 0;
#define KEYWORD(kw_word, kw_name, kw_code, kw_reserved, kw_function)                               \
    {                                                                                              \
        std::vector<char_code> w = wide(kw_word);                                                  \
        keyword_hit hit = keyword_lookup(w.data(), w.size() - 1);                                  \
        EXPECT_EQ(hit.code, kw_code) << kw_word;                                                   \
        EXPECT_EQ(hit.reserved, kw_reserved) << kw_word;                                           \
        EXPECT_EQ(tok::kw_name, kw_code) << kw_word;                                               \
        used[kw_code] = true;                                                                      \
        ++(kw_code < 600 ? rows : later_rows);                                                     \
    }
#include "dunlin/sql/keywords.def"
#define TOKEN(name, number, text) used[number] = true;
    SCANNER_TOKENS(TOKEN)
#undef TOKEN
    EXPECT_EQ(rows, 8 + 7 + 18 + 271);
    EXPECT_GT(later_rows, 0);
    std::vector<int> unused;
    for (int c = 257; c <= 584; ++c)
        if (!used[c]) unused.push_back(c);
    EXPECT_EQ(unused, (std::vector<int>{583}));
    EXPECT_TRUE(used[533] && used[534]);
}

TEST_F(ScannerTest, ReservedWordCheck) {
    struct row {
        const char* name;
        int warns;
    };
    for (const row& r : std::vector<row>{
             {"order", 1}, {"after", 0}, {"cobol", 1}, {"Schema", 1}, {"user", 1}, {"cust", 0}}) {
        std::vector<char_code> w = wide(r.name);
        keyword_lookup(w.data(), w.size() - 1);
        int before = test_diag.warning_count;
        EXPECT_EQ(reserved_word_check(r.name), r.warns) << r.name;
        EXPECT_EQ(test_diag.warning_count - before, r.warns) << r.name;
    }
}

TEST_F(ScannerTest, CollectBalanced) {
    test_unit tu("i[j]\n + k] ; x");
    scanner_start(&tu.u, test_scan);
    char buf[136] = "a[";
    EXPECT_EQ(collect_balanced(tok::LEFT_BRACKET, tok::RIGHT_BRACKET, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "a[i[j]  + k");
    EXPECT_EQ(raw_words, 0);
    EXPECT_EQ(space_tokens, 0);
    EXPECT_EQ(next_token(), 550); // the close token was pushed back
    EXPECT_EQ(next_token(), 544);

    // A ";" stops it too, and is read next; keywords are collected as words.
    test_unit tu2("select (x;");
    scanner_start(&tu2.u, test_scan);
    char buf2[136] = "";
    collect_balanced(tok::LEFT_PAREN, tok::RIGHT_PAREN, buf2, sizeof buf2);
    EXPECT_STREQ(buf2, "select (x");
    EXPECT_EQ(next_token(), 544);

    // Text that does not fit is cut, never written past.
    test_unit tu3(std::string(300, 'z') + "]");
    scanner_start(&tu3.u, test_scan);
    char small[16] = "";
    EXPECT_EQ(collect_balanced(tok::LEFT_BRACKET, tok::RIGHT_BRACKET, small, sizeof small), 1);
    EXPECT_EQ(std::string(small), std::string(15, 'z'));
    EXPECT_EQ(next_token(), 550);

    test_unit tu4("a b c d e f g h]");
    scanner_start(&tu4.u, test_scan);
    char small2[8] = "";
    EXPECT_EQ(collect_balanced(tok::LEFT_BRACKET, tok::RIGHT_BRACKET, small2, sizeof small2), 1);
    EXPECT_STREQ(small2, "a b c d");
}

TEST_F(ScannerTest, TokenPoolKeepsTextsUntilReset) {
    test_scan.pool_texts = 1;
    token_pool_reset();
    // 3,600 names of 6 bytes: more than one pool block.
    std::string stmt;
    for (int l = 0; l < 60; ++l) {
        for (int i = 0; i < 60; ++i)
            stmt += "n" + std::to_string(10000 + l * 60 + i) + " ";
        stmt += "\n";
    }
    test_unit tu(stmt);
    scanner_start(&tu.u, test_scan);
    std::vector<const char*> texts;
    std::vector<std::string> copies;
    while (next_token() != 0) {
        texts.push_back(token_text);
        copies.push_back(token_text);
    }
    ASSERT_EQ(texts.size(), 3600u);
    EXPECT_GT(token_pool_block_count(), 1u);
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(copies[i], texts[i]);

    // After the reset the same statement needs no new block.
    token_pool_reset();
    EXPECT_EQ(token_pool_bytes_used(), 0u);
    std::size_t blocks = token_pool_block_count();
    scan_all(tu);
    EXPECT_EQ(token_pool_block_count(), blocks);
    token_pool_reset();
}

TEST_F(ScannerTest, TokenPoolStoresLargeTexts) {
    token_pool_reset();
    std::string big(3 * token_pool_unit + 7, 'q');
    char* a = token_pool_store(test_diag, "abc", 3);
    char* b = token_pool_store(test_diag, big.data(), big.size());
    ASSERT_TRUE(a && b);
    EXPECT_STREQ(a, "abc");
    EXPECT_EQ(std::string(b), big);
    token_pool_reset();
    EXPECT_EQ(token_pool_bytes_used(), 0u);
}

TEST_F(ScannerTest, LengthLimits) {
    // A string of 20,000 characters over 40 lines: cut to 16383, one
    // -33048, and still a string; the scan goes on after it.
    std::string body;
    std::string line(500, 's');
    body = "'";
    for (int i = 0; i < 40; ++i)
        body += line + "\n";
    body += "' tail";
    test_unit tu(body);
    scanner_start(&tu.u, test_scan);
    EXPECT_EQ(next_token(), 531);
    EXPECT_EQ(token_wide_length, static_cast<std::size_t>(token_wide_max));
    EXPECT_EQ(std::strlen(token_text), static_cast<std::size_t>(token_wide_max));
    EXPECT_EQ(test_diag.error_count, 1);
    EXPECT_EQ(next_token(), 529);
    EXPECT_STREQ(token_text, "tail");

    // A comment past the limit, closed or not: -33072 and OTHER, and the
    // scan goes on after its end.
    comment_tokens = 1;
    std::string comment = "/*";
    for (int i = 0; i < 40; ++i)
        comment += line + "\n";
    for (const std::string& text : {comment, comment + "*/ tail"}) {
        test_diag = diag_context{};
        test_unit tc(text);
        scanner_start(&tc.u, test_scan);
        EXPECT_EQ(next_token(), 572);
        EXPECT_EQ(token_wide_length, static_cast<std::size_t>(token_wide_max));
        EXPECT_EQ(test_diag.error_count, 1);
        EXPECT_EQ(next_token(), text == comment ? 0 : 529);
    }
    comment_tokens = 0;

    // White space runs are cut without a message.
    test_diag = diag_context{};
    space_tokens = 1;
    std::string blanks;
    for (int i = 0; i < 40; ++i)
        blanks += std::string(500, ' ') + "\n";
    test_unit ts(blanks + "x");
    scanner_start(&ts.u, test_scan);
    EXPECT_EQ(next_token(), 552);
    EXPECT_EQ(token_wide_length, static_cast<std::size_t>(token_wide_max));
    EXPECT_EQ(next_token(), 529);
    EXPECT_EQ(test_diag.error_count, 0);
    space_tokens = 0;

    // A "#" line continued past the limit.
    std::string hash = "#define X \\\n";
    for (int i = 0; i < 40; ++i)
        hash += std::string(500, 'h') + "\\\n";
    hash += "end";
    test_unit th(hash);
    scanner_start(&th.u, test_scan);
    EXPECT_EQ(next_token(), 571);
    EXPECT_EQ(token_wide_length, static_cast<std::size_t>(token_wide_max));
    EXPECT_EQ(test_diag.error_count, 1);
}

TEST_F(ScannerTest, BadCharactersNeverStopTheScan) {
    // An embedded NUL is a token of its own, not the end of the unit; inside
    // quotes it ends the text with -33005.
    test_unit tu("a");
    tu.add("b", 2);
    tu.lines[0]->text[1] = 0;
    tu.lines[0]->text[2] = 'c';
    tu.lines[0]->length = 3;
    EXPECT_EQ(scan_all(tu), (std::vector<tok_seen>{{529, "a"}, {572, ""}, {529, "c"}, {529, "b"}}));

    test_unit tq("'ab");
    tq.lines[0]->text[3] = 0;
    tq.lines[0]->text[4] = '\'';
    tq.lines[0]->length = 5;
    EXPECT_EQ(scan_all(tq), (std::vector<tok_seen>{{572, "'ab"}, {572, ""}, {572, "'"}}));
    EXPECT_EQ(test_diag.error_count, 2);

    // A length above the buffer's is never read past.
    test_unit tl(std::string(line_max_chars, 'w'));
    tl.lines[0]->length = 30000;
    std::vector<tok_seen> got = scan_all(tl);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text.size(), static_cast<std::size_t>(line_max_chars));

    // Every byte value in every mode: the scan always ends.
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    for (int mode = 0; mode < 8; ++mode) {
        space_tokens = mode & 1;
        comment_tokens = (mode >> 1) & 1;
        in_trigger = (mode >> 2) & 1;
        test_unit tb(all + "\n" + all);
        std::vector<tok_seen> toks = scan_all(tb, 100000);
        EXPECT_LT(toks.size(), 100000u);
    }
}

TEST_F(ScannerTest, LocaleLettersFormWords) {
    // In code page 1252, 0xE9 is a lower-case letter.
    test_unit tu("caf\xe9 x");
    EXPECT_EQ(scan_all(tu).size(), 2u);
}

} // namespace

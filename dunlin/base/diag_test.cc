#include "dunlin/base/diag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dunlin/driver/run_control.h"
#include "support/locale.h"

namespace {

// Diagnostics into a memory stream, with the catalogs of the kit tree.
class Diag : public ::testing::Test {
  protected:
    // The locale is started before the preload, and a failed assertion here stops the suite early
    // rather than letting each text comparison fail.
    static void SetUpTestSuite() {
        ASSERT_EQ(locale_start(locale_kind_client), 0);
        ASSERT_EQ(preload_messages(), 0) << "catalogs under QUARNDIR=" << std::getenv("QUARNDIR");
    }
    void SetUp() override {
#ifdef _WIN32
        // Windows has no memory streams: a temporary file, read back.
        stream_ = std::tmpfile();
#else
        // The library sets data_ and size_ only when the stream is flushed or closed, so they
        // can't be read straight after a write.
        stream_ = open_memstream(&data_, &size_);
#endif
        diag_ = diag_context{};
        diag_.stream = stream_;
        diag_.file = "x.ec";
        diag_.line = 12;
    }
    void TearDown() override {
        // Closed before the free, because closing still updates the buffer; on Windows data_ stays
        // null and the free does nothing.
        std::fclose(stream_);
        std::free(data_);
    }
    std::string text() {
        // Without this flush data_ and size_ would not yet cover the latest messages.
        std::fflush(stream_);
#ifdef _WIN32
        std::string s;
        std::rewind(stream_);
        for (int c; (c = std::fgetc(stream_)) != EOF;)
            s += static_cast<char>(c);
        // Back to the end, so that messages reported after this call are appended; C also requires
        // a reposition between reading and writing.
        std::fseek(stream_, 0, SEEK_END);
        return s;
#else
        return std::string(data_, size_);
#endif
    }
    diag_context diag_;
    std::FILE* stream_ = nullptr;
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

TEST_F(Diag, LineFormatsInBothModes) {
    diag_error(diag_, msg(dm_not_host_variable), "n");
    diag_warning(diag_, msg(dm_declared_again), "v");
    diag_error_plain(diag_, msg(dm_cannot_create), "/tmp/eqaa0001");
    diag_.ms_error_format = 1;
    diag_error(diag_, msg(dm_not_host_variable), "n");
    diag_warning(diag_, msg(dm_declared_again), "v");
    EXPECT_EQ(text(),
              "dunlin:x.ec:12: error -33040: 'n' is not declared as a host variable, nor as a "
              "member of a structure host variable\n"
              "dunlin:x.ec:12: warning -33011: 'v' is declared again at the same level\n"
              "dunlin: error -33041: cannot create file '/tmp/eqaa0001'\n"
              "x.ec(12) : error -33040: dunlin: 'n' is not declared as a host variable, nor as a "
              "member of a structure host variable\n"
              "x.ec(12) : warning -33011: dunlin: 'v' is declared again at the same level\n");
    // The error without a position counts too: two positioned errors and one plain one make 3.
    EXPECT_EQ(diag_.error_count, 3);
    EXPECT_EQ(diag_.warning_count, 2);
}

TEST_F(Diag, SummaryAfterTwoWarningsAndOneError) {
    diag_warning(diag_, msg(dm_semicolon_assumed));
    diag_warning(diag_, msg(dm_begin_declare_nested));
    diag_error(diag_, msg(dm_line_too_long));
    diag_summary(diag_);
    EXPECT_EQ(text(),
              "dunlin:x.ec:12: warning -33209: statement not ended by ';' at the end of its line; "
              "';' assumed\n"
              "dunlin:x.ec:12: warning -33063: BEGIN DECLARE SECTION inside a declare section\n"
              "dunlin:x.ec:12: error -33020: the line is too long: a line must hold fewer than "
              "512 characters\n"
              "2 warning(s) reported\n"
              "1 error(s) reported\n");
}

TEST_F(Diag, NoWarningsNeitherPrintsNorCounts) {
    diag_.no_warnings = 1;
    diag_warning(diag_, msg(dm_declared_again), "v");
    // With both counts at 0 the summary adds no line, so the expected text is empty.
    diag_summary(diag_);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(diag_.warning_count, 0);
}

// Arguments with "%" or a newline cannot turn into conversions or extra
// lines; an argument that does not match its conversion prints safely.
TEST_F(Diag, ArgumentsAreNeverFormats) {
    diag_.line = 0;
    diag_error(diag_, msg(dm_not_host_variable), "%s%n\n");
    // Kinds are crossed on purpose: a string where the text takes a number, then the int 7 where
    // it takes a string.
    diag_error(diag_, msg(dm_blocks_too_deep), "text where a number goes");
    diag_error(diag_, msg(dm_not_host_variable), 7);
    EXPECT_EQ(text(),
              "dunlin:x.ec:0: error -33040: '%s%n\n' is not declared as a host variable, nor as a "
              "member of a structure host variable\n"
              "dunlin:x.ec:0: error -33026: blocks are nested more than text where a number goes "
              "deep\n"
              "dunlin:x.ec:0: error -33040: '7' is not declared as a host variable, nor as a "
              "member of a structure host variable\n");
}

TEST_F(Diag, ByNumberAndOutsideTheTables) {
    diag_error_number(diag_, -1261);
    diag_error(diag_, msg(static_cast<message_id>(-1227))); // no record: fetched by number
    // -1261 + 65536 is 64275, whose low 16 bits read as a signed number are -1261 again, hence the
    // same text as the first call.
    diag_error_number(diag_, -1261 + 65536);                // the catalogs see 16-bit numbers
    EXPECT_EQ(text(),
              "dunlin:x.ec:12: error -1261: The first field of the datetime or interval has too "
              "many digits.\n"
              "dunlin:x.ec:12: error -1227: The message catalog file cannot be opened.\n"
              "dunlin:x.ec:12: error -1261: The first field of the datetime or interval has too "
              "many digits.\n");
    EXPECT_EQ(diag_.error_count, 3);
}

TEST_F(Diag, LongTextIsCutNotOverrun) {
    std::string huge(10000, 'h');
    diag_error(diag_, msg(dm_token_too_long), huge.c_str());
    std::string t = text();
    // The 10000-character argument must be cut, yet the line must still end in its one newline.
    EXPECT_LT(t.size(), 4096u);
    EXPECT_EQ(t.back(), '\n');
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 1);
}

TEST(DiagTables, EveryRowHasACatalogText) {
    // This test is outside the fixture, so it starts the locale itself; a start that doesn't
    // return 0 is accepted if the locale is already running.
    ASSERT_EQ(locale_start(locale_kind_client) == 0 || locale_started(), true);
    ASSERT_EQ(preload_messages(), 0);
    int rows = 0;
    for (msg_record* table : {main_messages, second_messages})
        for (const msg_record* r = table; r->number != 0; ++r, ++rows) {
            // Must stop the test on null, since the next line builds a std::string from the
            // pointer.
            ASSERT_NE(r->text, nullptr) << r->number;
            EXPECT_NE(std::string(r->text), "") << r->number;
        }
    EXPECT_EQ(msg(dm_line_too_long).number, -33020);
    EXPECT_EQ(msg(static_cast<message_id>(-99)).text, nullptr);
}

} // namespace

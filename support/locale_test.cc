// Tests of the locale start-up, the date format, the case folding, the money
// scale, the character tables and the SQLIDEBUG trace. A start happens once
// per process, so each case runs in a fresh one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "support/env.h"
#include "support/fresh_process.h"
#include "support/locale.h"
#include "support/msg.h"
#include "support/status.h"

namespace {

// de_DE's short date: two-digit years in ICU's locale data, four in
// Windows'.
#ifdef _WIN32
const char* const de_date_format = "%d.%m.%iY";
#else
const char* const de_date_format = "%d.%m.%iy";
#endif

// A locale of the system, unknown to the library, whose code set is
// multibyte: Windows' C runtime knows no "C.UTF-8", and names a code page
// alone as ".932".
#ifdef _WIN32
const char* const system_multibyte = ".932";
#else
const char* const system_multibyte = "C.UTF-8";
#endif

// dbdate_translate touches no process state, so this runs directly in the test process, unlike the
// start-up cases below.
TEST(DbdateTranslate, Formats) {
    // For a row that fails only result is compared. Its null format and its zero mode and era are
    // fillers that say nothing about what a failed call leaves in out.
    struct row {
        const char* dbdate;
        int result;
        const char* format;
        int mode, era;
    };
    // How a value breaks down, on "EY2MD": the prefix E gives mode 3 and era style 1, Y2 becomes
    // "%EC%02.2Ey", and with no separator given "/" joins the parts to "%EC%02.2Ey/%m/%d". A
    // separator of 0 joins them with nothing, as in "%iY%m%d". In the suffix the letter picks the
    // mode (C 2, J 1) and the digit the era style, crosswise: 1 gives style 2 with "%Eg", 2 gives
    // style 1 with "%EC". Letters may be in either case.
    const row rows[] = {
        {"MDY4/", 0, "%m/%d/%iY", 0, 0},
        {"DMY2-", 0, "%d-%m-%iy", 0, 0},
        {"dmyy.", 0, "%d.%m.%iy", 0, 0},
        {"Y4MD0", 0, "%iY%m%d", 0, 0},
        {"DMY4Q", 0, "%d/%m/%iY", 0, 0}, // not a separator: ignored, "/"
        {"EY2MD", 0, "%EC%02.2Ey/%m/%d", 3, 1},
        {"GYMD,", 0, "%Eg%02.2Ey,%m,%d", 3, 2}, // after an era prefix Y may stand alone
        {"NY4MD", 0, "%Eg%04.4Ey/%m/%d", 1, 2},
        {"DMY4/C1", 0, "%d/%m/%Eg%04.4Ey", 2, 2},
        {"DMY4/j2", 0, "%d/%m/%EC%04.4Ey", 1, 1},
        {"MDX4/", -1212, nullptr, 0, 0},
        {"DMY4/C3", -1212, nullptr, 0, 0},
        {"DMY4/C1x", -1212, nullptr, 0, 0},
        {"DMY", -1212, nullptr, 0, 0}, // a year needs its digits
        {"DMY3", -1212, nullptr, 0, 0},
        {"EMDY4", -1212, nullptr, 0, 0}, // a prefix must stand before Y
        {"DDY4", -1212, nullptr, 0, 0},
        {"MD", -1212, nullptr, 0, 0},
        {"", -1212, nullptr, 0, 0},
    };
    for (const row& r : rows) {
        // Zeroed anew for each row, so a field that the call fails to set cannot pass on the value
        // of the row before.
        date_format d{};
        EXPECT_EQ(dbdate_translate(r.dbdate, &d), r.result) << r.dbdate;
        if (r.result == 0) {
            EXPECT_STREQ(d.text, r.format) << r.dbdate;
            EXPECT_EQ(d.mode, r.mode) << r.dbdate;
            EXPECT_EQ(d.era_style, r.era) << r.dbdate;
            EXPECT_TRUE(d.dbdate_style);
        }
    }
    // Positions count the components, not the characters: in "Y4MD" the digit belongs to the year,
    // so month is 2 and day is 3.
    date_format d{};
    ASSERT_EQ(dbdate_translate("Y4MD", &d), 0);
    EXPECT_EQ(d.year_pos, 1);
    EXPECT_EQ(d.month_pos, 2);
    EXPECT_EQ(d.day_pos, 3);
}

TEST(LocaleStart, DefaultClientLocale) {
    // The order matters: locale_started() must be asked before the first start, and the last error
    // read right after the refused kind. Kind 3 is refused even though the client kind, one of its
    // bits, is already started. The category names keep "en_US.1252" while the environment gets
    // the spelling "en_US.CP1252". In the folding, C4 and E4 are a case pair and DF stays as it is
    // both ways. The literals are split before "e" because a hex escape would otherwise swallow
    // that letter as another digit.
    EXPECT_IN_FRESH_PROCESS(fresh_env{}, {
        check.eq(locale_started(), 0, "started before");
        check.eq(locale_start(locale_kind_client), 0, "start");
        for (int c = 0; c < 6; ++c)
            check.streq(locale_category_name(c), "en_US.1252", "category " + std::to_string(c));
        check.streq(std::getenv("CLIENT_LOCALE"), "en_US.CP1252", "CLIENT_LOCALE put");
        check.streq(std::getenv("DB_LOCALE"), nullptr, "DB_LOCALE untouched");
        check.streq(locale_date_format()->text, "%m/%d/%iY", "date format");
        check.ok(locale_gregorian(), "gregorian");
        check.ok(client_locale() != nullptr && client_locale()->single_byte == 1, "single-byte");
        check.eq(money_scale(), 2, "money scale");
        check.eq(locale_start(locale_kind_client), 0, "second start");
        check.eq(locale_start(3), -23111, "unknown kind");
        check.eq(last_error_get(), -23111, "last error");
        char text[] = "Gr\xC4\xDF"
                      "e";
        text_to_lower(text);
        check.streq(text,
                    "gr\xE4\xDF"
                    "e",
                    "lower in 1252");
        text_to_upper(text);
        check.streq(text,
                    "GR\xC4\xDF"
                    "E",
                    "upper in 1252");
        check.eq(text_to_lower_checked(nullptr), -1, "checked null");
    });
}

TEST(LocaleStart, Failures) {
    // Far beyond the 36 characters a category name can hold. It is declared ahead of the rows
    // because they take its c_str().
    std::string long_name(286, 'x');
    struct row {
        fresh_env env;
        int want;
    };
    // Each row breaks one step: an unknown locale, an overlong name, a database code set (sjis)
    // that does not convert to 1252, a DBDATE with a bad letter, an LC_CTYPE that begins with "0",
    // and one category in 1252 among others in utf8.
    const row rows[] = {
        {{{"CLIENT_LOCALE", "xx_QQ.1252"}}, -23101},
        {{{"CLIENT_LOCALE", long_name.c_str()}}, -23101},
        {{{"CLIENT_LOCALE", "en_US.1252"}, {"DB_LOCALE", "ja_JP.sjis"}}, -23104},
        {{{"DBDATE", "MDX4/"}}, -1212},
        {{{"DBNLS", "1"}, {"LC_CTYPE", "0abc"}}, -23109},
        {{{"DBNLS", "1"},
          {"LC_CTYPE", "en_US.utf8"},
          {"LC_COLLATE", "en_US.1252"},
          {"LC_NUMERIC", "en_US.utf8"},
          {"LC_MONETARY", "en_US.utf8"},
          {"LC_TIME", "en_US.utf8"}},
         -23115},
    };
    for (const row& r : rows) {
        EXPECT_IN_FRESH_PROCESS(r.env, {
            check.eq(locale_start(locale_kind_client), r.want, "start");
            check.eq(last_error_get(), r.want, "last error");
            check.eq(locale_started(), 0, "nothing started");
            check.ok(client_locale() == nullptr, "no client object");
        });
    }
}

TEST(LocaleStart, FailureTextsReachTheProgramsThroughMsgText) {
    // The failed start leaves nothing started, so msg_text and msg_fetch each try the start again
    // and deliver the built-in text of its code. The number asked for plays no part then: 33000
    // also yields the text for -1212. With size 5, four characters and the terminator are written,
    // hence "Date".
    EXPECT_IN_FRESH_PROCESS((fresh_env{{"DBDATE", "MDX4/"}}), {
        check.eq(locale_start(locale_kind_client), -1212, "start");
        check.streq(msg_text(last_error_get()),
                    "Date conversion format must contain a month, day, and year component.",
                    "text");
        char buf[10] = "untouched";
        check.eq(msg_fetch(33000, buf, 5), -1212, "fetch while the start fails");
        check.streq(buf, "Date", "cut to size-1");
    });
    // Nothing is started explicitly here: msg_fetch runs the start itself and returns its code.
    // DBNLS "2" reads LC_CTYPE just as "1" does.
    EXPECT_IN_FRESH_PROCESS((fresh_env{{"DBNLS", "2"}, {"LC_CTYPE", "0"}}), {
        char buf[100] = "untouched";
        check.eq(msg_fetch(33000, buf, sizeof buf), -23109, "start code");
        check.streq(buf, "Under DBNLS without CLIENT_LOCALE, LC_CTYPE's value begins with \"0\".",
                    "its built-in text");
    });
}

TEST(LocaleStart, ClientLocaleAndDbnlsSettings) {
    // A CLIENT_LOCALE given by the user also fills the unset DB_LOCALE, which the default start
    // leaves alone. Both use the canonical case, de_DE for de_de. With neither DBDATE nor GL_DATE
    // the format comes from the locale, not from the built-in "%m/%d/%iY".
    EXPECT_IN_FRESH_PROCESS((fresh_env{{"CLIENT_LOCALE", "de_de.8859-1"}}), {
        check.eq(locale_start(locale_kind_client), 0, "start");
        check.streq(locale_category_name(0), "de_DE.8859-1", "canonical name");
        check.eq(locale_category_flag(0), 1, "known to the library");
        check.streq(std::getenv("DB_LOCALE"), "de_DE.8859-1", "DB_LOCALE put, canonical");
        check.streq(locale_date_format()->text, de_date_format, "the locale's own date format");
        check.eq(locale_date_format()->dbdate_style, 0, "not DBDATE style");
    });
    EXPECT_IN_FRESH_PROCESS((fresh_env{{"CLIENT_LOCALE", system_multibyte}}), {
        // Unknown to the library, known to the system: loaded as "os/NAME".
        check.eq(locale_start(locale_kind_client), 0, "start");
        check.eq(locale_category_flag(0), 0, "taken from the system");
        check.streq(locale_category_name(0), system_multibyte, "name as given");
        check.eq(client_locale()->single_byte, 0, "its code set is multibyte");
    });
    // Languages may differ between categories as long as the code set is the same. LC_MESSAGES is
    // not given, yet category 5 gets a name. The money scale follows LC_MONETARY (ja_JP, 0
    // digits), not LC_NUMERIC. Folding works on whole UTF-8 characters: C3 A4 becomes C3 84, while
    // C3 9F stays.
    EXPECT_IN_FRESH_PROCESS((fresh_env{{"DBNLS", "1"},
                                       {"LC_CTYPE", "ja_JP.utf8"},
                                       {"LC_COLLATE", "ja_JP.utf8"},
                                       {"LC_NUMERIC", "en_US.utf8"},
                                       {"LC_MONETARY", "ja_JP.utf8"},
                                       {"LC_TIME", "ja_JP.utf8"}}),
                            {
                                check.eq(locale_start(locale_kind_client), 0, "start");
                                check.eq(locale_dbnls_mode(), 1, "DBNLS mode");
                                check.streq(locale_category_name(5), "ja_JP.utf8", "MESSAGES");
                                check.streq(locale_category_name(2), "en_US.utf8", "NUMERIC");
                                check.eq(money_scale(), 0, "yen has no fraction digits");
                                char text[] = "stra\xC3\x9F"
                                              "e \xC3\xA4";
                                text_to_upper(text);
                                check.streq(text,
                                            "STRA\xC3\x9F"
                                            "E \xC3\x84",
                                            "upper in UTF-8");
                            });
    // The 43 characters, with repeated fields and plain words, must come through unchanged;
    // GL_DATE is not taken apart as DBDATE is.
    EXPECT_IN_FRESH_PROCESS(
        (fresh_env{{"GL_DATE", "%Y-%m-%d, day %d of month %m of the year %Y"}}), {
            check.eq(locale_start(locale_kind_client), 0, "start");
            check.streq(locale_date_format()->text, "%Y-%m-%d, day %d of month %m of the year %Y",
                        "GL_DATE kept whole");
            check.eq(locale_date_format()->dbdate_style, 0, "not DBDATE style");
        });
}

TEST(LocaleStart, CharacterTables) {
    // The values are sums of the ctype_ bits: blank is print and space (0x80 + 0x08), tab is
    // control and space (0x20 + 0x08), "B" is upper and hex (0x01 + 0x40). The built-in table does
    // not set the print bit on letters, nor the hex bit on "7". Its maps leave 0xC4 alone,
    // although text_to_lower folds that byte by the locale in 1252.
    EXPECT_IN_FRESH_PROCESS(fresh_env{}, {
        const unsigned char* cls = ctype_class_table();
        check.eq(cls[0], 0, "end of file");
        check.eq(cls[1 + ' '], 0x88, "blank");
        check.eq(cls[1 + '\t'], 0x28, "tab");
        check.eq(cls[1 + 'B'], 0x41, "B");
        check.eq(cls[1 + 'g'], 0x02, "g");
        check.eq(cls[1 + '7'], 0x04, "7");
        check.eq(cls[1 + '$'], 0x10, "$");
        check.eq(cls[1 + 0x7F], 0x20, "DEL");
        check.eq(cls[1 + 150], 0x02, "150");
        check.eq(cls[1 + 200], 0x10, "200");
        check.eq(ctype_upper_map()['q'], 'Q', "upper q");
        check.eq(ctype_lower_map()[0xC4], 0xC4, "high bytes unmapped");
        check.eq(nls_ctype_setup(), 0, "without DBNLS");
        check.eq(cls[1 + 150], 0x02, "still the built-in table");
    });
    // This needs a process of its own, since nls_ctype_setup acts only on its first call. LC_ALL
    // overrides the other LC_ variables, so the result does not depend on the machine's settings.
    // The table is fetched after the set-up. Here "a" carries the print bit and byte 150 has no
    // class, unlike in the built-in table.
    EXPECT_IN_FRESH_PROCESS((fresh_env{{"DBNLS", "1"}, {"LC_ALL", "C"}}), {
        check.eq(nls_ctype_setup(), 0, "with DBNLS");
        const unsigned char* cls = ctype_class_table();
        check.eq(cls[1 + 150], 0, "150 in the C locale");
        check.eq(cls[1 + 'a'], 0x02 | 0x40 | 0x80, "a in the C locale");
    });
}

TEST(LocaleStart, SqlidebugTrace) {
    // A writable array, because mkdtemp replaces the XXXXXX in place.
    char dir[] = "/tmp/kit_trace_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string base = std::string(dir) + "/trace";
    // The part after "2:" is only the start of the file name; "_" and the process id are appended.
    // The path is therefore built inside the block, where getpid() gives the id of the tracing
    // process. The header contains zero bytes, so it is compared with memcmp.
    EXPECT_IN_FRESH_PROCESS((fresh_env{{"SQLIDEBUG", ("2:" + base).c_str()}}), {
        check.eq(library_context_ensure(), 0, "context");
        std::string path = base + "_" + std::to_string(getpid());
        std::FILE* f = std::fopen(path.c_str(), "rb");
        unsigned char head[8] = {};
        check.ok(f != nullptr && std::fread(head, 1, 8, f) == 8, "trace file written");
        check.ok(std::memcmp(head, "SQLI\0\0\0\1", 8) == 0, "trace header");
        if (f) std::fclose(f);
        std::remove(path.c_str());
    });
    // rmdir removes only an empty directory, so it relies on the block above having deleted the
    // trace file.
    rmdir(dir);
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    // A value without ":" and a file name gives a message on the error stream, and the process
    // still ends with 0: a bad SQLIDEBUG is reported, not fatal.
    EXPECT_EXIT(
        {
            fresh_prepare({{"SQLIDEBUG", "2"}});
            library_context_ensure();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "Invalid syntax for SQLIDEBUG environment variable.");
    // The message names the full path that was tried; ".+" in the pattern stands for the process
    // id after "t_", and the escaped dot is the closing period.
    EXPECT_EXIT(
        {
            fresh_prepare({{"SQLIDEBUG", "2:/no/such/dir/t"}});
            library_context_ensure();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "SQLIDEBUG: Can't open file /no/such/dir/t_.+\\.");
}

} // namespace

// Tests of the locale layer: names, code sets, reading and writing streams,
// classes and case. The objects are made here, so no process-wide locale
// state is involved.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/codeset.h"
#include "support/langsup.h"

namespace {

// de_DE's short date: two-digit years in ICU's locale data, four in
// Windows'.
#ifdef _WIN32
const char* const de_date_format = "%d.%m.%iY";
#else
const char* const de_date_format = "%d.%m.%iy";
#endif

struct loaded {
    ls_locale* loc;
    explicit loaded(const char* name) : loc(ls_create()) {
        EXPECT_EQ(ls_load(loc, name), 0) << name;
    }
    ~loaded() { ls_destroy(loc); }
};

// A stream over bytes, read back as the characters the layer gives.
struct read_result {
    std::vector<long> codes; // -error for a failed read
};

read_result read_all(ls_locale* loc, const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    read_result r;
    for (;;) {
        ls_error_reset(loc);
        int c = ls_getc(loc, f);
        if (c >= 0) {
            r.codes.push_back(c);
            continue;
        }
        r.codes.push_back(-ls_error(loc));
        if (ls_error(loc) == ls_err_end || r.codes.size() > 100) break;
    }
    std::fclose(f);
    return r;
}

std::string write_all(ls_locale* loc, const std::vector<long>& codes) {
    std::FILE* f = std::tmpfile();
    for (long c : codes) {
        if (c >= 0) {
            EXPECT_EQ(ls_putc(loc, static_cast<char_code>(c), f), c);
        }
    }
    std::string out;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
        out.push_back(static_cast<char>(c));
    std::fclose(f);
    return out;
}

TEST(Langsup, ResolveAndMessageDirectories) {
    struct row {
        const char* name;
        int resolve;
        const char* canonical;
        const char* dir;
    };
    const row rows[] = {
        {"en_US.1252", 0, "en_US.1252", "en_us/04E4"},
        {"en_US.CP1252", 0, "en_US.1252", "en_us/04E4"},
        {"EN_us.utf8", 0, "en_US.utf8", "en_us/E01C"},
        {"de_DE.8859-1", 0, "de_DE.8859-1", "de_de/0333"},
        {"ja_JP.sjis", 0, "ja_JP.sjis", "ja_jp/03A4"},
        {"ja_JP.ujis", 0, "ja_JP.ujis", "ja_jp/03BA"},
        {"zh_TW.big5", 0, "zh_TW.big5", "zh_tw/03B6"},
        {"zh_CN.gb", 0, "zh_CN.gb", "zh_cn/03A8"},
        {"ko_KR.ksc", 0, "ko_KR.ksc", "ko_kr/03B5"},
        // Other spellings of codeset_table.h, the runtime's names among them.
        {"ja_JP.Shift_JIS", 0, "ja_JP.sjis", "ja_jp/03A4"},
        {"ja_JP.932", 0, "ja_JP.sjis", "ja_jp/03A4"},
        {"zh_CN.gb2312", 0, "zh_CN.gb", "zh_cn/03A8"},
        {"ko_KR.euc_kr", 0, "ko_KR.ksc", "ko_kr/03B5"},
        {"en_US.UTF-8", 0, "en_US.utf8", "en_us/E01C"},
        {"en_US.utf-8-", 0, "en_US.utf8", "en_us/E01C"},
        {"en_US.utf", ls_err_no_codeset, nullptr, nullptr},
        {"en_US.utf88", ls_err_no_codeset, nullptr, nullptr},
        {"fr_FR.utf8@euro", 0, "fr_FR.utf8@euro", "fr_fr/E01C"},
        {"xx_YY.1252", ls_err_no_locale, nullptr, nullptr},
        {"en_US.9999", ls_err_no_codeset, nullptr, nullptr},
        {"en_US", ls_err_bad_name, nullptr, nullptr},
        {"", ls_err_bad_name, nullptr, nullptr},
        {"en_US.1252 junk", ls_err_no_codeset, nullptr, nullptr},
    };
    for (const row& r : rows) {
        char out[64] = "";
        EXPECT_EQ(ls_resolve(r.name, out, sizeof out), r.resolve) << r.name;
        char dir[64] = "";
        EXPECT_EQ(ls_msg_dir(r.name, dir, sizeof dir) == 0, r.resolve == 0) << r.name;
        if (r.resolve == 0) {
            EXPECT_STREQ(out, r.canonical);
            EXPECT_STREQ(dir, r.dir);
        }
    }
    EXPECT_EQ(ls_codeset_of("en_US.1252"), 1252);
    EXPECT_EQ(ls_codeset_of("garbage"), ls_no_codeset);
    char tiny[4];
    EXPECT_NE(ls_msg_dir("en_US.1252", tiny, sizeof tiny), 0); // never overruns out
}

// The code-set names the C library gives for system locales are the
// table's spellings, but for ASCII, read as Latin-1.
TEST(Langsup, CodeSetsOfSystemLocales) {
    const struct {
        const char* os_name;
        const char* label; // nullptr: none
    } cases[] = {
        {"UTF-8", "utf8"},       {"ISO-8859-1", "8859-1"},
        {"ISO8859-1", "8859-1"}, {"CP1252", "1252"},
        {"SHIFT_JIS", "sjis"},   {"EUC-JP", "ujis"},
        {"EUC-KR", "ksc"},       {"GBK", "gb"},
        {"BIG5", "big5"},        {"ANSI_X3.4-1968", "8859-1"},
        {"US-ASCII", "8859-1"},  {"KOI8-R", nullptr},
    };
    for (const auto& c : cases) {
        const codeset_info* cs = codeset_from_os_name(c.os_name);
        if (c.label == nullptr) {
            EXPECT_EQ(cs, nullptr) << c.os_name;
        } else {
            ASSERT_NE(cs, nullptr) << c.os_name;
            EXPECT_STREQ(cs->label, c.label) << c.os_name;
        }
    }
}

TEST(Langsup, LoadCompositeRequiresOneCodeSet) {
    ls_locale* loc = ls_create();
    EXPECT_EQ(ls_load(loc, "GL_CTYPE = en_US.utf8 ; GL_COLLATE = de_DE.utf8 ; GL_NUMERIC = "
                           "en_US.utf8 ; GL_MONETARY = ja_JP.utf8 ; GL_TIME = en_US.utf8 ; "
                           "GL_MESSAGES = en_US.utf8 ; "),
              0);
    char* name = ls_category_name(loc, ls_monetary);
    EXPECT_STREQ(name, "ja_JP.utf8");
    ls_free_string(name);
    name = ls_category_name(loc, ls_language);
    EXPECT_STREQ(name, "en_us");
    ls_free_string(name);
    EXPECT_EQ(ls_load(loc, "GL_CTYPE = en_US.utf8 ; GL_COLLATE = en_US.1252 ; GL_NUMERIC = "
                           "en_US.utf8 ; GL_MONETARY = en_US.utf8 ; GL_TIME = en_US.utf8 ; "
                           "GL_MESSAGES = en_US.utf8 ; "),
              ls_err_mixed_codesets);
    EXPECT_EQ(ls_load(loc, "os/no_such_locale.really"), ls_err_no_locale);
    EXPECT_EQ(ls_load(loc, "os/C"), 0); // the C library's own, ASCII: every byte a character
    EXPECT_EQ(loc->single_byte, 1);
    ls_destroy(loc);
}

TEST(Langsup, SingleByteEveryByteIsACharacterAndRoundTrips) {
    loaded l("en_US.1252");
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    read_result r = read_all(l.loc, all);
    ASSERT_EQ(r.codes.size(), 256u);
    EXPECT_EQ(r.codes.back(), -ls_err_end);
    r.codes.pop_back();
    EXPECT_EQ(write_all(l.loc, r.codes), all);
    EXPECT_EQ(l.loc->single_byte, 1);
    // Classes and case from the Unicode value of each byte.
    EXPECT_TRUE(ls_wc_is_class(l.loc, 0xC0, ls_upper | ls_alpha)); // A grave
    EXPECT_EQ(ls_wc_to_lower(l.loc, 0xC0), 0xE0u);
    EXPECT_EQ(ls_wc_to_upper(l.loc, 0x9A), 0x8Au);   // s caron, only in 1252
    EXPECT_EQ(l.loc->byte_upper[0xFF], 0x9F);        // y diaeresis
    EXPECT_TRUE(l.loc->byte_class[0xA0] & ls_space); // no-break space
    EXPECT_EQ(l.loc->byte_lower['Q'], 'q');
    EXPECT_EQ(ls_char_len(l.loc, "\x81", 2), 1); // undefined in 1252, still one byte
}

TEST(Langsup, SingleByteTablesAgreeWithIcuConverters) {
    // The built-in byte-to-Unicode tables stand in for ICU's converters.
    for (const char* name : {"1252", "8859-1"}) {
        const codeset_info* cs = codeset_find(name);
        ASSERT_NE(cs, nullptr) << name;
        for (int b = 0; b < 256; ++b)
            EXPECT_EQ(codeset_to_unicode(cs, static_cast<char_code>(b)),
                      codeset_icu_to_unicode_for_tests(cs, b))
                << name << " byte " << b;
    }
}

TEST(Langsup, Utf8ReadsCharactersAndReportsBadBytes) {
    loaded l("en_US.utf8");
    // a, e-acute, euro, U+1F600, then bad input: stray continuation, an
    // overlong lead, a surrogate, a lead cut short by the end.
    std::string in = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x80\xC0\xAF\xED\xA0\x80x\xE2\x82";
    read_result r = read_all(l.loc, in);
    std::vector<long> want = {'a', 0xE9, 0x20AC, 0x1F600, -1, -1, -1, -1, -1, -1, 'x', -7, -16};
    EXPECT_EQ(r.codes, want);
    // Everything valid goes out exactly as it came in.
    EXPECT_EQ(write_all(l.loc, {'a', 0xE9, 0x20AC, 0x1F600}), in.substr(0, 10));
    std::FILE* f = std::tmpfile();
    EXPECT_EQ(ls_putc(l.loc, 0xD800, f), -1);
    EXPECT_EQ(ls_error(l.loc), ls_err_not_char);
    std::fclose(f);
}

TEST(Langsup, LegacyMultibyteCodesRoundTripAsPackedBytes) {
    struct row {
        const char* locale;
        std::string bytes;
        std::vector<long> codes;
    };
    const row rows[] = {
        // Shift-JIS: hiragana a, half-width katakana, a trail byte equal to "\\".
        {"ja_JP.sjis",
         "\x82\xA0\xB1\x95\x5C"
         "a",
         {0x82A0, 0xB1, 0x955C, 'a'}},
        {"ja_JP.ujis", "\xA4\xA2\x8E\xB1\x8F\xB0\xA1", {0xA4A2, 0x8EB1, 0x8FB0A1}},
        {"zh_TW.big5", "\xA4\xA4\xA4\x40", {0xA4A4, 0xA440}},
        {"zh_CN.gb", "\xD6\xD0\x81\x40", {0xD6D0, 0x8140}},
        {"ko_KR.ksc", "\xC7\xD1z", {0xC7D1, 'z'}},
    };
    for (const row& r : rows) {
        loaded l(r.locale);
        read_result got = read_all(l.loc, r.bytes);
        std::vector<long> want = r.codes;
        want.push_back(-ls_err_end);
        EXPECT_EQ(got.codes, want) << r.locale;
        EXPECT_EQ(write_all(l.loc, r.codes), r.bytes) << r.locale;
        EXPECT_EQ(ls_char_count(l.loc, r.bytes.c_str()), static_cast<int>(r.codes.size()));
    }
    loaded sjis("ja_JP.sjis");
    EXPECT_EQ(ls_char_len(sjis.loc, "\x82", 2), -1); // lead without its trail
    EXPECT_EQ(ls_error(sjis.loc), ls_err_short_char);
    EXPECT_EQ(ls_char_len(sjis.loc, "\xFD", 2), -1);
    EXPECT_EQ(ls_error(sjis.loc), ls_err_bad_char);
    EXPECT_EQ(ls_wc_to_lower(sjis.loc, 0x8260), 0x8281u); // full-width A to a
    EXPECT_TRUE(ls_wc_is_class(sjis.loc, 0x82A0, ls_alpha));
}

TEST(Langsup, WideAndMultibyteTextsAndCase) {
    loaded l("de_DE.utf8");
    char_code w[8];
    EXPECT_EQ(ls_mbs_to_wcs(l.loc, w, "\xC3\x84rger", 8), 5);
    EXPECT_EQ(w[0], 0xC4u);
    EXPECT_EQ(ls_wcs_len(w), 5);
    char back[16];
    EXPECT_EQ(ls_wcs_to_mbs(l.loc, back, w, sizeof back), 6);
    EXPECT_STREQ(back, "\xC3\x84rger");
    EXPECT_EQ(ls_wcs_to_mbs(l.loc, back, w, 4), -1); // does not fit: cut, terminated
    EXPECT_EQ(std::strlen(back), 3u);
    char_code copy[8];
    ls_wcs_copy(copy, w);
    EXPECT_EQ(ls_wcs_compare(copy, w), 0);
    EXPECT_EQ(ls_mbs_to_wcs(l.loc, w, "a\xFF", 8), -1);
    EXPECT_EQ(ls_error(l.loc), ls_err_bad_char);
    char up[32];
    EXPECT_EQ(ls_to_upper(l.loc, up,
                          "stra\xC3\x9F"
                          "e \xC3\xA4\xFF",
                          sizeof up),
              11);
    EXPECT_STREQ(up, "STRA\xC3\x9F"
                     "E \xC3\x84\xFF"); // bad byte kept as it was
    // In place: U+023A would grow to three bytes in lower case and stays;
    // U+0130 shrinks to "i" and the rest moves up.
    char in_place[] = "\xC8\xBA \xC4\xB0X";
#ifdef _WIN32
    // The system's case table (under wine) gives U+0130 no lower case.
    EXPECT_EQ(ls_case_in_place(l.loc, in_place, 0), 6);
    EXPECT_STREQ(in_place, "\xC8\xBA \xC4\xB0x");
#else
    EXPECT_EQ(ls_case_in_place(l.loc, in_place, 0), 5);
    EXPECT_STREQ(in_place, "\xC8\xBA ix");
#endif
    EXPECT_GE(ls_case_bound(l.loc, 2), 3);
    EXPECT_TRUE(ls_is_class(l.loc, "\xC3\xA4", ls_lower));
    EXPECT_TRUE(ls_is_class(l.loc, "7", ls_digit));
    EXPECT_FALSE(ls_is_class(l.loc, "_", ls_alpha));
    EXPECT_TRUE(ls_is_class(l.loc, "_", ls_punct));
    EXPECT_STREQ(ls_next_char(l.loc, "\xC3\xA4z"), "z");
}

TEST(Langsup, ConversionsAndLocaleData) {
    ls_conv* conv = nullptr;
    EXPECT_EQ(ls_conv_open("en_US.1252", "en_US.1252", &conv), 0);
    EXPECT_EQ(conv, nullptr);
    EXPECT_EQ(ls_conv_open("de_DE.8859-1", "en_US.1252", &conv), 1);
    ls_conv_close(conv);
    EXPECT_EQ(ls_conv_open("ja_JP.sjis", "en_US.utf8", &conv), 1);
    ls_conv_close(conv);
    EXPECT_EQ(ls_conv_open("ja_JP.sjis", "en_US.1252", &conv), -1);
    loaded us("en_US.1252");
    EXPECT_STREQ(ls_info(us.loc, ls_info_calendar), "gregorian");
    ls_conventions c;
    EXPECT_EQ(ls_conventions_get(us.loc, &c), 0);
    EXPECT_EQ(c.fields[1], 2);
    EXPECT_STREQ(ls_month_name(us.loc, 1, 0), "January");
    EXPECT_STREQ(ls_day_name(us.loc, 0, 1), "Sun");
    loaded jp("ja_JP.utf8");
    EXPECT_EQ(ls_conventions_get(jp.loc, &c), 0);
    EXPECT_EQ(c.fields[1], 0);
    loaded de("de_DE.8859-1");
    EXPECT_STREQ(ls_info(de.loc, ls_info_date_format), de_date_format);
    EXPECT_STREQ(ls_month_name(de.loc, 3, 0), "M\xE4rz"); // in the locale's code set
}

} // namespace

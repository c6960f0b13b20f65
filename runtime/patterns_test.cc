// Patterns step whole characters: a trail byte equal to "\", "]" or "_"
// is part of its character, and "?"/"_" take a character of any length.
#include "runtime/patterns.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const unsigned char* u(const char* s) {
    return reinterpret_cast<const unsigned char*>(s);
}

struct pattern_case {
    rt_codeset cs;
    const char* pattern;
    const char* value;
    bool matches;
};

TEST(Patterns, Matches) {
    // Shift-JIS: 0x83 0x5C is one character whose second byte is "\".
#define SO "\x83\x5C"
#define HYO "\x95\x5C"
    const pattern_case cases[] = {
        {rt_codeset::sjis, SO HYO, SO HYO, true},
        {rt_codeset::sjis, SO "?", SO HYO, true},
        {rt_codeset::sjis, "??", SO HYO, true},
        {rt_codeset::sjis, "???", SO HYO, false},
        {rt_codeset::sjis, "*\x95\x5C", SO HYO, true},
        {rt_codeset::sjis, "[\x95\x5C]", HYO, true},
        {rt_codeset::sjis, "[^\x95\x5C]", HYO, false},
        {rt_codeset::sjis, "[\x83\x40-\x83\x7E]?", SO HYO, true},
        // Single-byte katakana stands alone.
        {rt_codeset::sjis, "??", "\xB1\xB2", true},
        // Big5 and EUC-JP.
        {rt_codeset::big5, "?", "\xB3\x5C", true},
        {rt_codeset::ujis, "??", "\xA5\xBD\x8F\xB0\xA1", true},
        // UTF-8: one "?" for a four-byte character.
        {rt_codeset::utf8, "a?b",
         "a\xF0\x9D\x84\x9E"
         "b",
         true},
        {rt_codeset::utf8, "\\*x", "*x", true},
        // A star gives back characters when what follows fails.
        {rt_codeset::single, "*ab", "aab", true},
        {rt_codeset::single, "a*b?d", "abxbcd", true},
        {rt_codeset::single, "a*[0-9]", "ab1c", false},
        {rt_codeset::single, "*[x", "ab[x", false},
        // Single-byte sets keep byte steps.
        {rt_codeset::single, "??", "\xE9\xE8", true},
        {rt_codeset::single, "?", "\xE9\xE8", false},
    };
    for (const pattern_case& c : cases)
        EXPECT_EQ(pattern_matches(u(c.pattern), u(c.value), c.cs), c.matches)
            << c.pattern << " / " << c.value;
#undef SO
#undef HYO
}

TEST(Patterns, Like) {
    const pattern_case cases[] = {
        {rt_codeset::sjis, "\x83\x5C_", "\x83\x5C\x95\x5C", true},
        {rt_codeset::sjis, "__", "\x83\x5C\x95\x5C", true},
        {rt_codeset::sjis, "___", "\x83\x5C\x95\x5C", false},
        {rt_codeset::sjis, "%\x95\x5C", "\x83\x5C\x95\x5C", true},
        // GBK: 0x81 0x7C and 0x81 0x5F hold "|" and "_" as trail bytes.
        {rt_codeset::gb, "\x81\x5F", "\x81\x41", false},
        {rt_codeset::gb, "_", "\x81\x7C", true},
        {rt_codeset::big5, "a%", "a\xB3\x5C", true},
        {rt_codeset::single, "%ab", "aab", true},
        {rt_codeset::single, "a%b_d", "abxbcd", true},
        {rt_codeset::single, "a%b_d", "abxbd", false},
    };
    for (const pattern_case& c : cases)
        EXPECT_EQ(pattern_like(u(c.pattern), u(c.value), nullptr, c.cs), c.matches)
            << c.pattern << " / " << c.value;
    // The escape is a character; a Shift-JIS character ending in "\" is not one.
    EXPECT_TRUE(pattern_like(u("a!%"), u("a%"), u("!"), rt_codeset::sjis));
    EXPECT_FALSE(pattern_like(u("a!%"), u("ab"), u("!"), rt_codeset::sjis));
    EXPECT_TRUE(pattern_like(u("\x83\x5C%"), u("\x83\x5Cxyz"), u("\\"), rt_codeset::sjis));
}

TEST(Patterns, BrokenTextEnds) {
    // A lead byte at the very end counts alone and nothing reads past NUL.
    EXPECT_TRUE(pattern_matches(u("a?"), u("a\x83"), rt_codeset::sjis));
    EXPECT_TRUE(pattern_like(u("a_"), u("a\xE3\x81"), nullptr, rt_codeset::utf8));
    EXPECT_FALSE(pattern_matches(u("\x8F"), u("\x8F\xB0\xA1"), rt_codeset::ujis));
}

TEST(Patterns, ManyStarsOnLongText) {
    // Retrying every star at every position would take exponential time.
    std::string value(300, 'a');
    std::string stars, percents;
    for (int i = 0; i < 40; i++) {
        stars += "*a";
        percents += "%a";
    }
    EXPECT_FALSE(pattern_matches(u((stars + "*b").c_str()), u(value.c_str()), rt_codeset::utf8));
    EXPECT_FALSE(
        pattern_like(u((percents + "%b").c_str()), u(value.c_str()), nullptr, rt_codeset::sjis));
    EXPECT_TRUE(pattern_matches(u((stars + "*").c_str()), u(value.c_str()), rt_codeset::utf8));
}

TEST(Codeset, LocaleNames) {
    const struct {
        const char* locale;
        rt_codeset cs;
    } cases[] = {
        {"ja_JP.sjis", rt_codeset::sjis},   {"zh_TW.big5", rt_codeset::big5},
        {"zh_CN.gb", rt_codeset::gb},       {"ko_KR.ksc", rt_codeset::ksc},
        {"ja_JP.ujis", rt_codeset::ujis},   {"en_US.UTF-8", rt_codeset::utf8},
        {"en_US.1252", rt_codeset::single}, {"C", rt_codeset::single},
        {"ja_JP.932", rt_codeset::sjis},    {"zh_CN.GB2312", rt_codeset::gb},
        {"ko_KR.euc-kr", rt_codeset::ksc},  {"ja_JP.eucJP@x", rt_codeset::ujis},
        {"zh_TW.950", rt_codeset::big5},    {"en_US.utf", rt_codeset::single},
        {nullptr, rt_codeset::single},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codeset_of_locale(c.locale), c.cs) << (c.locale ? c.locale : "(null)");
}

} // namespace

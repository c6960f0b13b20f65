// Locale names to code sets: the lead-byte rule the runtime steps text with
// and the name the database server is told for the connection.
#include "runtime/codeset.h"

#include <gtest/gtest.h>

namespace {

struct locale_case {
    const char* locale;
    rt_codeset codeset;
    const char* server_encoding;
};

TEST(Codeset, LocaleNames) {
    const locale_case cases[] = {
        {"en_US.1252", rt_codeset::single, "WIN1252"},
        {"en_US.CP1252", rt_codeset::single, "WIN1252"},
        {"de_DE.8859-1", rt_codeset::single, "LATIN1"},
        {"de_DE.ISO_8859-1", rt_codeset::single, "LATIN1"},
        // Parts of ISO 8859 and code sets the table lacks stay single-byte.
        {"pl_PL.8859-2", rt_codeset::single, "LATIN1"},
        {"ru_RU.koi8r", rt_codeset::single, "WIN1252"},
        {"en_US.UTF-8", rt_codeset::utf8, "UTF8"},
        {"fr_FR.utf8@euro", rt_codeset::utf8, "UTF8"},
        {"ja_JP.sjis", rt_codeset::sjis, "SJIS"},
        {"ja_JP.Shift_JIS", rt_codeset::sjis, "SJIS"},
        {"zh_TW.big5", rt_codeset::big5, "BIG5"},
        {"zh_CN.gb", rt_codeset::gb, "GBK"},
        {"zh_CN.GB2312", rt_codeset::gb, "GBK"},
        {"ko_KR.ksc", rt_codeset::ksc, "UHC"},
        {"ko_KR.euc-kr", rt_codeset::ksc, "UHC"},
        {"ja_JP.ujis", rt_codeset::ujis, "EUC_JP"},
        {"ja_JP.eucJP", rt_codeset::ujis, "EUC_JP"},
        // No code set at all.
        {"C", rt_codeset::single, "WIN1252"},
        {"", rt_codeset::single, "WIN1252"},
        {nullptr, rt_codeset::single, "WIN1252"},
    };
    for (const locale_case& c : cases) {
        SCOPED_TRACE(c.locale != nullptr ? c.locale : "(none)");
        EXPECT_EQ(codeset_of_locale(c.locale), c.codeset);
        EXPECT_STREQ(server_encoding_of_locale(c.locale), c.server_encoding);
    }
}

} // namespace

// The name the database server is told for the client's code set (its
// client_encoding), from the locale the client names; the lead-byte rules
// of the same names are held in patterns_test.cc.
#include "runtime/codeset.h"

#include <gtest/gtest.h>

namespace {

TEST(Codeset, ServerEncodingNames) {
    const struct {
        const char* locale;
        const char* server_encoding;
    } cases[] = {
        {"en_US.1252", "WIN1252"},
        {"en_US.CP1252", "WIN1252"},
        {"de_DE.8859-1", "LATIN1"},
        {"de_DE.ISO_8859-1", "LATIN1"},
        // Parts of ISO 8859 and code sets the table lacks stay single-byte.
        {"pl_PL.8859-2", "LATIN1"},
        {"ru_RU.koi8r", "WIN1252"},
        {"en_US.UTF-8", "UTF8"},
        {"fr_FR.utf8@euro", "UTF8"},
        {"ja_JP.sjis", "SJIS"},
        {"ja_JP.Shift_JIS", "SJIS"},
        {"zh_TW.big5", "BIG5"},
        {"zh_CN.gb", "GBK"},
        {"zh_CN.GB2312", "GBK"},
        {"ko_KR.ksc", "UHC"},
        {"ko_KR.euc-kr", "UHC"},
        {"ja_JP.ujis", "EUC_JP"},
        {"ja_JP.eucJP", "EUC_JP"},
        // No code set at all.
        {"C", "WIN1252"},
        {"", "WIN1252"},
        {nullptr, "WIN1252"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(server_encoding_of_locale(c.locale), c.server_encoding)
            << (c.locale ? c.locale : "(null)");
}

} // namespace

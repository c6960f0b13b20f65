// The client's code set as the window layer reads it from a locale name.
#include "codeset.h"

#include <gtest/gtest.h>

namespace {

TEST(Codeset, NamedByTheKitsTableOrByTheirOwnNumber) {
    struct {
        const char* locale;
        ui::codeset kind;
        const char* iconv_name;
        unsigned code_page;
    } const cases[] = {
        // The table's code sets, by any of their spellings.
        {"en_US.1252", ui::codeset::single, "CP1252", 1252},
        {"de_DE.ISO8859-1", ui::codeset::single, "ISO-8859-1", 28591},
        {"en_US.UTF-8", ui::codeset::utf8, "UTF-8", 65001},
        {"ja_JP.Shift_JIS", ui::codeset::sjis, "CP932", 932},
        {"zh_TW.big5", ui::codeset::big5, "BIG5", 950},
        {"zh_CN.gb2312", ui::codeset::gb, "GBK", 936},
        {"ko_KR.euc_kr", ui::codeset::ksc, "EUC-KR", 949},
        {"ja_JP.ujis@euro", ui::codeset::ujis, "EUC-JP", 20932},
        // Other ISO 8859 parts and numbered code pages, by their numbers.
        {"pl_PL.8859-2", ui::codeset::single, "ISO-8859-2", 28592},
        {"en_US.437", ui::codeset::single, "CP437", 437},
        // No code set, or one unknown: the default.
        {"en_US", ui::codeset::single, "CP1252", 1252},
        {"en_US.klingon", ui::codeset::single, "CP1252", 1252},
    };
    for (const auto& c : cases) {
        ui::client_codeset cs = ui::codeset_of_locale(c.locale);
        EXPECT_EQ(cs.kind, c.kind) << c.locale;
        EXPECT_EQ(cs.iconv_name, c.iconv_name) << c.locale;
        EXPECT_EQ(cs.code_page, c.code_page) << c.locale;
    }
    EXPECT_EQ(ui::codeset_of_locale(nullptr).code_page, 1252u);
}

} // namespace

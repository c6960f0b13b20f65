// Lead-byte rules, iconv names and Windows code pages of the client code sets.
#include "codeset.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace ui {

namespace {

struct codeset_name {
    const char* name; // lower case, without "-" and "_"
    codeset kind;
    const char* iconv_name;
    unsigned code_page;
};

const codeset_name codeset_names[] = {
    {"utf8", codeset::utf8, "UTF-8", 65001},
    {"57372", codeset::utf8, "UTF-8", 65001},
    {"sjis", codeset::sjis, "CP932", 932},
    {"sjiss", codeset::sjis, "CP932", 932},
    {"shiftjis", codeset::sjis, "CP932", 932},
    {"cp932", codeset::sjis, "CP932", 932},
    {"932", codeset::sjis, "CP932", 932},
    {"big5", codeset::big5, "BIG5", 950},
    {"cp950", codeset::big5, "BIG5", 950},
    {"950", codeset::big5, "BIG5", 950},
    {"gb", codeset::gb, "GBK", 936},
    {"gbk", codeset::gb, "GBK", 936},
    {"gb2312", codeset::gb, "GBK", 936},
    {"cp936", codeset::gb, "GBK", 936},
    {"936", codeset::gb, "GBK", 936},
    {"ksc", codeset::ksc, "EUC-KR", 949},
    {"ksc5601", codeset::ksc, "EUC-KR", 949},
    {"euckr", codeset::ksc, "EUC-KR", 949},
    {"cp949", codeset::ksc, "EUC-KR", 949},
    {"949", codeset::ksc, "EUC-KR", 949},
    {"ujis", codeset::ujis, "EUC-JP", 20932},
    {"eucjp", codeset::ujis, "EUC-JP", 20932},
    {"88591", codeset::single, "ISO-8859-1", 28591},
    {"iso88591", codeset::single, "ISO-8859-1", 28591},
    {"819", codeset::single, "ISO-8859-1", 28591},
    {"1252", codeset::single, "CP1252", 1252},
    {"cp1252", codeset::single, "CP1252", 1252},
    {"ascii", codeset::single, "ASCII", 20127},
};

} // namespace

client_codeset codeset_of_locale(const char* locale) {
    client_codeset cs;
    const char* dot = locale ? std::strchr(locale, '.') : nullptr;
    if (dot == nullptr) return cs;
    std::string name;
    for (const char* p = dot + 1; *p && *p != '@'; p++)
        if (*p != '-' && *p != '_')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    for (const codeset_name& n : codeset_names) {
        if (name == n.name) {
            cs.kind = n.kind;
            cs.iconv_name = n.iconv_name;
            cs.code_page = n.code_page;
            return cs;
        }
    }
    // Other ISO 8859 parts and numbered code pages keep their own names.
    if (name.compare(0, 4, "8859") == 0 && name.size() > 4) {
        cs.iconv_name = "ISO-8859-" + name.substr(4);
        cs.code_page = 28590 + static_cast<unsigned>(std::atoi(name.c_str() + 4));
    } else if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
        cs.iconv_name = "CP" + name;
        cs.code_page = static_cast<unsigned>(std::atoi(name.c_str()));
    }
    return cs;
}

size_t char_length(codeset cs, const char* s, size_t left) {
    if (left == 0) return 0;
    unsigned char c = static_cast<unsigned char>(s[0]);
    size_t want = 1;
    if (c >= 0x80) {
        switch (cs) {
        case codeset::single:
            break;
        case codeset::utf8:
            want = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            for (size_t n = 1; n < want; n++) {
                if (n >= left || (static_cast<unsigned char>(s[n]) & 0xC0) != 0x80) return n;
            }
            return want;
        case codeset::sjis:
            // 0xA1-0xDF are single-byte katakana; other high bytes lead two.
            want = c >= 0xA1 && c <= 0xDF ? 1 : 2;
            break;
        case codeset::big5:
        case codeset::gb:
        case codeset::ksc:
            want = c >= 0x81 && c <= 0xFE ? 2 : 1;
            break;
        case codeset::ujis:
            want = c == 0x8F ? 3 : c == 0x8E || c >= 0xA1 ? 2 : 1;
            break;
        }
    }
    return want < left ? want : left;
}

} // namespace ui

// Lead-byte rules of the multibyte code sets the client locales name.
#include "runtime/codeset.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct codeset_name {
    const char* name; // lower case, without "-" and "_"
    rt_codeset cs;
};
const codeset_name codeset_names[] = {
    {"utf8", rt_codeset::utf8},  {"57372", rt_codeset::utf8},    {"sjis", rt_codeset::sjis},
    {"sjiss", rt_codeset::sjis}, {"shiftjis", rt_codeset::sjis}, {"cp932", rt_codeset::sjis},
    {"932", rt_codeset::sjis},   {"big5", rt_codeset::big5},     {"cp950", rt_codeset::big5},
    {"950", rt_codeset::big5},   {"gb", rt_codeset::gb},         {"gbk", rt_codeset::gb},
    {"gb2312", rt_codeset::gb},  {"cp936", rt_codeset::gb},      {"936", rt_codeset::gb},
    {"ksc", rt_codeset::ksc},    {"ksc5601", rt_codeset::ksc},   {"euckr", rt_codeset::ksc},
    {"cp949", rt_codeset::ksc},  {"949", rt_codeset::ksc},       {"ujis", rt_codeset::ujis},
    {"eucjp", rt_codeset::ujis},
};

// Up to want bytes, stopping at the text's end: the trail bytes present.
int take(const unsigned char* s, int want) {
    int n = 1;
    while (n < want && s[n] != '\0')
        n++;
    return n;
}

} // namespace

rt_codeset codeset_of_locale(const char* locale) {
    if (locale == nullptr) return rt_codeset::single;
    const char* dot = std::strchr(locale, '.');
    if (dot == nullptr) return rt_codeset::single;
    std::string name;
    for (const char* p = dot + 1; *p && *p != '@'; p++)
        if (*p != '-' && *p != '_')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    for (const codeset_name& n : codeset_names)
        if (name == n.name) return n.cs;
    return rt_codeset::single;
}

rt_codeset client_codeset() {
    static const rt_codeset cs = codeset_of_locale(std::getenv("CLIENT_LOCALE"));
    return cs;
}

int char_length(rt_codeset cs, const unsigned char* s) {
    unsigned char c = s[0];
    if (c < 0x80) return 1;
    switch (cs) {
    case rt_codeset::single:
        return 1;
    case rt_codeset::utf8: {
        int want = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        int n = 1;
        while (n < want && (s[n] & 0xC0) == 0x80)
            n++;
        return n;
    }
    case rt_codeset::sjis:
        // 0xA1-0xDF are single-byte katakana; other high bytes lead two.
        if (c >= 0xA1 && c <= 0xDF) return 1;
        return take(s, 2);
    case rt_codeset::big5:
    case rt_codeset::gb:
    case rt_codeset::ksc:
        return c >= 0x81 && c <= 0xFE ? take(s, 2) : 1;
    case rt_codeset::ujis:
        if (c == 0x8F) return take(s, 3);
        return c == 0x8E || c >= 0xA1 ? take(s, 2) : 1;
    }
    return 1;
}

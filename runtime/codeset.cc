// Lead-byte rules of the multibyte code sets the client locales name.
#include "runtime/codeset.h"

#include "support/codeset_table.h"

#include <cstdlib>
#include <cstring>

namespace {

// Up to want bytes, stopping at the text's end: the trail bytes present.
int take(const unsigned char* s, int want) {
    int n = 1;
    while (n < want && s[n] != '\0')
        n++;
    return n;
}

// The row of the code-set table that a locale such as "ja_JP.sjis" names
// after its "." (up to an "@modifier"); null for an unknown or missing name.
const codeset_info* codeset_row_of_locale(const char* locale) {
    if (locale == nullptr) return nullptr;
    const char* dot = std::strchr(locale, '.');
    if (dot == nullptr) return nullptr;
    const char* name = dot + 1;
    const char* at = std::strchr(name, '@');
    return codeset_table_find(name,
                              at != nullptr ? static_cast<size_t>(at - name) : std::strlen(name));
}

} // namespace

rt_codeset codeset_of_locale(const char* locale) {
    const codeset_info* cs = codeset_row_of_locale(locale);
    if (cs == nullptr) return rt_codeset::single;
    switch (cs->family) {
    case cs_single:
        return rt_codeset::single;
    case cs_utf8:
        return rt_codeset::utf8;
    case cs_sjis:
        return rt_codeset::sjis;
    case cs_big5:
        return rt_codeset::big5;
    case cs_gbk:
        return rt_codeset::gb;
    case cs_euc_kr:
        return rt_codeset::ksc;
    case cs_euc_jp:
        return rt_codeset::ujis;
    }
    return rt_codeset::single;
}

rt_codeset client_codeset() {
    static const rt_codeset cs = codeset_of_locale(std::getenv("CLIENT_LOCALE"));
    return cs;
}

const char* server_encoding_of_locale(const char* locale) {
    if (const codeset_info* cs = codeset_row_of_locale(locale)) return cs->server_encoding;
    if (locale != nullptr && std::strstr(locale, "8859") != nullptr) return "LATIN1";
    return "WIN1252";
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

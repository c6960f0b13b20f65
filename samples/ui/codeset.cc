// Lead-byte rules of the client code sets; their iconv names and Windows
// code pages come from the kit's code-set table.
#include "codeset.h"

#include "support/codeset_table.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace ui {

namespace {

// Maps the table's family to the kind char_length switches on; the single-byte case breaks out to
// the final return, which also catches a value outside the listed cases.
codeset kind_of(codeset_family family) {
    switch (family) {
    case cs_utf8:
        return codeset::utf8;
    case cs_sjis:
        return codeset::sjis;
    case cs_big5:
        return codeset::big5;
    case cs_gbk:
        return codeset::gb;
    case cs_euc_kr:
        return codeset::ksc;
    case cs_euc_jp:
        return codeset::ujis;
    case cs_single:
        break;
    }
    return codeset::single;
}

} // namespace

// Fills in a default client_codeset, so a null locale, one without a "." or an unknown name comes
// back as CP1252.
client_codeset codeset_of_locale(const char* locale) {
    client_codeset cs;
    const char* dot = locale ? std::strchr(locale, '.') : nullptr;
    if (dot == nullptr) return cs;
    // The length stops before a modifier: "ja_JP.ujis@euro" looks up the four bytes "ujis".
    size_t length = std::strcspn(dot + 1, "@");
    if (const codeset_info* known = codeset_table_find(dot + 1, length)) {
        cs.kind = kind_of(known->family);
        cs.iconv_name = known->iconv_name;
        cs.code_page = known->code_page;
        return cs;
    }
    // Other ISO 8859 parts and numbered code pages keep their own names.
    std::string name;
    for (size_t i = 0; i < length; i++)
        if (dot[1 + i] != '-' && dot[1 + i] != '_')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(dot[1 + i])));
    // Must come before the digit test, which "8859-2" would also pass: squeezed to "88592" it
    // gives ISO-8859-2 and 28592, not CP88592.
    if (name.compare(0, 4, "8859") == 0 && name.size() > 4) {
        cs.iconv_name = "ISO-8859-" + name.substr(4);
        cs.code_page = 28590 + static_cast<unsigned>(std::atoi(name.c_str() + 4));
    } else if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
        cs.iconv_name = "CP" + name;
        cs.code_page = static_cast<unsigned>(std::atoi(name.c_str()));
    }
    return cs;
}

// Returns 0 only when left is 0, so a loop stepping by the result must stop at the end itself.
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
            // Stops at the first byte that is no continuation: E2 82 41 gives 2, and 41 starts a
            // character of its own.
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
    // Outside UTF-8 the lead byte alone decides, cut to what is left: 8F in ujis wants 3 but gives
    // 2 when two bytes remain.
    return want < left ? want : left;
}

} // namespace ui

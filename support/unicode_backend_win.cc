// Unicode services over the Windows API: each code set is a Windows code page
// (MultiByteToWideChar, WideCharToMultiByte), character classes come from
// GetStringTypeW, case from LCMapStringW of the invariant locale, names and
// formats from GetLocaleInfoEx. Each system call sits in one small function.
#include "support/unicode_backend.h"

#include <windows.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <strings.h>

#include "support/langsup.h"

namespace {
UINT code_page(const codeset_info* cs) {
    return cs->code_page;
}

const codeset_info* codeset_of_code_page(UINT cp) {
    for (const codeset_info& cs : codeset_table)
        if (cs.code_page == cp) return &cs;
    return nullptr;
}

// UTF-16 units of one Unicode value: their count (1 or 2), 0 when none.
int to_utf16(int u, wchar_t* out) {
    if (u < 0 || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
    if (u < 0x10000) {
        out[0] = static_cast<wchar_t>(u);
        return 1;
    }
    u -= 0x10000;
    out[0] = static_cast<wchar_t>(0xD800 + (u >> 10));
    out[1] = static_cast<wchar_t>(0xDC00 + (u & 0x3FF));
    return 2;
}

int from_utf16(const wchar_t* w, int n) {
    if (n == 1) return w[0];
    if (n == 2 && w[0] >= 0xD800 && w[0] <= 0xDBFF && w[1] >= 0xDC00 && w[1] <= 0xDFFF)
        return 0x10000 + ((w[0] - 0xD800) << 10) + (w[1] - 0xDC00);
    return -1;
}

// Bytes of a code page to UTF-16; invalid input fails instead of turning
// into a substitute.
int os_to_wide(UINT cp, const char* bytes, int n, wchar_t* out, int size) {
    return MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes, n, out, size);
}

// UTF-16 to a code page: 0 when a character has no bytes there (UTF-8 takes
// no default character and reports failure itself).
int os_from_wide(UINT cp, const wchar_t* w, int n, char* out, int size) {
    if (cp == 65001)
        return WideCharToMultiByte(cp, WC_ERR_INVALID_CHARS, w, n, out, size, nullptr, nullptr);
    BOOL used_default = FALSE;
    int k = WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, w, n, out, size, nullptr, &used_default);
    return used_default ? 0 : k;
}

WORD os_ctype(const wchar_t* w, int n) {
    WORD types[2] = {0, 0};
    if (!GetStringTypeW(CT_CTYPE1, w, n, types)) return 0;
    return types[0];
}

int os_map_case(int u, DWORD how) {
    wchar_t in[2], out[4];
    int n = to_utf16(u, in);
    if (n == 0) return u;
    int k = LCMapStringW(LOCALE_INVARIANT, how, in, n, out, 4);
    int m = from_utf16(out, k);
    return m < 0 ? u : m;
}

// "ja_JP" -> L"ja-JP".
void wide_locale_name(const char* id, wchar_t* out, int size) {
    int i = 0;
    for (; id[i] != '\0' && i < size - 1; ++i)
        out[i] = id[i] == '_' ? L'-' : static_cast<wchar_t>(static_cast<unsigned char>(id[i]));
    out[i] = 0;
}

int os_locale_info(const char* id, LCTYPE type, wchar_t* out, int size) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    wide_locale_name(id, name, LOCALE_NAME_MAX_LENGTH);
    return GetLocaleInfoEx(name, type, out, size);
}

int locale_text(const char* id, LCTYPE type, char16_t* out, int size) {
    wchar_t buf[128];
    int n = os_locale_info(id, type, buf, 128);
    if (n < 1 || size < 1) return -1;
    --n; // the count includes the terminator
    if (n >= size) n = size - 1;
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<char16_t>(buf[i]);
    out[n] = 0;
    return n;
}

bool os_valid_locale_name(const char* code) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    wide_locale_name(code, name, LOCALE_NAME_MAX_LENGTH);
    return IsValidLocaleName(name) != FALSE;
}

// The territories' two-letter codes, gathered once from the system's list
// of nations and sorted for binary search.
struct territory_code {
    char text[3];
};
territory_code territories[400];
int territory_count = -1;

BOOL CALLBACK add_territory(GEOID id) {
    char code[8];
    if (territory_count < 400 && GetGeoInfoA(id, GEO_ISO2, code, sizeof code, 0) > 0 &&
        std::strlen(code) == 2) {
        std::memcpy(territories[territory_count].text, code, 3);
        ++territory_count;
    }
    return TRUE;
}

bool territory_less(const char* a, const char* b) {
    return strcasecmp(a, b) < 0;
}

void os_list_territories() {
    territory_count = 0;
    EnumSystemGeoID(GEOCLASS_NATION, 0, add_territory);
    std::sort(territories, territories + territory_count,
              [](const territory_code& a, const territory_code& b) {
                  return territory_less(a.text, b.text);
              });
}
} // namespace

int ub_class(int u) {
    if (u < 0) return 0;
    wchar_t w[2];
    int n = to_utf16(u, w);
    if (n == 0) return 0;
    WORD t = os_ctype(w, n);
    int m = 0;
    if (t & C1_ALPHA) m |= ls_alpha;
    if (t & C1_DIGIT) m |= ls_digit;
    if (t & C1_SPACE) m |= ls_space;
    if (t & C1_UPPER) m |= ls_upper;
    if (t & C1_LOWER) m |= ls_lower;
    if (t & C1_PUNCT) m |= ls_punct;
    return m;
}

int ub_to_lower(int u) {
    return os_map_case(u, LCMAP_LOWERCASE);
}

int ub_to_upper(int u) {
    return os_map_case(u, LCMAP_UPPERCASE);
}

int ub_decode(const codeset_info* cs, const unsigned char* bytes, int n) {
    UINT cp = code_page(cs);
    if (cp == 0 || n < 1) return -1;
    wchar_t w[4];
    int k = os_to_wide(cp, reinterpret_cast<const char*>(bytes), n, w, 4);
    return from_utf16(w, k);
}

int ub_encode(const codeset_info* cs, int unicode, unsigned char* out, int size) {
    UINT cp = code_page(cs);
    wchar_t w[2];
    int n = to_utf16(unicode, w);
    if (cp == 0 || n == 0) return -1;
    int k = os_from_wide(cp, w, n, reinterpret_cast<char*>(out), size);
    return k > 0 ? k : -1;
}

int ub_codeset_ready(const codeset_info* cs) {
    UINT cp = code_page(cs);
    return cp != 0 && IsValidCodePage(cp) ? 0 : ls_err_no_codeset;
}

bool ub_known_language(const char* code) {
    // A language alone names a neutral locale.
    return code != nullptr && code[0] != '\0' && std::strchr(code, '-') == nullptr &&
           os_valid_locale_name(code);
}

bool ub_known_territory(const char* code) {
    if (territory_count < 0) os_list_territories();
    const territory_code* end = territories + territory_count;
    const territory_code* at = std::lower_bound(
        static_cast<const territory_code*>(territories), end, code,
        [](const territory_code& a, const char* b) { return territory_less(a.text, b); });
    return at != end && strcasecmp(at->text, code) == 0;
}

// A Windows locale name ("ja-JP", "ja_JP") whose ANSI code page is one of the
// table's, "NAME.CODEPAGE" as the C runtime knows it ("English_United
// States.1252", ".932"), or the C runtime's own "C" (also "POSIX"): ASCII,
// every byte a character, read as Latin-1 as on the other platforms.
int ub_os_locale(const char* name, const codeset_info** cs) {
    const char* dot = std::strrchr(name, '.');
    UINT cp = 0;
    if (std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) {
        cp = 28591;
    } else if (dot != nullptr) {
        char* end = nullptr;
        cp = static_cast<UINT>(std::strtoul(dot + 1, &end, 10));
        if (end == dot + 1 || *end != '\0') return ls_err_no_locale;
        _locale_t known = _create_locale(LC_ALL, name);
        if (known == nullptr) return ls_err_no_locale;
        _free_locale(known);
    } else {
        if (!os_valid_locale_name(name)) return ls_err_no_locale;
        wchar_t buf[8];
        if (os_locale_info(name, LOCALE_IDEFAULTANSICODEPAGE, buf, 8) < 1) return ls_err_no_locale;
        cp = static_cast<UINT>(wcstoul(buf, nullptr, 10));
    }
    const codeset_info* found = codeset_of_code_page(cp);
    if (found == nullptr) return ls_err_no_codeset;
    *cs = found;
    return 0;
}

int ub_date_pattern(const char* id, char16_t* out, int size) {
    return locale_text(id, LOCALE_SSHORTDATE, out, size);
}

int ub_month_name(const char* id, int month, bool abbreviated, char16_t* out, int size) {
    if (month < 0 || month > 11) return -1;
    LCTYPE first = abbreviated ? LOCALE_SABBREVMONTHNAME1 : LOCALE_SMONTHNAME1;
    return locale_text(id, first + static_cast<LCTYPE>(month), out, size);
}

int ub_day_name(const char* id, int day, bool abbreviated, char16_t* out, int size) {
    if (day < 0 || day > 6) return -1;
    // The system counts from Monday (1) to Sunday (7).
    LCTYPE first = abbreviated ? LOCALE_SABBREVDAYNAME1 : LOCALE_SDAYNAME1;
    return locale_text(id, first + static_cast<LCTYPE>((day + 6) % 7), out, size);
}

int ub_currency(const char* id, int* digits, char16_t* out, int size) {
    char16_t d[8];
    if (locale_text(id, LOCALE_ICURRDIGITS, d, 8) > 0 && d[0] >= '0' && d[0] <= '9')
        *digits = d[0] - '0';
    return locale_text(id, LOCALE_SCURRENCY, out, size);
}

bool ub_calendar(const char* id, char* out, int size) {
    // The calendar types of the system and their names.
    static const char* const names[] = {
        nullptr,    "gregorian", "gregorian", "japanese",  "roc",       "dangi",    "islamic",
        "buddhist", "hebrew",    "gregorian", "gregorian", "gregorian", "gregorian"};
    char16_t t[8];
    if (locale_text(id, LOCALE_ICALENDARTYPE, t, 8) < 1) return false;
    int type = 0;
    for (int i = 0; t[i] >= '0' && t[i] <= '9'; ++i)
        type = type * 10 + (t[i] - '0');
    if (type < 1 || type >= static_cast<int>(sizeof names / sizeof names[0])) return false;
    if (static_cast<int>(std::strlen(names[type])) >= size) return false;
    std::strcpy(out, names[type]);
    return true;
}

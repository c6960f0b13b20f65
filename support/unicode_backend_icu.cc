// Unicode services over ICU: converters opened once per code set and kept
// for the process, ICU's character properties, its ISO code lists and its
// locale data.
#include "support/unicode_backend.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <unicode/ucal.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ucurr.h>
#include <unicode/udat.h>
#include <unicode/uloc.h>

#include "support/langsup.h"

namespace {
// ICU's converter of each code set of the table, by its place there.
UConverter* converters[codeset_table_size];
// Marks a slot whose open was attempted, so a null converter there means a failure that is
// remembered and not tried again.
bool converter_tried[codeset_table_size];
// The result of the open, kept so that ub_codeset_ready can tell a memory shortage from a missing
// converter.
UErrorCode converter_status[codeset_table_size];

// The place in codeset_table also indexes the three converter arrays. cs must therefore point at
// an entry of the table itself; a copy of an entry has no slot.
int slot_of(const codeset_info* cs) {
    int i = static_cast<int>(cs - codeset_table);
    return i >= 0 && i < codeset_table_size ? i : -1;
}

// Opens the converter on first use. The result is shared by later calls and stays owned by the
// array, so callers must not close it.
UConverter* converter(const codeset_info* cs) {
    int i = slot_of(cs);
    if (i < 0) return nullptr;
    if (!converter_tried[i]) {
        converter_tried[i] = true;
        UErrorCode status = U_ZERO_ERROR;
        UConverter* c = ucnv_open(cs->icu_name, &status);
        // Saved before status is reused for the callback calls, which would overwrite the reason
        // for a failed open.
        converter_status[i] = status;
        if (U_FAILURE(status)) {
            converters[i] = nullptr;
        } else {
            // Unmapped input must fail rather than turn into a substitute.
            status = U_ZERO_ERROR;
            ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
            // ICU functions return at once when handed a failing status, so it is cleared before
            // each independent call.
            status = U_ZERO_ERROR;
            ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
            converters[i] = c;
        }
    }
    return converters[i];
}

// Sorted code lists for binary search: ICU's static lists as they stand when
// sorted, else sorted once into an array of pointers. The catalog search asks
// for a message-directory name at every open, so a lookup allocates nothing.
struct code_list {
    // Points either at ICU's own array or at one allocated by make_list. The strings are ICU's in
    // both cases, and the array is kept for the life of the process.
    const char* const* codes = nullptr;
    int count = 0;
};

// The check for sortedness, the sort and the search must all use this one order, or the binary
// search would miss entries that are present.
bool code_less(const char* a, const char* b) {
    return strcasecmp(a, b) < 0;
}

// A null source counts as an empty list, which is already sorted, so every lookup in it fails.
code_list make_list(const char* const* source) {
    code_list list;
    int n = 0;
    while (source != nullptr && source[n] != nullptr)
        ++n;
    if (std::is_sorted(source, source + n, code_less)) {
        list.codes = source;
        list.count = n;
        return list;
    }
    auto* codes = static_cast<const char**>(std::malloc(sizeof(const char*) * (n > 0 ? n : 1)));
    // Without memory the list stays empty. Its users keep it in a static, so their codes then
    // count as unknown until the process ends.
    if (codes == nullptr) return list;
    for (int i = 0; i < n; ++i)
        codes[i] = source[i];
    std::sort(codes, codes + n, code_less);
    list.codes = codes;
    list.count = n;
    return list;
}

bool in_list(const code_list& list, const char* word) {
    const char* const* end = list.codes + list.count;
    // lower_bound gives the first entry not below word, which need not be equal to it: in a list
    // of "de" and "en", "dz" stops at "en". Hence the comparison after it.
    const char* const* at = std::lower_bound(list.codes, end, word, code_less);
    return at != end && strcasecmp(*at, word) == 0;
}

// Text of an ICU call that fills a UTF-16 buffer, cut to out's size.
int copy_out(const UChar* text, int n, UErrorCode status, char16_t* out, int size) {
    if (U_FAILURE(status) || n < 0 || size < 1) return -1;
    // One unit is kept for the closing 0: a text of 9 units with size 4 is cut to 3 units and
    // returns 3.
    if (n >= size) n = size - 1;
    std::memcpy(out, text, sizeof(char16_t) * static_cast<std::size_t>(n));
    out[n] = 0;
    return n;
}

// A date format is opened only to reach the locale's symbol lists, so the short style has no
// effect on the names.
int date_symbol(const char* id, UDateFormatSymbolType type, int index, char16_t* out, int size) {
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat* df = udat_open(UDAT_NONE, UDAT_SHORT, id, nullptr, 0, nullptr, 0, &status);
    if (U_FAILURE(status)) return -1;
    UChar buf[64];
    int n = udat_getSymbols(df, type, index, buf, 64, &status);
    udat_close(df);
    // A length of exactly 64 is only a warning to ICU, with no terminator written, so it is
    // refused here; longer texts also carry a failing status.
    return n < 64 ? copy_out(buf, n, status, out, size) : -1;
}
} // namespace

// The bits add up: "A" is both ls_alpha and ls_upper.
int ub_class(int u) {
    if (u < 0) return 0;
    UChar32 c = u;
    int m = 0;
    if (u_isalpha(c)) m |= ls_alpha;
    if (u_isdigit(c)) m |= ls_digit;
    if (u_isspace(c)) m |= ls_space;
    if (u_isupper(c)) m |= ls_upper;
    if (u_islower(c)) m |= ls_lower;
    // Punctuation is whatever is visible but neither letter nor digit, so symbols such as "+" are
    // included, which u_ispunct would leave out.
    if (u_isgraph(c) && !u_isalnum(c)) m |= ls_punct;
    return m;
}

int ub_to_lower(int u) {
    return u_tolower(u);
}

// The mapping is one value to one value. A character whose upper case needs several, such as
// U+00DF, comes back unchanged.
int ub_to_upper(int u) {
    return u_toupper(u);
}

int ub_decode(const codeset_info* cs, const unsigned char* bytes, int n) {
    UConverter* c = converter(cs);
    if (c == nullptr) return -1;
    // Four units leave room to notice input that decodes to more than one character, which is then
    // refused.
    UChar out[4];
    UErrorCode status = U_ZERO_ERROR;
    // The converter is shared between calls, so state left by an earlier conversion must not leak
    // into this one.
    ucnv_reset(c);
    int k = ucnv_toUChars(c, out, 4, reinterpret_cast<const char*>(bytes), n, &status);
    if (U_FAILURE(status) || k < 1) return -1;
    if (k == 1) return out[0];
    // Two units are one character only as a surrogate pair: 0xD83D 0xDE00 gives 0x1F600. Two
    // ordinary units are two characters and give -1.
    if (k == 2 && U16_IS_LEAD(out[0]) && U16_IS_TRAIL(out[1]))
        return static_cast<int>(U16_GET_SUPPLEMENTARY(out[0], out[1]));
    return -1;
}

int ub_encode(const codeset_info* cs, int unicode, unsigned char* out, int size) {
    UConverter* c = converter(cs);
    if (c == nullptr || unicode < 0 || unicode > 0x10FFFF) return -1;
    UChar in[2];
    int n = 0;
    // Values above 0xFFFF take two UTF-16 units, the reverse of the joining in ub_decode.
    if (unicode > 0xFFFF) {
        in[0] = U16_LEAD(unicode);
        in[1] = U16_TRAIL(unicode);
        n = 2;
    } else {
        in[0] = static_cast<UChar>(unicode);
        n = 1;
    }
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(c);
    int k = ucnv_fromUChars(c, reinterpret_cast<char*>(out), size, in, n, &status);
    // Bytes that exactly fill out are accepted, since ICU merely warns that no terminator fits.
    // Callers must go by the count and not expect a closing 0.
    if (U_FAILURE(status) || k < 1 || k > size) return -1;
    return k;
}

int ub_codeset_ready(const codeset_info* cs) {
    // This call makes the first attempt to open, so converter_status is filled in before it is
    // read below.
    if (converter(cs) != nullptr) return 0;
    int i = slot_of(cs);
    return i >= 0 && converter_status[i] == U_MEMORY_ALLOCATION_ERROR ? ls_err_no_memory
                                                                      : ls_err_no_codeset;
}

bool ub_known_language(const char* code) {
    // Built on the first call only; later calls just search it.
    static const code_list languages = make_list(uloc_getISOLanguages());
    return in_list(languages, code);
}

bool ub_known_territory(const char* code) {
    static const code_list territories = make_list(uloc_getISOCountries());
    return in_list(territories, code);
}

// The C library must know the name, and its code set must be one of the table's.
int ub_os_locale(const char* name, const codeset_info** cs) {
    // A separate locale object answers the question without changing the locale of the process.
    locale_t l = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
    if (l == static_cast<locale_t>(0)) return ls_err_no_locale;
    // The code set name belongs to l, so it has to be looked up before freelocale.
    const codeset_info* found = codeset_from_os_name(nl_langinfo_l(CODESET, l));
    freelocale(l);
    if (found == nullptr) return ls_err_no_codeset;
    *cs = found;
    return 0;
}

int ub_date_pattern(const char* id, char16_t* out, int size) {
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat* df = udat_open(UDAT_NONE, UDAT_SHORT, id, nullptr, 0, nullptr, 0, &status);
    if (U_FAILURE(status)) return -1;
    UChar pattern[64];
    // The false asks for the unlocalized pattern, whose letters are the same in every locale, as
    // in "M/d/yy" for en_US.
    int n = udat_toPattern(df, false, pattern, 64, &status);
    udat_close(df);
    return n < 64 ? copy_out(pattern, n, status, out, size) : -1;
}

// ICU also counts months from 0, so the number passes through unchanged.
int ub_month_name(const char* id, int month, bool abbreviated, char16_t* out, int size) {
    return date_symbol(id, abbreviated ? UDAT_SHORT_MONTHS : UDAT_MONTHS, month, out, size);
}

int ub_day_name(const char* id, int day, bool abbreviated, char16_t* out, int size) {
    // ICU counts the days from 1 (Sunday).
    return date_symbol(id, abbreviated ? UDAT_SHORT_WEEKDAYS : UDAT_WEEKDAYS, day + 1, out, size);
}

int ub_currency(const char* id, int* digits, char16_t* out, int size) {
    // Three letters of the ISO currency code and a closing 0.
    UChar currency[4];
    UErrorCode status = U_ZERO_ERROR;
    ucurr_forLocale(id, currency, 4, &status);
    if (U_FAILURE(status)) return -1;
    status = U_ZERO_ERROR;
    int d = ucurr_getDefaultFractionDigits(currency, &status);
    // Failure here is not fatal: *digits keeps the caller's value and the symbol is still fetched.
    if (U_SUCCESS(status) && d >= 0) *digits = d;
    UBool is_choice;
    int32_t len = 0;
    status = U_ZERO_ERROR;
    // ICU owns the returned text, or returns currency itself when it has no symbol, so it must be
    // copied before this function returns.
    const UChar* sym = ucurr_getName(currency, id, UCURR_SYMBOL_NAME, &is_choice, &len, &status);
    if (sym == nullptr) return -1;
    return copy_out(sym, len, status, out, size);
}

bool ub_calendar(const char* id, char* out, int size) {
    UErrorCode status = U_ZERO_ERROR;
    // UCAL_DEFAULT lets the locale choose its calendar instead of forcing the Gregorian one.
    UCalendar* cal = ucal_open(nullptr, 0, id, UCAL_DEFAULT, &status);
    if (U_FAILURE(status)) return false;
    const char* type = ucal_getType(cal, &status);
    bool ok =
        U_SUCCESS(status) && type != nullptr && std::strlen(type) < static_cast<std::size_t>(size);
    // The length check above leaves room for the terminator. A name that is too long gives false
    // and is not cut.
    if (ok) std::strcpy(out, type);
    ucal_close(cal);
    return ok;
}

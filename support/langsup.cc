// langsup: locale objects over the Unicode services of unicode_backend.h
// (ICU, or the Windows API). Loading checks a locale name against the
// backend's language and territory lists and the code set table (codeset.h),
// or, for "os/NAME", asks the operating system for a locale of that name; the
// categories of one object must share a code set. Character operations work
// on the CTYPE code set: single-byte code sets through 256-entry tables made
// at load (classes and case from the backend for each byte's Unicode value),
// the multibyte ones through the byte rules of codeset.cc and the backend for
// Unicode values. Nothing here prints or exits; every failure sets an error number.
#include "support/langsup.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "support/codeset.h"
#include "support/unicode_backend.h"

namespace {
constexpr int category_count = 6;
constexpr int name_bytes = 300;
const char* const category_keywords[category_count] = {"GL_CTYPE",    "GL_COLLATE", "GL_NUMERIC",
                                                       "GL_MONETARY", "GL_TIME",    "GL_MESSAGES"};
} // namespace

// The private half of an ls_locale, allocated with it by ls_create and freed by ls_destroy. The
// tables and texts that the public calls hand out point into it, so they live no longer than the
// object.
struct ls_impl {
    char names[category_count][name_bytes]; // canonical names, or "os/NAME"
    char icu_ids[category_count][32];       // "en_US" and the like, for locale data
    const codeset_info* cs;                 // the code set all categories share
    // The three byte tables are indexed by the byte itself. They are filled for each loaded code
    // set, but ls_load exposes them through ls_locale only when the set is single-byte.
    unsigned short byte_class[256];
    unsigned char byte_lower[256];
    unsigned char byte_upper[256];
    char date_format[64];
    char calendar[32];
    // The first index is 1 for the abbreviated form and 0 for the full one; months and days count
    // from 0 here, while ls_month_name takes months from 1.
    char month_names[2][12][64];
    char day_names[2][7][64];
    // The date format, calendar and names need the backend's locale data, which takes
    // longer to load than the rest of a start; each is made at its first ask.
    bool date_made;
    bool calendar_made;
    bool names_made;
    // These three buffers back the pointers that ls_conventions_get stores in the caller's
    // structure.
    char decimal_point[8];
    char thousands_sep[8];
    char currency_symbol[16];
};

// Both pointers refer to entries of the code set table and are not owned, so closing a conversion
// frees just this structure.
struct ls_conv {
    const codeset_info* from;
    const codeset_info* to;
};

namespace {
// Holds the error of calls that have no locale object to store it in, such as ls_create and
// ls_conv_open.
int global_error = 0;
ls_hook hooks[16];

// Records the error and returns -1, so that callers can write "return fail(...)". With a null
// locale the number is dropped, but the -1 still reports the failure.
int fail(ls_locale* loc, int error) {
    if (loc != nullptr) loc->error = error;
    return -1;
}

// --- Names -------------------------------------------------------------

bool known_language(const char* word) {
    return ub_known_language(word);
}

bool known_territory(const char* word) {
    return ub_known_territory(word);
}

// Copies n bytes and a terminator, or nothing at all when they do not fit: a 32-byte buffer takes
// at most 31 characters. Names are thus refused rather than cut.
bool copy_part(char* out, std::size_t size, const char* from, std::size_t n) {
    if (n >= size) return false;
    std::memcpy(out, from, n);
    out[n] = '\0';
    return true;
}

// Resolves a plain name into canonical form and its ICU id and code set.
int resolve_parts(const char* name, ls_name_parts* parts, const codeset_info** cs) {
    if (name == nullptr || name[0] == '\0') return ls_err_bad_name;
    if (ls_split(name, parts) != 0) return ls_err_bad_name;
    if (!known_language(parts->language)) return ls_err_no_locale;
    if (parts->territory[0] != '\0' && !known_territory(parts->territory)) return ls_err_no_locale;
    // A plain name must state its code set; "en_US" alone is refused, since no default is chosen
    // here.
    if (parts->codeset[0] == '\0') return ls_err_bad_name;
    const codeset_info* found = codeset_find(parts->codeset);
    if (found == nullptr) return ls_err_no_codeset;
    // Case is settled after the lookups, so "EN_us" and "en_US" with the same code set end up as
    // one canonical name.
    for (char* p = parts->language; *p; ++p)
        *p = static_cast<char>(std::tolower(*p));
    for (char* p = parts->territory; *p; ++p)
        *p = static_cast<char>(std::toupper(*p));
    // The table's label replaces the caller's spelling, so alternative spellings of one code set
    // compose to the same name. The label must fit the codeset field.
    std::strcpy(parts->codeset, found->label);
    *cs = found;
    return 0;
}

// Writes "en_US", or just "en" without a territory. The code set and modifier are left out. The
// buffer must hold 32 bytes, as icu_ids and the local one in ls_codeset_of do.
void icu_id_of(const ls_name_parts& parts, char* out) {
    std::snprintf(out, 32, "%s%s%s", parts.language, parts.territory[0] ? "_" : "",
                  parts.territory);
}

// An operating-system locale "os/NAME": the system must know NAME, and its
// code set must be one of the table's.
int load_os_locale(const char* name, char* icu_id, const codeset_info** cs) {
    const codeset_info* found = nullptr;
    int e = ub_os_locale(name, &found);
    if (e != 0) return e;
    ls_name_parts parts;
    // The system may accept names that do not split into parts or whose language the backend does
    // not list. These still need an id for dates, names and currency, and get en_US.
    if (ls_split(name, &parts) == 0 && known_language(parts.language))
        icu_id_of(parts, icu_id);
    else
        std::strcpy(icu_id, "en_US");
    *cs = found;
    return 0;
}

// One category's value: a plain name or "os/NAME".
int load_one(const char* value, char* name_out, char* icu_id, const codeset_info** cs) {
    if (std::strncmp(value, "os/", 3) == 0) {
        int e = load_os_locale(value + 3, icu_id, cs);
        if (e != 0) return e;
        if (!copy_part(name_out, name_bytes, value, std::strlen(value))) return ls_err_bad_name;
        return 0;
    }
    ls_name_parts parts;
    int e = resolve_parts(value, &parts, cs);
    if (e != 0) return e;
    icu_id_of(parts, icu_id);
    return ls_compose(&parts, name_out, name_bytes) < 0 ? ls_err_bad_name : 0;
}

// The word after "KEYWORD = " in a composite text ("" when missing).
bool composite_word(const char* text, const char* keyword, char* out, std::size_t size) {
    const char* at = std::strstr(text, keyword);
    out[0] = '\0';
    if (at == nullptr) return true;
    at += std::strlen(keyword);
    while (*at == ' ')
        ++at;
    if (*at != '=') return true;
    ++at;
    while (*at == ' ')
        ++at;
    std::size_t n = 0;
    while (at[n] != '\0' && at[n] != ' ' && at[n] != ';')
        ++n;
    return copy_part(out, size, at, n);
}

// --- Character tables ----------------------------------------------------

int unicode_class(int u) {
    return ub_class(u);
}

unsigned short ascii_class[128];
bool ascii_made = false;

// Fills the classes of codes below 0x80 once per process, without a code set. ls_wc_is_class calls
// it too, so these codes can be classified with a null locale or before a load.
void make_ascii_class() {
    if (ascii_made) return;
    for (int b = 0; b < 128; ++b)
        ascii_class[b] = static_cast<unsigned short>(unicode_class(b));
    ascii_made = true;
}

// Takes each byte through Unicode and back. In ISO 8859-1, 0xE9 has the upper case 0xC9, but the
// upper case of 0xFF is U+0178, which that set lacks, so 0xFF maps to itself. A byte without a
// Unicode value also keeps its case.
void make_byte_tables(ls_impl* impl) {
    for (int b = 0; b < 256; ++b) {
        int u = codeset_to_unicode(impl->cs, static_cast<char_code>(b));
        impl->byte_class[b] = static_cast<unsigned short>(unicode_class(u));
        long lo = u < 0 ? -1 : codeset_from_unicode(impl->cs, ub_to_lower(u));
        long up = u < 0 ? -1 : codeset_from_unicode(impl->cs, ub_to_upper(u));
        impl->byte_lower[b] = static_cast<unsigned char>(lo >= 0 && lo <= 0xFF ? lo : b);
        impl->byte_upper[b] = static_cast<unsigned char>(up >= 0 && up <= 0xFF ? up : b);
    }
}

// --- Locale data -----------------------------------------------------------

// UTF-16 text to the object's code set, as much as fits in out.
void from_utf16(const codeset_info* cs, const char16_t* text, int n, char* out, int size) {
    int o = 0;
    for (int i = 0; i < n;) {
        int c = text[i++];
        // A surrogate pair is joined into one character: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. A half without its partner goes on as a single value.
        if (c >= 0xD800 && c <= 0xDBFF && i < n && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
        long code = codeset_from_unicode(cs, c);
        // A character that the code set lacks becomes "?", so the rest of the text is still
        // converted.
        if (code < 0) code = '?';
        unsigned char bytes[4];
        int k = codeset_encode(cs, static_cast<char_code>(code), bytes);
        // Stops before a character that would not fit whole, keeping one byte for the terminator;
        // with size 16 at most 15 bytes of text are written.
        if (k < 1 || o + k >= size) break;
        std::memcpy(out + o, bytes, static_cast<std::size_t>(k));
        o += k;
    }
    out[o] = '\0';
}

// The locale's short date pattern in the format language of the date
// routines: d/dd -> %d, M/MM -> %m, yy -> %iy, y/yyyy -> %iY.
void make_date_format(ls_impl* impl) {
    if (impl->date_made) return;
    // Set before the work, so that a pattern the backend cannot supply is asked for once per load
    // and not at each call.
    impl->date_made = true;
    impl->date_format[0] = '\0';
    char16_t pattern[64];
    int n = ub_date_pattern(impl->icu_ids[ls_time], pattern, 64);
    if (n < 0 || n >= 63) return;
    std::string out;
    int fields = 0;
    for (int i = 0; i < n;) {
        char16_t c = pattern[i];
        // A run of one letter is a single field, and its length matters for the year: "M/d/yy"
        // becomes "%m/%d/%iy", and "dd.MM.y" becomes "%d.%m.%iY".
        int run = 1;
        while (i + run < n && pattern[i + run] == c)
            ++run;
        if (c == 'd')
            out += "%d", ++fields;
        else if (c == 'M')
            out += "%m", ++fields;
        else if (c == 'y')
            out += run == 2 ? "%iy" : "%iY", ++fields;
        else if (c == '\'' || c > 0x7E) {
        } else
            out.append(static_cast<std::size_t>(run), static_cast<char>(c));
        i += run;
    }
    // The pattern is kept when it has exactly three fields and fits. Otherwise date_format stays
    // empty and ls_info returns null for it.
    if (fields == 3 && out.size() < sizeof impl->date_format)
        std::strcpy(impl->date_format, out.c_str());
}

// Asks the backend for the calendar of the GL_TIME locale and falls back to "gregorian" when it
// gives none.
void make_calendar(ls_impl* impl) {
    if (impl->calendar_made) return;
    impl->calendar_made = true;
    if (!ub_calendar(impl->icu_ids[ls_time], impl->calendar, sizeof impl->calendar))
        std::strcpy(impl->calendar, "gregorian");
}

// Makes all 38 names, 12 months and 7 days in both forms, at the first ask for one of them,
// converted from UTF-16 to the object's code set.
void make_names(ls_impl* impl) {
    if (impl->names_made) return;
    impl->names_made = true;
    char16_t buf[64];
    for (int abbr = 0; abbr < 2; ++abbr) {
        for (int m = 0; m < 12; ++m) {
            int n = ub_month_name(impl->icu_ids[ls_time], m, abbr != 0, buf, 64);
            if (n >= 0 && n < 63) from_utf16(impl->cs, buf, n, impl->month_names[abbr][m], 64);
        }
        for (int d = 0; d < 7; ++d) {
            int n = ub_day_name(impl->icu_ids[ls_time], d, abbr != 0, buf, 64);
            if (n >= 0 && n < 63) from_utf16(impl->cs, buf, n, impl->day_names[abbr][d], 64);
        }
    }
}

// --- Decoding from memory and streams ------------------------------------

const codeset_info* cs_of(const ls_locale* loc) {
    return (loc != nullptr && loc->impl != nullptr) ? loc->impl->cs : nullptr;
}

// The common step of the text routines. It returns the character's length in bytes, 0 at the
// terminating NUL, or a negated error number, which callers store by negating it again.
int decode(ls_locale* loc, const char* p, std::size_t avail, char_code* code, int* taken) {
    const codeset_info* cs = cs_of(loc);
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    // Without a code set, or with a single-byte one, the byte's unsigned value is the character
    // code, so 0xE9 gives 233 and a length of 1.
    if (cs == nullptr || loc->single_byte) {
        *taken = 1;
        if (avail == 0) return -ls_err_short_char;
        *code = u[0];
        return u[0] == 0 ? 0 : 1;
    }
    return codeset_decode(cs, u, avail, code, taken);
}

// A generous bound for NUL-terminated texts: decoding stops at the NUL.
constexpr std::size_t unbounded = static_cast<std::size_t>(-1) / 2;
} // namespace

// --- Objects -------------------------------------------------------------

ls_locale* ls_create() {
    auto* loc = static_cast<ls_locale*>(std::calloc(1, sizeof(ls_locale)));
    auto* impl = static_cast<ls_impl*>(std::calloc(1, sizeof(ls_impl)));
    // One of the two allocations may have succeeded. Freeing null does nothing, so both can be
    // freed without asking which.
    if (loc == nullptr || impl == nullptr) {
        std::free(loc);
        std::free(impl);
        global_error = ls_err_no_memory;
        return nullptr;
    }
    loc->impl = impl;
    loc->max_bytes = 1;
    return loc;
}

// Ends the life of the texts returned by ls_info, ls_month_name, ls_day_name and
// ls_conventions_get. Copies from ls_category_name are separate and stay valid.
void ls_destroy(ls_locale* loc) {
    if (loc == nullptr) return;
    std::free(loc->impl);
    std::free(loc);
}

// Takes one name for all categories, or a composite text, recognised by the word GL_CTYPE. It
// returns 0 or the error number itself, not -1, and also leaves the number in loc->error. The code
// set and the tables are switched after all categories have been accepted.
int ls_load(ls_locale* loc, const char* spec) {
    if (loc == nullptr || loc->impl == nullptr) return ls_err_bad_arg;
    ls_impl* impl = loc->impl;
    loc->error = 0;
    if (spec == nullptr || spec[0] == '\0') return loc->error = ls_err_bad_name;
    const codeset_info* sets[category_count] = {};
    if (std::strstr(spec, "GL_CTYPE") == nullptr) {
        int e = load_one(spec, impl->names[0], impl->icu_ids[0], &sets[0]);
        if (e != 0) return loc->error = e;
        // A single name is checked once and copied to the other five categories, so later lookups
        // need not know which form was given.
        for (int c = 1; c < category_count; ++c) {
            std::strcpy(impl->names[c], impl->names[0]);
            std::strcpy(impl->icu_ids[c], impl->icu_ids[0]);
            sets[c] = sets[0];
        }
    } else {
        // Each of the six keywords must be present: a missing one gives an empty word, which
        // load_one refuses as a bad name.
        for (int c = 0; c < category_count; ++c) {
            char word[name_bytes];
            if (!composite_word(spec, category_keywords[c], word, sizeof word))
                return loc->error = ls_err_bad_name;
            int e = load_one(word, impl->names[c], impl->icu_ids[c], &sets[c]);
            if (e != 0) return loc->error = e;
        }
        for (int c = 1; c < category_count; ++c)
            if (sets[c] != sets[0]) return loc->error = ls_err_mixed_codesets;
    }
    impl->cs = sets[0];
    loc->single_byte = impl->cs->family == cs_single ? 1 : 0;
    loc->max_bytes = impl->cs->max_bytes;
    make_ascii_class();
    make_byte_tables(impl);
    // The byte tables do not apply where a character can take several bytes, so the pointers are
    // null for multibyte sets and must be tested before use.
    loc->byte_class = loc->single_byte ? impl->byte_class : nullptr;
    loc->byte_lower = loc->single_byte ? impl->byte_lower : nullptr;
    loc->byte_upper = loc->single_byte ? impl->byte_upper : nullptr;
    // A reload may change the GL_TIME locale. Clearing the flags makes the next ls_info or name
    // call ask the backend again.
    impl->date_made = false;
    impl->calendar_made = false;
    impl->names_made = false;
    return 0;
}

// Returns a fresh copy that the caller releases with ls_free_string, or null with the error set.
// The object must have been loaded.
char* ls_category_name(ls_locale* loc, int category) {
    if (loc == nullptr || loc->impl == nullptr || loc->impl->cs == nullptr || category < 0 ||
        category > ls_language) {
        fail(loc, ls_err_bad_arg);
        return nullptr;
    }
    const char* name;
    char language[32];
    // The language name has no entry in names[]; it is derived from the CTYPE id, so "en_US" gives
    // "en_us".
    if (category == ls_language) {
        // The language name: "language_territory" of CTYPE in lower case.
        std::snprintf(language, sizeof language, "%s", loc->impl->icu_ids[ls_ctype]);
        for (char* p = language; *p; ++p)
            *p = static_cast<char>(std::tolower(*p));
        name = language;
    } else {
        name = loc->impl->names[category];
    }
    char* copy = static_cast<char*>(std::malloc(std::strlen(name) + 1));
    if (copy == nullptr) {
        fail(loc, ls_err_no_memory);
        return nullptr;
    }
    std::strcpy(copy, name);
    return copy;
}

void ls_free_string(char* text) {
    std::free(text);
}
// Reading the error does not clear it, and the character routines leave it alone when they
// succeed. Reset it first to tell whether a run of calls failed.
int ls_error(const ls_locale* loc) {
    return loc == nullptr ? ls_err_bad_arg : loc->error;
}
void ls_error_reset(ls_locale* loc) {
    if (loc != nullptr) loc->error = 0;
}
int ls_global_error() {
    return global_error;
}
void ls_global_error_reset() {
    global_error = 0;
}

int ls_install_hook(int slot, ls_hook fn) {
    if (slot < 0 || slot > 15 || fn == nullptr) {
        global_error = ls_err_bad_arg;
        return -1;
    }
    hooks[slot] = fn;
    return 0;
}

void ls_new_start() {
    global_error = 0;
}

// Cuts "en_US.utf8@euro" into en, US, utf8 and euro without checking whether they are known. The
// fields are cleared first, so an absent part reads as empty. On failure the parts found so far
// may remain.
int ls_split(const char* name, ls_name_parts* parts) {
    if (name == nullptr || parts == nullptr) return ls_err_bad_name;
    std::memset(parts, 0, sizeof *parts);
    std::size_t n = std::strcspn(name, "_.@");
    // The language is mandatory and made of letters alone, so names starting with "_", "." or a
    // digit fail here.
    if (n == 0 || !copy_part(parts->language, sizeof parts->language, name, n))
        return ls_err_bad_name;
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isalpha(static_cast<unsigned char>(name[i]))) return ls_err_bad_name;
    const char* p = name + n;
    if (*p == '_') {
        n = std::strcspn(++p, ".@");
        // A separator promises a part: "en_.utf8" is refused, while "en.utf8" is a valid name
        // without a territory.
        if (n == 0 || !copy_part(parts->territory, sizeof parts->territory, p, n))
            return ls_err_bad_name;
        p += n;
    }
    if (*p == '.') {
        n = std::strcspn(++p, "@");
        if (n == 0 || !copy_part(parts->codeset, sizeof parts->codeset, p, n))
            return ls_err_bad_name;
        p += n;
    }
    if (*p == '@') {
        ++p;
        // Unlike the other parts, the modifier may be empty after its "@"; ls_compose then leaves
        // the "@" out.
        if (!copy_part(parts->modifier, sizeof parts->modifier, p, std::strlen(p)))
            return ls_err_bad_name;
    } else if (*p != '\0') {
        return ls_err_bad_name;
    }
    return 0;
}

// The inverse of ls_split: each separator is written only when its part is present. Returns the
// length without the terminator, or -1 when the text would be cut.
int ls_compose(const ls_name_parts* parts, char* out, int size) {
    if (parts == nullptr || out == nullptr || size <= 0) return -1;
    int n = std::snprintf(out, static_cast<std::size_t>(size), "%s%s%s%s%s%s%s", parts->language,
                          parts->territory[0] ? "_" : "", parts->territory,
                          parts->codeset[0] ? "." : "", parts->codeset,
                          parts->modifier[0] ? "@" : "", parts->modifier);
    return (n < 0 || n >= size) ? -1 : n;
}

// Gives the canonical spelling of a plain name without needing a locale object. With a null out it
// just checks the name. "os/" names are not handled here.
int ls_resolve(const char* name, char* out, int size) {
    ls_name_parts parts;
    const codeset_info* cs;
    int e = resolve_parts(name, &parts, &cs);
    if (e != 0) return e;
    if (out != nullptr && ls_compose(&parts, out, size) < 0) return ls_err_bad_arg;
    return 0;
}

// For a plain name the code set part alone decides; the language and territory are not checked
// against the backend, as ls_resolve would do.
int ls_codeset_of(const char* name) {
    if (name == nullptr) return ls_no_codeset;
    const codeset_info* cs = nullptr;
    if (std::strncmp(name, "os/", 3) == 0) {
        char id[32];
        if (load_os_locale(name + 3, id, &cs) != 0) return ls_no_codeset;
        return cs->number;
    }
    ls_name_parts parts;
    if (ls_split(name, &parts) != 0) return ls_no_codeset;
    cs = codeset_find(parts.codeset);
    return cs == nullptr ? ls_no_codeset : cs->number;
}

int ls_msg_dir(const char* name, char* out, int size) {
    ls_name_parts parts;
    const codeset_info* cs;
    int e = resolve_parts(name, &parts, &cs);
    if (e != 0) return e;
    // The directory name is all lower case, so the territory that resolve_parts raised is lowered
    // again. en_US with a code set numbered 819 gives "en_us/0333", the number in four hexadecimal
    // digits.
    for (char* p = parts.territory; *p; ++p)
        *p = static_cast<char>(std::tolower(*p));
    int n = std::snprintf(out, static_cast<std::size_t>(size > 0 ? size : 0), "%s%s%s/%04X",
                          parts.language, parts.territory[0] ? "_" : "", parts.territory,
                          static_cast<unsigned>(cs->number));
    return (out == nullptr || n < 0 || n >= size) ? ls_err_bad_arg : 0;
}

// Returns 1 with a conversion to close, 0 with *out null when both names share a code set and no
// conversion is needed, or -1 with the global error set. Callers must tell 0 from 1 before using
// *out.
int ls_conv_open(const char* from_name, const char* to_name, ls_conv** out) {
    if (out == nullptr) {
        global_error = ls_err_bad_arg;
        return -1;
    }
    *out = nullptr;
    const codeset_info* from = codeset_by_number(ls_codeset_of(from_name));
    const codeset_info* to = codeset_by_number(ls_codeset_of(to_name));
    if (from == nullptr || to == nullptr) {
        global_error = ls_err_no_codeset;
        return -1;
    }
    if (from == to) return 0;
    // Only code sets of one script (or UTF-8, which holds every script) can
    // carry each other's text; between others nearly nothing survives.
    if (from->script_group != 0 && to->script_group != 0 &&
        from->script_group != to->script_group) {
        global_error = ls_err_no_codeset;
        return -1;
    }
    auto* conv = static_cast<ls_conv*>(std::calloc(1, sizeof(ls_conv)));
    if (conv == nullptr) {
        global_error = ls_err_no_memory;
        return -1;
    }
    // Both code sets are made ready before the conversion is handed out, so a backend that cannot
    // supply one is reported here and not in the middle of a text.
    int e = ub_codeset_ready(from);
    if (e == 0) e = ub_codeset_ready(to);
    if (e != 0) {
        global_error = e;
        ls_conv_close(conv);
        return -1;
    }
    conv->from = from;
    conv->to = to;
    *out = conv;
    return 1;
}

void ls_conv_close(ls_conv* conv) {
    if (conv == nullptr) return;
    std::free(conv);
}

// The returned text belongs to the locale object and must not be freed. A null date format with no
// new error means that no usable pattern was found.
const char* ls_info(ls_locale* loc, int item) {
    if (cs_of(loc) == nullptr) {
        fail(loc, ls_err_bad_arg);
        return nullptr;
    }
    if (item == ls_info_date_format) {
        make_date_format(loc->impl);
        return loc->impl->date_format[0] ? loc->impl->date_format : nullptr;
    }
    if (item == ls_info_calendar) {
        make_calendar(loc->impl);
        return loc->impl->calendar;
    }
    fail(loc, ls_err_bad_arg);
    return nullptr;
}

// The pointers placed in *out lead into the locale object, so they end with it, and a later call
// or load on that object can change the texts behind them.
int ls_conventions_get(ls_locale* loc, ls_conventions* out) {
    if (cs_of(loc) == nullptr || out == nullptr) return fail(loc, ls_err_bad_arg);
    ls_impl* impl = loc->impl;
    std::memset(out, 0, sizeof *out);
    // Two decimal places and this 16-unit buffer are handed to the backend, which can replace both
    // for the GL_MONETARY locale.
    int digits = 2;
    char16_t symbol[16];
    int len = ub_currency(impl->icu_ids[ls_monetary], &digits, symbol, 16);
    if (len >= 0)
        from_utf16(impl->cs, symbol, len, impl->currency_symbol, sizeof impl->currency_symbol);
    out->fields[0] = static_cast<char>(digits);
    out->fields[1] = static_cast<char>(digits);
    std::strcpy(impl->decimal_point, ".");
    std::strcpy(impl->thousands_sep, ",");
    out->decimal_point = impl->decimal_point;
    out->thousands_sep = impl->thousands_sep;
    out->currency_symbol = impl->currency_symbol;
    return 0;
}

// Months run from 1 to 12. Out of range is an error, while a name the backend could not supply
// gives null without setting one.
const char* ls_month_name(ls_locale* loc, int month, int abbreviated) {
    if (cs_of(loc) == nullptr || month < 1 || month > 12) {
        fail(loc, ls_err_bad_arg);
        return nullptr;
    }
    make_names(loc->impl);
    const char* n = loc->impl->month_names[abbreviated ? 1 : 0][month - 1];
    return n[0] ? n : nullptr;
}

// Days run from 0 to 6 and index the table directly, unlike months, which are shifted by one.
const char* ls_day_name(ls_locale* loc, int day, int abbreviated) {
    if (cs_of(loc) == nullptr || day < 0 || day > 6) {
        fail(loc, ls_err_bad_arg);
        return nullptr;
    }
    make_names(loc->impl);
    const char* n = loc->impl->day_names[abbreviated ? 1 : 0][day];
    return n[0] ? n : nullptr;
}

// --- Characters ------------------------------------------------------------

int ls_char_len(ls_locale* loc, const char* p, int limit) {
    if (p == nullptr || limit <= 0) return fail(loc, ls_err_bad_arg);
    if (*p == '\0') return 0;
    if (static_cast<unsigned char>(*p) < 0x80) return 1; // one byte in every code set
    char_code code;
    int taken;
    int n = decode(loc, p, static_cast<std::size_t>(limit), &code, &taken);
    return n > 0 ? n : fail(loc, -n);
}

const char* ls_next_char(ls_locale* loc, const char* p) {
    if (p == nullptr || *p == '\0') return p;
    char_code code;
    int taken;
    int n = decode(loc, p, unbounded, &code, &taken);
    if (n < 0) loc->error = -n;
    // An invalid byte is stepped over singly, so a loop over damaged text still advances and can
    // pick up the next valid character. At the NUL the pointer does not move.
    return p + (n > 0 ? n : 1);
}

int ls_max_bytes(const ls_locale* loc) {
    return loc == nullptr ? 1 : loc->max_bytes;
}

// Returns the matching bits of mask, so the result is nonzero rather than 1 when the class
// applies. A code from 0x80 up has no class without a loaded code set.
int ls_wc_is_class(ls_locale* loc, char_code c, int mask) {
    if (c < 0x80) {
        make_ascii_class();
        return ascii_class[c] & mask;
    }
    const codeset_info* cs = cs_of(loc);
    if (cs == nullptr) return 0;
    if (loc->single_byte) return c <= 0xFF ? loc->impl->byte_class[c] & mask : 0;
    return unicode_class(codeset_to_unicode(cs, c)) & mask;
}

// Looks at the first character of p. The end of the text and an invalid sequence both return 0;
// the error number tells them apart.
int ls_is_class(ls_locale* loc, const char* p, int mask) {
    if (p == nullptr) return 0;
    char_code code;
    int taken;
    int n = decode(loc, p, unbounded, &code, &taken);
    if (n <= 0) {
        if (n < 0 && loc != nullptr) loc->error = -n;
        return 0;
    }
    return ls_wc_is_class(loc, code, mask);
}

namespace {
// Codes below 0x80 are mapped by arithmetic, 'a' (97) to 'A' (65), whatever the locale. Others use
// the byte tables, or go through Unicode for multibyte sets. A code with no counterpart in the
// code set comes back unchanged, so there is no failure to handle.
char_code map_case(ls_locale* loc, char_code c, bool upper) {
    if (c < 0x80) {
        if (upper) return (c >= 'a' && c <= 'z') ? c - 32 : c;
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    }
    const codeset_info* cs = cs_of(loc);
    if (cs == nullptr) return c;
    if (loc->single_byte)
        return c <= 0xFF ? (upper ? loc->impl->byte_upper[c] : loc->impl->byte_lower[c]) : c;
    int u = codeset_to_unicode(cs, c);
    if (u < 0) return c;
    long m = codeset_from_unicode(cs, upper ? ub_to_upper(u) : ub_to_lower(u));
    return m < 0 ? c : static_cast<char_code>(m);
}
} // namespace

char_code ls_wc_to_lower(ls_locale* loc, char_code c) {
    return map_case(loc, c, false);
}
char_code ls_wc_to_upper(ls_locale* loc, char_code c) {
    return map_case(loc, c, true);
}

int ls_wcs_len(const char_code* s) {
    int n = 0;
    while (s != nullptr && s[n] != 0)
        ++n;
    return n;
}

// Copies up to and including the zero code. The destination needs room for ls_wcs_len(source) + 1
// codes; a null source writes an empty string.
char_code* ls_wcs_copy(char_code* destination, const char_code* source) {
    if (destination == nullptr) return nullptr;
    int i = 0;
    for (; source != nullptr && source[i] != 0; ++i)
        destination[i] = source[i];
    destination[i] = 0;
    return destination;
}

// Orders by code value, not by the locale's collation. Null counts as an empty string, so two
// nulls are equal.
int ls_wcs_compare(const char_code* a, const char_code* b) {
    static const char_code empty[1] = {0};
    if (a == nullptr) a = empty;
    if (b == nullptr) b = empty;
    while (*a != 0 && *a == *b)
        ++a, ++b;
    if (*a == *b) return 0;
    return *a > *b ? 1 : -1;
}

// count is in codes, not bytes. Decoding stops at an invalid sequence with -1, leaving the codes
// already stored and no terminator behind them.
int ls_mbs_to_wcs(ls_locale* loc, char_code* out, const char* text, int count) {
    if (out == nullptr || text == nullptr || count < 0) return fail(loc, ls_err_bad_arg);
    int n = 0;
    const char* p = text;
    while (n < count && *p != '\0') {
        char_code code;
        int taken;
        int k = decode(loc, p, unbounded, &code, &taken);
        if (k < 0) return fail(loc, -k);
        out[n++] = code;
        p += k;
    }
    // The terminator is written if there is room: three characters with count 3 fill the array and
    // return 3 without a zero code.
    if (n < count) out[n] = 0;
    return n;
}

// Widens each byte to one code whatever the code set is. Going through unsigned char keeps 0xE9 at
// 233 instead of a negative value.
int ls_sb_to_wcs(ls_locale* loc, char_code* out, const char* text, int count) {
    if (out == nullptr || text == nullptr || count < 0) return fail(loc, ls_err_bad_arg);
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int n = 0;
    for (; n < count && p[n] != 0; ++n)
        out[n] = p[n];
    if (n < count) out[n] = 0;
    return n;
}

// Writes the character's bytes without a terminator and returns their number. The callers here
// provide four bytes. Without a loaded code set, codes above 0xFF cannot be written.
int ls_wc_to_mb(ls_locale* loc, char_code c, char* out) {
    const codeset_info* cs = cs_of(loc);
    if (out == nullptr) return fail(loc, ls_err_bad_arg);
    if (cs == nullptr) {
        if (c > 0xFF) return fail(loc, ls_err_not_char);
        out[0] = static_cast<char>(c);
        return 1;
    }
    int n = codeset_encode(cs, c, reinterpret_cast<unsigned char*>(out));
    return n > 0 ? n : fail(loc, -n);
}

int ls_wcs_to_mbs(ls_locale* loc, char* out, const char_code* codes, int size) {
    if (out == nullptr || codes == nullptr || size <= 0) return fail(loc, ls_err_bad_arg);
    int o = 0;
    for (const char_code* c = codes; *c != 0; ++c) {
        char bytes[4];
        int k = ls_wc_to_mb(loc, *c, bytes);
        if (k < 0) {
            out[o] = '\0';
            return -1;
        }
        // Characters are written whole and one byte is kept for the terminator: a three-byte
        // character needs a size of 4. Running out is an error, though out then holds the
        // terminated part that did fit.
        if (o + k > size - 1) {
            out[o] = '\0';
            return fail(loc, ls_err_bad_arg);
        }
        std::memcpy(out + o, bytes, static_cast<std::size_t>(k));
        o += k;
    }
    out[o] = '\0';
    return o;
}

const char* ls_terminator(ls_locale*, int* count) {
    if (count != nullptr) *count = 1;
    return "";
}

int ls_char_count(ls_locale* loc, const char* text) {
    if (text == nullptr) return fail(loc, ls_err_bad_arg);
    // In a single-byte set the byte count is the character count, so decoding can be skipped.
    if (loc != nullptr && loc->single_byte) return static_cast<int>(std::strlen(text));
    int n = 0;
    for (const char* p = text; *p != '\0'; ++n) {
        char_code code;
        int taken;
        int k = decode(loc, p, unbounded, &code, &taken);
        if (k < 0) return fail(loc, -k);
        p += k;
    }
    return n;
}

// Completes a character whose first byte the caller has already read and passes in, negative at
// end of file. Returns the character's code, or -1 with the error set.
int ls_getc_slow(ls_locale* loc, std::FILE* stream, int first) {
    if (first < 0) {
        // End of file and a read error both arrive as a negative value; the stream's error flag
        // separates them.
        return fail(loc, std::ferror(stream) ? ls_err_io : ls_err_end);
    }
    const codeset_info* cs = cs_of(loc);
    if (cs == nullptr || loc->single_byte) return first;
    auto lead = static_cast<unsigned char>(first);
    int n = codeset_lead_length(cs, lead);
    if (n == 0) return fail(loc, ls_err_bad_char);
    unsigned char bytes[4] = {lead};
    for (int i = 1; i < n; ++i) {
        int b = std::getc(stream);
        // The file ended inside a character, which is reported as ls_err_short_char and so differs
        // from a clean end before one.
        if (b < 0) return fail(loc, std::ferror(stream) ? ls_err_io : ls_err_short_char);
        if (!codeset_trail_ok(cs, lead, i, static_cast<unsigned char>(b))) {
            // The byte may start the next character: give it back.
            std::ungetc(b, stream);
            return fail(loc, ls_err_bad_char);
        }
        bytes[i] = static_cast<unsigned char>(b);
    }
    char_code code;
    codeset_finish(cs, bytes, n, &code);
    return static_cast<int>(code);
}

int ls_putc(ls_locale* loc, char_code c, std::FILE* stream) {
    if (stream == nullptr) return fail(loc, ls_err_bad_arg);
    // These codes are one byte long and are written directly, without asking the code set table.
    // The rest are encoded first and written as a group.
    if (c < 0x80 || (loc != nullptr && loc->single_byte && c <= 0xFF)) {
        if (std::putc(static_cast<int>(c), stream) == EOF) return fail(loc, ls_err_io);
        return static_cast<int>(c);
    }
    char bytes[4];
    int n = ls_wc_to_mb(loc, c, bytes);
    if (n < 0) return -1;
    if (std::fwrite(bytes, 1, static_cast<std::size_t>(n), stream) != static_cast<std::size_t>(n))
        return fail(loc, ls_err_io);
    return static_cast<int>(c);
}

namespace {
// Writes the converted text to a separate buffer, since a character can change its length with its
// case. Returns the length without the terminator. When the buffer is too small it returns -1,
// with the characters that fitted, terminated, in out.
int convert_case(ls_locale* loc, char* out, const char* text, int size, bool upper) {
    if (out == nullptr || text == nullptr || size <= 0) return fail(loc, ls_err_bad_arg);
    int o = 0;
    for (const char* p = text; *p != '\0';) {
        char_code code;
        int taken;
        int k = decode(loc, p, unbounded, &code, &taken);
        char bytes[4];
        int m;
        if (k < 0) {
            // An invalid byte is kept as it stands.
            bytes[0] = *p;
            m = 1;
            k = 1;
        } else {
            m = ls_wc_to_mb(loc, map_case(loc, code, upper), bytes);
            if (m < 0) {
                // A character that cannot be encoded again is copied with its original bytes, so
                // it passes through unchanged.
                std::memcpy(bytes, p, static_cast<std::size_t>(k));
                m = k;
            }
        }
        if (o + m > size - 1) {
            out[o] = '\0';
            return fail(loc, ls_err_bad_arg);
        }
        std::memcpy(out + o, bytes, static_cast<std::size_t>(m));
        o += m;
        p += k;
    }
    out[o] = '\0';
    return o;
}
} // namespace

int ls_to_upper(ls_locale* loc, char* out, const char* text, int size) {
    return convert_case(loc, out, text, size, true);
}

int ls_to_lower(ls_locale* loc, char* out, const char* text, int size) {
    return convert_case(loc, out, text, size, false);
}

// Converts within the caller's buffer, so the text may shrink but must not grow. Returns the new
// length in bytes.
int ls_case_in_place(ls_locale* loc, char* text, int upper) {
    if (text == nullptr) return fail(loc, ls_err_bad_arg);
    char* p = text;
    while (*p != '\0') {
        char_code code;
        int taken;
        int k = decode(loc, p, unbounded, &code, &taken);
        if (k < 0) {
            ++p; // an invalid byte stays as it is
            continue;
        }
        char bytes[4];
        int m = ls_wc_to_mb(loc, map_case(loc, code, upper != 0), bytes);
        // Three cases: the same length is overwritten, a shorter form closes the gap, and a longer
        // or failed one leaves the character as it was. In UTF-8 the lower case of U+023A takes
        // three bytes instead of two, so that character stays unchanged.
        if (m == k) {
            std::memcpy(p, bytes, static_cast<std::size_t>(m));
        } else if (m > 0 && m < k) {
            // A shorter form: write it and close up the rest of the text.
            std::memcpy(p, bytes, static_cast<std::size_t>(m));
            // The count includes the terminator, so the shortened text stays terminated. k is then
            // set to the new length, to continue right behind the written character.
            std::memmove(p + m, p + k, std::strlen(p + k) + 1);
            k = m;
        }
        p += k;
    }
    return static_cast<int>(p - text);
}

int ls_case_bound(ls_locale* loc, int n) {
    // A UTF-8 character of two bytes may change case into one of three.
    if (loc != nullptr && loc->single_byte) return n;
    // Adds half, rounded up: 2 bytes give 3 and 5 give 8. When n does not count the terminator,
    // the size passed to ls_to_upper or ls_to_lower must be one more.
    return n + (n + 1) / 2;
}

// Locale start-up: builds the client locale object, sets the category names
// and the code-set conversions, and settles the date format. Also the library
// context (8-bit character tables, SQLIDEBUG trace), the DBNLS character-type
// set-up, the money scale and the case folding of texts by the client locale.
// Every failure returns a negative code and leaves it as the last error.
#include "support/locale.h"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "support/env.h"
#include "support/status.h"

namespace {
constexpr int category_count = 6;
// Thirty-six characters plus the terminator; the "%.36s" in set_name must shrink or grow with it.
constexpr int category_name_bytes = 37;
// Limit including the terminator, so the longest accepted locale text has 285 characters.
constexpr int locale_text_limit = 286;
// The position here is the category index used for names, flags and the public accessors. The
// first five entries line up with lc_variables; index 5 has no variable there and borrows the name
// of index 0.
const char* const category_keywords[category_count] = {"GL_CTYPE",    "GL_COLLATE", "GL_NUMERIC",
                                                       "GL_MONETARY", "GL_TIME",    "GL_MESSAGES"};
const char* const lc_variables[5] = {"LC_CTYPE", "LC_COLLATE", "LC_NUMERIC", "LC_MONETARY",
                                     "LC_TIME"};
const char* const default_locale = "en_US.1252";
// set_default_date stores field positions to match this pattern (month 1, day 2, year 3), so the
// two must change together.
const char* const default_date = "%m/%d/%iY";

// The one client locale and everything derived from it. The database pointer is an alias of the
// client pointer, never a second object, so only the client one is destroyed.
struct locale_state {
    int started = 0; // bit set of started kinds
    int last_kind = locale_kind_client;
    // Counts as started in locale_started, so a call that comes back through locale_ensure or fold
    // during a start does not begin another one.
    bool in_progress = false;
    ls_locale* client = nullptr;
    ls_locale* database = nullptr;
    char names[category_count][category_name_bytes] = {};
    int flags[category_count] = {};
    int dbnls = 0;
    ls_conv* db_to_client = nullptr;
    ls_conv* client_to_db = nullptr;
    date_format date = {};
    bool gregorian = true;
    // False until locale_gregorian has asked the current client locale; client_start clears it so
    // that a new locale is asked afresh.
    bool gregorian_known = false;
};
locale_state state;

// --- Category names and loading -------------------------------------------

void set_name(int category, const char* value) {
    // Null is stored as an empty name, and anything beyond 36 characters is cut off.
    std::snprintf(state.names[category], category_name_bytes, "%.36s", value ? value : "");
}

// Joins the six names into one text such as "GL_CTYPE = en_US.1252 ; GL_COLLATE = en_US.1252 ;
// ...". composite_word takes the same layout apart, so the blanks around "=" and ";" matter. It
// stops at the first piece that does not fit.
void composite_of(char names[][category_name_bytes], char* out, std::size_t size) {
    std::size_t o = 0;
    out[0] = '\0';
    for (int c = 0; c < category_count; ++c) {
        int n = std::snprintf(out + o, size - o, "%s = %s ; ", category_keywords[c], names[c]);
        if (n < 0 || o + static_cast<std::size_t>(n) >= size) break;
        o += static_cast<std::size_t>(n);
    }
}

// The blank-delimited word after "KEYWORD = " in a composite text.
void composite_word(const char* text, const char* keyword, char* out) {
    // A missing keyword, or one not followed by " = ", leaves the result empty. For "GL_TIME =
    // de_DE.1252 ; " and the keyword GL_TIME the word is "de_DE.1252".
    out[0] = '\0';
    const char* at = std::strstr(text, keyword);
    if (at == nullptr) return;
    at += std::strlen(keyword);
    if (std::strncmp(at, " = ", 3) != 0) return;
    at += 3;
    std::size_t n = 0;
    // The word ends at a blank, at the end of the text or after 36 characters, so it fits a buffer
    // of category_name_bytes with its terminator.
    while (at[n] != '\0' && at[n] != ' ' && n < category_name_bytes - 1)
        ++n;
    std::memcpy(out, at, n);
    out[n] = '\0';
}

// The load errors that justify a second attempt under the "os/" form of the name; any other error
// ends load_locale_text at once.
bool is_load_error(int e) {
    return e == ls_err_no_locale || e == ls_err_no_codeset || e == ls_err_bad_name;
}

// Loads a plain name or a composite text into a new object: 0 with *out, or
// -1 with the last error telling why (a library error number or -23101).
int load_locale_text(const char* s, int flags[category_count], ls_locale** out) {
    *out = nullptr;
    // Checked first because the fixed buffers below are sized from this limit.
    if (s == nullptr || std::strlen(s) >= static_cast<std::size_t>(locale_text_limit)) {
        last_error_set(-23101);
        return -1;
    }
    // False while names go through ls_resolve, true once the "os/" form is in use. It also bounds
    // the loop to two passes, since a failed load with retry set returns.
    bool retry = false;
    for (;;) {
        // Each pass loads into a fresh object, and the one from a failed pass is destroyed before
        // the next.
        ls_locale* loc = ls_create();
        if (loc == nullptr) {
            last_error_set(ls_global_error());
            return -1;
        }
        char spec[4 * locale_text_limit];
        char resolved[locale_text_limit];
        // The whole text is tried first, which covers a plain name. Flag 1 records that the name
        // was resolved and 0 that it was passed on as "os/...".
        if (!retry && ls_resolve(s, resolved, sizeof resolved) == 0) {
            std::strcpy(spec, resolved);
            for (int c = 0; c < category_count; ++c)
                flags[c] = 1;
        } else if (std::strstr(s, "GL_CTYPE") == nullptr) {
            // A text without GL_CTYPE is taken as a plain name: "xx_YY" is loaded as "os/xx_YY"
            // for all categories.
            std::snprintf(spec, sizeof spec, "os/%s", s);
            for (int c = 0; c < category_count; ++c)
                flags[c] = 0;
        } else {
            char values[category_count][category_name_bytes + 3 + locale_text_limit];
            for (int c = 0; c < category_count; ++c) {
                char word[category_name_bytes];
                composite_word(s, category_keywords[c], word);
                // Each category is resolved on its own until one fails. From then on retry is set,
                // so the categories after it also take the "os/" form, and a failed load of this
                // mix is final. With a failure at index 2, indexes 0 and 1 keep flag 1 and 2 to 5
                // get flag 0.
                if (!retry && ls_resolve(word, resolved, sizeof resolved) == 0) {
                    std::snprintf(values[c], sizeof values[c], "%s", resolved);
                    flags[c] = 1;
                } else {
                    std::snprintf(values[c], sizeof values[c], "os/%s", word);
                    flags[c] = 0;
                    retry = true;
                }
            }
            // Puts the category values back into the composite layout, now with resolved or "os/"
            // names, as a single text for ls_load.
            std::size_t o = 0;
            spec[0] = '\0';
            for (int c = 0; c < category_count; ++c) {
                int n = std::snprintf(spec + o, sizeof spec - o, "%s = %s ; ", category_keywords[c],
                                      values[c]);
                if (n < 0 || o + static_cast<std::size_t>(n) >= sizeof spec) break;
                o += static_cast<std::size_t>(n);
            }
        }
        int e = ls_load(loc, spec);
        if (e == 0) {
            *out = loc;
            return 0;
        }
        // Recorded on each failed pass, so after two failures the caller sees the error of the
        // second one.
        last_error_set(e);
        ls_destroy(loc);
        if (retry || !is_load_error(e)) return -1;
        retry = true;
    }
}

// --- Date format -----------------------------------------------------------

void set_default_date(date_format* d) {
    // The positions are those of default_date: "%m" comes first, "%d" second and the year third.
    std::strcpy(d->text, default_date);
    d->day_pos = 2;
    d->month_pos = 1;
    d->year_pos = 3;
    d->mode = 0;
    d->era_style = 0;
    d->set = true;
    d->dbdate_style = true;
}

// Chooses the date format in falling priority: DBDATE, GL_DATE, the client locale's own format,
// then the built-in default. It works on a local copy and stores it only at the end, so a bad
// DBDATE leaves the previous format untouched. Needs state.client to be set.
int settle_date_format() {
    date_format d = {};
    const char* dbdate = env_get("DBDATE");
    const char* gl_date = env_get("GL_DATE");
    if (dbdate != nullptr) {
        int r = dbdate_translate(dbdate, &d);
        if (r != 0) return r;
    } else if (gl_date != nullptr) {
        std::snprintf(d.text, sizeof d.text, "%s", gl_date);
        d.set = true;
        d.dbdate_style = false;
    } else {
        char* language = ls_category_name(state.client, ls_language);
        // Only the first five characters count, and in lower case, so any en_us name takes the
        // built-in default instead of the locale's own format.
        bool en_us = language != nullptr && std::strncmp(language, "en_us", 5) == 0;
        ls_free_string(language);
        const char* own = en_us ? nullptr : ls_info(state.client, ls_info_date_format);
        // A format that would not fit with its terminator is not cut but replaced by the default.
        if (own != nullptr && std::strlen(own) < sizeof d.text) {
            std::strcpy(d.text, own);
            d.set = true;
            d.dbdate_style = false;
        } else {
            set_default_date(&d);
        }
    }
    state.date = d;
    return 0;
}

// --- Conversions -------------------------------------------------------------

void close_conversions() {
    // Both handles are cleared after closing, so a second call cannot close the same conversion
    // twice.
    ls_conv_close(state.db_to_client);
    ls_conv_close(state.client_to_db);
    state.db_to_client = state.client_to_db = nullptr;
}

// Opens the two directions as a pair: the first argument's code set to the second's, then the
// reverse. Either both handles are open on return or both are null. A name without a known code
// set is no error; it leaves both null and returns 0.
int open_conversions(const char* d, const char* c) {
    close_conversions();
    if (ls_codeset_of(d) == ls_no_codeset || ls_codeset_of(c) == ls_no_codeset) return 0;
    ls_conv** handles[2] = {&state.db_to_client, &state.client_to_db};
    const char* from[2] = {d, c};
    const char* to[2] = {c, d};
    for (int i = 0; i < 2; ++i) {
        if (ls_conv_open(from[i], to[i], handles[i]) < 0) {
            // The library error is read before close_conversions makes further library calls.
            int code = ls_global_error() == ls_err_no_memory ? -23102 : -23104;
            close_conversions();
            return code;
        }
    }
    return 0;
}

// --- The client start ---------------------------------------------------------

int read_dbnls() {
    // Only the exact texts "1" and "2" switch a mode on; unset, empty or anything else means 0.
    const char* v = env_get("DBNLS");
    if (v != nullptr && std::strcmp(v, "1") == 0) return 1;
    if (v != nullptr && std::strcmp(v, "2") == 0) return 2;
    return 0;
}

// Undoes a partly finished client start. The database pointer is only cleared, because it shares
// the client's object.
void drop_client() {
    close_conversions();
    ls_destroy(state.client);
    state.client = state.database = nullptr;
}

// 0, or -1 with the last error set (a library number or a start code).
int client_start() {
    // Takes the locale from CLIENT_LOCALE, else from the LC_ variables when DBNLS is on, else from
    // the built-in default. Names are then made canonical, the environment is filled in, and the
    // conversions and date format are settled from the result. locale_start turns the error left
    // here into its public code.
    ls_new_start();
    state.dbnls = read_dbnls();
    const char* client_locale = env_get("CLIENT_LOCALE");
    bool given = client_locale != nullptr;
    ls_locale* loc = nullptr;
    int flags[category_count] = {};
    if (given) {
        if (load_locale_text(client_locale, flags, &loc) != 0) return -1;
        for (int c = 0; c < category_count; ++c)
            set_name(c, client_locale);
    } else if (state.dbnls != 0) {
        // An unset variable gives an empty name, because set_name turns null into "".
        for (int c = 0; c < 5; ++c)
            set_name(c, env_get(lc_variables[c]));
        if (state.names[0][0] == '0') {
            last_error_set(-23109);
            return -1;
        }
        // Messages have no variable of their own here and follow the LC_CTYPE name.
        set_name(5, state.names[0]);
        char composite[category_count * (category_name_bytes + 20)];
        composite_of(state.names, composite, sizeof composite);
        if (load_locale_text(composite, flags, &loc) != 0) return -1;
    } else {
        if (load_locale_text(default_locale, flags, &loc) != 0) return -1;
        for (int c = 0; c < category_count; ++c)
            set_name(c, default_locale);
        int r = env_put("CLIENT_LOCALE", "en_US.CP1252");
        if (r != 0) {
            // The new object is not in state yet, so it is destroyed directly; failures after the
            // assignment to state.client go through drop_client.
            ls_destroy(loc);
            last_error_set(r);
            return -1;
        }
    }
    state.client = loc;
    for (int c = 0; c < category_count; ++c) {
        state.flags[c] = flags[c];
        char canonical[locale_text_limit];
        ls_name_parts parts;
        // Only names that were resolved are replaced by their canonical form; "os/" ones keep the
        // text they came with. This must come before the steps below, which copy the names into
        // the environment and use the first one to pick the code set.
        if (flags[c] == 1 && ls_split(state.names[c], &parts) == 0 &&
            ls_resolve(state.names[c], canonical, sizeof canonical) == 0)
            set_name(c, canonical);
    }
    // With DBNLS on, a locale given in CLIENT_LOCALE is written to the five LC_ variables, so that
    // they agree with the names held here.
    if (given && state.dbnls != 0) {
        for (int c = 0; c < 5; ++c) {
            int r = env_put(lc_variables[c], state.names[c]);
            if (r != 0) {
                drop_client();
                last_error_set(r);
                return -1;
            }
        }
    }
    char db_name[locale_text_limit + 1];
    const char* db_locale = env_get("DB_LOCALE");
    // Without DB_LOCALE the database side takes the client's GL_CTYPE name, so both conversions
    // then run between equal names.
    std::snprintf(db_name, sizeof db_name, "%s", db_locale ? db_locale : state.names[0]);
    if (db_locale == nullptr && given && state.dbnls == 0) {
        int r = env_put("DB_LOCALE", db_name);
        if (r != 0) {
            drop_client();
            last_error_set(r);
            return -1;
        }
    }
    // No separate database locale is loaded; DB_LOCALE only affects the conversions opened next.
    state.database = state.client;
    int r = open_conversions(db_name, state.names[0]);
    if (r == 0) r = settle_date_format();
    if (r != 0) {
        drop_client();
        // Set after drop_client, so that nothing done during the clean-up can replace the code.
        last_error_set(r);
        return -1;
    }
    // The Gregorian flag and the month and day names come from the locale's
    // calendar data, which costs more to load than the rest of the start and
    // which nothing in a plain run asks for: the flag is settled at its first
    // ask (locale_gregorian), the name tables at the first name asked of the
    // locale library. Neither can fail the start.
    state.gregorian_known = false;
    return 0;
}

// Folds the library's error numbers into the start codes: -5 becomes -23110, -2 becomes -23102.
// Codes not listed pass unchanged, which is how -1212 from a bad DBDATE reaches the caller.
int map_library_error(int e) {
    if ((e >= -8 && e <= -3) || e == -1) return -23110;
    if (e == -2 || e == ls_err_no_memory) return -23102;
    if (e == ls_err_no_locale || e == ls_err_no_codeset || e == ls_err_bad_name) return -23101;
    if (e == ls_err_mixed_codesets) return -23115;
    return e;
}

// The C library functions the locale library is handed.
int* errno_accessor() {
    // errno is a macro, often a per-thread one, so its address cannot go into a table; the library
    // calls this function to get it.
    return &errno;
}

// Fills the library's function slots and stops at the first one refused. Each function is stored
// under the generic ls_hook type, so slot number and signature must match what the library
// expects. Slot 0 makes its environment lookups use the same env_get as this code.
bool install_hooks() {
    struct hook_row {
        int slot;
        ls_hook fn;
    };
    const hook_row rows[] = {
        {0, reinterpret_cast<ls_hook>(&env_get)},
        {2, reinterpret_cast<ls_hook>(&std::fclose)},
        {3, reinterpret_cast<ls_hook>(&std::feof)},
        {4, reinterpret_cast<ls_hook>(&std::ferror)},
        {5, reinterpret_cast<ls_hook>(&std::fgetc)},
        {6, reinterpret_cast<ls_hook>(&std::fgets)},
        {7, reinterpret_cast<ls_hook>(&std::fopen)},
        {8, reinterpret_cast<ls_hook>(&std::free)},
        {9, reinterpret_cast<ls_hook>(&std::fseek)},
        {10, reinterpret_cast<ls_hook>(&std::ftell)},
        {11, reinterpret_cast<ls_hook>(&std::fwrite)},
        {12, reinterpret_cast<ls_hook>(&std::getc)},
        {13, reinterpret_cast<ls_hook>(&std::malloc)},
        {14, reinterpret_cast<ls_hook>(&std::ungetc)},
        {15, reinterpret_cast<ls_hook>(&::putenv)},
        {1, reinterpret_cast<ls_hook>(&errno_accessor)},
    };
    for (const hook_row& r : rows)
        if (ls_install_hook(r.slot, r.fn) != 0) return false;
    return true;
}
} // namespace

int locale_start(int kind) {
    // Repeating a kind that is already running succeeds without touching the last error. Only the
    // single bits 1, 2 and 4 qualify; a combined value such as 3 goes on and is refused below.
    if ((state.started & kind) != 0 && (kind == 1 || kind == 2 || kind == 4)) return 0;
    state.in_progress = true;
    int result = 0;
    if (!install_hooks()) {
        result = -23101;
    } else if (kind == locale_kind_client) {
        // client_start leaves its raw code as the last error; it is mapped here and stored again
        // below.
        if (client_start() != 0) result = map_library_error(last_error_get());
    } else {
        // Server and database starts belong to the runtime, not to this kit.
        result = -23111;
    }
    // Cleared before both exits, or a failed start would go on looking like a started one.
    state.in_progress = false;
    if (result != 0) return last_error_set(result);
    // Changed only on success, so after a failure locale_ensure tries again with the earlier kind.
    state.last_kind = kind;
    state.started |= kind;
    last_error_set(0);
    return 0;
}

bool locale_started() {
    return state.started != 0 || state.in_progress;
}
int locale_last_kind() {
    return state.last_kind;
}

// Starts the locale on demand with the last successful kind, or the client kind when there was
// none.
int locale_ensure() {
    if (locale_started()) return 0;
    return locale_start(state.last_kind);
}

// Null until a client start succeeds. The object stays owned by the state, so callers must not
// destroy it.
ls_locale* client_locale() {
    return state.client;
}

// The pointer leads into the shared state, so a later start may change the text behind it. An
// index outside 0 to 5 gives null.
const char* locale_category_name(int category) {
    return (category >= 0 && category < category_count) ? state.names[category] : nullptr;
}

// 1 when the category's name was resolved by the library, 0 when it was loaded in the "os/" form
// or the index is out of range.
int locale_category_flag(int category) {
    return (category >= 0 && category < category_count) ? state.flags[category] : 0;
}

int locale_dbnls_mode() {
    return state.dbnls;
}
// Null before a start, and also after a good one when either locale name had no known code set, so
// callers must check it.
ls_conv* locale_conv_db_to_client() {
    return state.db_to_client;
}
ls_conv* locale_conv_client_to_db() {
    return state.client_to_db;
}
bool locale_gregorian() {
    // Asked once for each client start. Before there is a client locale the answer is the default,
    // true, and it is not remembered as known.
    if (!state.gregorian_known && state.client != nullptr) {
        state.gregorian_known = true;
        const char* calendar = ls_info(state.client, ls_info_calendar);
        // A locale that names no calendar counts as Gregorian.
        state.gregorian = calendar == nullptr || std::strncmp(calendar, "gregorian", 9) == 0;
    }
    return state.gregorian;
}
const date_format* locale_date_format() {
    return &state.date;
}

// Turns a DBDATE text into a format pattern and field positions. "DMY4." gives "%d.%m.%iY" with
// day 1, month 2 and year 3; "Y2MD-" gives "%iy-%m-%d". The result is built in a local copy, so on
// -1212 the caller's structure is unchanged.
int dbdate_translate(const char* dbdate, date_format* out) {
    if (dbdate == nullptr || out == nullptr) return -1212;
    date_format d = {};
    const char* p = dbdate;
    int kinds[3] = {}; // 'd', 'm', 'y'
    int year_digits = 4;
    int count = 0;
    while (count < 3 && *p != '\0') {
        // The cast keeps bytes above 127 from reaching toupper as negative values, which is
        // undefined.
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        if (c == 'D' || c == 'M') {
            kinds[count++] = c;
            ++p;
        } else if (c == 'Y') {
            kinds[count++] = 'Y';
            ++p;
            // The year's width is "2" or "4", or a second Y for two digits. A bare Y is accepted
            // only after an era letter and then means two digits, so "MDY" alone is refused.
            if (*p == '2' || *p == '4') {
                year_digits = *p - '0';
                ++p;
            } else if (*p == 'Y' || *p == 'y') {
                year_digits = 2;
                ++p;
            } else if (d.era_style != 0) {
                year_digits = 2;
            } else {
                return -1212;
            }
        } else if (c == 'E' || c == 'G' || c == 'N') {
            // An era letter takes none of the three places; it only modifies the year and must
            // stand directly before its Y. "GYMD-" gives "%Eg%02.2Ey-%m-%d".
            d.era_style = c == 'E' ? 1 : 2;
            d.mode = c == 'N' ? 1 : 3;
            ++p;
            if (*p != 'Y' && *p != 'y') return -1212;
        } else {
            return -1212;
        }
    }
    // Each of day, month and year exactly once.
    bool seen_d = false, seen_m = false, seen_y = false;
    // Positions count from 1. A repeated letter as in "DDY4" fails here, and a short text such as
    // "DM" fails at the check after the loop.
    for (int i = 0; i < count; ++i) {
        bool& seen = kinds[i] == 'D' ? seen_d : kinds[i] == 'M' ? seen_m : seen_y;
        if (seen) return -1212;
        seen = true;
        (kinds[i] == 'D' ? d.day_pos : kinds[i] == 'M' ? d.month_pos : d.year_pos) = i + 1;
    }
    if (!(seen_d && seen_m && seen_y)) return -1212;
    char separator = '/';
    // A "0" asks for no separator at all: "MDY20" reads as a two-digit year followed by "0" and
    // gives "%m%d%iy". With nothing after the fields the separator is "/".
    if (*p == ',' || *p == '-' || *p == '.' || *p == '/' || *p == '0') {
        separator = *p++;
        if (*p != '\0') {
            char k = static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
            // The tail must be C or J, then 1 or 2, then the end. The tests run left to right and
            // stop at the first mismatch, so nothing past the terminator is read.
            if ((k != 'C' && k != 'J') || (p[1] != '1' && p[1] != '2') || p[2] != '\0')
                return -1212;
            // The tail overrides whatever an era letter set before: "Y2MD-C1" ends with mode 2 and
            // era style 2, so its year is written as "%Eg%02.2Ey".
            d.mode = k == 'C' ? 2 : 1;
            d.era_style = p[1] == '1' ? 2 : 1;
        }
    }
    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (kinds[i] == 'D')
            text += "%d";
        else if (kinds[i] == 'M')
            text += "%m";
        else if (d.era_style == 0)
            text += year_digits == 2 ? "%iy" : "%iY";
        else {
            text += d.era_style == 1 ? "%EC" : "%Eg";
            text += year_digits == 2 ? "%02.2Ey" : "%04.4Ey";
        }
        // Placed between fields only, so three fields get two separators and none trails.
        if (i < 2 && separator != '0') text += separator;
    }
    std::snprintf(d.text, sizeof d.text, "%s", text.c_str());
    d.set = true;
    d.dbdate_style = true;
    *out = d;
    return 0;
}

// Number of decimals for money, read once from the client locale's conventions and kept between 0
// and 32. It stays 2 when the conventions cannot be read.
int money_scale() {
    static bool loaded = false;
    static int scale = 2;
    if (!loaded) {
        if (!locale_started() && locale_start(state.last_kind) != 0) return scale;
        if (state.client == nullptr) return scale;
        // Set only once a client locale exists, so a call that came too early returns 2 and the
        // next one tries again.
        loaded = true;
        ls_conventions conv;
        if (ls_conventions_get(state.client, &conv) == 0) scale = conv.fields[1];
        (void)env_get("DBMONEY"); // read with the conventions; nothing here uses it further
        if (scale < 0) scale = 0;
        if (scale > 32) scale = 32;
    }
    return scale;
}

namespace {
// Shared by the public folding functions. It starts the locale if needed and leaves the text as it
// is when no client locale can be had.
void fold(char* text, bool upper) {
    if (text == nullptr) return;
    if (!locale_started() && locale_start(state.last_kind) != 0) return;
    ls_locale* loc = state.client;
    if (loc == nullptr) return;
    if (loc->single_byte) {
        const unsigned char* map = upper ? loc->byte_upper : loc->byte_lower;
        // One byte replaces one byte, so the length stays the same; the text must be writable and
        // end in a zero byte. Other code sets go to the library, since their characters may span
        // several bytes.
        for (auto* p = reinterpret_cast<unsigned char*>(text); *p != 0; ++p)
            *p = map[*p];
        return;
    }
    ls_case_in_place(loc, text, upper ? 1 : 0);
}
} // namespace

void text_to_lower(char* text) {
    fold(text, false);
}
void text_to_upper(char* text) {
    fold(text, true);
}

int text_to_lower_checked(char* text) {
    if (text == nullptr) return -1;
    fold(text, false);
    return 0;
}

// --- Library context ----------------------------------------------------------

namespace {
struct library_context {
    bool made = false;
    // One entry more than there are bytes: byte b is at b + 1, and entry 0 answers index -1, the
    // usual EOF value.
    unsigned char classes[257];
    unsigned char lower[256];
    unsigned char upper[256];
    std::FILE* trace = nullptr;
    bool nls_done = false;
};
library_context context;

// Fills the tables without consulting any locale. The tests run in order and most of them assign,
// so a later match replaces an earlier one: tab ends as control plus space, "A" as upper plus hex,
// "G" as upper alone.
void builtin_tables() {
    unsigned char* cls = context.classes + 1;
    context.classes[0] = 0;
    for (int b = 0; b < 256; ++b) {
        unsigned char m = 0;
        if (b < 0x20 || b == 0x7F) m = ctype_control;
        if (b >= 0x09 && b <= 0x0D) m |= ctype_space;
        if (b == ' ') m = ctype_space | ctype_print;
        if ((b >= 0x21 && b <= 0x2F) || (b >= 0x3A && b <= 0x40) || (b >= 0x5B && b <= 0x60) ||
            (b >= 0x7B && b <= 0x7E))
            m = ctype_punct;
        if (b >= '0' && b <= '9') m = ctype_digit;
        if (b >= 'A' && b <= 'Z') m = b <= 'F' ? ctype_upper | ctype_hex : ctype_upper;
        if (b >= 'a' && b <= 'z') m = b <= 'f' ? ctype_lower | ctype_hex : ctype_lower;
        if (b >= 128) m = b <= 173 ? ctype_lower : ctype_punct;
        cls[b] = m;
        // Only the ASCII letters change case: "A" (65) maps to "a" (97), while bytes from 128 up
        // map to themselves.
        context.lower[b] = static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
        context.upper[b] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - 32 : b);
    }
}

// Opens "<name>_<pid>" for writing in binary mode (null when it can't).
std::FILE* open_trace(const char* name) {
    char path[4096];
    int n = std::snprintf(path, sizeof path, "%s_%d", name, static_cast<int>(::getpid()));
    // A path that was cut short is refused, so no file is created under a truncated name.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof path) return nullptr;
    return std::fopen(path, "wb");
}

// Sets the trace stream from SQLIDEBUG. "1name" and "1:name" both open a trace and fall back to
// stderr; "2:name" needs the colon and a name, and leaves tracing off when the file cannot be
// opened.
void read_sqlidebug() {
    const char* v = std::getenv("SQLIDEBUG"); // read directly, not through env_get
    if (v == nullptr) return;
    if (v[0] == '1') {
        const char* name = v[1] == ':' ? v + 2 : v + 1;
        std::FILE* f = open_trace(name);
        context.trace = f != nullptr ? f : stderr;
    } else if (v[0] == '2' && v[1] == ':' && v[2] != '\0') {
        std::FILE* f = open_trace(v + 2);
        if (f == nullptr) {
            char path[4096];
            std::snprintf(path, sizeof path, "%s_%d", v + 2, static_cast<int>(::getpid()));
            std::fprintf(stderr, "SQLIDEBUG: Can't open file %s.\n", path);
            return;
        }
        // Written and flushed before the stream is published in context.trace, so the header
        // always comes first in the file.
        const unsigned char header[8] = {'S', 'Q', 'L', 'I', 0, 0, 0, 1};
        std::fwrite(header, 1, sizeof header, f);
        std::fflush(f);
        context.trace = f;
    } else if (v[0] == '2') {
        std::fprintf(stderr, "Invalid syntax for SQLIDEBUG environment variable.\n");
    }
}
} // namespace

int library_context_ensure() {
    if (!context.made) {
        // Set before the work, so a nested call from the start below returns at once instead of
        // running the set-up twice.
        context.made = true;
        builtin_tables();
        read_sqlidebug();
        if (!state.in_progress && !locale_started()) return locale_start(state.last_kind);
    }
    return 0;
}

// Null when tracing is off. It may be stderr, so callers should not close it without checking.
std::FILE* library_trace_stream() {
    return context.trace;
}

const unsigned char* ctype_class_table() {
    // Builds the tables without marking the context as made, so library_context_ensure still reads
    // SQLIDEBUG and starts the locale later. Callers must add 1 to a byte to index the result.
    if (!context.made) builtin_tables();
    return context.classes;
}
const unsigned char* ctype_lower_map() {
    if (!context.made) builtin_tables();
    return context.lower;
}
const unsigned char* ctype_upper_map() {
    if (!context.made) builtin_tables();
    return context.upper;
}

// Runs once for the process. With DBNLS off it keeps the built-in classes; with it on, all three
// tables are refilled from the C library's LC_CTYPE locale, which setlocale changes for the whole
// process.
int nls_ctype_setup() {
    if (context.nls_done) return 0;
    context.nls_done = true;
    if (!context.made) builtin_tables();
    int mode = read_dbnls();
    if (mode == 0) {
        for (int b = 128; b < 256; ++b)
            context.classes[b + 1] = b <= 173 ? ctype_lower : ctype_punct;
        return 0;
    }
#ifdef _WIN32
    // Windows' C runtime reads no LC_* variable: the name the environment
    // gives (LC_ALL, else LC_CTYPE, else LANG, in POSIX's order) is handed
    // to it, and its user default serves when it does not know the name.
    bool named = false;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(variable);
        if (v != nullptr && *v != '\0') {
            named = std::setlocale(LC_CTYPE, v) != nullptr;
            break;
        }
    }
    if (!named && std::setlocale(LC_CTYPE, "") == nullptr) return -1;
#else
    // The empty name asks the C library to take the locale from the environment.
    if (std::setlocale(LC_CTYPE, "") == nullptr) return -1;
#endif
    // Classes are combined here, unlike in builtin_tables: "A" gets upper, hex and print, where
    // the built-in table has no print mark. The values 0 to 255 are all valid arguments for these
    // functions.
    for (int b = 0; b < 256; ++b) {
        unsigned char m = 0;
        if (std::isupper(b)) m |= ctype_upper;
        if (std::islower(b)) m |= ctype_lower;
        if (std::isdigit(b)) m |= ctype_digit;
        if (std::isspace(b)) m |= ctype_space;
        if (std::ispunct(b)) m |= ctype_punct;
        if (std::iscntrl(b)) m |= ctype_control;
        // Digits are left out so that the hex mark means letters only, as in the built-in table.
        if (std::isxdigit(b) && !std::isdigit(b)) m |= ctype_hex;
        if (std::isprint(b)) m |= ctype_print;
        context.classes[b + 1] = m;
        context.lower[b] = static_cast<unsigned char>(std::tolower(b));
        context.upper[b] = static_cast<unsigned char>(std::toupper(b));
    }
    return 0;
}

// The embedded-SQL scanner: characters of a unit in, tokens out.
//
// Reading goes through next_char, which serves the push-back stack first and
// then the unit's lines, ending each line with a newline and the unit with 0.
// Character classes for codes below 256 come from a table filled once from
// the client locale, so the hot loops make no library call per character;
// other codes are asked of the locale library each time. Token characters go
// to token_wide (cut at token_wide_max, never written past) and are then
// converted once per token to token_text: into one static buffer in the
// first pass, into the token pool in the second.
#include "dunlin/sql/scanner.h"

#include <cstring>

#include "dunlin/base/diag.h"
#include "dunlin/sql/token_pool.h"
#include "dunlin/base/line_buffer.h"
#include "support/langsup.h"
#include "support/locale.h"

char_code token_wide[token_wide_max + 1];
std::size_t token_wide_length = 0;
const char* token_text = "";
char_code current_ch = 0;

int raw_words = 0;
int space_tokens = 0;
int comment_tokens = 0;
int in_trigger = 0;
int in_brackets = 0;
int dash_comment_seen = 0;

namespace {

constexpr char_code newline = 10;
// A 0 code inside a line's text. next_char hands it out as this value, which
// is no character of any code set, so that an embedded NUL cannot pass for
// the end of the unit: it scans as an OTHER token with an empty text.
constexpr char_code nul_in_text = 0xFFFFFFFFu;

// ---- Character classes ----

enum : unsigned char { cls_alpha = 1, cls_digit = 2, cls_space = 4, cls_upper = 8 };

unsigned char low_class[256];
char_code low_lower[256];
ls_locale* classes_locale = nullptr;
bool classes_ready = false;

// Classes of codes from 256 up: asked of the locale library, and kept in a
// small direct-mapped cache, as text in a multibyte code set repeats the
// same few hundred characters.
struct class_cache_entry {
    char_code code; // 0: empty (0 is below 256, so never asked here)
    unsigned char classes;
};
constexpr std::size_t class_cache_size = 1024;
class_cache_entry class_cache[class_cache_size];

// Fills the table for codes below 256 from the locale (or from ASCII when no
// client locale is started, as in a bare unit test).
void classes_build() {
    ls_locale* loc = client_locale();
    if (classes_ready && loc == classes_locale) return;
    for (int c = 0; c < 256; ++c) {
        unsigned char k = 0;
        char_code lower = static_cast<char_code>(c);
        if (loc != nullptr) {
            if (ls_wc_is_class(loc, c, ls_alpha)) k |= cls_alpha;
            if (ls_wc_is_class(loc, c, ls_digit)) k |= cls_digit;
            if (ls_wc_is_class(loc, c, ls_space)) k |= cls_space;
            if (ls_wc_is_class(loc, c, ls_upper)) k |= cls_upper;
            if (k & cls_upper) lower = ls_wc_to_lower(loc, c);
        } else if (c < 128) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) k |= cls_alpha;
            if (c >= 'A' && c <= 'Z') {
                k |= cls_upper;
                lower = static_cast<char_code>(c - 'A' + 'a');
            }
            if (c >= '0' && c <= '9') k |= cls_digit;
            if (c == ' ' || (c >= 9 && c <= 13)) k |= cls_space;
        }
        low_class[c] = k;
        low_lower[c] = lower;
    }
    // The end of the unit is no character of any class.
    low_class[0] = 0;
    for (class_cache_entry& slot : class_cache)
        slot.code = 0;
    classes_locale = loc;
    classes_ready = true;
}

unsigned char wide_class(char_code c) {
    ls_locale* loc = classes_locale;
    if (loc == nullptr || c == nul_in_text) return 0;
    class_cache_entry& slot = class_cache[c % class_cache_size];
    if (slot.code == c) return slot.classes;
    unsigned char k = 0;
    if (ls_wc_is_class(loc, c, ls_alpha)) k |= cls_alpha;
    if (ls_wc_is_class(loc, c, ls_digit)) k |= cls_digit;
    if (ls_wc_is_class(loc, c, ls_space)) k |= cls_space;
    if (ls_wc_is_class(loc, c, ls_upper)) k |= cls_upper;
    slot.code = c;
    slot.classes = k;
    return k;
}

inline unsigned char char_class(char_code c) {
    return c < 256 ? low_class[c] : wide_class(c);
}
inline bool is_space(char_code c) {
    return char_class(c) & cls_space;
}
inline bool is_digit(char_code c) {
    return char_class(c) & cls_digit;
}
inline bool is_word_start(char_code c) {
    return c == '_' || (char_class(c) & cls_alpha);
}
inline bool is_word_char(char_code c) {
    return c == '_' || (char_class(c) & (cls_alpha | cls_digit));
}

inline char_code to_lower(char_code c) {
    if (c < 256) return low_lower[c];
    if (classes_locale == nullptr || c == nul_in_text) return c;
    if (!ls_wc_is_class(classes_locale, c, ls_upper)) return c;
    return ls_wc_to_lower(classes_locale, c);
}

// Wide codes to the client locale's multibyte form, 0-terminated, never more
// than cap bytes in all. Codes below 128 are the same byte in every code set
// the kit accepts, and in a single-byte code set every code is its byte.
// A code with no bytes (only an embedded NUL can be one) is left out.
std::size_t wide_to_mb(const char_code* codes, std::size_t count, char* out, std::size_t cap) {
    if (cap == 0) return 0;
    ls_locale* loc = classes_locale;
    bool single = loc == nullptr || loc->single_byte;
    // Most tokens are ASCII: copy them without the per-code tests below.
    std::size_t n = 0;
    std::size_t ascii_limit = count < cap - 1 ? count : cap - 1;
    while (n < ascii_limit && codes[n] < 128) {
        out[n] = static_cast<char>(codes[n]);
        ++n;
    }
    char bytes[8];
    for (std::size_t i = n; i < count; ++i) {
        char_code c = codes[i];
        if (c < 128 || (single && c < 256)) {
            if (n + 1 >= cap) break;
            out[n++] = static_cast<char>(c);
            continue;
        }
        if (loc == nullptr || c == nul_in_text) continue;
        int len = ls_wc_to_mb(loc, c, bytes);
        if (len <= 0 || len > static_cast<int>(sizeof bytes)) continue;
        if (n + static_cast<std::size_t>(len) >= cap) break;
        std::memcpy(out + n, bytes, static_cast<std::size_t>(len));
        n += static_cast<std::size_t>(len);
    }
    out[n] = '\0';
    return n;
}

// ---- Input position and push-back ----

struct pushed_char {
    char_code ch;
    bool line_start; // it was the first character of its line
};

unit* scan_unit = nullptr;
pushed_char char_stack[char_pushback_max];
int char_depth = 0;
bool last_line_start = false; // the character read last began its line

// Token push-back: one code and, for an identifier, its characters.
int pushed_code = -1;
char_code pushed_wide[token_wide_max + 1];
std::size_t pushed_length = 0;
scanner_position pushed_start{};

scanner_position last_token_start{};

// Where a scanner reports that no unit was started for (a look-up alone).
diag_context unattached;
// The setup of the unit being scanned; its diag is never null.
scan_setup setup_in_use{0, 0, &unattached};

inline diag_context& scan_diag() {
    return *setup_in_use.diag;
}

// The first pass's token_text. It is larger than one byte a character so
// that a token of token_wide_max multibyte characters is never cut.
constexpr std::size_t mb_buffer_size = token_text_size;
char mb_buffer[mb_buffer_size];

inline int line_length(const line_buffer* line) {
    int len = line->length;
    return len > line_max_chars ? line_max_chars : len;
}

// Moves into line (or to the first line of the unit): column 0, the line of
// the position
// from the line.
inline void enter_line(line_buffer* line) {
    scan_unit->current = line;
    scan_unit->column = 0;
    scan_diag().line = line->line_no;
}

char_code read_unit_char() {
    if (scan_unit == nullptr) return 0;
    line_buffer* line = scan_unit->current;
    if (line == nullptr) {
        if (scan_unit->first == nullptr) return 0;
        enter_line(scan_unit->first);
        line = scan_unit->current;
    }
    for (;;) {
        int len = line_length(line);
        int col = scan_unit->column;
        if (col < len) {
            char_code c = line->text[col];
            scan_unit->column = static_cast<std::uint16_t>(col + 1);
            last_line_start = col == 0;
            return c == 0 ? nul_in_text : c;
        }
        if (col == len) {
            scan_unit->column = static_cast<std::uint16_t>(col + 1);
            last_line_start = col == 0;
            return newline;
        }
        // Past the line's newline (or a line to be skipped): the next line.
        if (line->next == nullptr) {
            last_line_start = false;
            return 0;
        }
        line = line->next;
        enter_line(line);
    }
}

void push_char(char_code c, bool line_start) {
    if (char_depth >= char_pushback_max) {
        diag_error(scan_diag(), msg(dm_pushback_overflow));
        return;
    }
    char_stack[char_depth].ch = c;
    char_stack[char_depth].line_start = line_start;
    ++char_depth;
}

// Gives back the character read last.
inline void unread() {
    push_char(current_ch, last_line_start);
}

// Reads one character (next_char): the push-back stack, then the line, with
// the common case (a character inside the current line) kept inline.
inline char_code read_char() {
    if (char_depth > 0) {
        --char_depth;
        current_ch = char_stack[char_depth].ch;
        last_line_start = char_stack[char_depth].line_start;
        return current_ch;
    }
    line_buffer* line = scan_unit != nullptr ? scan_unit->current : nullptr;
    if (line != nullptr) {
        int col = scan_unit->column;
        if (col < line_length(line)) {
            char_code c = line->text[col];
            scan_unit->column = static_cast<std::uint16_t>(col + 1);
            last_line_start = col == 0;
            current_ch = c == 0 ? nul_in_text : c;
            return current_ch;
        }
    }
    current_ch = read_unit_char();
    return current_ch;
}

// A saved reading state for the look-aheads that must leave everything as
// it was (function words, trigger commas).
struct reader_state {
    line_buffer* line;
    std::uint16_t column;
    int line_no;
    char_code ch;
    bool line_start;
    int depth;
    pushed_char stack[char_pushback_max];
};

void save_reader(reader_state& s) {
    s.line = scan_unit ? scan_unit->current : nullptr;
    s.column = scan_unit ? scan_unit->column : 0;
    s.line_no = scan_diag().line;
    s.ch = current_ch;
    s.line_start = last_line_start;
    s.depth = char_depth;
    std::memcpy(s.stack, char_stack, sizeof(pushed_char) * static_cast<std::size_t>(char_depth));
}

void restore_reader(const reader_state& s) {
    if (scan_unit != nullptr) {
        scan_unit->current = s.line;
        scan_unit->column = s.column;
    }
    scan_diag().line = s.line_no;
    current_ch = s.ch;
    last_line_start = s.line_start;
    char_depth = s.depth;
    std::memcpy(char_stack, s.stack, sizeof(pushed_char) * static_cast<std::size_t>(s.depth));
}

// ---- Token text ----

bool token_cut = false; // a character was refused by the length limit

inline void token_clear() {
    token_wide_length = 0;
    token_cut = false;
}

inline void store(char_code c) {
    if (token_wide_length < token_wide_max)
        token_wide[token_wide_length++] = c;
    else
        token_cut = true;
}

// Converts token_wide to token_text (static buffer or token pool).
void publish_text() {
    token_wide[token_wide_length] = 0;
    // Most tokens are a few ASCII characters: copied here as wide_to_mb
    // would, without its call.
    std::size_t n = 0;
    std::size_t length = token_wide_length;
    while (n < length && token_wide[n] < 128) {
        mb_buffer[n] = static_cast<char>(token_wide[n]);
        ++n;
    }
    if (n == length)
        mb_buffer[n] = '\0';
    else
        n = wide_to_mb(token_wide, length, mb_buffer, mb_buffer_size);
    if (setup_in_use.pool_texts) {
        char* copy = token_pool_store(scan_diag(), mb_buffer, n);
        token_text = copy != nullptr ? copy : "";
    } else {
        token_text = mb_buffer;
    }
}

// Ends a token: publishes its text and reports a cut one.
int finish(int code) {
    publish_text();
    if (token_cut) diag_error(scan_diag(), msg(dm_token_too_long), token_text);
    return code;
}

int finish_single(int code, char_code c) {
    store(c);
    return finish(code);
}

// ---- Keywords ----

struct keyword_entry {
    const char* name; // lower case; the key of keyword_slots
    int code;
    int reserved;
    int function;
};

keyword_entry keyword_rows[] = {
#define KEYWORD(word, name, number, reserved, function) {word, number, reserved, function},
#include "dunlin/sql/keywords.def"
};

// The words that are a keyword of their own only before a number.
struct count_word {
    const char* name; // lower case
    int code;
};

constexpr count_word count_words[] = {
#define KEYWORD(word, name, number, reserved, function)
#define COUNT_WORD(word, name, number) {word, number},
#include "dunlin/sql/keywords.def"
};

// A bit for the length of each count word: most words are no count word
// by their length alone.
constexpr std::uint64_t count_word_lengths() {
    std::uint64_t bits = 0;
    for (const count_word& w : count_words) {
        std::size_t n = 0;
        while (w.name[n] != '\0')
            ++n;
        if (n < 64) bits |= std::uint64_t(1) << n;
    }
    return bits;
}

// The code of the count word spelled by word, or 0.
int count_word_code(const char_code* word, std::size_t length) {
    if (length >= 64 || !(count_word_lengths() & (std::uint64_t(1) << length))) return 0;
    for (const count_word& w : count_words) {
        std::size_t i = 0;
        for (; i < length && w.name[i] != '\0'; ++i) {
            char_code c = word[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char_code>(c - 'A' + 'a');
            if (c != static_cast<unsigned char>(w.name[i])) break;
        }
        if (i == length && w.name[i] == '\0') return w.code;
    }
    return 0;
}

// The keywords by name: open addressing over a hash of the lowered word,
// at most a quarter full, so a look-up compares about one entry.
constexpr std::size_t keyword_slot_count = 2048; // a power of two
const keyword_entry* keyword_slots[keyword_slot_count];
std::uint8_t keyword_lengths[keyword_slot_count];
bool keywords_ready = false;

inline std::uint32_t word_hash(const char* word, std::size_t length) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < length; ++i)
        h = (h ^ static_cast<unsigned char>(word[i])) * 16777619u;
    return h;
}

int last_reserved = -1; // reserved flag of the last keyword_lookup
// A bit per (length, first letter, last letter) of the keywords: most
// identifiers are rejected here, before they are lowered and hashed.
constexpr unsigned filter_bits = 8192;
std::uint64_t keyword_filter[filter_bits / 64];

inline unsigned filter_index(std::size_t length, char_code first, char_code last) {
    return static_cast<unsigned>((length * 16411u + first * 131u + last) % filter_bits);
}

const keyword_entry* find_keyword(const char_code* word, std::size_t length) {
    if (!keywords_ready || length == 0 || length > keyword_max_chars) return nullptr;
    // Every keyword is ASCII, and no code set the kit accepts encodes another
    // character with ASCII bytes alone, so a lowered word with a code of 128
    // or more cannot match: it needs no conversion.
    if (length >= 32) return nullptr;
    char_code first = to_lower(word[0]);
    char_code last = to_lower(word[length - 1]);
    if (first >= 128 || last >= 128) return nullptr;
    unsigned bit = filter_index(length, first, last);
    if (!(keyword_filter[bit / 64] & (std::uint64_t(1) << (bit % 64)))) return nullptr;
    // Lowered and hashed in one walk (word_hash's steps); below 128 a code
    // that is no capital is its own lower case in the table.
    char lowered[keyword_max_chars + 1];
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < length; ++i) {
        char_code c = word[i];
        c = c < 128 ? low_lower[c] : to_lower(c);
        if (c == 0 || c >= 128) return nullptr;
        lowered[i] = static_cast<char>(c);
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    for (std::size_t slot = h;; ++slot) {
        const keyword_entry* e = keyword_slots[slot & (keyword_slot_count - 1)];
        if (e == nullptr) return nullptr;
        if (keyword_lengths[slot & (keyword_slot_count - 1)] == length &&
            std::memcmp(e->name, lowered, length) == 0)
            return e;
    }
}

// find_keyword, remembering the reserved flag for reserved_word_check.
const keyword_entry* lookup_entry(const char_code* word, std::size_t length) {
    const keyword_entry* entry = find_keyword(word, length);
    last_reserved = entry != nullptr ? entry->reserved : -1;
    return entry;
}

// ---- X/Open words ----

const char* const xopen_words[] = {"authorization", "cobol", "fortran", "language", "module",
                                   "pascal",        "pli",   "schema",  "sqlcode",  "user"};

bool is_xopen_word(const char* lowered) {
    int lo = 0;
    int hi = static_cast<int>(sizeof xopen_words / sizeof xopen_words[0]) - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int cmp = std::strcmp(lowered, xopen_words[mid]);
        if (cmp == 0) return true;
        if (cmp < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return false;
}

// ---- Token scanners ----

// The next non-blank character, read ahead and given back: everything is left
// as it was.
char_code peek_non_blank() {
    reader_state saved;
    save_reader(saved);
    char_code c = read_char();
    while (is_space(c))
        c = read_char();
    restore_reader(saved);
    return c;
}

// After a ",", in a trigger: 540 when the next word is one of the action
// words, else 539. Nothing is consumed. The word's case does not matter, as
// for every other keyword: an action list written in upper case is as valid
// as one in lower case.
int trigger_comma() {
    static const char* const actions[] = {"update", "insert", "delete", "execute"};
    reader_state saved;
    save_reader(saved);
    char_code c = read_char();
    while (is_space(c))
        c = read_char();
    int code = tok::COMMA;
    if (char_class(c) & cls_alpha) {
        char word[8];
        std::size_t n = 0;
        bool fits = true;
        while (is_word_char(c)) {
            char_code lower = to_lower(c);
            if (n < sizeof word - 1 && lower < 128)
                word[n++] = static_cast<char>(lower);
            else
                fits = false;
            c = read_char();
        }
        word[n] = '\0';
        if (fits)
            for (const char* action : actions)
                if (std::strcmp(word, action) == 0) code = tok::ACTION_COMMA;
    }
    restore_reader(saved);
    return code;
}

// A number; the characters already stored (a "." in front) are part of it.
int scan_number(char_code c, bool has_point) {
    while (is_digit(c)) {
        store(c);
        c = read_char();
    }
    if (!has_point && c == '.') {
        has_point = true;
        store(c);
        c = read_char();
        while (is_digit(c)) {
            store(c);
            c = read_char();
        }
    }
    bool has_exponent = false;
    if (c == 'e' || c == 'E') {
        char_code e = c;
        bool e_start = last_line_start;
        char_code sign = 0;
        bool sign_start = false;
        c = read_char();
        if (c == '+' || c == '-') {
            sign = c;
            sign_start = last_line_start;
            c = read_char();
        }
        if (is_digit(c)) {
            has_exponent = true;
            store(e);
            if (sign != 0) store(sign);
            while (is_digit(c)) {
                store(c);
                c = read_char();
            }
        } else {
            // Not an exponent: the "e" and its sign are read again, in order,
            // after the character that showed it.
            unread();
            if (sign != 0) push_char(sign, sign_start);
            push_char(e, e_start);
            return finish(has_point ? tok::DECIMAL_NUMBER : tok::INTEGER_NUMBER);
        }
    }
    unread();
    return finish(has_point || has_exponent ? tok::DECIMAL_NUMBER : tok::INTEGER_NUMBER);
}

// The word characters that follow in the current line, stored at once
// when no character waits in the push-back stack: what reading them one by
// one would store (the character after them is read as before).
void store_word_run() {
    if (char_depth != 0 || scan_unit == nullptr || scan_unit->current == nullptr) return;
    const line_buffer* line = scan_unit->current;
    int len = line_length(line);
    int col = scan_unit->column;
    int end = col;
    while (end < len && is_word_char(line->text[end]))
        ++end;
    if (end == col) return;
    std::size_t count = static_cast<std::size_t>(end - col);
    std::size_t room = token_wide_max - token_wide_length;
    if (count > room) token_cut = true;
    std::memcpy(token_wide + token_wide_length, line->text + col,
                sizeof(char_code) * (count < room ? count : room));
    token_wide_length += count < room ? count : room;
    scan_unit->column = static_cast<std::uint16_t>(end);
}

int scan_word(char_code c) {
    store(c);
    store_word_run();
    c = read_char();
    while (is_word_char(c)) {
        store(c);
        c = read_char();
    }
    unread();
    if (raw_words || space_tokens) return finish(tok::IDENTIFIER);
    const keyword_entry* entry = lookup_entry(token_wide, token_wide_length);
    int code = tok::IDENTIFIER;
    // FIRST, SKIP and LIMIT count rows only before a number or a host
    // variable, so that a column or a cursor may still bear those names
    // (where the parser cannot take the count, parse.cc gives the word
    // back as what it is otherwise).
    if (int count = count_word_code(token_wide, token_wide_length)) {
        char_code next = peek_non_blank();
        if ((next >= '0' && next <= '9') || next == ':' || next == '$') return finish(count);
    }
    // Function words are keywords only before "(", so that "count" can
    // name a host variable.
    if (entry != nullptr && (!entry->function || peek_non_blank() == '(')) code = entry->code;
    return finish(code);
}

// Quoted text opened by q (already stored).
int scan_quoted(char_code q) {
    for (;;) {
        char_code c = read_char();
        if (c == 0 || c == nul_in_text) {
            // The end of the unit, or an embedded NUL, before the closing
            // quote. The NUL is read again as a token of its own.
            if (c == nul_in_text) unread();
            diag_error(scan_diag(), msg(dm_missing_quote));
            return finish(tok::OTHER);
        }
        if (c == '\\') {
            char_code next = read_char();
            if (next == newline && !space_tokens) continue; // a line continuation
            store(c);
            if (next == 0 || next == nul_in_text) {
                if (next == nul_in_text) unread();
                diag_error(scan_diag(), msg(dm_missing_quote));
                return finish(tok::OTHER);
            }
            store(next);
            continue;
        }
        if (c == q) {
            char_code next = read_char();
            if (next == q) {
                // A doubled quote: one escaped quote. Inside '' both stay.
                store(c);
                if (q == '\'') store(next);
                continue;
            }
            store(c);
            unread();
            break;
        }
        if (c == newline) {
            if (comment_tokens) {
                unread();
                diag_error(scan_diag(), msg(dm_missing_quote));
                return finish(tok::OTHER);
            }
            continue; // the text goes on on the next line, without the newline
        }
        store(c);
    }
    return finish(setup_in_use.delim_ident && q == '"' ? tok::IDENTIFIER : tok::STRING);
}

// A comment after "/*" (both stored).
int scan_comment() {
    char_code prev = 0;
    for (;;) {
        char_code c = read_char();
        if (c == 0) break;
        if (c == newline) {
            prev = 0;
            continue;
        }
        store(c);
        if (prev == '*' && c == '/') break;
        prev = c;
    }
    // A comment that reached the length limit has its own message (no
    // argument) and is a bad token, closed or not.
    if (token_cut) {
        token_cut = false;
        publish_text();
        diag_error(scan_diag(), msg(dm_comment_too_long));
        return tok::OTHER;
    }
    if (current_ch == 0) return finish(tok::OTHER); // not closed by the end of input
    // Outside comment_tokens mode comments are blanked before scanning; one
    // that is met all the same ends the scan.
    return finish(comment_tokens ? tok::COMMENT : tok::END_OF_INPUT);
}

// A comment after "//" (both stored): to the end of the line, the newline
// left for the next token. Like a "/*" comment it is a COMMENT token in
// comment_tokens mode and otherwise ends the scan (statements have their
// comments blanked before they are scanned).
int scan_line_comment() {
    for (;;) {
        char_code c = read_char();
        if (c == 0) break;
        if (c == newline) {
            unread();
            break;
        }
        store(c);
    }
    if (token_cut) {
        token_cut = false;
        publish_text();
        diag_error(scan_diag(), msg(dm_comment_too_long));
        return tok::OTHER;
    }
    return finish(comment_tokens ? tok::COMMENT : tok::END_OF_INPUT);
}

// A "#" line: to the end of the line, newline included, and on past the ends
// of continued lines.
int scan_hash_line() {
    store('#');
    for (;;) {
        char_code c = read_char();
        if (c == 0) break;
        store(c);
        if (c == newline) {
            line_buffer* line = scan_unit != nullptr ? scan_unit->current : nullptr;
            if (line == nullptr || !line->continued) break;
        }
    }
    return finish(tok::HASH_LINE);
}

int scan_other(char_code c) {
    switch (c) {
    case '!': {
        store(c);
        char_code next = read_char();
        if (next == '=') return finish_single(tok::RELOP, next);
        if (dash_comment_seen) return finish(tok::IDENTIFIER);
        unread();
        return finish(tok::OTHER);
    }
    case '"':
    case '\'':
        store(c);
        return scan_quoted(c);
    case '$':
        return finish_single(tok::DOLLAR, c);
    case '&':
        return finish_single(tok::AMPERSAND, c);
    case '(':
        return finish_single(tok::LEFT_PAREN, c);
    case ')':
        return finish_single(tok::RIGHT_PAREN, c);
    case '*':
        return finish_single(tok::STAR, c);
    case '+':
        return finish_single(tok::PLUS, c);
    case ':':
        return finish_single(tok::COLON, c);
    case ';':
        return finish_single(tok::SEMICOLON, c);
    case '@':
        return finish_single(tok::AT_SIGN, c);
    case '{':
        return finish_single(tok::LEFT_BRACE, c);
    case '}':
        return finish_single(tok::RIGHT_BRACE, c);
    case '[':
        in_brackets = 1;
        return finish_single(tok::LEFT_BRACKET, c);
    case ']':
        in_brackets = 0;
        return finish_single(tok::RIGHT_BRACKET, c);
    case ',':
        store(c);
        return finish(in_trigger ? trigger_comma() : tok::COMMA);
    case '-': {
        store(c);
        char_code next = read_char();
        if (next == '-') return finish_single(tok::DOUBLE_DASH, next);
        if (next == '>') return finish_single(tok::ARROW, next);
        unread();
        return finish(tok::MINUS);
    }
    case '.': {
        char_code next = read_char();
        if (is_digit(next)) {
            store(c);
            return scan_number(next, true);
        }
        unread();
        return finish_single(tok::DOT, c);
    }
    case '/': {
        store(c);
        char_code next = read_char();
        if (next == '*') {
            store(next);
            return scan_comment();
        }
        if (next == '/') {
            store(next);
            return scan_line_comment();
        }
        unread();
        return finish(tok::SLASH);
    }
    case '<': {
        store(c);
        char_code next = read_char();
        if (next == '=' || next == '>') return finish_single(tok::RELOP, next);
        unread();
        return finish(tok::RELOP);
    }
    case '=': {
        store(c);
        char_code next = read_char();
        if (next == '=') return finish_single(tok::EQUAL, next);
        unread();
        return finish(tok::EQUAL);
    }
    case '>': {
        store(c);
        char_code next = read_char();
        if (next == '=') return finish_single(tok::RELOP, next);
        unread();
        return finish(tok::RELOP);
    }
    case '|': {
        store(c);
        char_code next = read_char();
        if (next == '|') return finish_single(tok::CONCAT, next);
        unread();
        return finish(tok::OTHER);
    }
    case nul_in_text:
        return finish(tok::OTHER);
    default:
        return finish_single(tok::OTHER, c);
    }
}

// The position of the character read last. Reading it advanced the position
// by one column (a first character of a line leaves column 1, so the
// position found is that line's column 0).
scanner_position position_of_last() {
    scanner_position at = scanner_tell();
    if (at.column > 0) --at.column;
    return at;
}

} // namespace

// ---- Interface ----

int scanner_is_space(char_code c) {
    classes_build();
    return is_space(c) ? 1 : 0;
}

int keywords_build() {
    classes_build();
    if (keywords_ready) return 0;
    static_assert(sizeof keyword_rows / sizeof keyword_rows[0] * 4 <= keyword_slot_count,
                  "the keyword slots are to stay at most a quarter full");
    for (keyword_entry& row : keyword_rows) {
        std::size_t len = std::strlen(row.name);
        // A later row of the same name takes the earlier one's place.
        for (std::size_t slot = word_hash(row.name, len);; ++slot) {
            std::size_t k = slot & (keyword_slot_count - 1);
            const keyword_entry* e = keyword_slots[k];
            if (e == nullptr || std::strcmp(e->name, row.name) == 0) {
                keyword_slots[k] = &row;
                keyword_lengths[k] = static_cast<std::uint8_t>(len);
                break;
            }
        }
        unsigned bit = filter_index(len, static_cast<unsigned char>(row.name[0]),
                                    static_cast<unsigned char>(row.name[len - 1]));
        keyword_filter[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
    keywords_ready = true;
    return 0;
}

void scanner_start(unit* u, const scan_setup& setup) {
    classes_build();
    setup_in_use = setup;
    if (setup_in_use.diag == nullptr) setup_in_use.diag = &unattached;
    scan_unit = u;
    char_depth = 0;
    last_line_start = false;
    // A token given back and never read again belonged to the text before;
    // so did an open "[" (brackets never span units, and a stray one would
    // hide the "--" comments of the statements after it).
    pushed_code = -1;
    in_brackets = 0;
    if (u == nullptr) return;
    u->current = u->first;
    u->column = 0;
    if (u->first != nullptr) scan_diag().line = u->first->line_no;
    last_token_start = scanner_tell();
}

char_code next_char() {
    return read_char();
}

void push_back_char() {
    unread();
}

scanner_position scanner_tell() {
    scanner_position at{};
    if (scan_unit == nullptr) return at;
    at.line = scan_unit->current;
    at.line_no = scan_diag().line;
    if (at.line == nullptr) {
        at.line = scan_unit->first;
        at.column = 0;
        if (at.line != nullptr) at.line_no = at.line->line_no;
        return at;
    }
    // Pushed-back characters were the last ones read from the current line.
    int col = scan_unit->column - char_depth;
    at.column = static_cast<std::uint16_t>(col < 0 ? 0 : col);
    return at;
}

void scanner_seek(const scanner_position& at) {
    char_depth = 0;
    if (scan_unit == nullptr) return;
    scan_unit->current = at.line;
    scan_unit->column = at.column;
    scan_diag().line = at.line_no;
}

scanner_position token_start_position() {
    return last_token_start;
}

int next_token() {
    if (pushed_code >= 0) {
        int code = pushed_code;
        pushed_code = -1;
        if (code == tok::IDENTIFIER) {
            std::memcpy(token_wide, pushed_wide, sizeof(char_code) * (pushed_length + 1));
            token_wide_length = pushed_length;
        } else {
            token_wide[0] = 0;
            token_wide_length = 0;
        }
        last_token_start = pushed_start;
        return code;
    }
    return scan_token();
}

void push_back_token(int code, const char_code* wide) {
    pushed_code = code;
    pushed_start = last_token_start;
    pushed_length = 0;
    if (code == tok::IDENTIFIER && wide != nullptr) {
        while (pushed_length < token_wide_max && wide[pushed_length] != 0) {
            pushed_wide[pushed_length] = wide[pushed_length];
            ++pushed_length;
        }
    }
    pushed_wide[pushed_length] = 0;
}

int scan_token() {
    token_clear();
    bool line_start = false;
    // Only white-space tokens start before their first character is read.
    scanner_position space_start{};
    if (space_tokens) space_start = scanner_tell();
    char_code c = read_char();
    while (is_space(c)) {
        line_start = line_start || last_line_start;
        store(c);
        c = read_char();
    }
    line_start = line_start || last_line_start;
    last_token_start = position_of_last();
    bool had_space = token_wide_length > 0;
    // A run of white space is cut silently at the limit; it carries nothing.
    token_cut = false;

    if (c == 0) {
        token_clear();
        publish_text();
        return tok::END_OF_INPUT;
    }
    if (c == '#' && line_start) {
        token_clear();
        return scan_hash_line();
    }
    if (space_tokens && had_space) {
        unread();
        last_token_start = space_start;
        return finish(tok::WHITE_SPACE);
    }
    token_clear();
    if (is_digit(c)) return scan_number(c, false);
    if (is_word_start(c)) return scan_word(c);
    return scan_other(c);
}

keyword_hit keyword_lookup(const char_code* word, std::size_t length) {
    const keyword_entry* entry = lookup_entry(word, length);
    if (entry == nullptr) return {0, -1};
    return {entry->code, entry->reserved};
}

int reserved_word_check(const char* name) {
    if (name == nullptr) return 0;
    bool warn = last_reserved == 1;
    if (!warn && last_reserved == -1) {
        // The longest X/Open word has 13 letters; a longer name is none.
        char lowered[64];
        std::size_t n = std::strlen(name);
        if (n < 32) {
            std::memcpy(lowered, name, n + 1);
            ls_locale* loc = client_locale();
            if (loc == nullptr || ls_to_lower(loc, lowered, name, sizeof lowered) < 0) {
                for (std::size_t i = 0; i < n; ++i)
                    if (lowered[i] >= 'A' && lowered[i] <= 'Z')
                        lowered[i] = static_cast<char>(lowered[i] - 'A' + 'a');
            }
            warn = is_xopen_word(lowered);
        }
    }
    if (!warn) return 0;
    diag_warning(scan_diag(), msg(dm_reserved_word), name);
    return 1;
}

int collect_balanced(int open_code, int close_code, char* buf, std::size_t cap) {
    raw_words = 1;
    space_tokens = 1;
    int depth = 0;
    int result = 0;
    std::size_t used = 0;
    if (buf != nullptr && cap > 0) {
        while (used < cap && buf[used] != '\0')
            ++used;
        if (used == cap) buf[--used] = '\0';
    }
    for (;;) {
        int code = next_token();
        if (code == tok::END_OF_INPUT) break;
        if (code == tok::SEMICOLON || (code == close_code && depth == 0)) {
            push_back_token(code, token_wide);
            break;
        }
        if (code == open_code)
            ++depth;
        else if (code == close_code)
            --depth;
        const char* text = token_text;
        if (token_wide_length > 0) {
            if (code == tok::WHITE_SPACE)
                for (std::size_t i = 0; i < token_wide_length; ++i)
                    if (token_wide[i] == newline) token_wide[i] = ' ';
            wide_to_mb(token_wide, token_wide_length, mb_buffer, mb_buffer_size);
            text = mb_buffer;
        }
        if (buf == nullptr || cap == 0) continue;
        std::size_t n = std::strlen(text);
        if (used + n + 1 > cap) {
            // Keep what fits, ending at a character boundary.
            std::size_t room = cap - 1 - used;
            std::size_t keep = 0;
            ls_locale* loc = classes_locale;
            while (keep < room) {
                int len = loc != nullptr ? ls_char_len(loc, text + keep, 8) : 1;
                if (len <= 0 || keep + static_cast<std::size_t>(len) > room) break;
                keep += static_cast<std::size_t>(len);
            }
            n = keep;
            result = 1;
        }
        std::memcpy(buf + used, text, n);
        used += n;
        buf[used] = '\0';
    }
    raw_words = 0;
    space_tokens = 0;
    return result;
}

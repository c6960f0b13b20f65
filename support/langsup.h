// langsup: the kit's locale library, a layer over ICU.
//
// A locale object is loaded from a locale name "language_TERRITORY.codeset"
// (optionally "@modifier"), from "os/NAME" (an operating-system locale), or
// from a composite text "GL_CTYPE = x ; GL_COLLATE = y ; ... ; " naming one
// locale per category. Accepted code sets and their numbers (Windows code
// page numbers; M(x) prints the number as four upper-case hex digits) are in
// the table of codeset_table.h: 1252/CP1252, 8859-1, utf8, sjis, big5, gb (GBK),
// ksc (EUC-KR), ujis (EUC-JP).
//
// Character codes (char_code): in a single-byte code set the byte value
// itself; in UTF-8 the Unicode scalar value; in the other multibyte code sets
// the character's bytes packed big-endian (0x82A0 for the bytes 82 A0). So
// writing back what was read gives the very same bytes. Classes and case come
// from ICU for the character's Unicode value.
//
// Results are 0 or a length/count on success and negative on failure unless
// said otherwise; after a failure the object's error number says why (for
// calls without an object: ls_global_error()).
#pragma once
#include <cstdio>
#include "support/char_code.h"

// Error numbers.
enum : int {
    ls_err_none = 0,
    ls_err_bad_char = 1, // a byte that cannot start or continue a character (skipped)
    ls_err_no_memory = 3,
    ls_err_bad_arg = 5,         // null object, bad category or slot, buffer too small
    ls_err_short_char = 7,      // a character cut short by the end of the input
    ls_err_no_locale = 8,       // unknown language or territory
    ls_err_no_codeset = 9,      // unknown code set
    ls_err_bad_name = 11,       // locale name or composite text malformed
    ls_err_mixed_codesets = 12, // categories of different code sets
    ls_err_io = 13,             // the stream failed to read or write
    ls_err_end = 16,            // end of input
    ls_err_not_char = 17,       // a well-formed sequence that encodes no character
};

// Class masks for ls_is_class / ls_wc_is_class.
enum : int {
    ls_alpha = 1,
    ls_digit = 4,
    ls_space = 8,
    ls_upper = 16,
    ls_lower = 32,
    ls_punct = 1024,
};

// Categories; 6 asks ls_category_name for the language name of the object.
enum : int {
    ls_ctype = 0,
    ls_collate = 1,
    ls_numeric = 2,
    ls_monetary = 3,
    ls_time = 4,
    ls_messages = 5,
    ls_language = 6,
};

// Information items for ls_info.
enum : int { ls_info_date_format = 61, ls_info_calendar = 73 };

// No code set (ls_codeset_of).
constexpr int ls_no_codeset = -8192;

struct ls_impl;

struct ls_locale {
    int error;                        // error number of the last failing call
    int single_byte;                  // 1 when every byte is one character
    int max_bytes;                    // most bytes per character
    const unsigned short* byte_class; // 256 masks per byte (single-byte code sets)
    const unsigned char* byte_lower;  // 256-byte case maps (single-byte code sets)
    const unsigned char* byte_upper;
    ls_impl* impl; // the library's own
};

// Objects and names.
ls_locale* ls_create();                        // null when memory is short (global error 3)
void ls_destroy(ls_locale* loc);               // null is ignored
int ls_load(ls_locale* loc, const char* spec); // error number; 0 = loaded
// The name of a category (0-5) or the language (6), in a new string to be
// released with ls_free_string; null on failure.
char* ls_category_name(ls_locale* loc, int category);
void ls_free_string(char* text);
int ls_error(const ls_locale* loc);
void ls_error_reset(ls_locale* loc);
int ls_global_error();
void ls_global_error_reset();

// C library functions handed in by the program, slots 0-15 (0 = the settings
// lookup, char* (*)(const char*), which the library uses for its own
// settings). 0, or -1 for a bad slot or a null function.
using ls_hook = void (*)();
int ls_install_hook(int slot, ls_hook fn);
// Forgets per-start state (the global error) before a new locale start.
void ls_new_start();

// Resolves a locale name: 0 when known (canonical form in out), else the error
// number (8, 9, 11, or 5 when out is too small).
int ls_resolve(const char* name, char* out, int size);

struct ls_name_parts {
    char language[16];
    char territory[16];
    char codeset[32];
    char modifier[32];
};
// Splits "language_TERRITORY.codeset@modifier" (each part optional after the
// language): 0, or 11 for a malformed name.
int ls_split(const char* name, ls_name_parts* parts);
// Composes the parts into out: the length, or -1 when it does not fit.
int ls_compose(const ls_name_parts* parts, char* out, int size);
// Code set number of a locale name, or ls_no_codeset.
int ls_codeset_of(const char* name);
// Message-directory name M(name): "language_territory" in lower case, "/",
// code set number as four upper-case hex digits. 0 when found, else the error
// number (8, 9, 11, 5).
int ls_msg_dir(const char* name, char* out, int size);

struct ls_conv;
// Conversion between the code sets of two locale names: 0 = none needed
// (*out null), 1 = opened, -1 = failure (global error 3, 9 or 5).
int ls_conv_open(const char* from_name, const char* to_name, ls_conv** out);
void ls_conv_close(ls_conv* conv);

// Information items (ls_info_*): a text owned by the object, or null.
const char* ls_info(ls_locale* loc, int item);
// Numeric and monetary conventions: eight one-byte fields; fields[1] is the
// monetary fraction digits. Texts are owned by the object.
struct ls_conventions {
    char fields[8]; // 0 frac digits (intl), 1 monetary frac digits, 2-7 sign/position flags
    const char* decimal_point;
    const char* thousands_sep;
    const char* currency_symbol;
};
int ls_conventions_get(ls_locale* loc, ls_conventions* out);
// Month (1-12) and day (0 = Sunday .. 6) names in the locale's code set,
// owned by the object; null on failure.
const char* ls_month_name(ls_locale* loc, int month, int abbreviated);
const char* ls_day_name(ls_locale* loc, int day, int abbreviated);

// Characters.
// Byte length of the character at p, looking at no more than limit bytes
// (callers with NUL-terminated texts may pass ls_max_bytes or more; the
// terminator stops the look anyway; a smaller limit cuts a longer character
// short): 0 at the terminator, negative when invalid (error 1, 7 or 17).
int ls_char_len(ls_locale* loc, const char* p, int limit);
// The character after the one at p (p + 1 for an invalid byte; p at the end).
const char* ls_next_char(ls_locale* loc, const char* p);
int ls_max_bytes(const ls_locale* loc);
// Class tests against a mask of ls_alpha .. ls_punct: non-zero when the
// character has one of the classes.
int ls_is_class(ls_locale* loc, const char* p, int mask);
int ls_wc_is_class(ls_locale* loc, char_code c, int mask);
char_code ls_wc_to_lower(ls_locale* loc, char_code c);
char_code ls_wc_to_upper(ls_locale* loc, char_code c);
// Wide strings end with a 0 code.
int ls_wcs_len(const char_code* s);
char_code* ls_wcs_copy(char_code* destination, const char_code* source);
int ls_wcs_compare(const char_code* a, const char_code* b); // 0 equal, -1, 1
// Multibyte text (NUL-terminated) to at most count codes (plus a 0 code when
// room is left): the number of codes, or -1 (error 1, 7, 17). The single-byte
// entry is a plain widening and never fails.
int ls_mbs_to_wcs(ls_locale* loc, char_code* out, const char* text, int count);
int ls_sb_to_wcs(ls_locale* loc, char_code* out, const char* text, int count);
// Codes to multibyte bytes, at most size-1 bytes and a terminator: the byte
// count, or -1 (error 17 for a code with no bytes, 5 when out is too small).
int ls_wcs_to_mbs(ls_locale* loc, char* out, const char_code* codes, int size);
// One code to its bytes (out holds ls_max_bytes): the byte count, or -1.
int ls_wc_to_mb(ls_locale* loc, char_code c, char* out);
// The bytes that end a string in this code set, and their count.
const char* ls_terminator(ls_locale* loc, int* count);
// Number of characters in a NUL-terminated text; -1 on an invalid byte.
int ls_char_count(ls_locale* loc, const char* text);

// Reads one character from stream: its code, or -1 at the end or on error,
// with the object's error number 16 (end), 1 (bad byte, consumed), 7 (cut
// short by the end), 17 (not a character, consumed) or 13 (read error).
// ASCII bytes, and every byte of a single-byte code set, take an inline path.
int ls_getc_slow(ls_locale* loc, std::FILE* stream, int first_byte);
inline int ls_getc(ls_locale* loc, std::FILE* stream) {
#if defined(_WIN32)
    int c = _getc_nolock(stream);
#else
    int c = getc_unlocked(stream);
#endif
    if (c >= 0 && (c < 0x80 || loc == nullptr || loc->single_byte)) return c;
    return ls_getc_slow(loc, stream, c);
}
// Writes one code to stream: the code itself when written, else -1 (error 17
// for a code with no bytes, 13 for a write error).
int ls_putc(ls_locale* loc, char_code c, std::FILE* stream);

// Upper- or lower-cases text into out (at most size-1 bytes and a
// terminator): the byte length, or -1 (error 5 when it does not fit). Bytes
// that are no valid character are copied unchanged.
int ls_to_upper(ls_locale* loc, char* out, const char* text, int size);
int ls_to_lower(ls_locale* loc, char* out, const char* text, int size);
// The most bytes that n bytes can grow to by a case conversion.
int ls_case_bound(ls_locale* loc, int n);
// Folds a NUL-terminated text in place; a character whose other case needs
// more bytes than it has stays as it is, so the text never grows (one whose
// other case is shorter is folded and the rest moved up). Returns the text's
// byte length.
int ls_case_in_place(ls_locale* loc, char* text, int upper);

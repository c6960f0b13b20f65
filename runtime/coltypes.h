// Values stored into declared columns. SQLite keeps whatever value it is
// given; the dialect's column types do not, so every value written into a
// typed column passes through column_store first (the triggers that CREATE
// TABLE adds call it). Input: the column's type code and length as
// column_decl holds them, and the value. Output: the value in the form the
// column keeps it (a day number for a DATE, the literal text of a DATETIME
// or INTERVAL with the column's qualifier, a DECIMAL rounded to its scale,
// a CHAR without trailing blanks and cut to its length), or the error
// number that refuses it. A stored value passed through again is unchanged.
#pragma once

#include "runtime/backend.h"
#include "runtime/typecodes.h"

#include <climits>
#include <cstddef>
#include <string>

// Length code of a 64-bit integer column (int8, bigint) in column_decl.
const int column_wide_integer = 8;

// 0 and *out (its text in *space when it is a new text), or an error number:
// err_char_to_number (text that is not a number), err_value_out_of_range
// (a number outside an integer column's range), err_decimal_overflow (more
// digits than a DECIMAL's precision), err_bad_date, err_bad_datetime.
int column_store(const column_decl& decl, const cell& in, cell* out, std::string* space);

// The rules column_store applies to the two commonest values, for the
// converters that apply them without it. The length a text of n bytes
// keeps in a CHAR, VARCHAR or LVARCHAR column: cut to the column's length
// on a character boundary and, for CHAR, without trailing blanks.
inline size_t stored_text_length(const column_decl& decl, const char* p, size_t n) {
    if (decl.length > 0 && n > static_cast<size_t>(decl.length)) {
        n = static_cast<size_t>(decl.length);
        while (n > 0 && (static_cast<unsigned char>(p[n]) & 0xc0) == 0x80)
            n--;
    }
    if (decl.type == COL_CHAR)
        while (n > 0 && p[n - 1] == ' ')
            n--;
    return n;
}
// Whether an integer column holds v (the smallest value of each width is
// the null value, so no column holds it).
inline bool integer_fits(const column_decl& decl, long long v) {
    long long limit = decl.type == COL_SMALLINT            ? SHRT_MAX
                      : decl.length == column_wide_integer ? LLONG_MAX
                                                           : INT_MAX;
    return v <= limit && v >= -limit;
}

// True when both cells hold the same value of the same kind.
bool cell_same(const cell& a, const cell& b);

// A number from a cell: a whole number (*integral) in *i, else *d. Texts
// must hold a number and nothing else (blanks around it aside); 0 or
// err_char_to_number.
int cell_to_number(const cell& v, bool* integral, long long* i, double* d);

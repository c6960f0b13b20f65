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

#include <string>

// Length code of a 64-bit integer column (int8, bigint) in column_decl.
const int column_wide_integer = 8;

// 0 and *out (its text in *space when it is a new text), or an error number:
// err_char_to_number (text that is not a number), err_value_out_of_range
// (a number outside an integer column's range), err_decimal_overflow (more
// digits than a DECIMAL's precision), err_bad_date, err_bad_datetime.
int column_store(const column_decl& decl, const cell& in, cell* out, std::string* space);

// True when both cells hold the same value of the same kind.
bool cell_same(const cell& a, const cell& b);

// A number from a cell: a whole number (*integral) in *i, else *d. Texts
// must hold a number and nothing else (blanks around it aside); 0 or
// err_char_to_number.
int cell_to_number(const cell& v, bool* integral, long long* i, double* d);

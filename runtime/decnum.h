// The runtime's own decimal operations over dec_t (decimal.h): text of any
// length, the four operations, rounding. The value library's calls
// (deccvasc, decadd, ...) are built on these; the SQL side uses them too.
// Results keep at most 32 significant digits (16 base-100 digits), rounded
// half away from zero; 0 or a negative error number.
#pragma once

#include "runtime/incl/decimal.h"

#define DEC_FLOATING 255 // scale of a decimal without a fixed scale

extern "C" {

// A decimal from text (len -1: up to the NUL); a null or blank text gives
// the null value.
int dec_from_text(const char* text, int len, dec_t* out);
// The text of a decimal with scale digits after the point (-1: as many as
// it has) and a NUL in at most size bytes; plain notation when the point
// lies within 60 digits of the value, else d.ddde<n>.
int dec_to_text(const dec_t* value, char* buf, int size, int scale);
int dec_from_long(long value, dec_t* out);
int dec_to_long(const dec_t* value, long* out);
int dec_from_double(double value, dec_t* out);
int dec_to_double(const dec_t* value, double* out);
int dec_add(const dec_t* a, const dec_t* b, dec_t* sum);
int dec_sub(const dec_t* a, const dec_t* b, dec_t* difference);
int dec_mul(const dec_t* a, const dec_t* b, dec_t* product);
int dec_div(const dec_t* a, const dec_t* b, dec_t* quotient);
// -1, 0 or 1; DECUNKNOWN when either is null.
int dec_compare(const dec_t* a, const dec_t* b);
void dec_round(dec_t* value, int scale);
void dec_trunc(dec_t* value, int scale);
bool dec_is_null(const dec_t* value);
void dec_set_null(dec_t* value);
// Decimal digits before the point of |value| (0 below 1).
int dec_whole_digits(const dec_t* value);
// The decimal digits of |value| (no leading or trailing zeros), and the
// position of the point from the first digit; false for null.
bool dec_digits(const dec_t* value, char* digits, int size, int* point, bool* negative);

} // extern "C"

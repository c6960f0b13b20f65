/*
 * sqlvalues.h - the value library: byte and text helpers, numbers from
 * text, formatting with masks, dates with masks, and facts about types.
 * Every function that can fail returns 0 or a negative error number.
 */
#ifndef SQLRUN_SQLVALUES_H
#define SQLRUN_SQLVALUES_H

#include "decimal.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Bytes. */
int bytes_compare(const char* a, const char* b, int n); /* <0, 0, >0 like memcmp */
void bytes_copy(const char* from, char* to, int n);
int bytes_length(const char* p, int n); /* n without the trailing blanks */

/* Texts (NUL-terminated). */
void sqtext_copy(const char* from, char* to);
void sqtext_cat(const char* from, char* to);
int sqtext_cmp(const char* a, const char* b);
int sqtext_len(const char* p);
/* Copies from into n bytes of to, blank-filled, no NUL. */
void sqtext_fill(const char* from, char* to, int n);
/* Copies n bytes of from without their trailing blanks, and a NUL. */
void sqtext_trimcopy(const char* from, int n, char* to);
void sqtext_upper(char* p);
void sqtext_lower(char* p);

/* Numbers from text: the whole text (blanks aside) must be the number. */
int sqtext_to_double(const char* text, double* out);
int sqtext_to_short(const char* text, short* out);
int sqtext_to_long(const char* text, long* out);

/* Numbers through a mask: "#" a digit or a blank, "&" a digit or a zero,
 * "*" a digit or an asterisk, "$" "-" "+" "(" ")" floating signs, "," and
 * "." as written (a "," before the first digit becomes a blank). A value
 * too wide for the mask fills it with asterisks. */
int sqfmt_dec(const dec_t* value, const char* mask, char* out, int size);
int sqfmt_double(double value, const char* mask, char* out, int size);
int sqfmt_long(long value, const char* mask, char* out, int size);

/* Dates through a mask of "dd", "ddd" (day name), "mm", "mmm" (month
 * name), "yy", "yyyy" and other characters as written. */
int date_format_mask(long days, const char* mask, char* out, int size);
int date_parse_mask(const char* mask, const char* text, long* days);
/* Month, day and year of a date. */
int date_to_mdy(long days, short mdy[3]);
int date_is_leap_year(int year); /* 1 or 0 */
int date_dayofweek(long days);   /* 0 Sunday .. 6 Saturday */

/* Types (host type codes of sqltypes.h, lengths as in a binding row). */
const char* sqltype_name(int type);
int sqltype_size(int type, int length);  /* bytes a host variable takes */
int sqltype_align(int type, int offset); /* offset rounded up for the type */
int sqltype_width(int type, int length); /* characters to display a value */

#ifdef __cplusplus
}
#endif

#endif

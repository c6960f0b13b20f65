/*
 * datetime.h - DATETIME and INTERVAL values with their qualifiers.
 *
 * A qualifier names the fields a value holds: length * 256 + first field *
 * 16 + last field, with the field codes TU_YEAR ... TU_F5 below (a last
 * field of TU_F1 to TU_F5 is a fraction of 1 to 5 digits). The length of a
 * datetime qualifier is its digits from the first field to the last (4 for
 * a year, 2 for the other fields); an interval's counts the digits of its
 * first field and 2 for each further field. Programs set dt_qual or in_qual
 * of a variable before a call fills it; the calls read it to know the
 * fields wanted.
 *
 * The value itself is a dec_t: the fields as digits, each field two digits
 * (a year four, an interval's first field as many as it needs), with the
 * point after the seconds field, so 2024-05-17 10:30 of year to minute is
 * 20240517103000. A null value has dec_pos -1; an interval below zero is a
 * negative number.
 */
#ifndef SQLRUN_DATETIME_H
#define SQLRUN_DATETIME_H

#include "decimal.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct dtime {
    short dt_qual; /* qualifier */
    dec_t dt_dec;  /* the fields */
} dtime_t;

typedef struct intrvl {
    short in_qual; /* qualifier */
    dec_t in_dec;  /* the fields */
} intrvl_t;

#define TU_YEAR 0
#define TU_MONTH 2
#define TU_DAY 4
#define TU_HOUR 6
#define TU_MINUTE 8
#define TU_SECOND 10
#define TU_FRAC 12
#define TU_F1 11
#define TU_F2 12
#define TU_F3 13
#define TU_F4 14
#define TU_F5 15

#define TU_ENCODE(len, s, e) (((len) << 8) | ((s) << 4) | (e))
#define TU_LEN(q) (((q) >> 8) & 0xff)
#define TU_START(q) (((q) >> 4) & 0xf)
#define TU_END(q) ((q)&0xf)
/* A datetime qualifier from its first and last field. */
#define TU_DTENCODE(s, e) TU_ENCODE(((e) - (s) + ((s) == TU_YEAR ? 4 : 2)), s, e)
/* An interval qualifier whose first field has len digits. */
#define TU_IENCODE(len, s, e) TU_ENCODE(((e) - (s) + (len)), s, e)

/* The runtime's earlier names, kept while programs move to the calls of
 * the value library: 0 or a negative error number. DATE values are days
 * since 1899-12-31; texts in the DBDATE form. */
int date_from_text(const char* text, long* days);
int date_to_text(long days, char* buf, int size);
int date_from_mdy(int month, int day, int year, long* days);
int dt_from_text(const char* text, dtime_t* out);
int dt_to_text(const dtime_t* value, char* buf, int size);
int inv_from_text(const char* text, intrvl_t* out);
int inv_to_text(const intrvl_t* value, char* buf, int size);

#ifdef __cplusplus
}
#endif

#endif

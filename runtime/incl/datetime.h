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

/* The calls return 0 or a negative error number: -1260 a conversion
 * between types that cannot be made, -1261 a first field with more digits
 * than the qualifier gives it, -1262 a character that belongs in no such
 * value, -1263 a field out of its range, -1264 extra characters, -1265 an
 * interval's first field overflowed, -1266 values that cannot be used
 * together (a year-month with a day-time interval), -1267 a datetime result
 * outside the years 1 to 9999 or no valid date, -1268 an invalid qualifier,
 * -1202 a division by zero, -1207 an output too small. The variable that
 * receives a result gives its qualifier (dt_qual or in_qual set before the
 * call); fields a datetime lacks above its first field come from the
 * current date and time. Texts are those of SQL literals:
 * "2024-05-17 10:30:45.123" for a datetime, "-5 10:30" for an interval. */
void dtcurrent(dtime_t* d);
int dtcvasc(char* str, dtime_t* d);
/* The text of d's fields; str needs room for 26 characters. */
int dttoasc(dtime_t* d, char* str);
/* Texts with a format of strftime's directives: %Y %y %m %b %B %d %e %H
 * %I %p %M %S %F (the fraction; %F1 to %F5 with that many digits) %a %A
 * %j %%; the output takes at most len bytes with its NUL. */
int dtcvfmtasc(char* input, char* fmt, dtime_t* d);
int dttofmtasc(dtime_t* d, char* output, int len, char* fmt);
int dtextend(dtime_t* in, dtime_t* out);
int dtsub(dtime_t* d1, dtime_t* d2, intrvl_t* inv);
int dtaddinv(dtime_t* d, intrvl_t* i, dtime_t* r);
int dtsubinv(dtime_t* d, intrvl_t* i, dtime_t* r);
int incvasc(char* str, intrvl_t* i);
int intoasc(intrvl_t* i, char* str);
int incvfmtasc(char* input, char* fmt, intrvl_t* i);
int intofmtasc(intrvl_t* i, char* output, int len, char* fmt);
int invdivdbl(intrvl_t* iv, double num, intrvl_t* ov);
int invmuldbl(intrvl_t* iv, double num, intrvl_t* ov);
int invdivinv(intrvl_t* i1, intrvl_t* i2, double* res);
int invextend(intrvl_t* in, intrvl_t* out);

#ifdef __cplusplus
}
#endif

#endif

/*
 * datetime.h - DATETIME and INTERVAL values with their qualifiers.
 *
 * A qualifier names the fields a value holds: digits * 256 + first field * 16
 * + last field, with the field codes below (a last field of DTF_FRAC1 to
 * DTF_FRAC5 is a fraction of 1 to 5 digits). The preprocessor sets dt_qual or
 * in_qual of a declared variable; the runtime reads it to know the fields.
 * Field values are kept one per slot, indexed by field code / 2; a fraction
 * is kept in units of 10 to the power -5 seconds.
 */
#ifndef SQLRUN_DATETIME_H
#define SQLRUN_DATETIME_H

#ifdef __cplusplus
extern "C" {
#endif

#define DTF_YEAR 0
#define DTF_MONTH 2
#define DTF_DAY 4
#define DTF_HOUR 6
#define DTF_MINUTE 8
#define DTF_SECOND 10
#define DTF_FRAC 12
#define DTF_FRAC1 11
#define DTF_FRAC2 12
#define DTF_FRAC3 13
#define DTF_FRAC4 14
#define DTF_FRAC5 15

#define DT_QUAL(digits, first, last) ((digits)*256 + (first)*16 + (last))
#define DT_QUAL_DIGITS(q) (((q) >> 8) & 0xff)
#define DT_QUAL_FIRST(q) (((q) >> 4) & 0xf)
#define DT_QUAL_LAST(q) ((q)&0xf)

#define DT_SLOTS 7 /* year, month, day, hour, minute, second, fraction */

typedef struct dtime_s {
    short dt_qual;           /* qualifier */
    short dt_null;           /* 1 for the null value */
    long dt_field[DT_SLOTS]; /* field values, unused fields 0 */
} dtime_t;

typedef struct intrvl_s {
    short in_qual;           /* qualifier */
    short in_null;           /* 1 for the null value */
    short in_neg;            /* 1 for a negative interval */
    long in_field[DT_SLOTS]; /* magnitudes of the fields */
} intrvl_t;

/* DATE values: days since 1899-12-31 in a long. The text is the DBDATE form
 * (month/day/four-digit year when unset); year-month-day is also read.
 * 0 or a negative error number. */
int date_from_text(const char* text, long* days);
int date_to_text(long days, char* buf, int size);
/* The day number of month, day and year; 0 or a negative error number. */
int date_from_mdy(int month, int day, int year, long* days);

/* Conversions from and to the literal text of a qualifier's fields
 * ("2024-05-17 10:30:00", "5 10:30"): 0 or a negative error number. */
int dt_from_text(const char* text, dtime_t* out);
int dt_to_text(const dtime_t* value, char* buf, int size);
int inv_from_text(const char* text, intrvl_t* out);
int inv_to_text(const intrvl_t* value, char* buf, int size);
/* The current date and time with the qualifier already in *out. */
int dt_current(dtime_t* out);

#ifdef __cplusplus
}
#endif

#endif

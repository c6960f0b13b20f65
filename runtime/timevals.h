// Dates, datetimes and intervals as the runtime converts them. A date is a
// day number (1 = 1900-01-01, the day after 1899-12-31); its text form
// follows the DBDATE setting (month/day/four-digit year when unset). A
// datetime or interval is a set of field slots (year, month, day, hour,
// minute, second, fraction in 10^-5 s) of which its qualifier names a range;
// their text is the literal form: "2024-05-17 10:30:00.000", "5 10:30".
#pragma once

#include "runtime/incl/datetime.h"

// Field slots of a datetime or interval: year, month, day, hour, minute,
// second, fraction (in 10^-5 seconds); slot = field code / 2.
#define DT_SLOTS 7

// Field slots of a qualifier: first and last slot (0 year .. 6 fraction), the
// digits of the fraction, and whether the qualifier is well formed.
struct qual_range {
    int first;
    int last;
    int frac_digits;
    bool valid;
};
qual_range qual_split(int qual);
// A qualifier from slot numbers (the fraction with frac_digits digits).
int qual_make(int first_slot, int last_slot, int frac_digits, bool interval, int lead_digits);

// A 64-bit number as a long, held to long's range (32 bits on Windows): a
// day number or a field beyond it stays beyond every date and field limit
// rather than wrapping round into one of them.
long tv_clamp(long long v);

// Day numbers.
long date_from_ymd(int year, int month, int day); // LONG_MIN when invalid
// Whether a day number is a date of the years 1 to 9999, the only dates.
bool date_in_range(long long days);
// The parts of a day number; all 0 for one outside date_in_range.
void date_to_ymd(long days, int* year, int* month, int* day);
int date_weekday(long days); // 0 Sunday .. 6 Saturday
long date_today();
// Text of a day number in the DBDATE form; 0 or err_value_too_long.
int date_format(long days, char* buf, int size);
// A day number from text in the DBDATE form, or year-month-day; 0 or err_bad_date.
int date_parse(const char* text, int len, long* days);
// The order of month, day and year in the DBDATE form: three of m, d, y.
void date_order(char order[3]);

// Datetime fields. The text holds the fields of qual from its first to its
// last field; qual 0 guesses the range from the text's shape.
int dt_parse_fields(const char* text, int len, int* qual, long field[DT_SLOTS]);
int dt_format_fields(const long field[DT_SLOTS], int qual, char* buf, int size);
// Moves the fields of one qualifier into another: fields above the source's
// first come from the current date and time, fields below its last are 0.
void dt_extend_fields(const long src[DT_SLOTS], int src_qual, long dst[DT_SLOTS], int dst_qual);
void dt_now_fields(long field[DT_SLOTS]);

// Interval fields: the leading field may exceed its usual range.
int inv_parse_fields(const char* text, int len, int* qual, short* neg, long field[DT_SLOTS]);
int inv_format_fields(const long field[DT_SLOTS], short neg, int qual, char* buf, int size);
// The fields of a datetime or interval held in a dec_t for the qualifier
// qual (datetime.h: two digits a field, a year four, the point after the
// seconds); neg receives an interval's sign. 0, or err_bad_datetime when the
// number holds no such fields.
int tv_fields_from_dec(const dec_t* value, int qual, bool interval, long field[DT_SLOTS],
                       short* neg);
// The dec_t of the fields of qual.
int tv_fields_to_dec(const long field[DT_SLOTS], short neg, int qual, dec_t* out);

// Interval fields of one qualifier as another of the same class (year-month
// or day-time): 0, or err_bad_datetime across classes.
int interval_convert(const long src[DT_SLOTS], int src_qual, long dst[DT_SLOTS], int dst_qual);

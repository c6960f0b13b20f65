// Dates, datetimes and intervals: day numbers, field slots, their texts.
#include "runtime/timevals.h"

#include "runtime/decnum.h"
#include "runtime/errors.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Civil-date arithmetic on a proleptic Gregorian calendar (days since
// 1970-01-01), shifted so that 1899-12-31 is day 0.
long days_from_civil(long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the end of the year.
    y -= m <= 2;
    // An era is 400 years. C++ division rounds toward zero, so a negative year is first lowered by
    // 399 to round down instead.
    long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: 31 for
    // April, 61 for May.
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 is the day count from 0000-03-01 to 1970-01-01. For
    // 1970-01-01 itself, era is 4 and doe 135080, so the sum is 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long>(doe) - 719468;
}

// This is -25568. date_from_ymd subtracts it and date_to_ymd adds it back, so the two must keep
// using the same value.
const long epoch_shift = days_from_civil(1899, 12, 31);

bool leap(long y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int month_days(long y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the array, so callers must have checked that it is 1 to 12.
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

// The DBDATE order (m, d, y letters) and separator, read once.
struct date_style {
    char order[3];
    int year_digits;
    char sep;
};

// Letters fill the order from left to right, in either case, and a separator may stand anywhere.
// "DMY2." gives day, month, two-digit year and a dot; characters that mean nothing here are
// skipped.
date_style read_date_style() {
    date_style s = {{'m', 'd', 'y'}, 4, '/'};
    const char* v = std::getenv("DBDATE");
    if (v == nullptr || *v == '\0') return s;
    int k = 0;
    for (const char* p = v; *p && k <= 3; p++) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        if ((c == 'm' || c == 'd' || c == 'y') && k < 3) {
            s.order[k++] = c;
            // Steps over the digit after y as well, so the loop does not look at it again. A y
            // without 2 or 4 keeps four digits.
            if (c == 'y' && (p[1] == '2' || p[1] == '4')) s.year_digits = *++p - '0';
        } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == '0') {
            s.sep = c == '0' ? '\0' : c;
        }
    }
    // With fewer than three letters the whole setting is dropped, including a separator or year
    // width already read.
    if (k != 3) return date_style{{'m', 'd', 'y'}, 4, '/'};
    return s;
}

const date_style& style() {
    // The static is set at the first call, so a later change of DBDATE in the process has no
    // effect.
    static const date_style s = read_date_style();
    return s;
}

// Indexed by slot: the character that stands before that slot's field. Slots run from 0, year, to
// 6, fraction; parse_slots and format_slots share this table, so what one writes the other reads.
const char slot_sep[DT_SLOTS] = {0, '-', '-', ' ', ':', ':', '.'};

} // namespace

qual_range qual_split(int qual) {
    qual_range r;
    int first = TU_START(qual), last = TU_END(qual);
    // Qualifier codes go up by two a slot, so year is 0, day 4 and second 10. End codes from 11 on
    // mean a fraction: 13 becomes slot 6 with 3 digits.
    r.first = first / 2;
    if (last >= 11) {
        r.last = 6;
        r.frac_digits = last - 10;
    } else {
        r.last = last / 2;
        r.frac_digits = 0;
    }
    if (r.last == 6 && r.frac_digits == 0) r.frac_digits = 3;
    // Odd codes below 11 name no slot. Callers must test valid before they trust the other
    // members.
    r.valid = qual != 0 && r.first <= r.last && r.first <= 6 && (first % 2 == 0) &&
              (last >= 11 || last % 2 == 0);
    return r;
}

// A datetime from year to second gives last - first = 10 plus 4 year digits, so 14. An interval
// from day to second with a three-digit day gives 6 + 3 = 9.
int qual_make(int first_slot, int last_slot, int frac_digits, bool interval, int lead_digits) {
    int first = first_slot * 2;
    int last = last_slot == 6 ? 10 + (frac_digits > 0 ? frac_digits : 3) : last_slot * 2;
    int digits;
    if (interval && lead_digits > 0)
        digits = (last - first) + lead_digits;
    else
        digits = (last - first) + (first_slot == 0 ? 4 : 2);
    return TU_ENCODE(digits, first, last);
}

// LONG_MIN means "no such date" and cannot clash with a real day number. The month is checked
// before month_days uses it as an index.
long date_from_ymd(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || year < 1 || year > 9999) return LONG_MIN;
    if (day > month_days(year, month)) return LONG_MIN;
    return days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
           epoch_shift;
}

bool date_in_range(long long days) {
    // The bounds are -693594 and 2958464, worked out once.
    static const long first = date_from_ymd(1, 1, 1), last = date_from_ymd(9999, 12, 31);
    return days >= first && days <= last;
}

void date_to_ymd(long days, int* year, int* month, int* day) {
    // An out-of-range day number gives 0 for year, month and day; there is no error code.
    if (!date_in_range(days)) {
        *year = *month = *day = 0;
        return;
    }
    // Undoes days_from_civil. For day 0, z is 693900, era 4 and doe 109512, which leads to yoe
    // 299, doy 305, mp 9 and so to 1899-12-31.
    long z = days + epoch_shift + 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The divisions take out the leap days counted so far in the era, so that the division by 365
    // lands on the right year even on a leap day.
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = static_cast<long>(yoe) + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    unsigned d = doy - (153 * mp + 2) / 5 + 1;
    unsigned m = mp + (mp < 10 ? 3 : -9);
    *year = static_cast<int>(y + (m <= 2));
    *month = static_cast<int>(m);
    *day = static_cast<int>(d);
}

int date_weekday(long days) {
    // Day 0, 1899-12-31, was a Sunday.
    long w = days % 7;
    // The remainder of a negative number is negative, so day -1 gives -1 and is moved to 6, a
    // Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

// Uses the process's local time zone, so the day changes at local midnight.
long date_today() {
    std::time_t t = std::time(nullptr);
    std::tm tmv;
    localtime_r(&t, &tmv);
    return date_from_ymd(tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday);
}

// Has an effect just where long is narrower than long long, as on Windows.
long tv_clamp(long long v) {
    if (v > LONG_MAX) return LONG_MAX;
    if (v < LONG_MIN) return LONG_MIN;
    return static_cast<long>(v);
}

int date_format(long days, char* buf, int size) {
    int y, m, d;
    date_to_ymd(days, &y, &m, &d);
    const date_style& s = style();
    char tmp[32];
    int k = 0;
    for (int i = 0; i < 3; i++) {
        if (i > 0 && s.sep) tmp[k++] = s.sep;
        if (s.order[i] == 'm') k += std::snprintf(tmp + k, sizeof tmp - k, "%02d", m);
        if (s.order[i] == 'd') k += std::snprintf(tmp + k, sizeof tmp - k, "%02d", d);
        if (s.order[i] == 'y')
            k += s.year_digits == 2 ? std::snprintf(tmp + k, sizeof tmp - k, "%02d", y % 100)
                                    : std::snprintf(tmp + k, sizeof tmp - k, "%04d", y);
    }
    // size must leave room for the ending null: a ten-character date needs 11. On this error buf
    // is unchanged.
    if (k >= size) return err_value_too_long;
    std::memcpy(buf, tmp, k + 1);
    return 0;
}

// Copies three letters with no null after them.
void date_order(char order[3]) {
    std::memcpy(order, style().order, 3);
}

// Leading and trailing blanks are ignored, and *days is written just on success.
int date_parse(const char* text, int len, long* days) {
    long num[3];
    int digits[3];
    int n = 0, i = 0;
    while (i < len && text[i] == ' ')
        i++;
    while (len > i && text[len - 1] == ' ')
        len--;
    // Digits alone (DBDATE with "0", no separator): two for the month and
    // the day, four or two for the year, in the DBDATE order.
    bool bare = style().sep == '\0' && (len - i == 6 || len - i == 8);
    // A character other than a digit sends the text on to the loop for separated numbers, so
    // "1/2/24", also six long, is still read.
    for (int k = i; bare && k < len; k++)
        bare = std::isdigit(static_cast<unsigned char>(text[k])) != 0;
    if (bare) {
        // With the order m, d, y, "01312024" is cut into 01, 31 and 2024, and "013124" into 01, 31
        // and 24.
        int year_width = len - i == 8 ? 4 : 2;
        for (int k = 0; k < 3; k++) {
            int w = style().order[k] == 'y' ? year_width : 2;
            num[k] = std::strtol(std::string(text + i, w).c_str(), nullptr, 10);
            digits[k] = w;
            i += w;
        }
        n = 3;
    }
    while (i < len && n < 3) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return err_bad_date;
        long v = 0;
        int k = 0;
        // Nine digits always fit the int casts below. A tenth is left in place and then refused as
        // a separator.
        while (i < len && std::isdigit(static_cast<unsigned char>(text[i])) && k < 9) {
            v = v * 10 + (text[i++] - '0');
            k++;
        }
        num[n] = v;
        digits[n++] = k;
        if (i < len) {
            char c = text[i];
            if (c != '/' && c != '-' && c != '.' && c != ',') return err_bad_date;
            i++;
        }
    }
    if (n != 3 || i != len) return err_bad_date;
    long y, m, d;
    // Four leading digits mean year first whatever DBDATE says. Bare digits are kept out, because
    // their cut already followed the DBDATE order.
    if (digits[0] == 4 && !bare) { // year-month-day, the literal form
        y = num[0];
        m = num[1];
        d = num[2];
    } else {
        const date_style& s = style();
        y = m = d = 0;
        for (int k = 0; k < 3; k++) {
            if (s.order[k] == 'y') y = num[k];
            if (s.order[k] == 'm') m = num[k];
            if (s.order[k] == 'd') d = num[k];
        }
        int yk = s.order[0] == 'y' ? 0 : (s.order[1] == 'y' ? 1 : 2);
        // A year of one or two digits falls in 1950 to 2049: 49 becomes 2049 and 50 becomes 1950.
        if (digits[yk] <= 2) y += y < 50 ? 2000 : 1900;
    }
    long r = date_from_ymd(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
    if (r == LONG_MIN) return err_bad_date;
    *days = r;
    return 0;
}

namespace {

// Reads up to 7 numbers with their separators; frac_text keeps the
// fraction's digits so that ".5" means 5/10.
struct field_scan {
    // Entries of the arrays below are set just up to count; the rest hold no defined value.
    int count = 0;
    long value[DT_SLOTS];
    int digits[DT_SLOTS];
    char sep_before[DT_SLOTS];
    bool neg = false;
};

// Splits the text without knowing what the numbers stand for; parse_slots later gives them their
// slots and checks separators and ranges.
int scan_fields(const char* text, int len, field_scan& s) {
    int i = 0;
    while (i < len && text[i] == ' ')
        i++;
    while (len > i && text[len - 1] == ' ')
        len--;
    if (i < len && text[i] == '-') {
        s.neg = true;
        i++;
    }
    char sep = 0;
    while (i < len) {
        if (s.count == DT_SLOTS) return err_bad_datetime;
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return err_bad_datetime;
        long v = 0;
        int k = 0;
        while (i < len && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Stops adding digits after the tenth while k goes on counting, so the checks below
            // still see the true length.
            if (k < 10) v = v * 10 + (text[i] - '0');
            k++;
            i++;
        }
        // No field but a fraction has more than 9 digits (an interval's
        // leading field at most); a longer one is refused, not cut. A
        // fraction keeps its first 10 digits, counted as such.
        if (sep == '.') {
            if (k > 10) k = 10;
        } else if (k > 9) {
            return err_bad_datetime;
        }
        s.value[s.count] = v;
        s.digits[s.count] = k;
        s.sep_before[s.count] = sep;
        s.count++;
        if (i < len) {
            sep = text[i];
            if (sep != '-' && sep != ' ' && sep != ':' && sep != '.') return err_bad_datetime;
            i++;
            // Several blanks count as one separator, so "2024-01-31   12:30" is read like the form
            // with one blank.
            while (sep == ' ' && i < len && text[i] == ' ')
                i++;
            // A separator must be followed by a number, so "12:" is refused.
            if (i == len) return err_bad_datetime;
        }
    }
    return s.count > 0 ? 0 : err_bad_datetime;
}

// The first slot of a text whose qualifier is unknown, from its separators.
int guess_first(const field_scan& s) {
    // The first separator settles it: "2024-01" starts at the year, "12-25" at the month, "12:30"
    // at the hour, "30.5" at the second. A lone number is a year if it has four digits, else a
    // day.
    if (s.count >= 2 && s.sep_before[1] == '-') return s.digits[0] == 4 ? 0 : 1;
    if (s.count >= 2 && s.sep_before[1] == ':') return 3;
    if (s.count >= 2 && s.sep_before[1] == '.') return 5;
    if (s.count >= 2 && s.sep_before[1] == ' ') return 2;
    return s.digits[0] == 4 ? 0 : 2;
}

// One digit 5 becomes 50000, and six digits 123456 become 12345: surplus digits are cut, not
// rounded.
long frac_units(long v, int digits) {
    // A fraction given with digits digits, in 10^-5 units.
    while (digits > 5) {
        v /= 10;
        digits--;
    }
    while (digits < 5) {
        v *= 10;
        digits++;
    }
    return v;
}

// Whether the fields of the slots first to last make a datetime (each in its
// range, the day within its month) or an interval (the fields after the
// first in their ranges).
int check_fields(const long field[DT_SLOTS], int first, int last, bool interval) {
    if (!interval) {
        static const long limit[DT_SLOTS] = {9999, 12, 31, 23, 59, 59, 99999};
        for (int k = first; k <= last; k++) {
            if (field[k] < 0 || field[k] > limit[k]) return err_bad_datetime;
            // A month or day of the range is never 0, given or left out.
            if ((k == 1 || k == 2) && field[k] == 0) return err_bad_datetime;
            if (k == 0 && field[k] == 0) return err_bad_datetime;
        }
        // The month's length needs the year, so this runs just when year, month and day are all in
        // the range. The loop above has already held the month to 1 to 12, as month_days requires.
        if (first <= 0 && last >= 2 && field[2] > month_days(field[0], static_cast<int>(field[1])))
            return err_bad_datetime;
    } else {
        static const long limit[DT_SLOTS] = {999999999, 11, 999999999, 23, 59, 59, 99999};
        // The leading field has no upper limit here, so 36 hours is valid while a minute field
        // after it stops at 59.
        for (int k = first; k <= last; k++)
            if (field[k] < 0 || (k > first && field[k] > limit[k])) return err_bad_datetime;
    }
    return 0;
}

// Shared by datetimes and intervals. A caller must drop the results on an error, since *neg, *qual
// and field may have been written before it was found.
int parse_slots(const char* text, int len, int* qual, long field[DT_SLOTS], bool interval,
                short* neg) {
    field_scan s;
    int rc = scan_fields(text, len, s);
    if (rc != 0) return rc;
    if (s.neg && !interval) return err_bad_datetime;
    if (neg) *neg = s.neg ? 1 : 0;
    int first, last, fd;
    qual_range r = qual_split(*qual);
    // A zero or invalid qualifier counts as unknown and is replaced by one worked out from the
    // text. "2024-01-31 12:30" has five fields from slot 0, so it becomes year to minute.
    if (*qual != 0 && r.valid) {
        first = r.first;
        last = r.last;
        fd = r.frac_digits;
    } else {
        first = guess_first(s);
        last = first + s.count - 1;
        if (last > 6) return err_bad_datetime;
        fd = last == 6 ? (s.digits[s.count - 1] > 5 ? 5 : s.digits[s.count - 1]) : 0;
        *qual = qual_make(first, last, fd, interval, interval ? s.digits[0] : 0);
    }
    for (int k = 0; k < DT_SLOTS; k++)
        field[k] = 0;
    if (s.count > last - first + 1) return err_bad_datetime;
    // Each field follows its own separator: "-" before month and day, a
    // blank before hour, ":" before minute and second, "." before a fraction.
    for (int k = 1; k < s.count; k++)
        if (s.sep_before[k] != slot_sep[first + k]) return err_bad_datetime;
    // The fields given are the leading ones of the range.
    for (int k = 0; k < s.count; k++) {
        // Fields left out at the end stay 0. For a datetime from year to second, "2024-01-31" is
        // thus midnight, but "2024" fails in check_fields because its month is 0.
        int slot = first + k;
        long v = s.value[k];
        if (slot == 6) v = frac_units(v, s.digits[k]);
        field[slot] = v;
    }
    (void)fd;
    return check_fields(field, first, last, interval);
}

int format_slots(const long field[DT_SLOTS], int qual, char* buf, int size, bool interval,
                 short neg) {
    qual_range r = qual_split(qual);
    if (!r.valid) return err_bad_datetime;
    char tmp[96];
    int k = 0;
    if (interval && neg) tmp[k++] = '-';
    for (int s = r.first; s <= r.last; s++) {
        if (s > r.first) tmp[k++] = slot_sep[s];
        long v = field[s];
        if (s == 6) {
            // The value is in 10^-5 units, so 12345 shown with 3 digits loses two and prints as
            // 123.
            long units = v;
            for (int d = 5; d > r.frac_digits; d--)
                units /= 10;
            // Padding keeps the leading zeros: 5000 units, or .05, with 3 digits is 50 and must
            // print as 050.
            k += std::snprintf(tmp + k, sizeof tmp - k, "%0*ld", r.frac_digits, units);
        } else if (s == r.first && interval) {
            // An interval's first field is a count and not a clock value, so it is printed without
            // padding.
            k += std::snprintf(tmp + k, sizeof tmp - k, "%ld", v);
        } else if (s == 0) {
            k += std::snprintf(tmp + k, sizeof tmp - k, "%04ld", v);
        } else {
            k += std::snprintf(tmp + k, sizeof tmp - k, "%02ld", v);
        }
        // Stops while at least 24 bytes are left, enough for a separator, a 64-bit long with its
        // sign and the null.
        if (k >= static_cast<int>(sizeof tmp) - 24) return err_value_too_long;
    }
    if (k >= size) return err_value_too_long;
    std::memcpy(buf, tmp, k + 1);
    return 0;
}

} // namespace

int dt_parse_fields(const char* text, int len, int* qual, long field[DT_SLOTS]) {
    return parse_slots(text, len, qual, field, false, nullptr);
}

int dt_format_fields(const long field[DT_SLOTS], int qual, char* buf, int size) {
    return format_slots(field, qual, buf, size, false, 0);
}

// Date, time and fraction come from one clock reading, so they belong to the same instant; two
// readings could fall on either side of a second.
void dt_now_fields(long field[DT_SLOTS]) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tmv;
    localtime_r(&ts.tv_sec, &tmv);
    field[0] = tmv.tm_year + 1900;
    field[1] = tmv.tm_mon + 1;
    field[2] = tmv.tm_mday;
    field[3] = tmv.tm_hour;
    field[4] = tmv.tm_min;
    field[5] = tmv.tm_sec;
    // Nanoseconds to 10^-5 seconds: 123456789 becomes 12345.
    field[6] = ts.tv_nsec / 10000;
}

// Slots before the source's first come from the current time, and those after its last get their
// lowest value. March 15 as month to day, extended to year to second, takes this year and time
// 00:00:00. An invalid src_qual takes the whole range from the clock. Each slot is read before it
// is written, so src and dst may be the same array.
void dt_extend_fields(const long src[DT_SLOTS], int src_qual, long dst[DT_SLOTS], int dst_qual) {
    qual_range s = qual_split(src_qual), d = qual_split(dst_qual);
    long now[DT_SLOTS];
    dt_now_fields(now);
    for (int k = 0; k < DT_SLOTS; k++) {
        if (k < d.first || k > d.last)
            dst[k] = 0;
        else if (s.valid && k >= s.first && k <= s.last)
            dst[k] = src[k];
        else if (!s.valid || k < s.first)
            dst[k] = now[k];
        else
            dst[k] = (k == 1 || k == 2) ? 1 : 0;
    }
    if (d.last == 6 && d.frac_digits < 5) {
        long scale = 1;
        for (int k = d.frac_digits; k < 5; k++)
            scale *= 10;
        // For 3 digits scale is 100, and 12345 becomes 12300, so digits that would not be shown do
        // not linger in the value.
        dst[6] = dst[6] / scale * scale;
    }
}

int inv_parse_fields(const char* text, int len, int* qual, short* neg, long field[DT_SLOTS]) {
    return parse_slots(text, len, qual, field, true, neg);
}

int inv_format_fields(const long field[DT_SLOTS], short neg, int qual, char* buf, int size) {
    return format_slots(field, qual, buf, size, true, neg);
}

// Writes the fields side by side as one number: 3 days 04:05:06 becomes 3040506, and 12:30 as hour
// to minute becomes 123000.
int tv_fields_to_dec(const long field[DT_SLOTS], short neg, int qual, dec_t* out) {
    qual_range r = qual_split(qual);
    if (!r.valid) return err_bad_datetime;
    // The digits from the first field down to the seconds, then the
    // fraction: the point always follows the seconds.
    char text[96];
    int k = 0;
    if (neg) text[k++] = '-';
    // A qualifier of just a fraction still starts at the seconds, which gives the point a 0 to
    // stand after.
    int top = r.first < 5 ? r.first : 5;
    for (int s = top; s <= 5; s++) {
        long v = s >= r.first && s <= r.last ? field[s] : 0;
        // A minus sign in the middle of the digits would spoil the number; the sign belongs in neg
        // alone.
        if (v < 0) return err_bad_datetime;
        k += std::snprintf(text + k, sizeof text - k, s == top ? "%ld" : "%02ld", v);
    }
    if (r.last == 6) {
        if (field[6] < 0 || field[6] > 99999) return err_bad_datetime;
        k += std::snprintf(text + k, sizeof text - k, ".%05ld", field[6]);
    }
    return dec_from_text(text, k, out) == 0 ? 0 : err_bad_datetime;
}

// The reverse of tv_fields_to_dec, with the same layout. Digits that fall outside the qualifier
// are an error and are not dropped.
int tv_fields_from_dec(const dec_t* value, int qual, bool interval, long field[DT_SLOTS],
                       short* neg) {
    qual_range r = qual_split(qual);
    if (!r.valid || dec_is_null(value)) return err_bad_datetime;
    char text[2 * DECSIZE + 300];
    if (dec_to_text(value, text, sizeof text, 5) != 0) return err_bad_datetime;
    const char* p = text;
    bool minus = *p == '-';
    if (minus) p++;
    if (minus && !interval) return err_bad_datetime;
    const char* point = std::strchr(p, '.');
    int whole = static_cast<int>(point - p);
    for (int k = 0; k < DT_SLOTS; k++)
        field[k] = 0;
    // Two digits a field from the seconds up; the first field takes the rest.
    int end = whole;
    int top = r.first < 5 ? r.first : 5;
    for (int s = 5; s >= top; s--) {
        // For 3040506 from day to second, the cuts from the right are 06, 05 and 04, and the day
        // takes the 3 that is left. When the digits run out, begin and end are both 0 and the
        // field is 0.
        int begin = s == top ? 0 : (end >= 2 ? end - 2 : 0);
        // Tested before the digits are added up, so a very long number is refused without being
        // computed.
        if (s == top && end - begin > 10) return err_bad_datetime;
        long v = 0;
        for (int i = begin; i < end; i++)
            v = v * 10 + (p[i] - '0');
        if (s >= r.first && s <= r.last)
            field[s] = v;
        else if (v != 0)
            return err_bad_datetime; // digits outside the qualifier
        end = begin;
    }
    // Read directly as 10^-5 units, which is right just with exactly five digits after the point;
    // hence the 5 passed to dec_to_text.
    long frac = std::strtol(point + 1, nullptr, 10);
    if (r.last == 6)
        field[6] = frac;
    else if (frac != 0)
        return err_bad_datetime;
    if (neg) *neg = minus ? 1 : 0;
    // Cutting in pairs can give values such as 75 minutes, so the ranges are still checked here.
    return check_fields(field, r.first, r.last, interval);
}

// Normalises interval fields into one count of the smallest unit of its
// class (months, or 10^-5 seconds) and splits them again for another
// qualifier of the same class.
int interval_convert(const long src[DT_SLOTS], int sq, long dst[DT_SLOTS], int dq) {
    qual_range s = qual_split(sq), d = qual_split(dq);
    if (!s.valid || !d.valid) return err_bad_datetime;
    // Months have no fixed number of days, so the two classes cannot be turned into each other.
    bool s_months = s.first <= 1, d_months = d.first <= 1;
    if (s_months != d_months) return err_bad_datetime;
    // An interval is of one class: year-month or day-time, never both.
    if ((s_months && s.last > 1) || (d_months && d.last > 1)) return err_bad_datetime;
    // The first two entries count months, the others 10^-5 seconds; the class checks above keep
    // the two scales from being added together.
    static const long long unit[DT_SLOTS] = {
        12, 1, 86400LL * 100000, 3600LL * 100000, 60LL * 100000, 100000, 1};
    long long total = 0, part;
    for (int k = s.first; k <= s.last; k++)
        if (__builtin_mul_overflow(static_cast<long long>(src[k]), unit[k], &part) ||
            __builtin_add_overflow(total, part, &total))
            return err_bad_datetime;
    for (int k = 0; k < DT_SLOTS; k++)
        dst[k] = 0;
    for (int k = d.first; k <= d.last; k++) {
        // A count past long's range (on Windows) is more than any
        // qualifier's leading field holds.
        if (total / unit[k] > LONG_MAX) return err_bad_datetime;
        // The first field takes as much as it can and the rest moves down: 1 day 12 hours as hour
        // to minute gives 36 hours and 0 minutes.
        dst[k] = static_cast<long>(total / unit[k]);
        // What remains after the last slot is dropped, so 90 seconds converted to minutes gives 1.
        total %= unit[k];
    }
    if (d.last == 6) {
        long scale = 1;
        for (int k = d.frac_digits; k < 5; k++)
            scale *= 10;
        dst[6] = dst[6] / scale * scale;
    }
    return 0;
}

// The value library's DATETIME and INTERVAL calls (datetime.h). A datetime
// is worked on with all its fields, year to fraction(5): fields its
// qualifier lacks above its first come from the current date and time, and
// those below its last are the lowest (month and day 1, the others 0). An
// interval is worked on as one signed count of its class's smallest unit:
// months for year-month intervals, 10^-5 seconds for day-time ones. A
// result takes the qualifier of the variable it goes to (set before the
// call; a zero qualifier takes the operand's); a null operand gives a null
// result.
#include "runtime/incl/sqlhdr.h"

#include "runtime/decnum.h"
#include "runtime/errors.h"
#include "runtime/guard.h"
#include "runtime/timevals.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Every datetime is widened to this qualifier before any arithmetic or formatting, so the code in
// between can use all seven slots without asking what the variable holds.
const int full_qual = TU_DTENCODE(TU_YEAR, TU_F5);
// Slots 0 and 1 count months, slots 2 to 6 count 10^-5 seconds (a day is 8,640,000,000). The two
// groups must not be added together, which is why inv_qual_ok refuses a qualifier that spans slots
// 1 and 2.
const long long unit[DT_SLOTS] = {12,     1, 86400LL * 100000, 3600LL * 100000, 60LL * 100000,
                                  100000, 1};
const char* const month_names[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
const char* const day_names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// Gives 1 for n of 0 or less. Callers here stay at 9 or below, far from overflow.
long long power10(int n) {
    long long p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

bool dt_qual_ok(int q) {
    return qual_split(q).valid && TU_START(q) <= TU_END(q);
}

// Cuts a fraction to the digits of the qualifier, as extending does.
void cut_fraction(long f[DT_SLOTS], int q) {
    // Slot 6 holds the fraction at five digits whatever the qualifier says, so cutting means
    // zeroing the low digits: with 3 fraction digits the scale is 100 and 12345 becomes 12300.
    qual_range r = qual_split(q);
    if (r.last == 6) {
        long scale = static_cast<long>(power10(5 - r.frac_digits));
        f[6] = f[6] / scale * scale;
    }
}

// Digits the first field of an interval qualifier may have.
int lead_digits(int q) {
    // The length counts the first field's digits plus the distance from start to end, so taking
    // the distance away leaves the first field. TU_IENCODE(9, TU_DAY, TU_F5), the default in
    // dtsub, gives 9 again.
    return TU_LEN(q) - (TU_END(q) - TU_START(q));
}

// An interval qualifier of one class (year-month or day-time) whose first
// field has 1 to 9 digits.
bool inv_qual_ok(int q) {
    qual_range r = qual_split(q);
    // A span from year or month down into days is refused because a month has no fixed number of
    // days, so no single unit could count it.
    if (!r.valid || TU_START(q) > TU_END(q) || (r.first <= 1 && r.last >= 2)) return false;
    int lead = lead_digits(q);
    return lead >= 1 && lead <= 9;
}

// The error for a text that does not read as a value of qual: a character
// that belongs in no such text, more fields than the qualifier has, or a
// field out of its range.
int text_error(const char* text, int qual) {
    // Called once parsing has already failed, so it only picks the most fitting code. Whatever is
    // neither a stray character nor a surplus field, an empty text included, ends as a range
    // error: "2024-13-01" for year to day has three fields and so falls through to that.
    qual_range r = qual_split(qual);
    int fields = 0;
    bool in_number = false;
    for (const char* p = text; *p; p++) {
        if (std::isdigit(static_cast<unsigned char>(*p))) {
            if (!in_number) fields++;
            in_number = true;
        } else if (std::strchr("-: .", *p)) {
            in_number = false;
        } else {
            return err_bad_datetime;
        }
    }
    if (fields > r.last - r.first + 1) return err_dt_extra;
    return err_dt_field_range;
}

// All fields of a datetime (year to fraction(5)).
int dt_full(const dtime_t* d, long full[DT_SLOTS]) {
    // The null test is left to the callers, which make it before coming here.
    if (!dt_qual_ok(d->dt_qual)) return err_dt_qualifier;
    long f[DT_SLOTS];
    if (tv_fields_from_dec(&d->dt_dec, d->dt_qual, false, f, nullptr) != 0) return err_bad_datetime;
    dt_extend_fields(f, d->dt_qual, full, full_qual);
    return 0;
}

// Stores the fields of full that out's qualifier holds.
int dt_store(const long full[DT_SLOTS], dtime_t* out) {
    if (!dt_qual_ok(out->dt_qual)) return err_dt_qualifier;
    // The year is checked on the full fields, before extending, so an impossible year is refused
    // even when out's qualifier does not hold the year.
    if (full[0] < 1 || full[0] > 9999) return err_dt_result_range;
    long g[DT_SLOTS];
    dt_extend_fields(full, full_qual, g, out->dt_qual);
    return tv_fields_to_dec(g, 0, out->dt_qual, &out->dt_dec) == 0 ? 0 : err_dt_result_range;
}

// An interval as a signed count of its class's unit.
int inv_total(const intrvl_t* v, bool* months, long long* total) {
    if (!inv_qual_ok(v->in_qual)) return err_dt_qualifier;
    long f[DT_SLOTS];
    short neg = 0;
    if (tv_fields_from_dec(&v->in_dec, v->in_qual, true, f, &neg) != 0) return err_bad_datetime;
    qual_range r = qual_split(v->in_qual);
    *months = r.first <= 1;
    long long t = 0, part;
    // Adds up field times unit: 2 days 3 hours is 2 * 8,640,000,000 + 3 * 360,000,000 =
    // 18,360,000,000. Nine digits of days alone come to about 8.64e18, close under the long long
    // limit of about 9.22e18, so both steps are checked.
    for (int k = r.first; k <= r.last; k++)
        if (__builtin_mul_overflow(static_cast<long long>(f[k]), unit[k], &part) ||
            __builtin_add_overflow(t, part, &t))
            return err_dt_overflow;
    *total = neg ? -t : t;
    return 0;
}

// Splits a count into out's qualifier (cutting what lies below its last
// field); the first field must fit its digits.
int inv_store(long long total, bool months, intrvl_t* out) {
    int q = out->in_qual;
    if (!inv_qual_ok(q)) return err_dt_qualifier;
    qual_range r = qual_split(q);
    // Months cannot be turned into seconds or back, so the class of the count must match the class
    // of the target.
    if ((r.first <= 1) != months) return err_dt_incompatible;
    bool neg = total < 0;
    // The magnitude is formed in unsigned arithmetic because negating the lowest long long would
    // overflow.
    unsigned long long t = neg ? 0ULL - static_cast<unsigned long long>(total)
                               : static_cast<unsigned long long>(total);
    long f[DT_SLOTS] = {0, 0, 0, 0, 0, 0, 0};
    // The first field takes as much as it can and each later one gets the remainder, which keeps
    // the later ones in their normal range. 90 minutes (540,000,000) into hour to minute gives 1
    // and 30; into minute to minute it gives 90. What remains after the last field is dropped.
    for (int k = r.first; k <= r.last; k++) {
        unsigned long long v = t / static_cast<unsigned long long>(unit[k]);
        t %= static_cast<unsigned long long>(unit[k]);
        // Only the first field has no larger field to carry into, so it alone can be too big: with
        // two digits the limit is 100. The test comes before the value is narrowed to long.
        if (k == r.first && v >= static_cast<unsigned long long>(power10(lead_digits(q))))
            return err_dt_overflow;
        f[k] = static_cast<long>(v);
    }
    // The cut works on the magnitude, so it goes toward zero for negative intervals too: -1.19
    // seconds kept to one digit becomes -1.1.
    if (r.last == 6) {
        long scale = static_cast<long>(power10(5 - r.frac_digits));
        f[6] = f[6] / scale * scale;
    }
    // Cutting can leave nothing of a negative interval, such as -30 seconds stored as hour to
    // minute. The sign is then dropped so that no minus zero is stored.
    bool zero = true;
    for (long x : f)
        zero = zero && x == 0;
    return tv_fields_to_dec(f, neg && !zero ? 1 : 0, q, &out->in_dec) == 0 ? 0 : err_dt_overflow;
}

// A datetime's fields as one count of 10^-5 seconds from day 0; false when
// the fields are no date (31 April) or the count does not fit, as a value
// whose bytes came from outside may be.
bool dt_units(const long f[DT_SLOTS], long long* out) {
    // Day 0 is 31 December 1899, as the bounds below imply, so earlier dates give negative counts.
    long days =
        date_from_ymd(static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]));
    // LONG_MIN is how date_from_ymd reports fields that are no date. It must be caught before the
    // multiplication uses it as a day count.
    if (days == LONG_MIN) return false;
    long long u = 0, part;
    if (__builtin_mul_overflow(static_cast<long long>(days), unit[2], &u)) return false;
    for (int k = 3; k < DT_SLOTS; k++)
        if (__builtin_mul_overflow(static_cast<long long>(f[k]), unit[k], &part) ||
            __builtin_add_overflow(u, part, &u))
            return false;
    *out = u;
    return true;
}

// The reverse of dt_units. The caller must have checked u against first_unit and end_unit, since
// no range is tested here.
void dt_from_units(long long u, long f[DT_SLOTS]) {
    long long days = u / unit[2], rest = u % unit[2];
    // Division truncates toward zero, so a count before day 0 leaves a negative rest. Borrowing a
    // day makes the time of day positive: -1 becomes day -1 with rest 8,639,999,999, that is 30
    // December 1899 23:59:59.99999.
    if (rest < 0) {
        rest += unit[2];
        days--;
    }
    int y, m, d;
    date_to_ymd(static_cast<long>(days), &y, &m, &d);
    f[0] = y;
    f[1] = m;
    f[2] = d;
    for (int k = 3; k < DT_SLOTS; k++) {
        f[k] = static_cast<long>(rest / unit[k]);
        rest %= unit[k];
    }
}

// 1 January 1 and the day after 31 December 9999 in 10^-5 seconds.
constexpr long long first_unit = -693594LL * 86400 * 100000;
// This bound is exclusive: the last fraction of 31 December 9999 is one less.
constexpr long long end_unit = (2958464LL + 1) * 86400 * 100000;

// d plus (sign 1) or minus (sign -1) the interval i, into r.
int add_interval(dtime_t* d, intrvl_t* i, dtime_t* r, int sign) {
    if (d == nullptr || i == nullptr || r == nullptr) return err_bad_argument;
    if (dec_is_null(&d->dt_dec) || dec_is_null(&i->in_dec)) {
        dec_set_null(&r->dt_dec);
        return 0;
    }
    long f[DT_SLOTS];
    // Both operands are read into locals before r is written, so r may be the same variable as d.
    int rc = dt_full(d, f);
    if (rc != 0) return rc;
    bool months;
    long long total;
    rc = inv_total(i, &months, &total);
    if (rc != 0) return rc;
    if (r->dt_qual == 0) r->dt_qual = d->dt_qual;
    if (months) {
        // Months are counted from year 0 with January as 0, so 12 is January of year 1 and 119999
        // is December 9999. November 2023 plus 3 months is 24286 + 3 = 24289, which splits into
        // year 2024 and month 24289 % 12 + 1 = 2. Day and time of day stay as they are.
        long long m = f[0] * 12LL + (f[1] - 1) + sign * total;
        if (m < 12 || m >= 10000LL * 12) return err_dt_result_range;
        f[0] = static_cast<long>(m / 12);
        f[1] = static_cast<long>(m % 12 + 1);
        // The day must still be in the month: 31 January plus a month is no date.
        if (date_from_ymd(static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2])) ==
            LONG_MIN)
            return err_dt_result_range;
    } else {
        long long u, moved;
        if (!dt_units(f, &u)) return err_bad_datetime;
        // The range test also guarantees what dt_from_units relies on, a result between year 1 and
        // year 9999.
        if (__builtin_add_overflow(u, sign * total, &moved) || moved < first_unit ||
            moved >= end_unit)
            return err_dt_result_range;
        dt_from_units(moved, f);
    }
    // Fields below r's last are cut only now, after the arithmetic, so they still take part in
    // carries.
    return dt_store(f, r);
}

// Output bounded by its size: appends as long as room is left.
struct bounded {
    char* out;
    int size;
    int n = 0;
    bool cut = false;
    void put(const char* s) {
        for (; *s; s++) {
            // One place is kept back for the terminator that end() writes.
            if (n + 1 < size)
                out[n++] = *s;
            else
                cut = true;
        }
    }
    void num(long v, int width) {
        char b[32];
        std::snprintf(b, sizeof b, "%0*ld", width, v);
        put(b);
    }
    // Must be called after the last put, since nothing else terminates the text. A text that was
    // cut is still terminated, and the error code tells the caller it is incomplete.
    int end() {
        if (size > 0) out[n] = '\0';
        return cut ? err_value_too_long : 0;
    }
};

int format_fields(const long f[DT_SLOTS], int frac_digits, bool interval, bool neg, char* out,
                  int len, const char* fmt) {
    bounded b{out, len};
    // The fields hold magnitudes, so the sign is written once in front of the whole text, wherever
    // the format puts its numbers.
    if (interval && neg) b.put("-");
    for (const char* p = fmt; *p; p++) {
        // A percent sign at the very end names nothing and is copied as it is; this also keeps the
        // step to the next character below inside the format.
        if (*p != '%' || p[1] == '\0') {
            char c[2] = {*p, '\0'};
            b.put(c);
            continue;
        }
        char c = *++p;
        switch (c) {
        case 'Y':
            // Interval fields are counts without a fixed width, so they are not padded, whereas a
            // datetime year gets four digits.
            b.num(f[0], interval ? 1 : 4);
            break;
        case 'y':
            b.num(f[0] % 100, 2);
            break;
        case 'm':
            b.num(f[1], interval ? 1 : 2);
            break;
        case 'b':
        case 'h':
            // Adding 11 turns months 1 to 12 into indexes 0 to 11 and keeps a month of 0, possible
            // in an interval, from giving a negative index.
            b.put(std::string(month_names[(f[1] + 11) % 12], 3).c_str());
            break;
        case 'B':
            b.put(month_names[(f[1] + 11) % 12]);
            break;
        case 'd':
            b.num(f[2], interval ? 1 : 2);
            break;
        case 'e': {
            char s[8];
            std::snprintf(s, sizeof s, "%2ld", f[2]);
            b.put(s);
            break;
        }
        case 'a':
        case 'A': {
            // An interval has no calendar day to look up, so index 0 is used and date_from_ymd is
            // not called.
            int w = interval ? 0 : date_weekday(date_from_ymd(int(f[0]), int(f[1]), int(f[2])));
            b.put(c == 'A' ? day_names[w] : std::string(day_names[w], 3).c_str());
            break;
        }
        case 'j':
            // For a datetime this is the day of the year, counted from 1: 1 February gives 32,
            // printed as 032. For an interval it is the day field itself.
            b.num(interval ? f[2]
                           : date_from_ymd(int(f[0]), int(f[1]), int(f[2])) -
                                 date_from_ymd(int(f[0]), 1, 1) + 1,
                  3);
            break;
        case 'H':
            b.num(f[3], interval ? 1 : 2);
            break;
        case 'I':
            // Twelve-hour clock: hours 0 and 12 both show as 12, and 13 shows as 01.
            b.num(f[3] % 12 == 0 ? 12 : f[3] % 12, 2);
            break;
        case 'p':
            b.put(f[3] < 12 ? "AM" : "PM");
            break;
        case 'M':
            b.num(f[4], 2);
            break;
        case 'S':
            b.num(f[5], 2);
            break;
        case 'F': {
            // A digit from 1 to 5 after F overrides the number of digits the qualifier has.
            int digits = frac_digits;
            if (p[1] >= '1' && p[1] <= '5') digits = *++p - '0';
            // Dropping low digits and padding to the width keeps leading zeros: 04500 at 3 digits
            // is 4500 / 100 = 45, printed as 045.
            b.num(f[6] / static_cast<long>(power10(5 - digits)), digits);
            break;
        }
        case '%':
            b.put("%");
            break;
        default: {
            // An unknown directive is copied through with its percent sign instead of failing,
            // unlike in scan_format.
            char s[3] = {'%', c, '\0'};
            b.put(s);
            break;
        }
        }
    }
    return b.end();
}

// Reads the fields a format names from input: given[k] tells which were.
int scan_format(const char* input, const char* fmt, long f[DT_SLOTS], bool given[DT_SLOTS],
                bool* neg, bool interval) {
    for (int k = 0; k < DT_SLOTS; k++) {
        f[k] = 0;
        given[k] = false;
    }
    *neg = false;
    const char* s = input;
    bool pm = false, have_pm = false;
    auto skip_blanks = [&]() {
        while (*s == ' ' || *s == '\t')
            s++;
    };
    // Reading stops at max_digits, which lets fields stand side by side: "20240131" reads with
    // %Y%m%d. At least one digit is required.
    auto read_number = [&](int max_digits, long* v, int* digits) {
        skip_blanks();
        // One minus sign is accepted for the whole interval, before whichever number carries it; a
        // second one then fails as a missing digit.
        if (interval && *s == '-' && !*neg) {
            *neg = true;
            s++;
        }
        long x = 0;
        int n = 0;
        while (std::isdigit(static_cast<unsigned char>(*s)) && n < max_digits) {
            x = x * 10 + (*s++ - '0');
            n++;
        }
        *v = x;
        if (digits) *digits = n;
        return n > 0;
    };
    for (const char* p = fmt; *p; p++) {
        // A blank in the format matches any run of blanks in the input, including none.
        if (*p == ' ' || *p == '\t') {
            skip_blanks();
            continue;
        }
        if (*p != '%' || p[1] == '\0') {
            if (*s != *p) return *s == '\0' ? err_bad_datetime : err_bad_datetime;
            s++;
            continue;
        }
        char c = *++p;
        long v = 0;
        int digits = 0;
        int slot = -1;
        // Interval fields may have up to nine digits, since a count such as 90 minutes need not
        // fit the clock.
        int width = interval ? 9 : 2;
        switch (c) {
        case 'Y':
            slot = 0;
            width = interval ? 9 : 4;
            break;
        case 'y':
            slot = 0;
            width = 2;
            break;
        case 'm':
            slot = 1;
            break;
        case 'd':
        case 'e':
            slot = 2;
            break;
        case 'H':
        case 'I':
            slot = 3;
            break;
        case 'M':
            slot = 4;
            break;
        case 'S':
            slot = 5;
            break;
        case 'F':
            slot = 6;
            width = 5;
            // The digit after F limits how many digits are read; fewer are accepted and scaled up
            // below.
            if (p[1] >= '1' && p[1] <= '5') width = *++p - '0';
            break;
        case 'b':
        case 'B':
        case 'h': {
            skip_blanks();
            const char* w = s;
            while (std::isalpha(static_cast<unsigned char>(*s)))
                s++;
            int m = 0;
            // Only the first three letters are compared, without regard to case, so short and full
            // names both match. A word of fewer than three letters leaves m at 0 and fails.
            for (int k = 0; k < 12 && s - w >= 3; k++)
                if (strncasecmp(w, month_names[k], 3) == 0) m = k + 1;
            if (m == 0) return err_dt_field_range;
            f[1] = m;
            given[1] = true;
            continue;
        }
        case 'a':
        case 'A':
            // The day name is skipped without being compared to the date.
            skip_blanks();
            while (std::isalpha(static_cast<unsigned char>(*s)))
                s++;
            continue;
        case 'p':
            skip_blanks();
            if (strncasecmp(s, "AM", 2) == 0 || strncasecmp(s, "PM", 2) == 0) {
                pm = std::toupper(static_cast<unsigned char>(*s)) == 'P';
                have_pm = true;
                s += 2;
                continue;
            }
            return err_bad_datetime;
        case '%':
            if (*s++ != '%') return err_bad_datetime;
            continue;
        default:
            return err_bad_datetime;
        }
        if (!read_number(width, &v, &digits)) return err_bad_datetime;
        // Two-digit years pivot at 50: 49 becomes 2049 and 50 becomes 1950.
        if (slot == 0 && c == 'y') v += v < 50 ? 2000 : 1900;
        // The digits are those after the decimal point, so they are scaled to five places: "5"
        // becomes 50000 and "05" becomes 5000.
        if (slot == 6) v *= static_cast<long>(power10(5 - digits));
        // If a format names a field twice, the later value wins.
        f[slot] = v;
        given[slot] = true;
    }
    skip_blanks();
    if (*s != '\0') return err_dt_extra;
    // Applied after the loop because the AM or PM mark may stand before the hour. 12 AM becomes 0,
    // 12 PM stays 12 and 3 PM becomes 15; without an hour the mark has no effect.
    if (have_pm && given[3]) {
        if (f[3] < 1 || f[3] > 12) return err_dt_field_range;
        f[3] = f[3] % 12 + (pm ? 12 : 0);
    }
    return 0;
}

} // namespace

extern "C" {

void dtcurrent(dtime_t* d) try {
    if (d == nullptr) return;
    long now[DT_SLOTS];
    dt_now_fields(now);
    if (d->dt_qual == 0) d->dt_qual = static_cast<short>(TU_DTENCODE(TU_YEAR, TU_F3));
    dt_store(now, d);
}
// The function body is a try block, which needs a handler, and this macro supplies it. The
// dtcurrent form has no return value to give; the calls below pass the code to return.
ENTRY_GUARD

int dtcvasc(char* str, dtime_t* d) try {
    if (str == nullptr || d == nullptr) return err_bad_argument;
    // The parser is given the address of this copy, so it cannot change the qualifier in the
    // caller's variable.
    int q = d->dt_qual;
    if (!dt_qual_ok(q)) return err_dt_qualifier;
    long f[DT_SLOTS];
    if (dt_parse_fields(str, static_cast<int>(std::strlen(str)), &q, f) != 0)
        return text_error(str, q);
    cut_fraction(f, q);
    return tv_fields_to_dec(f, 0, q, &d->dt_dec) == 0 ? 0 : err_dt_field_range;
}
ENTRY_GUARD_RETURN(err_no_memory)

int dttoasc(dtime_t* d, char* str) try {
    if (d == nullptr || str == nullptr) return err_bad_argument;
    if (dec_is_null(&d->dt_dec)) {
        str[0] = '\0';
        return 0;
    }
    if (!dt_qual_ok(d->dt_qual)) return err_dt_qualifier;
    long f[DT_SLOTS];
    if (tv_fields_from_dec(&d->dt_dec, d->dt_qual, false, f, nullptr) != 0) return err_bad_datetime;
    // Formatting goes to a local buffer first, so str is written only on success. No size is
    // passed in, so the caller must provide enough room.
    char buf[96];
    int rc = dt_format_fields(f, d->dt_qual, buf, sizeof buf);
    if (rc == 0) std::memcpy(str, buf, std::strlen(buf) + 1);
    return rc;
}
ENTRY_GUARD_RETURN(err_no_memory)

int dtcvfmtasc(char* input, char* fmt, dtime_t* d) try {
    if (input == nullptr || fmt == nullptr || d == nullptr) return err_bad_argument;
    if (!dt_qual_ok(d->dt_qual)) return err_dt_qualifier;
    long f[DT_SLOTS];
    bool given[DT_SLOTS], neg;
    int rc = scan_format(input, fmt, f, given, &neg, false);
    if (rc != 0) return rc;
    // The fields found may have gaps. With "%Y %H" the span is year to hour, and the month and day
    // between them become 1, since 0 would be no date.
    int first = -1, last = -1;
    for (int k = 0; k < DT_SLOTS; k++)
        if (given[k]) {
            if (first < 0) first = k;
            last = k;
        }
    if (first < 0) return err_bad_datetime;
    // The fields from the first given to the last, the missing ones lowest.
    for (int k = first; k <= last; k++)
        if (!given[k] && (k == 1 || k == 2)) f[k] = 1;
    static const long limit[DT_SLOTS] = {9999, 12, 31, 23, 59, 59, 99999};
    for (int k = first; k <= last; k++)
        if (f[k] > limit[k] || ((k == 1 || k == 2) && f[k] == 0) || (k == 0 && f[k] == 0))
            return err_dt_field_range;
    long full[DT_SLOTS];
    // The source qualifier describes what the format gave, not what d holds. Extending from it
    // fills the fields above the first from the current date and those below the last with their
    // lowest values.
    int src = qual_make(first, last, 5, false, 0);
    dt_extend_fields(f, src, full, full_qual);
    // The limits above let 31 pass for any month, so the completed date is checked here. A format
    // with only %d can thus fail or pass depending on the current month.
    if (date_from_ymd(int(full[0]), int(full[1]), int(full[2])) == LONG_MIN)
        return err_dt_field_range;
    return dt_store(full, d);
}
ENTRY_GUARD_RETURN(err_no_memory)

int dttofmtasc(dtime_t* d, char* output, int len, char* fmt) try {
    if (d == nullptr || output == nullptr || fmt == nullptr || len <= 0) return err_bad_argument;
    if (dec_is_null(&d->dt_dec)) {
        output[0] = '\0';
        return 0;
    }
    long full[DT_SLOTS];
    // The widened fields let the format name ones the variable does not hold, while the default
    // digits of %F still come from the variable's own qualifier.
    int rc = dt_full(d, full);
    if (rc != 0) return rc;
    return format_fields(full, qual_split(d->dt_qual).frac_digits, false, false, output, len, fmt);
}
ENTRY_GUARD_RETURN(err_no_memory)

int dtextend(dtime_t* in, dtime_t* out) try {
    if (in == nullptr || out == nullptr) return err_bad_argument;
    // Set before the null test, so a null result also gets a qualifier.
    if (out->dt_qual == 0) out->dt_qual = in->dt_qual;
    if (dec_is_null(&in->dt_dec)) {
        dec_set_null(&out->dt_dec);
        return 0;
    }
    long full[DT_SLOTS];
    int rc = dt_full(in, full);
    return rc != 0 ? rc : dt_store(full, out);
}
ENTRY_GUARD_RETURN(err_no_memory)

int dtsub(dtime_t* d1, dtime_t* d2, intrvl_t* inv) try {
    if (d1 == nullptr || d2 == nullptr || inv == nullptr) return err_bad_argument;
    if (inv->in_qual == 0) inv->in_qual = static_cast<short>(TU_IENCODE(9, TU_DAY, TU_F5));
    if (dec_is_null(&d1->dt_dec) || dec_is_null(&d2->dt_dec)) {
        dec_set_null(&inv->in_dec);
        return 0;
    }
    long a[DT_SLOTS], b[DT_SLOTS];
    int rc = dt_full(d1, a);
    if (rc == 0) rc = dt_full(d2, b);
    if (rc != 0) return rc;
    if (!inv_qual_ok(inv->in_qual)) return err_dt_qualifier;
    // The qualifier of inv alone decides whether the difference is counted in months or in time.
    bool months = qual_split(inv->in_qual).first <= 1;
    long long total, ua, ub;
    // Only year and month count here; days are ignored, so 31 January to 1 February is one month.
    if (months)
        total = (a[0] * 12LL + a[1]) - (b[0] * 12LL + b[1]);
    else if (!dt_units(a, &ua) || !dt_units(b, &ub) || __builtin_sub_overflow(ua, ub, &total))
        return err_bad_datetime;
    return inv_store(total, months, inv);
}
ENTRY_GUARD_RETURN(err_no_memory)

int dtaddinv(dtime_t* d, intrvl_t* i, dtime_t* r) try { return add_interval(d, i, r, 1); }
ENTRY_GUARD_RETURN(err_no_memory)

int dtsubinv(dtime_t* d, intrvl_t* i, dtime_t* r) try { return add_interval(d, i, r, -1); }
ENTRY_GUARD_RETURN(err_no_memory)

int incvasc(char* str, intrvl_t* i) try {
    if (str == nullptr || i == nullptr) return err_bad_argument;
    int q = i->in_qual;
    if (!inv_qual_ok(q)) return err_dt_qualifier;
    // The first field may have no more digits than the qualifier gives it.
    const char* p = str;
    while (*p == ' ')
        p++;
    if (*p == '-') p++;
    // Tested before parsing so that too long a first field gets its own error: "123:00" for a
    // two-digit hour is refused here.
    if (static_cast<int>(std::strspn(p, "0123456789")) > lead_digits(q)) return err_dt_first_digits;
    long f[DT_SLOTS];
    short neg = 0;
    if (inv_parse_fields(str, static_cast<int>(std::strlen(str)), &q, &neg, f) != 0)
        return text_error(str, q);
    cut_fraction(f, q);
    return tv_fields_to_dec(f, neg, q, &i->in_dec) == 0 ? 0 : err_dt_field_range;
}
ENTRY_GUARD_RETURN(err_no_memory)

int intoasc(intrvl_t* i, char* str) try {
    if (i == nullptr || str == nullptr) return err_bad_argument;
    if (dec_is_null(&i->in_dec)) {
        str[0] = '\0';
        return 0;
    }
    if (!inv_qual_ok(i->in_qual)) return err_dt_qualifier;
    long f[DT_SLOTS];
    short neg = 0;
    if (tv_fields_from_dec(&i->in_dec, i->in_qual, true, f, &neg) != 0) return err_bad_datetime;
    char buf[96];
    int rc = inv_format_fields(f, neg, i->in_qual, buf, sizeof buf);
    if (rc == 0) std::memcpy(str, buf, std::strlen(buf) + 1);
    return rc;
}
ENTRY_GUARD_RETURN(err_no_memory)

int incvfmtasc(char* input, char* fmt, intrvl_t* i) try {
    if (input == nullptr || fmt == nullptr || i == nullptr) return err_bad_argument;
    if (!inv_qual_ok(i->in_qual)) return err_dt_qualifier;
    long f[DT_SLOTS];
    bool given[DT_SLOTS], neg;
    int rc = scan_format(input, fmt, f, given, &neg, true);
    if (rc != 0) return rc;
    bool any_month = given[0] || given[1], any_time = false;
    for (int k = 2; k < DT_SLOTS; k++)
        any_time = any_time || given[k];
    // The flags are equal in two cases: both set, a mix of months and time that cannot be counted
    // in one unit, or both clear, a format that named no field.
    if (any_month == any_time) return any_month ? err_dt_incompatible : err_bad_datetime;
    long long total = 0, part;
    // Fields are summed without a range check, and inv_store spreads the total again: 90 read by
    // %M into hour to minute is stored as 1 hour 30 minutes.
    for (int k = 0; k < DT_SLOTS; k++)
        if (__builtin_mul_overflow(static_cast<long long>(f[k]), unit[k], &part) ||
            __builtin_add_overflow(total, part, &total))
            return err_dt_overflow;
    return inv_store(neg ? -total : total, any_month, i);
}
ENTRY_GUARD_RETURN(err_no_memory)

int intofmtasc(intrvl_t* i, char* output, int len, char* fmt) try {
    if (i == nullptr || output == nullptr || fmt == nullptr || len <= 0) return err_bad_argument;
    if (dec_is_null(&i->in_dec)) {
        output[0] = '\0';
        return 0;
    }
    if (!inv_qual_ok(i->in_qual)) return err_dt_qualifier;
    long f[DT_SLOTS];
    short neg = 0;
    if (tv_fields_from_dec(&i->in_dec, i->in_qual, true, f, &neg) != 0) return err_bad_datetime;
    // The fields go out as they are split in the variable and are not recomputed for the format: 1
    // hour 30 minutes under %M prints 30, not 90.
    return format_fields(f, qual_split(i->in_qual).frac_digits, true, neg != 0, output, len, fmt);
}
ENTRY_GUARD_RETURN(err_no_memory)

// The interval iv times factor, into ov.
static int scale_interval(intrvl_t* iv, long double factor, intrvl_t* ov) {
    if (ov->in_qual == 0) ov->in_qual = iv->in_qual;
    if (dec_is_null(&iv->in_dec)) {
        dec_set_null(&ov->in_dec);
        return 0;
    }
    bool months;
    long long total;
    int rc = inv_total(iv, &months, &total);
    if (rc != 0) return rc;
    long double r = static_cast<long double>(total) * factor;
    // The bound lies just under the long long maximum of about 9.22e18, so llround cannot leave
    // its range. A factor that is infinite or not a number is caught by the isfinite test.
    if (!std::isfinite(static_cast<double>(r)) || std::fabs(static_cast<double>(r)) > 9.2e18)
        return err_dt_overflow;
    // Rounds to the nearest unit, halves away from zero: 5 months times 0.5 is 2.5 and becomes 3.
    // inv_store may then cut further to fit ov's qualifier.
    return inv_store(std::llround(static_cast<double>(r)), months, ov);
}

int invmuldbl(intrvl_t* iv, double num, intrvl_t* ov) try {
    if (iv == nullptr || ov == nullptr) return err_bad_argument;
    return scale_interval(iv, num, ov);
}
ENTRY_GUARD_RETURN(err_no_memory)

int invdivdbl(intrvl_t* iv, double num, intrvl_t* ov) try {
    if (iv == nullptr || ov == nullptr) return err_bad_argument;
    if (num == 0) return err_divide_by_zero;
    // Division goes through the same path as multiplication, with the reciprocal taken in long
    // double to lose less precision.
    return scale_interval(iv, 1.0L / num, ov);
}
ENTRY_GUARD_RETURN(err_no_memory)

int invdivinv(intrvl_t* i1, intrvl_t* i2, double* res) try {
    if (i1 == nullptr || i2 == nullptr || res == nullptr) return err_bad_argument;
    // A double has no null of its own, so a null operand gives NaN with a success code; callers
    // must test for it.
    if (dec_is_null(&i1->in_dec) || dec_is_null(&i2->in_dec)) {
        *res = std::nan("");
        return 0;
    }
    bool m1, m2;
    long long t1, t2;
    int rc = inv_total(i1, &m1, &t1);
    if (rc == 0) rc = inv_total(i2, &m2, &t2);
    if (rc != 0) return rc;
    // Within one class the units cancel in the quotient, so the qualifiers may differ: 90 minutes
    // by 1 hour gives 1.5.
    if (m1 != m2) return err_dt_incompatible;
    if (t2 == 0) return err_divide_by_zero;
    *res = static_cast<double>(t1) / static_cast<double>(t2);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int invextend(intrvl_t* in, intrvl_t* out) try {
    if (in == nullptr || out == nullptr) return err_bad_argument;
    if (out->in_qual == 0) out->in_qual = in->in_qual;
    if (dec_is_null(&in->in_dec)) {
        dec_set_null(&out->in_dec);
        return 0;
    }
    bool months;
    long long total;
    int rc = inv_total(in, &months, &total);
    // Going through the total lets fields carry: 1 day 2 hours into an hour to hour target becomes
    // 26 hours, if its first field has at least two digits.
    return rc != 0 ? rc : inv_store(total, months, out);
}
ENTRY_GUARD_RETURN(err_no_memory)

} // extern "C"

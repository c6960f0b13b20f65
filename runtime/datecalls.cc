// The value library's DATE calls: day numbers (day 0 is 31 December 1899)
// for the years 1 to 9999, their texts in the DBDATE form and through
// masks of "dd", "ddd", "mm", "mmm", "yy" and "yyyy".
#include "runtime/incl/sqlhdr.h"

#include "runtime/errors.h"
#include "runtime/guard.h"
#include "runtime/timevals.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

const char* const day_names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The day numbers of 1 January 1 and 31 December 9999 (constants: other
// files' statics are not yet made when this one's are).
constexpr long first_day = -693594;
constexpr long last_day = 2958464;

bool in_range(long days) {
    return days >= first_day && days <= last_day;
}

// The day number of year, month and day, with the error of the first part
// that is wrong.
int check_ymd(long y, long m, long d, long* days) {
    if (y < 1 || y > 9999) return err_bad_year;
    if (m < 1 || m > 12) return err_bad_date;
    long r = d < 1 || d > 31 ? LONG_MIN : date_from_ymd(int(y), int(m), int(d));
    if (r == LONG_MIN) return err_bad_day;
    *days = r;
    return 0;
}

// One part of a date mask: a number of the given width, or a name.
struct mask_part {
    char what; // 'm', 'd' or 'y'
    bool name; // "mmm" or "ddd": a month or day name
    int width; // digits of a number
};

// The parts of a mask in order; false unless it has a month, day and year.
bool mask_parts(const char* mask, mask_part parts[8], int* count) {
    int n = 0;
    bool have_m = false, have_d = false, have_y = false;
    for (const char* p = mask; *p;) {
        int c = std::tolower(static_cast<unsigned char>(*p));
        int run = 1;
        while (p[run] != '\0' && std::tolower(static_cast<unsigned char>(p[run])) == c)
            run++;
        if ((c == 'm' || c == 'd' || c == 'y') && n < 8) {
            mask_part part{static_cast<char>(c), (c != 'y' && run >= 3),
                           c == 'y' && run >= 3 ? 4 : 2};
            parts[n++] = part;
            have_m |= c == 'm';
            have_d |= c == 'd' && !part.name;
            have_y |= c == 'y';
        }
        p += run;
    }
    *count = n;
    return have_m && have_d && have_y;
}

// A year given with two digits is taken in 1950 to 2049.
long full_year(long y, int digits) {
    return digits <= 2 ? y + (y < 50 ? 2000 : 1900) : y;
}

int parse_with_mask(const char* mask, const char* text, long* days) {
    mask_part parts[8];
    int n;
    if (!mask_parts(mask, parts, &n)) return err_date_mask;
    long y = -1, m = -1, d = -1;
    int y_digits = 4;
    const char* p = text;
    while (*p == ' ')
        p++;
    size_t digits_only = std::strspn(p, "0123456789");
    size_t rest = std::strlen(p);
    while (rest > 0 && p[rest - 1] == ' ')
        rest--;
    int fixed_width = 0;
    for (int i = 0; i < n; i++)
        if (!parts[i].name) fixed_width += parts[i].width;
    // Digits alone: each part takes its width.
    bool fixed = digits_only == rest && static_cast<int>(rest) == fixed_width;
    for (int i = 0; i < n; i++) {
        const mask_part& part = parts[i];
        if (part.name) {
            while (*p && !std::isalpha(static_cast<unsigned char>(*p)))
                p++;
            const char* word = p;
            while (std::isalpha(static_cast<unsigned char>(*p)))
                p++;
            if (part.what == 'd') continue; // a day name says nothing more
            if (p - word < 3) return err_not_a_date;
            m = 0;
            for (int k = 0; k < 12; k++)
                if (strncasecmp(word, month_names[k], 3) == 0) m = k + 1;
            continue;
        }
        if (!fixed)
            while (*p && !std::isdigit(static_cast<unsigned char>(*p))) {
                if (std::isalpha(static_cast<unsigned char>(*p))) return err_not_a_date;
                p++;
            }
        if (!std::isdigit(static_cast<unsigned char>(*p))) return err_not_a_date;
        long v = 0;
        int k = 0;
        while (std::isdigit(static_cast<unsigned char>(*p)) && (!fixed || k < part.width)) {
            if (k < 9) v = v * 10 + (*p - '0');
            k++;
            p++;
        }
        if (k > 9) return part.what == 'y' ? err_bad_year : err_not_a_date;
        if (part.what == 'y') {
            y = v;
            y_digits = k;
        } else if (part.what == 'm') {
            m = v;
        } else {
            d = v;
        }
    }
    for (; *p; p++)
        if (std::isalnum(static_cast<unsigned char>(*p))) return err_not_a_date;
    return check_ymd(full_year(y, y_digits), m, d, days);
}

} // namespace

extern "C" {

int rdatestr(int4 jdate, char* str) try {
    if (str == nullptr) return err_bad_argument;
    if (jdate == INT_MIN) {
        str[0] = '\0';
        return 0;
    }
    if (!in_range(jdate)) return err_date_range;
    char buf[16];
    int rc = date_format(jdate, buf, sizeof buf);
    if (rc != 0) return rc;
    std::memcpy(str, buf, std::strlen(buf) + 1);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int rstrdate(char* str, int4* jdate) try {
    if (str == nullptr || jdate == nullptr) return err_bad_argument;
    size_t len = std::strlen(str);
    if (std::strspn(str, " ") == len) {
        *jdate = INT_MIN;
        return 0;
    }
    long days;
    if (date_parse(str, static_cast<int>(len), &days) == 0) {
        if (!in_range(days)) return err_bad_year;
        *jdate = static_cast<int4>(days);
        return 0;
    }
    // Which part is wrong: read the text with the DBDATE order as a mask.
    char order[3];
    date_order(order);
    char mask[16];
    int k = 0;
    for (char c : order) {
        int w = c == 'y' ? 4 : 2;
        for (int i = 0; i < w; i++)
            mask[k++] = c;
        mask[k++] = '/';
    }
    mask[k - 1] = '\0';
    int rc = parse_with_mask(mask, str, &days);
    return rc == 0 || rc == err_date_mask ? err_not_a_date : rc;
}
ENTRY_GUARD_RETURN(err_no_memory)

int rdefmtdate(int4* jdate, char* fmtstring, char* instring) try {
    if (jdate == nullptr || fmtstring == nullptr || instring == nullptr) return err_bad_argument;
    long days;
    int rc = parse_with_mask(fmtstring, instring, &days);
    if (rc == 0) *jdate = static_cast<int4>(days);
    return rc;
}
ENTRY_GUARD_RETURN(err_no_memory)

int rfmtdate(int4 jdate, char* fmtstring, char* outbuf) try {
    if (fmtstring == nullptr || outbuf == nullptr) return err_bad_argument;
    if (jdate == INT_MIN) {
        outbuf[0] = '\0';
        return 0;
    }
    if (!in_range(jdate)) return err_date_range;
    int y, m, d;
    date_to_ymd(jdate, &y, &m, &d);
    // Every part is written in no more characters than its mask word has.
    char* o = outbuf;
    for (const char* p = fmtstring; *p;) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        int run = 0;
        while (c == 'd' || c == 'm' || c == 'y'
                   ? std::tolower(static_cast<unsigned char>(p[run])) == c
                   : run == 0)
            run++;
        if (c == 'd' && run >= 3) {
            o += std::sprintf(o, "%s", day_names[date_weekday(jdate)]);
        } else if (c == 'd' && run == 2) {
            o += std::sprintf(o, "%02d", d);
        } else if (c == 'm' && run >= 3) {
            o += std::sprintf(o, "%s", month_names[m - 1]);
        } else if (c == 'm' && run == 2) {
            o += std::sprintf(o, "%02d", m);
        } else if (c == 'y' && run >= 4) {
            o += std::sprintf(o, "%04d", y);
            run = 4;
        } else if (c == 'y' && run >= 2) {
            o += std::sprintf(o, "%02d", y % 100);
            run = 2;
        } else {
            *o++ = *p;
            run = 1;
        }
        p += run;
    }
    *o = '\0';
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int rjulmdy(int4 jdate, int2 mdy[3]) try {
    if (mdy == nullptr) return err_bad_argument;
    if (!in_range(jdate)) return err_date_range;
    int y, m, d;
    date_to_ymd(jdate, &y, &m, &d);
    mdy[0] = static_cast<int2>(m);
    mdy[1] = static_cast<int2>(d);
    mdy[2] = static_cast<int2>(y);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int rmdyjul(int2 mdy[3], int4* jdate) try {
    if (mdy == nullptr || jdate == nullptr) return err_bad_argument;
    long days;
    int rc = check_ymd(mdy[2], mdy[0], mdy[1], &days);
    if (rc == 0) *jdate = static_cast<int4>(days);
    return rc;
}
ENTRY_GUARD_RETURN(err_no_memory)

int rleapyear(int year) try {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int rdayofweek(int4 jdate) try {
    if (!in_range(jdate)) return err_date_range;
    return date_weekday(jdate);
}
ENTRY_GUARD_RETURN(err_no_memory)

void rtoday(int4* today) try {
    if (today != nullptr) *today = static_cast<int4>(date_today());
}
ENTRY_GUARD

} // extern "C"

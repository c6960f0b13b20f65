// The value library of sqlvalues.h: bytes, texts, numbers from text,
// number and date masks, and facts about host types.
#include "runtime/incl/sqlvalues.h"

#include "runtime/errors.h"
#include "runtime/incl/datetime.h"
#include "runtime/incl/locator.h"
#include "runtime/typecodes.h"
#include "runtime/timevals.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool number_text(const char* text, std::string* out) {
    if (text == nullptr) return false;
    const char* b = text;
    while (*b == ' ' || *b == '\t')
        b++;
    const char* e = b + std::strlen(b);
    while (e > b && (e[-1] == ' ' || e[-1] == '\t'))
        e--;
    out->assign(b, e);
    return !out->empty();
}

// Digits of |value| with `decimals` digits after the point, as text.
struct digits {
    std::string whole, frac;
    bool negative = false;
};

// Formats a number's digits into a mask.
int apply_mask(const digits& d, const char* mask, char* out, int size) {
    if (mask == nullptr || out == nullptr || size <= 0) return err_bad_argument;
    std::string m = mask;
    size_t point = m.find('.');
    std::string left = point == std::string::npos ? m : m.substr(0, point);
    std::string right = point == std::string::npos ? std::string() : m.substr(point + 1);
    std::string whole = d.whole;
    while (whole.size() > 1 && whole[0] == '0')
        whole.erase(0, 1);
    if (whole == "0") whole.clear();
    // Count digit positions to the left.
    int slots = 0;
    for (char c : left)
        if (c == '#' || c == '&' || c == '*' || c == '$' || c == '-' || c == '+' || c == '(')
            slots++;
    std::string res(left.size(), ' ');
    int need = static_cast<int>(whole.size());
    bool floating_sign = left.find_first_of("$-+(") != std::string::npos;
    if (need > slots - (floating_sign ? 1 : 0) && need > 0) {
        std::string stars(m.size(), '*');
        std::snprintf(out, static_cast<size_t>(size), "%s", stars.c_str());
        return 0;
    }
    // Fill from the right.
    int wi = need - 1;
    bool sign_done = false;
    for (int i = static_cast<int>(left.size()) - 1; i >= 0; i--) {
        char c = left[static_cast<size_t>(i)];
        if (c == '#' || c == '&' || c == '*' || c == '$' || c == '-' || c == '+' || c == '(') {
            if (wi >= 0) {
                res[static_cast<size_t>(i)] = whole[static_cast<size_t>(wi--)];
            } else if (c == '&') {
                res[static_cast<size_t>(i)] = '0';
            } else if (c == '*') {
                res[static_cast<size_t>(i)] = '*';
            } else if ((c == '$' || c == '-' || c == '+' || c == '(') && !sign_done) {
                if (c == '$') res[static_cast<size_t>(i)] = '$';
                if (c == '-') res[static_cast<size_t>(i)] = d.negative ? '-' : ' ';
                if (c == '+') res[static_cast<size_t>(i)] = d.negative ? '-' : '+';
                if (c == '(') res[static_cast<size_t>(i)] = d.negative ? '(' : ' ';
                sign_done = true;
            }
        } else if (c == ',') {
            bool digits_left = wi >= 0;
            bool zero_filled = false;
            for (int k = i - 1; k >= 0; k--)
                if (left[static_cast<size_t>(k)] == '&' || left[static_cast<size_t>(k)] == '*')
                    zero_filled = true;
            res[static_cast<size_t>(i)] = digits_left || zero_filled ? ',' : ' ';
            if (!digits_left && zero_filled)
                res[static_cast<size_t>(i)] = left[0] == '*' ? '*' : ',';
        } else if (c == ')') {
            res[static_cast<size_t>(i)] = d.negative ? ')' : ' ';
        } else {
            res[static_cast<size_t>(i)] = c;
        }
    }
    if (!right.empty()) {
        res += '.';
        size_t fi = 0;
        for (char c : right) {
            if (c == '#' || c == '&' || c == '*') {
                res += fi < d.frac.size() ? d.frac[fi] : '0';
                fi++;
            } else if (c == ')') {
                res += d.negative ? ')' : ' ';
            } else if (c == '-') {
                res += d.negative ? '-' : ' ';
            } else {
                res += c;
            }
        }
    }
    if (static_cast<int>(res.size()) >= size) return err_value_too_long;
    std::memcpy(out, res.c_str(), res.size() + 1);
    return 0;
}

int decimals_of(const char* mask) {
    const char* p = mask ? std::strchr(mask, '.') : nullptr;
    int n = 0;
    if (p)
        for (p++; *p; p++)
            if (*p == '#' || *p == '&' || *p == '*') n++;
    return n;
}

digits split(const std::string& text) {
    digits d;
    std::string t = text;
    if (!t.empty() && t[0] == '-') {
        d.negative = true;
        t.erase(0, 1);
    }
    size_t point = t.find('.');
    d.whole = point == std::string::npos ? t : t.substr(0, point);
    d.frac = point == std::string::npos ? std::string() : t.substr(point + 1);
    if (d.whole.empty()) d.whole = "0";
    if (d.negative && d.whole.find_first_not_of('0') == std::string::npos &&
        d.frac.find_first_not_of('0') == std::string::npos)
        d.negative = false;
    return d;
}

const char* const day_names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Host types: name, bytes, alignment, display width (0: from the length).
struct type_row {
    int type;
    const char* name;
    int size;
    int align;
    int width;
};
const type_row type_rows[] = {
    {HOST_CHAR, "char", 0, 1, 0},
    {HOST_SHORT, "smallint", sizeof(short), alignof(short), 6},
    {HOST_INT, "integer", sizeof(int), alignof(int), 11},
    {HOST_LONG, "integer", sizeof(long), alignof(long), 20},
    {HOST_FLOAT, "smallfloat", sizeof(float), alignof(float), 14},
    {HOST_DOUBLE, "float", sizeof(double), alignof(double), 21},
    {HOST_DECIMAL, "decimal", sizeof(dec_t), alignof(dec_t), 0},
    {HOST_FIXCHAR, "char", 0, 1, 0},
    {HOST_STRING, "char", 0, 1, 0},
    {HOST_DATE, "date", sizeof(long), alignof(long), 10},
    {HOST_MONEY, "money", sizeof(dec_t), alignof(dec_t), 0},
    {HOST_DATETIME, "datetime", sizeof(dtime_t), alignof(dtime_t), 0},
    {HOST_LOCATOR, "locator", sizeof(loc_t), alignof(loc_t), 0},
    {HOST_VARCHAR, "varchar", 0, 1, 0},
    {HOST_INTERVAL, "interval", sizeof(intrvl_t), alignof(intrvl_t), 0},
    {HOST_FILE, "file", 0, 1, 0},
    {COL_CHAR, "char", 0, 1, 0},
    {COL_SMALLINT, "smallint", sizeof(short), alignof(short), 6},
    {COL_INTEGER, "integer", sizeof(int4), alignof(int4), 11},
    {COL_FLOAT, "float", sizeof(double), alignof(double), 21},
    {COL_SMALLFLOAT, "smallfloat", sizeof(float), alignof(float), 14},
    {COL_DECIMAL, "decimal", sizeof(dec_t), alignof(dec_t), 0},
    {COL_SERIAL, "serial", sizeof(int4), alignof(int4), 11},
    {COL_DATE, "date", sizeof(int4), alignof(int4), 10},
    {COL_MONEY, "money", sizeof(dec_t), alignof(dec_t), 0},
    {COL_DATETIME, "datetime", sizeof(dtime_t), alignof(dtime_t), 0},
    {COL_BYTE, "byte", sizeof(loc_t), alignof(loc_t), 0},
    {COL_TEXT, "text", sizeof(loc_t), alignof(loc_t), 0},
    {COL_VARCHAR, "varchar", 0, 1, 0},
    {COL_INTERVAL, "interval", sizeof(intrvl_t), alignof(intrvl_t), 0},
    {COL_NCHAR, "nchar", 0, 1, 0},
    {COL_NVARCHAR, "nvarchar", 0, 1, 0},
};

const type_row* type_of(int type) {
    if (type & SQLNONULL) type &= SQLTYPE;
    for (const type_row& r : type_rows)
        if (r.type == type) return &r;
    return nullptr;
}

} // namespace

extern "C" {

int bytes_compare(const char* a, const char* b, int n) {
    if (n <= 0 || a == nullptr || b == nullptr) return 0;
    int r = std::memcmp(a, b, static_cast<size_t>(n));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

void bytes_copy(const char* from, char* to, int n) {
    if (n > 0 && from && to) std::memmove(to, from, static_cast<size_t>(n));
}

int bytes_length(const char* p, int n) {
    if (p == nullptr) return 0;
    while (n > 0 && p[n - 1] == ' ')
        n--;
    return n > 0 ? n : 0;
}

void sqtext_copy(const char* from, char* to) {
    if (from && to) std::memmove(to, from, std::strlen(from) + 1);
}

void sqtext_cat(const char* from, char* to) {
    if (from && to) std::memmove(to + std::strlen(to), from, std::strlen(from) + 1);
}

int sqtext_cmp(const char* a, const char* b) {
    int r = std::strcmp(a ? a : "", b ? b : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int sqtext_len(const char* p) {
    return p ? static_cast<int>(std::strlen(p)) : 0;
}

void sqtext_fill(const char* from, char* to, int n) {
    if (to == nullptr || n <= 0) return;
    size_t len = from ? std::strlen(from) : 0;
    if (len > static_cast<size_t>(n)) len = static_cast<size_t>(n);
    std::memmove(to, from ? from : "", len);
    std::memset(to + len, ' ', static_cast<size_t>(n) - len);
}

void sqtext_trimcopy(const char* from, int n, char* to) {
    if (to == nullptr) return;
    int len = bytes_length(from, n);
    if (len > 0) std::memmove(to, from, static_cast<size_t>(len));
    to[len] = '\0';
}

void sqtext_upper(char* p) {
    for (; p && *p; p++)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

void sqtext_lower(char* p) {
    for (; p && *p; p++)
        *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
}

int sqtext_to_double(const char* text, double* out) {
    std::string t;
    if (out == nullptr || !number_text(text, &t)) return err_char_to_number;
    char* end;
    errno = 0;
    double v = std::strtod(t.c_str(), &end);
    if (*end != '\0') return err_char_to_number;
    if (errno == ERANGE) return err_value_out_of_range;
    *out = v;
    return 0;
}

int sqtext_to_long(const char* text, long* out) {
    std::string t;
    if (out == nullptr || !number_text(text, &t)) return err_char_to_number;
    char* end;
    errno = 0;
    long v = std::strtol(t.c_str(), &end, 10);
    if (*end != '\0') return err_char_to_number;
    if (errno == ERANGE || v == LONG_MIN) return err_value_out_of_range;
    *out = v;
    return 0;
}

int sqtext_to_short(const char* text, short* out) {
    long v;
    if (out == nullptr) return err_bad_argument;
    int rc = sqtext_to_long(text, &v);
    if (rc != 0) return rc;
    if (v <= SHRT_MIN || v > SHRT_MAX) return err_value_out_of_range;
    *out = static_cast<short>(v);
    return 0;
}

int sqfmt_dec(const dec_t* value, const char* mask, char* out, int size) {
    if (value == nullptr || value->dc_sign == 0) {
        if (out && size > 0) out[0] = '\0';
        return value == nullptr ? err_bad_argument : 0;
    }
    char buf[128];
    int rc = dec_to_text(value, buf, sizeof buf, decimals_of(mask));
    if (rc != 0) return rc;
    return apply_mask(split(buf), mask, out, size);
}

int sqfmt_double(double value, const char* mask, char* out, int size) {
    dec_t d;
    int rc = dec_from_double(value, &d);
    return rc != 0 ? rc : sqfmt_dec(&d, mask, out, size);
}

int sqfmt_long(long value, const char* mask, char* out, int size) {
    dec_t d;
    int rc = dec_from_long(value, &d);
    return rc != 0 ? rc : sqfmt_dec(&d, mask, out, size);
}

int date_format_mask(long days, const char* mask, char* out, int size) {
    if (mask == nullptr || out == nullptr || size <= 0) return err_bad_argument;
    int y, m, d;
    date_to_ymd(days, &y, &m, &d);
    std::string r;
    char num[16];
    for (const char* p = mask; *p;) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        int run = 0;
        while (std::tolower(static_cast<unsigned char>(p[run])) == c &&
               (c == 'd' || c == 'm' || c == 'y'))
            run++;
        if (c == 'd' && run >= 3) {
            r += day_names[date_weekday(days)];
        } else if (c == 'd' && run > 0) {
            std::snprintf(num, sizeof num, "%02d", d);
            r += num;
        } else if (c == 'm' && run >= 3) {
            r += month_names[m - 1];
        } else if (c == 'm' && run > 0) {
            std::snprintf(num, sizeof num, "%02d", m);
            r += num;
        } else if (c == 'y' && run >= 3) {
            std::snprintf(num, sizeof num, "%04d", y);
            r += num;
        } else if (c == 'y' && run > 0) {
            std::snprintf(num, sizeof num, "%02d", y % 100);
            r += num;
        } else {
            r += *p;
            run = 1;
        }
        p += run;
    }
    if (static_cast<int>(r.size()) >= size) return err_value_too_long;
    std::memcpy(out, r.c_str(), r.size() + 1);
    return 0;
}

int date_parse_mask(const char* mask, const char* text, long* days) {
    if (mask == nullptr || text == nullptr || days == nullptr) return err_bad_argument;
    // The order of the day, month and year fields follows the mask; the
    // text gives them as numbers with any separators.
    char order[3];
    int k = 0;
    for (const char* p = mask; *p && k < 3; p++) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        if ((c == 'd' || c == 'm' || c == 'y') && (k == 0 || order[k - 1] != c)) order[k++] = c;
    }
    if (k != 3) return err_bad_date;
    long v[3];
    int got = 0, ylen = 0;
    const char* p = text;
    while (*p && got < 3) {
        while (*p && !std::isdigit(static_cast<unsigned char>(*p)))
            p++;
        if (!*p) break;
        long n = 0;
        int len = 0;
        while (std::isdigit(static_cast<unsigned char>(*p)) && len < 9) {
            n = n * 10 + (*p++ - '0');
            len++;
        }
        if (order[got] == 'y') ylen = len;
        v[got++] = n;
    }
    if (got != 3) return err_bad_date;
    long y = 0, m = 0, d = 0;
    for (int i = 0; i < 3; i++) {
        if (order[i] == 'y') y = v[i];
        if (order[i] == 'm') m = v[i];
        if (order[i] == 'd') d = v[i];
    }
    if (ylen <= 2) y += y < 50 ? 2000 : 1900;
    long r = date_from_ymd(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
    if (r == LONG_MIN) return err_bad_date;
    *days = r;
    return 0;
}

int date_to_mdy(long days, short mdy[3]) {
    if (mdy == nullptr) return err_bad_argument;
    int y, m, d;
    date_to_ymd(days, &y, &m, &d);
    mdy[0] = static_cast<short>(m);
    mdy[1] = static_cast<short>(d);
    mdy[2] = static_cast<short>(y);
    return 0;
}

int date_is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}

int date_dayofweek(long days) {
    return date_weekday(days);
}

const char* sqltype_name(int type) {
    const type_row* r = type_of(type);
    return r ? r->name : "";
}

int sqltype_size(int type, int length) {
    const type_row* r = type_of(type);
    if (r == nullptr) return 0;
    return r->size != 0 ? r->size : length;
}

int sqltype_align(int type, int offset) {
    const type_row* r = type_of(type);
    int a = r ? r->align : 1;
    return (offset + a - 1) / a * a;
}

int sqltype_width(int type, int length) {
    const type_row* r = type_of(type);
    if (r == nullptr) return 0;
    if (r->width != 0) return r->width;
    switch (r->type) {
    case COL_VARCHAR:
    case COL_NVARCHAR:
        return length & 0xff;
    case HOST_DECIMAL:
    case HOST_MONEY:
    case COL_DECIMAL:
    case COL_MONEY:
        return DEC_PRECISION(length) + 3;
    case HOST_DATETIME:
    case HOST_INTERVAL:
    case COL_DATETIME:
    case COL_INTERVAL: {
        qual_range q = qual_split(length);
        return q.valid ? DT_QUAL_DIGITS(length) + (q.last - q.first) : 0;
    }
    default:
        return length;
    }
}

} // extern "C"

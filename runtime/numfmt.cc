// Numbers through a display mask (rfmtdec, rfmtdouble, rfmtlong). The
// mask's first "." splits it into the whole part and the fraction; the
// value is rounded half away from zero to the fraction's digit positions
// and its whole digits fill the digit positions of the whole part from the
// right. A run of two or more "$", "-", "+" or "(" (commas may stand in it)
// floats: its positions take digits, and its symbol stands just left of
// the first digit within the run. The result has exactly the mask's length:
// a value whose digits, with its floating symbol, do not fit fills the
// whole mask with asterisks, so no digit is ever lost unseen.
#include "runtime/incl/sqlhdr.h"

#include "runtime/decnum.h"
#include "runtime/errors.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The currency symbols and separators of DBMONEY: [front]{.|,}[back].
struct money_style {
    std::string front = "$";
    std::string back;
    char point = '.';
    char thousands = ',';
};

money_style read_money_style() {
    money_style m;
    const char* v = std::getenv("DBMONEY");
    if (v == nullptr || *v == '\0') return m;
    const char* sep = std::strpbrk(v, ".,");
    m.front.assign(v, sep ? static_cast<size_t>(sep - v) : std::strlen(v));
    if (sep) {
        m.point = *sep;
        m.thousands = *sep == '.' ? ',' : '.';
        m.back = sep + 1;
    }
    // Symbols longer than seven characters are cut.
    if (m.front.size() > 7) m.front.resize(7);
    if (m.back.size() > 7) m.back.resize(7);
    return m;
}

// A number as decimal digits: value = 0.digits x 10^point.
struct number {
    bool negative = false;
    std::string digits; // no leading or trailing zeros; empty for zero
    int point = 0;
};

bool digit_char(char c) {
    return c == '#' || c == '*' || c == '&' || c == '<';
}

bool floating_char(char c) {
    return c == '$' || c == '-' || c == '+' || c == '(';
}

// Rounds n half away from zero to frac digits after the point and gives
// the whole digits (no leading zeros) and exactly frac fraction digits.
void split_rounded(const number& n, int frac, std::string* whole, std::string* fraction) {
    int places = (n.point > 0 ? n.point : 0) + frac;
    std::string s(places, '0');
    for (int i = 0; i < places; i++) {
        int j = n.point - (n.point > 0 ? n.point : 0) + i; // index into the digits
        if (j >= 0 && j < static_cast<int>(n.digits.size())) s[i] = n.digits[j];
    }
    int first_dropped = n.point + frac;
    if (first_dropped >= 0 && first_dropped < static_cast<int>(n.digits.size()) &&
        n.digits[first_dropped] >= '5') {
        int i = places - 1;
        while (i >= 0 && s[i] == '9')
            s[i--] = '0';
        if (i >= 0)
            s[i]++;
        else
            s.insert(s.begin(), '1');
    }
    *fraction = s.substr(s.size() - frac);
    *whole = s.substr(0, s.size() - frac);
    size_t lead = whole->find_first_not_of('0');
    whole->erase(0, lead == std::string::npos ? whole->size() : lead);
}

// Writes n through mask into out (strlen(mask) characters and a NUL).
int apply_mask(const number& n, const char* mask, char* out) {
    const money_style money = read_money_style();
    std::string m = mask;
    size_t len = m.size();
    size_t dot = m.find('.');
    size_t left_end = dot == std::string::npos ? len : dot;
    int frac = 0;
    for (size_t i = left_end; i < len; i++)
        if (digit_char(m[i])) frac++;
    std::string whole, fraction;
    split_rounded(n, frac, &whole, &fraction);
    bool negative =
        n.negative && (!whole.empty() || fraction.find_first_not_of('0') != std::string::npos);

    std::string res(len, ' ');
    // Floating runs of the whole part: [begin, end) with their symbol.
    struct run {
        size_t begin, end;
        char c;
    };
    std::vector<run> runs;
    for (size_t i = 0; i < left_end;) {
        if (!floating_char(m[i])) {
            i++;
            continue;
        }
        size_t j = i + 1, count = 1;
        while (j < left_end && (m[j] == m[i] || m[j] == ',')) {
            if (m[j] == m[i]) count++;
            j++;
        }
        while (j > i + 1 && m[j - 1] == ',')
            j--;
        if (count >= 2) runs.push_back({i, j, m[i]});
        i = j;
    }
    auto run_of = [&](size_t i) -> const run* {
        for (const run& r : runs)
            if (i >= r.begin && i < r.end) return &r;
        return nullptr;
    };
    auto symbol_of = [&](char c) -> std::string {
        switch (c) {
        case '$':
            return money.front;
        case '-':
            return negative ? "-" : " ";
        case '+':
            return negative ? "-" : "+";
        default:
            return negative ? "(" : " ";
        }
    };
    // Digit positions: the digit characters and the floating runs' own.
    int room = 0;
    for (size_t i = 0; i < left_end; i++)
        if (digit_char(m[i]) || (floating_char(m[i]) && run_of(i))) room++;
    for (const run& r : runs)
        room -= static_cast<int>(symbol_of(r.c).size());
    if (static_cast<int>(whole.size()) > room) {
        std::memset(out, '*', len);
        out[len] = '\0';
        return 0;
    }
    // The whole part, from the right.
    int next = static_cast<int>(whole.size()) - 1;
    char fill_left = ' ';
    for (size_t k = left_end; k-- > 0;) {
        char c = m[k];
        bool digit_place = digit_char(c) || (floating_char(c) && run_of(k));
        if (digit_place) {
            if (next >= 0) {
                res[k] = whole[next--];
            } else {
                res[k] = c == '*' ? '*' : (c == '&' ? '0' : ' ');
            }
            fill_left = c;
        } else if (c == ',') {
            // A separator once a digit stands left of it: look for one.
            bool more = next >= 0;
            char left_fill = ' ';
            for (size_t q = k; q-- > 0;)
                if (digit_char(m[q]) || (floating_char(m[q]) && run_of(q))) {
                    left_fill = m[q];
                    break;
                }
            if (more || left_fill == '&')
                res[k] = money.thousands;
            else
                res[k] = left_fill == '*' ? '*' : ' ';
        } else if (c == '$') {
            std::string s = money.front;
            res[k] = s.empty() ? ' ' : s[s.size() - 1];
        } else if (c == '-') {
            res[k] = negative ? '-' : ' ';
        } else if (c == '+') {
            res[k] = negative ? '-' : '+';
        } else if (c == '(') {
            res[k] = negative ? '(' : ' ';
        } else if (c == ')') {
            res[k] = negative ? ')' : ' ';
        } else {
            res[k] = c;
        }
    }
    (void)fill_left;
    // Each floating symbol just left of the run's first digit (or at the
    // run's right end when no digit reaches into it).
    for (const run& r : runs) {
        size_t first = r.end;
        for (size_t k = r.begin; k < r.end; k++)
            if (res[k] >= '0' && res[k] <= '9') {
                first = k;
                break;
            }
        std::string s = symbol_of(r.c);
        size_t at = first;
        // A separator next to the first digit shows a blank: the symbol
        // may stand there.
        for (size_t i = s.size(); i-- > 0;)
            res[--at] = s[i];
        for (size_t k = r.begin; k < at; k++)
            res[k] = ' ';
    }
    // The fraction.
    size_t fi = 0, bi = 0;
    for (size_t k = left_end; k < len; k++) {
        char c = m[k];
        if (k == dot) {
            res[k] = money.point;
        } else if (digit_char(c)) {
            res[k] = fraction[fi++];
        } else if (c == '$') {
            res[k] = bi < money.back.size() ? money.back[bi++] : ' ';
        } else if (c == '-') {
            res[k] = negative ? '-' : ' ';
        } else if (c == '+') {
            res[k] = negative ? '-' : '+';
        } else if (c == '(') {
            res[k] = negative ? '(' : ' ';
        } else if (c == ')') {
            res[k] = negative ? ')' : ' ';
        } else {
            res[k] = c;
        }
    }
    // "<" moves the number from its first "<" position to the left.
    size_t lt = m.find('<');
    if (lt != std::string::npos && lt < left_end) {
        std::string tail = res.substr(lt);
        size_t b = tail.find_first_not_of(' ');
        if (b != std::string::npos && b > 0) tail = tail.substr(b) + std::string(b, ' ');
        res.replace(lt, tail.size(), tail);
    }
    std::memcpy(out, res.data(), len);
    out[len] = '\0';
    return 0;
}

void blanks(const char* mask, char* out) {
    size_t len = std::strlen(mask);
    std::memset(out, ' ', len);
    out[len] = '\0';
}

} // namespace

extern "C" {

int rfmtdec(dec_t* dec_val, char* fmtstring, char* outbuf) try {
    if (fmtstring == nullptr || outbuf == nullptr || dec_val == nullptr) return err_bad_argument;
    number n;
    char digits[2 * DECSIZE + 1];
    if (!dec_digits(dec_val, digits, sizeof digits, &n.point, &n.negative)) {
        blanks(fmtstring, outbuf);
        return 0;
    }
    n.digits = digits;
    return apply_mask(n, fmtstring, outbuf);
} catch (...) {
    return err_no_memory;
}

int rfmtdouble(double dbl_val, char* fmtstring, char* outbuf) try {
    if (fmtstring == nullptr || outbuf == nullptr) return err_bad_argument;
    if (std::isnan(dbl_val)) {
        blanks(fmtstring, outbuf);
        return 0;
    }
    number n;
    n.negative = std::signbit(dbl_val);
    if (std::isinf(dbl_val)) {
        // Wider than any mask.
        n.digits = "1";
        n.point = 400;
        return apply_mask(n, fmtstring, outbuf);
    }
    // Fifteen significant digits: the decimal a double was made from.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(dbl_val));
    char* e = std::strchr(buf, 'e');
    int exp10 = std::atoi(e + 1);
    std::string d;
    for (char* p = buf; p < e; p++)
        if (*p >= '0' && *p <= '9') d.push_back(*p);
    while (!d.empty() && d.back() == '0')
        d.pop_back();
    if (!d.empty()) {
        n.digits = d;
        n.point = exp10 + 1;
    }
    return apply_mask(n, fmtstring, outbuf);
} catch (...) {
    return err_no_memory;
}

int rfmtlong(int4 lng_val, char* fmtstring, char* outbuf) try {
    if (fmtstring == nullptr || outbuf == nullptr) return err_bad_argument;
    number n;
    long long v = lng_val;
    n.negative = v < 0;
    if (v != 0) {
        n.digits = std::to_string(v < 0 ? -v : v);
        n.point = static_cast<int>(n.digits.size());
        while (n.digits.back() == '0')
            n.digits.pop_back();
    }
    return apply_mask(n, fmtstring, outbuf);
} catch (...) {
    return err_no_memory;
}

} // extern "C"

// Exact decimal numbers (dec_t): conversion from and to text, integers and
// doubles, and the four operations. Work happens on decimal digits, one per
// byte (struct wide), with room for an exact product; a dec_t keeps the
// result as base-100 digits. Stored values are normalised: no leading or
// trailing zero base-100 digit, zero has no digits. Results are rounded half
// away from zero to the 16 base-100 digits a dec_t holds (32 decimal digits
// when the first pair is full, 31 otherwise); base-100 exponents beyond
// -64 to 63 give the underflow and overflow errors.
#include "runtime/decnum.h"

#include "runtime/errors.h"
#include "runtime/guard.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kept_digits = 2 * DECSIZE; // decimal digits a dec_t holds
// A stored value is 0.ddd... x 100^exponent, so these limits put the largest magnitude just under
// 10^126 and the smallest above zero at 10^-130.
constexpr int max_exp100 = 63;
constexpr int min_exp100 = -64;

// A working number: value = 0.d1 d2 ... dn x 10^exp.
struct wide {
    int sign = 1;
    int exp = 0;
    int n = 0;
    // Only the first n entries mean anything; the rest are not initialised. A product of two full
    // operands needs 64 of them.
    unsigned char d[2 * kept_digits + 8];
};

// Dropping a leading zero lowers the exponent, so the value stays the same: 0.012 x 10^3 becomes
// 0.12 x 10^2. Zero always ends with exponent 0 and a positive sign, so there is no negative zero
// to compare or print.
void normalise(wide& w) {
    int lead = 0;
    while (lead < w.n && w.d[lead] == 0)
        lead++;
    if (lead > 0) {
        std::memmove(w.d, w.d + lead, w.n - lead);
        w.n -= lead;
        w.exp -= lead;
    }
    while (w.n > 0 && w.d[w.n - 1] == 0)
        w.n--;
    if (w.n == 0) {
        w.exp = 0;
        w.sign = 1;
    }
}

// Rounds half away from zero to at most keep digits.
void round_digits(wide& w, int keep) {
    if (w.n <= keep) return;
    // With keep below 0 the value is less than a tenth of the rounding unit, so it becomes zero.
    // With keep 0 it can still round up to one unit: 0.6 to a whole number has keep 0 and gives 1.
    if (keep < 0) {
        w.n = 0;
        normalise(w);
        return;
    }
    // The first dropped digit alone decides. The sign is held apart from the digits, so -2.5
    // rounds to -3 just as 2.5 rounds to 3.
    bool up = w.d[keep] >= 5;
    w.n = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && w.d[i] == 9)
            w.d[i--] = 0;
        if (i >= 0) {
            w.d[i]++;
        } else {
            // Every kept digit was a 9 and is now 0, so the carry needs a new first digit: 9.96 at
            // two digits becomes 1 0 0 with exponent 2, which is 10.
            std::memmove(w.d + 1, w.d, w.n);
            w.d[0] = 1;
            w.n++;
            w.exp++;
        }
    }
    normalise(w);
}

// Splits each base-100 digit in two and doubles the exponent: 123.45 is stored as 1, 23, 45 with
// exponent 2, which gives 0 1 2 3 4 5 with exponent 4, then 1 2 3 4 5 with exponent 3. The null
// marker is not looked at here, so callers test for null first.
void to_wide(const dec_t* v, wide& w) {
    w.sign = v->dec_pos == 0 ? -1 : 1;
    // The digit count and each pair are forced into range, so a damaged dec_t cannot overrun d or
    // yield a digit above 9.
    int n100 = v->dec_ndgts < 0 ? 0 : (v->dec_ndgts > DECSIZE ? DECSIZE : v->dec_ndgts);
    for (int i = 0; i < n100; i++) {
        unsigned pair = static_cast<unsigned char>(v->dec_dgts[i]) % 100;
        w.d[2 * i] = static_cast<unsigned char>(pair / 10);
        w.d[2 * i + 1] = static_cast<unsigned char>(pair % 10);
    }
    w.n = 2 * n100;
    w.exp = 2 * v->dec_exp;
    normalise(w);
}

// Every result goes through here to be rounded, range-checked and packed. It alters w, and writes
// out only once no error is possible, so on overflow or underflow the old value stays.
int from_wide(wide& w, dec_t* out) {
    // Normalising first makes the digit count below count significant digits only. The cut that
    // follows also leaves space in d for the alignment zero, as dec_from_text may have filled d
    // completely.
    normalise(w);
    // Rounding looks at one digit past those kept (and an alignment zero
    // may come first): digits beyond that make no difference.
    if (w.n > kept_digits + 2) w.n = kept_digits + 2;
    // The point must fall between base-100 digits: an odd exponent takes a
    // leading zero digit, which then counts against the digits kept.
    for (;;) {
        if (w.n == 0) break;
        // 1.5 is 1 5 with exponent 1; the added zero makes it 0 1 5 with exponent 2, so that the
        // pairs are 01 and 50.
        if (w.exp % 2 != 0) {
            std::memmove(w.d + 1, w.d, w.n);
            w.d[0] = 0;
            w.n++;
            w.exp++;
        }
        if (w.n <= kept_digits) break;
        // Rounding normalises, which strips the alignment zero and can make the exponent odd
        // again, so the loop goes round once more to put it back.
        round_digits(w, kept_digits);
    }
    // The range is tested after rounding, because a carry can raise the exponent.
    if (w.n > 0 && w.exp / 2 > max_exp100) return err_num_overflow;
    if (w.n > 0 && w.exp / 2 < min_exp100) return err_num_underflow;
    // An odd count would leave the last pair half filled.
    if (w.n % 2 != 0) w.d[w.n++] = 0;
    std::memset(out, 0, sizeof *out);
    out->dec_pos = static_cast<short>(w.n == 0 || w.sign > 0 ? 1 : 0);
    out->dec_exp = static_cast<short>(w.n == 0 ? 0 : w.exp / 2);
    out->dec_ndgts = static_cast<short>(w.n / 2);
    for (int i = 0; i < w.n / 2; i++)
        out->dec_dgts[i] = static_cast<char>(w.d[2 * i] * 10 + w.d[2 * i + 1]);
    return 0;
}

// |a| compared with |b|.
int compare_magnitude(const wide& a, const wide& b) {
    // Zero has exponent 0, which would rank it above 0.01 with its exponent of -1, so it is
    // settled before exponents are compared.
    if (a.n == 0 || b.n == 0) return (a.n != 0) - (b.n != 0);
    // Both numbers must be normalised: only with a nonzero first digit does the larger exponent
    // mean the larger value.
    if (a.exp != b.exp) return a.exp > b.exp ? 1 : -1;
    int n = a.n > b.n ? a.n : b.n;
    for (int i = 0; i < n; i++) {
        int x = i < a.n ? a.d[i] : 0, y = i < b.n ? b.d[i] : 0;
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

// Adds (or, with negate, subtracts) b to a, exactly, then rounds.
int add_wide(const wide& a, const wide& b0, bool negate, dec_t* out) {
    wide b = b0;
    if (negate && b.n > 0) b.sign = -b.sign;
    if (a.n == 0) return from_wide(b, out);
    if (b.n == 0) {
        wide c = a;
        return from_wide(c, out);
    }
    // top and low are the highest and lowest decimal positions either operand reaches, and width
    // is the number of digits between them.
    int top = a.exp > b.exp ? a.exp : b.exp;
    int low_a = a.exp - a.n, low_b = b.exp - b.n;
    int low = low_a < low_b ? low_a : low_b;
    int width = top - low;
    constexpr int room = 2 * kept_digits + 6;
    // An operand has at most 32 digits, so at this width the smaller one starts at least 39 places
    // below the top of the larger, past all the digits kept. Returning the larger also keeps the
    // arrays below within bounds.
    if (width > room) {
        // The smaller operand lies wholly below the rounding point.
        const wide& big = compare_magnitude(a, b) >= 0 ? a : b;
        wide c = big;
        return from_wide(c, out);
    }
    // Both operands are lined up on the point, with cell 0 left free for a carry. 99.5 + 0.75
    // gives 0 9 9 5 0 and 0 0 0 7 5, whose sum 1 0 0 2 5 with exponent 3 is 100.25.
    int x[room + 2] = {0}, y[room + 2] = {0};
    for (int i = 0; i < a.n; i++)
        x[1 + top - a.exp + i] = a.d[i];
    for (int i = 0; i < b.n; i++)
        y[1 + top - b.exp + i] = b.d[i];
    wide r;
    r.exp = top + 1;
    r.n = width + 1;
    if (a.sign == b.sign) {
        int carry = 0;
        for (int i = width; i >= 0; i--) {
            int s = x[i] + y[i] + carry;
            r.d[i] = static_cast<unsigned char>(s % 10);
            carry = s / 10;
        }
        r.sign = a.sign;
    } else {
        // The smaller magnitude is taken from the larger, so no borrow is left over at the top,
        // and the result takes the sign of the larger. Equal magnitudes leave only zeros, which
        // from_wide turns into plain zero.
        bool a_big = compare_magnitude(a, b) >= 0;
        int* p = a_big ? x : y;
        int* q = a_big ? y : x;
        int borrow = 0;
        for (int i = width; i >= 0; i--) {
            int s = p[i] - q[i] - borrow;
            borrow = s < 0;
            r.d[i] = static_cast<unsigned char>(s + (borrow ? 10 : 0));
        }
        r.sign = a_big ? a.sign : b.sign;
    }
    return from_wide(r, out);
}

} // namespace

extern "C" {

bool dec_is_null(const dec_t* v) try { return v == nullptr || v->dec_pos == DECPOSNULL; }
ENTRY_GUARD_RETURN(false)

void dec_set_null(dec_t* out) try {
    std::memset(out, 0, sizeof *out);
    out->dec_pos = DECPOSNULL;
}
ENTRY_GUARD

int dec_from_text(const char* text, int len, dec_t* out) try {
    if (out == nullptr) return err_bad_argument;
    if (text == nullptr) {
        dec_set_null(out);
        return 0;
    }
    // A negative len means the text ends at a NUL; otherwise no terminator is needed.
    if (len < 0) len = static_cast<int>(std::strlen(text));
    int i = 0;
    while (i < len && (text[i] == ' ' || text[i] == '\t'))
        i++;
    while (len > i && (text[len - 1] == ' ' || text[len - 1] == '\t'))
        len--;
    if (i == len) {
        dec_set_null(out);
        return 0;
    }
    wide w;
    if (text[i] == '+' || text[i] == '-') w.sign = text[i++] == '-' ? -1 : 1;
    bool digits = false, point = false;
    int before_point = 0;
    for (; i < len; i++) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            // Leading zeros are not stored, so they cannot use up space in d. ".05" ends with
            // digit 5 and before_point -1, which is 0.5 x 10^-1.
            if (w.n == 0 && c == '0') {
                if (point) before_point--; // leading zeros after the point lower the exponent
                continue;
            }
            if (w.n < static_cast<int>(sizeof w.d))
                w.d[w.n++] = static_cast<unsigned char>(c - '0');
            // Counted even when d is full and the digit itself was dropped, so a very long whole
            // number keeps its magnitude.
            if (!point) before_point++;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return err_char_to_number;
    w.exp = before_point;
    if (i < len && (text[i] == 'e' || text[i] == 'E')) {
        int k = i + 1;
        bool minus = false;
        if (k < len && (text[k] == '+' || text[k] == '-')) minus = text[k++] == '-';
        if (k == len) return err_char_to_number;
        long e = 0;
        for (; k < len; k++) {
            if (text[k] < '0' || text[k] > '9') return err_char_to_number;
            // The exponent stops growing at a million, so a long run of digits cannot overflow e,
            // while the rest is still checked for non-digits.
            if (e < 1000000) e = e * 10 + (text[k] - '0');
        }
        // Decided before w.exp is touched, so the sum below stays small. Zero is zero whatever its
        // exponent: "0e999999" is valid.
        if (e > 100000) {
            normalise(w);
            if (w.n == 0) return from_wide(w, out);
            return minus ? err_num_underflow : err_num_overflow;
        }
        w.exp += static_cast<int>(minus ? -e : e);
    } else if (i < len) {
        return err_char_to_number;
    }
    return from_wide(w, out);
}
ENTRY_GUARD_RETURN(err_no_memory)

int dec_to_text(const dec_t* v, char* buf, int size, int scale) try {
    if (buf == nullptr || size <= 0) return err_bad_argument;
    if (dec_is_null(v)) {
        buf[0] = '\0';
        return 0;
    }
    wide w;
    to_wide(v, w);
    if (scale > 200) scale = 200;
    // exp digits stand before the point, so exp + scale is the number to keep: 123.456 at scale 2
    // keeps 5. Rounding comes before the choice of notation, so 10^-70 at scale 2 prints as
    // "0.00".
    if (scale >= 0) round_digits(w, w.exp + scale);
    char tmp[2 * kept_digits + 300];
    int k = 0;
    if (w.sign < 0 && w.n > 0) tmp[k++] = '-';
    // Zero has exponent 0 and never comes this way, so d[0] exists. The limit also bounds the
    // whole part, so that sign, digits and 200 places fit in tmp.
    if (w.exp > kept_digits + 28 || w.exp < -(kept_digits + 28)) {
        // Too far from the point for plain notation.
        tmp[k++] = static_cast<char>('0' + w.d[0]);
        if (w.n > 1) tmp[k++] = '.';
        for (int i = 1; i < w.n; i++)
            tmp[k++] = static_cast<char>('0' + w.d[i]);
        k += std::snprintf(tmp + k, sizeof tmp - k, "e%d", w.exp - 1);
    } else {
        // With a negative scale just the digits present are shown: 0.00012 has n 2 and exp -3,
        // hence 5 places.
        int frac = scale >= 0 ? scale : (w.n - w.exp > 0 ? w.n - w.exp : 0);
        if (w.exp <= 0) {
            tmp[k++] = '0';
        } else {
            for (int i = 0; i < w.exp; i++)
                tmp[k++] = static_cast<char>('0' + (i < w.n ? w.d[i] : 0));
        }
        if (frac > 0) {
            tmp[k++] = '.';
            for (int j = 0; j < frac && k < static_cast<int>(sizeof tmp) - 1; j++) {
                // A negative index is a zero between the point and the first digit; one past n is
                // padding, as when 1.5 at scale 3 prints "1.500".
                int idx = w.exp + j;
                tmp[k++] = static_cast<char>('0' + (idx >= 0 && idx < w.n ? w.d[idx] : 0));
            }
        }
    }
    tmp[k] = '\0';
    // k does not count the terminating NUL, so k equal to size is already too long. buf is left as
    // it was.
    if (k >= size) return err_value_too_long;
    std::memcpy(buf, tmp, k + 1);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int dec_from_long(long value, dec_t* out) try {
    char tmp[32];
    // Going through text handles LONG_MIN with no need to negate it.
    std::snprintf(tmp, sizeof tmp, "%ld", value);
    return dec_from_text(tmp, -1, out);
}
ENTRY_GUARD_RETURN(err_no_memory)

int dec_to_long(const dec_t* v, long* out) try {
    if (out == nullptr) return err_bad_argument;
    if (dec_is_null(v)) return err_null_value;
    wide w;
    to_wide(v, w);
    // Limits the loop below to 19 whole digits; a number with more is beyond a 64-bit long.
    if (w.exp > 19) return err_value_out_of_range;
    long double r = 0;
    // Only the digits before the point are read, so the fraction is dropped toward zero: -2.9
    // gives -2, and 0.9, with exp 0, gives 0.
    for (int i = 0; i < w.exp; i++)
        r = r * 10 + (i < w.n ? w.d[i] : 0);
    if (w.sign < 0) r = -r;
    if (r > static_cast<long double>(LONG_MAX) || r < static_cast<long double>(LONG_MIN))
        return err_value_out_of_range;
    *out = static_cast<long>(r);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int dec_from_double(double value, dec_t* out) try {
    if (out == nullptr) return err_bad_argument;
    if (!std::isfinite(value)) return err_value_out_of_range;
    char tmp[64];
    // Fifteen digits give back exactly the decimal a double was made from.
    std::snprintf(tmp, sizeof tmp, "%.15g", value);
    // "%g" may switch to exponent form, such as "1e+20", which dec_from_text reads as well.
    return dec_from_text(tmp, -1, out);
}
ENTRY_GUARD_RETURN(err_no_memory)

int dec_to_double(const dec_t* v, double* out) try {
    if (out == nullptr) return err_bad_argument;
    if (dec_is_null(v)) return err_null_value;
    char tmp[2 * kept_digits + 300];
    // Scale -1 writes out every digit, so the only rounding is the one strtod does.
    int rc = dec_to_text(v, tmp, sizeof tmp, -1);
    if (rc != 0) return rc;
    *out = std::strtod(tmp, nullptr);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int dec_add(const dec_t* a, const dec_t* b, dec_t* sum) try {
    if (sum == nullptr) return err_bad_argument;
    if (dec_is_null(a) || dec_is_null(b)) {
        dec_set_null(sum);
        return 0;
    }
    wide x, y;
    // Both operands are copied before sum is written, so sum may be the same object as a or b. The
    // other three operations work the same way.
    to_wide(a, x);
    to_wide(b, y);
    return add_wide(x, y, false, sum);
}
ENTRY_GUARD_RETURN(err_no_memory)

int dec_sub(const dec_t* a, const dec_t* b, dec_t* difference) try {
    if (difference == nullptr) return err_bad_argument;
    if (dec_is_null(a) || dec_is_null(b)) {
        dec_set_null(difference);
        return 0;
    }
    wide x, y;
    to_wide(a, x);
    to_wide(b, y);
    return add_wide(x, y, true, difference);
}
ENTRY_GUARD_RETURN(err_no_memory)

int dec_mul(const dec_t* a, const dec_t* b, dec_t* product) try {
    if (product == nullptr) return err_bad_argument;
    if (dec_is_null(a) || dec_is_null(b)) {
        dec_set_null(product);
        return 0;
    }
    wide x, y, r;
    to_wide(a, x);
    to_wide(b, y);
    // Products are summed without carrying: a cell collects at most 32 x 81 = 2592, so an int is
    // ample. Cell 0 is there for the last carry.
    int acc[2 * kept_digits + 8] = {0};
    for (int i = x.n - 1; i >= 0; i--)
        for (int j = y.n - 1; j >= 0; j--)
            acc[i + j + 1] += x.d[i] * y.d[j];
    int n = x.n + y.n;
    // 12 x 34 gives cells 0 3 10 8, and carrying makes them 0 4 0 8; with exponent 2 + 2 that is
    // 408.
    for (int k = n - 1; k > 0; k--) {
        acc[k - 1] += acc[k] / 10;
        acc[k] %= 10;
    }
    r.n = n;
    for (int k = 0; k < n; k++)
        r.d[k] = static_cast<unsigned char>(acc[k]);
    r.exp = x.exp + y.exp;
    r.sign = x.sign * y.sign;
    return from_wide(r, product);
}
ENTRY_GUARD_RETURN(err_no_memory)

int dec_div(const dec_t* a, const dec_t* b, dec_t* quotient) try {
    if (quotient == nullptr) return err_bad_argument;
    if (dec_is_null(a) || dec_is_null(b)) {
        dec_set_null(quotient);
        return 0;
    }
    wide x, y, r;
    to_wide(a, x);
    to_wide(b, y);
    if (y.n == 0) return err_divide_by_zero;
    if (x.n == 0) return from_wide(x, quotient);
    // Long division of the digit strings: enough quotient digits for the
    // rounding of from_wide (kept digits, an alignment zero and one more).
    int rem[2 * kept_digits + 8] = {0};
    int rn = 0;
    int qn = 0;
    int xi = 0;
    // Comparing lengths first works only because rem never has a leading zero: rem_sub strips
    // them, and the main loop does not append a zero to an empty remainder.
    auto rem_ge = [&](void) {
        if (rn != y.n) return rn > y.n;
        for (int i = 0; i < rn; i++)
            if (rem[i] != y.d[i]) return rem[i] > y.d[i];
        return true;
    };
    auto rem_sub = [&](void) {
        int borrow = 0;
        for (int i = rn - 1, j = y.n - 1; i >= 0; i--, j--) {
            int s = rem[i] - (j >= 0 ? y.d[j] : 0) - borrow;
            borrow = s < 0;
            rem[i] = s + (borrow ? 10 : 0);
        }
        int lead = 0;
        while (lead < rn && rem[lead] == 0)
            lead++;
        std::memmove(rem, rem + lead, (rn - lead) * sizeof(int));
        rn -= lead;
    };
    // X / Y = 0.q1 q2 ... x 10^(digits of X); the exponents and digit counts
    // of the operands move that point.
    r.exp = x.exp - y.exp + y.n;
    bool started = false;
    while (qn < kept_digits + 3) {
        // Once the digits of x are used up, zeros are brought down instead, which produces the
        // digits after the point.
        if (rn > 0 || (xi < x.n && x.d[xi] != 0)) rem[rn++] = xi < x.n ? x.d[xi] : 0;
        xi++;
        int q = 0;
        while (rem_ge()) {
            rem_sub();
            q++;
        }
        // Leading zero quotient digits do not count against the precision.
        if (q != 0) started = true;
        if (started || qn > 0 || q != 0) {
            r.d[qn++] = static_cast<unsigned char>(q);
        } else {
            r.exp--;
        }
        // Nothing is left over and x is used up, so the quotient is exact and further digits would
        // be zeros.
        if (rn == 0 && xi >= x.n) break;
    }
    r.n = qn;
    r.sign = x.sign * y.sign;
    return from_wide(r, quotient);
}
ENTRY_GUARD_RETURN(err_no_memory)

int dec_compare(const dec_t* a, const dec_t* b) try {
    if (dec_is_null(a) || dec_is_null(b)) return DECUNKNOWN;
    wide x, y;
    to_wide(a, x);
    to_wide(b, y);
    // Zero counts as sign 0, so it falls between negative and positive values before any magnitude
    // is compared.
    int sx = x.n == 0 ? 0 : x.sign, sy = y.n == 0 ? 0 : y.sign;
    if (sx != sy) return sx < sy ? -1 : 1;
    int m = compare_magnitude(x, y);
    // Of two negative numbers, the one with the larger magnitude is the smaller.
    return sx < 0 ? -m : m;
}
ENTRY_GUARD_RETURN(err_no_memory)

void dec_round(dec_t* v, int scale) try {
    if (dec_is_null(v)) return;
    wide w;
    to_wide(v, w);
    // A stored number reaches at most 160 places (exponent -128 and 32 digits), so a scale of 200
    // or more has nothing to round. A negative scale rounds left of the point: 1250 at -2 gives
    // 1300.
    if (scale < 200) round_digits(w, w.exp + scale);
    from_wide(w, v);
}
ENTRY_GUARD

void dec_trunc(dec_t* v, int scale) try {
    if (dec_is_null(v)) return;
    wide w;
    to_wide(v, w);
    if (scale < 200) {
        int keep = w.exp + scale;
        // Digits are cut off without looking at them, so -2.79 at scale 1 gives -2.7. A negative
        // keep would mean a negative count, so it becomes 0, which is zero.
        if (keep < w.n) w.n = keep < 0 ? 0 : keep;
    }
    from_wide(w, v);
}
ENTRY_GUARD

int dec_whole_digits(const dec_t* v) try {
    if (dec_is_null(v)) return 0;
    wide w;
    to_wide(v, w);
    // A normalised number has exactly exp digits before the point, trailing zeros included: 1200
    // gives 4, and 0.5 gives 0.
    return w.n == 0 || w.exp < 0 ? 0 : w.exp;
}
ENTRY_GUARD_RETURN(err_no_memory)

bool dec_digits(const dec_t* v, char* digits, int size, int* point, bool* negative) try {
    // Asks for room for all 32 digits and the NUL whatever the value, so the copy needs no check.
    // On false none of the outputs is set.
    if (dec_is_null(v) || size < 2 * DECSIZE + 1) return false;
    wide w;
    to_wide(v, w);
    for (int i = 0; i < w.n; i++)
        digits[i] = static_cast<char>('0' + w.d[i]);
    // Zero has no digits and gives an empty string with point 0, which callers must expect.
    digits[w.n] = '\0';
    *point = w.exp;
    *negative = w.n > 0 && w.sign < 0;
    return true;
}
ENTRY_GUARD_RETURN(false)

} // extern "C"

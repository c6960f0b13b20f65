// The value library's decimal calls (decimal.h) over the runtime's decimal
// operations (decnum.h). A null operand gives a null result; conversions of
// a null decimal to a C number store that type's null value.
#include "runtime/incl/sqlhdr.h"

#include "runtime/decnum.h"
#include "runtime/errors.h"
#include "runtime/guard.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The text of np for dectoasc: plain with right digits after the point, or
// for right -1 the most that fit in len; the exponent form when the whole
// digits, or the first significant one, do not fit. False when nothing fits.
bool fixed_text(dec_t* np, int len, int right, char* out, int size) {
    char digits[2 * DECSIZE + 1];
    int point;
    bool negative;
    // dec_digits strips leading and trailing zeros and sets point so that the value is 0.digits x
    // 10^point: 123.456 gives "123456" and 3. It fills nothing in for a null, so the caller must
    // rule that out first.
    dec_digits(np, digits, sizeof digits, &point, &negative);
    int whole = point > 0 ? point : 1;
    int sign = negative ? 1 : 0;
    if (right < 0) {
        int n = static_cast<int>(std::strlen(digits));
        int wanted = n - point > 0 ? n - point : 0;
        // What len leaves after the sign, the whole digits and the point. 123.456 in 6 characters
        // has room for 2 places and becomes "123.46".
        int room = len - sign - whole - 1;
        right = wanted < room ? wanted : (room > 0 ? room : 0);
        // A value too small for any of its digits to show would read as
        // zero: the exponent form shows it.
        int first = static_cast<int>(std::strspn(digits, "0"));
        // 0.00012 has digits "12" and point -3, so its first significant digit is at place 4. In 5
        // characters only 3 places fit, and exponent_text gives "1e-4" instead.
        if (first < n && first - point + 1 > right) return false;
    }
    // dec_to_text cuts its scale to 200, so a larger request would come back with fewer places
    // than asked for.
    if (right > 200) return false;
    if (dec_to_text(np, out, size, right) != 0) return false;
    // Measured after rounding, since a carry can lengthen the text: 99.96 with one place becomes
    // "100.0".
    return static_cast<int>(std::strlen(out)) <= len;
}

bool exponent_text(dec_t* np, int len, char* out, int size) {
    char digits[2 * DECSIZE + 1];
    int point;
    bool negative;
    dec_digits(np, digits, sizeof digits, &point, &negative);
    int n = static_cast<int>(std::strlen(digits));
    // d.ddde+x: try the most digits first.
    for (int keep = n; keep >= 1; keep--) {
        // Each try starts from the unrounded value: 1.46 at one digit must give 1, not the 2 that
        // rounding 1.5 again would give.
        dec_t r = *np;
        int dp, sg;
        char* d = dececvt(&r, keep, &dp, &sg);
        char tmp[80];
        int k = 0;
        if (sg) tmp[k++] = '-';
        tmp[k++] = d[0];
        if (keep > 1) {
            tmp[k++] = '.';
            for (int i = 1; i < keep; i++)
                tmp[k++] = d[i];
        }
        // dececvt puts the point before the first digit, while here one digit precedes it, hence
        // dp - 1. A carry is already in dp: 9.96 at two digits gives "10" and dp 2, so "1.0e+1".
        std::snprintf(tmp + k, sizeof tmp - k, "e%+d", dp - 1);
        if (static_cast<int>(std::strlen(tmp)) <= len &&
            static_cast<int>(std::strlen(tmp)) < size) {
            std::strcpy(out, tmp);
            return true;
        }
    }
    return false;
}

// Shared by dececvt and decfcvt: a returned pointer keeps its text only until the next call of
// either on the same thread. dectoasc can overwrite it too, through exponent_text.
thread_local char cvt_buffer[2 * DECSIZE + 200];

// dececvt and decfcvt: keep digits in all (ecvt) or after the point (fcvt).
char* convert(dec_t* np, int ndigit, bool fixed, int* decpt, int* sign) {
    int dp = 0;
    bool neg = false;
    char digits[2 * DECSIZE + 1] = "";
    if (decpt) *decpt = 0;
    if (sign) *sign = 0;
    if (np == nullptr || dec_is_null(np)) {
        cvt_buffer[0] = '\0';
        return cvt_buffer;
    }
    dec_t r = *np;
    if (ndigit < 0) ndigit = 0;
    if (ndigit > 150) ndigit = 150;
    dec_digits(&r, digits, sizeof digits, &dp, &neg);
    // Counted from the first significant digit. For 123.456, four digits in all and one digit
    // after the point both give keep 4, and so a rounding scale of 1.
    int keep = fixed ? dp + ndigit : ndigit;
    if (digits[0] != '\0') {
        // Round at the keep'th digit through the decimal operations.
        dec_round(&r, keep - dp);
        dec_digits(&r, digits, sizeof digits, &dp, &neg);
        // A carry moves the point: 99.96 with one place goes from dp 2 to 3, so keep must grow
        // from 3 to 4 to give "1000".
        if (fixed) keep = dp + ndigit;
    }
    if (digits[0] == '\0') {
        // Zero, or rounded to zero.
        dp = fixed ? 0 : 1;
        // The earlier keep can be negative here, as for 0.001 with one place, where it is -1. Zero
        // shows ndigit zeros instead.
        keep = ndigit;
    }
    if (keep < 0) keep = 0;
    int n = static_cast<int>(std::strlen(digits));
    for (int i = 0; i < keep; i++)
        cvt_buffer[i] = i < n ? digits[i] : '0';
    cvt_buffer[keep] = '\0';
    if (decpt) *decpt = dp;
    if (sign) *sign = neg ? 1 : 0;
    return cvt_buffer;
}

} // namespace

extern "C" {

// The body is a function try block, so the guard line has to follow its closing brace directly: it
// supplies the handler.
int deccvasc(char* s, int len, dec_t* np) try {
    if (np == nullptr) return err_bad_argument;
    if (s == nullptr || len <= 0) {
        dec_set_null(np);
        return 0;
    }
    // The text may end at len without a NUL. Blank text becomes a null in dec_from_text.
    int n = static_cast<int>(strnlen(s, static_cast<size_t>(len)));
    return dec_from_text(s, n, np);
}
ENTRY_GUARD_RETURN(err_no_memory)

int deccvint(int i, dec_t* np) try {
    if (np == nullptr) return err_bad_argument;
    return dec_from_long(i, np);
}
ENTRY_GUARD_RETURN(err_no_memory)

int deccvlong(int4 l, dec_t* np) try {
    if (np == nullptr) return err_bad_argument;
    return dec_from_long(l, np);
}
ENTRY_GUARD_RETURN(err_no_memory)

int deccvdbl(double d, dec_t* np) try {
    if (np == nullptr) return err_bad_argument;
    // NaN stands for null, as it does in dectodbl, so a null survives the trip both ways.
    if (std::isnan(d)) {
        dec_set_null(np);
        return 0;
    }
    // Tested here so that infinity is reported as overflow; dec_from_double would return
    // err_value_out_of_range.
    if (std::isinf(d)) return err_num_overflow;
    return dec_from_double(d, np);
}
ENTRY_GUARD_RETURN(err_no_memory)

int dectoasc(dec_t* np, char* buf, int len, int right) try {
    if (buf == nullptr || len <= 0) return err_bad_argument;
    // The result is padded with blanks and has no terminating NUL. A null leaves the buffer all
    // blanks.
    std::memset(buf, ' ', static_cast<size_t>(len));
    if (np == nullptr || dec_is_null(np)) return 0;
    char text[2 * DECSIZE + 300];
    bool ok = fixed_text(np, len, right, text, sizeof text);
    // Only a negative right allows the exponent form: 12345 in 4 characters gives "1e+4" with
    // right -1, but "****" and the error with right 0.
    if (!ok && right < 0) ok = exponent_text(np, len, text, sizeof text);
    if (!ok) {
        std::memset(buf, '*', static_cast<size_t>(len));
        return err_num_overflow;
    }
    std::memcpy(buf, text, std::strlen(text));
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int dectoint(dec_t* np, int* ip) try {
    if (np == nullptr || ip == nullptr) return err_bad_argument;
    if (dec_is_null(np)) {
        *ip = INT_MIN;
        return 0;
    }
    long v;
    // INT_MIN is refused as a number because it marks a null. The fraction is dropped before the
    // test, so 2.9 gives 2.
    if (dec_to_long(np, &v) != 0 || v > INT_MAX || v <= INT_MIN) return err_num_overflow;
    *ip = static_cast<int>(v);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int dectolong(dec_t* np, int4* lp) try {
    if (np == nullptr || lp == nullptr) return err_bad_argument;
    if (dec_is_null(np)) {
        *lp = INT_MIN;
        return 0;
    }
    long v;
    if (dec_to_long(np, &v) != 0 || v > INT_MAX || v <= INT_MIN) return err_num_overflow;
    *lp = static_cast<int4>(v);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int dectodbl(dec_t* np, double* dp) try {
    if (np == nullptr || dp == nullptr) return err_bad_argument;
    if (dec_is_null(np)) {
        *dp = std::nan("");
        return 0;
    }
    return dec_to_double(np, dp);
}
ENTRY_GUARD_RETURN(err_no_memory)

int decadd(dec_t* n1, dec_t* n2, dec_t* result) try { return dec_add(n1, n2, result); }
ENTRY_GUARD_RETURN(err_no_memory)

int decsub(dec_t* n1, dec_t* n2, dec_t* result) try { return dec_sub(n1, n2, result); }
ENTRY_GUARD_RETURN(err_no_memory)

int decmul(dec_t* n1, dec_t* n2, dec_t* result) try { return dec_mul(n1, n2, result); }
ENTRY_GUARD_RETURN(err_no_memory)

int decdiv(dec_t* n1, dec_t* n2, dec_t* result) try { return dec_div(n1, n2, result); }
ENTRY_GUARD_RETURN(err_no_memory)

int deccmp(dec_t* n1, dec_t* n2) try { return dec_compare(n1, n2); }
ENTRY_GUARD_RETURN(err_no_memory)

void deccopy(dec_t* from, dec_t* to) try {
    // memcpy must not be given overlapping objects, hence the test for the same pointer. A null is
    // copied like any other value.
    if (from != nullptr && to != nullptr && from != to) std::memcpy(to, from, sizeof *to);
}
ENTRY_GUARD

void decround(dec_t* np, int s) try {
    if (np != nullptr) dec_round(np, s);
}
ENTRY_GUARD

void dectrunc(dec_t* np, int s) try {
    if (np != nullptr) dec_trunc(np, s);
}
ENTRY_GUARD

char* dececvt(dec_t* np, int ndigit, int* decpt, int* sign) try {
    return convert(np, ndigit, false, decpt, sign);
}
ENTRY_GUARD_RETURN(nullptr)

char* decfcvt(dec_t* np, int ndigit, int* decpt, int* sign) try {
    return convert(np, ndigit, true, decpt, sign);
}
ENTRY_GUARD_RETURN(nullptr)

} // extern "C"

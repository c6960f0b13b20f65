// Safe filling of catalog texts; see msg_format.h.
#include "support/msg_format.h"

#include <cstring>

namespace {

// Appends to a bounded buffer and counts what would have been written.
struct sink {
    char* buf;
    std::size_t size;
    // Counts every character offered, including those that did not fit, so it can pass size and
    // needs a check before it serves as an index.
    std::size_t len;

    void put(char c) {
        // The size test comes first because size - 1 would wrap to a huge value for 0. The last
        // byte stays free for the terminator that msg_format_list writes.
        if (size > 0 && len < size - 1) buf[len] = c;
        ++len;
    }
    void put_n(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            put(s[i]);
    }
    void pad(char c, long n) {
        for (long i = 0; i < n; ++i)
            put(c);
    }
};

struct spec {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    long width = -1;
    // -1 means not given. 0 is a real precision: it empties a string and drops the only digit of a
    // zero number.
    long precision = -1;
};

// Digits of v in the base, most significant first, into out (no sign).
std::size_t to_digits(unsigned long v, unsigned base, bool upper, char* out) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Holds the digits in reverse; octal needs the most, 22 for a 64-bit value. The loop body runs
    // at least once, so 0 yields one digit.
    char tmp[32];
    std::size_t n = 0;
    do {
        tmp[n++] = digits[v % base];
        v /= base;
    } while (v != 0);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = tmp[n - 1 - i];
    return n;
}

void put_text(sink& out, const spec& sp, const char* s) {
    // The length is taken before the precision applies, so s must be terminated even when only its
    // first bytes are printed.
    std::size_t n = std::strlen(s);
    if (sp.precision >= 0 && static_cast<std::size_t>(sp.precision) < n)
        n = static_cast<std::size_t>(sp.precision);
    long padding = sp.width > static_cast<long>(n) ? sp.width - static_cast<long>(n) : 0;
    if (!sp.left) out.pad(' ', padding);
    out.put_n(s, n);
    if (sp.left) out.pad(' ', padding);
}

void put_number(sink& out, const spec& sp, char conv, long value) {
    bool is_signed = conv == 'd' || conv == 'i';
    bool negative = is_signed && value < 0;
    unsigned long magnitude;
    // Negating in unsigned arithmetic also covers the lowest long, which has no positive
    // counterpart. The other conversions narrow to unsigned first, so where that has 32 bits, -1
    // under %x prints ffffffff however wide long is.
    if (is_signed)
        magnitude =
            negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    else
        magnitude = static_cast<unsigned long>(static_cast<unsigned>(value));
    unsigned base = conv == 'x' || conv == 'X' ? 16 : conv == 'o' ? 8 : 10;
    char digits[32];
    std::size_t ndigits = to_digits(magnitude, base, conv == 'X', digits);
    if (sp.precision == 0 && magnitude == 0) ndigits = 0;
    long zeros =
        sp.precision > static_cast<long>(ndigits) ? sp.precision - static_cast<long>(ndigits) : 0;
    // For octal, # adds a 0 only when neither the precision nor the digits already start with one:
    // 8 becomes 010, while 0 stays 0.
    const char* prefix = "";
    if (negative)
        prefix = "-";
    else if (is_signed && sp.plus)
        prefix = "+";
    else if (is_signed && sp.space)
        prefix = " ";
    else if (sp.alt && magnitude != 0 && base == 16)
        prefix = conv == 'X' ? "0X" : "0x";
    else if (sp.alt && base == 8 && zeros == 0 && (ndigits == 0 || digits[0] != '0'))
        prefix = "0";
    long body = static_cast<long>(std::strlen(prefix)) + zeros + static_cast<long>(ndigits);
    long padding = sp.width > body ? sp.width - body : 0;
    // The padding turns into zeros placed after the prefix: -42 under %05d has a body of 3 and
    // padding of 2, giving -0042. Left alignment or an explicit precision switches this off.
    if (sp.zero && !sp.left && sp.precision < 0) {
        zeros += padding;
        padding = 0;
    }
    if (!sp.left) out.pad(' ', padding);
    out.put_n(prefix, std::strlen(prefix));
    out.pad('0', zeros);
    out.put_n(digits, ndigits);
    if (sp.left) out.pad(' ', padding);
}

// Reads a decimal count, capped so that absurd widths cannot overflow.
long read_count(const char*& p) {
    long v = 0;
    while (*p >= '0' && *p <= '9') {
        // The cap is tested before the step, so the result never exceeds 999999; 2147483648 stops
        // at 214748. Further digits are still consumed, or the next one would be taken for the
        // conversion letter.
        if (v < 100000) v = v * 10 + (*p - '0');
        ++p;
    }
    return v;
}

} // namespace

std::size_t msg_format(char* buf, std::size_t size, const char* fmt, msg_arg a1, msg_arg a2) {
    const msg_arg args[2] = {a1, a2};
    return msg_format_list(buf, size, fmt, args, 2);
}

std::size_t msg_format_list(char* buf, std::size_t size, const char* fmt, const msg_arg* args,
                            int count) {
    sink out{buf, size, 0};
    int next_arg = 0;
    const msg_arg empty(nullptr);
    for (const char* p = fmt ? fmt : ""; *p != '\0'; ++p) {
        if (*p != '%') {
            out.put(*p);
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out.put('%');
            continue;
        }
        spec sp;
        for (;; ++p) {
            if (*p == '-')
                sp.left = true;
            else if (*p == '+')
                sp.plus = true;
            else if (*p == ' ')
                sp.space = true;
            else if (*p == '#')
                sp.alt = true;
            else if (*p == '0')
                sp.zero = true;
            else
                break;
        }
        // A "*" would take an argument as a width; the catalog texts have no
        // use for it, so it counts as an unknown conversion.
        sp.width = read_count(p);
        if (*p == '.') {
            ++p;
            sp.precision = read_count(p);
        }
        while (*p == 'h' || *p == 'l' || *p == 'z' || *p == 'j' || *p == 't' || *p == 'L')
            ++p;
        char conv = *p;
        bool known = conv == 's' || conv == 'd' || conv == 'i' || conv == 'u' || conv == 'x' ||
                     conv == 'X' || conv == 'o' || conv == 'c';
        if (!known) {
            // Not a conversion we fill: copy it as it stands.
            const char* end = conv == '\0' ? p : p + 1;
            out.put_n(start, static_cast<std::size_t>(end - start));
            // Leaving here matters: the loop's own ++p would step past the terminator.
            if (conv == '\0') break;
            continue;
        }
        // Once the arguments run out, empty stands in, with no text and the value 0. Unknown
        // conversions never get this far, so they use up no argument.
        const msg_arg& arg = next_arg < count ? args[next_arg] : empty;
        ++next_arg;
        if (conv == 's') {
            if (arg.kind == msg_arg::text) {
                put_text(out, sp, arg.str);
            } else if (arg.kind == msg_arg::number) {
                // A precision meant to cut a string would act as a minimum digit count here: 12
                // under %.3s would print 012.
                spec plain = sp;
                plain.precision = -1;
                put_number(out, plain, 'd', arg.value);
            } else {
                put_text(out, sp, "(null)");
            }
        } else if (conv == 'c') {
            // The character becomes a one-byte string so that put_text can apply width and
            // alignment.
            char c[2] = {0, 0};
            if (arg.kind == msg_arg::number)
                c[0] = static_cast<char>(arg.value);
            else if (arg.kind == msg_arg::text)
                c[0] = arg.str[0];
            spec plain = sp;
            plain.precision = -1;
            if (c[0] == '\0') {
                // printf writes a NUL for %c of 0; a text cannot hold one, so the
                // character is left out but the width is kept.
                put_text(out, plain, "");
            } else {
                put_text(out, plain, c);
            }
        } else if (arg.kind == msg_arg::text) {
            put_text(out, sp, arg.str);
        } else {
            // An absent argument also lands here and prints its value of 0.
            put_number(out, sp, conv, arg.value);
        }
    }
    // The terminator follows the text, or takes the last byte when the text was cut: 12 characters
    // in a buffer of 8 put it at index 7.
    if (size > 0) buf[out.len < size ? out.len : size - 1] = '\0';
    return out.len;
}

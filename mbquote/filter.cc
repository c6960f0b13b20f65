// The line filter of mbquote; see filter.h.
#include "mbquote/filter.h"

#include <cstring>

#include "support/langsup.h"

namespace {

// Bytes that need a look in each state; all others are copied in runs.
// Bit 0: code state, bit 1: comment, bit 2: char literal, bit 3: string.
// Bytes with the high bit set are marked for every state, as they may
// start a multibyte character whose length must be known.
struct byte_classes {
    unsigned char table[256];
    constexpr byte_classes() : table() {
        for (int b = 0x80; b < 256; ++b)
            table[b] = 0x0F;
        table[static_cast<unsigned char>('"')] |= 1 | 8;
        table[static_cast<unsigned char>('\'')] |= 1 | 4;
        table[static_cast<unsigned char>('/')] |= 1;
        table[static_cast<unsigned char>('*')] |= 2;
        table[static_cast<unsigned char>('\\')] |= 4 | 8;
    }
};
constexpr byte_classes classes;

struct writer {
    char* out;
    std::size_t n = 0;

    void copy(const char* p, std::size_t count) {
        std::memcpy(out + n, p, count);
        n += count;
    }
    void byte(char c) { out[n++] = c; }
    void octal(unsigned char b) {
        out[n++] = '\\';
        out[n++] = static_cast<char>('0' + (b >> 6));
        out[n++] = static_cast<char>('0' + ((b >> 3) & 7));
        out[n++] = static_cast<char>('0' + (b & 7));
    }
};

bool high(char c) {
    return (static_cast<unsigned char>(c) & 0x80) != 0;
}

// Byte length of the character at p with left bytes remaining; 1 for ASCII,
// in a single-byte code set, and for a byte that starts no whole character.
std::size_t char_length(const filter_settings& s, const char* p, std::size_t left) {
    if (!high(*p) || s.locale == nullptr || s.locale->single_byte) return 1;
    int limit = left > 8 ? 8 : static_cast<int>(left);
    int n = ls_char_len(s.locale, p, limit);
    return n < 1 ? 1 : static_cast<std::size_t>(n);
}

// Writes the character of count bytes, as octal escapes when quote-all is
// on or one of its bytes is a backslash, a double quote or a percent sign.
void quote(const filter_settings& s, writer& w, const char* p, std::size_t count) {
    bool escape = s.quote_all;
    for (std::size_t k = 0; k < count && !escape; ++k)
        escape = p[k] == '\\' || p[k] == '"' || p[k] == '%';
    if (!escape) {
        w.copy(p, count);
        return;
    }
    for (std::size_t k = 0; k < count; ++k)
        w.octal(static_cast<unsigned char>(p[k]));
}

} // namespace

std::size_t filter_line(const filter_settings& s, scan_state* state, const char* in,
                        std::size_t len, char* out) {
    writer w{out};
    std::size_t i = 0;
    scan_state st = *state;
    while (i < len) {
        // Copy the run of bytes that mean nothing in this state.
        unsigned char mask = static_cast<unsigned char>(1u << st);
        std::size_t run = i;
        while (run < len && (classes.table[static_cast<unsigned char>(in[run])] & mask) == 0)
            ++run;
        if (run > i) {
            w.copy(in + i, run - i);
            i = run;
            if (i >= len) break;
        }
        const char* p = in + i;
        std::size_t left = len - i;
        std::size_t n = char_length(s, p, left);
        if (n > 1) {
            if (st == state_string || (st == state_comment && s.comments))
                quote(s, w, p, n);
            else
                w.copy(p, n);
            i += n;
            continue;
        }
        char c = *p;
        switch (st) {
        case state_code:
            if (c == '"') {
                st = state_string;
            } else if (c == '\'') {
                st = state_char_literal;
            } else if (c == '/' && left > 1 && p[1] == '*') {
                w.copy(p, 2);
                i += 2;
                st = state_comment;
                continue;
            }
            w.byte(c);
            ++i;
            break;
        case state_comment:
            if (c == '*' && left > 1 && p[1] == '/') {
                w.copy(p, 2);
                i += 2;
                st = state_code;
                continue;
            }
            if (s.comments && high(c))
                quote(s, w, p, 1);
            else
                w.byte(c);
            ++i;
            break;
        case state_char_literal:
            if (c == '\\') {
                std::size_t count = left > 1 ? 2 : 1;
                w.copy(p, count);
                i += count;
                continue;
            }
            if (c == '\'') st = state_code;
            w.byte(c);
            ++i;
            break;
        case state_string:
            if (c == '\\') {
                w.byte(c);
                ++i;
                if (i < len) {
                    // The escaped character is handled at once, so an escaped
                    // double quote does not end the string.
                    std::size_t m = char_length(s, in + i, len - i);
                    if (m > 1 || (s.quote_all && high(in[i])))
                        quote(s, w, in + i, m);
                    else
                        w.copy(in + i, m);
                    i += m;
                }
                continue;
            }
            if (c == '"') {
                st = state_code;
                w.byte(c);
            } else if (s.quote_all && high(c)) {
                quote(s, w, p, 1);
            } else {
                w.byte(c);
            }
            ++i;
            break;
        }
    }
    *state = st;
    return w.n;
}

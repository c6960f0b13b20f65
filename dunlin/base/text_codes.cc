// Conversions between bytes and character codes through the client locale.
// Without a started locale every byte is one character (as in the default
// single-byte code set), so the passes still work in tests that start none.
#include "dunlin/base/text_codes.h"

#include <cstring>

#include "support/langsup.h"
#include "support/locale.h"

// One byte from a stream that only this thread reads.
static inline int read_byte(std::FILE* stream) {
#if defined(_WIN32)
    return _getc_nolock(stream);
#else
    return getc_unlocked(stream);
#endif
}

int codes_getc(std::FILE* stream, int* error) {
    ls_locale* loc = client_locale();
    if (!loc || loc->single_byte) {
        int c = read_byte(stream);
        if (c < 0) *error = std::ferror(stream) ? ls_err_io : ls_err_end;
        return c;
    }
    int c = ls_getc(loc, stream);
    if (c < 0) *error = ls_error(loc);
    return c;
}

int codes_single_byte() {
    ls_locale* loc = client_locale();
    return !loc || loc->single_byte;
}

int codes_putc(char_code c, std::FILE* stream) {
    ls_locale* loc = client_locale();
    if (!loc || loc->single_byte) {
        if (c > 0xff) return 1;
        return putc_unlocked(static_cast<int>(c), stream) == EOF;
    }
    if (c < 0x80) return putc_unlocked(static_cast<int>(c), stream) == EOF;
    return ls_putc(loc, c, stream) != static_cast<int>(c);
}

// Whether every byte is one character: then a code is its byte, and the
// conversions below copy without asking the locale.
static bool single_byte(const ls_locale* loc) {
    return !loc || loc->single_byte;
}

// Narrows count codes into out: false at the first code above 0xFF (out
// then holds the codes before it, and *done their count).
static bool narrow(const char_code* __restrict codes, std::size_t count, char* __restrict out,
                   std::size_t* done) {
    // Checked in blocks, so that the copy runs without a branch per code.
    const std::size_t block = 64;
    std::size_t i = 0;
    while (i < count) {
        std::size_t end = count - i < block ? count : i + block;
        char_code high = 0;
        for (std::size_t k = i; k < end; k++) {
            high |= codes[k];
            out[k] = static_cast<char>(codes[k]);
        }
        if (high > 0xff) {
            while (codes[i] <= 0xff)
                i++;
            *done = i;
            return false;
        }
        i = end;
    }
    *done = count;
    return true;
}

// Widens n bytes into codes.
static void widen(const unsigned char* __restrict bytes, int n, char_code* __restrict out) {
    for (int i = 0; i < n; i++)
        out[i] = bytes[i];
}

std::size_t codes_encode(const char_code* codes, std::size_t count, char* out, std::size_t size,
                         std::size_t* done) {
    ls_locale* loc = client_locale();
    bool single = single_byte(loc);
    if (single) {
        narrow(codes, count < size ? count : size, out, done);
        return *done;
    }
    std::size_t n = 0;
    std::size_t i = 0;
    for (; i < count; i++) {
        char_code c = codes[i];
        if (c < 0x80 || single) {
            if (c > 0xff || n + 1 > size) break;
            out[n++] = static_cast<char>(c);
            continue;
        }
        char bytes[16];
        int k = ls_wc_to_mb(loc, c, bytes);
        if (k <= 0 || n + static_cast<std::size_t>(k) > size) break;
        std::memcpy(out + n, bytes, k);
        n += static_cast<std::size_t>(k);
    }
    *done = i;
    return n;
}

int codes_to_bytes(const char_code* codes, int count, char* out, int size) {
    ls_locale* loc = client_locale();
    if (single_byte(loc) && count > 0) {
        // Every code takes one byte, and the terminator one more.
        std::size_t done = 0;
        if (count >= size || !narrow(codes, static_cast<std::size_t>(count), out, &done)) return -1;
        out[count] = 0;
        return count;
    }
    int n = 0;
    for (int i = 0; i < count; i++) {
        char_code c = codes[i];
        if (c < 0x80 || !loc || loc->single_byte) {
            if (c > 0xff || n + 1 >= size) return -1;
            out[n++] = static_cast<char>(c);
            continue;
        }
        char bytes[16];
        int k = ls_wc_to_mb(loc, c, bytes);
        if (k <= 0 || n + k >= size) return -1;
        std::memcpy(out + n, bytes, k);
        n += k;
    }
    if (size > 0) out[n] = 0;
    return n;
}

int bytes_to_codes(const char* bytes, int length, char_code* out, int max) {
    ls_locale* loc = client_locale();
    if (single_byte(loc)) {
        if (length <= 0) return 0;
        widen(reinterpret_cast<const unsigned char*>(bytes),
              length < max ? length
              : max > 0    ? max
                           : 0,
              out);
        return length > max ? -2 : length;
    }
    int n = 0;
    int i = 0;
    while (i < length) {
        if (n >= max) return -2;
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80 || !loc || loc->single_byte) {
            out[n++] = b;
            i++;
            continue;
        }
        int k = ls_char_len(loc, bytes + i, length - i);
        if (k <= 0 || k > length - i) return -1;
        char_code c = 0;
        char piece[16] = {0};
        std::memcpy(piece, bytes + i, k);
        if (ls_mbs_to_wcs(loc, &c, piece, 1) != 1) return -1;
        out[n++] = c;
        i += k;
    }
    return n;
}

int code_is_alpha(char_code c) {
    ls_locale* loc = client_locale();
    if (c < 0x80 || !loc) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return ls_wc_is_class(loc, c, ls_alpha) != 0;
}

int code_is_upper(char_code c) {
    ls_locale* loc = client_locale();
    if (c < 0x80 || !loc) return c >= 'A' && c <= 'Z';
    return ls_wc_is_class(loc, c, ls_upper) != 0;
}

char_code code_to_lower(char_code c) {
    ls_locale* loc = client_locale();
    if (c < 0x80 || !loc) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return ls_wc_to_lower(loc, c);
}

int text_lower(const char* text, char* out, int size) {
    ls_locale* loc = client_locale();
    if (loc && ls_to_lower(loc, out, text, size) >= 0) return 0;
    int i = 0;
    for (; text[i] && i + 1 < size; i++) {
        char c = text[i];
        out[i] = (!loc && c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    if (size > 0) out[i] = 0;
    return loc || text[i] ? 1 : 0;
}

// Null-tolerant text helpers and the strict text-to-integer conversion.
// Nothing here allocates; every pointer argument may be null.
#include "support/text.h"

#include <cstring>

#include "support/langsup.h"
#include "support/locale.h"
#include "support/status.h"

void text_append(const char* source, char* destination) {
    if (source == nullptr || destination == nullptr) return;
    std::strcat(destination, source);
}

void text_copy(const char* source, char* destination) {
    if (destination == nullptr) return;
    if (source == nullptr) {
        destination[0] = '\0';
        return;
    }
    std::memmove(destination, source, std::strlen(source) + 1);
}

int text_size(const char* text) {
    return text == nullptr ? 0 : static_cast<int>(std::strlen(text));
}

int text_compare(const char* a, const char* b) {
    if (a == nullptr && b == nullptr) return 0;
    if (a == nullptr || b == nullptr) return -1;
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    while (*x != 0 && *x == *y) {
        ++x;
        ++y;
    }
    if (*x == *y) return 0;
    return *x > *y ? 1 : -1;
}

int bytes_compare(const void* a, const void* b, int n) {
    if (n <= 0 || a == nullptr || b == nullptr) return 0;
    int r = std::memcmp(a, b, static_cast<std::size_t>(n));
    return r == 0 ? 0 : (r > 0 ? 1 : -1);
}

void bytes_copy(const void* source, void* destination, int n) {
    if (source == nullptr || destination == nullptr || n <= 0) return;
    std::memmove(destination, source, static_cast<std::size_t>(n));
}

const char* text_find_byte(const char* text, int byte) {
    if (text == nullptr) return nullptr;
    return std::strchr(text, static_cast<char>(byte));
}

char* text_find_byte(char* text, int byte) {
    return const_cast<char*>(text_find_byte(static_cast<const char*>(text), byte));
}

const char* path_last_component(const char* path) {
    if (path == nullptr) return nullptr;
    const char* start = path;
    if (((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
        path[1] == ':')
        start = path + 2;
    // A separator is a "/" or "\\" that is a character by itself: in the
    // double-byte code sets the second byte of a character may be 0x5C. Before
    // a multibyte client locale is started every byte is one character.
    ls_locale* loc = client_locale();
    bool multibyte = loc != nullptr && !loc->single_byte;
    const char* last = start;
    for (const char* p = start; *p != '\0';) {
        if (*p == '/' || *p == '\\') last = p + 1;
        int n = 1;
        if (multibyte && (static_cast<unsigned char>(*p) & 0x80) != 0) {
            n = ls_char_len(loc, p, ls_max_bytes(loc));
            if (n < 1) {
                ls_error_reset(loc);
                n = 1;
            }
        }
        p += n;
    }
    return last;
}

char* path_last_component(char* path) {
    return const_cast<char*>(path_last_component(static_cast<const char*>(path)));
}

int text_to_int(const char* text, int* out) {
    const char* p = text == nullptr ? "" : text;
    while (*p == ' ')
        ++p;
    if (*p == '\0') {
        if (out != nullptr) *out = text_null_int;
        return 0;
    }
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return last_error_set(-1213);
    long value = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        int d = *p - '0';
        // The first seven digits cannot overflow; from the eighth on, refuse a
        // digit that would take the magnitude past 2147483647.
        if (++digits >= 8 && (value > 214748364 || (value == 214748364 && d > 7)))
            return last_error_set(-1215);
        value = value * 10 + d;
    }
    if (*p != '\0' && *p != ' ' && *p != '\n') return last_error_set(-1213);
    if (out != nullptr) *out = static_cast<int>(negative ? -value : value);
    return 0;
}

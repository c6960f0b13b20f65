// A copy of a few bytes between buffers that do not overlap, without the
// call std::memcpy makes for a length known only when the program runs:
// the lengths of host variables and of short values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

inline void copy_bytes(void* to, const void* from, size_t n) {
    auto* d = static_cast<unsigned char*>(to);
    auto* s = static_cast<const unsigned char*>(from);
    if (n >= 8 && n <= 32) {
        // Two or four 8-byte words, the last ones ending at the end.
        std::uint64_t a, b, c, e;
        std::memcpy(&a, s, 8);
        std::memcpy(&e, s + n - 8, 8);
        if (n > 16) {
            std::memcpy(&b, s + 8, 8);
            std::memcpy(&c, s + n - 16, 8);
            std::memcpy(d + 8, &b, 8);
            std::memcpy(d + n - 16, &c, 8);
        }
        std::memcpy(d, &a, 8);
        std::memcpy(d + n - 8, &e, 8);
    } else if (n >= 4 && n < 8) {
        std::uint32_t a, e;
        std::memcpy(&a, s, 4);
        std::memcpy(&e, s + n - 4, 4);
        std::memcpy(d, &a, 4);
        std::memcpy(d + n - 4, &e, 4);
    } else if (n < 4) {
        for (size_t i = 0; i < n; i++)
            d[i] = s[i];
    } else {
        std::memcpy(d, s, n);
    }
}

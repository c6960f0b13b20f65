// Finding the first of a few given bytes in a run of bytes, or the first
// of a few given ASCII characters in a run of 32-bit character codes,
// sixteen at a time where the processor has the vector instructions for it
// (every x86-64 one has), else one at a time. In: t[i..n) and the values
// looked for, fixed at compile time. Out: the position of the first one
// that is one of them, or n. What stays true: nothing before t[0] or from
// t[n] on is read.
#pragma once
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

template <char... Wanted> inline bool byte_is_one_of(unsigned char b) {
    return ((b == static_cast<unsigned char>(Wanted)) || ...);
}

#if defined(__SSE2__)
// A bit for each of the sixteen bytes at p that is one of Wanted.
template <char... Wanted> inline unsigned wanted_mask(const unsigned char* p) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hit = _mm_setzero_si128();
    ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(Wanted)))), ...);
    return static_cast<unsigned>(_mm_movemask_epi8(hit));
}
#endif

template <char... Wanted> inline int find_byte_of(const unsigned char* t, int i, int n) {
#if defined(__SSE2__)
    while (i + 16 <= n) {
        unsigned mask = wanted_mask<Wanted...>(t + i);
        if (mask != 0) return i + __builtin_ctz(mask);
        i += 16;
    }
    if (i < n && n >= 16) {
        // The last sixteen bytes, those before i left out.
        unsigned mask = wanted_mask<Wanted...>(t + n - 16) >> (16 - (n - i));
        return mask != 0 ? i + __builtin_ctz(mask) : n;
    }
#endif
    while (i < n && !byte_is_one_of<Wanted...>(t[i]))
        ++i;
    return i;
}

template <char... Wanted> inline bool code_is_one_of(std::uint32_t c) {
    return ((c == static_cast<std::uint32_t>(static_cast<unsigned char>(Wanted))) || ...);
}

template <char... Wanted> inline int find_code_of(const std::uint32_t* t, int i, int n) {
    static_assert(((static_cast<unsigned char>(Wanted) < 127) && ...),
                  "the values looked for are ASCII characters below DEL");
#if defined(__SSE2__)
    // Sixteen codes are narrowed to sixteen bytes with signed saturation:
    // a code below 127 keeps its value, every other one becomes 127 or
    // 128 and so matches none of the values looked for.
    while (i + 16 <= n) {
        const __m128i* p = reinterpret_cast<const __m128i*>(t + i);
        __m128i lo = _mm_packs_epi32(_mm_loadu_si128(p), _mm_loadu_si128(p + 1));
        __m128i hi = _mm_packs_epi32(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3));
        __m128i v = _mm_packs_epi16(lo, hi);
        __m128i hit = _mm_setzero_si128();
        ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(Wanted)))), ...);
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (mask != 0) return i + __builtin_ctz(mask);
        i += 16;
    }
#endif
    while (i < n && !code_is_one_of<Wanted...>(t[i]))
        ++i;
    return i;
}

// Either of the two, by the type of the run.
template <char... Wanted> inline int find_char_of(const unsigned char* t, int i, int n) {
    return find_byte_of<Wanted...>(t, i, n);
}

template <char... Wanted> inline int find_char_of(const std::uint32_t* t, int i, int n) {
    return find_code_of<Wanted...>(t, i, n);
}

// Finding the first of a few given bytes in a run of bytes, sixteen at a
// time where the processor has the vector instructions for it (every
// x86-64 one has), else one at a time. In: the bytes t[i..n) and the bytes
// looked for, fixed at compile time. Out: the position of the first byte
// that is one of them, or n. What stays true: nothing before t[0] or from
// t[n] on is read.
#pragma once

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

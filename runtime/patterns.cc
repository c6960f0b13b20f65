// Pattern matching by characters: each step compares or skips one whole
// character of the pattern and of the value.
#include "runtime/patterns.h"

#include <cstring>

namespace {

bool same_char(const unsigned char* a, int na, const unsigned char* b, int nb) {
    return na == nb && std::memcmp(a, b, static_cast<size_t>(na)) == 0;
}

// A character's bytes read as one big-endian number: in every supported code
// set this orders characters as their codes do, so class ranges compare
// whole characters.
unsigned long char_value(const unsigned char* s, int n) {
    unsigned long v = 0;
    for (int i = 0; i < n && i < 4; i++)
        v = (v << 8) | s[i];
    return v;
}

// One pattern element against the character at s (ns bytes): *adv gets
// the element's length. false: no match (an unclosed class: never).
bool match_one(const unsigned char* p, const unsigned char* s, int ns, rt_codeset cs, int* adv) {
    unsigned char pc = *p;
    if (pc == '?') {
        *adv = 1;
        return true;
    }
    if (pc == '[') {
        const unsigned char* q = p + 1;
        bool negate = *q == '^';
        if (negate) q++;
        unsigned long sv = char_value(s, ns);
        bool hit = false;
        while (*q && *q != ']') {
            int n0 = char_length(cs, q);
            const unsigned char* dash = q + n0;
            if (*dash == '-' && dash[1] && dash[1] != ']') {
                const unsigned char* hi = dash + 1;
                int n1 = char_length(cs, hi);
                if (sv >= char_value(q, n0) && sv <= char_value(hi, n1)) hit = true;
                q = hi + n1;
            } else {
                if (same_char(q, n0, s, ns)) hit = true;
                q += n0;
            }
        }
        if (*q != ']') return false;
        *adv = static_cast<int>(q + 1 - p);
        return hit != negate;
    }
    const unsigned char* c = p;
    if (pc == '\\' && p[1]) c++;
    int nc = char_length(cs, c);
    *adv = static_cast<int>(c + nc - p);
    return same_char(c, nc, s, ns);
}

// The element at p of a LIKE pattern against the character at s.
bool like_one(const unsigned char* p, const unsigned char* s, int ns, const unsigned char* escape,
              int ne, rt_codeset cs, int* adv) {
    int np = char_length(cs, p);
    if (ne && same_char(p, np, escape, ne) && p[np]) {
        const unsigned char* c = p + np;
        int nc = char_length(cs, c);
        *adv = np + nc;
        return same_char(c, nc, s, ns);
    }
    *adv = np;
    return *p == '_' || same_char(p, np, s, ns);
}

} // namespace

// Both walk the pattern once, going back only to the last "*" (or "%"),
// which then takes one more character of the value: a later star can
// match whatever an earlier one could, so no other point needs a retry,
// and the time stays within pattern length times value length.
bool pattern_matches(const unsigned char* p, const unsigned char* s, rt_codeset cs) {
    const unsigned char* star = nullptr; // the pattern after the last "*"
    const unsigned char* star_s = nullptr;
    for (;;) {
        if (*p == '*') {
            while (*p == '*')
                p++;
            if (*p == '\0') return true;
            star = p;
            star_s = s;
            continue;
        }
        if (*s == '\0') return *p == '\0';
        int ns = char_length(cs, s), adv = 0;
        if (*p != '\0' && match_one(p, s, ns, cs, &adv)) {
            p += adv;
            s += ns;
            continue;
        }
        if (star == nullptr) return false;
        star_s += char_length(cs, star_s);
        p = star;
        s = star_s;
    }
}

bool pattern_like(const unsigned char* p, const unsigned char* s, const unsigned char* escape,
                  rt_codeset cs) {
    int ne = escape && *escape ? char_length(cs, escape) : 0;
    const unsigned char* star = nullptr;
    const unsigned char* star_s = nullptr;
    for (;;) {
        bool escaped = ne && same_char(p, *p ? char_length(cs, p) : 0, escape, ne);
        if (*p == '%' && !escaped) {
            while (*p == '%')
                p++;
            if (*p == '\0') return true;
            star = p;
            star_s = s;
            continue;
        }
        if (escaped && p[char_length(cs, p)] == '\0') return false; // escape with nothing after
        if (*s == '\0') return *p == '\0';
        int ns = char_length(cs, s), adv = 0;
        if (*p != '\0' && like_one(p, s, ns, escape, ne, cs, &adv)) {
            p += adv;
            s += ns;
            continue;
        }
        if (star == nullptr) return false;
        star_s += char_length(cs, star_s);
        p = star;
        s = star_s;
    }
}

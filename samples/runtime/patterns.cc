// Pattern matching by characters: each step compares or skips one whole
// character of the pattern and of the value.
#include "samples/runtime/patterns.h"

#include <cstring>

namespace {

// Matches a value against a pattern in two syntaxes: pattern_matches takes *, ?, bracketed classes
// and a backslash, while pattern_like takes %, _ and an optional escape character. Both walk
// zero-terminated strings and move by char_length, so a multibyte character counts as one. They
// succeed when pattern and value end together or when a trailing * or % takes the rest. An earlier
// * or % is resolved by recursion on the remaining pattern.
bool same_char(const unsigned char* a, int na, const unsigned char* b, int nb) {
    return na == nb && std::memcmp(a, b, static_cast<size_t>(na)) == 0;
}

// A character's bytes read as one big-endian number: in every supported code
// set this orders characters as their codes do, so class ranges compare
// whole characters.
unsigned long char_value(const unsigned char* s, int n) {
    // The bytes 0x81 0x40 give 0x8140. At most four bytes are read, which fits the 32 bits an
    // unsigned long has at least.
    unsigned long v = 0;
    for (int i = 0; i < n && i < 4; i++)
        v = (v << 8) | s[i];
    return v;
}

} // namespace

bool pattern_matches(const unsigned char* p, const unsigned char* s, rt_codeset cs) {
    for (;;) {
        unsigned char pc = *p;
        if (pc == '\0') return *s == '\0';
        if (pc == '*') {
            while (*p == '*')
                p++;
            if (*p == '\0') return true;
            // The empty end of the value need not be tried: what is left of the pattern starts
            // with something other than *, so it needs at least one character.
            for (; *s; s += char_length(cs, s))
                if (pattern_matches(p, s, cs)) return true;
            return false;
        }
        if (*s == '\0') return false;
        int ns = char_length(cs, s);
        if (pc == '?') {
            p++;
        } else if (pc == '[') {
            const unsigned char* q = p + 1;
            bool negate = *q == '^';
            if (negate) q++;
            unsigned long sv = char_value(s, ns);
            bool hit = false;
            while (*q && *q != ']') {
                int n0 = char_length(cs, q);
                const unsigned char* dash = q + n0;
                // A dash makes a range only between two characters. In "[a-]" it stands for
                // itself, and so does a leading one as in "[-a]".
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
            // A class without its closing bracket matches nothing.
            if (*q != ']') return false;
            // For "[^a]" the value b gives hit false and negate true, so matching goes on; a gives
            // true for both and fails.
            if (hit == negate) return false;
            p = q + 1;
        } else {
            // A backslash that ends the pattern has nothing to quote and is compared as itself.
            if (pc == '\\' && p[1]) p++;
            int np = char_length(cs, p);
            if (!same_char(p, np, s, ns)) return false;
            p += np;
        }
        s += ns;
    }
}

bool pattern_like(const unsigned char* p, const unsigned char* s, const unsigned char* escape,
                  rt_codeset cs) {
    int ne = escape && *escape ? char_length(cs, escape) : 0;
    for (;;) {
        if (*p == '\0') return *s == '\0';
        int np = char_length(cs, p);
        // This test comes before those for % and _, so an escaped wildcard is compared as a plain
        // character. With a null or empty escape, ne is 0 and the branch is not taken.
        if (ne && same_char(p, np, escape, ne)) {
            p += np;
            if (*p == '\0') return false; // an escape with nothing after it
            np = char_length(cs, p);
            if (*s == '\0') return false;
            int ns = char_length(cs, s);
            if (!same_char(p, np, s, ns)) return false;
            p += np;
            s += ns;
            continue;
        }
        if (*p == '%') {
            while (*p == '%')
                p++;
            if (*p == '\0') return true;
            for (; *s; s += char_length(cs, s))
                if (pattern_like(p, s, escape, cs)) return true;
            return false;
        }
        if (*s == '\0') return false;
        int ns = char_length(cs, s);
        if (*p != '_' && !same_char(p, np, s, ns)) return false;
        p += np;
        s += ns;
    }
}

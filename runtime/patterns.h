// MATCHES and LIKE patterns over text of the client's code set. Both take a
// NUL-terminated pattern and value and step them by characters (codeset.h),
// so "?" and "_" stand for one character whatever its bytes, and a trail
// byte that happens to equal "\" or "]" or "%" is part of its character,
// never pattern syntax.
#pragma once

#include "runtime/codeset.h"

// MATCHES: * any text, ? one character, [...] a class (ranges, ^ for its
// complement), \ takes the next character literally. An unclosed class
// matches nothing.
bool pattern_matches(const unsigned char* p, const unsigned char* s, rt_codeset cs);
// LIKE: % any text, _ one character; escape (NUL-terminated, one character,
// or nullptr for none) takes the next character literally. Bytes compare as
// they are (case-sensitive).
bool pattern_like(const unsigned char* p, const unsigned char* s, const unsigned char* escape,
                  rt_codeset cs);

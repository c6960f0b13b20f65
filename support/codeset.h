// Code sets of the locale layer: the accepted code sets (the table of
// codeset_table.h), and the byte-level rules of each (how many bytes a character takes, which bytes
// may follow), decoding to and encoding from the layer's character codes, and the Unicode value of
// a code for classes and case. Internal to langsup.
//
// Character codes: a single-byte code set gives the byte value; UTF-8 gives
// the Unicode scalar value; the other multibyte code sets pack the bytes
// big-endian. encode(decode(bytes)) == bytes for every valid character.
#pragma once
#include <cstddef>

#include "support/char_code.h"
#include "support/codeset_table.h"

// The accepted code sets of codeset_table.h; null for an unknown name.
const codeset_info* codeset_find(const char* name);
const codeset_info* codeset_by_number(int number);
// A code set from an operating-system locale's nl_langinfo(CODESET) text.
const codeset_info* codeset_from_os_name(const char* os_name);

// Decoding. Results: > 0 the bytes taken, with *code set; 0 at a NUL byte;
// < 0 the negated error number (1 bad byte, 7 cut short, 17 not a character)
// with *taken the bytes that belong to the bad sequence (at least 1).
int codeset_decode(const codeset_info* cs, const unsigned char* p, std::size_t avail,
                   char_code* code, int* taken);
// Bytes a character needs, judged from its first byte: 1-4, or 0 when the
// byte cannot start a character.
int codeset_lead_length(const codeset_info* cs, unsigned char lead);
// Whether byte b may stand at position i (1-based after the lead) of a
// character that starts with lead.
bool codeset_trail_ok(const codeset_info* cs, unsigned char lead, int i, unsigned char b);
// Finishes a sequence of n bytes whose lead and trails passed the checks:
// its code, or a negative error number (17) when it encodes no character.
int codeset_finish(const codeset_info* cs, const unsigned char* bytes, int n, char_code* code);

// Encoding: the bytes of code in out (at least 4 bytes), or -17 when code has
// no bytes in the code set.
int codeset_encode(const codeset_info* cs, char_code code, unsigned char* out);

// Unicode value of a code (-1 when it has none), and the code of a Unicode
// value (-1 when the code set cannot hold it). Single-byte code sets use
// tables made at first use; the others ask the converters of unicode_backend.h.
int codeset_to_unicode(const codeset_info* cs, char_code code);
long codeset_from_unicode(const codeset_info* cs, int unicode);
// The Unicode value the converter gives for one byte of a single-byte code
// set (-1 when none): lets the tests hold the built-in tables against it.
int codeset_icu_to_unicode_for_tests(const codeset_info* cs, int byte);

// The client's code set as the runtime steps through text: CLIENT_LOCALE's
// code-set name (after the ".", named in support/codeset_table.h) picks a
// lead-byte rule, and char_length gives the number of bytes of the
// character that starts at a position.
// What stays true: a length is at least 1 and never reaches past the text's
// terminating NUL, so a scan that adds it always moves and always stops,
// even over broken sequences (whose lead byte then counts alone).
#pragma once

enum class rt_codeset { single, utf8, sjis, big5, gb, ksc, ujis };

// The code set named by a locale such as "ja_JP.sjis" (unknown or missing
// names: single-byte).
rt_codeset codeset_of_locale(const char* locale);
// The code set of CLIENT_LOCALE, read at first use.
rt_codeset client_codeset();
// The database server's name for the code set a locale names (its
// client_encoding, from support/codeset_table.h). A single-byte code set
// the table lacks is Latin-1 when it is a part of ISO 8859 and Windows
// 1252 otherwise, as is a missing locale.
const char* server_encoding_of_locale(const char* locale);
// Bytes of the character at s (NUL-terminated; *s is not NUL).
int char_length(rt_codeset cs, const unsigned char* s);

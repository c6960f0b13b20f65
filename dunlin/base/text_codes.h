// Character codes of the passes against the client locale: the conversions
// between bytes and codes that the first pass, the second pass and the name
// registry need, in one place. In: bytes in the locale's encoding, or codes.
// Out: codes, or bytes; failures reported as results, never printed here.
// What stays true: character boundaries and classes are asked of the locale
// library, never assumed to be one byte.
#pragma once
#include <cstddef>
#include <cstdio>

#include "support/char_code.h"

// Reads one character: its code, or -1 with *error the library's error number
// (16 end, 1 bad byte skipped, 7, 13, 17).
int codes_getc(std::FILE* stream, int* error);
// 1 when every byte is one character (a single-byte code set, or no locale
// started): a reader may then take bytes as codes.
int codes_single_byte();
// Writes one code; 0, or 1 when it has no bytes or the write failed.
int codes_putc(char_code c, std::FILE* stream);
// Codes to bytes in out (at most size bytes, not terminated): the bytes of
// the longest prefix of codes that the locale can write, and in *done the
// number of codes it holds (count when all of them).
std::size_t codes_encode(const char_code* codes, std::size_t count, char* out, std::size_t size,
                         std::size_t* done);
// Codes to bytes in out (size bytes, terminated): the byte count, or -1.
int codes_to_bytes(const char_code* codes, int count, char* out, int size);
// Bytes (length given, may hold no NUL) to at most max codes: the count; -1
// for a bad character, -2 when more than max characters are given.
int bytes_to_codes(const char* bytes, int length, char_code* out, int max);
// Character classes of the client locale.
int code_is_alpha(char_code c);
int code_is_upper(char_code c);
char_code code_to_lower(char_code c);
// Lower-cases a NUL-terminated text into out (size bytes): 0, or 1 when it
// does not fit or holds a bad character (out then holds a plain copy, cut).
int text_lower(const char* text, char* out, int size);

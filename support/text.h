// Null-tolerant text helpers. Texts are NUL-terminated byte strings; bytes
// compare as unsigned. None of these print, exit or allocate. Argument order
// follows the library's convention: source first, destination second.
#pragma once

// Appends source to destination; nothing when either is null.
void text_append(const char* source, char* destination);
// Copies source with its terminator; a null source makes destination empty;
// nothing when destination is null.
void text_copy(const char* source, char* destination);
// Bytes before the terminator; 0 for null.
int text_size(const char* text);
// 0 when both are null or equal; -1 when exactly one is null; otherwise 1 when
// a's first differing byte is greater (as unsigned), else -1.
int text_compare(const char* a, const char* b);
// First differing byte of n decides, unsigned: -1 or 1; 0 when all n are equal.
int bytes_compare(const void* a, const void* b, int n);
// Copies n bytes; the areas may overlap. Nothing when either is null or n <= 0.
void bytes_copy(const void* source, void* destination, int n);
// First occurrence of byte in text, or null (also for a null text).
const char* text_find_byte(const char* text, int byte);
char* text_find_byte(char* text, int byte);
// The part after a leading drive ("X:") and after the last "/" or "\\"; the
// whole text when there is neither. Null for null.
const char* path_last_component(const char* path);
char* path_last_component(char* path);

// The null integer that text_to_int gives for an empty or all-blank text.
constexpr int text_null_int = -2147483647 - 1;
// Strict decimal conversion: 0 (value in *out), -1213 (not a number) or -1215
// (out of range). Blanks before; an optional sign; digits; then only the end,
// a blank or a newline. The code is also left as the last error on failure.
int text_to_int(const char* text, int* out);

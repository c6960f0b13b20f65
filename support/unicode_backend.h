// The operating system's (or ICU's) Unicode services under langsup: character
// classes and case of Unicode values, one character of a code set to and from
// Unicode, the language and territory lists, and the locale data the objects
// hand out. Two implementations share this interface: unicode_backend_icu.cc
// (over ICU) and unicode_backend_win.cc (over the Windows code-page and
// national-language API); langsup and codeset.cc know nothing else of either.
// Internal to langsup.
#pragma once

#include "support/codeset.h"

// Class mask of a Unicode value in langsup's bits (ls_alpha .. ls_punct); 0
// for a negative value.
int ub_class(int unicode);
int ub_to_lower(int unicode);
int ub_to_upper(int unicode);

// The Unicode value of the n bytes of one character of cs, or -1 when they
// encode none.
int ub_decode(const codeset_info* cs, const unsigned char* bytes, int n);
// The bytes of a Unicode value in cs into out (size bytes): their count, or -1
// when cs cannot hold the value or the bytes do not fit.
int ub_encode(const codeset_info* cs, int unicode, unsigned char* out, int size);
// Whether cs can be converted at all (its converter exists): 0 yes, else
// langsup's error number (3 no memory, 9 no such code set).
int ub_codeset_ready(const codeset_info* cs);

// Whether a language or territory code is known (compared without case).
bool ub_known_language(const char* code);
bool ub_known_territory(const char* code);

// An operating-system locale name: 0 and its code set, or langsup's error
// number (8 unknown locale, 9 a code set outside the table).
int ub_os_locale(const char* name, const codeset_info** cs);

// Locale data for a locale id "language" or "language_territory", in UTF-16:
// each returns the length written into out (at most size - 1 units, then a
// 0), or -1 when the data is missing.
// The short date pattern in the letters d, M and y.
int ub_date_pattern(const char* id, char16_t* out, int size);
// Month 0-11, day 0-6 from Sunday; full or abbreviated.
int ub_month_name(const char* id, int month, bool abbreviated, char16_t* out, int size);
int ub_day_name(const char* id, int day, bool abbreviated, char16_t* out, int size);
// The currency symbol of the locale and its fraction digits in *digits.
int ub_currency(const char* id, int* digits, char16_t* out, int size);
// The calendar's name ("gregorian", "japanese", ...) into out; false when
// the locale names none.
bool ub_calendar(const char* id, char* out, int size);

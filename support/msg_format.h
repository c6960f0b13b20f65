// Safe filling of catalog texts. In: a printf-style text from a catalog and
// at most two arguments, each a string, an int or nothing. Out: the filled
// text in a caller's buffer, always terminated and cut to fit. What stays
// true: the arguments carry their own kind, so a catalog text whose
// conversions do not match them (wrong kind, too many, unknown letters) can
// print oddly but never reads memory it was not given or writes past the
// buffer. Conversions understood: %s %d %i %u %x %X %o %c and %%, with flags,
// width and precision; length modifiers (h l ll z j t) are accepted and
// ignored. A string where a number is expected prints as the string; a
// number where a string is expected prints in decimal; a missing or null
// argument prints "(null)" for %s and 0 for the numeric conversions.
#pragma once
#include <cstddef>

struct msg_arg {
    enum arg_kind { none, text, number };
    arg_kind kind;
    const char* str; // kind text: the string (never null)
    long value;      // kind number: the value

    constexpr msg_arg(decltype(nullptr)) : kind(none), str(nullptr), value(0) {}
    constexpr msg_arg(const char* s) : kind(s ? text : none), str(s), value(0) {}
    constexpr msg_arg(int v) : kind(number), str(nullptr), value(v) {}
};

// Fills fmt with a1 and a2 (consumed in order) into buf of size bytes.
// Returns the length of the full result, which may exceed size - 1 when
// the text was cut. A null fmt gives the empty text. size 0 writes nothing.
std::size_t msg_format(char* buf, std::size_t size, const char* fmt, msg_arg a1 = nullptr,
                       msg_arg a2 = nullptr);
// The same over count arguments (the line formats take five).
std::size_t msg_format_list(char* buf, std::size_t size, const char* fmt, const msg_arg* args,
                            int count);

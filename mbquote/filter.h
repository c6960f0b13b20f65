// The line filter of mbquote. In: one line of a C file (its bytes, newline
// included when it has one), the scanner state left by the previous line and
// the run flags. Out: the line with the bytes of multibyte characters inside
// string literals (and, with comments on, inside comments) written as octal
// escapes where a C compiler or printf could misread them, and the state
// for the next line. What stays true: a line of n bytes gives at most 4n
// bytes; every byte of the input is either copied or written as its exact
// octal escape, so the compiler sees the same bytes as before; the filter
// reads nothing outside the line (a character cut short by the end of the
// line is taken byte by byte) and keeps NUL bytes like any other byte.
#pragma once
#include <cstddef>

struct ls_locale;

// Where the scanner stands, carried from line to line of one file.
enum scan_state : int { state_code, state_comment, state_char_literal, state_string };

struct filter_settings {
    ls_locale* locale = nullptr; // null, or single-byte: every byte is one character
    bool quote_all = false;      // -all: quote every multibyte character and high-bit byte
    bool comments = false;       // -comm: treat comments like strings
};

// Filters the len bytes at in into out, which must hold 4 * len bytes.
// Returns the number of bytes written; *state is updated.
std::size_t filter_line(const filter_settings& settings, scan_state* state, const char* in,
                        std::size_t len, char* out);

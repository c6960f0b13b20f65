// The outline of a unit of C code: its braces, and whether a token scan of
// it would act on or report anything, found in one walk over its characters
// without making tokens. In: a unit as the scanner reads it. Out: the braces
// outside quotes, comments and "#" lines, in order, with their line numbers;
// whether a "$" or the word "exec" (any case) occurs anywhere in it; and
// whether the walk met something that the token scan reports (a quote left
// open, a NUL, a token of token_wide_max characters or more). What stays
// true: quotes, comments and "#" lines are read by exactly the scanner's
// rules (a doubled quote stays inside the quoted text, a backslash takes
// the next character, "#" begins a line when only white space stands before
// it), so when the outline is plain the braces it lists are the brace
// tokens next_token gives, and a scan for statements finds none when it
// saw no introducer. The unit is only read.
#pragma once
#include <vector>

struct unit;

struct brace_mark {
    bool open; // "{", else "}"
    int line;  // source line of the brace
};

struct unit_outline {
    bool plain;      // nothing that the token scan reports
    bool introducer; // a "$", or "exec" in any case, somewhere in the text
    std::vector<brace_mark> braces;
};

// Outlines u into out (its brace list reused). newline_ends_quote: the
// token scan runs in comment_tokens mode, where a quote still open at a
// line's end is reported; otherwise the quoted text goes on on the next line.
void outline_unit(const unit* u, bool newline_ends_quote, unit_outline* out);
// The outline of a unit of one line that does not continue, given as len
// bytes of a code set where every byte is one character (the line needs no
// line buffer): the same as outline_unit of such a unit.
void outline_line_bytes(const unsigned char* text, int len, int line_no, bool newline_ends_quote,
                        unit_outline* out);

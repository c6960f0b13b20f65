// The embedded-SQL scanner. In: a unit (a chain of source lines that a pass
// has read and cleaned), walked character by character from scanner_start.
// Out: token codes (tokens.h) with the token's characters in token_wide and
// its multibyte text in token_text. What stays true: the scanner never reads
// past a line's length or writes past its buffers: token_wide holds at most
// token_wide_max characters plus a 0, longer tokens are cut and reported;
// every character class and case question goes to the client locale; the
// unit's lines are only read, never changed.
#pragma once
#include <cstddef>
#include <cstdint>

#include "dunlin/sql/tokens.h"
#include "support/char_code.h"

struct diag_context;
struct line_buffer;
struct unit;

enum {
    token_wide_max = 16383, // characters of one token; the 16384th stops it
    // Bytes token_text can hold, terminator included: the longest token in
    // any code set the kit accepts (at most four bytes a character).
    token_text_size = 4 * token_wide_max + 8,
    char_pushback_max = 64,  // characters the push-back stack holds
    keyword_max_chars = 132, // a longer word is no keyword
};

// ---- Token text, replaced by every token ----
extern char_code token_wide[token_wide_max + 1]; // 0-terminated
extern std::size_t token_wide_length;            // characters in token_wide
// Multibyte form of token_wide, 0-terminated. In the first pass it points at
// one static buffer that the next token overwrites; in the second pass at a
// copy in the token pool, valid until token_pool_reset.
extern const char* token_text;

// ---- Position ----
extern char_code current_ch; // the character read last
// The line and column of a character in a unit: reading from this position
// gives that character next. column counts as in line_buffer::text; a column
// equal to the line's length stands for the newline that ends the line, and
// one past it for the start of the next line (or the end of the unit).
struct scanner_position {
    line_buffer* line; // null only in a unit without lines
    std::uint16_t column;
    int line_no; // the position's line to report from here
};

// ---- Mode flags (0 off, 1 on; each cleared by whoever set it) ----
extern int raw_words;         // every word is an identifier
extern int space_tokens;      // runs of white space come back as WHITE_SPACE
extern int comment_tokens;    // comments come back as COMMENT; a newline in a
                              // quoted string is an error
extern int in_trigger;        // a comma may be ACTION_COMMA
extern int in_brackets;       // between "[" and "]" (set by the scanner)
extern int dash_comment_seen; // a "--" comment was met in this statement

// How the units of a pass are scanned, given to scanner_start.
struct scan_setup {
    int delim_ident = 0; // a text in double quotes is an identifier (DELIMIDENT)
    // Token texts are kept in the token pool until token_pool_reset (the
    // second pass); otherwise each token's text replaces the one before.
    int pool_texts = 0;
    // Where the scanner reports, and the position it keeps up to date as it
    // moves from line to line.
    diag_context* diag = nullptr;
};

// Builds the keyword table from keywords.def. Called once at start-up;
// returns 0, or 1 when the table could not be made (memory).
int keywords_build();

// Makes the unit's first line current at column 0, sets the position's line
// from it, empties the character push-back stack, drops a pushed-back token and
// clears in_brackets: nothing of an earlier text carries over. The unit is
// scanned as setup says.
void scanner_start(unit* u, const scan_setup& setup);

// The next token: a pushed-back one first (its code, and for an identifier
// its saved characters in token_wide; otherwise token_wide is made empty and
// token_text is left as it was), else scan_token().
int next_token();

// Gives a token back to next_token. For IDENTIFIER a copy of wide (0-ended)
// is kept. Only one token is held; a second push-back replaces the first.
void push_back_token(int code, const char_code* wide);

// Scans one token from the input: returns its code with token_wide,
// token_wide_length and token_text set.
int scan_token();

// Reads one character: the push-back stack first, then the unit; a newline
// (10) ends every line, 0 is the end of the unit. Sets current_ch.
char_code next_char();
// Pushes current_ch back; the 65th character is refused (-33010) and lost.
void push_back_char();

// The position of the next character to read (pushed-back characters
// included), and a return to such a position (the push-back stack is then
// empty). A pushed-back token is not part of the position.
scanner_position scanner_tell();
void scanner_seek(const scanner_position& at);
// Where the last token scanned (or handed back by next_token) began: its
// first character, after the white space before it.
scanner_position token_start_position();

struct keyword_hit {
    int code;     // the keyword's token code, or 0 when the word is none
    int reserved; // 1 reserved, 0 not reserved, -1 no keyword
};
// Looks a word (length characters, any case) up in the keyword table and
// remembers the reserved flag for reserved_word_check.
keyword_hit keyword_lookup(const char_code* word, std::size_t length);

// With the look-up made last for this name: warns -33000 with the name when
// the word is reserved, or is no keyword but an X/Open word. Returns 1 when
// it warned (the caller marks the statement as using an ANSI extension).
int reserved_word_check(const char* name);

// Collects the raw text of the tokens up to the close token that matches
// (nested open/close pairs included) and appends it to the 0-terminated text
// in buf (cap bytes). The close token, a ";" or the end stops it; the first
// two are pushed back. Returns 0, or 1 when the text did not fit (it is cut
// at a character boundary and stays 0-terminated).
int collect_balanced(int open_code, int close_code, char* buf, std::size_t cap);

// 1 when the scanner reads c as white space (the client locale's classes).
int scanner_is_space(char_code c);

// Empties the token pool: every text stored since the last reset is gone,
// the blocks stay for reuse.
void token_pool_reset();

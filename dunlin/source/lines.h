// Line buffers of the first pass and the text operations on whole lines:
// the free list, the continuation scan, the blanking of C comments and the
// splitting of a unit. In: lines of character codes as read from a file.
// Out: the same lines edited in place (columns never move), units cut where
// a statement or a stretch of C code ends. What stays true: a line holds at
// most line_max_chars codes; buffers are recycled through the free list, so
// memory follows the longest unit, not the length of the file.
#pragma once
#include "dunlin/base/line_buffer.h"

struct diag_context;

// A buffer from the free list, or a new one (null after -33043). Its links
// are null, length 0, continued 0, prefix " * ".
line_buffer* line_take(diag_context& diag);
// Returns one buffer to the free list.
void line_give(line_buffer* line);
// Returns every line of a chain (from first on) to the free list.
void line_give_chain(line_buffer* first);
// Frees the free list (end of a run; tests).
void lines_release_all();

// Appends line to the end of the unit.
void unit_append(unit* u, line_buffer* line);

// The comment and quote state carried from line to line by the scans.
struct scan_state {
    int in_comment;  // inside "/* ... */"
    int in_quote;    // inside a quoted text
    char_code quote; // the quote character while in_quote
};

// Continuation scan of one line: updates state, removes trailing spaces when
// trim is set and the line does not end in a quote, and sets and returns
// line->continued.
int continuation_scan(line_buffer* line, scan_state* state, int trim = 1);
// The same scan over n bytes of a line where every byte is one character,
// trimming: returns whether the line continues, and in *length its length
// after the trim (which needs no line buffer).
int continuation_scan_bytes(const unsigned char* text, int n, scan_state* state, int* length);

// Blanks C comments in every line of the unit with the given state, which
// persists from call to call. With stop_at_semicolon a line's scan ends at
// its first ";" outside quotes and comments. Does nothing when the unit's
// first non-space character is "#".
void blank_comments(unit* u, scan_state* state, int stop_at_semicolon);

// Splits the unit before column of line (a line of the unit): the text from
// there on moves to the front of *pushback (the lines the file's reader
// gives before its next line), to be read as the next unit on the same line
// numbers and columns. Returns 0, or 1 when no buffer could be had.
int split_unit(diag_context& diag, line_buffer** pushback, unit* u, line_buffer* line, int column);

struct scanner_position;
// 1 when the scanner position is at the end of the unit's text (only the
// newline of the last line, or nothing, is left).
int position_at_end(const scanner_position& at);
// next_token for the passes: outside comment_tokens mode the scanner gives
// the end code for a C comment it meets; this goes on after such a comment
// while text is left, so only the real end of the unit gives 0.
int next_token_past_comments();

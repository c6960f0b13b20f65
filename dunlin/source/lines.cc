// Line buffers and in-place line edits for the first pass.
#include "dunlin/source/lines.h"

#include <cstdlib>

#include "dunlin/base/byte_scan.h"
#include "dunlin/base/diag.h"

static line_buffer* free_lines = nullptr;

line_buffer* line_take(diag_context& diag) {
    line_buffer* line = free_lines;
    if (line) {
        free_lines = line->next;
    } else {
        line = static_cast<line_buffer*>(checked_alloc(diag, sizeof(line_buffer)));
        if (!line) return nullptr;
    }
    line->next = line->prev = nullptr;
    line->length = 0;
    line->line_no = 0;
    line->continued = 0;
    line->prefix[0] = ' ';
    line->prefix[1] = '*';
    line->prefix[2] = ' ';
    return line;
}

void line_give(line_buffer* line) {
    if (!line) return;
    line->next = free_lines;
    free_lines = line;
}

void line_give_chain(line_buffer* first) {
    while (first) {
        line_buffer* next = first->next;
        line_give(first);
        first = next;
    }
}

static void free_chain(line_buffer* first) {
    while (first) {
        line_buffer* next = first->next;
        std::free(first);
        first = next;
    }
}

void lines_release_all() {
    free_chain(free_lines);
    free_lines = nullptr;
}

void unit_append(unit* u, line_buffer* line) {
    line->next = nullptr;
    line->prev = u->last;
    if (u->last)
        u->last->next = line;
    else
        u->first = line;
    u->last = line;
}

namespace {
// The first character from i on that can change the scan state in code
// (n when none): "/", quotes and the backslash; a scan steps over every
// other one at once. In codes, or in bytes of a code set where every byte
// is one character.
template <class Char> inline int next_state_change(const Char* t, int i, int n) {
    return find_char_of<'/', '"', '\'', '\\'>(t, i, n);
}

// The continuation scan over n characters of t (codes, or the bytes of a
// code set where every byte is one character): updates state and returns
// whether the line continues; *length is n, less the trailing spaces that
// trim removes.
template <class Char>
int continuation_scan_text(const Char* t, int n, scan_state* state, int trim, int* length) {
    int i = 0;
    while (i < n) {
        if (state->in_comment) {
            // To the "*/" that ends the comment.
            for (;;) {
                i = find_char_of<'*'>(t, i, n);
                if (i >= n || (i + 1 < n && t[i + 1] == '/')) break;
                i++;
            }
            if (i < n) {
                state->in_comment = 0;
                i += 2;
            }
        } else if (state->in_quote) {
            // To the closing quote; a backslash takes the next character.
            char_code q = state->quote;
            while (i < n && t[i] != q) {
                if (t[i] == '\\') i++;
                i++;
            }
            if (i < n) {
                state->in_quote = 0;
                i++;
            }
        } else {
            // Code: only "/*", "//", quotes and backslashes change the state.
            i = next_state_change(t, i, n);
            if (i >= n) break;
            char_code c = t[i];
            if (c == '/') {
                // "//" comments to the end of the line: no quote opens in it.
                if (i + 1 < n && t[i + 1] == '/') break;
                if (i + 1 < n && t[i + 1] == '*') {
                    state->in_comment = 1;
                    i++;
                }
                i++;
            } else if (c == '"' || c == '\'') {
                state->in_quote = 1;
                state->quote = c;
                i++;
            } else {
                i += 2; // a backslash and the character it takes
            }
        }
    }
    if (!state->in_quote && trim) {
        while (n > 0 && t[n - 1] == ' ')
            n--;
    }
    *length = n;
    return state->in_quote || state->in_comment || (n > 0 && t[n - 1] == '\\');
}
} // namespace

int continuation_scan(line_buffer* line, scan_state* state, int trim) {
    int n = line->length > 0 ? line->length : 0;
    int length = n;
    line->continued = continuation_scan_text(line->text, n, state, trim, &length);
    if (!state->in_quote && trim) line->length = static_cast<std::int16_t>(length);
    return line->continued;
}

int continuation_scan_bytes(const unsigned char* text, int n, scan_state* state, int* length) {
    return continuation_scan_text(text, n, state, 1, length);
}

namespace {
// The first character from i on where the comment blanking stops in code
// (n when none): those that change the state, and ";".
inline int next_blank_stop(const char_code* t, int i, int n) {
    return find_code_of<'/', '"', '\'', '\\', ';'>(t, i, n);
}
} // namespace

// A "//" comment at i: blanked to the end of the line.
static bool blank_line_comment(char_code* t, int i, int n) {
    if (t[i] != '/' || i + 1 >= n || t[i + 1] != '/') return false;
    for (; i < n; i++)
        t[i] = ' ';
    return true;
}

void blank_comments(unit* u, scan_state* state, int stop_at_semicolon) {
    for (line_buffer* line = u->first; line; line = line->next) {
        int i = 0;
        for (; i < line->length && line->text[i] == ' '; i++) {
        }
        if (i < line->length) {
            if (line->text[i] == '#') return;
            break;
        }
    }
    for (line_buffer* line = u->first; line; line = line->next) {
        int n = line->length > 0 ? line->length : 0;
        char_code* t = line->text;
        for (int i = 0; i < n; i++) {
            // In code only what changes the state, and ";", matters.
            if (!state->in_comment && !state->in_quote) {
                i = next_blank_stop(t, i, n);
                if (i >= n) break;
            }
            char_code c = t[i];
            if (state->in_comment) {
                if (c == '*' && i + 1 < n && t[i + 1] == '/') {
                    state->in_comment = 0;
                    t[i + 1] = ' ';
                }
                t[i] = ' ';
                if (!state->in_comment) i++;
            } else if (state->in_quote) {
                if (c == '\\')
                    i++;
                else if (c == state->quote)
                    state->in_quote = 0;
            } else if (c == '/' && i + 1 < n && t[i + 1] == '*') {
                state->in_comment = 1;
                t[i] = t[i + 1] = ' ';
                i++;
            } else if (blank_line_comment(t, i, n)) {
                break;
            } else if (c == '"' || c == '\'') {
                state->in_quote = 1;
                state->quote = c;
            } else if (c == '\\') {
                i++;
            } else if (c == ';' && stop_at_semicolon) {
                // A "//" comment right after the statement's ";" belongs
                // to it; any other text after it is the next unit's.
                int k = i + 1;
                while (k < n && t[k] == ' ')
                    k++;
                if (k < n) blank_line_comment(t, k, n);
                break;
            }
        }
    }
}

// Puts the chain first..last (already linked) in front of *pushback.
static void push_front(line_buffer** pushback, line_buffer* first, line_buffer* last) {
    if (!first) return;
    last->next = *pushback;
    if (*pushback) (*pushback)->prev = last;
    first->prev = nullptr;
    *pushback = first;
}

int split_unit(diag_context& diag, line_buffer** pushback, unit* u, line_buffer* line, int column) {
    line_buffer* rest = line->next;
    line_buffer* rest_last = rest ? u->last : nullptr;
    if (column > 0) {
        line_buffer* copy = line_take(diag);
        if (!copy) return 1;
        copy->line_no = line->line_no;
        copy->length = line->length;
        copy->continued = line->continued;
        for (int i = 0; i < line->length; i++) {
            copy->text[i] = i < column ? ' ' : line->text[i];
            if (i >= column) line->text[i] = ' ';
        }
        line->next = nullptr;
        u->last = line;
        copy->next = rest;
        if (rest) rest->prev = copy;
        push_front(pushback, copy, rest ? rest_last : copy);
    } else {
        line_buffer* before = line->prev;
        line_buffer* last = u->last;
        if (before) {
            before->next = nullptr;
            u->last = before;
        } else {
            u->first = u->last = nullptr;
        }
        push_front(pushback, line, last);
    }
    if (u->current && !u->current->prev && u->current != u->first) u->current = u->first;
    return 0;
}

#include "dunlin/sql/scanner.h"

int position_at_end(const scanner_position& at) {
    line_buffer* line = at.line;
    if (!line) return 1;
    if (at.column < line->length) return 0;
    for (line = line->next; line; line = line->next)
        if (line->length >= 0) return 0;
    return 1;
}

int next_token_past_comments() {
    for (;;) {
        scanner_position before = scanner_tell();
        int t = next_token();
        if (t != 0) return t;
        scanner_position after = scanner_tell();
        if (position_at_end(after)) return 0;
        // No progress means this was no comment: treat it as the end.
        if (after.line == before.line && after.column == before.column) return 0;
    }
}

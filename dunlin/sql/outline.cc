// The outline of a unit of C code; see outline.h.
#include "dunlin/sql/outline.h"

#include "dunlin/base/byte_scan.h"
#include "dunlin/base/line_buffer.h"
#include "dunlin/sql/scanner.h"

namespace {

enum class walk { code, quoted, comment, hash_line };

// Characters of a line the scanner reads (a longer length is cut; a
// negative one marks a line it skips, newline included).
int readable_length(const line_buffer* line) {
    int len = line->length;
    return len > line_max_chars ? line_max_chars : len;
}

// The first character of text from col on that matters in C code (len
// when none): braces, quotes, the start of a comment, "#", "$", the "x" of
// "exec", and NUL. Most of a line matters to nothing.
template <class Char> inline int next_marked(const Char* text, int col, int len) {
    return find_char_of<'{', '}', '"', '\'', '/', '#', '$', 'x', 'X', '\0'>(text, col, len);
}

// "#" begins a line only with nothing but white space before it. (A blank
// is white space in every code set: the locale is asked only of other
// characters.)
template <class Char> bool line_start_at(const Char* text, int col) {
    for (int i = 0; i < col; ++i)
        if (text[i] != ' ' && !scanner_is_space(text[i])) return false;
    return true;
}

// "exec" in any case at text[i..].
template <class Char> bool exec_at(const Char* text, int i, int len) {
    static const char word[] = "exec";
    if (i + 4 > len) return false;
    for (int k = 0; k < 4; ++k) {
        char_code c = text[i + k];
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        if (c != static_cast<char_code>(word[k])) return false;
    }
    return true;
}

// The walk from line to line: where the previous line left it.
struct walker {
    walk state = walk::code;
    char_code quote = 0;
};

// The first character of quoted text from col on that is the quote, a
// backslash or a NUL (len when none). Both quotes are looked for at once;
// the other one is passed over.
template <class Char>
inline int next_quote_stop(const Char* text, int col, int len, char_code quote) {
    const char_code other = quote == '"' ? '\'' : '"';
    for (;;) {
        col = find_char_of<'"', '\'', '\\', '\0'>(text, col, len);
        if (col >= len || text[col] != other) return col;
        ++col;
    }
}

// Walks one line of len characters (codes, or bytes where every byte is one
// character). False when the outline is found not plain: the walk ends.
template <class Char>
bool walk_line(walker& w, const Char* text, int len, bool continued, int line_no,
               bool newline_ends_quote, unit_outline* out) {
    int col = 0;
    while (col < len) {
        char_code c;
        switch (w.state) {
        case walk::code:
            // Most characters matter to nothing here.
            col = next_marked(text, col, len);
            if (col >= len) break;
            c = text[col];
            if (c == 0) {
                out->plain = false; // a NUL in the text: a token of its own
                return false;
            }
            if (c == '{' || c == '}') {
                out->braces.push_back({c == '{', line_no});
            } else if (c == '"' || c == '\'') {
                w.state = walk::quoted;
                w.quote = c;
            } else if (c == '/') {
                if (col + 1 < len && text[col + 1] == '*') {
                    w.state = walk::comment;
                    ++col;
                } else if (col + 1 < len && text[col + 1] == '/') {
                    col = len; // a comment to the end of the line
                    continue;
                }
            } else if (c == '#') {
                if (line_start_at(text, col)) w.state = walk::hash_line;
            } else if (c == '$' || (col > 0 && exec_at(text, col - 1, len))) {
                out->introducer = true; // "$", or the "x" of "exec"
            }
            ++col;
            break;
        case walk::quoted:
            col = next_quote_stop(text, col, len, w.quote);
            if (col >= len) break;
            c = text[col];
            if (c == 0) {
                out->plain = false;
                return false;
            }
            if (c == '\\') {
                if (col + 1 < len && text[col + 1] == 0) {
                    out->plain = false;
                    return false;
                }
                col += 2; // the next character, or the newline of a continuation
                continue;
            }
            if (col + 1 < len && text[col + 1] == w.quote)
                ++col; // a doubled quote stays inside
            else
                w.state = walk::code;
            ++col;
            break;
        case walk::comment: {
            // The comment ends at a "/" right after one of its own "*": the
            // walk comes here at the start of a line or just past "/*".
            int from = col;
            for (;;) {
                col = find_char_of<'/', '\0'>(text, col, len); // a "/" may end it
                if (col >= len) break;
                if (text[col] == 0) {
                    out->plain = false;
                    return false;
                }
                ++col;
                if (col - 2 >= from && text[col - 2] == '*') {
                    w.state = walk::code;
                    break;
                }
            }
            break;
        }
        case walk::hash_line:
            col = len;
            break;
        }
    }
    // The newline that ends the line, unless a backslash took it.
    if (col > len) return true;
    if (w.state == walk::quoted && newline_ends_quote) {
        out->plain = false;
        return false;
    }
    if (w.state == walk::hash_line && !continued) w.state = walk::code;
    return true;
}

void outline_start(unit_outline* out) {
    out->plain = true;
    out->introducer = false;
    out->braces.clear();
}

} // namespace

void outline_unit(const unit* u, bool newline_ends_quote, unit_outline* out) {
    outline_start(out);
    // A token as long as the whole text can reach the scanner's limit.
    long total = 0;
    for (const line_buffer* line = u->first; line; line = line->next)
        total += readable_length(line) + 1;
    if (total >= token_wide_max) out->plain = false;

    walker w;
    for (const line_buffer* line = u->first; line; line = line->next) {
        int len = readable_length(line);
        if (len < 0) continue;
        if (!walk_line(w, line->text, len, line->continued != 0, static_cast<int>(line->line_no),
                       newline_ends_quote, out))
            return;
    }
    if (w.state == walk::quoted) out->plain = false; // the end of the unit inside a quote
}

void outline_line_bytes(const unsigned char* text, int len, int line_no, bool newline_ends_quote,
                        unit_outline* out) {
    outline_start(out);
    if (len + 1 >= token_wide_max) out->plain = false;
    walker w;
    if (!walk_line(w, text, len, false, line_no, newline_ends_quote, out)) return;
    if (w.state == walk::quoted) out->plain = false;
}

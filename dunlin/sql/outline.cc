// The outline of a unit of C code; see outline.h.
#include "dunlin/sql/outline.h"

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

// The characters that matter in C code: braces, quotes, the start of a
// comment, "#", "$", the "x" of "exec", and NUL. Entry 128 stands for every
// code from 128 up, which matters to nothing here.
struct code_marks {
    bool mark[129];
    code_marks() : mark() {
        for (char c : {'{', '}', '"', '\'', '/', '#', '$', 'x', 'X', '\0'})
            mark[static_cast<unsigned char>(c)] = true;
    }
};
const code_marks marks;

// 1 or 0, so that four of them are or-ed without branches.
inline unsigned marked(char_code c) {
    return marks.mark[c < 128 ? c : 128];
}

// The first marked character of text from col on (len when none). Four
// codes are looked at a time: most of a line matters to nothing.
inline int next_marked(const char_code* text, int col, int len) {
    while (col + 4 <= len && !(marked(text[col]) | marked(text[col + 1]) | marked(text[col + 2]) |
                               marked(text[col + 3])))
        col += 4;
    while (col < len && !marked(text[col]))
        ++col;
    return col;
}

// "exec" in any case at text[i..].
bool exec_at(const char_code* text, int i, int len) {
    static const char word[] = "exec";
    if (i + 4 > len) return false;
    for (int k = 0; k < 4; ++k) {
        char_code c = text[i + k];
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        if (c != static_cast<char_code>(word[k])) return false;
    }
    return true;
}

} // namespace

void outline_unit(const unit* u, bool newline_ends_quote, unit_outline* out) {
    out->plain = true;
    out->introducer = false;
    out->braces.clear();
    // A token as long as the whole text can reach the scanner's limit.
    long total = 0;
    for (const line_buffer* line = u->first; line; line = line->next)
        total += readable_length(line) + 1;
    if (total >= token_wide_max) out->plain = false;

    walk state = walk::code;
    char_code quote = 0;
    char_code prev = 0; // the comment's character before this one
    for (const line_buffer* line = u->first; line; line = line->next) {
        int len = readable_length(line);
        if (len < 0) continue;
        const char_code* text = line->text;
        // "#" begins a line only with nothing but white space before it.
        int first_text = 0;
        // (A blank is white space in every code set: the locale is asked
        // only of other characters.)
        while (first_text < len && (text[first_text] == ' ' || scanner_is_space(text[first_text])))
            ++first_text;
        int col = 0;
        while (col < len) {
            char_code c;
            switch (state) {
            case walk::code:
                // Most characters matter to nothing here.
                col = next_marked(text, col, len);
                if (col >= len) break;
                c = text[col];
                if (c == 0) {
                    out->plain = false; // a NUL in the text: a token of its own
                    return;
                }
                if (c == '{' || c == '}') {
                    out->braces.push_back({c == '{', static_cast<int>(line->line_no)});
                } else if (c == '"' || c == '\'') {
                    state = walk::quoted;
                    quote = c;
                } else if (c == '/') {
                    if (col + 1 < len && text[col + 1] == '*') {
                        state = walk::comment;
                        prev = 0;
                        ++col;
                    } else if (col + 1 < len && text[col + 1] == '/') {
                        col = len; // a comment to the end of the line
                        continue;
                    }
                } else if (c == '#') {
                    if (col == first_text) state = walk::hash_line;
                } else if (c == '$' || (col > 0 && exec_at(text, col - 1, len))) {
                    out->introducer = true; // "$", or the "x" of "exec"
                }
                ++col;
                break;
            case walk::quoted:
                while (col < len) {
                    c = text[col];
                    if (c == quote || c == '\\' || c == 0) break;
                    ++col;
                }
                if (col >= len) break;
                c = text[col];
                if (c == 0) {
                    out->plain = false;
                    return;
                }
                if (c == '\\') {
                    if (col + 1 < len && text[col + 1] == 0) {
                        out->plain = false;
                        return;
                    }
                    col += 2; // the next character, or the newline of a continuation
                    continue;
                }
                if (col + 1 < len && text[col + 1] == quote)
                    ++col; // a doubled quote stays inside
                else
                    state = walk::code;
                ++col;
                break;
            case walk::comment:
                while (col < len) {
                    c = text[col++];
                    if (c == 0) {
                        out->plain = false;
                        return;
                    }
                    if (prev == '*' && c == '/') {
                        state = walk::code;
                        prev = c;
                        break;
                    }
                    prev = c;
                }
                break;
            case walk::hash_line:
                col = len;
                break;
            }
        }
        // The newline that ends the line, unless a backslash took it.
        if (col > len) continue;
        if (state == walk::quoted && newline_ends_quote) {
            out->plain = false;
            return;
        }
        if (state == walk::comment) prev = 0;
        if (state == walk::hash_line && !line->continued) state = walk::code;
    }
    if (state == walk::quoted) out->plain = false; // the end of the unit inside a quote
}

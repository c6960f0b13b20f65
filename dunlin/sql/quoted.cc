// Steps the token as multibyte characters of the client locale, so that a
// trail byte that happens to equal a quote or a backslash is never taken for
// one.
#include "dunlin/sql/quoted.h"

#include <cstring>

#include "dunlin/base/diag.h"
#include "support/langsup.h"
#include "support/locale.h"

namespace {

// Byte length of the character at p (at least 1), reporting invalid text.
int char_length(diag_context& diag, const char* p, int remaining, int line) {
    ls_locale* loc = client_locale();
    if (!loc || loc->single_byte || static_cast<unsigned char>(*p) < 0x80) return 1;
    int n = ls_char_len(loc, p, remaining);
    if (n > 0) return n;
    int err = ls_error(loc);
    if (err == ls_err_bad_char || err == ls_err_short_char)
        diag_error_at(diag, line, msg(dm_bad_character));
    return 1;
}

std::string empty_string(char quote) {
    return quote == '"' ? std::string("\\\"\\\"") : std::string("''");
}

// Appends one character of the token. A "?" after a "?" is written "\?":
// in a strict C compiler "??" followed by one of = ( ) / ' < > ! - is a
// trigraph and would change the SQL text.
void append_char(std::string& out, const char* p, int n) {
    if (n == 1 && *p == '?' && !out.empty() && out.back() == '?')
        out += "\\?";
    else
        out.append(p, static_cast<std::size_t>(n));
}

} // namespace

std::string convert_quoted_token(diag_context& diag, const char* token) {
    return convert_quoted_token(diag, token, diag.line);
}

std::string convert_quoted_token(diag_context& diag, const char* token, int line) {
    std::size_t length = std::strlen(token);
    char quote = token[0];
    if (length > quoted_input_max) {
        diag_error_at(diag, line, msg(dm_quoted_too_long));
        return empty_string(quote);
    }
    std::string out;
    out.reserve(length + 8);
    const char* end = token + length;
    const char* p = token;
    while (p < end) {
        int n = char_length(diag, p, static_cast<int>(end - p), line);
        if (quote != '"') {
            // Copied as written, but a bare double quote would end the C
            // literal the text is placed in. A backslash keeps the character
            // after it, as the scanner did, so an escaped quote stays one.
            if (n == 1 && *p == '"') {
                out += "\\\"";
            } else if (n == 1 && *p == '\\' && p + 1 < end - 1) {
                n = 1 + char_length(diag, p + 1, static_cast<int>(end - p - 1), line);
                out.append(p, static_cast<std::size_t>(n));
            } else {
                append_char(out, p, n);
            }
        } else if (n == 1 && *p == '"') {
            // The delimiters become \" ; an inner quote (the scanner keeps one
            // of a doubled pair) becomes the SQL doubled quote \"\" .
            bool delimiter = (p == token) || (p + 1 == end);
            out += delimiter ? "\\\"" : "\\\"\\\"";
        } else if (n == 1 && *p == '\\' && p + 1 < end - 1 && p[1] == '\\') {
            out += "\\\\";
            n = 2;
        } else if (n == 1 && *p == '\\' && p + 1 < end - 1 && p[1] == '"') {
            out += "\\\"\\\"";
            n = 2;
        } else {
            append_char(out, p, n);
        }
        p += n;
        if (out.size() > quoted_output_max) {
            diag_error_at(diag, line, msg(dm_quoted_too_long));
            return empty_string(quote);
        }
    }
    return out;
}

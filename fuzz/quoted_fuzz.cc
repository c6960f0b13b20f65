// Fuzzes the conversion of quoted SQL tokens for sqlcmdtxt. The bytes are
// shaped into a token as the scanner keeps it (first byte: the quote; then
// plain characters, backslash pairs, and the inner quote form of that kind),
// and the converted text, placed between two double quotes, must be exactly
// one C string literal: no bare double quote, no unpaired backslash at the
// end, and no "??" that a strict C compiler would read as a trigraph.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dunlin/sql/quoted.h"
#include "dunlin/base/diag.h"

namespace {

std::string make_token(const std::uint8_t* data, std::size_t size) {
    char quote = size > 0 && (data[0] & 1) ? '"' : '\'';
    std::string token(1, quote);
    for (std::size_t i = 1; i < size; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\0') continue;
        if (c == '\\') {
            char next = i + 1 < size && data[i + 1] != 0 ? static_cast<char>(data[++i]) : 'x';
            token += '\\';
            token += next;
        } else if (c == quote) {
            // Inside single quotes the scanner keeps a doubled quote whole,
            // inside double quotes one of the pair.
            token += quote == '\'' ? "''" : "\"";
        } else {
            token += c;
        }
    }
    token += quote;
    return token;
}

// True when "\"" + text + "\"" is one C string literal without trigraphs.
bool one_c_literal(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            if (i + 1 >= text.size()) return false;
            ++i;
        } else if (text[i] == '"') {
            return false;
        } else if (text[i] == '?' && i + 1 < text.size() && text[i + 1] == '?') {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The diagnostics of the fuzz run: its lines go nowhere.
    static diag_context diag;
    static bool started = [] {
        diag.stream = std::fopen("/dev/null", "w");
        return true;
    }();
    (void)started;
    diag.error_count = diag.warning_count = 0;
    std::string token = make_token(data, size);
    std::string out = convert_quoted_token(diag, token.c_str());
    if (!one_c_literal(out)) std::abort();
    return 0;
}

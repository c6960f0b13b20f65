// The client's code set as the window layer needs it: how many bytes a
// character takes (for typing limits and cursor steps), the name iconv
// knows it by (for the terminal, whose own code set may differ) and its
// Windows code page (for the native windows, which take UTF-16). The code
// set is the part of CLIENT_LOCALE after the "." (en_US.1252 when unset).
#ifndef UI_CODESET_H
#define UI_CODESET_H

#include <cstddef>
#include <string>

namespace ui {

enum class codeset { single, utf8, sjis, big5, gb, ksc, ujis };

struct client_codeset {
    codeset kind = codeset::single;
    std::string iconv_name = "CP1252";
    unsigned code_page = 1252;
};

client_codeset codeset_of_locale(const char* locale);

// Bytes of the character at s, at least 1 and at most left.
size_t char_length(codeset cs, const char* s, size_t left);

} // namespace ui

#endif

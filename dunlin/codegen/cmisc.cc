// The template writer: formats into a buffer that grows to the result's
// size, so no generated line is ever cut, and hands it to write_text. The
// few conversions the templates use are formatted here, which is most of
// the generated text; anything else goes to vsnprintf.
#include "dunlin/codegen/cmisc.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "dunlin/base/output.h"

namespace {

// Appends the decimal digits of v (with a "-" when negative).
void append_number(std::string& out, long v) {
    char digits[24];
    int n = 0;
    unsigned long u = v < 0 ? 0ul - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    do {
        digits[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (v < 0) out.push_back('-');
    while (n > 0)
        out.push_back(digits[--n]);
}

// Formats the templates' own conversions (%s, %d, %ld, %c and %%, without
// flags, width or precision) into out, as vsnprintf would. False, with out
// in any state, for anything else and for a null string: the caller then
// leaves the whole text to vsnprintf.
bool format_plain(std::string& out, const char* format, va_list args) {
    out.clear();
    for (const char* p = format; *p;) {
        const char* percent = std::strchr(p, '%');
        if (percent == nullptr) {
            out.append(p);
            break;
        }
        out.append(p, static_cast<std::size_t>(percent - p));
        p = percent + 1;
        switch (*p) {
        case 's': {
            const char* text = va_arg(args, const char*);
            if (text == nullptr) return false;
            out.append(text);
            break;
        }
        case 'd':
            append_number(out, va_arg(args, int));
            break;
        case 'c':
            out.push_back(static_cast<char>(va_arg(args, int)));
            break;
        case 'l':
            if (p[1] != 'd') return false;
            ++p;
            append_number(out, va_arg(args, long));
            break;
        case '%':
            out.push_back('%');
            break;
        default:
            return false;
        }
        ++p;
    }
    return true;
}

// Formats into out: the templates' conversions here, anything else through
// vsnprintf into a buffer that grows to the result's size.
void format_into(std::string& out, const char* format, va_list args) {
    va_list again;
    va_copy(again, args);
    if (!format_plain(out, format, args)) {
        va_list sized;
        va_copy(sized, again);
        char small[512];
        int n = std::vsnprintf(small, sizeof small, format, sized);
        va_end(sized);
        if (n < 0) {
            out.clear();
        } else if (static_cast<std::size_t>(n) < sizeof small) {
            out.assign(small, static_cast<std::size_t>(n));
        } else {
            std::vector<char> big(static_cast<std::size_t>(n) + 1);
            std::vsnprintf(big.data(), big.size(), format, again);
            out.assign(big.data(), static_cast<std::size_t>(n));
        }
    }
    va_end(again);
}

} // namespace

void emit(const char* format, ...) {
    static std::string buffer;
    va_list args;
    va_start(args, format);
    format_into(buffer, format, args);
    va_end(args);
    if (!buffer.empty()) write_text(buffer.data(), buffer.size());
}

std::string format_text(const char* format, ...) {
    std::string text;
    va_list args;
    va_start(args, format);
    format_into(text, format, args);
    va_end(args);
    return text;
}

// The template writer: formats into a buffer that grows to the result's
// size, so no generated line is ever cut, and hands it to write_text.
#include "dunlin/codegen/cmisc.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "dunlin/base/output.h"

namespace {

// Formats into out; returns the length of the result.
std::size_t format_into(std::vector<char>& out, const char* format, va_list args) {
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(out.data(), out.size(), format, args);
    if (n >= 0 && static_cast<std::size_t>(n) >= out.size()) {
        out.resize(static_cast<std::size_t>(n) + 1);
        n = std::vsnprintf(out.data(), out.size(), format, again);
    }
    va_end(again);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

} // namespace

void emit(const char* format, ...) {
    static std::vector<char> buffer(512);
    va_list args;
    va_start(args, format);
    std::size_t n = format_into(buffer, format, args);
    va_end(args);
    if (n > 0) write_text(buffer.data(), n);
}

std::string format_text(const char* format, ...) {
    std::vector<char> buffer(128);
    va_list args;
    va_start(args, format);
    std::size_t n = format_into(buffer, format, args);
    va_end(args);
    return std::string(buffer.data(), n);
}

// Fuzzes the filling of catalog texts: any text, with arguments of any kind,
// must give a terminated result within the buffer and report the full length
// consistently, whatever conversions the text holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/msg_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // First byte: the argument kinds; second: the buffer size.
    unsigned kinds = data[0];
    std::size_t buffer_size = data[1];
    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    msg_arg args[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    const char* words[4] = {"x.ec", "", "%s%d%n", "a long argument text to fill the buffer"};
    for (int k = 0; k < 5; ++k) {
        unsigned kind = (kinds >> (k % 4 * 2)) & 3;
        if (kind == 1) args[k] = msg_arg(words[(kinds + k) & 3]);
        if (kind == 2) args[k] = msg_arg(static_cast<int>(kinds * 2654435761u + k));
        if (kind == 3) args[k] = msg_arg(-2147483647 - 1);
    }
    char* buffer = static_cast<char*>(std::malloc(buffer_size + 1));
    std::size_t full = msg_format_list(buffer, buffer_size, text.c_str(), args, 5);
    if (buffer_size > 0) {
        std::size_t len = std::strlen(buffer);
        if (len >= buffer_size || (full < buffer_size && len != full) || len > full) std::abort();
        // With room to spare, the same text fills the same way again.
        char* big = static_cast<char*>(std::malloc(full + 1));
        if (msg_format_list(big, full + 1, text.c_str(), args, 5) != full) std::abort();
        if (std::strncmp(big, buffer, len) != 0 || std::strlen(big) != full) std::abort();
        std::free(big);
    }
    std::free(buffer);
    return 0;
}

// Fuzzes mbquote's line filter: the first byte picks the code set and the
// flags, the rest is split into lines that are filtered in order with the
// state carried over. Checks that the output stays within 4 bytes per input
// byte, that every change is a whole octal escape (3 bytes added per byte
// quoted), and that a single-byte code set without -all changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "mbquote/filter.h"
#include "support/langsup.h"

namespace {

ls_locale* load(const char* name) {
    ls_locale* loc = ls_create();
    if (loc != nullptr && ls_load(loc, name) != 0) {
        ls_destroy(loc);
        return nullptr;
    }
    return loc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ls_locale* locales[4] = {nullptr, load("ja_JP.sjis"), load("en_US.utf8"),
                                    load("zh_TW.big5")};
    if (size == 0) return 0;
    filter_settings s;
    s.locale = locales[data[0] & 3];
    s.quote_all = (data[0] & 4) != 0;
    s.comments = (data[0] & 8) != 0;
    const char* text = reinterpret_cast<const char*>(data + 1);
    std::size_t len = size - 1;
    scan_state state = state_code;
    std::vector<char> out(4 * len + 1);
    std::size_t start = 0;
    while (start < len) {
        const void* nl = std::memchr(text + start, '\n', len - start);
        std::size_t stop = nl != nullptr ? static_cast<const char*>(nl) - text + 1 : len;
        std::size_t n = stop - start;
        std::size_t got = filter_line(s, &state, text + start, n, out.data());
        if (got > 4 * n || got < n || (got - n) % 3 != 0) std::abort();
        if (state < state_code || state > state_string) std::abort();
        bool single = s.locale == nullptr || s.locale->single_byte;
        if (single && !s.quote_all && (got != n || std::memcmp(out.data(), text + start, n) != 0))
            std::abort();
        start = stop;
    }
    return 0;
}

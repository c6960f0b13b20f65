// MATCHES and LIKE over any bytes in every code set: each returns, never
// reads past the terminating NUL of pattern or value (the sanitizers check
// the copies made here), and a pattern made only of "*" or "%" matches all.
#include "runtime/patterns.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 256) return 0;
    rt_codeset cs = static_cast<rt_codeset>(data[0] % 7);
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t cut = rest.find('\0');
    std::string pattern = rest.substr(0, cut);
    std::string value = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    value = value.substr(0, value.find('\0'));
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pattern.c_str());
    const unsigned char* v = reinterpret_cast<const unsigned char*>(value.c_str());
    pattern_matches(p, v, cs);
    pattern_like(p, v, reinterpret_cast<const unsigned char*>("\\"), cs);
    pattern_like(p, v, nullptr, cs);
    const unsigned char* all = reinterpret_cast<const unsigned char*>("*");
    const unsigned char* any = reinterpret_cast<const unsigned char*>("%");
    if (!pattern_matches(all, v, cs) || !pattern_like(any, v, nullptr, cs)) std::abort();
    return 0;
}

// The runtime's SQL adaptation on any text: it returns for every input
// (unclosed quotes, deep nesting, stray clause words) and never reads
// outside the statement.
#include "runtime/dialect.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    dialect_result r = dialect_translate(text, size % 2 == 1);
    (void)r;
    return 0;
}

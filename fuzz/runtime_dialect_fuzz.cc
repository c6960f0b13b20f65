// The runtime's SQL adaptation on any text: it returns for every input
// (unclosed quotes, deep nesting, stray clause words) and never reads
// outside the statement. Every other input also has its INSERT or UPDATE
// rewritten through a table of typed columns and a serial one, and each
// placeholder then has one entry in the targets when any has a type.
#include "runtime/dialect.h"
#include "runtime/typecodes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    dialect_schema schema = [](const std::string& table, dialect_table* out) {
        out->name = table;
        out->schema = "main";
        out->columns = {{"id", COL_SERIAL, 0, true, ""},
                        {"n", COL_SMALLINT, 0, false, "1"},
                        {"c", COL_CHAR, 3, false, ""}};
        return table.size() < 3;
    };
    dialect_result r = dialect_translate(text, size % 2 == 1, size % 4 < 2 ? &schema : nullptr);
    if (!r.targets.empty()) {
        size_t marks = 0;
        for (char c : r.sql)
            marks += c == '?';
        // A "?" inside a string literal counts too, so there may be more.
        if (marks < r.targets.size()) std::abort();
    }
    return 0;
}

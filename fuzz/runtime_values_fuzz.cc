// Typed arithmetic and column storage on any texts. The first two bytes
// choose the operator, the column type and its length or qualifier; the
// rest is split into two values. Besides not crashing, a value stored into
// a column comes out unchanged when stored again, which the column-type
// triggers rely on to rewrite a row only once.
#include "runtime/arith.h"
#include "runtime/coltypes.h"
#include "runtime/typecodes.h"
#include "runtime/timevals.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string a = rest.substr(0, rest.size() / 2), b = rest.substr(rest.size() / 2);
    cell x, y, out;
    x.kind = y.kind = cell::text;
    x.p = a.data();
    x.n = static_cast<int>(a.size());
    y.p = b.data();
    y.n = static_cast<int>(b.size());
    std::string space;
    arith_apply(static_cast<arith_op>(data[0] % 5), x, y, &out, &space);

    static const int types[] = {COL_CHAR,    COL_VARCHAR, COL_SMALLINT, COL_INTEGER,  COL_FLOAT,
                                COL_DECIMAL, COL_MONEY,   COL_DATE,     COL_DATETIME, COL_INTERVAL};
    column_decl d;
    d.type = types[data[1] % 10];
    // Qualifiers up to SECOND as the first field (FRACTION TO FRACTION is
    // no column type anyone declares).
    int first = data[1] / 10 % 6, last = data[0] / 5 % 7;
    if (last < first) last = first;
    if (d.type == COL_DATETIME)
        d.length = qual_make(first, last, 3, false, 0);
    else if (d.type == COL_INTERVAL)
        d.length = qual_make(first, last, 3, true, 5);
    else if (d.type == COL_DECIMAL || d.type == COL_MONEY)
        d.length = (data[0] % 32) * 256 + data[1] % 32;
    else
        d.length = data[0] % 20;
    cell kept, again;
    std::string space1, space2;
    if (column_store(d, x, &kept, &space1) != 0) return 0;
    std::string copy = kept.kind == cell::text ? std::string(kept.p, kept.n) : std::string();
    if (kept.kind == cell::text) kept.p = copy.data();
    if (column_store(d, kept, &again, &space2) != 0 || !cell_same(kept, again)) std::abort();
    return 0;
}

// The scroll cursors' row arena: every kind of value reads back as it was
// appended, in any order of rows, across blocks, for rows larger than a
// block, and again after clear has kept some blocks and dropped the rest.
#include "runtime/row_arena.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Row r of the test: integers on both sides of the 4-byte form, a real, a
// text whose length crosses the one-byte length form (now and then one
// larger than a whole block), a blob with a zero byte, an empty text, NULL.
struct rows_made {
    std::vector<std::string> texts;
    std::vector<std::string> blobs;
    std::vector<cell> row(size_t r) const {
        std::vector<cell> v(7);
        v[0].kind = cell::integer;
        v[0].i = r % 3 == 0 ? INT_MAX + static_cast<long long>(r) : -static_cast<long long>(r);
        v[1].kind = cell::integer;
        v[1].i = r % 2 ? LLONG_MIN : INT_MIN;
        v[2].kind = cell::real;
        v[2].d = static_cast<double>(r) / 8;
        v[3].kind = cell::text;
        v[3].p = texts[r].data();
        v[3].n = static_cast<int>(texts[r].size());
        v[4].kind = cell::blob;
        v[4].p = blobs[r].data();
        v[4].n = static_cast<int>(blobs[r].size());
        v[5].kind = cell::text;
        v[5].p = "";
        v[6].kind = cell::null;
        return v;
    }
};

rows_made fill(row_arena& a, size_t rows) {
    rows_made m;
    for (size_t r = 0; r < rows; r++) {
        size_t len = r % 1999 == 7 ? row_arena::block_bytes + r : r % 300;
        m.texts.push_back(std::string(len, static_cast<char>('a' + r % 26)));
        m.blobs.push_back(std::string("b\0", 2) + std::to_string(r));
    }
    for (size_t r = 0; r < rows; r++) {
        std::vector<cell> v = m.row(r);
        a.append(v.data(), static_cast<int>(v.size()));
    }
    return m;
}

void same(const cell& got, const cell& want, size_t r, int i) {
    ASSERT_EQ(got.kind, want.kind) << r << "/" << i;
    switch (want.kind) {
    case cell::integer:
        ASSERT_EQ(got.i, want.i) << r << "/" << i;
        break;
    case cell::real:
        ASSERT_EQ(got.d, want.d) << r << "/" << i;
        break;
    case cell::text:
    case cell::blob:
        ASSERT_EQ(std::string(got.p, static_cast<size_t>(got.n)),
                  std::string(want.p, static_cast<size_t>(want.n)))
            << r << "/" << i;
        break;
    default:
        break;
    }
}

// Backwards through the whole rows, then every value on its own.
void check(const row_arena& a, const rows_made& m) {
    ASSERT_EQ(a.count(), m.texts.size());
    cell got[7];
    for (size_t r = a.count(); r-- > 0;) {
        std::vector<cell> want = m.row(r);
        a.read(r, got, 7);
        for (int i = 0; i < 7; i++)
            same(got[i], want[static_cast<size_t>(i)], r, i);
    }
    for (size_t r = 0; r < a.count(); r += 13) {
        std::vector<cell> want = m.row(r);
        for (int i = 0; i < 7; i++)
            same(a.value(r, i), want[static_cast<size_t>(i)], r, i);
    }
}

TEST(RowArena, RowsReadBackAcrossBlocksAndAfterClear) {
    row_arena a;
    rows_made m = fill(a, 6000);
    check(a, m);
    // Fewer rows after clear, then many more than before.
    a.clear();
    m = fill(a, 700);
    check(a, m);
    a.clear();
    m = fill(a, 20000);
    check(a, m);
}

TEST(RowArena, RowsWithoutValues) {
    row_arena a;
    for (int r = 0; r < 3; r++)
        a.append(nullptr, 0);
    ASSERT_EQ(a.count(), 3u);
    a.read(1, nullptr, 0);
}

} // namespace

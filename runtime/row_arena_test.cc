// The scroll cursors' row arena: every kind of value reads back as it was
// appended, in any order of rows, across blocks, for rows larger than a
// block, and again after clear has kept some blocks and dropped the rest;
// a row's record counts only under the key it was kept with, and records
// stop growing at their share of memory.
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

// Records of rows, in any order, under one key and then another of another
// size, the rows of the first no longer counting; and nothing after clear.
TEST(RowArena, RecordsCountUnderTheirKey) {
    row_arena a;
    rows_made m = fill(a, 20000);
    auto keep = [&a](size_t row, unsigned key, size_t size) {
        unsigned char* p = a.keep_record(row, key, size);
        ASSERT_NE(p, nullptr) << row;
        for (size_t i = 0; i < size; i++)
            p[i] = static_cast<unsigned char>(row * 7 + i + key);
    };
    auto holds = [&a](size_t row, unsigned key, size_t size) {
        const unsigned char* p = a.record(row, key);
        if (p == nullptr) return false;
        for (size_t i = 0; i < size; i++)
            if (p[i] != static_cast<unsigned char>(row * 7 + i + key)) return false;
        return true;
    };
    for (size_t r = 20000; r-- > 0;)
        if (r % 3 != 1) keep(r, 1, 55);
    for (size_t r = 0; r < 20000; r++)
        ASSERT_EQ(holds(r, 1, 55), r % 3 != 1) << r;
    for (size_t r = 0; r < 20000; r += 2)
        keep(r, 2, 13);
    for (size_t r = 0; r < 20000; r++) {
        ASSERT_EQ(a.record(r, 1), nullptr) << r;
        ASSERT_EQ(holds(r, 2, 13), r % 2 == 0) << r;
    }
    // A record larger than a block is never kept.
    ASSERT_EQ(a.keep_record(0, 3, row_arena::block_bytes + 1), nullptr);
    check(a, m);
    a.clear();
    fill(a, 10);
    for (size_t r = 0; r < 10; r++)
        ASSERT_EQ(a.record(r, 2), nullptr);
}

// Rows of one byte with records of 4 KB: the records stop at four times the
// values' bytes and one block more, and the values stay as they were.
TEST(RowArena, RecordsTakeABoundedShare) {
    row_arena a;
    cell none;
    size_t rows = 300000;
    for (size_t r = 0; r < rows; r++)
        a.append(&none, 1);
    size_t kept = 0;
    for (size_t r = 0; r < rows; r++)
        if (a.keep_record(r, 1, 4096) != nullptr) kept++;
    EXPECT_GT(kept, 0u);
    EXPECT_LE(kept * 4096, 4 * rows + row_arena::block_bytes);
    EXPECT_LT(kept, rows);
    cell got;
    a.read(rows - 1, &got, 1);
    EXPECT_EQ(got.kind, cell::null);
}

} // namespace

// The kept rows of scroll and insert cursors: every value reads back as it
// was kept, across slot blocks and byte chunks, for values larger than a
// chunk, and again after clear reuses the storage.
#include "runtime/state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

cell text_cell(const std::string& s) {
    cell c;
    c.kind = cell::text;
    c.p = s.data();
    c.n = static_cast<int>(s.size());
    return c;
}

// Keeps rows of (integer, text, real, null) whose text grows with the row
// number and now and then is larger than a whole chunk.
void fill(kept_table& t, size_t rows, std::vector<std::string>& texts) {
    texts.clear();
    for (size_t r = 0; r < rows; r++)
        texts.push_back(r % 997 == 5 ? std::string(kept_table::chunk_bytes + r, 'x')
                                     : "row" + std::to_string(r * 31));
    for (size_t r = 0; r < rows; r++) {
        cell row[4];
        row[0].kind = cell::integer;
        row[0].i = static_cast<long long>(r) - 7;
        row[1] = text_cell(texts[r]);
        row[2].kind = cell::real;
        row[2].d = static_cast<double>(r) / 4;
        t.add(row, 4);
    }
}

void check(const kept_table& t, const std::vector<std::string>& texts) {
    ASSERT_EQ(t.count, texts.size());
    for (size_t r = 0; r < t.count; r++) {
        ASSERT_EQ(t.get(r, 0).i, static_cast<long long>(r) - 7) << r;
        cell c = t.get(r, 1);
        ASSERT_EQ(c.kind, cell::text);
        ASSERT_EQ(std::string(c.p, static_cast<size_t>(c.n)), texts[r]) << r;
        ASSERT_EQ(t.get(r, 2).d, static_cast<double>(r) / 4);
        ASSERT_EQ(t.get(r, 3).kind, cell::null);
    }
}

TEST(KeptTable, ValuesSurviveGrowthAndReuse) {
    kept_table t;
    std::vector<std::string> texts;
    fill(t, 5000, texts);
    check(t, texts);
    // Fewer rows after clear, then more than before: the storage is reused
    // and grows again without disturbing what it holds.
    t.clear();
    fill(t, 1200, texts);
    check(t, texts);
    t.clear();
    fill(t, 9000, texts);
    check(t, texts);
}

} // namespace

// Tests of the table of defined names: every name of many is found (across
// the doublings of the buckets), a name added again hides the older entry
// until it is removed, and the entries stay in order newest first.
#include "dunlin/base/name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NameTable, FindsTheNewestEntryOfEachName) {
    name_table t = {};
    EXPECT_EQ(name_table_find(&t, "A"), nullptr);
    std::vector<defined_name*> added;
    const int count = 5000; // past several doublings
    for (int i = 0; i < count; ++i)
        added.push_back(name_table_add(&t, ("NAME" + std::to_string(i)).c_str(), 1));
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(name_table_find(&t, ("NAME" + std::to_string(i)).c_str()), added[i]) << i;
    EXPECT_EQ(name_table_find(&t, "NAME"), nullptr);
    EXPECT_EQ(name_table_find(&t, "NAME50000"), nullptr);

    defined_name* again = name_table_add(&t, "NAME7", 0);
    EXPECT_EQ(name_table_find(&t, "NAME7"), again);
    EXPECT_EQ(t.newest, again);
    EXPECT_EQ(again->next, added.back());
    for (int i = 0; i < count; ++i) // grows again: the newer NAME7 stays first
        name_table_add(&t, ("MORE" + std::to_string(i)).c_str(), 1);
    EXPECT_EQ(name_table_find(&t, "NAME7"), again);
    name_table_remove(&t, again);
    EXPECT_EQ(name_table_find(&t, "NAME7"), added[7]);
    name_table_remove(&t, added[7]);
    EXPECT_EQ(name_table_find(&t, "NAME7"), nullptr);
    EXPECT_EQ(name_table_find(&t, "NAME8"), added[8]);

    int walked = 0;
    for (defined_name* e = t.newest; e; e = e->next)
        ++walked;
    EXPECT_EQ(walked, 2 * count - 1);
    name_table_clear(&t);
    EXPECT_EQ(t.newest, nullptr);
    EXPECT_EQ(name_table_find(&t, "NAME8"), nullptr);
}

} // namespace

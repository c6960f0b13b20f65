// Tests of the small helpers: texts, integers, qualifiers, paths, the hash
// table and the text pool.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/hash.h"
#include "support/qualifier.h"
#include "support/status.h"
#include "support/text.h"
#include "support/text_pool.h"

namespace {

// A null against a text gives -1 on either side, even against "", so the order is not symmetric
// once a null is involved. The \xE9 row fails if bytes are compared as signed char, since 0xE9
// would then be negative and sort below "z".
TEST(Text, CompareOrdersUnsignedAndToleratesNull) {
    struct row {
        const char* a;
        const char* b;
        int want;
    };
    const row rows[] = {
        {nullptr, nullptr, 0}, {nullptr, "", -1}, {"", nullptr, -1}, {"", "", 0},
        {"ab", "a", 1},        {"a", "ab", -1},   {"\xE9", "z", 1},  {"abc", "abc", 0},
    };
    for (const row& r : rows)
        EXPECT_EQ(text_compare(r.a, r.b), r.want)
            << (r.a ? r.a : "null") << " / " << (r.b ? r.b : "null");
    EXPECT_EQ(bytes_compare("ab\x80", "ab\x7F", 3), 1);
    // With n = 2 the comparison ends before the differing third byte, so the two count as equal.
    EXPECT_EQ(bytes_compare("abc", "abd", 2), 0);
}

TEST(Text, CopyAppendAndSizeTolerateNull) {
    // The buffer starts with text in it so that the null source visibly has to clear it.
    char buf[16] = "xyz";
    text_copy(nullptr, buf);
    EXPECT_STREQ(buf, "");
    text_copy("ab", buf);
    text_append("cd", buf);
    text_append(nullptr, buf);
    text_copy("q", nullptr);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(text_size(buf), 4);
    EXPECT_EQ(text_size(nullptr), 0);
    EXPECT_EQ(text_find_byte(buf, 'c'), buf + 2);
    EXPECT_EQ(text_find_byte(buf, 'z'), nullptr);
    EXPECT_EQ(text_find_byte(static_cast<const char*>(nullptr), 'a'), nullptr);
}

// The first copy has its destination above its source. A plain forward byte loop would read bytes
// it had already overwritten and give "0101010789". The second copy goes the other way, where a
// backward loop would fail.
TEST(Text, BytesCopyHandlesOverlapBothWays) {
    char buf[] = "0123456789";
    bytes_copy(buf, buf + 2, 5);
    EXPECT_STREQ(buf, "0101234789");
    char buf2[] = "0123456789";
    bytes_copy(buf2 + 2, buf2, 5);
    EXPECT_STREQ(buf2, "2345656789");
    bytes_copy(nullptr, buf2, 3); // nothing happens
    EXPECT_STREQ(buf2, "2345656789");
}

// Only a letter before the colon counts as a drive, so "1:x" stays whole. A path that ends in a
// separator has an empty last component.
TEST(Text, PathLastComponent) {
    const char* rows[][2] = {
        {"C:name.ec", "name.ec"},
        {"dir\\sub/x.ec", "x.ec"},
        {"plain.ec", "plain.ec"},
        {"a/b/", ""},
        {"/x", "x"},
        {"1:x", "1:x"},
    };
    for (auto& r : rows)
        EXPECT_STREQ(path_last_component(r[0]), r[1]) << r[0];
}

// The limit applies to the magnitude before the sign, so -2147483648 is refused and stays reserved
// for text_null_int. For "2147483648" the value is 214748364 at the tenth digit, and 8 > 7 gives
// -1215. Leading zeros raise the digit count but not the value, so the thirteen-digit row passes.
TEST(Text, ToIntAcceptsStrictDecimalsOnly) {
    struct row {
        const char* text;
        int result;
        int value;
    };
    const row rows[] = {
        {"  42", 0, 42},
        {"42\n", 0, 42},
        {"-2147483647", 0, -2147483647},
        {"+2147483647", 0, 2147483647},
        {"2147483648", -1215, 0},
        {"-2147483648", -1215, 0},
        {"99999999999", -1215, 0},
        {"0000000000012", 0, 12},
        {"12x", -1213, 0},
        {"- 1", -1213, 0},
        {"x", -1213, 0},
        {"12 ", 0, 12},
        {"   ", 0, text_null_int},
        {"", 0, text_null_int},
    };
    for (const row& r : rows) {
        int v = 0;
        EXPECT_EQ(text_to_int(r.text, &v), r.result) << "'" << r.text << "'";
        if (r.result == 0) {
            EXPECT_EQ(v, r.value) << "'" << r.text << "'";
        }
    }
    // A null out is allowed, and the error code still reaches the last error word.
    text_to_int("12x", nullptr);
    EXPECT_EQ(last_error_get(), -1213);
}

TEST(Qualifier, Check) {
    struct row {
        int interval;
        int qualifier;
        int want;
    };
    // The sum packs the same bits that qualifier_check shifts out: q(10, 0, 4) is 2564, or 0xA04.
    auto q = [](int len, int first, int last) { return len * 256 + first * 16 + last; };
    // The rows sit on the edges of the rules. Length 24 passes and 25 fails, the span 0 to 4 is
    // refused only as an interval, and the interval 6 to 10 passes because its first field is
    // above 2.
    const row rows[] = {
        {1, q(10, 0, 4), -1268}, // year to day interval mixes the two kinds
        {0, q(10, 0, 4), 0},     {0, q(24, 0, 10), 0}, {0, q(25, 0, 10), -1268},
        {0, q(4, 4, 2), -1268}, // last before first
        {0, q(3, 12, 11), 0},   // the fraction pair
        {0, 0, -1268},           {0, -5, -1268},       {1, q(4, 6, 10), 0},
    };
    for (const row& r : rows) {
        // A valid qualifier leaves the status word alone, so without this reset the -1268 of an
        // earlier row would still be read below.
        status_set(0);
        EXPECT_EQ(qualifier_check(r.interval, r.qualifier), r.want) << std::hex << r.qualifier;
        EXPECT_EQ(status_get(), r.want == 0 ? 0 : -1268);
    }
}

// hash_insert receives only the address of a record, so the key that hash_find matches has to come
// from the record itself.
struct named {
    const char* name;
    int value;
};

// Equal names may coexist: a2 hides a until it is removed, and then a is found again. The table
// hands back the very pointers it was given, and here they point to locals of the test.
TEST(Hash, InsertFindRemoveKeepMostRecentFirst) {
    EXPECT_EQ(hash_create(0), nullptr);
    hash_table* t = hash_create(7);
    named a{"alpha", 1}, b{"beta", 2}, a2{"alpha", 3};
    EXPECT_EQ(hash_insert(t, &a), 1);
    EXPECT_EQ(hash_insert(t, &b), 1);
    EXPECT_EQ(hash_insert(t, &a2), 1);
    EXPECT_EQ(hash_insert(nullptr, &a), 0);
    EXPECT_EQ(static_cast<named*>(hash_find(t, "alpha"))->value, 3);
    EXPECT_EQ(hash_find(t, "gamma"), nullptr);
    EXPECT_EQ(hash_remove(t, "alpha"), &a2);
    EXPECT_EQ(hash_find(t, "alpha"), &a);
    EXPECT_EQ(hash_remove(t, "alpha"), &a);
    EXPECT_EQ(hash_remove(t, "alpha"), nullptr);
    EXPECT_EQ(hash_find(t, "beta"), &b);
    hash_destroy(t);
}

TEST(Hash, BucketFollowsTheShiftAndFoldHash) {
    // "" and a name folding to 0 land in bucket 0; the fold of high bits
    // shows on a long name.
    EXPECT_EQ(hash_bucket("", 13), 0);
    EXPECT_EQ(hash_bucket("a", 13), 97 % 13);
    // 97 * 16 + 98 is 1650, which lands in bucket 650.
    EXPECT_EQ(hash_bucket("ab", 1000), (97 * 16 + 98) % 1000);
    // By hand: 0x61, 0x672, 0x6783 folds (g 0x6000) to 0x07E3, then 0x7E94
    // folds (g 0x7000) to 0x0EE4.
    EXPECT_EQ(hash_bucket("abcd", 65536), 0x0EE4);
}

// With 8-byte pointers data is 1004, and the free space of the shared blocks then runs 992, 92,
// then 804 and 92, then 804 and 12.
TEST(TextPool, ServesFromTheFullestBlockThatFitsAndKeepsOrder) {
    text_pool* pool = text_pool_create();
    auto frees = [&] {
        int counts[8];
        // The count returned is the number of blocks even when it exceeds max, so the vector is
        // valid only up to eight blocks; this test makes three.
        int n = text_pool_free_counts(pool, counts, 8);
        return std::vector<int>(counts, counts + n);
    };
    // A 1020-byte block less its header: a pointer and two 4-byte counts.
    const int data = 1020 - static_cast<int>(sizeof(void*) + 8);
    auto* big = static_cast<unsigned char*>(text_pool_alloc(pool, 600));
    ASSERT_NE(big, nullptr);
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(big[i], 0) << "zero-filled";
    EXPECT_EQ(frees(), (std::vector<int>{0}));                   // a block of its own size
    char* small = static_cast<char*>(text_pool_alloc(pool, 10)); // rounded to 12
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(small) % 4, 0u);
    EXPECT_EQ(frees(), (std::vector<int>{data - 12, 0}));
    // Although above 500 bytes, this request gets no block of its own, because the first block
    // still has room for it.
    text_pool_alloc(pool, 900);
    EXPECT_EQ(frees(), (std::vector<int>{data - 912, 0}));
    text_pool_alloc(pool, 200); // 92 (96) left is too little: a new block
    EXPECT_EQ(frees(), (std::vector<int>{data - 200, data - 912, 0}));
    text_pool_alloc(pool, 80); // the block with the least room that fits
    EXPECT_EQ(frees(), (std::vector<int>{data - 200, data - 992, 0}));
    std::memset(big, 0xAB, 600);
    // Length 4 cuts the text, and the copy adds its own terminator. The 5 bytes are rounded up to
    // 8 and come from the block with the least room that fits.
    EXPECT_STREQ(text_pool_dup(pool, "hello", 4), "hell");
    EXPECT_EQ(text_pool_alloc(pool, -1), nullptr);
    EXPECT_EQ(text_pool_alloc(nullptr, 4), nullptr);
    text_pool_destroy(pool);
}

} // namespace

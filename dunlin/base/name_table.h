// The table of defined names: every $define and -ED name, and every name
// that -EU recorded as undefined. In: entries added newest first. Out: the
// newest entry of a name in constant time, whatever the number of names
// (the table doubles its buckets as it fills), and every entry newest
// first. What stays true: an entry keeps its address until it is removed,
// and a name added again hides its older entries until the newer one goes.
#pragma once
#include <cstddef>
#include <cstdint>

struct defined_name {
    defined_name* next;      // older entry
    defined_name* prev;      // newer entry
    defined_name* same_hash; // next entry of the name's bucket
    std::uint32_t hash;
    unsigned char* body; // token entries: kind, length, text, 0
    int body_length;     // bytes used in body
    int body_capacity;   // bytes allocated for body
    int is_defined;      // 0 for a name recorded as undefined by -EU
    int expanding;       // set while its body is being replaced
    char name[1];        // the name, allocated to its length
};

// The table frees its entries with itself; a table moved from is empty.
struct name_table {
    defined_name** buckets = nullptr; // a power of two of them, or null before the first entry
    std::size_t bucket_count = 0;
    std::size_t count = 0;
    defined_name* newest = nullptr;

    name_table() = default;
    name_table(const name_table&) = delete;
    name_table& operator=(const name_table&) = delete;
    name_table(name_table&& other) noexcept;
    name_table& operator=(name_table&& other) noexcept;
    ~name_table();
};

// The newest entry of name, or null.
defined_name* name_table_find(const name_table* t, const char* name);
// A new entry for name, newest of all and of its name, with no body; null
// when memory is short (the table is unchanged).
defined_name* name_table_add(name_table* t, const char* name, int is_defined);
// Removes the entry and frees it and its body.
void name_table_remove(name_table* t, defined_name* e);
// Removes every entry and frees the buckets.
void name_table_clear(name_table* t);

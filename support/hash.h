// String-keyed hash table of caller-owned items. An item's first field is its
// name (a NUL-terminated text, `const char*` or `char*`); the table owns only
// its nodes and bucket array. Equal names may be inserted more than once; the
// most recent one is found first.
#pragma once

struct hash_node {
    hash_node* next;
    void* item; // caller's item; *(const char**)item is its name
};

struct hash_table {
    int bucket_count;
    hash_node** buckets;
};

// Null when the count is not positive or memory is short.
hash_table* hash_create(int bucket_count);
// Frees the nodes and the bucket array (never the items). Null is ignored.
void hash_destroy(hash_table* table);
// 1 when inserted at the front of the item's bucket; 0 on a null table, null
// item or no memory.
int hash_insert(hash_table* table, void* item);
// First item in the name's bucket whose name equals name, or null.
void* hash_find(const hash_table* table, const char* name);
// Unlinks and frees the first matching node and returns its item, or null.
void* hash_remove(hash_table* table, const char* name);
// The bucket of name in a table of n buckets (16-bit shift-and-fold hash).
int hash_bucket(const char* name, int n);

// String-keyed hash table: an array of bucket heads of singly linked nodes,
// each pointing at a caller-owned item whose first field is its name.
#include "support/hash.h"

#include <cstdlib>

#include "support/text.h"

namespace {
// Reads the item's leading pointer as its name, so an item type must keep the name as its first
// field.
const char* item_name(const void* item) {
    return *static_cast<const char* const*>(item);
}
} // namespace

// Each step shifts in four bits and folds the top nibble back, leaving h below 0x1000. "abc" goes
// 0x61, 0x672, 0x6783; folding 0x6000 gives 0x7E3 (2019), so a table of 10 uses bucket 9. A null
// or empty name gives bucket 0.
int hash_bucket(const char* name, int n) {
    unsigned h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); p && *p; ++p) {
        h = ((h << 4) + *p) & 0xFFFF;
        unsigned g = h & 0xF000;
        if (g != 0) {
            h ^= g >> 8;
            h ^= g;
        }
    }
    return n > 0 ? static_cast<int>(h % static_cast<unsigned>(n)) : 0;
}

hash_table* hash_create(int bucket_count) {
    if (bucket_count <= 0) return nullptr;
    auto* table = static_cast<hash_table*>(std::malloc(sizeof(hash_table)));
    if (table == nullptr) return nullptr;
    table->buckets = static_cast<hash_node**>(
        std::calloc(static_cast<std::size_t>(bucket_count), sizeof(hash_node*)));
    if (table->buckets == nullptr) {
        std::free(table);
        return nullptr;
    }
    table->bucket_count = bucket_count;
    return table;
}

void hash_destroy(hash_table* table) {
    if (table == nullptr) return;
    for (int i = 0; i < table->bucket_count; ++i) {
        hash_node* node = table->buckets[i];
        while (node != nullptr) {
            // The link must be read before the node holding it is freed.
            hash_node* next = node->next;
            std::free(node);
            node = next;
        }
    }
    std::free(table->buckets);
    std::free(table);
}

int hash_insert(hash_table* table, void* item) {
    if (table == nullptr || item == nullptr) return 0;
    auto* node = static_cast<hash_node*>(std::malloc(sizeof(hash_node)));
    if (node == nullptr) return 0;
    // The bucket is fixed by the name at insertion. Changing the name while the item is in the
    // table would make hash_find and hash_remove search another chain.
    int b = hash_bucket(item_name(item), table->bucket_count);
    node->item = item;
    node->next = table->buckets[b];
    table->buckets[b] = node;
    return 1;
}

void* hash_find(const hash_table* table, const char* name) {
    if (table == nullptr) return nullptr;
    for (hash_node* node = table->buckets[hash_bucket(name, table->bucket_count)]; node != nullptr;
         node = node->next)
        if (text_compare(item_name(node->item), name) == 0) return node->item;
    return nullptr;
}

void* hash_remove(hash_table* table, const char* name) {
    if (table == nullptr) return nullptr;
    // link addresses the pointer that leads to the current node, so a bucket's head and a later
    // node are unlinked by the same assignment.
    hash_node** link = &table->buckets[hash_bucket(name, table->bucket_count)];
    for (; *link != nullptr; link = &(*link)->next) {
        if (text_compare(item_name((*link)->item), name) == 0) {
            hash_node* node = *link;
            // Saved first, because the node is freed before the item is returned.
            void* item = node->item;
            *link = node->next;
            std::free(node);
            return item;
        }
    }
    return nullptr;
}

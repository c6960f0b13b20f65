// Text pool: blocks of 1020 bytes kept sorted by free space (largest first).
// A request goes to the block with the least free space that still fits it,
// so small leftovers get used before big ones; nothing is freed singly.
#include "support/text_pool.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

struct text_pool_block {
    text_pool_block* next;
    std::uint32_t free_bytes; // bytes left at the end of data
    std::uint32_t used;       // bytes taken from the front of data
    unsigned char* data() { return reinterpret_cast<unsigned char*>(this + 1); }
};

namespace {
constexpr int block_bytes = 1020;
constexpr int block_header = static_cast<int>(sizeof(text_pool_block));
constexpr int big_request = 500;

// Puts block into the list at its place by free space, largest first.
void link_sorted(text_pool* pool, text_pool_block* block) {
    text_pool_block** link = &pool->first;
    while (*link != nullptr && (*link)->free_bytes > block->free_bytes)
        link = &(*link)->next;
    block->next = *link;
    *link = block;
}

void unlink(text_pool* pool, text_pool_block* block) {
    for (text_pool_block** link = &pool->first; *link != nullptr; link = &(*link)->next) {
        if (*link == block) {
            *link = block->next;
            return;
        }
    }
}

text_pool_block* new_block(int data_bytes) {
    auto* block = static_cast<text_pool_block*>(
        std::calloc(1, static_cast<std::size_t>(block_header + data_bytes)));
    if (block == nullptr) return nullptr;
    block->free_bytes = static_cast<std::uint32_t>(data_bytes);
    return block;
}
} // namespace

text_pool* text_pool_create() {
    return static_cast<text_pool*>(std::calloc(1, sizeof(text_pool)));
}

void text_pool_destroy(text_pool* pool) {
    if (pool == nullptr) return;
    text_pool_block* block = pool->first;
    while (block != nullptr) {
        text_pool_block* next = block->next;
        std::free(block);
        block = next;
    }
    std::free(pool);
}

void* text_pool_alloc(text_pool* pool, int size) {
    if (pool == nullptr || size < 0 || size > 0x3FFFFFFF) return nullptr;
    int need = (size + 3) & ~3;
    if (need == 0) need = 4;
    text_pool_block* chosen = nullptr;
    const auto fits = [need](const text_pool_block* b) {
        return b->free_bytes >= static_cast<std::uint32_t>(need);
    };
    if (pool->first != nullptr && fits(pool->first)) {
        // The list is sorted: walk to the last block that still fits.
        chosen = pool->first;
        while (chosen->next != nullptr && fits(chosen->next))
            chosen = chosen->next;
    } else {
        // Requests of 500 bytes or more get a block of their own size.
        int data = need >= big_request ? need : block_bytes - block_header;
        chosen = new_block(data);
        if (chosen == nullptr) return nullptr;
        link_sorted(pool, chosen);
    }
    unsigned char* result = chosen->data() + chosen->used;
    chosen->used += static_cast<std::uint32_t>(need);
    chosen->free_bytes -= static_cast<std::uint32_t>(need);
    unlink(pool, chosen);
    link_sorted(pool, chosen);
    return result;
}

char* text_pool_dup(text_pool* pool, const char* text, int length) {
    if (text == nullptr || length < 0) return nullptr;
    auto* copy = static_cast<char*>(text_pool_alloc(pool, length + 1));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, text, static_cast<std::size_t>(length));
    copy[length] = '\0';
    return copy;
}

int text_pool_free_counts(const text_pool* pool, int* out, int max) {
    int n = 0;
    for (const text_pool_block* b = pool ? pool->first : nullptr; b != nullptr; b = b->next, ++n)
        if (n < max) out[n] = static_cast<int>(b->free_bytes);
    return n;
}

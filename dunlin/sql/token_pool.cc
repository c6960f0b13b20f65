// The token pool: a list of blocks, newest at the head. A text goes into the
// first block that has room for it and its terminator, else into a new block
// put at the head. Blocks are cleared (their used bytes zeroed) and kept on
// reset, so the pool stops allocating once it has grown to the largest
// statement of the run.
#include "dunlin/sql/token_pool.h"

#include <cstdlib>
#include <cstring>

#include "dunlin/base/diag.h"
#include "dunlin/sql/scanner.h"

namespace {

struct pool_block {
    pool_block* next;
    std::size_t capacity; // bytes in data, a multiple of token_pool_unit
    std::size_t used;     // bytes handed out
    char data[1];         // capacity bytes (allocated past the structure)
};

// A block holds many texts: most tokens are a few bytes, and a small block
// would make the list long. The size is a multiple of token_pool_unit.
constexpr std::size_t default_block_bytes = 32 * token_pool_unit;
// Only the newest few blocks are searched for room: older ones are nearly
// full, and a search of the whole list per token would make long statements
// quadratic. Which block a text lands in is invisible to callers.
constexpr int blocks_searched = 4;

pool_block* pool_head = nullptr;
std::size_t pool_blocks = 0;

pool_block* new_block(diag_context& diag, std::size_t need) {
    std::size_t capacity = default_block_bytes;
    if (need > capacity)
        capacity = (need + token_pool_unit - 1) / token_pool_unit * token_pool_unit;
    void* raw = checked_alloc(diag, offsetof(pool_block, data) + capacity);
    if (raw == nullptr) return nullptr;
    std::memset(raw, 0, offsetof(pool_block, data) + capacity);
    pool_block* block = static_cast<pool_block*>(raw);
    block->capacity = capacity;
    block->next = pool_head;
    pool_head = block;
    ++pool_blocks;
    return block;
}

} // namespace

char* token_pool_store(diag_context& diag, const char* text, std::size_t length) {
    std::size_t need = length + 1;
    pool_block* block = pool_head;
    for (int i = 0; block != nullptr && i < blocks_searched; ++i, block = block->next)
        if (block->capacity - block->used >= need) break;
    if (block == nullptr || block->capacity - block->used < need) block = new_block(diag, need);
    if (block == nullptr) return nullptr;
    char* out = block->data + block->used;
    if (length > 0) std::memcpy(out, text, length);
    out[length] = '\0';
    block->used += need;
    return out;
}

void token_pool_reset() {
    // Bytes past used are still zero from allocation or the last reset, so
    // clearing the used part clears the whole block.
    for (pool_block* block = pool_head; block != nullptr; block = block->next) {
        std::memset(block->data, 0, block->used);
        block->used = 0;
    }
}

std::size_t token_pool_block_count() {
    return pool_blocks;
}

std::size_t token_pool_bytes_used() {
    std::size_t total = 0;
    for (pool_block* block = pool_head; block != nullptr; block = block->next)
        total += block->used;
    return total;
}

// An arena for texts that last as long as the process. Blocks of 1020 bytes
// (or the request plus the header, for requests of 500 bytes or more), zero
// filled when made, kept in a list sorted by free space, largest first. A
// request (rounded up to a multiple of 4) is served from the block with the
// least free space that still suffices; nothing is ever freed except by
// text_pool_destroy, which only tests and short-lived tools call.
#pragma once

struct text_pool_block;

struct text_pool {
    text_pool_block* first; // largest free space first
};

text_pool* text_pool_create();           // null when memory is short
void text_pool_destroy(text_pool* pool); // releases every block; null is ignored
// size bytes (zero-filled), or null for a null pool, size < 0, or no memory.
void* text_pool_alloc(text_pool* pool, int size);
// A NUL-terminated copy of the first length bytes of text, or null.
char* text_pool_dup(text_pool* pool, const char* text, int length);
// Free bytes of each block in list order, written to out (at most max);
// the number of blocks. For tests of the ordering.
int text_pool_free_counts(const text_pool* pool, int* out, int max);

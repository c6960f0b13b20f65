// The token pool: storage for the token texts of one statement. In: texts
// (bytes and a length) from the scanner during the second pass. Out: stable
// 0-terminated copies that stay valid until token_pool_reset (scanner.h).
// What stays true: a stored text is never moved or overwritten before the
// reset; the reset keeps every block for reuse, so a run allocates only
// while a statement needs more room than any statement before it.
#pragma once
#include <cstddef>

struct diag_context;

enum { token_pool_unit = 512 }; // block capacities are multiples of this

// Copies length bytes of text and a 0 into the pool: the copy, or null when
// memory ran out (-33043 has then been reported).
char* token_pool_store(diag_context& diag, const char* text, std::size_t length);

// Statistics for tests and benchmarks: blocks allocated, and bytes in use.
std::size_t token_pool_block_count();
std::size_t token_pool_bytes_used();

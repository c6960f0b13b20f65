// The rows a scroll cursor has read, kept row after row: each row's values
// one after another in large blocks that never move, and the start of each
// row in an index, so that any row is found at once. A value is one byte
// for its kind, then 4 bytes for an integer that fits them, else 8, 8 for a
// real, and for a text or blob its length (1 byte up to 255, else 4) and its
// bytes. Reading a row gives cells that point into the blocks; they stay
// valid until clear. clear keeps some blocks for the next rows.
#pragma once

#include "runtime/backend.h"

#include <cstddef>
#include <memory>
#include <vector>

class row_arena {
  public:
    size_t count() const { return starts_.size(); }
    // Appends a row of n values (std::bad_alloc when out of memory).
    void append(const cell* values, int n);
    // Reads the n values of row (from 0).
    void read(size_t row, cell* out, int n) const;
    // Value col of row (from 0).
    cell value(size_t row, int col) const;
    void clear();

    static const size_t block_bytes = 256 * 1024;
    // Blocks clear keeps (of the ordinary size): a cursor that read a
    // large result, or a very large value, gives that memory back when it
    // closes.
    static const size_t kept_blocks = 16;

  private:
    struct block {
        std::unique_ptr<unsigned char[]> data;
        size_t size = 0;
    };
    unsigned char* room(size_t n);
    std::vector<block> blocks_;
    size_t at_ = 0;   // the block being filled
    size_t used_ = 0; // its bytes in use
    std::vector<const unsigned char*> starts_;
};

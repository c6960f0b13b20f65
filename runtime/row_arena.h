// The rows a scroll cursor has read, kept row after row: each row's values
// one after another in large blocks that never move, and the start of each
// row in an index, so that any row is found at once. A value is one byte
// for its kind, then 4 bytes for an integer that fits them, else 8, 8 for a
// real, and for a text or blob its length (1 byte up to 255, else 4) and its
// bytes. Reading a row gives cells that point into the blocks; they stay
// valid until clear. clear keeps some blocks for the next rows.
//
// Beside the values, a row may have a record of the bytes a fetch wrote
// into its host variables, kept under a key that names those variables (a
// new key each time they change): records of one key have one size, in
// blocks of their own that fill as records come, and a record counts only
// under the key it was kept with. Records take at most four times the
// bytes of the values, and one block more.
#pragma once

#include "runtime/backend.h"

#include <cstddef>
#include <memory>
#include <vector>

class row_arena {
  public:
    size_t count() const { return index_.size(); }
    // Appends a row of n values (std::bad_alloc when out of memory).
    void append(const cell* values, int n);
    // Reads the n values of row (from 0).
    void read(size_t row, cell* out, int n) const;
    // Value col of row (from 0).
    cell value(size_t row, int col) const;
    void clear();

    // The record of row kept under key, or null.
    const unsigned char* record(size_t row, unsigned key) const {
        if (key != record_key_ || key == 0 || row >= index_.size() || index_[row].key != key)
            return nullptr;
        return record_blocks_[row / per_block_].get() + row % per_block_ * record_size_;
    }
    // Room for the record of row under key, size bytes (the same for every
    // record of the key, at most block_bytes), or null when records may not
    // grow: the record counts from now on, its bytes written by the caller.
    // Keys grow; key 0 is none.
    unsigned char* keep_record(size_t row, unsigned key, size_t size) {
        if (key == record_key_ && size == record_size_ && row < index_.size()) {
            size_t b = row / per_block_;
            if (b < record_blocks_.size() && record_blocks_[b]) {
                index_[row].key = key;
                return record_blocks_[b].get() + row % per_block_ * size;
            }
        }
        return new_record(row, key, size);
    }

    static const size_t block_bytes = 256 * 1024;
    // Blocks clear keeps (of the ordinary size), of values and of records
    // each: a cursor that read a large result, or a very large value,
    // gives that memory back when it closes.
    static const size_t kept_blocks = 8;

  private:
    struct block {
        std::unique_ptr<unsigned char[]> data;
        size_t size = 0;
    };
    unsigned char* room(size_t n);
    unsigned char* new_record(size_t row, unsigned key, size_t size);
    std::vector<block> blocks_;
    size_t at_ = 0;   // the block being filled
    size_t used_ = 0; // its bytes in use
    // Each row's start, and the key of its record (0: none).
    struct entry {
        const unsigned char* start;
        unsigned key;
    };
    std::vector<entry> index_;
    // The records: the key and size of the records that count, and their
    // blocks (null until one is needed).
    unsigned record_key_ = 0;
    size_t record_size_ = 0;
    size_t per_block_ = 1;
    std::vector<std::unique_ptr<unsigned char[]>> record_blocks_;
    size_t record_held_ = 0; // record blocks there
    size_t value_bytes_ = 0; // bytes of the rows' values
};

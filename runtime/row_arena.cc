// The row arena of scroll cursors.
#include "runtime/row_arena.h"

#include "runtime/byte_copy.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The kind bytes.
enum : unsigned char {
    v_null,
    v_int4,
    v_int8,
    v_real,
    v_short_text,
    v_text,
    v_short_blob,
    v_blob,
};

bool fits4(long long i) {
    return i >= INT_MIN && i <= INT_MAX;
}

unsigned char* put(unsigned char* p, const cell& c) {
    switch (c.kind) {
    case cell::integer:
        if (fits4(c.i)) {
            *p++ = v_int4;
            int i = static_cast<int>(c.i);
            std::memcpy(p, &i, 4);
            return p + 4;
        }
        *p++ = v_int8;
        std::memcpy(p, &c.i, 8);
        return p + 8;
    case cell::real:
        *p++ = v_real;
        std::memcpy(p, &c.d, 8);
        return p + 8;
    case cell::text:
    case cell::blob: {
        bool text = c.kind == cell::text;
        if (c.n <= 255) {
            *p++ = text ? v_short_text : v_short_blob;
            *p++ = static_cast<unsigned char>(c.n);
        } else {
            *p++ = text ? v_text : v_blob;
            std::memcpy(p, &c.n, 4);
            p += 4;
        }
        copy_bytes(p, c.p, static_cast<size_t>(c.n));
        return p + c.n;
    }
    default:
        *p++ = v_null;
        return p;
    }
}

// The bytes of a value in its longest form.
inline size_t longest(const cell& c) {
    return c.kind == cell::text || c.kind == cell::blob ? static_cast<size_t>(c.n) + 5 : 9;
}

const unsigned char* get(const unsigned char* p, cell* c) {
    *c = cell();
    switch (*p++) {
    case v_int4: {
        int i;
        std::memcpy(&i, p, 4);
        c->kind = cell::integer;
        c->i = i;
        return p + 4;
    }
    case v_int8:
        c->kind = cell::integer;
        std::memcpy(&c->i, p, 8);
        return p + 8;
    case v_real:
        c->kind = cell::real;
        std::memcpy(&c->d, p, 8);
        return p + 8;
    case v_short_text:
    case v_short_blob:
        c->kind = p[-1] == v_short_text ? cell::text : cell::blob;
        c->n = *p++;
        c->p = reinterpret_cast<const char*>(p);
        return p + c->n;
    case v_text:
    case v_blob:
        c->kind = p[-1] == v_text ? cell::text : cell::blob;
        std::memcpy(&c->n, p, 4);
        p += 4;
        c->p = reinterpret_cast<const char*>(p);
        return p + c->n;
    default:
        return p;
    }
}

} // namespace

unsigned char* row_arena::room(size_t n) {
    for (;;) {
        if (at_ == blocks_.size()) {
            blocks_.emplace_back();
            blocks_.back().size = n > block_bytes ? n : block_bytes;
            blocks_.back().data.reset(new unsigned char[blocks_.back().size]);
            used_ = 0;
        }
        block& b = blocks_[at_];
        if (used_ + n <= b.size) {
            unsigned char* p = b.data.get() + used_;
            used_ += n;
            return p;
        }
        if (used_ == 0) {
            // A row larger than this empty block: the block is made to fit.
            b.data.reset(new unsigned char[n]);
            b.size = n;
            continue;
        }
        at_++;
        used_ = 0;
    }
}

void row_arena::append(const cell* values, int n) {
    // Each value goes where the block being filled has room for its
    // longest form, in one pass.
    unsigned char* start = nullptr;
    unsigned char* p = nullptr;
    if (at_ < blocks_.size() && n > 0) {
        block& b = blocks_[at_];
        start = p = b.data.get() + used_;
        const unsigned char* end = b.data.get() + b.size;
        for (int i = 0; i < n; i++) {
            if (static_cast<size_t>(end - p) < longest(values[i])) {
                start = nullptr;
                break;
            }
            p = put(p, values[i]);
        }
        if (start != nullptr) used_ += static_cast<size_t>(p - start);
    }
    if (start == nullptr) {
        // A row the block has no room for (or one of no values, which still
        // takes a byte of its own): room for each value in its longest form,
        // and what the row leaves of it given back.
        size_t most = 1;
        for (int i = 0; i < n; i++)
            most += longest(values[i]);
        start = p = room(most);
        for (int i = 0; i < n; i++)
            p = put(p, values[i]);
        size_t size = static_cast<size_t>(p - start);
        used_ -= most - (size > 0 ? size : 1);
    }
    value_bytes_ += static_cast<size_t>(p - start);
    index_.push_back(entry{start, 0});
}

void row_arena::read(size_t row, cell* out, int n) const {
    const unsigned char* p = index_[row].start;
    for (int i = 0; i < n; i++)
        p = get(p, &out[i]);
}

cell row_arena::value(size_t row, int col) const {
    const unsigned char* p = index_[row].start;
    cell c;
    for (int i = 0; i <= col; i++)
        p = get(p, &c);
    return c;
}

// keep_record for a new key, or a row whose block is not there yet.
unsigned char* row_arena::new_record(size_t row, unsigned key, size_t size) {
    if (key == 0 || size == 0 || size > block_bytes || row >= index_.size()) return nullptr;
    if (key != record_key_) {
        // A key smaller than the last (the count went round) could meet
        // old rows' keys: those are forgotten.
        if (key < record_key_)
            for (entry& e : index_)
                e.key = 0;
        record_key_ = key;
        record_size_ = size;
        per_block_ = block_bytes / size;
    }
    if (size != record_size_) return nullptr;
    size_t b = row / per_block_;
    if (b >= record_blocks_.size() || !record_blocks_[b]) {
        if (record_held_ * block_bytes > 4 * value_bytes_) return nullptr;
        if (b >= record_blocks_.size()) record_blocks_.resize(b + 1);
        record_blocks_[b].reset(new unsigned char[block_bytes]);
        record_held_++;
    }
    index_[row].key = key;
    return record_blocks_[b].get() + row % per_block_ * size;
}

void row_arena::clear() {
    blocks_.erase(std::remove_if(blocks_.begin(), blocks_.end(),
                                 [](const block& b) { return b.size != block_bytes; }),
                  blocks_.end());
    if (blocks_.size() > kept_blocks) blocks_.resize(kept_blocks);
    // The index of a very large result goes too.
    if (index_.capacity() > (size_t(1) << 20)) {
        std::vector<entry>().swap(index_);
    } else {
        index_.clear();
    }
    at_ = 0;
    used_ = 0;
    // The record blocks kept go first in their list.
    size_t kept = 0;
    for (auto& r : record_blocks_)
        if (r && kept < kept_blocks) record_blocks_[kept++] = std::move(r);
    record_blocks_.resize(kept);
    record_held_ = kept;
    value_bytes_ = 0;
}

// The table of defined names: chained buckets over a 32-bit FNV-1a hash,
// doubled when the entries outnumber the buckets, so that a look-up walks
// about one entry however many names a file defines.
#include "dunlin/base/name_table.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {
constexpr std::size_t first_bucket_count = 64;

std::uint32_t hash_of(const char* name) {
    std::uint32_t h = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p)
        h = (h ^ *p) * 16777619u;
    return h;
}

defined_name** bucket_of(const name_table* t, std::uint32_t hash) {
    return &t->buckets[hash & (t->bucket_count - 1)];
}

// Doubles the buckets (or makes the first ones): false when memory is short.
bool grow(name_table* t) {
    std::size_t n = t->bucket_count ? t->bucket_count * 2 : first_bucket_count;
    auto* buckets = static_cast<defined_name**>(std::calloc(n, sizeof(defined_name*)));
    if (!buckets) return false;
    // Rehashed oldest first, each put at the front of its bucket, so every
    // bucket stays newest first.
    defined_name* oldest = t->newest;
    while (oldest && oldest->next)
        oldest = oldest->next;
    for (defined_name* e = oldest; e; e = e->prev) {
        defined_name** b = &buckets[e->hash & (n - 1)];
        e->same_hash = *b;
        *b = e;
    }
    std::free(t->buckets);
    t->buckets = buckets;
    t->bucket_count = n;
    return true;
}
} // namespace

defined_name* name_table_find(const name_table* t, const char* name) {
    if (!t->buckets) return nullptr;
    std::uint32_t h = hash_of(name);
    for (defined_name* e = *bucket_of(t, h); e; e = e->same_hash)
        if (e->hash == h && std::strcmp(e->name, name) == 0) return e;
    return nullptr;
}

defined_name* name_table_add(name_table* t, const char* name, int is_defined) {
    if (t->count >= t->bucket_count && !grow(t)) return nullptr;
    std::size_t length = std::strlen(name);
    auto* e = static_cast<defined_name*>(std::calloc(1, sizeof(defined_name) + length));
    if (!e) return nullptr;
    std::memcpy(e->name, name, length + 1);
    e->hash = hash_of(name);
    e->is_defined = is_defined;
    defined_name** b = bucket_of(t, e->hash);
    e->same_hash = *b;
    *b = e;
    e->next = t->newest;
    if (t->newest) t->newest->prev = e;
    t->newest = e;
    ++t->count;
    return e;
}

void name_table_remove(name_table* t, defined_name* e) {
    for (defined_name** link = bucket_of(t, e->hash); *link; link = &(*link)->same_hash) {
        if (*link == e) {
            *link = e->same_hash;
            break;
        }
    }
    if (e->prev)
        e->prev->next = e->next;
    else
        t->newest = e->next;
    if (e->next) e->next->prev = e->prev;
    --t->count;
    std::free(e->body);
    std::free(e);
}

void name_table_clear(name_table* t) {
    while (t->newest)
        name_table_remove(t, t->newest);
    std::free(t->buckets);
    t->buckets = nullptr;
    t->bucket_count = 0;
    t->count = 0;
}

name_table::name_table(name_table&& other) noexcept {
    *this = std::move(other);
}

name_table& name_table::operator=(name_table&& other) noexcept {
    std::swap(buckets, other.buckets);
    std::swap(bucket_count, other.bucket_count);
    std::swap(count, other.count);
    std::swap(newest, other.newest);
    return *this;
}

name_table::~name_table() {
    name_table_clear(this);
}

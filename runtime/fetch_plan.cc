// The fetch plan: converters chosen once for a result's columns and the
// host rows they go to.
#include "runtime/fetch_plan.h"

#include "runtime/errors.h"

#include <cstdint>
#include <cstring>

namespace {

// Whether the rows are those the converters were chosen for: the same list,
// its rows unchanged (a program may point them elsewhere between fetches).
// (Another list with the same rows, as each FETCH statement of a cursor
// passes its own, is the same.)
bool same_rows(const fetch_plan& p, int n, const sqlvar_struct* rows, int checkind) {
    return p.chosen && p.n == n && p.checkind == checkind &&
           (p.given.empty() ||
            (rows != nullptr &&
             std::memcmp(p.given.data(), rows, p.given.size() * sizeof(sqlvar_struct)) == 0));
}

// Copies n bytes between a record and a host variable (which never
// overlap) without a call for the short sizes host variables have.
inline void copy_bytes(void* to, const void* from, size_t n) {
    auto* d = static_cast<unsigned char*>(to);
    auto* s = static_cast<const unsigned char*>(from);
    if (n >= 8 && n <= 32) {
        // Two or four 8-byte words, the last ones ending at the end.
        std::uint64_t a, b, c, e;
        std::memcpy(&a, s, 8);
        std::memcpy(&e, s + n - 8, 8);
        if (n > 16) {
            std::memcpy(&b, s + 8, 8);
            std::memcpy(&c, s + n - 16, 8);
            std::memcpy(d + 8, &b, 8);
            std::memcpy(d + n - 16, &c, 8);
        }
        std::memcpy(d, &a, 8);
        std::memcpy(d + n - 8, &e, 8);
    } else if (n >= 4 && n < 8) {
        std::uint32_t a, e;
        std::memcpy(&a, s, 4);
        std::memcpy(&e, s + n - 4, 4);
        std::memcpy(d, &a, 4);
        std::memcpy(d + n - 4, &e, 4);
    } else {
        std::memcpy(d, s, n);
    }
}

// A record: a byte for the truncation, the row identifier when the result
// has one, then the spans' bytes.
size_t record_head(const fetch_plan& p) {
    return 1 + (p.row_id ? sizeof(long long) : 0);
}

void choose(fetch_plan& p, int n, const sqlvar_struct* rows, int checkind) {
    int m = n < p.visible ? n : p.visible;
    p.targets.resize(static_cast<size_t>(m));
    p.stores.resize(static_cast<size_t>(m));
    p.spans.clear();
    bool short_paths = true;
    for (int i = 0; i < m; i++) {
        size_t k = static_cast<size_t>(i);
        p.targets[k] = host_target_of(rows[i], p.decls[k], checkind);
        p.stores[k] = host_store_for(p.targets[k]);
        host_span spans[3];
        int count = host_short_spans(p.targets[k], spans);
        if (count == 0) short_paths = false;
        p.spans.insert(p.spans.end(), spans, spans + count);
    }
    if (!short_paths) p.spans.clear();
    p.record_size = record_head(p);
    for (const host_span& s : p.spans)
        p.record_size += s.size;
    if (p.spans.empty() && m > 0) p.record_size = 0;
    p.given.assign(rows, rows + m);
    p.chosen = true;
    p.choice++;
    p.n = n;
    p.checkind = checkind;
}

} // namespace

void plan_open(fetch_plan& p, backend_statement* st) {
    int cols = st->column_count();
    p.row_id = st->hidden_row_id();
    p.visible = cols - (p.row_id ? 1 : 0);
    p.decls.resize(static_cast<size_t>(cols));
    for (int i = 0; i < cols; i++)
        p.decls[static_cast<size_t>(i)] = st->declared(i);
    p.values.resize(static_cast<size_t>(cols));
    p.chosen = false;
    p.opened = true;
}

void plan_reset(fetch_plan& p) {
    p.opened = false;
    p.chosen = false;
}

int plan_read(fetch_plan& p, backend_statement* st) {
    return st->read_row(p.values.data(), static_cast<int>(p.values.size()));
}

int plan_store(fetch_plan& p, const cell* values, int n, const sqlvar_struct* rows, int checkind,
               fetch_notes* notes) {
    if (n > 0 && p.visible > 0 && rows == nullptr) return err_bad_argument;
    if (!same_rows(p, n, rows, checkind)) choose(p, n, rows, checkind);
    size_t m = p.stores.size();
    for (size_t i = 0; i < m; i++) {
        int rc = p.stores[i](values[i], p.targets[i], notes);
        if (rc != 0) return rc;
    }
    return 0;
}

bool plan_holds(const fetch_plan& p, int n, const sqlvar_struct* rows, int checkind) {
    return p.record_size != 0 && same_rows(p, n, rows, checkind);
}

void plan_keep(const fetch_plan& p, unsigned char* to, bool truncated, long long row_id) {
    *to++ = truncated ? 1 : 0;
    if (p.row_id) {
        std::memcpy(to, &row_id, sizeof row_id);
        to += sizeof row_id;
    }
    for (const host_span& s : p.spans) {
        copy_bytes(to, s.at, s.size);
        to += s.size;
    }
}

bool plan_replay(const fetch_plan& p, const unsigned char* from, long long* row_id) {
    bool truncated = *from++ != 0;
    if (p.row_id) {
        std::memcpy(row_id, from, sizeof *row_id);
        from += sizeof *row_id;
    }
    for (const host_span& s : p.spans) {
        copy_bytes(s.at, from, s.size);
        from += s.size;
    }
    return truncated;
}

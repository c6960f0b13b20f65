// The fetch plan: converters chosen once for a result's columns and the
// host rows they go to.
#include "runtime/fetch_plan.h"

#include "runtime/byte_copy.h"
#include "runtime/errors.h"

#include <cstring>

namespace {

// Whether the converters were chosen for rows of these shapes. A program
// may point its rows elsewhere between fetches, which needs no new choice.
bool same_rows(const fetch_plan& p, int n, const sqlvar_struct* rows, int checkind) {
    if (p.n != n || p.checkind != checkind) return false;
    const unsigned long long* s = p.shapes.data();
    size_t m = p.shapes.size();
    for (size_t i = 0; i < m; i++)
        if (s[i] != host_shape(rows[i])) return false;
    return true;
}

// A record: the row identifier when the result has one, then the bytes of
// each host variable.
size_t record_head(const fetch_plan& p) {
    return p.row_id ? sizeof(long long) : 0;
}

void choose(fetch_plan& p, int n, const sqlvar_struct* rows, int checkind) {
    int m = n < p.visible ? n : p.visible;
    if (m < 0) m = 0;
    p.targets.resize(static_cast<size_t>(m));
    p.stores.resize(static_cast<size_t>(m));
    p.shapes.resize(static_cast<size_t>(m));
    p.sizes.resize(static_cast<size_t>(m));
    size_t bytes = record_head(p);
    bool short_paths = true;
    for (int i = 0; i < m; i++) {
        size_t k = static_cast<size_t>(i);
        p.targets[k] = host_target_of(rows[i], p.decls[k], checkind);
        p.stores[k] = host_store_for(p.targets[k]);
        p.shapes[k] = host_shape(rows[i]);
        p.sizes[k] = host_short_size(p.targets[k]);
        short_paths = short_paths && p.sizes[k] != 0;
        bytes += p.sizes[k];
    }
    // A record of no bytes (no host rows) still takes one, as 0 means none.
    p.record_size = short_paths ? (bytes > 0 ? bytes : 1) : 0;
    p.n = n;
    p.checkind = checkind;
    p.choice++;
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
    p.n = -1;
    p.opened = true;
}

void plan_reset(fetch_plan& p) {
    p.opened = false;
    p.n = -1;
}

int plan_read(fetch_plan& p, backend_statement* st) {
    return st->read_row(p.values.data(), static_cast<int>(p.values.size()));
}

int plan_store(fetch_plan& p, const cell* values, int n, const sqlvar_struct* rows, int checkind,
               fetch_notes* notes) {
    if (n > 0 && p.visible > 0 && rows == nullptr) return err_bad_argument;
    if (!same_rows(p, n, rows, checkind)) choose(p, n, rows, checkind);
    size_t m = p.stores.size();
    const host_store_fn* store = p.stores.data();
    const host_target* target = p.targets.data();
    for (size_t i = 0; i < m; i++) {
        int rc = store[i](values[i], target[i], rows[i], notes);
        if (rc != 0) return rc;
    }
    return 0;
}

void plan_keep(const fetch_plan& p, const sqlvar_struct* rows, unsigned char* to,
               long long row_id) {
    if (p.row_id) {
        std::memcpy(to, &row_id, sizeof row_id);
        to += sizeof row_id;
    }
    const size_t* size = p.sizes.data();
    size_t m = p.sizes.size();
    for (size_t i = 0; i < m; i++) {
        copy_bytes(to, rows[i].sqldata, size[i]);
        to += size[i];
    }
}

bool plan_replay(const fetch_plan& p, int n, const sqlvar_struct* rows, int checkind,
                 const unsigned char* from, long long* row_id) {
    // The converters chosen for rows of these shapes, each with an address.
    size_t m = p.sizes.size();
    if (p.record_size == 0 || p.n < 0 || p.n != n || p.checkind != checkind ||
        (m > 0 && rows == nullptr))
        return false;
    const unsigned long long* shape = p.shapes.data();
    for (size_t i = 0; i < m; i++)
        if (shape[i] != host_shape(rows[i]) || rows[i].sqldata == nullptr) return false;
    if (p.row_id) {
        std::memcpy(row_id, from, sizeof *row_id);
        from += sizeof *row_id;
    }
    const size_t* size = p.sizes.data();
    for (size_t i = 0; i < m; i++) {
        const sqlvar_struct& r = rows[i];
        copy_bytes(r.sqldata, from, size[i]);
        from += size[i];
        if (r.sqlind != nullptr || r.sqlidata != nullptr) host_set_indicator(r, 0);
    }
    return true;
}

// The input plan: converters chosen once for a statement's placeholders
// and the host rows their values come from.
#include "runtime/input_plan.h"

namespace {

bool same_rows(const input_plan& p, int n, const sqlvar_struct* rows) {
    if (p.n != n) return false;
    const unsigned long long* s = p.shapes.data();
    for (int i = 0; i < n; i++)
        if (s[i] != host_shape(rows[i])) return false;
    return true;
}

// Chooses the converters for rows of these shapes, into the columns of st
// (none when st is null).
void choose(input_plan& p, backend_statement* st, int n, const sqlvar_struct* rows,
            unsigned prepared) {
    size_t m = static_cast<size_t>(n);
    p.shapes.resize(m);
    p.sources.resize(m);
    p.loads.resize(m);
    p.stores.resize(m);
    p.uses_space = false;
    for (size_t i = 0; i < m; i++) {
        p.shapes[i] = host_shape(rows[i]);
        p.sources[i] =
            host_source_of(rows[i], st ? st->parameter_column(static_cast<int>(i)) : column_decl());
        bool stores = false;
        p.loads[i] = host_load_for(p.sources[i], &stores);
        p.stores[i] = stores ? 1 : 0;
        p.uses_space = p.uses_space || host_load_uses_space(p.loads[i]);
    }
    p.n = n;
    p.prepared = prepared;
    p.chosen = true;
}

} // namespace

int plan_bind(input_plan& p, backend_statement* st, int n, const sqlvar_struct* rows,
              scratch& space, bool copy) {
    // Before any conversion: it may prepare the statement again.
    unsigned prepared;
    int rc = st->bind_begin(&prepared);
    if (rc != 0) return rc;
    if (!p.chosen || p.prepared != prepared || !same_rows(p, n, rows))
        choose(p, st, n, rows, prepared);
    // The short converters take no room, so the space is left as it is.
    if (p.uses_space) space.begin(n);
    for (int i = 0; i < n; i++) {
        size_t k = static_cast<size_t>(i);
        cell v;
        rc = p.loads[k](rows[i], p.sources[k], space, &v);
        if (rc == 0) rc = p.stores[k] ? st->bind_stored(i, v, copy) : st->bind(i, v, copy);
        if (rc != 0) return rc;
    }
    return 0;
}

int plan_load(input_plan& p, int n, const sqlvar_struct* rows, scratch& space, cell* out) {
    if (!p.chosen || !same_rows(p, n, rows)) choose(p, nullptr, n, rows, 0);
    if (p.uses_space) space.begin(n);
    for (int i = 0; i < n; i++) {
        size_t k = static_cast<size_t>(i);
        out[k] = cell();
        int rc = p.loads[k](rows[i], p.sources[k], space, &out[k]);
        if (rc != 0) return rc;
    }
    return 0;
}

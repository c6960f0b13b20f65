// How the input rows of a statement reach its placeholders: one converter a
// placeholder, chosen from the host variable's type and the column the
// placeholder's value is stored into. The plan is chosen at the first
// execution and again only when a row's type or length changes, or the
// statement was prepared again (its columns may differ); each execution then
// converts and binds every value without any lookup.
#pragma once

#include "runtime/backend.h"
#include "runtime/hostvars.h"

#include <vector>

struct input_plan {
    bool chosen = false;
    unsigned prepared = 0; // the statement's count of preparations (bind_begin) at the choice
    int n = -1;
    std::vector<unsigned long long> shapes; // host_shape of each row
    std::vector<host_source> sources;
    std::vector<host_load_fn> loads;
    std::vector<char> stores; // the converter applies the column's rule itself
    bool uses_space = false;  // some converter takes room from the scratch space
};

// Converts n input rows into out, each value as host_to_cell gives it (no
// column's rule applied): 0 or an error number. The plan's converters are
// chosen without columns, so a plan serves this or plan_bind, not both.
int plan_load(input_plan& plan, int n, const sqlvar_struct* rows, scratch& space, cell* out);

// Converts and binds n input rows (the caller checked their count): 0 or an
// error number. A text or blob is copied when copy is set (see bind).
int plan_bind(input_plan& plan, backend_statement* st, int n, const sqlvar_struct* rows,
              scratch& space, bool copy);

// How the columns of a result reach the host variables of a FETCH, a
// singleton SELECT or an EXECUTE ... INTO: one converter a column, chosen
// once from the column's declared type and the host variable's type. The
// plan takes the declared types when a cursor opens (a statement: when it
// first returns a row) and the host rows at the first fetch; a fetch that
// passes rows that differ (other variables, types or lengths, a variable
// that moved; not merely another list of the same rows, as each FETCH
// statement has its own) chooses again. Each row is then read from the
// statement in one call and stored without any lookup.
#pragma once

#include "runtime/backend.h"
#include "runtime/hostvars.h"

#include <vector>

struct fetch_plan {
    bool opened = false;
    std::vector<column_decl> decls; // every result column, a hidden row identifier included
    int visible = 0;                // the columns the program sees
    bool row_id = false;            // the last column is the row's identifier
    std::vector<cell> values;       // the row being stored
    // The host rows the converters were chosen for (a copy of them), and
    // the number of that choice, which grows with every new one.
    bool chosen = false;
    unsigned choice = 0;
    std::vector<sqlvar_struct> given;
    int n = -1;
    int checkind = 0;
    std::vector<host_target> targets;
    std::vector<host_store_fn> stores;
    // The bytes the converters' short paths write (empty when one of them
    // has none), and the size of a row's record of them.
    std::vector<host_span> spans;
    size_t record_size = 0;
};

// Takes the statement's result columns (their count and declared types).
void plan_open(fetch_plan& plan, backend_statement* st);
// Forgets the host rows and the columns (the statement changed).
void plan_reset(fetch_plan& plan);
// Reads the statement's current row into plan.values: 0, or the error
// number of a value the backend could not read.
int plan_read(fetch_plan& plan, backend_statement* st);
// Stores the values of a row (plan.visible of them, or more) into n host
// rows, choosing the converters again when the rows are not those of the
// last call: 0 or an error number.
int plan_store(fetch_plan& plan, const cell* values, int n, const sqlvar_struct* rows, int checkind,
               fetch_notes* notes);

// A row kept in host form: after a store that took only short paths
// (notes.long_way unset), the bytes it wrote, its truncation and its row
// identifier are a record of plan.record_size bytes, which a later fetch
// into the same host rows copies back instead of converting the row again.
//
// Whether the converters are chosen for these host rows, so that a record
// kept under plan.choice holds what a store would write.
bool plan_holds(const fetch_plan& plan, int n, const sqlvar_struct* rows, int checkind);
// Writes the record of the row just stored (record_size bytes at to).
void plan_keep(const fetch_plan& plan, unsigned char* to, bool truncated, long long row_id);
// Copies a record back into the host rows: whether the row was truncated,
// and its row identifier.
bool plan_replay(const fetch_plan& plan, const unsigned char* record, long long* row_id);

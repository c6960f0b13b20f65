// How the columns of a result reach the host variables of a FETCH, a
// singleton SELECT or an EXECUTE ... INTO: one converter a column, chosen
// once from the column's declared type and the host variable's type. The
// plan takes the declared types when a cursor opens (a statement: when it
// first returns a row) and the host rows at the first fetch; a fetch whose
// rows differ in number, type or length chooses again. Each row is then read from the statement in
// one call and stored without any lookup.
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
    // The host rows the converters were chosen for: their count, the shape
    // (type and length) of each, and the indicator check.
    int n = -1;
    int checkind = 0;
    std::vector<unsigned long long> shapes;
    std::vector<host_target> targets;
    std::vector<host_store_fn> stores;
    // The number of the choice, which grows with every new one; the bytes
    // each converter's short path writes, and the size of a row's record
    // of them (0 when a converter has no short path).
    unsigned choice = 0;
    std::vector<size_t> sizes;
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
// rows, choosing the converters again when a row's type or length is not
// what it was at the last call (its address and indicator are read at
// every store): 0 or an error number.
int plan_store(fetch_plan& plan, const cell* values, int n, const sqlvar_struct* rows, int checkind,
               fetch_notes* notes);

// A row kept in host form: after a store that took only short paths and
// cut no text (notes.long_way and notes.truncated unset), the bytes it
// wrote and the row's identifier are a record of plan.record_size bytes,
// which a later fetch into rows of the same shapes copies back to the
// rows' addresses, setting their indicators to 0, instead of converting
// the row again.
//
// plan_keep writes the record of the row just stored into rows
// (record_size bytes at to).
void plan_keep(const fetch_plan& plan, const sqlvar_struct* rows, unsigned char* to,
               long long row_id);
// Copies a record kept under plan.choice back into n host rows and gives
// the row identifier: false, having stored nothing, when the converters
// are not chosen for rows of these shapes or a row has no address.
bool plan_replay(const fetch_plan& plan, int n, const sqlvar_struct* rows, int checkind,
                 const unsigned char* record, long long* row_id);

// Host variables crossing the interface: the value of an input binding row
// as a cell, and a column's cell stored into an output binding row, with the
// padding rules of each character type, range checks, indicators, null
// values and truncation warnings.
#pragma once

#include "runtime/backend.h"
#include "runtime/incl/sqlda.h"

#include <deque>
#include <string>
#include <vector>

// Storage for the texts that input conversions produce (decimals, datetimes,
// files); valid until the next statement of the same thread. It grows only
// when a statement needs more than any before it.
struct scratch {
    std::vector<char> bytes;
    size_t used = 0;
    std::deque<std::string> files;
    void begin(int rows);
    char* take(size_t n);
};

// The value of one input row; 0 or an error number.
int host_to_cell(const sqlvar_struct& row, scratch& space, cell* out);

// What a converter chosen for a binding row depends on: its type and
// length (its address and indicator are read at every use).
inline unsigned long long host_shape(const sqlvar_struct& r) {
    return static_cast<unsigned long long>(static_cast<unsigned short>(r.sqltype)) << 32 |
           static_cast<unsigned int>(r.sqllen);
}

// One input row's host variable, as the converter chosen for it sees it:
// its host type and length after host_form, and the column its value is
// stored into (type -1: none).
struct host_source {
    column_decl column;
    int type = 0;
    int length = 0;
};
host_source host_source_of(const sqlvar_struct& row, const column_decl& column);
// The value of an input row, as host_to_cell gives it or, for a converter
// that stores, already as the column's rule keeps it: 0 or an error number.
using host_load_fn = int (*)(const sqlvar_struct& row, const host_source& source, scratch& space,
                             cell* out);
// The converter for a source: a short path that also applies the column's
// rule (*stores set) for a char array into a text column and an integer
// into an integer column; host_to_cell for any other (*stores set only
// when there is no column, whose rule is then none).
host_load_fn host_load_for(const host_source& source, bool* stores);
// Whether a converter may take room from the scratch space (the short ones
// never do).
bool host_load_uses_space(host_load_fn f);

// Outcome flags of an output conversion.
struct fetch_notes {
    bool truncated = false;
    // A value went the long way (cell_to_host), whose bytes written are no
    // fixed span of the host variable.
    bool long_way = false;
};

// Stores a column value into one output row: its conversion, the indicator
// (-1 for NULL, the full length on truncation, else 0) or, without one, the
// type's null value (an error when checkind is set). 0 or an error number.
int cell_to_host(const cell& value, const column_decl& decl, const sqlvar_struct& row, int checkind,
                 fetch_notes* notes);

// One output column's host variable, as a converter chosen for it sees it:
// its host type and length after host_form and the column's declared type.
// The converter reads the binding row itself at every store (its address
// and indicator may change between fetches; its type and length may not).
struct host_target {
    column_decl decl;
    int type = 0;
    int length = 0;
    int checkind = 0;
};
// Makes the target of a binding row for a column declared decl.
host_target host_target_of(const sqlvar_struct& row, const column_decl& decl, int checkind);

// Stores a column value into the binding row of a target, as cell_to_host
// would: 0 or an error number.
using host_store_fn = int (*)(const cell& value, const host_target& target,
                              const sqlvar_struct& row, fetch_notes* notes);
// The converter for a target, chosen by its host type and the column's
// declared type: a short path for the value the column holds (a text into
// a char array, an integer into an integer, ...) that hands any other
// value to cell_to_host.
host_store_fn host_store_for(const host_target& target);

// The bytes the short path of a target's converter writes from the
// address of its row, whatever value it stores, or 0 when the converter
// has no short path. The path sets the indicator, when there is one, to 0
// unless it cut a text.
size_t host_short_size(const host_target& target);
// Sets the indicator of a row, when it has one.
void host_set_indicator(const sqlvar_struct& row, long value);

// The null value of a host type, and the test for it.
void host_set_null(int type, char* address, int length);
bool host_is_null(int type, const char* address, int length);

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

// Outcome flags of an output conversion.
struct fetch_notes {
    bool truncated = false;
};

// Stores a column value into one output row: its conversion, the indicator
// (-1 for NULL, the full length on truncation, else 0) or, without one, the
// type's null value (an error when checkind is set). 0 or an error number.
int cell_to_host(const cell& value, const column_decl& decl, const sqlvar_struct& row, int checkind,
                 fetch_notes* notes);

// The null value of a host type, and the test for it.
void host_set_null(int type, char* address, int length);
bool host_is_null(int type, const char* address, int length);

// SQL descriptors (ALLOCATE, GET and SET DESCRIPTOR, DESCRIBE ... USING SQL
// DESCRIPTOR): named per thread, each a list of items with a type, length,
// name, indicator and a kept value. Statements take their input values from
// a descriptor and store their result row into one.
#pragma once

#include "runtime/state.h"

// Binds the values of the named descriptor's items to the statement's
// placeholders: 0 or an error number (with the status text to show in *name).
int descriptor_bind(thread_state& t, const char* name, backend_statement* st, bool copy);
// The values of the named descriptor's items as a kept row (insert cursors).
int descriptor_row(thread_state& t, const char* name, kept_row* row);
// Stores the statement's current row into the named descriptor's items, or
// with values given, those (a row of st that a scroll cursor kept).
int descriptor_store(thread_state& t, const char* name, backend_statement* st,
                     const cell* values = nullptr);

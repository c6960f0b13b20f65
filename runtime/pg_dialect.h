// The SQL dialect of embedded statements, adapted to what PostgreSQL
// speaks. Input: statement text as the preprocessor writes it. Output: the
// server's text ("?" placeholders numbered $1, $2, ... in the order they
// were written) and what the backend does besides running it, in the same
// record the SQLite dialect fills. Column types become the server's own
// (DECIMAL numeric, DATE date, DATETIME timestamp or time, INTERVAL
// interval, TEXT text, BYTE bytea); each column's declared type is kept in
// its comment (pg_values.h), so a fetch reads it back exactly.
#pragma once

#include "runtime/backend.h"
#include "runtime/dialect.h"

#include <functional>
#include <string>
#include <vector>

// The columns of a table named as the server reads it, in order and as the
// server should name them (none when there is no such table).
using pg_columns = std::function<std::vector<std::string>(const std::string& table)>;

// Translates one statement; with row_id set a plain SELECT also reads each
// row's identifier as a hidden last column. With columns given, UPDATE ...
// SET * = (...) names the table's columns.
dialect_result pg_dialect_translate(const std::string& text, bool row_id = false,
                                    const pg_columns* columns = nullptr);

// A column of a table as the type trigger sees it: its name as the server
// reads it and its declared type.
struct pg_typed_column {
    std::string name;
    column_decl decl;
};
// The function that brings a table's rows to their columns' forms (CHAR and
// VARCHAR cut to their length, CHAR without trailing blanks, DATETIME cut
// to its last field), named after the table.
std::string pg_type_function(const std::string& table);
// The statements that make that function and its trigger anew for the
// columns the table has now (or remove them when no column needs one).
std::vector<std::string> pg_type_trigger(const std::string& table,
                                         const std::vector<pg_typed_column>& columns);

// The functions and the trigger function the translated text calls, made
// once in each database (a script of statements for the server).
extern const char* const pg_dialect_setup;
// A query answering one row when the database already has them.
extern const char* const pg_dialect_setup_check;

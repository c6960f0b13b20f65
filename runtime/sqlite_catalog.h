// The system catalog tables over SQLite's schema: temporary views that
// every connection makes when it opens, reading sqlite_master and the
// table-valued pragmas, so they are always current and cannot be written.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

// Registers the functions the views call (column codes and lengths of a
// declared type, a table's rows, the user) and makes the views; SQLITE_OK
// or SQLite's error.
int sqlite_catalog_install(sqlite3* db);

// Shared with the backend: a declared type text as a column_decl, and the
// SERIAL column of a table ("" when none).
struct column_decl;
column_decl sqlite_parse_decl(const char* decl);
std::string sqlite_serial_column(sqlite3* db, const std::string& table);

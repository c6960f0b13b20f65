// The system catalog tables: systables, syscolumns, sysindexes,
// sysconstraints, sysviews and sysusers, read-only and always current with
// the database's schema. Their names, numbers (tabid) and column types are
// defined here once for every backend; each backend provides their rows
// from its own schema (the SQLite backend as temporary views, see
// sqlite_catalog.cc), so that DESCRIBE and fetches read these types.
#pragma once

#include "runtime/backend.h"

#include <string>

struct catalog_column {
    const char* name;
    int type;   // column type code
    int length; // as DESCRIBE reports it
};

struct catalog_table {
    const char* name;
    int tabid;
    const catalog_column* columns;
    int ncolumns;
};

extern const catalog_table catalog_tables[];
extern const int catalog_table_count;

// User tables are numbered from here in systables.tabid.
const int first_user_tabid = 100;

// The catalog table of a name (any case), or null.
const catalog_table* catalog_table_named(const std::string& name);
// The declared type of a catalog table's column: false when table is no
// catalog table or has no such column.
bool catalog_column_decl(const std::string& table, const std::string& column, column_decl* out);

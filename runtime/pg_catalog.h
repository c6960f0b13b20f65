// The system catalog tables on a PostgreSQL server: views in the schema
// sqlrun_catalog of each database, over the server's own catalog, which
// the connection's search path reaches after the user's schemas. Their
// names and column types are those syscatalog.h defines for every backend;
// each column is cast to its type, so that DESCRIBE and fetches read it.
// A table or view made through the runtime is numbered (tabid) when it is
// made, from 100, and keeps its number; a view keeps its text as written.
#pragma once

#include <string>

// The schema the views are in, for the search path.
extern const char* const pg_catalog_schema;

// The script that makes the schema, the views and the functions they call,
// run once in each database.
std::string pg_catalog_setup();
// A query answering one row when the database already has them.
extern const char* const pg_catalog_setup_check;

// The statement that numbers a table or view just made (named as the
// server reads it); view_text is the CREATE VIEW statement, "" for a table.
std::string pg_catalog_number(const std::string& name, const std::string& view_text);

// The columns of a SELECT as DESCRIBE reports them when the database cannot
// tell: the name and type of each item of the select list, read from the
// statement text as the user wrote it. A column read straight from a table
// is left to the database (known false); an expression gets its real type
// -- count(*) an INTEGER, sum of a DECIMAL a DECIMAL, TODAY a DATE, a
// string literal a CHAR of its length, arithmetic by the operands' types --
// and is named by its text as written, or by its alias. The types of the
// columns an expression uses come from the lookup, which the backend
// answers from its schema, so the rules are the same for every backend.
#pragma once

#include "runtime/backend.h"

#include <functional>
#include <string>
#include <vector>

struct select_column {
    std::string name;   // the item as written (its alias when it has one)
    column_decl decl;   // its type; type -1 when not known
    bool plain = false; // a column reference: the database's own name and type hold
};

// The declared type of column in table (a table name), false when there is
// no such column.
using column_lookup =
    std::function<bool(const std::string& table, const std::string& column, column_decl* out)>;

// The items of the outermost select list, or none when text is not a
// SELECT or its list holds a "*" (the items cannot then be matched to the
// result's columns).
std::vector<select_column> select_columns(const std::string& text, const column_lookup& lookup);

// The tables the outermost FROM clause names.
std::vector<std::string> select_tables(const std::string& text);

// The type a type name declares, as a column of that type would be
// declared ("decimal(8,2)", "char(10)", "datetime year to day"), with
// its length as column_decl holds it; type -1 when the text is no type
// name of the dialect or holds more than one.
column_decl declared_type(const std::string& text);

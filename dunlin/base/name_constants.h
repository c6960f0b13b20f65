// The run's cursor and statement name constants. In: the entries that the
// grammar's actions register (sql/names.h), one per distinct name, numbered
// 1, 2, 3... in order of registration. Out: the final copy writes them
// newest first as "static const char *_Cn<n> = <literal>;". What stays true:
// numbers are never reused; the table owns its entries and frees them with
// itself, at the end of the run.
#pragma once
#include <string>
#include <unordered_map>

struct name_constant {
    name_constant* next; // next older entry
    char* name;          // the name as it appeared in the statement
    char* compare;       // comparison form: lower case unless double-quoted
    char* literal;       // the C string literal given to the runtime
    long number;         // the n of _Cn<n>, from 1
    int kind;            // chosen by the caller; 2 in lookup_name matches any
    int declared;        // 1 once a declaring statement registered it
};

struct name_constant_table {
    name_constant* newest = nullptr; // follow next for the older ones
    long next_number = 1;
    // The entries by their comparison form (each form has one entry), so
    // that a file with many cursors and statements finds each name at once.
    std::unordered_map<std::string, name_constant*> by_form;

    name_constant_table() = default;
    name_constant_table(const name_constant_table&) = delete;
    name_constant_table& operator=(const name_constant_table&) = delete;
    // A table moved from is left empty; one moved to frees its old entries.
    name_constant_table(name_constant_table&& other) noexcept;
    name_constant_table& operator=(name_constant_table&& other) noexcept;
    ~name_constant_table();
};

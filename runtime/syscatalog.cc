// The catalog tables' definitions.
#include "runtime/syscatalog.h"

#include "runtime/typecodes.h"

#include <cctype>

namespace {

// Column names in these arrays must be lower case, because same_name lowers just the name it is
// asked about. COLUMNS takes the count from the array itself, so a column can be added here
// without changing a number further down.
const catalog_column systables_columns[] = {
    {"tabname", COL_CHAR, 128},    {"owner", COL_CHAR, 32},      {"partnum", COL_INTEGER, 4},
    {"tabid", COL_INTEGER, 4},     {"rowsize", COL_SMALLINT, 2}, {"ncols", COL_SMALLINT, 2},
    {"nindexes", COL_SMALLINT, 2}, {"nrows", COL_INTEGER, 4},    {"created", COL_DATE, 4},
    {"version", COL_INTEGER, 4},   {"tabtype", COL_CHAR, 1},     {"locklevel", COL_CHAR, 1},
    {"npused", COL_INTEGER, 4},    {"fextsize", COL_INTEGER, 4}, {"nextsize", COL_INTEGER, 4},
    {"flags", COL_SMALLINT, 2},    {"site", COL_CHAR, 128},      {"dbname", COL_CHAR, 128},
};

const catalog_column syscolumns_columns[] = {
    {"colname", COL_CHAR, 128},   {"tabid", COL_INTEGER, 4},      {"colno", COL_SMALLINT, 2},
    {"coltype", COL_SMALLINT, 2}, {"collength", COL_SMALLINT, 2}, {"colmin", COL_INTEGER, 4},
    {"colmax", COL_INTEGER, 4},
};

const catalog_column sysindexes_columns[] = {
    {"idxname", COL_CHAR, 128},  {"owner", COL_CHAR, 32},     {"tabid", COL_INTEGER, 4},
    {"idxtype", COL_CHAR, 1},    {"clustered", COL_CHAR, 1},  {"part1", COL_SMALLINT, 2},
    {"part2", COL_SMALLINT, 2},  {"part3", COL_SMALLINT, 2},  {"part4", COL_SMALLINT, 2},
    {"part5", COL_SMALLINT, 2},  {"part6", COL_SMALLINT, 2},  {"part7", COL_SMALLINT, 2},
    {"part8", COL_SMALLINT, 2},  {"part9", COL_SMALLINT, 2},  {"part10", COL_SMALLINT, 2},
    {"part11", COL_SMALLINT, 2}, {"part12", COL_SMALLINT, 2}, {"part13", COL_SMALLINT, 2},
    {"part14", COL_SMALLINT, 2}, {"part15", COL_SMALLINT, 2}, {"part16", COL_SMALLINT, 2},
    {"levels", COL_SMALLINT, 2}, {"leaves", COL_INTEGER, 4},  {"nunique", COL_INTEGER, 4},
    {"clust", COL_INTEGER, 4},
};

const catalog_column sysconstraints_columns[] = {
    {"constrid", COL_INTEGER, 4}, {"constrname", COL_CHAR, 128}, {"owner", COL_CHAR, 32},
    {"tabid", COL_INTEGER, 4},    {"constrtype", COL_CHAR, 1},   {"idxname", COL_CHAR, 128},
};

const catalog_column sysviews_columns[] = {
    {"tabid", COL_INTEGER, 4},
    {"seqno", COL_SMALLINT, 2},
    {"viewtext", COL_CHAR, 64},
};

const catalog_column sysusers_columns[] = {
    {"username", COL_CHAR, 32},
    {"usertype", COL_CHAR, 1},
    {"priority", COL_SMALLINT, 2},
    {"password", COL_CHAR, 16},
};

// Expands to two initialisers, the columns pointer and ncolumns. The argument has to be a real
// array: for a pointer, sizeof would give the pointer's size and so a wrong count.
#define COLUMNS(a) a, static_cast<int>(sizeof a / sizeof a[0])

// Lowers a but not b, so b must already be lower case: "SysTables" matches "systables", while a
// table entry with a capital letter could never match.
bool same_name(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; i++)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    // Both names must end together; "systable" stops with an "s" left in b and is refused.
    return i == a.size() && b[i] == '\0';
}

} // namespace

// The second value is the tabid. These must differ from one another and stay below
// first_user_tabid, 100, where the numbers of user tables begin.
const catalog_table catalog_tables[] = {
    {"systables", 1, COLUMNS(systables_columns)},
    {"syscolumns", 2, COLUMNS(syscolumns_columns)},
    {"sysindexes", 3, COLUMNS(sysindexes_columns)},
    {"sysconstraints", 4, COLUMNS(sysconstraints_columns)},
    {"sysviews", 5, COLUMNS(sysviews_columns)},
    {"sysusers", 6, COLUMNS(sysusers_columns)},
};
const int catalog_table_count = static_cast<int>(sizeof catalog_tables / sizeof catalog_tables[0]);

// The result points into the static table above, so the caller does not free it.
const catalog_table* catalog_table_named(const std::string& name) {
    for (const catalog_table& t : catalog_tables)
        if (same_name(name, t.name)) return &t;
    return nullptr;
}

// When it returns false, *out has not been touched.
bool catalog_column_decl(const std::string& table, const std::string& column, column_decl* out) {
    const catalog_table* t = catalog_table_named(table);
    if (t == nullptr) return false;
    for (int i = 0; i < t->ncolumns; i++)
        if (same_name(column, t->columns[i].name)) {
            out->type = t->columns[i].type;
            out->length = t->columns[i].length;
            // Reported as nullable whatever the column, since catalog_column holds no such flag.
            out->nullable = true;
            return true;
        }
    return false;
}

// The SQLite backend: database files, statements translated by the dialect
// module, the SQL functions that module's output calls, and the mapping of
// SQLite's failures to the runtime's error numbers.
#include "runtime/backend.h"

#include "runtime/arith.h"
#include "runtime/codeset.h"
#include "runtime/coltypes.h"
#include "runtime/dialect.h"
#include "runtime/errors.h"
#include "runtime/exprtypes.h"
#include "runtime/sqlite_catalog.h"
#include "runtime/syscatalog.h"
#include "runtime/patterns.h"
#include "runtime/platform.h"
#include "runtime/typecodes.h"
#include "runtime/timevals.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Failure text: the part of SQLite's message that names the object.
std::string after_prefix(const char* msg, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (std::strncmp(msg, prefix, n) == 0) return std::string(msg + n);
    return std::string();
}

// How long a busy database is waited for before the request fails: the
// setting DBLOCKWAIT in milliseconds, else 30 seconds (long enough for many
// writers sharing one file on a slow disk, bounded all the same).
int busy_wait_ms() {
    static const int ms = [] {
        const char* v = std::getenv("DBLOCKWAIT");
        if (!v || !*v) return 30000;
        char* end = nullptr;
        long n = std::strtol(v, &end, 10);
        if (*end != '\0' || n < 0 || n > 3600000) return 30000;
        return static_cast<int>(n);
    }();
    return ms;
}

// The functions of ours fail with this text and an error number; the
// statement's failure then carries that number.
const char failure_prefix[] = "sqlrun error ";

void result_failure(sqlite3_context* c, int code) {
    char text[40];
    std::snprintf(text, sizeof text, "%s%d", failure_prefix, code);
    sqlite3_result_error(c, text, -1);
}

// A failure whose text (sqlca.sqlerrm) names what failed: "N: name".
void result_failure(sqlite3_context* c, int code, const std::string& name) {
    std::string text = failure_prefix + std::to_string(code) + ": " + name;
    sqlite3_result_error(c, text.c_str(), static_cast<int>(text.size()));
}

void map_failure(sqlite3* db, int rc, rt_failure* f) {
    if (f == nullptr) return;
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int ext = db ? sqlite3_extended_errcode(db) : rc;
    f->text.clear();
    if ((rc & 0xff) == SQLITE_INTERRUPT) {
        f->code = err_interrupted;
    } else if (std::strncmp(msg, failure_prefix, std::strlen(failure_prefix)) == 0) {
        // Raised by a function of ours with the runtime's own number.
        const char* number = msg + std::strlen(failure_prefix);
        f->code = std::atoi(number);
        if (f->code >= 0) f->code = err_backend;
        const char* name = std::strstr(number, ": ");
        if (name) f->text = name + 2;
    } else if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY) {
        f->code = err_duplicate_value;
        f->text = after_prefix(msg, "UNIQUE constraint failed: ");
    } else if (ext == SQLITE_CONSTRAINT_NOTNULL) {
        f->code = err_not_null;
        f->text = after_prefix(msg, "NOT NULL constraint failed: ");
    } else if (std::strncmp(msg, "no such table: ", 15) == 0) {
        f->code = err_table_not_found;
        f->text = msg + 15;
    } else if (std::strncmp(msg, "no such column: ", 16) == 0) {
        f->code = err_column_not_found;
        f->text = msg + 16;
    } else if (std::strncmp(msg, "table ", 6) == 0 && std::strstr(msg, " already exists")) {
        f->code = err_table_exists;
        const char* end = std::strstr(msg, " already exists");
        f->text.assign(msg + 6, end);
        if (f->text.size() >= 2 && f->text.front() == '"')
            f->text = f->text.substr(1, f->text.size() - 2);
    } else if (std::strstr(msg, "syntax error") || std::strstr(msg, "incomplete input") ||
               std::strstr(msg, "unrecognized token")) {
        f->code = err_syntax;
        const char* q = std::strstr(msg, "near \"");
        if (q) {
            const char* e = std::strchr(q + 6, '"');
            if (e) f->text.assign(q + 6, e);
        }
    } else if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
        f->code = err_database_locked;
    } else if ((rc & 0xff) == SQLITE_NOTADB) {
        f->code = err_not_a_database;
    } else if (rc == SQLITE_NOMEM) {
        f->code = err_no_memory;
    } else {
        f->code = err_backend;
        f->text = msg;
    }
    if (f->text.size() > 71) f->text.resize(71);
}

// Declared column types, from the type text that CREATE TABLE kept.
column_decl parse_decl(const char* decl) {
    column_decl d;
    if (decl == nullptr) return d;
    char word[32];
    int k = 0;
    const char* p = decl;
    while (*p && *p != '(' && *p != ' ' && k < 31)
        word[k++] = static_cast<char>(std::tolower(static_cast<unsigned char>(*p++)));
    word[k] = '\0';
    while (*p == ' ')
        p++;
    int a = 0, b = -1;
    if (*p == '(') {
        a = std::atoi(p + 1);
        const char* comma = std::strchr(p, ',');
        if (comma) b = std::atoi(comma + 1);
    }
    struct row {
        const char* word;
        int type;
    };
    static const row rows[] = {
        {"char", COL_CHAR},         {"character", COL_CHAR},    {"nchar", COL_CHAR},
        {"varchar", COL_VARCHAR},   {"nvarchar", COL_VARCHAR},  {"lvarchar", COL_LVARCHAR},
        {"smallint", COL_SMALLINT}, {"integer", COL_INTEGER},   {"int", COL_INTEGER},
        {"int8", COL_INT8},         {"bigint", COL_INT8},       {"serial", COL_SERIAL},
        {"serial8", COL_SERIAL8},   {"bigserial", COL_SERIAL8}, {"boolean", COL_BOOL},
        {"float", COL_FLOAT},       {"double", COL_FLOAT},      {"smallfloat", COL_SMALLFLOAT},
        {"real", COL_SMALLFLOAT},   {"decimal", COL_DECIMAL},   {"dec", COL_DECIMAL},
        {"numeric", COL_DECIMAL},   {"money", COL_MONEY},       {"date", COL_DATE},
        {"datetime", COL_DATETIME}, {"interval", COL_INTERVAL}, {"text", COL_TEXT},
        {"byte", COL_BYTE},         {"blob", COL_BYTE},
    };
    for (const row& r : rows) {
        if (std::strcmp(word, r.word) != 0) continue;
        d.type = r.type;
        switch (r.type) {
        case COL_CHAR:
            d.length = a > 0 ? a : 1;
            break;
        case COL_VARCHAR:
            d.length = a > 0 ? a : 1;
            d.min_length = b > 0 ? b : 0;
            break;
        case COL_LVARCHAR:
            // LVARCHAR without a length holds up to 2048 bytes.
            d.length = a > 0 ? a : 2048;
            break;
        case COL_INT8:
        case COL_SERIAL8:
            d.length = column_wide_integer;
            break;
        case COL_BOOL:
            d.length = 1;
            break;
        case COL_DECIMAL:
            d.length = a > 0 ? a * 256 + (b >= 0 ? b : 255) : 16 * 256 + 255;
            break;
        case COL_MONEY:
            d.length = a > 0 ? a * 256 + (b >= 0 ? b : 2) : 16 * 256 + 2;
            break;
        case COL_DATETIME:
        case COL_INTERVAL:
            d.length = a;
            break;
        default:
            break;
        }
        break;
    }
    return d;
}

// A SQL value into a cell, every field written (a row's cells are filled
// where they lie); texts and blobs point into the value.
void read_cell(sqlite3_value* v, cell& c) {
    c.i = 0;
    c.d = 0;
    c.p = nullptr;
    c.n = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        c.kind = cell::integer;
        c.i = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        c.kind = cell::real;
        c.d = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
        c.kind = cell::text;
        c.p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        c.n = sqlite3_value_bytes(v);
        break;
    case SQLITE_BLOB:
        c.kind = cell::blob;
        c.p = static_cast<const char*>(sqlite3_value_blob(v));
        c.n = sqlite3_value_bytes(v);
        break;
    default:
        c.kind = cell::null;
        break;
    }
}

// A SQL value as a cell.
cell value_cell(sqlite3_value* v) {
    cell c;
    read_cell(v, c);
    return c;
}

void result_cell(sqlite3_context* c, const cell& v) {
    switch (v.kind) {
    case cell::null:
        sqlite3_result_null(c);
        break;
    case cell::integer:
        sqlite3_result_int64(c, v.i);
        break;
    case cell::real:
        sqlite3_result_double(c, v.d);
        break;
    case cell::text:
        sqlite3_result_text(c, v.p, v.n, SQLITE_TRANSIENT);
        break;
    case cell::blob:
        sqlite3_result_blob(c, v.p, v.n, SQLITE_TRANSIENT);
        break;
    }
}

// sqlrun_add(a, b) and the other operators of the dialect's arithmetic.
template <arith_op op> void fn_arith(sqlite3_context* c, int, sqlite3_value** a) {
    cell out;
    std::string space;
    int rc = arith_apply(op, value_cell(a[0]), value_cell(a[1]), &out, &space);
    if (rc != 0)
        result_failure(c, rc);
    else
        result_cell(c, out);
}

// Whether a column keeps texts: SQLite makes any value stored there a text
// before the column's rule could cut it, so the rule is given the text.
bool text_column(const column_decl& d) {
    return d.type == COL_CHAR || d.type == COL_VARCHAR || d.type == COL_LVARCHAR;
}

// Whether a column keeps whole numbers in a range.
bool integer_column(const column_decl& d) {
    return d.type == COL_SMALLINT || d.type == COL_INTEGER || d.type == COL_SERIAL ||
           d.type == COL_INT8 || d.type == COL_SERIAL8;
}

// A name as SQLite reads it whatever it holds: in double quotes, a quote
// inside doubled.
std::string quoted_name(const std::string& name) {
    std::string q = "\"";
    for (char ch : name) {
        if (ch == '"') q += '"';
        q += ch;
    }
    return q + "\"";
}

// sqlrun_store(type, length, value): the value as a column of that type
// keeps it; sqlrun_stored(...): 1 when that differs from the value (the
// triggers of databases made by earlier versions call both until the
// database is opened again).
template <bool changes> void fn_store(sqlite3_context* c, int, sqlite3_value** a) {
    column_decl decl;
    decl.type = sqlite3_value_int(a[0]);
    decl.length = sqlite3_value_int(a[1]);
    int kind = sqlite3_value_type(a[2]);
    // A character column takes a number as its text (and then cuts it).
    if (text_column(decl) && (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT))
        sqlite3_value_text(a[2]);
    cell in = value_cell(a[2]), out;
    std::string space;
    int rc = column_store(decl, in, &out, &space);
    if (rc != 0) {
        result_failure(c, rc);
    } else if (changes) {
        sqlite3_result_int(c, cell_same(in, out) ? 0 : 1);
    } else {
        result_cell(c, out);
    }
}

// sqlrun_left_out(value): the value, that of a column a trigger's INSERT
// leaves out.
void fn_left_out(sqlite3_context* c, int, sqlite3_value** a) {
    sqlite3_result_value(c, a[0]);
}

// sqlrun_no_table(name): fails as a statement that names a missing table.
void fn_no_table(sqlite3_context* c, int, sqlite3_value** a) {
    const char* name = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
    result_failure(c, err_table_not_found, name ? name : "");
}

// Day number of a SQL value: an integer day, or a date or datetime text.
bool value_days(sqlite3_value* v, long* days) {
    int t = sqlite3_value_type(v);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
        *days = tv_clamp(sqlite3_value_int64(v));
        return true; // the caller tells whether it is a date
    }
    if (t != SQLITE_TEXT) return false;
    const char* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
    int n = sqlite3_value_bytes(v);
    if (date_parse(s, n, days) == 0) return true;
    int q = 0;
    long f[DT_SLOTS];
    if (dt_parse_fields(s, n, &q, f) == 0 && qual_split(q).first == 0 && qual_split(q).last >= 2) {
        long d =
            date_from_ymd(static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]));
        if (d == LONG_MIN) return false;
        *days = d;
        return true;
    }
    return false;
}

void fn_today(sqlite3_context* c, int, sqlite3_value**) {
    sqlite3_result_int64(c, date_today());
}

void result_fields(sqlite3_context* c, const long f[DT_SLOTS], int q) {
    char buf[96];
    if (dt_format_fields(f, q, buf, sizeof buf) != 0) {
        sqlite3_result_null(c);
        return;
    }
    sqlite3_result_text(c, buf, -1, SQLITE_TRANSIENT);
}

void fn_current(sqlite3_context* c, int, sqlite3_value** a) {
    int q = sqlite3_value_int(a[0]);
    long now[DT_SLOTS], f[DT_SLOTS];
    dt_now_fields(now);
    dt_extend_fields(now, qual_make(0, 6, 5, false, 0), f, q);
    result_fields(c, f, q);
}

void fn_extend(sqlite3_context* c, int n, sqlite3_value** a) {
    int q = n > 1 ? sqlite3_value_int(a[1]) : qual_make(0, 6, 3, false, 0);
    int t = sqlite3_value_type(a[0]);
    long src[DT_SLOTS] = {0, 0, 0, 0, 0, 0, 0}, f[DT_SLOTS];
    int sq = 0;
    if (t == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    if (t == SQLITE_INTEGER) {
        // A day number beyond the years 1 to 9999 (a date plus days past
        // 9999-12-31) is no date.
        if (!date_in_range(sqlite3_value_int64(a[0]))) {
            result_failure(c, err_bad_date);
            return;
        }
        int y, m, d;
        date_to_ymd(static_cast<long>(sqlite3_value_int64(a[0])), &y, &m, &d);
        src[0] = y;
        src[1] = m;
        src[2] = d;
        sq = qual_make(0, 2, 0, false, 0);
    } else {
        const char* s = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
        long days;
        if (date_parse(s, sqlite3_value_bytes(a[0]), &days) == 0) {
            int y, m, d;
            date_to_ymd(days, &y, &m, &d);
            src[0] = y;
            src[1] = m;
            src[2] = d;
            sq = qual_make(0, 2, 0, false, 0);
        } else if (dt_parse_fields(s, sqlite3_value_bytes(a[0]), &sq, src) != 0) {
            sqlite3_result_error(c, "invalid datetime value for EXTEND", -1);
            return;
        }
    }
    dt_extend_fields(src, sq, f, q);
    result_fields(c, f, q);
}

void fn_date(sqlite3_context* c, int, sqlite3_value** a) {
    long d;
    if (sqlite3_value_type(a[0]) == SQLITE_NULL || !value_days(a[0], &d)) {
        sqlite3_result_null(c);
        return;
    }
    if (!date_in_range(d)) {
        result_failure(c, err_bad_date);
        return;
    }
    sqlite3_result_int64(c, d);
}

template <int part> void fn_part(sqlite3_context* c, int, sqlite3_value** a) {
    long d;
    if (sqlite3_value_type(a[0]) == SQLITE_NULL || !value_days(a[0], &d)) {
        sqlite3_result_null(c);
        return;
    }
    if (!date_in_range(d)) {
        result_failure(c, err_bad_date);
        return;
    }
    int y, m, dd;
    date_to_ymd(d, &y, &m, &dd);
    int r = part == 0 ? y : part == 1 ? m : part == 2 ? dd : date_weekday(d);
    sqlite3_result_int(c, r);
}

void fn_mdy(sqlite3_context* c, int, sqlite3_value** a) {
    for (int i = 0; i < 3; i++)
        if (sqlite3_value_type(a[i]) == SQLITE_NULL) {
            sqlite3_result_null(c);
            return;
        }
    long d =
        date_from_ymd(sqlite3_value_int(a[2]), sqlite3_value_int(a[0]), sqlite3_value_int(a[1]));
    if (d == LONG_MIN) {
        sqlite3_result_error(c, "invalid month, day or year for MDY", -1);
        return;
    }
    sqlite3_result_int64(c, d);
}

void fn_match(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL || sqlite3_value_type(a[1]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    const unsigned char* pattern = sqlite3_value_text(a[0]);
    const unsigned char* text = sqlite3_value_text(a[1]);
    // CHAR values are kept without their trailing blanks; so is the pattern's end.
    std::string p(reinterpret_cast<const char*>(pattern));
    while (!p.empty() && p.back() == ' ')
        p.pop_back();
    sqlite3_result_int(c, pattern_matches(reinterpret_cast<const unsigned char*>(p.c_str()), text,
                                          client_codeset()));
}

// LIKE, replacing SQLite's own (which steps UTF-8 and so takes a byte of a
// two-byte character of other code sets for a character of its own).
void fn_like(sqlite3_context* c, int argc, sqlite3_value** a) {
    for (int i = 0; i < argc; i++)
        if (sqlite3_value_type(a[i]) == SQLITE_NULL) {
            sqlite3_result_null(c);
            return;
        }
    rt_codeset cs = client_codeset();
    const unsigned char* escape = argc > 2 ? sqlite3_value_text(a[2]) : nullptr;
    if (escape && (*escape == '\0' || escape[char_length(cs, escape)] != '\0')) {
        sqlite3_result_error(c, "ESCAPE expression must be a single character", -1);
        return;
    }
    sqlite3_result_int(
        c, pattern_like(sqlite3_value_text(a[0]), sqlite3_value_text(a[1]), escape, cs));
}

class sqlite_connection;

void fn_serial_note(sqlite3_context* c, int, sqlite3_value** a);
void fn_serial(sqlite3_context* c, int, sqlite3_value** a);
int wait_while_busy(void* p, int count);
void fn_nextval(sqlite3_context* c, int, sqlite3_value** a);
void fn_currval(sqlite3_context* c, int, sqlite3_value** a);

// Whether two values are equal for DECODE: NULL matches NULL; a number and
// a text that holds a number compare as numbers; texts compare without
// their trailing blanks.
bool decode_equal(sqlite3_value* x, sqlite3_value* y) {
    int tx = sqlite3_value_type(x), ty = sqlite3_value_type(y);
    if (tx == SQLITE_NULL || ty == SQLITE_NULL) return tx == ty;
    if (tx == SQLITE_TEXT && ty == SQLITE_TEXT) {
        std::string a(reinterpret_cast<const char*>(sqlite3_value_text(x)),
                      static_cast<size_t>(sqlite3_value_bytes(x)));
        std::string b(reinterpret_cast<const char*>(sqlite3_value_text(y)),
                      static_cast<size_t>(sqlite3_value_bytes(y)));
        while (!a.empty() && a.back() == ' ')
            a.pop_back();
        while (!b.empty() && b.back() == ' ')
            b.pop_back();
        return a == b;
    }
    bool ix = false, iy = false;
    long long lx = 0, ly = 0;
    double dx = 0, dy = 0;
    if (cell_to_number(value_cell(x), &ix, &lx, &dx) != 0 ||
        cell_to_number(value_cell(y), &iy, &ly, &dy) != 0)
        return false;
    if (ix && iy) return lx == ly;
    return (ix ? static_cast<double>(lx) : dx) == (iy ? static_cast<double>(ly) : dy);
}

// DECODE(value, when, then, ..., [else]): the then of the first when equal
// to value, else the last argument when the count is even, else NULL.
// sqlrun_date_or_text(column, literal): a quoted date compared with a
// column, as the column's values need it -- its day number (by DBDATE)
// where they are numbers (a DATE column keeps day numbers), the literal
// where they are texts.
void fn_date_or_text(sqlite3_context* c, int, sqlite3_value** a) {
    int t = sqlite3_value_type(a[0]);
    if ((t == SQLITE_INTEGER || t == SQLITE_FLOAT) && sqlite3_value_type(a[1]) == SQLITE_TEXT) {
        long days;
        const char* s = reinterpret_cast<const char*>(sqlite3_value_text(a[1]));
        if (date_parse(s, sqlite3_value_bytes(a[1]), &days) == 0) {
            sqlite3_result_int64(c, days);
            return;
        }
    }
    sqlite3_result_value(c, a[1]);
}

void fn_decode(sqlite3_context* c, int argc, sqlite3_value** a) {
    if (argc < 3) {
        sqlite3_result_error(c, "wrong number of arguments to function decode()", -1);
        return;
    }
    int k = 1;
    for (; k + 1 < argc; k += 2)
        if (decode_equal(a[0], a[k])) {
            sqlite3_result_value(c, a[k + 1]);
            return;
        }
    if (k < argc)
        sqlite3_result_value(c, a[k]);
    else
        sqlite3_result_null(c);
}

// The SERIAL column of a table ("" when it has none), as its row in the
// table of serial marks names it (a temporary table's first).
std::string serial_column_of(sqlite3* db, const std::string& table) {
    std::string column;
    for (const char* schema : {"temp", "main"}) {
        std::string sql = std::string("SELECT colname FROM ") + schema + "." +
                          dialect_serial_marks + " WHERE tabname = ?";
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) != SQLITE_OK) {
            sqlite3_finalize(q);
            continue;
        }
        sqlite3_bind_text(q, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        bool found = sqlite3_step(q) == SQLITE_ROW;
        if (found && sqlite3_column_text(q, 0))
            column = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        sqlite3_finalize(q);
        if (found) break;
    }
    return column;
}

class sqlite_statement : public backend_statement {
  public:
    sqlite_statement(sqlite_connection* conn, sqlite3_stmt* st, dialect_result&& d,
                     const std::string& text = std::string())
        : conn_(conn), st_(st), dialect_(std::move(d)), text_(text) {
        space_.resize(dialect_.targets.size());
        dml_ = changes_rows(dialect_.sql);
        int n = st_ ? sqlite3_column_count(st_) : 0;
        decl_.resize(n);
        for (int i = 0; i < n; i++) {
            decl_[i] = parse_decl(sqlite3_column_decltype(st_, i));
            decl_[i].nullable = column_nullable(i);
            if (decl_[i].type == COL_INTEGER && is_serial_column(i)) decl_[i].type = COL_SERIAL;
        }
        if (n > 0) describe_expressions(text);
    }
    // A SERIAL column is kept as INTEGER; its numbering trigger names it.
    bool is_serial_column(int i) {
        const char* table = sqlite3_column_table_name(st_, i);
        const char* column = sqlite3_column_origin_name(st_, i);
        if (table == nullptr || column == nullptr) return false;
        return serial_column_of(sqlite3_db_handle(st_), table) == column;
    }
    // Expressions have no declared type in SQLite: their types and names
    // come from the select list as written.
    void describe_expressions(const std::string& text) {
        int n = static_cast<int>(decl_.size()) - (dialect_.row_id ? 1 : 0);
        sqlite3* db = sqlite3_db_handle(st_);
        std::vector<select_column> items = select_columns(
            text, [db](const std::string& table, const std::string& column, column_decl* out) {
                if (catalog_column_decl(table, column, out)) return true;
                const char* type = nullptr;
                if (sqlite3_table_column_metadata(db, nullptr, table.c_str(), column.c_str(), &type,
                                                  nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
                    return false;
                *out = parse_decl(type);
                return out->type >= 0;
            });
        if (static_cast<int>(items.size()) != n) {
            // "select *": the columns of the catalog tables by their names.
            std::vector<std::string> tables = select_tables(text);
            for (int i = 0; i < n; i++)
                for (const std::string& t : tables)
                    if (decl_[i].type < 0 && sqlite3_column_name(st_, i) &&
                        catalog_column_decl(t, sqlite3_column_name(st_, i), &decl_[i]))
                        break;
            return;
        }
        names_.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; i++) {
            const select_column& c = items[static_cast<size_t>(i)];
            // A column of a view (the catalog tables among them) has no
            // declared type in SQLite: the view's definition tells it.
            if (c.plain && decl_[i].type < 0 && c.decl.type >= 0) decl_[i] = c.decl;
            if (c.plain || sqlite3_column_table_name(st_, i) != nullptr) continue;
            names_[static_cast<size_t>(i)] = c.name;
            if (decl_[i].type >= 0) continue;
            // An expression of a type the rules do not know reads as text.
            decl_[i] = c.decl.type >= 0 ? c.decl : column_decl{COL_CHAR, 255, true};
            decl_[i].nullable = true;
        }
    }
    // Whether result column i may be NULL: a column read straight from a
    // table is not when it was declared NOT NULL or is part of the primary
    // key; an expression may always be.
    bool column_nullable(int i) {
        const char* table = sqlite3_column_table_name(st_, i);
        const char* column = sqlite3_column_origin_name(st_, i);
        if (table == nullptr || column == nullptr) return true;
        int not_null = 0, primary = 0;
        if (sqlite3_table_column_metadata(
                sqlite3_db_handle(st_), sqlite3_column_database_name(st_, i), table, column,
                nullptr, nullptr, &not_null, &primary, nullptr) != SQLITE_OK)
            return true;
        return !not_null && !primary;
    }
    ~sqlite_statement() override {
        if (st_) sqlite3_finalize(st_);
    }
    int parameter_count() override { return st_ ? sqlite3_bind_parameter_count(st_) : 0; }
    int bind(int index, const cell& v, bool copy) override;
    column_decl parameter_column(int index) override {
        column_decl d;
        size_t at = static_cast<size_t>(index);
        if (index >= 0 && at < dialect_.targets.size()) {
            d.type = dialect_.targets[at].type;
            d.length = dialect_.targets[at].length;
        }
        return d;
    }
    int bind_begin(unsigned* prepared) override;
    int bind_stored(int index, const cell& v, bool copy) override;
    int step(rt_failure* failure) override;
    // The end of a step that gave no row: the execution's last (done) or a
    // failure.
    int after_step(int rc, rt_failure* failure);
    // An INSERT or UPDATE that stores through its table's column types
    // reads them again when the schema changed since it was prepared.
    void stores_in_tables(unsigned generation) {
        stores_ = true;
        generation_ = generation;
    }
    int refresh(rt_failure* failure);
    // INSERT, UPDATE and DELETE set SQLite's count of changed rows whenever
    // they finish; other statements leave the last one's count there.
    static bool changes_rows(const std::string& sql) {
        size_t b = sql.find_first_not_of(' ');
        if (b == std::string::npos) return false;
        for (const char* w : {"insert", "update", "delete"})
            if (sqlite3_strnicmp(sql.c_str() + b, w, 6) == 0) return true;
        return false;
    }
    int column_count() override { return st_ ? sqlite3_column_count(st_) : 0; }
    cell column(int i) override {
        // One call for the column's value; reading it through the value
        // functions takes no lock and checks nothing again.
        return value_cell(sqlite3_column_value(st_, i));
    }
    int read_row(cell* out, int n) override {
        for (int i = 0; i < n; i++)
            read_cell(sqlite3_column_value(st_, i), out[i]);
        return 0;
    }
    column_decl declared(int i) override {
        return i >= 0 && i < static_cast<int>(decl_.size()) ? decl_[i] : column_decl();
    }
    const char* column_name(int i) override {
        if (i >= 0 && i < static_cast<int>(names_.size()) && !names_[i].empty())
            return names_[i].c_str();
        return st_ ? sqlite3_column_name(st_, i) : "";
    }
    void reset() override {
        if (st_) {
            // Every execution binds all parameters again, so the old
            // values need not be cleared.
            sqlite3_reset(st_);
        }
        running_ = false;
        begun_ = false;
    }
    bool returns_rows() override { return st_ && sqlite3_column_count(st_) > 0; }
    long changed_rows() override { return changes_; }
    long serial_value() override { return serial_; }
    bool hidden_row_id() override { return dialect_.row_id; }
    const std::string& current_of() override { return dialect_.current_of; }

  private:
    sqlite_connection* conn_;
    sqlite3_stmt* st_;
    dialect_result dialect_;
    std::vector<column_decl> decl_;
    long changes_ = 0;
    sqlite3_int64 total_before_ = 0;
    std::vector<std::string> names_; // expressions: the name as written, else ""
    long serial_ = 0;
    bool running_ = false;
    std::string text_;               // the statement as the program wrote it
    bool stores_ = false;            // see stores_in_tables
    bool existed_ = false;           // CREATE TABLE IF NOT EXISTS found the table
    bool dml_ = false;               // see changes_rows
    unsigned generation_ = 0;        // the connection's schema generation at prepare
    unsigned prepared_ = 0;          // times refresh prepared the statement again
    bool begun_ = false;             // bind_begin ran for this execution
    std::vector<std::string> space_; // each placeholder's converted text
};

class sqlite_connection : public backend_connection {
  public:
    explicit sqlite_connection(sqlite3* db) : db_(db) {
        struct fn {
            const char* name;
            int args;
            void (*f)(sqlite3_context*, int, sqlite3_value**);
        };
        static const fn fns[] = {
            {"sqlrun_today", 0, fn_today},
            {"sqlrun_current", 1, fn_current},
            {"sqlrun_extend", 1, fn_extend},
            {"sqlrun_extend", 2, fn_extend},
            {"date", 1, fn_date},
            {"year", 1, fn_part<0>},
            {"month", 1, fn_part<1>},
            {"day", 1, fn_part<2>},
            {"weekday", 1, fn_part<3>},
            {"mdy", 3, fn_mdy},
            {"match", 2, fn_match},
            {"sqlrun_add", 2, fn_arith<arith_add>},
            {"sqlrun_sub", 2, fn_arith<arith_sub>},
            {"sqlrun_mul", 2, fn_arith<arith_mul>},
            {"sqlrun_div", 2, fn_arith<arith_div>},
            {"sqlrun_mod", 2, fn_arith<arith_mod>},
            {"sqlrun_store", 3, fn_store<false>},
            {"sqlrun_trigger_store", 3, fn_store<false>},
            {"sqlrun_left_out", 1, fn_left_out},
            {"sqlrun_stored", 3, fn_store<true>},
            {"sqlrun_no_table", 1, fn_no_table},
        };
        for (const fn& f : fns)
            sqlite3_create_function(db_, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                    nullptr, f.f, nullptr, nullptr);
        sqlite3_create_function(db_, "sqlrun_serial_note", 1, SQLITE_UTF8, this, fn_serial_note,
                                nullptr, nullptr);
        sqlite3_create_function(db_, "sqlrun_decode", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                nullptr, fn_decode, nullptr, nullptr);
        sqlite3_create_function(db_, "sqlrun_date_or_text", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                nullptr, fn_date_or_text, nullptr, nullptr);
        sqlite3_create_function(db_, "sqlrun_nextval", 1, SQLITE_UTF8, this, fn_nextval, nullptr,
                                nullptr);
        sqlite3_create_function(db_, "sqlrun_currval", 1, SQLITE_UTF8, this, fn_currval, nullptr,
                                nullptr);
        sqlite3_exec(db_, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
        // After the pragma, which registers SQLite's own LIKE again. In
        // UTF-8 and single-byte code sets that one steps right and keeps
        // its index use.
        rt_codeset cs = client_codeset();
        if (cs != rt_codeset::single && cs != rt_codeset::utf8)
            for (int args = 2; args <= 3; args++)
                sqlite3_create_function(db_, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                        nullptr, fn_like, nullptr, nullptr);
        sqlite3_create_function(db_, "sqlrun_serial", 3, SQLITE_UTF8, this, fn_serial, nullptr,
                                nullptr);
        sqlite3_busy_handler(db_, wait_while_busy, this);
        sqlite_catalog_install(db_);
        drop_old_triggers();
    }
    ~sqlite_connection() override {
        sqlite3_finalize(version_);
        sqlite3_finalize(serial_[0]);
        sqlite3_finalize(serial_[1]);
        sqlite3_close_v2(db_);
    }

    backend_statement* prepare(const std::string& text, rt_failure* failure,
                               bool row_id = false) override {
        bool stores = false;
        dialect_result d = translate(text, row_id, &stores);
        if (d.action == dialect_result::unsupported) {
            failure->code = err_not_supported;
            failure->text = d.name;
            return nullptr;
        }
        if (d.action != dialect_result::run)
            return new sqlite_statement(this, nullptr, std::move(d));
        for (const std::string& s : d.prepare_first)
            if (exec(s.c_str(), failure) != 0) return nullptr;
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v3(db_, d.sql.c_str(), static_cast<int>(d.sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK && row_id) {
            // A join or a view has no single rowid: read without it.
            return prepare(text, failure, false);
        }
        if (rc != SQLITE_OK) {
            map_failure(db_, rc, failure);
            return nullptr;
        }
        if (st == nullptr) return new sqlite_statement(this, nullptr, std::move(d));
        auto* made = new sqlite_statement(this, st, std::move(d), text);
        if (stores) made->stores_in_tables(generation);
        return made;
    }
    // The dialect's translation, with the tables' column types; *stores is
    // set when the statement writes into a table it looked up.
    dialect_result translate(const std::string& text, bool row_id, bool* stores) {
        *stores = false;
        dialect_schema schema = [this, stores](const std::string& name, dialect_table* out) {
            *stores = true;
            return table_of(name, out);
        };
        return dialect_translate(text, row_id, &schema);
    }
    int exec(const char* sql, rt_failure* failure) {
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            map_failure(db_, rc, failure);
            return failure->code;
        }
        return 0;
    }
    int begin(rt_failure* f) override {
        if (in_transaction()) {
            f->code = err_already_in_transaction;
            f->text.clear();
            return f->code;
        }
        return exec("BEGIN", f);
    }
    int commit(rt_failure* f) override {
        if (!in_transaction()) {
            f->code = err_not_in_transaction;
            f->text.clear();
            return f->code;
        }
        return exec("COMMIT", f);
    }
    int rollback(rt_failure* f) override {
        if (!in_transaction()) {
            f->code = err_not_in_transaction;
            f->text.clear();
            return f->code;
        }
        return exec("ROLLBACK", f);
    }
    bool in_transaction() override { return sqlite3_get_autocommit(db_) == 0; }
    void interrupt() override { sqlite3_interrupt(db_); }
    void set_progress(void (*fn)(void*), void* arg) override {
        progress_fn_ = fn;
        progress_arg_ = arg;
        if (fn)
            sqlite3_progress_handler(db_, 1000, progress_thunk, this);
        else
            sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    }

    // A table's columns as INSERT and UPDATE store into them, from the
    // cache of tables read since the schema last changed.
    bool table_of(const std::string& written, dialect_table* out) {
        check_schema_version();
        std::string name = written;
        if (name.size() >= 2 && name[0] == '`') {
            std::string raw;
            for (size_t k = 1; k + 1 < name.size(); k++) {
                raw += name[k];
                if (name[k] == '`') k++;
            }
            name = raw;
        }
        std::string key = name;
        for (char& ch : key)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        auto it = tables_.find(key);
        if (it == tables_.end()) {
            known_table k;
            k.found = read_table(name, &k.table);
            it = tables_.emplace(key, std::move(k)).first;
        }
        if (!it->second.found) return false;
        *out = it->second.table;
        return true;
    }
    // The schema changed: every table is read again, and the statements
    // that store into tables are prepared again before their next run.
    void schema_changed() {
        tables_.clear();
        generation++;
    }
    // After CREATE TABLE: a serial mark left by a dropped table of the same
    // name is forgotten (the statement's own follows). After ALTER TABLE
    // ... RENAME: the mark follows the table's new name.
    void table_made(const dialect_result& d) {
        dialect_table t;
        if (d.typed_table.empty() || !table_of(d.typed_table, &t)) return;
        std::string marks = t.schema + "." + dialect_serial_marks;
        if (!d.renamed_from.empty()) {
            dialect_table old_name;
            old_name.name = d.renamed_from;
            if (old_name.name.size() >= 2 && old_name.name[0] == '`')
                old_name.name = old_name.name.substr(1, old_name.name.size() - 2);
            run_bound("UPDATE " + marks + " SET tabname = ?2 WHERE tabname = ?1 COLLATE NOCASE",
                      old_name.name, t.name);
        } else if (d.creates) {
            run_bound("DELETE FROM " + marks + " WHERE tabname = ?1", t.name, std::string());
        }
    }
    // After a table was made or its columns changed: each trigger whose
    // INSERT or UPDATE statements store into tables is made again for the
    // columns as they are now (SQLite keeps the text it was made from), in a
    // savepoint of its own; one that cannot be made again keeps its form.
    // The triggers of databases made by earlier versions are left alone.
    void triggers_again() {
        struct kept {
            std::string schema, name, sql;
        };
        std::vector<kept> triggers;
        sqlite3_stmt* q = nullptr;
        const char* list =
            "SELECT 'main', name, sql FROM main.sqlite_master WHERE type = 'trigger' "
            "UNION ALL SELECT 'temp', name, sql FROM temp.sqlite_master WHERE type = "
            "'trigger'";
        if (sqlite3_prepare_v2(db_, list, -1, &q, nullptr) == SQLITE_OK)
            while (sqlite3_step(q) == SQLITE_ROW) {
                auto text = [q](int i) {
                    const unsigned char* t = sqlite3_column_text(q, i);
                    return std::string(t ? reinterpret_cast<const char*>(t) : "");
                };
                triggers.push_back({text(0), text(1), text(2)});
            }
        sqlite3_finalize(q);
        dialect_schema schema = [this](const std::string& name, dialect_table* out) {
            return table_of(name, out);
        };
        for (const kept& t : triggers) {
            std::string again;
            if (!dialect_trigger_again(t.sql, schema, &again)) continue;
            // SQLite keeps a temporary trigger's text without its TEMP.
            if (t.schema == "temp") again.insert(6, " TEMP");
            rt_failure f;
            if (exec("SAVEPOINT sqlrun_trigger_again", &f) != 0) return;
            std::string drop = "DROP TRIGGER " + t.schema + "." + quoted_name(t.name);
            bool ok = exec(drop.c_str(), &f) == 0 && exec(again.c_str(), &f) == 0;
            if (!ok) exec("ROLLBACK TO sqlrun_trigger_again", &f);
            exec("RELEASE sqlrun_trigger_again", &f);
        }
    }
    // Runs sql with ?1 and ?2 bound to a and b, ignoring its failure (the
    // marks table may not exist).
    void run_bound(const std::string& sql, const std::string& a, const std::string& b) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, a.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_bind_parameter_count(q) > 1)
                sqlite3_bind_text(q, 2, b.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(q);
        }
        sqlite3_finalize(q);
    }
    // Another connection may change the schema whenever this one holds no
    // lock: so before a statement that stores into tables runs outside a
    // transaction, and before the first such statement of a transaction
    // (which then keeps its view of the schema), the schema version is read.
    void check_schema_once() {
        if (sqlite3_get_autocommit(db_)) {
            schema_checked_ = false;
            check_schema_version();
        } else if (!schema_checked_) {
            schema_checked_ = true;
            check_schema_version();
        }
    }
    // Changes made by other connections reach this one as a new schema
    // version, read when a statement is prepared and by check_schema_once.
    void check_schema_version() {
        if (version_ == nullptr &&
            sqlite3_prepare_v3(db_, "PRAGMA main.schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                               &version_, nullptr) != SQLITE_OK)
            return;
        int v = sqlite3_step(version_) == SQLITE_ROW ? sqlite3_column_int(version_, 0) : -1;
        sqlite3_reset(version_);
        if (v != schema_version_) {
            schema_version_ = v;
            if (!tables_.empty()) schema_changed();
        }
    }
    // Reads a table's columns, the database that holds it and its serial
    // column; false when there is no such table.
    bool read_table(const std::string& name, dialect_table* t) {
        sqlite3_stmt* q = nullptr;
        const char* find = "SELECT name, 'temp' FROM sqlite_temp_master WHERE type = 'table' AND "
                           "name = ?1 COLLATE NOCASE UNION ALL SELECT name, 'main' FROM "
                           "sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE";
        bool found = false;
        if (sqlite3_prepare_v2(db_, find, -1, &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW) {
                found = true;
                t->name = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
                t->schema = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
            }
        }
        sqlite3_finalize(q);
        if (!found) return false;
        std::string serial;
        std::string marks =
            "SELECT colname FROM " + t->schema + "." + dialect_serial_marks + " WHERE tabname = ?1";
        q = nullptr;
        if (sqlite3_prepare_v2(db_, marks.c_str(), -1, &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, t->name.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW && sqlite3_column_text(q, 0))
                serial = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        }
        sqlite3_finalize(q);
        q = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT name, type, dflt_value FROM pragma_table_info(?1, ?2)",
                               -1, &q, nullptr) != SQLITE_OK) {
            sqlite3_finalize(q);
            return false;
        }
        sqlite3_bind_text(q, 1, t->name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(q, 2, t->schema.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(q) == SQLITE_ROW) {
            const char* n = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            column_decl d = parse_decl(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
            dialect_column c;
            c.name = n ? n : "";
            c.type = d.type;
            c.length = d.length;
            c.serial = !serial.empty() && sqlite3_stricmp(c.name.c_str(), serial.c_str()) == 0;
            if (const unsigned char* d = sqlite3_column_text(q, 2))
                c.default_value = reinterpret_cast<const char*>(d);
            t->columns.push_back(c);
        }
        sqlite3_finalize(q);
        return true;
    }
    // The statement that takes a serial column's next number, or raises its
    // mark to a number given, in the marks of the database schema ("main"
    // or "temp"); nullptr when it cannot be prepared.
    sqlite3_stmt* serial_statement(bool temp) {
        sqlite3_stmt*& st = serial_[temp ? 1 : 0];
        if (st == nullptr) {
            std::string sql = std::string("UPDATE ") + (temp ? "temp." : "main.") +
                              dialect_serial_marks +
                              " SET high = CASE WHEN ?2 IS NULL THEN high + 1 ELSE max(high, ?2) "
                              "END WHERE tabname = ?1 RETURNING high";
            if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
                SQLITE_OK) {
                sqlite3_finalize(st);
                st = nullptr;
            }
        }
        return st;
    }
    // Databases made by earlier versions kept the column types and serial
    // numbers with triggers of their own; the runtime does both itself now,
    // so those triggers are dropped when the database is opened, and each
    // serial column is named in the marks table. A database that cannot be
    // changed now keeps them (they still work).
    void drop_old_triggers() {
        struct old_trigger {
            std::string name, table, sql;
        };
        std::vector<old_trigger> old;
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db_,
                               "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = "
                               "'trigger' AND (name GLOB 'sqlrun_types_[iu]_*' OR name GLOB "
                               "'sqlrun_serial_*')",
                               -1, &q, nullptr) == SQLITE_OK)
            while (sqlite3_step(q) == SQLITE_ROW) {
                auto text = [q](int i) {
                    const unsigned char* t = sqlite3_column_text(q, i);
                    return std::string(t ? reinterpret_cast<const char*>(t) : "");
                };
                old.push_back({text(0), text(1), text(2)});
            }
        sqlite3_finalize(q);
        if (old.empty()) return;
        rt_failure f;
        if (exec("BEGIN IMMEDIATE", &f) != 0) return;
        std::string marks = std::string("main.") + dialect_serial_marks;
        bool ok = exec(("CREATE TABLE IF NOT EXISTS " + marks +
                        " (tabname TEXT PRIMARY KEY, high INTEGER NOT NULL, colname TEXT)")
                           .c_str(),
                       &f) == 0;
        if (ok &&
            sqlite3_table_column_metadata(db_, "main", dialect_serial_marks, "colname", nullptr,
                                          nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
            ok = exec(("ALTER TABLE " + marks + " ADD COLUMN colname TEXT").c_str(), &f) == 0;
        for (const old_trigger& t : old) {
            if (!ok) break;
            // "... CASE WHEN NEW.<column> IS NULL ..." names the serial column.
            const char* sql = t.sql.c_str();
            const char* w = t.name.compare(0, 14, "sqlrun_serial_") == 0
                                ? std::strstr(sql, "CASE WHEN NEW.")
                                : nullptr;
            if (w) {
                w += std::strlen("CASE WHEN NEW.");
                const char* e = std::strstr(w, " IS NULL");
                std::string column = e ? std::string(w, static_cast<size_t>(e - w)) : "";
                if (column.size() >= 2 && column[0] == '`')
                    column = column.substr(1, column.size() - 2);
                run_bound("UPDATE " + marks + " SET colname = ?2 WHERE tabname = ?1", t.table,
                          column);
                std::string high =
                    "(SELECT coalesce(max(\"" + column + "\"), 0) FROM \"" + t.table + "\")";
                if (sqlite3_changes(db_) == 0)
                    run_bound("INSERT OR IGNORE INTO " + marks + " VALUES (?1, " + high + ", ?2)",
                              t.table, column);
            }
            ok = exec(("DROP TRIGGER IF EXISTS " + quoted_name(t.name)).c_str(), &f) == 0;
        }
        exec(ok ? "COMMIT" : "ROLLBACK", &f);
    }

    // The rows of a table (SELECT ... INTO TEMP reports them); 0 when it
    // cannot be read.
    long count_rows(const std::string& table) {
        std::string sql = "SELECT count(*) FROM " + quoted_name(table);
        sqlite3_stmt* q = nullptr;
        long n = 0;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &q, nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW)
            n = static_cast<long>(sqlite3_column_int64(q, 0));
        sqlite3_finalize(q);
        return n;
    }
    sqlite3* db() { return db_; }
    long serial_note = 0;
    // How long the busy handler waits, from the first busy answer of a
    // request; 0 while a statement retries by itself.
    int busy_ms = busy_wait_ms();
    // The first time the busy handler was called since a statement's first
    // step began, which the statement's own retries count from.
    std::chrono::steady_clock::time_point first_busy;
    bool busy_seen = false;
    // When the busy handler's current wait began.
    std::chrono::steady_clock::time_point busy_since;
    // The value each sequence last gave on this connection (CURRVAL).
    std::map<std::string, long long> sequence_values;

    // Bumped whenever the schema changes (see schema_changed).
    unsigned generation = 1;

  private:
    struct known_table {
        bool found = false;
        dialect_table table;
    };
    std::map<std::string, known_table> tables_; // by lower-case name
    sqlite3_stmt* version_ = nullptr;
    int schema_version_ = -1;
    bool schema_checked_ = false; // in the current transaction
    sqlite3_stmt* serial_[2] = {nullptr, nullptr};
    static int progress_thunk(void* self) {
        sqlite_connection* c = static_cast<sqlite_connection*>(self);
        if (c->progress_fn_) c->progress_fn_(c->progress_arg_);
        return 0;
    }
    sqlite3* db_;
    void (*progress_fn_)(void*) = nullptr;
    void* progress_arg_ = nullptr;
};

// Waits while the database is busy, as SQLite's own timeout does: ever
// longer naps, together at most busy_ms from the first busy answer of the
// request. The clock is read only here, once SQLite has found the database
// busy, not on every step.
int wait_while_busy(void* p, int count) {
    auto* conn = static_cast<sqlite_connection*>(p);
    auto now = std::chrono::steady_clock::now();
    if (count == 0) {
        conn->busy_since = now;
        if (!conn->busy_seen) conn->first_busy = now;
        conn->busy_seen = true;
    }
    long long left =
        conn->busy_ms -
        std::chrono::duration_cast<std::chrono::milliseconds>(now - conn->busy_since).count();
    if (left <= 0) return 0;
    static const int naps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    long long nap = count < static_cast<int>(sizeof naps / sizeof naps[0]) ? naps[count] : 100;
    sqlite3_sleep(static_cast<int>(nap < left ? nap : left));
    return 1;
}

void fn_serial_note(sqlite3_context* c, int, sqlite3_value** a) {
    sqlite_connection* conn = static_cast<sqlite_connection*>(sqlite3_user_data(c));
    conn->serial_note = static_cast<long>(sqlite3_value_int64(a[0]));
    sqlite3_result_value(c, a[0]);
}

// sqlrun_serial(schema, table, value): the number a row of a table with a
// serial column takes -- the next one for NULL or 0, else the value given,
// which raises the table's mark when it is higher. The mark belongs to the
// inserting statement's transaction.
void fn_serial(sqlite3_context* c, int, sqlite3_value** a) {
    sqlite_connection* conn = static_cast<sqlite_connection*>(sqlite3_user_data(c));
    const unsigned char* schema = sqlite3_value_text(a[0]);
    bool temp = schema && std::strcmp(reinterpret_cast<const char*>(schema), "temp") == 0;
    int kind = sqlite3_value_type(a[2]);
    bool fresh = kind == SQLITE_NULL || sqlite3_value_int64(a[2]) == 0;
    sqlite3_stmt* st = conn->serial_statement(temp);
    if (st == nullptr) {
        result_failure(c, err_backend);
        return;
    }
    sqlite3_bind_value(st, 1, a[1]);
    if (fresh)
        sqlite3_bind_null(st, 2);
    else
        sqlite3_bind_int64(st, 2, sqlite3_value_int64(a[2]));
    int rc = sqlite3_step(st);
    bool marked = rc == SQLITE_ROW;
    long long number = marked ? sqlite3_column_int64(st, 0) : 0;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        result_failure(c, err_backend);
        return;
    }
    if (!fresh) number = sqlite3_value_int64(a[2]);
    if (fresh && !marked) {
        // No mark (the table's row in the marks was deleted): no number.
        sqlite3_result_null(c);
        return;
    }
    conn->serial_note = static_cast<long>(number);
    sqlite3_result_int64(c, number);
}

// NEXTVAL: steps the sequence's row in sqlrun_sequences and gives the value
// it held. The step belongs to the program's transaction: a rollback takes
// it back, and the value is given again.
void fn_nextval(sqlite3_context* c, int, sqlite3_value** a) {
    sqlite_connection* conn = static_cast<sqlite_connection*>(sqlite3_user_data(c));
    std::string name(reinterpret_cast<const char*>(sqlite3_value_text(a[0])),
                     static_cast<size_t>(sqlite3_value_bytes(a[0])));
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "UPDATE sqlrun_sequences SET next = next + step WHERE name = ?1 RETURNING next - step";
    if (sqlite3_prepare_v2(conn->db(), sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        result_failure(c, err_sequence_not_found);
        return;
    }
    sqlite3_bind_text(st, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        long long v = sqlite3_column_int64(st, 0);
        conn->sequence_values[name] = v;
        sqlite3_result_int64(c, v);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW)
        result_failure(c, rc == SQLITE_DONE ? err_sequence_not_found : err_backend);
}

// CURRVAL: the value NEXTVAL last gave on this connection.
void fn_currval(sqlite3_context* c, int, sqlite3_value** a) {
    sqlite_connection* conn = static_cast<sqlite_connection*>(sqlite3_user_data(c));
    std::string name(reinterpret_cast<const char*>(sqlite3_value_text(a[0])),
                     static_cast<size_t>(sqlite3_value_bytes(a[0])));
    auto it = conn->sequence_values.find(name);
    if (it == conn->sequence_values.end()) {
        result_failure(c, err_sequence_no_value);
        return;
    }
    sqlite3_result_int64(c, it->second);
}

int sqlite_statement::refresh(rt_failure* failure) {
    if (generation_ == conn_->generation) return 0;
    generation_ = conn_->generation;
    if (!stores_ || st_ == nullptr) return 0;
    bool stores = false;
    dialect_result d = conn_->translate(text_, false, &stores);
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v3(conn_->db(), d.sql.c_str(), static_cast<int>(d.sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK || st == nullptr) {
        map_failure(conn_->db(), rc, failure);
        sqlite3_finalize(st);
        return failure->code != 0 ? failure->code : err_backend;
    }
    sqlite3_finalize(st_);
    st_ = st;
    prepared_++;
    dialect_ = std::move(d);
    space_.resize(dialect_.targets.size());
    dml_ = changes_rows(dialect_.sql);
    return 0;
}

int sqlite_statement::bind_begin(unsigned* prepared) {
    *prepared = prepared_;
    if (st_ == nullptr) return 0;
    if (stores_) conn_->check_schema_once();
    if (generation_ != conn_->generation) {
        rt_failure f;
        int rc = refresh(&f);
        *prepared = prepared_;
        if (rc != 0) return f.code;
    }
    begun_ = true;
    return 0;
}

int sqlite_statement::bind_stored(int index, const cell& v, bool copy) {
    if (st_ == nullptr) return 0;
    int rc = SQLITE_OK;
    switch (v.kind) {
    case cell::null:
        rc = sqlite3_bind_null(st_, index + 1);
        break;
    case cell::integer:
        rc = sqlite3_bind_int64(st_, index + 1, v.i);
        break;
    case cell::real:
        rc = sqlite3_bind_double(st_, index + 1, v.d);
        break;
    case cell::text:
        rc = sqlite3_bind_text(st_, index + 1, v.p, v.n, copy ? SQLITE_TRANSIENT : SQLITE_STATIC);
        break;
    case cell::blob:
        rc = sqlite3_bind_blob(st_, index + 1, v.p, v.n, copy ? SQLITE_TRANSIENT : SQLITE_STATIC);
        break;
    }
    return rc == SQLITE_OK ? 0 : err_backend;
}

int sqlite_statement::bind(int index, const cell& given, bool copy) {
    if (st_ == nullptr) return 0;
    if (index == 0 && !begun_) {
        unsigned prepared;
        int rc = bind_begin(&prepared);
        if (rc != 0) return rc;
    }
    size_t at = static_cast<size_t>(index);
    if (at < dialect_.targets.size()) {
        // The commonest values without the general conversion: a text into a
        // text column, an integer into an integer column (the rows an insert
        // cursor holds come this way).
        column_decl decl;
        decl.type = dialect_.targets[at].type;
        decl.length = dialect_.targets[at].length;
        if (given.kind == cell::text && text_column(decl)) {
            size_t n = stored_text_length(decl, given.p, static_cast<size_t>(given.n));
            int rc = sqlite3_bind_text(st_, index + 1, given.p, static_cast<int>(n),
                                       copy ? SQLITE_TRANSIENT : SQLITE_STATIC);
            return rc == SQLITE_OK ? 0 : err_backend;
        }
        if (given.kind == cell::integer && integer_column(decl)) {
            if (!integer_fits(decl, given.i)) return err_value_out_of_range;
            return sqlite3_bind_int64(st_, index + 1, given.i) == SQLITE_OK ? 0 : err_backend;
        }
    }
    cell v = given;
    bool own = false;
    if (at < dialect_.targets.size() && dialect_.targets[at].type >= 0 && v.kind != cell::null) {
        // The value as its column keeps it, or the error that refuses it,
        // before any row changes.
        column_decl decl;
        decl.type = dialect_.targets[at].type;
        decl.length = dialect_.targets[at].length;
        std::string& space = space_[at];
        cell in = v;
        if (text_column(decl) && (in.kind == cell::integer || in.kind == cell::real)) {
            char number[40];
            if (in.kind == cell::integer)
                std::snprintf(number, sizeof number, "%lld", in.i);
            else
                sqlite3_snprintf(sizeof number, number, "%!.15g", in.d);
            space = number;
            in.kind = cell::text;
            in.p = space.data();
            in.n = static_cast<int>(space.size());
        }
        int rc = column_store(decl, in, &v, &space);
        if (rc != 0) return rc;
        own = (v.kind == cell::text || v.kind == cell::blob) && v.p >= space.data() &&
              v.p <= space.data() + space.size();
    }
    return bind_stored(index, v, copy && !own);
}

int sqlite_statement::step(rt_failure* failure) {
    if (st_ == nullptr) return 0;
    // The steps after an execution's first: the next row, most of the time.
    if (running_) {
        int rc = sqlite3_step(st_);
        return rc == SQLITE_ROW ? 1 : after_step(rc, failure);
    }
    bool first = !running_;
    bool unbound = first && sqlite3_bind_parameter_count(st_) == 0;
    if (unbound && stores_) conn_->check_schema_once();
    if (unbound && generation_ != conn_->generation) {
        int rc = refresh(failure);
        if (rc != 0) return rc;
    }
    if (!running_) {
        conn_->serial_note = 0;
        running_ = true;
        existed_ = false;
        if (dialect_.if_absent) {
            dialect_table t;
            existed_ = conn_->table_of(dialect_.typed_table, &t);
        }
        for (const std::string& s : dialect_.before)
            if (conn_->exec(s.c_str(), failure) != 0) {
                running_ = false;
                return failure->code;
            }
    }
    // Only the first step of an execution can be retried; the busy handler
    // notes when it was first called during it.
    if (first) conn_->busy_seen = false;
    // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE
    // that finished, so a statement that changes nothing is told by the
    // total not moving.
    if (first && !dml_) total_before_ = sqlite3_total_changes64(conn_->db());
    int rc = sqlite3_step(st_);
    // Two connections that both hold a read lock and want to write would
    // wait for each other, so SQLite answers one of them "busy" at once. A
    // statement outside a transaction that has not begun to return rows
    // lets go of its lock and tries again, for a bounded time.
    // The whole wait, busy handler included, ends busy_wait_ms after the
    // first busy answer: the handler's first call, or now when SQLite
    // answered busy without calling it.
    if (first && (rc & 0xff) == SQLITE_BUSY && sqlite3_get_autocommit(conn_->db())) {
        auto started = conn_->busy_seen ? conn_->first_busy : std::chrono::steady_clock::now();
        auto deadline = started + std::chrono::milliseconds(busy_wait_ms());
        conn_->busy_ms = 0;
        while ((rc & 0xff) == SQLITE_BUSY && std::chrono::steady_clock::now() < deadline) {
            sqlite3_reset(st_);
            platform_sleep_ms(2);
            rc = sqlite3_step(st_);
        }
        conn_->busy_ms = busy_wait_ms();
    }
    return rc == SQLITE_ROW ? 1 : after_step(rc, failure);
}

int sqlite_statement::after_step(int rc, rt_failure* failure) {
    if (rc == SQLITE_DONE) {
        changes_ = dml_ || (sqlite3_column_count(st_) == 0 &&
                            sqlite3_total_changes64(conn_->db()) != total_before_)
                       ? sqlite3_changes(conn_->db())
                       : 0;
        serial_ = conn_->serial_note;
        if (existed_) return 0; // CREATE TABLE IF NOT EXISTS, and it did
        if (dialect_.ddl) {
            conn_->schema_changed();
            conn_->table_made(dialect_);
        }
        for (const std::string& s : dialect_.after)
            if (conn_->exec(s.c_str(), failure) != 0) {
                if (dialect_.ddl) conn_->schema_changed();
                return failure->code;
            }
        if (dialect_.ddl) conn_->schema_changed();
        if (dialect_.ddl && !dialect_.typed_table.empty()) {
            conn_->triggers_again();
            conn_->schema_changed();
        }
        if (!dialect_.temp_table.empty()) changes_ = conn_->count_rows(dialect_.temp_table);
        return 0;
    }
    map_failure(conn_->db(), rc, failure);
    sqlite3_reset(st_);
    if (dialect_.ddl) conn_->schema_changed();
    return failure->code;
}

// SQLite keeps statistics of its memory use behind a mutex taken on every
// allocation; the library reads none of them. The setting must precede
// SQLite's initialisation, which the first open performs, so it is made
// once, while the library loads (before any thread of the program can open
// a database), and again ahead of the first open in case that comes first.
// Where the program initialised SQLite itself the call is refused and
// changes nothing.
bool memory_statistics_off() {
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    return done;
}

[[maybe_unused]] const bool memory_statistics_off_at_load = memory_statistics_off();

// Every call of the runtime holds its connection's lock while it uses the
// handle, so one thread at a time works on it whichever way the calls of
// threads sharing a connection interleave; SQLite's own lock of the handle,
// taken again in every call (each column read of each row among them), is
// left out. Only an interrupt comes from elsewhere, which SQLite allows.
backend_connection* open_file(const std::string& path, int flags, rt_failure* f) {
    memory_statistics_off();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        f->code = (flags & SQLITE_OPEN_CREATE) ? err_database_not_created : err_database_not_found;
        f->text = path;
        if (db) sqlite3_close_v2(db);
        return nullptr;
    }
    // SQLite reads a file only when a statement needs it; reading the schema
    // now tells a file that is not a database at once. A database that other
    // connections keep busy is still opened, without waiting: its statements
    // wait for it.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) {
        map_failure(db, rc, f);
        f->text = path;
        sqlite3_close_v2(db);
        return nullptr;
    }
    return new sqlite_connection(db);
}

} // namespace

column_decl sqlite_parse_decl(const char* decl) {
    return parse_decl(decl);
}

std::string sqlite_serial_column(sqlite3* db, const std::string& table) {
    return serial_column_of(db, table);
}

backend_connection* backend_files::open(const std::string& path, rt_failure* failure) {
    return open_file(path, SQLITE_OPEN_READWRITE, failure);
}

backend_connection* backend_files::create(const std::string& path, rt_failure* failure) {
    return open_file(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure);
}

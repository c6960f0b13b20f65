// Rows of the item tables. The static style writes a row per transfer and
// the address assignments after the table; the thread-safe style writes the
// table declaration, a bind call and an assignment per transfer.
#include "dunlin/codegen/descitem.h"

#include <string>
#include <vector>

#include "dunlin/codegen/binding.h"
#include "dunlin/codegen/cmisc.h"
#include "dunlin/codegen/statement.h"
#include "dunlin/sql/names.h"
#include "dunlin/base/output.h"
#include "dunlin/host/items.h"
#include "dunlin/host/ref_checks.h"
#include "dunlin/host/symtab.h"
#include "dunlin/sql/statement_record.h"
#include "support/locale.h"
#include "support/text.h"

namespace {

// One transfer, kept for the address assignment (static) or for the whole
// row (thread-safe).
struct item_record {
    bool diagnostics;        // a GET DIAGNOSTICS item (code = position + 1)
    int code;                // item code as written
    int row;                 // row number within the statement
    std::string text;        // host-variable text or literal
    sym_entry* entry;        // null for a literal
    int recorded_type;       // the type the address prefix is computed from
    bool complete;           // the reference names what it was declared as
    bool pointer_incomplete; // its pointer levels are not all followed
    int literal_kind;
    int literal_length;
};

bool is_time_type(int type) {
    return type == host_datetime || type == host_interval;
}

// A string literal becomes a double-quoted C literal: a single-quoted SQL
// string would otherwise be a C character constant.
std::string c_string(const std::string& literal) {
    if (literal.empty() || (literal[0] != '\'' && literal[0] != '"')) return literal;
    char buffer[c_literal_buffer_size];
    return make_c_literal(&output_diag(), literal.c_str(), buffer, '"');
}

// The text that goes between the quotes of a row or call that quotes its
// literal itself (TYPE and the items that are neither DATA, IDATA nor NAME).
// A string literal there gives its content, so the quotes are not doubled
// into C that does not compile.
std::string quoted_content(const item_record& r) {
    if (r.literal_kind != host_string) return r.text;
    std::string lit = c_string(r.text);
    if (lit.size() >= 2 && lit.front() == '"' && lit.back() == '"')
        return lit.substr(1, lit.size() - 2);
    return lit;
}

// The length a literal carries: the string's length without its quotes, a
// datetime's or interval's qualifier, and a number's text length (a number
// has no length of its own; its text is what the runtime reads).
int literal_length(const item_value* value) {
    int kind = value->literal_kind;
    int n = text_size(value->text);
    if (kind == host_string) {
        if (value->literal_length >= 0) return value->literal_length;
        return n >= 2 ? n - 2 : n;
    }
    if (is_time_type(kind)) return value->literal_length;
    return n;
}

// The address assignment after the table (both styles).
void write_assignment(const item_record& r) {
    bool by_prefix =
        r.diagnostics
            ? (r.code != diag_number && r.code != diag_message_length && r.code != diag_row_count)
            : (r.code == item_data || r.code == item_name || r.code == item_idata);
    write_indentation();
    if (!by_prefix) {
        emit(T_HADDR_SCALAR, r.row, r.text.c_str());
        return;
    }
    const char* prefix = address_prefix(r.recorded_type, r.complete, 0, 0);
    if (r.recorded_type == host_string)
        emit(T_HADDR_STRING, r.row, prefix, r.text.c_str());
    else
        emit(T_HADDR_PAREN, r.row, prefix, r.text.c_str());
}

// Length of a descriptor item's host variable: its own or through its base;
// a quoted value used as string counts its text. A complete character
// reference (recorded as fixchar) is one character, such as an element of a
// char array: the array's declared length would let the runtime write past
// that character, so it is bound with length 1.
int item_length(const item_record& r) {
    const sym_entry* e = r.entry;
    int length = e->length != 0 ? static_cast<int>(e->length) : static_cast<int>(resolve_length(e));
    if (e->type_code == host_string && length == -1) return static_cast<int>(r.text.size()) - 1;
    if (r.complete && r.recorded_type == host_fixchar && length > 1) return 1;
    return length;
}

// Static row of a descriptor item with a host variable.
void descriptor_host_row(item_record& r) {
    const sym_entry* e = r.entry;
    write_indentation();
    emit(T_HROW_HEAD, r.code, e->type_code);
    if (is_time_type(e->type_code)) {
        emit(T_HROW_QUALIFIER, static_cast<int>(e->length));
        return;
    }
    if (r.pointer_incomplete) {
        emit(T_HROW_ZERO);
        return;
    }
    int length = item_length(r);
    if (e->type_code == host_string && e->length == -1)
        emit(T_HROW_LENGTH, length);
    else if (is_char_type(r.recorded_type) && (length > 0 || e->is_parameter))
        emit(T_HROW_LENGTH, length);
    else
        emit(T_HROW_SIZEOF, r.text.c_str());
}

void descriptor_host_bind(item_record& r) {
    const sym_entry* e = r.entry;
    write_indentation();
    emit(T_HBIND_HEAD, r.row, r.code, e->type_code);
    if (is_time_type(e->type_code)) {
        emit(T_HBIND_QUALIFIER, static_cast<int>(e->length));
    } else if (r.pointer_incomplete) {
        emit(T_HBIND_ZERO);
    } else {
        int length = item_length(r);
        if (is_char_type(r.recorded_type) && (length >= 1 || e->is_parameter))
            emit(T_HBIND_LENGTH, length);
        else
            emit(T_HBIND_SIZEOF, r.text.c_str());
    }
    write_assignment(r);
}

void descriptor_literal_row(const item_record& r) {
    int n = static_cast<int>(r.text.size());
    int m = r.literal_length;
    bool time = is_time_type(r.literal_kind);
    bool string = r.literal_kind == host_string;
    std::string lit = string ? c_string(r.text) : r.text;
    write_indentation();
    if (r.code == item_type) {
        emit(T_HROW_LIT_TYPE, quoted_content(r).c_str(), 1, n);
    } else if (r.code == item_data || r.code == item_idata) {
        if (string)
            emit(T_HROW_LIT_STRING, lit.c_str(), r.code, m + 1);
        else if (time)
            emit(T_HROW_LIT_TIME, lit.c_str(), r.code, r.literal_kind, n, m);
        else
            emit(T_HROW_LIT_OTHER, lit.c_str(), r.code, n + 1);
    } else if (r.code == item_name) {
        if (string)
            emit(T_HROW_LIT_STRING, lit.c_str(), r.code, m);
        else if (time)
            emit(T_HROW_LIT_TIME, lit.c_str(), r.code, r.literal_kind, n, m);
        else
            emit(T_HROW_LIT_OTHER, lit.c_str(), r.code, n);
    } else {
        emit(T_HROW_LIT_DEFAULT, quoted_content(r).c_str(), r.code, n);
    }
}

void descriptor_literal_bind(const item_record& r) {
    int n = static_cast<int>(r.text.size());
    int m = r.literal_length;
    bool time = is_time_type(r.literal_kind);
    bool string = r.literal_kind == host_string;
    std::string lit = string ? c_string(r.text) : r.text;
    write_indentation();
    if (r.code == item_type) {
        emit(T_HBIND_LIT_TYPE, r.row, 1, m, quoted_content(r).c_str());
    } else if (r.code == item_data || r.code == item_idata) {
        if (time)
            emit(T_HBIND_LIT_DATA_TIME, r.row, r.code, r.literal_kind, m, n, lit.c_str());
        else if (string)
            emit(T_HBIND_LIT_DATA_STRING, r.row, r.code, m + 1, lit.c_str());
        else
            emit(T_HBIND_LIT_DATA_OTHER, r.row, r.code, n + 1, lit.c_str());
    } else if (r.code == item_name) {
        if (time)
            emit(T_HBIND_LIT_NAME_TIME, r.row, r.code, r.literal_kind, n, m, lit.c_str());
        else if (string)
            emit(T_HBIND_LIT_NAME_STRING, r.row, r.code, m, lit.c_str());
        else
            emit(T_HBIND_LIT_OTHER, r.row, r.code, n, lit.c_str());
    } else {
        emit(T_HBIND_LIT_OTHER, r.row, r.code, n, quoted_content(r).c_str());
    }
}

// Diagnostics rows: a complete character reference is bound as fixchar of
// length 1.
int diagnostics_type(const sym_entry* e, bool complete, int* length) {
    int type = e->type_code;
    *length = static_cast<int>(e->length);
    if (type != host_file && is_char_type(type) && complete) {
        *length = 1;
        return host_fixchar;
    }
    return type;
}

void diagnostics_row(const item_record& r) {
    const sym_entry* e = r.entry;
    int length = 0;
    int type = diagnostics_type(e, r.complete, &length);
    write_indentation();
    emit(T_HROW_HEAD, r.code, type);
    if (is_char_type(type) && length > 0)
        emit(T_HROW_LENGTH, length);
    else
        emit(T_HROW_SIZEOF, r.text.c_str());
}

void diagnostics_bind(const item_record& r) {
    const sym_entry* e = r.entry;
    int length = 0;
    int type = diagnostics_type(e, r.complete, &length);
    write_indentation();
    emit(T_HBIND_HEAD, r.row, r.code, type);
    if (is_char_type(type) && length >= 1)
        emit(T_HBIND_DIAG_LENGTH, length);
    else
        emit(T_HBIND_DIAG_SIZEOF, r.text.c_str());
    write_assignment(r);
}

// End of the statement: table end (static) or table and binds (thread-safe),
// then the assignments.
void end_table(const run_settings& s, std::vector<item_record>& records, bool diagnostics) {
    if (!s.thread_safe) {
        emit_line_marker();
        write_indentation();
        emit(T_HTAB_END_ROW);
        indent_add(-2);
        emit_line_marker();
        write_indentation();
        emit(T_HTAB_CLOSE);
        indent_add(-2);
        for (const item_record& r : records)
            if (r.entry) write_assignment(r);
    } else {
        int n = static_cast<int>(records.size()) + 1;
        write_indentation();
        emit(T_HTAB_THREAD, n);
        write_indentation();
        if (diagnostics)
            emit(T_HTAB_BYFILL_DIAG, n);
        else
            emit(T_HTAB_BYFILL_DESC, n);
        for (item_record& r : records) {
            if (r.diagnostics)
                diagnostics_bind(r);
            else if (r.entry)
                descriptor_host_bind(r);
            else
                descriptor_literal_bind(r);
        }
    }
    emit_line_marker();
    write_indentation();
}

// The record of one transfer, with what its rows need of its reference.
item_record record_of(const item_transfer& t) {
    const item_value& value = t.value;
    sym_entry* e = value.entry;
    const char* text = value.text ? value.text : "";
    if (t.diagnostics) {
        item_record r{true, t.code + 1, t.row, text, e, 0, t.complete, t.pointer_incomplete, 0, 0};
        int length = 0;
        r.recorded_type = diagnostics_type(e, t.complete, &length);
        return r;
    }
    item_record r{false, t.code, t.row, text, e, 0, t.complete, t.pointer_incomplete, 0, 0};
    if (e) {
        r.recorded_type = e->type_code;
        if (r.complete && is_char_type(e->type_code) && e->type_code != host_file)
            r.recorded_type = host_fixchar;
    } else {
        r.literal_kind = value.literal_kind;
        r.literal_length = literal_length(&value);
    }
    return r;
}

} // namespace

void gen_item_statement(const stmt_record& record) {
    const run_settings& s = *record.settings;
    begin_statement_at(record.line);
    if (!s.thread_safe) {
        write_indentation();
        emit(T_HTAB_STATIC);
        indent_add(2);
        write_indentation();
        emit(T_HTAB_OPEN);
        indent_add(2);
    }
    std::vector<item_record> records;
    for (const item_transfer& t : record.items) {
        item_record r = record_of(t);
        if (!s.thread_safe) {
            if (r.diagnostics)
                diagnostics_row(r);
            else if (r.entry)
                descriptor_host_row(r);
            else
                descriptor_literal_row(r);
        }
        records.push_back(r);
    }
    const char* number = record.item_number ? record.item_number : "-1";
    const char* descriptor = record.item_descriptor ? record.item_descriptor : NULL_CHARP;
    if (record.kind == stmt_kind::get_diagnostics) {
        end_table(s, records, true);
        emit(T_GETDIAG, number);
        finish_statement_without_tests();
        return;
    }
    end_table(s, records, false);
    if (record.kind == stmt_kind::set_descriptor)
        emit(T_SETDESC, descriptor, number, s.xopen_mode);
    else
        emit(T_GETDESC, descriptor, number, s.xopen_mode);
    finish_statement();
}

// Rows of the item tables. The static style writes each row as the grammar
// hands the transfer over and keeps a record for the address assignment
// after the table; the thread-safe style only records, and writes the table
// declaration, bind calls and assignments at the end of the statement.
#include "dunlin/codegen/descitem.h"

#include <string>
#include <vector>

#include "dunlin/codegen/binding.h"
#include "dunlin/codegen/cmisc.h"
#include "dunlin/codegen/statement.h"
#include "dunlin/base/diag.h"
#include "dunlin/base/run_state.h"
#include "dunlin/sql/names.h"
#include "dunlin/base/output.h"
#include "dunlin/host/symtab.h"
#include "support/locale.h"
#include "support/text.h"

namespace {

struct descriptor_word {
    const char* word;
    int code;
    int integer_only;
};
const descriptor_word descriptor_words[] = {
#define DESC_ROW(word, code, integer_only) {word, code, integer_only},
    DESCRIPTOR_ITEM_TABLE(DESC_ROW)
#undef DESC_ROW
};

struct diagnostics_word {
    const char* word;
    int position;
    int integer_only;
    int statement_form;
};
const diagnostics_word diagnostics_words[] = {
#define DIAG_ROW(word, position, integer_only, statement_form)                                     \
    {word, position, integer_only, statement_form},
    DIAGNOSTICS_ITEM_TABLE(DIAG_ROW)
#undef DIAG_ROW
};

// One transfer, kept for the address assignment (static) or for the whole
// row (thread-safe).
struct item_record {
    bool diagnostics;  // a GET DIAGNOSTICS item (code = position + 1)
    int code;          // item code as written
    int row;           // row number within the statement
    std::string text;  // host-variable text or literal
    sym_entry* entry;  // null for a literal
    int recorded_type; // the type the address prefix is computed from
    bool complete;
    int literal_kind;
    int literal_length;
};

std::vector<item_record> records;

bool is_time_type(int type) {
    return type == host_datetime || type == host_interval;
}

std::string upper(const char* word) {
    std::vector<char> buffer(word, word + text_size(word) + 1);
    text_to_upper(buffer.data());
    return std::string(buffer.data());
}

// A string literal becomes a double-quoted C literal: a single-quoted SQL
// string would otherwise be a C character constant.
std::string c_string(const std::string& literal) {
    if (literal.empty() || (literal[0] != '\'' && literal[0] != '"')) return literal;
    char buffer[c_literal_buffer_size];
    return make_c_literal(literal.c_str(), buffer, '"');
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

bool pointer_incomplete(const sym_entry* e) {
    return !ref_complete(e) && e->derefs_used != e->pointer_depth;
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
    if (pointer_incomplete(e)) {
        if (e->type_code == host_fixchar) diag_error(msg(dm_fixchar_pointer), r.text.c_str());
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
    } else if (pointer_incomplete(e)) {
        if (e->type_code == host_fixchar) diag_error(msg(dm_fixchar_pointer), r.text.c_str());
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
int diagnostics_type(const sym_entry* e, int* length) {
    int type = e->type_code;
    *length = static_cast<int>(e->length);
    if (type != host_file && is_char_type(type) && ref_complete(e)) {
        *length = 1;
        return host_fixchar;
    }
    return type;
}

void diagnostics_row(const item_record& r) {
    const sym_entry* e = r.entry;
    int length = 0;
    int type = diagnostics_type(e, &length);
    write_indentation();
    emit(T_HROW_HEAD, r.code, type);
    if (pointer_incomplete(e) && type == host_fixchar)
        diag_error(msg(dm_fixchar_pointer), r.text.c_str());
    if (is_char_type(type) && length > 0)
        emit(T_HROW_LENGTH, length);
    else
        emit(T_HROW_SIZEOF, r.text.c_str());
}

void diagnostics_bind(const item_record& r) {
    const sym_entry* e = r.entry;
    int length = 0;
    int type = diagnostics_type(e, &length);
    write_indentation();
    emit(T_HBIND_HEAD, r.row, r.code, type);
    if (pointer_incomplete(e) && type == host_fixchar)
        diag_error(msg(dm_fixchar_pointer), r.text.c_str());
    if (is_char_type(type) && length >= 1)
        emit(T_HBIND_DIAG_LENGTH, length);
    else
        emit(T_HBIND_DIAG_SIZEOF, r.text.c_str());
    write_assignment(r);
}

// End of the statement: table end (static) or table and binds (thread-safe),
// then the assignments.
void end_table(bool diagnostics) {
    if (!thread_safe) {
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
    records.clear();
    emit_line_marker();
    write_indentation();
}

} // namespace

int descriptor_item_lookup(const char* word) {
    std::string w = upper(word ? word : "");
    for (const descriptor_word& d : descriptor_words)
        if (w == d.word) return d.code;
    return -1;
}

int diagnostics_item_lookup(const char* word) {
    std::string w = upper(word ? word : "");
    for (const diagnostics_word& d : diagnostics_words)
        if (w == d.word) return d.position;
    return -1;
}

void gen_open_item_table() {
    begin_statement();
    records.clear();
    if (thread_safe) return;
    write_indentation();
    emit(T_HTAB_STATIC);
    indent_add(2);
    write_indentation();
    emit(T_HTAB_OPEN);
    indent_add(2);
}

int gen_descriptor_item(const char* item_word, const item_value* value, int row, int header_flag) {
    int code = descriptor_item_lookup(item_word);
    if (xopen_mode && (code == item_ilength || code == item_itype || code == item_idata))
        diag_warning(msg(dm_xopen_item_extension));
    sym_entry* e = value ? value->entry : nullptr;
    const char* text = value && value->text ? value->text : "";
    if (code >= 0 && e && descriptor_words[code].integer_only && !is_integer_type(e->type_code))
        code = -1;
    if (code < 0) {
        diag_error(msg(dm_host_variable_misfit), text);
        return 1;
    }
    if ((header_flag != 0) != (code == item_count)) {
        diag_error(msg(dm_item_not_allowed), item_word);
        return 1;
    }
    item_record r{false, code, row, text, e, 0, false, 0, 0};
    if (e) {
        level_check(e, text);
        r.complete = ref_complete(e);
        r.recorded_type = e->type_code;
        if (r.complete && is_char_type(e->type_code) && e->type_code != host_file)
            r.recorded_type = host_fixchar;
        if (!thread_safe) descriptor_host_row(r);
    } else {
        r.literal_kind = value ? value->literal_kind : 0;
        r.literal_length = value ? literal_length(value) : 0;
        if (!thread_safe) descriptor_literal_row(r);
    }
    records.push_back(r);
    return 0;
}

int gen_diagnostics_item(const char* item_word, const item_value* value, int row, int header_flag) {
    int position = diagnostics_item_lookup(item_word);
    sym_entry* e = value ? value->entry : nullptr;
    const char* text = value && value->text ? value->text : "";
    if (position >= 0 && e && diagnostics_words[position].integer_only &&
        !is_integer_type(e->type_code))
        position = -1;
    if (position < 0) {
        diag_error(msg(dm_host_variable_misfit), text);
        return 1;
    }
    if ((header_flag != 0) != (diagnostics_words[position].statement_form != 0)) {
        diag_error(msg(dm_item_not_allowed), item_word);
        return 1;
    }
    // Without a symbol entry (an undeclared name, already reported) there is
    // no row to write.
    if (!e) return 1;
    level_check(e, text);
    item_record r{true, position + 1, row, text, e, 0, ref_complete(e), 0, 0};
    int length = 0;
    r.recorded_type = diagnostics_type(e, &length);
    if (!thread_safe) diagnostics_row(r);
    records.push_back(r);
    return 0;
}

void gen_get_descriptor(const char* descriptor, const char* item_number) {
    end_table(false);
    emit(T_GETDESC, descriptor ? descriptor : NULL_CHARP, item_number ? item_number : "-1",
         xopen_mode);
    finish_statement();
}

void gen_set_descriptor(const char* descriptor, const char* item_number) {
    end_table(false);
    emit(T_SETDESC, descriptor ? descriptor : NULL_CHARP, item_number ? item_number : "-1",
         xopen_mode);
    finish_statement();
}

void gen_get_diagnostics(const char* item_number) {
    end_table(true);
    emit(T_GETDIAG, item_number ? item_number : "-1");
    finish_statement_without_tests();
}

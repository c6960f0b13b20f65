// The symbol table: the variable list and the type list, each a doubly
// linked list in declaration order, and the scope stack that remembers how
// long each list was when a block opened. Closing the block cuts the lists
// back to that length and frees what was cut, so every entry lives exactly
// as long as the C block that declared it. Look-ups walk from the newest
// entry backwards, which makes the innermost declaration win.
#include "dunlin/host/symtab.h"

#include <cstdlib>
#include <cstring>

#include "dunlin/base/diag.h"

sym_list variable_list;
sym_list type_list;
sym_list forward_tag_list;

namespace {

// The lists as they were when a block opened.
struct saved_scope {
    sym_entry* variables_last;
    int variables_count;
    sym_entry* types_last;
    int types_count;
};

saved_scope scope_stack[symtab_max_scopes];
int level = 0;
// A parameter block is open: its scope was pushed by PARAMETER and the
// function body's "{" must not push another.
int parameter_block_open = 0;

struct host_type_row {
    int code;
    const char* written;
    int ext;
    int chars;
};

const host_type_row host_types[] = {
#define HOST_TYPE_ROW(name, code, written, ext, chars) {code, written, ext, chars},
    HOST_TYPE_TABLE(HOST_TYPE_ROW)
#undef HOST_TYPE_ROW
};

const host_type_row* host_type_find(int code) {
    for (const host_type_row& row : host_types)
        if (row.code == code) return &row;
    return nullptr;
}

char* text_dup(diag_context& diag, const char* text) {
    if (!text) return nullptr;
    std::size_t n = std::strlen(text);
    char* copy = static_cast<char*>(checked_alloc(diag, n + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, text, n + 1);
    return copy;
}

// Cuts a list back so that `last` is its last entry again, freeing the rest.
void list_cut(sym_list* list, sym_entry* last, int count) {
    while (list->last && list->last != last) {
        sym_entry* e = list->last;
        sym_list_remove(list, e);
        sym_entry_free(e);
    }
    list->count = count;
}

void list_free_all(sym_list* list) {
    list_cut(list, nullptr, 0);
}

sym_entry* list_find(const sym_list& list, const char* name) {
    for (sym_entry* e = list.last; e; e = e->prev)
        if (e->name && name && std::strcmp(e->name, name) == 0) return e;
    return nullptr;
}

} // namespace

const char* host_type_written(int code) {
    const host_type_row* row = host_type_find(code);
    return row ? row->written : nullptr;
}

int host_type_is_extension(int code) {
    const host_type_row* row = host_type_find(code);
    return row ? row->ext : 0;
}

int is_char_type(int code) {
    const host_type_row* row = host_type_find(code);
    return row ? row->chars : 0;
}

// Codes 1 and 2 come from descriptor items, not from declarations, so they
// have no row in the table.
int is_integer_type(int code) {
    return code == 1 || code == 2 || code == host_short || code == host_int || code == host_long;
}

void symtab_reset() {
    list_free_all(&variable_list);
    list_free_all(&type_list);
    list_free_all(&forward_tag_list);
    level = 0;
    parameter_block_open = 0;
}

int scope_level() {
    return level;
}

void scope_push(diag_context& diag) {
    if (level >= symtab_max_scopes) {
        diag_error(diag, msg(dm_blocks_too_deep), symtab_max_scopes);
        ++level;
        return;
    }
    saved_scope& s = scope_stack[level];
    s.variables_last = variable_list.last;
    s.variables_count = variable_list.count;
    s.types_last = type_list.last;
    s.types_count = type_list.count;
    ++level;
}

void scope_pop(diag_context& diag) {
    if (level <= 0) {
        diag_error(diag, msg(dm_brace_unmatched));
        return;
    }
    --level;
    // Levels beyond the stack were never saved; their entries go with the
    // pop of the deepest saved level.
    if (level >= symtab_max_scopes) return;
    const saved_scope& s = scope_stack[level];
    list_cut(&variable_list, s.variables_last, s.variables_count);
    list_cut(&type_list, s.types_last, s.types_count);
}

void scope_brace_open(diag_context& diag) {
    if (parameter_block_open) {
        parameter_block_open = 0;
        return;
    }
    scope_push(diag);
}

void scope_brace_close(diag_context& diag) {
    scope_pop(diag);
}

int scope_parameter_block(diag_context& diag) {
    if (parameter_block_open) return 0;
    if (level != 0) {
        diag_error(diag, msg(dm_parameter_in_block));
        return 1;
    }
    scope_push(diag);
    parameter_block_open = 1;
    return 0;
}

int scope_in_parameter_block() {
    return parameter_block_open;
}

sym_entry* find_variable(const char* name) {
    return list_find(variable_list, name);
}

sym_entry* find_type(const char* name) {
    return list_find(type_list, name);
}

sym_entry* entry_members(const sym_entry* entry) {
    for (int guard = 0; entry && guard < 1000; entry = entry->base, ++guard)
        if (entry->members) return entry->members;
    return nullptr;
}

int entry_member_count(const sym_entry* entry) {
    int n = 0;
    for (sym_entry* m = entry_members(entry); m; m = m->next)
        ++n;
    return n;
}

sym_entry* find_member(const sym_entry* structure, const char* name) {
    for (sym_entry* m = entry_members(structure); m; m = m->next)
        if (m->name && name && std::strcmp(m->name, name) == 0) return m;
    return nullptr;
}

int resolve_type(int code, const sym_entry* base) {
    // The guard stops a malformed chain; declarations cannot build a cycle.
    for (int guard = 0; code <= 0 && base && guard < 1000; ++guard) {
        code = base->type_code;
        base = base->base;
    }
    return code;
}

std::int32_t resolve_length(const sym_entry* entry) {
    for (int guard = 0; entry && guard < 1000; entry = entry->base, ++guard)
        if (entry->length != 0) return entry->length;
    return 0;
}

sym_entry* sym_entry_new(diag_context& diag, const char* name) {
    sym_entry* e = static_cast<sym_entry*>(checked_alloc(diag, sizeof(sym_entry)));
    if (!e) return nullptr;
    std::memset(e, 0, sizeof *e);
    e->name = text_dup(diag, name);
    if (name && !e->name) {
        std::free(e);
        return nullptr;
    }
    e->type_code = host_pending;
    return e;
}

void sym_entry_free(sym_entry* entry) {
    if (!entry) return;
    if (entry->owns_members) {
        sym_entry* m = entry->members;
        while (m) {
            sym_entry* next = m->next;
            sym_entry_free(m);
            m = next;
        }
    }
    std::free(entry->name);
    std::free(entry->indicator_text);
    sym_entry_free(entry->indicator);
    std::free(entry);
}

void sym_list_append(sym_list* list, sym_entry* entry) {
    entry->next = nullptr;
    entry->prev = list->last;
    if (list->last)
        list->last->next = entry;
    else
        list->first = entry;
    list->last = entry;
    ++list->count;
}

void sym_list_remove(sym_list* list, sym_entry* entry) {
    if (entry->prev)
        entry->prev->next = entry->next;
    else
        list->first = entry->next;
    if (entry->next)
        entry->next->prev = entry->prev;
    else
        list->last = entry->prev;
    entry->next = entry->prev = nullptr;
    --list->count;
}

// Reference lists. In: a reference text, the symbol entry it names and its
// indicator. Out: a reference entry at the end of the input or output list,
// holding copies of the texts and of the entry's type fields, with single
// characters already turned into fixchar of length 1. What stays true: a
// reference owns its texts and its indicator copy and nothing else (its
// base and member pointers belong to the symbol table, which does not change
// between a statement's references and its generator).
#include "dunlin/host/reflist.h"

#include <cstdlib>
#include <cstring>

#include "dunlin/base/diag.h"

sym_list input_list;
sym_list output_list;

namespace {

char* text_dup(diag_context& diag, const char* text) {
    if (!text) return nullptr;
    std::size_t n = std::strlen(text);
    char* copy = static_cast<char*>(checked_alloc(diag, n + 1));
    if (copy) std::memcpy(copy, text, n + 1);
    return copy;
}

// 1 when the entry's type came from a typedef name.
int from_typedef(const sym_entry* e) {
    return e->base && !e->is_tag && !e->base->is_tag;
}

// A copy of the entry's type fields and counts under the given text.
sym_entry* reference_of(diag_context& diag, const char* text, const sym_entry* e) {
    sym_entry* r = sym_entry_new(diag, text);
    if (!r) return nullptr;
    r->type_code = e->type_code;
    r->length = e->length;
    r->base = e->base;
    r->precision = e->precision;
    r->scale = e->scale;
    r->array_dims = e->array_dims;
    r->pointer_depth = e->pointer_depth;
    r->first_dim = e->first_dim;
    r->subscripts_used = e->subscripts_used;
    r->derefs_used = e->derefs_used;
    r->scope_level = e->scope_level;
    r->storage_class = e->storage_class;
    r->is_parameter = e->is_parameter;
    r->cast_data = e->cast_data;
    r->members = entry_members(e);
    r->member_count = static_cast<std::int16_t>(entry_member_count(e));
    if (from_typedef(e) && e->length == 0 && e->pointer_depth == 0) {
        r->type_code = static_cast<std::int16_t>(resolve_type(e->type_code, e->base));
        r->length = resolve_length(e);
    } else if (is_char_type(e->type_code) && e->type_code != host_file &&
               e->subscripts_used + e->derefs_used == e->array_dims + e->pointer_depth) {
        // The reference names one character.
        r->type_code = host_fixchar;
        r->length = 1;
    }
    return r;
}

sym_entry* add_ref(diag_context& diag, sym_list* list, const char* text, const sym_entry* entry,
                   const char* indicator_text, const sym_entry* indicator) {
    if (!entry) return nullptr;
    sym_entry* r = reference_of(diag, text, entry);
    if (!r) return nullptr;
    if (indicator_text) {
        r->indicator_text = text_dup(diag, indicator_text);
        if (!r->indicator_text) {
            sym_entry_free(r);
            return nullptr;
        }
    }
    if (indicator) {
        r->indicator =
            reference_of(diag, indicator_text ? indicator_text : indicator->name, indicator);
        if (r->type_code == host_struct || r->type_code == host_union)
            diag_warning(diag, msg(dm_structure_indicator));
    }
    sym_list_append(list, r);
    return r;
}

} // namespace

sym_entry* add_input_ref(diag_context& diag, const char* text, const sym_entry* entry,
                         const char* indicator_text, const sym_entry* indicator) {
    return add_ref(diag, &input_list, text, entry, indicator_text, indicator);
}

sym_entry* add_output_ref(diag_context& diag, const char* text, const sym_entry* entry,
                          const char* indicator_text, const sym_entry* indicator) {
    if (entry && is_char_type(entry->type_code) && entry->length == 0 && entry->is_parameter)
        diag_warning(diag, msg(dm_no_declared_length), text);
    return add_ref(diag, &output_list, text, entry, indicator_text, indicator);
}

sym_entry* add_input_value(diag_context& diag, const char* text) {
    sym_entry* r = sym_entry_new(diag, text);
    if (!r) return nullptr;
    r->type_code = host_string;
    r->length = -1;
    sym_list_append(&input_list, r);
    return r;
}

void free_ref_list(sym_list* list) {
    while (list->first) {
        sym_entry* e = list->first;
        sym_list_remove(list, e);
        sym_entry_free(e);
    }
    list->count = 0;
}

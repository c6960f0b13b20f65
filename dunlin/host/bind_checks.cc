// The binding walk with its reports; codegen/binding.cc writes the same walk.
#include "dunlin/host/bind_checks.h"

#include <string>

#include "dunlin/base/diag.h"
#include "dunlin/host/ref_checks.h"
#include "dunlin/host/symtab.h"
#include "support/text.h"

namespace {

bool is_time_type(int type) {
    return type == host_datetime || type == host_interval;
}

// The length rule of a row or bind call (not for indicators).
void check_length(diag_context& diag, const sym_entry* e, const char* text, char letter) {
    int type = e->type_code;
    if (is_time_type(type)) return;
    if (ref_complete(e) || e->derefs_used == e->pointer_depth) {
        int length =
            e->length != 0 ? static_cast<int>(e->length) : static_cast<int>(resolve_length(e));
        if (type == host_string && length == -1) return;
        if (!is_char_type(type)) return;
        if (length == 0 && !e->is_parameter) diag_warning(diag, msg(dm_no_declared_length), text);
        return;
    }
    if (type == host_fixchar)
        diag_error(diag, msg(dm_fixchar_pointer), text);
    else if (letter == 'o' && !e->is_parameter)
        diag_warning(diag, msg(dm_no_declared_length), text);
}

// The indicator's length: an incomplete indicator is an error when the main
// reference is fixchar.
void check_indicator(diag_context& diag, const sym_entry* ind, const char* text, int main_type) {
    if (!(ref_complete(ind) || ind->derefs_used == ind->pointer_depth)) {
        if (main_type == host_fixchar) diag_error(diag, msg(dm_fixchar_pointer), text);
        return;
    }
    int length = static_cast<int>(ind->length);
    if (ind->type_code == host_string && length == -1) return;
    if (!is_char_type(ind->type_code)) return;
    if (length == 0 && !ind->is_parameter) diag_warning(diag, msg(dm_no_declared_length), text);
}

// One bound item; false ends the walk (the thread-safe style cannot bind a
// character pointer without a length).
bool check_item(diag_context& diag, const sym_entry* e, const std::string& text, bool top,
                char letter, bool thread_style) {
    if (thread_style && e->type_code == host_fixchar && !ref_complete(e) &&
        e->derefs_used != e->pointer_depth) {
        diag_error(diag, msg(dm_fixchar_pointer), text.c_str());
        return false;
    }
    check_length(diag, e, text.c_str(), letter);
    const sym_entry* ind = top ? e->indicator : nullptr;
    if (ind && !is_time_type(ind->type_code))
        check_indicator(diag, ind, e->indicator_text, e->type_code);
    return true;
}

bool walk(diag_context& diag, sym_entry* e, const std::string& text, bool top, int depth,
          char letter, bool thread_style) {
    if (e->reported) return false;
    // A structure that contains itself is reported once, by the reference as
    // written, before the walk would warn about the members on its way down.
    if (top && e->type_code == host_struct && count_entry_items(e) == 0) {
        diag_error(diag, msg(dm_no_sql_value), text.c_str());
        return false;
    }
    level_check(diag, e, text.c_str());
    if (top && e->indicator) level_check(diag, e->indicator, e->indicator_text);
    if (e->type_code == host_union) {
        diag_error(diag, msg(dm_host_variable_misfit), text.c_str());
        return false;
    }
    if (e->type_code != host_struct) return check_item(diag, e, text, top, letter, thread_style);
    sym_entry* members = struct_members(e);
    if (!members) {
        diag_error(diag, msg(dm_unknown_type_name), text.c_str());
        return false;
    }
    if (e->visiting || depth > max_struct_depth()) {
        e->visiting = 0;
        diag_error(diag, msg(dm_no_sql_value), text.c_str());
        return false;
    }
    e->visiting = 1;
    bool complete = ref_complete(e);
    if (e->pointer_depth > 0 && !complete)
        diag_warning(diag, msg(dm_no_declared_length), text.c_str());
    bool ok = true;
    for (sym_entry* m = members; m && ok; m = m->next) {
        std::string member_text = "(" + text + ")" + (complete ? "." : "->") + m->name;
        ok = walk(diag, m, member_text, false, depth + 1, letter, thread_style);
        m->visiting = 0;
    }
    e->visiting = 0;
    return ok;
}

} // namespace

void check_bindings(diag_context& diag, const sym_list* list, char letter, bool thread_style) {
    for (sym_entry* ref = list ? list->first : nullptr; ref; ref = ref->next)
        if (!walk(diag, ref, ref->name, true, 0, letter, thread_style)) break;
}

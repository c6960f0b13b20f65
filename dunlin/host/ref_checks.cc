// Level checks and item counts of host-variable references.
#include "dunlin/host/ref_checks.h"

#include <vector>

#include "dunlin/base/diag.h"
#include "dunlin/host/symtab.h"

namespace {

// Compares the levels a reference uses with those declared, and counts the items it flattens into.
// The count is a recursive walk: a plain entry, or a structure whose members are not found, gives
// 1, and other structures give the sum of their members. The path holds only the current entry's
// ancestors, so two siblings may share members, while meeting an ancestor again or exceeding 17
// path entries sets the flag. That ends the member loops with a partial sum, which the two public
// counters discard.
int count_entry(const sym_entry* e, std::vector<const sym_entry*>& path, bool* again) {
    if (e->type_code != host_struct && e->type_code != host_union) return 1;
    sym_entry* members = struct_members(e);
    if (!members) return 1;
    for (const sym_entry* p : path)
        if (p == e) {
            *again = true;
            return 1;
        }
    if (static_cast<int>(path.size()) > max_struct_depth()) {
        *again = true;
        return 1;
    }
    path.push_back(e);
    int n = 0;
    for (const sym_entry* m = members; m && !*again; m = m->next)
        n += count_entry(m, path, again);
    path.pop_back();
    return n;
}

} // namespace

int max_struct_depth() {
    return symtab_max_structs + 1;
}

sym_entry* struct_members(const sym_entry* entry) {
    for (const sym_entry* e = entry; e; e = e->base)
        if (e->members) return e->members;
    return nullptr;
}

bool ref_complete(const sym_entry* e) {
    // Only the sums are compared, so a subscript can stand for a "*": p[0] on a pointer of depth 1
    // gives 1 + 0 == 0 + 1.
    return e->subscripts_used + e->derefs_used == e->array_dims + e->pointer_depth;
}

int level_check(diag_context& diag, const sym_entry* e, const char* text) {
    int type = e->type_code;
    int c = e->array_dims + e->pointer_depth;
    int d = e->subscripts_used + e->derefs_used;
    int number = 0;
    if (is_char_type(type) || type == host_struct || type == host_union) {
        // This report does not end the check: a level misfit found below adds a second report and
        // replaces the number.
        if (type == host_file && c > 1) {
            number = dm_needs_indirection;
            diag_error(diag, msg(dm_needs_indirection), text);
        }
        if (c > 0) {
            // The last level may stay open, so the name of a character array stands for the whole
            // string; with c = 2, d may be 1 or 2, but 0 is reported.
            if (d == c || d == c - 1) return number;
            number = e->pointer_depth - e->derefs_used < 2 ? dm_needs_indirection
                                                           : dm_too_much_dereference;
        } else if (d != 0) {
            number = e->derefs_used != 0 ? dm_too_much_dereference : dm_needs_indirection;
        } else {
            return number;
        }
    } else {
        if (d == c) return 0;
        number =
            e->derefs_used == e->pointer_depth ? dm_needs_indirection : dm_too_much_dereference;
    }
    diag_error(diag, msg(static_cast<message_id>(number)), text);
    return number;
}

int count_entry_items(const sym_entry* entry) {
    std::vector<const sym_entry*> path;
    bool again = false;
    int n = count_entry(entry, path, &again);
    return again ? 0 : n;
}

int count_items(const sym_list* list) {
    int n = 0;
    for (const sym_entry* e = list ? list->first : nullptr; e; e = e->next) {
        std::vector<const sym_entry*> path;
        bool again = false;
        int k = count_entry(e, path, &again);
        n += again ? 1 : k;
    }
    return n;
}

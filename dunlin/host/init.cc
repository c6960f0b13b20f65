// Qualifier initialization of datetime and interval host variables. In: the
// symbol entry of each variable declarator as it is entered. Out: at file
// scope and for statics, a C initializer written right after the declarator
// (" = {2052}", or an aggregate for structures); for automatic variables,
// dummy declarations "short __iesqlN__ = v.dt_qual = Q;" written after the
// declaration's ";" (C89 allows no statement among declarations, but an
// initializer may assign). What stays true: nothing is written for a shape
// that cannot be initialized correctly; such a variable draws -33206 once,
// and the aggregate written for a structure always has one value per member
// in member order, so no later member receives a value meant for another.
#include "dunlin/host/init.h"

#include <cstdio>
#include <map>
#include <string>

#include "dunlin/base/diag.h"
#include "dunlin/base/output.h"

namespace {

sym_list pending{};              // automatic variables waiting for the ";"
std::uint16_t dummy_counter = 0; // numbers __iesqlN__, run-wide
int extra_indent = 0;            // indentation inside aggregates, above the statement's
int automatic = 0;               // the variable being written is automatic

// Typedef chains are short; a longer walk means a malformed chain.
constexpr int max_depth = 1000;

void write_indent() {
    write_indentation();
    for (int i = 0; i < extra_indent; ++i)
        write_char(' ');
}

int is_aggregate(int code) {
    return code == host_struct || code == host_union;
}

// Elements of a one-dimensional array: its first dimension or its typedef's.
int element_count(const sym_entry* e) {
    for (int guard = 0; e && guard < max_depth; e = e->base, ++guard)
        if (e->first_dim > 0) return e->first_dim;
    return 0;
}

// Results per member list, so a structure type used by many members is
// examined once (a chain of types that each hold two of the previous one
// would otherwise take exponential time).
using memo = std::map<const sym_entry*, int>;

// 1 when a structure holds itself without a pointer in between. Only a
// member of an incomplete type (invalid C) makes such a cycle; the walks
// below must not follow one.
int has_cycle(const sym_entry* members, memo& state) {
    if (!members) return 0;
    int& st = state[members];
    if (st == 1) return 1;
    if (st == 2) return 0;
    st = 1;
    for (const sym_entry* m = members; m; m = m->next)
        if (is_aggregate(m->type_code) && m->pointer_depth == 0 &&
            has_cycle(entry_members(m), state))
            return 1; // left marked: the caller gives up
    state[members] = 2;
    return 0;
}

int needs(const sym_entry* e, memo& known) {
    if (e->type_code == host_datetime || e->type_code == host_interval)
        return qualifier_value(e) != 0;
    if (!is_aggregate(e->type_code) || e->pointer_depth > 0) return 0;
    const sym_entry* members = entry_members(e);
    if (!members) return 0;
    auto it = known.find(members);
    if (it != known.end()) return it->second;
    int result = 0;
    for (const sym_entry* m = members; m && !result; m = m->next)
        result = needs(m, known);
    known[members] = result;
    return result;
}

int needs(const sym_entry* e) {
    memo cycle;
    if (is_aggregate(e->type_code) && has_cycle(entry_members(e), cycle)) return 0;
    memo known;
    return needs(e, known);
}

// 1 when every member of the structure can be given its value.
int members_pass(const sym_entry* s, int file_scope, memo& known) {
    const sym_entry* members = entry_members(s);
    auto it = known.find(members);
    if (it != known.end()) return it->second;
    int result = 1;
    for (const sym_entry* m = members; m && result; m = m->next) {
        int code = m->type_code;
        if (is_char_type(code)) {
            result = m->array_dims < 2;
        } else if (code == host_union) {
            result = !file_scope;
        } else if (code == host_struct) {
            // Elements of a structure array are written one by one only for
            // one dimension; a deeper array cannot be given its values.
            if (m->pointer_depth == 0)
                result = m->array_dims <= 1 && members_pass(m, file_scope, known);
        } else {
            result = m->array_dims == 0;
        }
    }
    known[members] = result;
    return result;
}

// Lines an initializer writes, at most item_limit + 1 (counted once per
// member list, like needs).
constexpr long item_limit = 1000000;

long item_count(const sym_entry* e, std::map<const sym_entry*, long>& known) {
    long elements = e->array_dims == 1 ? element_count(e) : 1;
    if (elements < 1) elements = 1;
    if (!is_aggregate(e->type_code) || e->pointer_depth > 0) return elements;
    const sym_entry* members = entry_members(e);
    long per_element = 1;
    auto it = known.find(members);
    if (it != known.end()) {
        per_element = it->second;
    } else {
        for (const sym_entry* m = members; m && per_element <= item_limit; m = m->next)
            per_element += item_count(m, known);
        known[members] = per_element;
    }
    long total = elements * per_element;
    return total > item_limit || total < 0 ? item_limit + 1 : total;
}

std::string qualifier_text(const sym_entry* e) {
    long q = e->pointer_depth > 0 ? 0 : qualifier_value(e);
    return q ? std::to_string(q) : std::string();
}

const char* stem(const sym_entry* e) {
    return e->type_code == host_datetime ? "dt" : "in";
}

void initializer_text(diag_context& diag, const sym_entry* e, const std::string& access, int inside,
                      int depth);

// The members of one structure value, each as an aggregate element.
void member_values(diag_context& diag, const sym_entry* s, const std::string& element, int depth) {
    for (sym_entry* m = entry_members(s); m; m = m->next)
        initializer_text(diag, m, "(" + element + ")." + m->name, 1, depth + 1);
}

void aggregate(diag_context& diag, const sym_entry* e, const std::string& access, int depth) {
    write_indent();
    if (e->pointer_depth > 0) {
        write_char('0');
        return;
    }
    write_string("{\n");
    extra_indent += 2;
    if (e->array_dims == 1) {
        int n = element_count(e);
        for (int i = 0; i < n; ++i) {
            write_indent();
            write_string("{\n");
            extra_indent += 2;
            member_values(diag, e, access + "[" + std::to_string(i) + "]", depth);
            extra_indent -= 2;
            write_indent();
            write_string(i + 1 < n ? "},\n" : "}\n");
        }
    } else {
        member_values(diag, e, access, depth);
    }
    extra_indent -= 2;
    write_indent();
    write_char('}');
}

void datetime_text(diag_context& diag, const sym_entry* e, const std::string& access, int inside) {
    if (e->array_dims > 1) {
        diag_warning(diag, msg(dm_qualifier_uninitializable), e->name);
        return;
    }
    std::string q = qualifier_text(e);
    int array = e->array_dims == 1;
    int n = array ? element_count(e) : 0;
    if (automatic) {
        if (q.empty()) return;
        emit_line_marker();
        write_indent();
        if (!array) {
            write_format(" short __iesql%d__ = %s.%s_qual = %s;\n", dummy_counter, access.c_str(),
                         stem(e), q.c_str());
        } else {
            write_format(" short __iesql%d__\n", dummy_counter);
            extra_indent += 2;
            for (int i = 0; i < n; ++i) {
                write_indent();
                write_format(" = %s[%d].%s_qual\n", access.c_str(), i, stem(e));
            }
            write_indent();
            write_format(" = %s;\n", q.c_str());
            extra_indent -= 2;
        }
        ++dummy_counter;
        return;
    }
    if (inside) {
        write_indent();
        if (e->pointer_depth > 0)
            write_string("0,\n");
        else
            write_format("{%s},\n", q.empty() ? "0" : q.c_str());
        return;
    }
    if (q.empty()) return;
    if (!array) {
        write_format(" = {%s}", q.c_str());
        return;
    }
    write_string(" = {\n");
    extra_indent += 2;
    for (int i = 0; i < n; ++i) {
        write_indent();
        write_format(i + 1 < n ? "{%s},\n" : "{%s}\n", q.c_str());
    }
    extra_indent -= 2;
    write_indent();
    write_string(" }");
}

void initializer_text(diag_context& diag, const sym_entry* e, const std::string& access, int inside,
                      int depth) {
    if (depth > max_depth) return;
    int code = e->type_code;
    if (is_aggregate(code)) {
        if (automatic) {
            if (e->pointer_depth > 0 || (inside && code == host_union)) return;
            if (e->array_dims == 1) {
                int n = element_count(e);
                for (int i = 0; i < n; ++i)
                    member_values(diag, e, access + "[" + std::to_string(i) + "]", depth);
            } else {
                member_values(diag, e, access, depth);
            }
            return;
        }
        if (code == host_union && !inside) return;
        if (code == host_union) {
            // A union takes its first member's value; zero is right for any.
            write_indent();
            write_string(e->pointer_depth > 0 ? "0,\n" : "{0},\n");
            return;
        }
        if (!inside) {
            write_string(" =\n");
            emit_line_marker();
            extra_indent += 2;
        }
        aggregate(diag, e, access, depth);
        if (inside)
            write_string(",\n");
        else
            extra_indent -= 2;
        return;
    }
    if (code == host_datetime || code == host_interval) {
        datetime_text(diag, e, access, inside);
        return;
    }
    if (automatic || !inside) return;
    write_indent();
    if (is_char_type(code))
        write_string(e->array_dims > 0 ? "{0},\n" : "0,\n");
    else if (code == host_decimal || code == host_money || code == host_locator)
        write_string(e->pointer_depth > 0 ? "0,\n" : "{0},\n");
    else
        write_string("0,\n");
}

sym_entry* entry_copy(diag_context& diag, const sym_entry* e) {
    sym_entry* c = sym_entry_new(diag, e->name);
    if (!c) return nullptr;
    char* name = c->name;
    *c = *e;
    c->name = name;
    c->next = c->prev = nullptr;
    c->indicator = nullptr;
    c->indicator_text = nullptr;
    c->owns_members = 0;
    return c;
}

void free_pending() {
    while (pending.first) {
        sym_entry* e = pending.first;
        sym_list_remove(&pending, e);
        sym_entry_free(e);
    }
}

} // namespace

long qualifier_value(const sym_entry* entry) {
    if (entry->length != 0) return entry->length;
    if (entry->pointer_depth > 0) return 0;
    return resolve_length(entry);
}

int needs_qualifier_init(const sym_entry* entry) {
    return needs(entry);
}

void qualifier_init_declarator(diag_context& diag, const sym_entry* entry) {
    if (entry->storage_class == storage_extern || entry->pointer_depth > 0) return;
    if (!needs(entry)) return;
    int file_scope = entry->scope_level == 0;
    memo known;
    std::map<const sym_entry*, long> counted;
    // A shape whose initializer would run to millions of lines is refused
    // like the shapes that cannot be initialized.
    if ((is_aggregate(entry->type_code) && !members_pass(entry, file_scope, known)) ||
        item_count(entry, counted) > item_limit || entry->array_dims > 1 ||
        (entry->array_dims == 1 && element_count(entry) == 0)) {
        diag_warning(diag, msg(dm_qualifier_uninitializable), entry->name);
        return;
    }
    if (file_scope || entry->storage_class == storage_static) {
        automatic = 0;
        extra_indent = 0;
        initializer_text(diag, entry, entry->name, 0, 0);
        return;
    }
    if (sym_entry* c = entry_copy(diag, entry)) sym_list_append(&pending, c);
}

void qualifier_init_flush(diag_context& diag) {
    automatic = 1;
    extra_indent = 0;
    for (sym_entry* e = pending.first; e; e = e->next)
        initializer_text(diag, e, e->name, 0, 0);
    automatic = 0;
    free_pending();
}

void qualifier_init_discard() {
    free_pending();
}

void qualifier_init_reset() {
    free_pending();
    dummy_counter = 0;
    extra_indent = 0;
    automatic = 0;
}

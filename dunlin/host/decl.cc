// Declaration actions. In: the pieces of one declaration as the grammar
// reduces them (storage class, type words, structure bodies, declarators,
// initializer text). Out: the declaration written back as plain C through
// the output primitives, and entries in the symbol table. What stays true:
// every piece is written when its action runs, so what was written stays
// even when a later piece fails; an entry is made only for a declarator that
// is complete and valid; at most 16 nested bodies define structures, and
// the structure stack is empty again after every declaration (decl_end,
// decl_recover, or the next decl_begin after an abandoned unit).
#include "dunlin/host/decl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "dunlin/base/diag.h"
#include "dunlin/host/init.h"
#include "dunlin/host/symtab.h"
#include "dunlin/base/output.h"
#include "support/langsup.h"
#include "support/locale.h"
#include "support/qualifier.h"
#include "support/text.h"

namespace {

// The type part of the declaration or member being parsed.
struct type_part {
    int code = host_pending;   // declared code: host type, host_typedef_name, struct, union
    sym_entry* base = nullptr; // typedef entry or structure tag entry
    std::int32_t length = 0;   // decimal encoding or qualifier of the type words
    std::int16_t precision = 0;
    std::int16_t scale = 0;
    std::string tag; // structure tag as written ("" when none)
    int has_tag = 0;
};

// The declarator being parsed.
struct declarator_part {
    std::string name;
    int stars = 0;
    std::string pointer_text; // the stars with their qualifiers, when any has one
    int function = 0;         // a parameter list follows: a prototype
    int empty_dims = 0;       // "[]" dimensions, counted as pointer levels
    std::vector<long> dims;   // sizes of the other dimensions, 0 when not known
};

struct decl_state {
    int is_typedef = 0;
    int cast_data = 0; // const, volatile or a sign word before char: see sym_entry
    int is_parameter = 0;
    int storage_class = storage_none;
    int member = 0;      // a member declaration inside a structure body
    int declarators = 0; // declarators begun
    int rest_copied = 0; // an initializer copied the rest of the declaration
    type_part type;
    declarator_part d;
};

// One structure body being defined.
struct struct_frame {
    decl_state outer;         // the declaration whose type this body is
    sym_entry* tag = nullptr; // the structure's entry in the type list
    sym_list members{};       // members entered so far
};

decl_state cur;
std::vector<struct_frame> frames;
int tag_counter = 0;    // generated tags ___struct_tag_name_N, run-wide
int extension_bits = 0; // extension bit 1 from type words
int body_indent = 0;    // indentation of structure bodies, above the statement's

void write_spaces(int n) {
    for (int i = 0; i < n; ++i)
        write_char(' ');
}

void write_indent() {
    write_indentation();
    write_spaces(body_indent);
}

// The content of a quoted string token, without its quotes.
std::string unquote(const char* quoted) {
    std::string s = quoted ? quoted : "";
    if (s.size() >= 2 && (s[0] == '"' || s[0] == '\'') && s.back() == s[0])
        return s.substr(1, s.size() - 2);
    return s;
}

int name_chars(const char* name) {
    ls_locale* loc = client_locale();
    if (loc) {
        int n = ls_char_count(loc, name);
        if (n >= 0) return n;
    }
    return static_cast<int>(std::strlen(name));
}

// The structure tag entry a type leads to (through typedef names), or null.
sym_entry* tag_of(sym_entry* base) {
    for (int guard = 0; base && guard < 1000; base = base->base, ++guard)
        if (base->is_tag) return base;
    return nullptr;
}

sym_entry* find_kind(const sym_list& list, const char* name, int is_tag) {
    for (sym_entry* e = list.last; e; e = e->prev)
        if (e->is_tag == is_tag && e->name && std::strcmp(e->name, name) == 0) return e;
    return nullptr;
}

void mark_type(int code) {
    if (host_type_is_extension(code)) extension_bits |= 1;
}

int text_number(const char* text, int* value) {
    int v = 0;
    if (!text || text_to_int(text, &v) != 0 || v == text_null_int) return 0;
    *value = v;
    return 1;
}

// Points members of a just-closed structure that refer to it through a
// pointer at its member list, so a reference copy finds them directly. Each
// member list is walked once, however many members share its type.
void link_self_references(sym_entry* members, sym_entry* tag, std::set<const sym_entry*>& seen) {
    if (!members || !seen.insert(members).second) return;
    for (sym_entry* m = members; m; m = m->next) {
        if (m->type_code != host_struct && m->type_code != host_union) continue;
        sym_entry* t = tag_of(m->base);
        if (t == tag) {
            m->members = tag->members;
            m->member_count = tag->member_count;
        } else if (t) {
            link_self_references(t->members, tag, seen);
        }
    }
}

void free_list(sym_list* list) {
    while (list->first) {
        sym_entry* e = list->first;
        sym_list_remove(list, e);
        sym_entry_free(e);
    }
}

// Fills an entry from the current type and declarator.
void complete_entry(sym_entry* e) {
    const type_part& t = cur.type;
    const declarator_part& d = cur.d;
    sym_entry* base = t.base;
    int code = resolve_type(t.code, base);
    int from_typedef = t.code == host_typedef_name;
    int base_dims = from_typedef && base ? base->array_dims : 0;
    int base_ptr = from_typedef && base ? base->pointer_depth : 0;
    int nd = static_cast<int>(d.dims.size());

    e->type_code = static_cast<std::int16_t>(code);
    e->base = base;
    e->cast_data = static_cast<std::int16_t>(cur.cast_data || (base && base->cast_data));
    e->precision = t.precision;
    e->scale = t.scale;
    e->array_dims = static_cast<std::int16_t>(nd + base_dims);
    e->pointer_depth = static_cast<std::int16_t>(d.stars + d.empty_dims + base_ptr);
    e->scope_level = static_cast<std::int16_t>(scope_level());
    e->storage_class = static_cast<std::int16_t>(cur.storage_class);
    long first = 0;
    if (is_char_type(code)) {
        if (from_typedef && base_dims > 0) {
            // The typedef holds the character length; the declarator's
            // dimensions are outer ones.
            e->length = 0;
            first = nd > 0 ? d.dims[nd - 1] : 0;
        } else if (nd > 0) {
            e->length = static_cast<std::int32_t>(d.dims[nd - 1]);
            first = nd >= 2 ? d.dims[nd - 2] : 0;
        } else {
            e->length =
                (!from_typedef && code == host_char && d.stars == 0 && d.empty_dims == 0) ? 1 : 0;
        }
    } else {
        e->length = t.length;
        first = nd > 0 ? d.dims[0] : 0;
    }
    e->first_dim = static_cast<std::int16_t>(first > 32767 ? 32767 : first);
    if (code == host_struct || code == host_union) {
        e->members = entry_members(base);
        e->member_count = static_cast<std::int16_t>(entry_member_count(base));
    }
}

// Evaluates a dimension by this grammar: sum = product {("+"|"-") product};
// product = unary {("*"|"/") unary}; unary = ["+"|"-"] primary;
// primary = literal | "(" sum ")".
struct dim_parser {
    const char* p;
    int ok = 1;

    void skip() {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
    }
    long check(long long v) {
        if (v > 2147483647LL || v < -2147483647LL) ok = 0;
        return static_cast<long>(v);
    }
    long primary() {
        skip();
        if (*p == '(') {
            ++p;
            long v = sum();
            skip();
            if (*p != ')')
                ok = 0;
            else
                ++p;
            return v;
        }
        if (*p < '0' || *p > '9') {
            ok = 0;
            return 0;
        }
        int radix = 10;
        if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
            radix = 16;
            p += 2;
        } else if (p[0] == '0') {
            radix = 8;
        }
        long long v = 0;
        int digits = 0;
        for (;; ++p, ++digits) {
            int c = *p, dv;
            if (c >= '0' && c <= '9')
                dv = c - '0';
            else if (radix == 16 && c >= 'a' && c <= 'f')
                dv = c - 'a' + 10;
            else if (radix == 16 && c >= 'A' && c <= 'F')
                dv = c - 'A' + 10;
            else
                break;
            if (dv >= radix) {
                ok = 0;
                return 0;
            }
            v = v * radix + dv;
            if (v > 2147483647LL) {
                ok = 0;
                return 0;
            }
        }
        if (radix == 16 && digits == 0) ok = 0;
        return static_cast<long>(v);
    }
    long unary() {
        skip();
        if (*p == '-') {
            ++p;
            return check(-static_cast<long long>(unary()));
        }
        if (*p == '+') {
            ++p;
            return unary();
        }
        return primary();
    }
    long product() {
        long v = unary();
        for (;;) {
            skip();
            char op = *p;
            if (op != '*' && op != '/') return v;
            ++p;
            long r = unary();
            if (op == '*') {
                v = check(static_cast<long long>(v) * r);
            } else if (r == 0) {
                ok = 0;
                return 0;
            } else {
                v = check(static_cast<long long>(v) / r);
            }
        }
    }
    long sum() {
        long v = product();
        for (;;) {
            skip();
            char op = *p;
            if (op != '+' && op != '-') return v;
            ++p;
            long r = product();
            v = check(op == '+' ? static_cast<long long>(v) + r : static_cast<long long>(v) - r);
        }
    }
};

int is_blank_text(const char* text) {
    for (const char* p = text; p && *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return 0;
    return 1;
}

} // namespace

int dimension_value(const char* text, long* value) {
    if (!text) return 0;
    dim_parser dp{text};
    long v = dp.sum();
    dp.skip();
    if (!dp.ok || *dp.p != '\0') return 0;
    *value = v;
    return 1;
}

void decl_reset() {
    for (struct_frame& f : frames)
        free_list(&f.members);
    frames.clear();
    cur = decl_state{};
    tag_counter = 0;
    extension_bits = 0;
    body_indent = 0;
    qualifier_init_reset();
}

void decl_begin() {
    // Structure bodies still open here belong to a unit that was abandoned
    // without recovery; they must not swallow this declaration.
    if (!frames.empty()) decl_recover();
    cur = decl_state{};
}

int decl_parameter(diag_context& diag) {
    cur.is_parameter = 1;
    return scope_parameter_block(diag);
}

void decl_typedef() {
    cur.is_typedef = 1;
    write_string("typedef ");
}

void decl_storage_class(int storage_class, const char* word) {
    cur.storage_class = storage_class;
    write_string(word);
    write_char(' ');
}

void decl_storage_string(const char* quoted) {
    std::string content = unquote(quoted);
    write_string(content.c_str());
    write_char(' ');
    if (content.size() > 1) {
        if (content.compare(1, 9, "NE_VARDCL") == 0)
            cur.storage_class = storage_extern;
        else if (content.compare(1, 9, "NE_VARDEF") == 0)
            cur.storage_class = storage_none;
    }
}

void decl_type_qualifier(const char* word) {
    write_string(word);
    write_char(' ');
    cur.cast_data = 1;
}

void decl_type_qualifier_after(const char* word) {
    write_char(' ');
    write_string(word);
    cur.cast_data = 1;
}

void decl_type_enum(const char* tag) {
    decl_type_basic(host_int, "enum");
    if (tag) {
        write_char(' ');
        write_string(tag);
    }
}

void decl_enum_body(const char* text) {
    write_string(" {");
    write_string(text ? text : "");
    write_char('}');
}

void decl_type_basic(int code, const char* written) {
    cur.type.code = code;
    cur.type.base = nullptr;
    mark_type(code);
    if (code == host_decimal) {
        cur.type.length = 16 * 256 + 255;
        cur.type.scale = 255;
    }
    if (code == host_money) {
        cur.type.scale = static_cast<std::int16_t>(money_scale());
        cur.type.length = 16 * 256 + cur.type.scale;
    }
    const char* text = written ? written : host_type_written(code);
    if (text) write_string(text);
    // "unsigned char" and "signed char" arrays are no plain char arrays to C.
    if (code == host_char && written) cur.cast_data = 1;
}

int decl_type_decimal(diag_context& diag, int code, const char* precision, const char* scale) {
    decl_type_basic(code, nullptr);
    if (!precision) return 0;
    int p = 0, s = 0;
    if (!text_number(precision, &p) || p < 1 || p > 32) {
        diag_error(diag, msg(dm_decimal_precision));
        return 1;
    }
    if (scale) {
        if (!text_number(scale, &s) || s < 0) {
            diag_error(diag, msg(dm_decimal_scale));
            return 1;
        }
        if (s > p) {
            diag_error(diag, msg(dm_decimal_scale));
            return 1;
        }
    } else {
        s = code == host_money ? cur.type.scale : 255;
    }
    cur.type.precision = static_cast<std::int16_t>(p);
    cur.type.scale = static_cast<std::int16_t>(s);
    cur.type.length = p * 256 + s;
    return 0;
}

int decl_type_qualified(diag_context& diag, int code, int first_field, const char* first_precision,
                        int last_field, const char* last_precision) {
    decl_type_basic(code, nullptr);
    int interval = code == host_interval;
    int first_digits = 0; // precision of the first field, 0 when none
    if (first_precision) {
        int n = 0;
        if (!interval || first_field == field_fraction) {
            diag_error_number(diag, dm_dt_qualifier);
        } else if (!text_number(first_precision, &n) || n < 1 || n > 9) {
            diag_error_number(diag, dm_dt_first_digits);
            first_digits = 2;
        } else {
            first_digits = n;
        }
    }
    int last = last_field;
    if (last_field == field_fraction) {
        last = 13;
        if (last_precision) {
            int n = 0;
            if (!text_number(last_precision, &n) || n < 1 || n > 5) {
                diag_error_number(diag, dm_dt_first_digits);
                n = 0;
            }
            last = 10 + n;
        }
    } else if (last_precision) {
        diag_error_number(diag, dm_dt_qualifier);
    }
    int digits = first_digits ? (last - first_field) + first_digits
                              : (last - first_field) + (first_field == field_year ? 4 : 2);
    int q = digits * 256 + first_field * 16 + last;
    if (digits < 0 || digits > 255) q = 0;
    int rc = qualifier_check(interval, q);
    if (rc != 0) {
        diag_error_number(diag, rc);
        return 1;
    }
    cur.type.length = q;
    return 0;
}

// The integer typedefs of the kit's public headers (sqltypes.h, decimal.h),
// which programs use as host types without declaring them: each binds as
// the type it names and is written back by its name. A typedef of the same
// name that the program makes itself comes first.
namespace {
struct header_type {
    const char* name;
    int code;
};
const header_type header_types[] = {
    {"int2", host_short},
    {"int4", host_int},
    {"mint", host_int},
    {"mlong", host_long},
};
} // namespace

int decl_type_name(diag_context& diag, const char* name) {
    sym_entry* t = find_kind(type_list, name, 0);
    if (!t)
        for (const header_type& h : header_types)
            if (std::strcmp(name, h.name) == 0) {
                decl_type_basic(h.code, h.name);
                return 0;
            }
    write_string(name);
    if (!t) {
        diag_error(diag, msg(dm_unknown_type_name), name);
        return 1;
    }
    cur.type.code = host_typedef_name;
    cur.type.base = t;
    return 0;
}

void decl_struct_head(int code, const char* at_string, const char* tag) {
    cur.type.code = code;
    cur.type.base = nullptr;
    cur.type.has_tag = tag != nullptr;
    cur.type.tag = tag ? tag : "";
    write_string(code == host_union ? "union" : "struct");
    if (at_string) {
        write_char(' ');
        write_string(unquote(at_string).c_str());
    }
    if (tag) {
        write_char(' ');
        write_string(tag);
    }
}

int decl_struct_reference(diag_context& diag) {
    if (!cur.type.has_tag) return 0;
    const char* tag = cur.type.tag.c_str();
    sym_entry* t = find_kind(type_list, tag, 1);
    if (!t) t = find_kind(forward_tag_list, tag, 1);
    if (!t) {
        t = sym_entry_new(diag, tag);
        if (!t) return 1;
        t->type_code = static_cast<std::int16_t>(cur.type.code);
        t->is_tag = 1;
        t->owns_members = 1;
        t->scope_level = static_cast<std::int16_t>(scope_level());
        sym_list_append(&forward_tag_list, t);
    }
    cur.type.base = t;
    return 0;
}

int decl_struct_open(diag_context& diag) {
    int defined = 0; // bodies on the stack that define a structure
    for (const struct_frame& f : frames)
        defined += f.tag != nullptr;
    // Past the limit the body is still parsed and written, so its members
    // and its "}" do not cascade into syntax errors, but it defines nothing.
    int too_deep = defined >= symtab_max_structs;
    if (too_deep)
        diag_error(diag, msg(dm_structures_too_deep), static_cast<int>(symtab_max_structs));
    sym_entry* tag = nullptr;
    if (too_deep) {
        // no entry
    } else if (cur.type.has_tag) {
        const char* name = cur.type.tag.c_str();
        sym_entry* old = find_kind(type_list, name, 1);
        if (old && old->scope_level == scope_level()) {
            // Reported; the new body is still read and becomes the visible
            // definition, so the rest of the declaration parses normally.
            diag_warning(diag, msg(dm_declared_again), name);
            diag_error(diag, msg(dm_type_name_again), name);
        }
        sym_entry* fwd = find_kind(forward_tag_list, name, 1);
        if (fwd && fwd->scope_level == scope_level()) {
            sym_list_remove(&forward_tag_list, fwd);
            tag = fwd;
        } else {
            tag = sym_entry_new(diag, name);
        }
    } else {
        char name[40];
        std::snprintf(name, sizeof name, "___struct_tag_name_%d", tag_counter++);
        tag = sym_entry_new(diag, name);
    }
    if (!tag && !too_deep) return 1;
    if (tag) {
        tag->type_code = static_cast<std::int16_t>(cur.type.code);
        tag->is_tag = 1;
        tag->owns_members = 1;
        tag->scope_level = static_cast<std::int16_t>(scope_level());
        sym_list_append(&type_list, tag);
    }
    cur.type.base = tag;

    write_char('\n');
    body_indent += 2;
    write_indent();
    write_string("{\n");
    body_indent += 2;

    struct_frame f;
    f.outer = cur;
    f.tag = tag;
    frames.push_back(f);
    cur = decl_state{};
    cur.member = 1;
    return 0;
}

int decl_struct_close() {
    if (frames.empty()) return 1;
    struct_frame f = frames.back();
    frames.pop_back();
    body_indent -= 2;
    write_indent();
    write_string("} ");
    body_indent -= 2;
    cur = f.outer;
    if (!f.tag) {
        free_list(&f.members);
        return 0;
    }
    f.tag->members = f.members.first;
    f.tag->member_count = static_cast<std::int16_t>(f.members.count);
    std::set<const sym_entry*> seen;
    link_self_references(f.tag->members, f.tag, seen);
    return 0;
}

void decl_member_begin() {
    cur = decl_state{};
    cur.member = 1;
    write_indent();
}

void decl_member_end() {
    write_string(";\n");
    cur = decl_state{};
    cur.member = 1;
}

void decl_declarator_begin() {
    if (cur.rest_copied) return;
    if (cur.declarators > 0) write_char(',');
    ++cur.declarators;
    cur.d = declarator_part{};
}

void decl_declarator_at(const char* quoted) {
    if (cur.rest_copied) return;
    write_char(' ');
    write_string(unquote(quoted).c_str());
}

void decl_declarator_star() {
    if (cur.rest_copied) return;
    ++cur.d.stars;
    cur.d.pointer_text += '*';
}

void decl_declarator_qualifier(const char* word) {
    if (cur.rest_copied) return;
    cur.d.pointer_text += std::string(" ") + word + " ";
}

void decl_declarator_name(const char* name) {
    if (cur.rest_copied) return;
    cur.d.name = name ? name : "";
    write_char(' ');
    write_string(cur.d.pointer_text.c_str());
    write_string(cur.d.name.c_str());
}

void decl_declarator_parameters(const char* text) {
    if (cur.rest_copied) return;
    write_char('(');
    write_string(text ? text : "");
    write_char(')');
    cur.d.function = 1;
}

void decl_declarator_dimension(const char* text) {
    if (cur.rest_copied) return;
    write_char('[');
    long v = 0;
    if (is_blank_text(text)) {
        ++cur.d.empty_dims;
    } else if (dimension_value(text, &v)) {
        write_format("%ld", v);
        cur.d.dims.push_back(v);
    } else {
        write_string(text);
        cur.d.dims.push_back(0);
    }
    write_char(']');
}

int decl_declarator_end(diag_context& diag, int has_initializer) {
    if (cur.rest_copied) return 0;
    // A prototype declares no variable; nor does a void object, which can
    // only be a pointer to something the program knows the type of.
    if (cur.d.function) return 0;
    if (!cur.is_typedef && resolve_type(cur.type.code, cur.type.base) == host_void) return 0;
    const char* name = cur.d.name.c_str();
    if (name_chars(name) > symtab_max_name) {
        diag_error(diag, msg(dm_name_too_long), name);
        return 0;
    }
    if (!frames.empty() && cur.member) {
        struct_frame& f = frames.back();
        for (sym_entry* m = f.members.first; m; m = m->next) {
            if (std::strcmp(m->name, name) == 0) {
                diag_error(diag, msg(dm_no_sql_value), name);
                return 0;
            }
        }
        sym_entry* e = sym_entry_new(diag, name);
        if (!e) return 0;
        complete_entry(e);
        sym_entry* t = tag_of(e->base);
        if ((e->type_code == host_struct || e->type_code == host_union) && e->pointer_depth == 0 &&
            t) {
            for (const struct_frame& g : frames) {
                if (g.tag == t) {
                    diag_error(diag, msg(dm_member_contains_itself), t->name);
                    sym_entry_free(e);
                    return 0;
                }
            }
        }
        sym_list_append(&f.members, e);
        return 0;
    }
    if (cur.is_typedef) {
        sym_entry* old = find_kind(type_list, name, 0);
        if (old && old->scope_level == scope_level()) {
            diag_error(diag, msg(dm_type_name_again), name);
            return 0;
        }
        sym_entry* e = sym_entry_new(diag, name);
        if (!e) return 0;
        complete_entry(e);
        e->storage_class = storage_none;
        if (e->array_dims > (is_char_type(e->type_code) ? 2 : 1))
            diag_warning(diag, msg(dm_typedef_dimensions), name);
        sym_list_append(&type_list, e);
        return 0;
    }
    sym_entry* old = find_variable(name);
    if (old && old->scope_level == scope_level() && old->storage_class != storage_extern)
        diag_warning(diag, msg(dm_declared_again), name);
    sym_entry* e = sym_entry_new(diag, name);
    if (!e) return 0;
    complete_entry(e);
    e->is_parameter = cur.is_parameter || scope_in_parameter_block();
    sym_list_append(&variable_list, e);
    if (!has_initializer && !e->is_parameter) qualifier_init_declarator(diag, e);
    return 0;
}

void decl_initializer(const char* text) {
    if (cur.rest_copied) return;
    // The tokens after "=" are copied as they stand, the white space that
    // follows the "=" included.
    write_string(" = ");
    write_string(text ? text : "");
    cur.rest_copied = 1;
}

void decl_end(diag_context& diag) {
    write_string(";\n");
    qualifier_init_flush(diag);
    cur = decl_state{};
}

void decl_recover() {
    for (struct_frame& f : frames)
        free_list(&f.members);
    frames.clear();
    body_indent = 0;
    qualifier_init_discard();
    cur = decl_state{};
}

void decl_block_open(diag_context& diag) {
    write_string("{\n");
    scope_brace_open(diag);
}

void decl_block_close(diag_context& diag) {
    write_string("}\n");
    scope_brace_close(diag);
}

int decl_extension_marks() {
    int bits = extension_bits;
    extension_bits = 0;
    return bits;
}

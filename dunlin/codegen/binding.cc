// Rows, fix-ups and bind calls of the binding arrays. A structure is walked
// member by member with its visiting mark set, so a structure that contains
// itself (through a pointer member) is found and reported instead of being
// walked for ever; a depth bound keeps the walk finite even for a member
// tree that does not share its entries.
#include "dunlin/codegen/binding.h"

#include <cstring>
#include <functional>

#include "dunlin/codegen/cmisc.h"
#include "dunlin/codegen/statement.h"
#include "dunlin/sql/names.h"
#include "dunlin/base/output.h"
#include "dunlin/host/ref_checks.h"
#include "dunlin/host/reflist.h"
#include "dunlin/host/symtab.h"
#include "support/text.h"

namespace {

// Datetime and interval items take the length stored in their entry as it stands and are not
// measured with sizeof: a datetime entry of length 2052 is bound with 2052.
bool is_time_type(int type) {
    return type == host_datetime || type == host_interval;
}

// The three ways a length appears in the generated C: a decimal number, a sizeof over the item's
// text that leaves the size to the C compiler, or a plain 0. The value stays 0 for size_of and
// zero, and write_bind_calls relies on that because it prints the value for zero as well as for
// number.
enum class len_kind { number, size_of, zero };
struct length_value {
    len_kind kind;
    int value;
};

// The length rule of a row or bind call (not for indicators).
length_value length_rule(const sym_entry* e, const char* text) {
    int type = e->type_code;
    if (is_time_type(type)) return {len_kind::number, static_cast<int>(e->length)};
    // A char pointer used without its dereference fails both tests (depth 1, 0 used) and falls
    // through to the length 0.
    if (ref_complete(e) || e->derefs_used == e->pointer_depth) {
        int length =
            e->length != 0 ? static_cast<int>(e->length) : static_cast<int>(resolve_length(e));
        // The text still has its quotes here: 'abc' is 5 characters, and 5 - 1 = 4 is the size of
        // abc with its terminating zero.
        if (type == host_string && length == -1) return {len_kind::number, text_size(text) - 1};
        if (!is_char_type(type)) return {len_kind::size_of, 0};
        // An entry marked as a parameter keeps its number, even 0, since sizeof over a C array
        // parameter gives the size of a pointer.
        if (length <= 0 && !e->is_parameter) return {len_kind::size_of, 0};
        return {len_kind::number, length};
    }
    return {len_kind::zero, 0};
}

// The indicator's length: as a reference's, without following base entries;
// an incomplete indicator gives 0.
length_value indicator_length(const sym_entry* ind, const char* text, bool* incomplete) {
    *incomplete = false;
    // The flag says more than the zero length: on it write_bind_calls also writes the indicator's
    // type as 0, while the static row keeps the type.
    if (!(ref_complete(ind) || ind->derefs_used == ind->pointer_depth)) {
        *incomplete = true;
        return {len_kind::zero, 0};
    }
    int length = static_cast<int>(ind->length);
    if (ind->type_code == host_string && length == -1)
        return {len_kind::number, text_size(text) - 1};
    if (!is_char_type(ind->type_code)) return {len_kind::size_of, 0};
    if (length <= 0 && !ind->is_parameter) return {len_kind::size_of, 0};
    return {len_kind::number, length};
}

std::string bind_name(char letter) {
    return format_text(T_BIND_NAME, letter);
}

// The text that gives a row's address. A quoted value (a string with no
// symbol entry) becomes a double-quoted C literal: the SQL form in single
// quotes would be a C character constant, not an address.
std::string address_text(const sym_entry* e, const std::string& text) {
    if (e->type_code == host_string && e->length == -1 && !text.empty() &&
        (text[0] == '\'' || text[0] == '"')) {
        // The buffer ends with this call, so the result leaves as a std::string with its own
        // characters.
        char buffer[c_literal_buffer_size];
        return make_c_literal(&output_diag(), text.c_str(), buffer, '"');
    }
    return text;
}

// Calls leaf for every bound item of a reference in declaration order (the
// reference itself, or each member of a structure). Returns false when a
// reference in error ends the walk. The errors were reported by the same
// walk before the code was written (host/bind_checks.h), or before that (a
// reference marked reported is not walked).
using leaf_fn = std::function<bool(sym_entry*, const std::string&, bool top)>;

bool walk(sym_entry* e, const std::string& text, bool top, int depth, const leaf_fn& leaf) {
    if (e->reported) return false;
    // Leaf writes as it goes and nothing is taken back, so a structure without countable items is
    // refused before its first member is reached.
    if (top && e->type_code == host_struct && count_entry_items(e) == 0) return false;
    if (e->type_code == host_union) return false;
    if (e->type_code != host_struct) return leaf(e, text, top);
    sym_entry* members = struct_members(e);
    if (!members) return false;
    // Meeting a marked entry means the structure contains itself. The mark is cleared on this way
    // out too, so that a later walk does not take the entry for a cycle.
    if (e->visiting || depth > max_struct_depth()) {
        e->visiting = 0;
        return false;
    }
    e->visiting = 1;
    bool complete = ref_complete(e);
    bool ok = true;
    for (sym_entry* m = members; m && ok; m = m->next) {
        // The parentheses keep the member operator applied to the whole reference text: s gives
        // (s).a, and a pointer p that is not complete gives (p)->a.
        std::string member_text = "(" + text + ")" + (complete ? "." : "->") + m->name;
        ok = walk(m, member_text, false, depth + 1, leaf);
        m->visiting = 0;
    }
    e->visiting = 0;
    return ok;
}

} // namespace

const char* address_prefix(int type, bool complete, int length, int array_dims) {
    // The order of the tests matters: a complete fixchar c gives &c even at length 1, before the
    // rule for single characters adds a cast. Other character items, such as a char array, already
    // stand for their address and get no prefix, while a plain int n gives (char *) &n.
    if (is_char_type(type)) {
        if (complete && type == host_fixchar) return "&";
        if (length == 1 && array_dims == 0) return "(char *) &";
        return "";
    }
    return "(char *) &";
}

// Adds the cast just once: an empty prefix becomes "(char *) ", "&" becomes "(char *) &", and a
// prefix that starts with the cast is returned unchanged.
const char* data_prefix(const sym_entry* e, const char* prefix) {
    if (!e->cast_data || std::strncmp(prefix, "(char *)", 8) == 0) return prefix;
    return *prefix == '&' ? "(char *) &" : "(char *) ";
}

// Addresses cannot stand in the initializer of a static array unless they are constant, so the
// rows hold zeros and the addresses come back as records for write_fixups. One record is added per
// finished row, which keeps the record index equal to the row index. An empty or null list writes
// nothing and returns no records.
std::vector<fixup> write_static_array(sym_list* list, char letter) {
    std::vector<fixup> records;
    if (!list || !list->first) return records;
    write_indentation();
    emit(T_BIND_ARRAY, letter);
    indent_add(2);
    write_indentation();
    emit(T_BIND_ARRAY_OPEN);
    indent_add(2);
    for (sym_entry* ref = list->first; ref; ref = ref->next) {
        bool ok =
            walk(ref, ref->name, true, 0, [&](sym_entry* e, const std::string& text, bool top) {
                write_indentation();
                emit(T_ROW_TYPE, e->type_code);
                length_value len = length_rule(e, text.c_str());
                if (len.kind == len_kind::number)
                    emit(T_ROW_LENGTH, len.value);
                else if (len.kind == len_kind::size_of)
                    emit(T_ROW_SIZEOF, text.c_str());
                else
                    emit(T_ROW_ZERO);
                emit(T_ROW_POINTERS);
                fixup rec{
                    data_prefix(e, address_prefix(e->type_code, ref_complete(e),
                                                  static_cast<int>(e->length), e->array_dims)) +
                        address_text(e, text),
                    false, std::string()};
                // An indicator belongs to the reference as a whole, so members of a structure get
                // none.
                const sym_entry* ind = top ? e->indicator : nullptr;
                const char* ind_text = top ? e->indicator_text : nullptr;
                if (ind) {
                    emit(T_ROW_IND_TYPE, ind->type_code);
                    bool incomplete = false;
                    // The row gives a time indicator the length 0, where the bind call passes its
                    // stored length.
                    length_value il = is_time_type(ind->type_code)
                                          ? length_value{len_kind::zero, 0}
                                          : indicator_length(ind, ind_text, &incomplete);
                    if (il.kind == len_kind::number)
                        emit(T_ROW_LENGTH, il.value);
                    else if (il.kind == len_kind::size_of)
                        emit(T_ROW_SIZEOF, ind_text);
                    else
                        emit(T_ROW_ZERO);
                    rec.has_indicator = true;
                    rec.indicator =
                        std::string(address_prefix(ind->type_code, ref_complete(ind),
                                                   static_cast<int>(ind->length), e->array_dims)) +
                        ind_text;
                } else {
                    emit(T_ROW_NO_IND);
                    if (ind_text && *ind_text) {
                        // Only after an error of the symbol table: the
                        // indicator's entry is missing.
                        rec.has_indicator = true;
                        rec.indicator = ind_text;
                    }
                }
                emit(T_ROW_END);
                records.push_back(rec);
                return true;
            });
        if (!ok) break;
    }
    // Reached after an early break as well, so the initializer is closed and the indentation is
    // restored whichever way the loop ended.
    indent_add(-2);
    emit_line_marker();
    write_indentation();
    emit(T_BIND_ARRAY_CLOSE);
    indent_add(-2);
    return records;
}

int count_rows(const std::vector<fixup>& records) {
    return static_cast<int>(records.size());
}

// The records must be in the order write_static_array returned them, since the counter is the
// row's subscript. The prefix argument of the templates stays empty because the record already has
// prefix and text joined.
void write_fixups(const std::vector<fixup>& records, char letter) {
    std::string name = bind_name(letter);
    int i = 0;
    for (const fixup& rec : records) {
        emit_line_marker();
        write_indentation();
        emit(T_FIX_DATA, name.c_str(), i, "", rec.data.c_str());
        if (rec.has_indicator) {
            write_indentation();
            emit(T_FIX_IND, name.c_str(), i, "", rec.indicator.c_str());
        }
        ++i;
    }
}

// The declaration and the returned address must carry the same number, so the counter moves on
// only in the return: with 0 it declares _SD0, returns &_SD0 and leaves 1.
std::string write_static_sqlda(int rows, char letter, int* counter) {
    std::string name = format_text(T_SQLDA_NAME, *counter);
    write_indentation();
    emit(T_SQLDA_STATIC, name.c_str(), rows, letter, rows);
    return format_text(T_SQLDA_ADDRESS, (*counter)++);
}

std::string write_sqlda_pointer(int* counter) {
    std::string name = format_text(T_SQLDA_NAME, (*counter)++);
    write_indentation();
    emit(T_SQLDA_POINTER, name.c_str());
    return name;
}

void allocate_sqlda(const std::string& name, char letter, int count) {
    if (count <= 0) return;
    write_indentation();
    emit(T_SQLDA_ALLOC, name.c_str(), letter, count);
}

void write_bind_calls(sym_list* list, char letter) {
    for (sym_entry* ref = list ? list->first : nullptr; ref; ref = ref->next) {
        bool ok =
            walk(ref, ref->name, true, 0, [&](sym_entry* e, const std::string& text, bool top) {
                int type = e->type_code;
                // Ends this list's calls, while the static array writes a row of length 0 for such
                // a reference.
                if (type == host_fixchar && !ref_complete(e) && e->derefs_used != e->pointer_depth)
                    return false;
                const char* prefix =
                    data_prefix(e, address_prefix(type, ref_complete(e),
                                                  static_cast<int>(e->length), e->array_dims));
                length_value len = length_rule(e, text.c_str());
                std::string address = address_text(e, text);
                write_indentation();
                // This writes just the first half of the call. The paths below each add one
                // closing piece with the indicator's arguments, and a path without one would leave
                // the generated call open.
                if (len.kind == len_kind::size_of)
                    emit(T_BIND_CALL_SIZEOF, letter, type, prefix, address.c_str(), text.c_str());
                else
                    emit(T_BIND_CALL, letter, type, prefix, address.c_str(), len.value);
                const sym_entry* ind = top ? e->indicator : nullptr;
                const char* ind_text = top ? e->indicator_text : nullptr;
                if (!ind) {
                    emit(T_BIND_NO_IND);
                    return true;
                }
                const char* ind_prefix =
                    address_prefix(ind->type_code, ref_complete(ind), static_cast<int>(ind->length),
                                   e->array_dims);
                if (is_time_type(ind->type_code)) {
                    emit(T_BIND_IND, ind->type_code, ind_prefix, ind_text,
                         static_cast<int>(ind->length));
                    return true;
                }
                bool incomplete = false;
                length_value il = indicator_length(ind, ind_text, &incomplete);
                // The address is still passed, but with type 0 and length 0.
                if (incomplete)
                    emit(T_BIND_IND, 0, ind_prefix, ind_text, 0);
                else if (il.kind == len_kind::size_of)
                    emit(T_BIND_IND_SIZEOF, ind->type_code, ind_prefix, ind_text, ind_text);
                else
                    emit(T_BIND_IND, ind->type_code, ind_prefix, ind_text, il.value);
                return true;
            });
        if (!ok) break;
    }
}

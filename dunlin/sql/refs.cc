// Host-variable references: marker path [indicator], with path
// { "*" } name { subscript } { ("." | "->") member { subscript } }.
// In: the grammar's actions on each piece, in source order. Out: the
// reference text (as the C expression is written), the entry it names with
// its subscript and dereference counts, and its indicator; then, by
// position, an input reference with placeholders, an input or output
// reference, or an operand text after a type check. What stays true: every
// error (-33040, -33037, -33006, -33060) is reported once, and the action
// returns 1 so the grammar recovers at the statement's ";".
#include <cstring>
#include <string>

#include "dunlin/base/diag.h"
#include "dunlin/sql/actions.h"
#include "dunlin/sql/parse_state.h"
#include "dunlin/host/reflist.h"
#include "dunlin/host/symtab.h"
#include "dunlin/sql/tokens.h"

namespace {

// Bytes of a subscript's raw text. Larger than the 136 bytes a subscript
// needs in practice so that no subscript is silently cut: one that does not
// fit is reported and the statement skipped.
enum { subscript_text_max = 16384 };

ref_part& filling_part() {
    return current_parse->filling ? current_parse->indicator : current_parse->ref;
}

void clear_part(ref_part& p) {
    p.text.clear();
    p.stars.clear();
    p.subscripts.clear();
    p.entry = nullptr;
    p.structure = nullptr;
    p.subscript_count = 0;
    p.deref_count = 0;
    p.valid = false;
}

// The structure whose members a "." or "->" after this entry selects.
sym_entry* structure_of(sym_entry* entry) {
    if (!entry) return nullptr;
    int code = resolve_type(entry->type_code, entry->base);
    if (code != host_struct && code != host_union) return nullptr;
    return entry;
}

// The reference's first token: its index, for the placeholder range.
int reference_first_token(const parse_loc& loc) {
    return loc.first;
}

int check_trigger() {
    if (!current_parse->in_trigger) return 0;
    diag_error(msg(dm_host_variable_in_trigger));
    return 1;
}

const char* indicator_text() {
    return current_parse->has_indicator ? current_parse->indicator.text.c_str() : nullptr;
}

const sym_entry* indicator_entry() {
    return current_parse->has_indicator ? current_parse->indicator.entry : nullptr;
}

} // namespace

void pa_ref_begin(int which) {
    current_parse->filling = which;
    if (which == 0) {
        clear_part(current_parse->ref);
        clear_part(current_parse->indicator);
        current_parse->has_indicator = false;
    } else {
        clear_part(current_parse->indicator);
        current_parse->has_indicator = true;
    }
}

void pa_ref_star() {
    ref_part& p = filling_part();
    p.stars += '*';
    p.deref_count += 1;
}

int pa_ref_name(const char* name) {
    ref_part& p = filling_part();
    sym_entry* entry = find_variable(name);
    if (!entry) {
        diag_error(msg(dm_not_host_variable), name);
        return 1;
    }
    p.text = p.stars + name;
    p.entry = entry;
    p.subscript_count = 0;
    p.structure = structure_of(entry);
    p.valid = true;
    return 0;
}

int pa_ref_subscript() {
    ref_part& p = filling_part();
    const token_source* s = current_parse->source;
    std::string buffer(subscript_text_max, '\0');
    int cut = s->collect ? s->collect(s->ctx, tok::LEFT_BRACKET, tok::RIGHT_BRACKET, &buffer[0],
                                      buffer.size())
                         : 0;
    buffer.resize(std::strlen(buffer.c_str()));
    if (cut) {
        diag_error(msg(dm_token_too_long), buffer.c_str());
        return 1;
    }
    p.subscripts += '[';
    p.subscripts += buffer;
    return 0;
}

void pa_ref_subscript_end() {
    ref_part& p = filling_part();
    p.subscripts += ']';
    p.subscript_count += 1;
}

int pa_ref_member(const char* op, const char* name) {
    ref_part& p = filling_part();
    if (!p.structure) {
        diag_error(msg(dm_not_host_variable), name);
        return 1;
    }
    sym_entry* member = find_member(p.structure, name);
    if (!member) {
        diag_error(msg(dm_not_a_member), name, p.structure->name);
        return 1;
    }
    if (p.entry) p.entry->subscripts_used = static_cast<std::int16_t>(p.subscript_count);
    p.text += p.subscripts;
    p.text += op;
    p.text += name;
    p.subscripts.clear();
    p.subscript_count = 0;
    p.entry = member;
    p.structure = structure_of(member);
    return 0;
}

void pa_ref_path_end() {
    ref_part& p = filling_part();
    if (p.entry) {
        p.entry->subscripts_used = static_cast<std::int16_t>(p.subscript_count);
        p.entry->derefs_used = static_cast<std::int16_t>(p.deref_count);
    }
    p.text += p.subscripts;
    p.subscripts.clear();
}

const char* pa_ref_done() {
    return keep_text(current_parse->ref.text);
}

int pa_ref_input(const parse_loc& loc, int single_mark) {
    if (check_trigger()) return 1;
    ref_part& r = current_parse->ref;
    if (single_mark == 2) {
        if (pa_ref_operand_char()) return 1;
        single_mark = 0;
    }
    sym_entry* ref = add_input_ref(r.text.c_str(), r.entry, indicator_text(), indicator_entry());
    int first = reference_first_token(loc);
    if (first >= 0 && first < static_cast<int>(current_parse->tokens.size())) {
        stmt_token& t = current_parse->tokens[first];
        t.ref = ref;
        t.single_mark = single_mark != 0;
        t.ref_last = loc.last;
    }
    return 0;
}

int pa_ref_input_list() {
    if (check_trigger()) return 1;
    ref_part& r = current_parse->ref;
    add_input_ref(r.text.c_str(), r.entry, indicator_text(), indicator_entry());
    return 0;
}

int pa_ref_output() {
    if (check_trigger()) return 1;
    ref_part& r = current_parse->ref;
    add_output_ref(r.text.c_str(), r.entry, indicator_text(), indicator_entry());
    return 0;
}

// The type of the reference after typedefs are resolved.
static int reference_type() {
    sym_entry* e = current_parse->ref.entry;
    return e ? resolve_type(e->type_code, e->base) : 0;
}

int pa_ref_operand_char() {
    if (check_trigger()) return 1;
    int code = reference_type();
    if (code != host_char && code != host_string) {
        diag_error(msg(dm_host_variable_misfit), current_parse->ref.text.c_str());
        return 1;
    }
    return 0;
}

int pa_ref_operand_integer() {
    if (check_trigger()) return 1;
    if (!is_integer_type(reference_type())) {
        diag_error(msg(dm_host_variable_misfit), current_parse->ref.text.c_str());
        return 1;
    }
    return 0;
}

int pa_ref_operand_any() {
    return check_trigger();
}

void pa_value_input(const char* text) {
    add_input_value(text);
}

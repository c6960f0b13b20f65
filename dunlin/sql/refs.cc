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

ref_part& filling_part(parse_state& ps) {
    return ps.filling ? ps.indicator : ps.ref;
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
int reference_first_token(parse_state&, const parse_loc& loc) {
    return loc.first;
}

int check_trigger(parse_state& ps) {
    if (!ps.in_trigger) return 0;
    diag_error(*ps.diag, msg(dm_host_variable_in_trigger));
    return 1;
}

const char* indicator_text(parse_state& ps) {
    return ps.has_indicator ? ps.indicator.text.c_str() : nullptr;
}

const sym_entry* indicator_entry(parse_state& ps) {
    return ps.has_indicator ? ps.indicator.entry : nullptr;
}

} // namespace

void pa_ref_begin(parse_state& ps, int which) {
    ps.filling = which;
    if (which == 0) {
        clear_part(ps.ref);
        clear_part(ps.indicator);
        ps.has_indicator = false;
    } else {
        clear_part(ps.indicator);
        ps.has_indicator = true;
    }
}

void pa_ref_star(parse_state& ps) {
    ref_part& p = filling_part(ps);
    p.stars += '*';
    p.deref_count += 1;
}

int pa_ref_name(parse_state& ps, const char* name) {
    ref_part& p = filling_part(ps);
    sym_entry* entry = find_variable(name);
    if (!entry) {
        diag_error(*ps.diag, msg(dm_not_host_variable), name);
        return 1;
    }
    p.text = p.stars + name;
    p.entry = entry;
    p.subscript_count = 0;
    p.structure = structure_of(entry);
    p.valid = true;
    return 0;
}

int pa_ref_subscript(parse_state& ps) {
    ref_part& p = filling_part(ps);
    const token_source* s = ps.source;
    std::string buffer(subscript_text_max, '\0');
    int cut = s->collect ? s->collect(s->ctx, tok::LEFT_BRACKET, tok::RIGHT_BRACKET, &buffer[0],
                                      buffer.size())
                         : 0;
    buffer.resize(std::strlen(buffer.c_str()));
    if (cut) {
        diag_error(*ps.diag, msg(dm_token_too_long), buffer.c_str());
        return 1;
    }
    p.subscripts += '[';
    p.subscripts += buffer;
    return 0;
}

void pa_ref_subscript_end(parse_state& ps) {
    ref_part& p = filling_part(ps);
    p.subscripts += ']';
    p.subscript_count += 1;
}

int pa_ref_member(parse_state& ps, const char* op, const char* name) {
    ref_part& p = filling_part(ps);
    if (!p.structure) {
        diag_error(*ps.diag, msg(dm_not_host_variable), name);
        return 1;
    }
    sym_entry* member = find_member(p.structure, name);
    if (!member) {
        diag_error(*ps.diag, msg(dm_not_a_member), name, p.structure->name);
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

void pa_ref_path_end(parse_state& ps) {
    ref_part& p = filling_part(ps);
    if (p.entry) {
        p.entry->subscripts_used = static_cast<std::int16_t>(p.subscript_count);
        p.entry->derefs_used = static_cast<std::int16_t>(p.deref_count);
    }
    p.text += p.subscripts;
    p.subscripts.clear();
}

const char* pa_ref_done(parse_state& ps) {
    return keep_text(ps, ps.ref.text);
}

int pa_ref_input(parse_state& ps, const parse_loc& loc, int single_mark) {
    if (check_trigger(ps)) return 1;
    ref_part& r = ps.ref;
    if (single_mark == 2) {
        if (pa_ref_operand_char(ps)) return 1;
        single_mark = 0;
    }
    sym_entry* ref =
        add_input_ref(*ps.diag, r.text.c_str(), r.entry, indicator_text(ps), indicator_entry(ps));
    int first = reference_first_token(ps, loc);
    if (first >= 0 && first < static_cast<int>(ps.tokens.size())) {
        stmt_token& t = ps.tokens[first];
        t.ref = ref;
        t.single_mark = single_mark != 0;
        t.ref_last = loc.last;
    }
    return 0;
}

int pa_ref_input_list(parse_state& ps) {
    if (check_trigger(ps)) return 1;
    ref_part& r = ps.ref;
    add_input_ref(*ps.diag, r.text.c_str(), r.entry, indicator_text(ps), indicator_entry(ps));
    return 0;
}

int pa_ref_output(parse_state& ps) {
    if (check_trigger(ps)) return 1;
    ref_part& r = ps.ref;
    add_output_ref(*ps.diag, r.text.c_str(), r.entry, indicator_text(ps), indicator_entry(ps));
    return 0;
}

// The type of the reference after typedefs are resolved.
static int reference_type(parse_state& ps) {
    sym_entry* e = ps.ref.entry;
    return e ? resolve_type(e->type_code, e->base) : 0;
}

int pa_ref_operand_char(parse_state& ps) {
    if (check_trigger(ps)) return 1;
    int code = reference_type(ps);
    if (code != host_char && code != host_string) {
        diag_error(*ps.diag, msg(dm_host_variable_misfit), ps.ref.text.c_str());
        return 1;
    }
    return 0;
}

int pa_ref_operand_integer(parse_state& ps) {
    if (check_trigger(ps)) return 1;
    if (!is_integer_type(reference_type(ps))) {
        diag_error(*ps.diag, msg(dm_host_variable_misfit), ps.ref.text.c_str());
        return 1;
    }
    return 0;
}

int pa_ref_operand_any(parse_state& ps) {
    return check_trigger(ps);
}

void pa_value_input(parse_state& ps, const char* text) {
    add_input_value(*ps.diag, text);
}

// The statement frame of the grammar's actions: extension marks, the
// statement text put in the record, the record handed to the statement
// writer, and the end of a statement or a declaration. In: token ranges of
// the statement (indices into the token list the driver records). Out: the
// statement text as pieces of the record, in source order, the -33036 /
// -33038 warnings, the token pool emptied at each ";". What stays true: a
// statement whose rule is not reduced hands no record over, so it produces
// no code.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "dunlin/base/diag.h"
#include "dunlin/sql/actions.h"
#include "dunlin/host/decl.h"
#include "dunlin/host/init.h"
#include "dunlin/sql/parse_state.h"
#include "dunlin/host/bind_checks.h"
#include "dunlin/host/ref_checks.h"
#include "dunlin/host/reflist.h"
#include "dunlin/sql/quoted.h"
#include "dunlin/sql/tokens.h"
#include "dunlin/sql/names.h"
#include "dunlin/base/output.h"

const char* keep_text(parse_state& ps, const std::string& text) {
    if (!ps.texts) ps.texts.emplace();
    ps.texts->push_back(text);
    return ps.texts->back().c_str();
}

// The reference lists the code of a statement binds, in the order it binds
// them: the thread-safe style binds the output list first for SELECT ...
// INTO, EXECUTE PROCEDURE ... INTO and DECLARE, the input list first for
// EXECUTE and FETCH; the static style always binds the input list first.
static void check_statement_bindings(diag_context& diag, stmt_kind kind,
                                     const run_settings& settings) {
    bool thread_style = settings.thread_safe != 0;
    switch (kind) {
    case stmt_kind::execute_statement:
    case stmt_kind::open:
    case stmt_kind::put:
        check_bindings(diag, &input_list, 'i', thread_style);
        break;
    case stmt_kind::select_into:
    case stmt_kind::procedure_into:
    case stmt_kind::declare_cursor:
        if (thread_style) {
            check_bindings(diag, &output_list, 'o', thread_style);
            check_bindings(diag, &input_list, 'i', thread_style);
            break;
        }
        [[fallthrough]];
    case stmt_kind::execute:
    case stmt_kind::fetch:
        check_bindings(diag, &input_list, 'i', thread_style);
        check_bindings(diag, &output_list, 'o', thread_style);
        break;
    default:
        break;
    }
}

void pa_write(parse_state& ps, stmt_kind kind, const char* operand) {
    check_statement_bindings(*ps.diag, kind, *ps.record.settings);
    stmt_record& r = ps.record;
    r.kind = kind;
    r.operand = operand;
    r.in = &input_list;
    r.out = &output_list;
    if (ps.write) ps.write(r);
    r.kind = stmt_kind::none;
    r.text.clear();
    r.items.clear();
}

void pa_ext(parse_state& ps, int bits) {
    ps.extension_marks |= bits;
}

// The token indices of a range, clipped to the tokens recorded.
static bool clip(parse_state& ps, const parse_loc& loc, int* first, int* last) {
    int size = static_cast<int>(ps.tokens.size());
    *first = loc.first < 0 ? 0 : loc.first;
    *last = loc.last >= size ? size - 1 : loc.last;
    return *first <= *last;
}

void pa_drop(parse_state& ps, const parse_loc& loc) {
    int first, last;
    if (!clip(ps, loc, &first, &last)) return;
    for (int i = first; i <= last; ++i)
        ps.tokens[i].dropped = true;
}

// The text goes into the record when the statement's rule is reduced, but
// each piece keeps the source line it was read on, as if its own action had
// run then: a token its own line, a reference (which ends only when the token
// after it is seen) that next token's line. The block's line markers and any
// diagnostic of a piece name that line. Quoted tokens are turned into C
// string content here, and a reference's placeholders counted, so that
// their errors are reported in the order of the text.
void pa_text(parse_state& ps, const parse_loc& loc) {
    int first, last;
    if (!clip(ps, loc, &first, &last)) return;
    int size = static_cast<int>(ps.tokens.size());
    std::vector<text_piece>& text = ps.record.text;
    for (int i = first; i <= last; ++i) {
        stmt_token& t = ps.tokens[i];
        if (t.dropped) continue;
        if (t.ref) {
            int after = t.ref_last + 1;
            int line = ps.tokens[after < size ? after : t.ref_last].line;
            int items = t.single_mark ? 1 : count_entry_items(t.ref);
            if (items > 0) {
                text.push_back(text_piece{nullptr, items, line});
            } else {
                // The binding walk meets the same structure; it stays quiet.
                diag_error_at(*ps.diag, line, msg(dm_no_sql_value), t.ref->name);
                t.ref->reported = 1;
            }
            i = t.ref_last;
            continue;
        }
        if (t.code == tok::END_OF_INPUT || !t.text) continue;
        const char* piece = t.text;
        if (piece[0] == '\'' || piece[0] == '"')
            piece = keep_text(ps, convert_quoted_token(*ps.diag, piece, t.line));
        text.push_back(text_piece{piece, 0, t.line});
    }
}

const char* pa_range_text(parse_state& ps, const parse_loc& loc) {
    int first, last;
    std::string text;
    if (clip(ps, loc, &first, &last)) {
        for (int i = first; i <= last; ++i) {
            if (i > first) text += ' ';
            text += ps.tokens[i].text ? ps.tokens[i].text : "";
        }
    }
    return keep_text(ps, text);
}

// Warnings for the extension marks of the statement just ended, then the
// marks are cleared.
static void test_extension_marks(parse_state& ps) {
    int marks = ps.extension_marks;
    if (ps.record.settings->ansi_warnings && (marks & 1))
        diag_warning(*ps.diag, msg(dm_ansi_extension));
    if (ps.record.settings->xopen_mode && (marks & 2))
        diag_warning(*ps.diag, msg(dm_xopen_extension));
    ps.extension_marks = 0;
}

static void pool_reset(parse_state& ps) {
    const token_source* s = ps.source;
    if (s->pool_reset) s->pool_reset(s->ctx);
}

diag_context& pa_diag(const parse_state& ps) {
    return *ps.diag;
}

void pa_statement_end(parse_state& ps) {
    test_extension_marks(ps);
    pool_reset(ps);
}

void pa_declaration_end(parse_state& ps) {
    ps.declaration_seen = true;
    pa_ext(ps, decl_extension_marks());
    test_extension_marks(ps);
}

void pa_declaration_unit_end(parse_state& ps) {
    // A unit that is only a statement skipped by recovery is no declaration.
    if (ps.context->statement_form == 1 && ps.declaration_seen)
        diag_warning(*ps.diag, msg(dm_syntax_error), "EXEC SQL");
}

void pa_recover(parse_state& ps) {
    decl_recover();
    pa_recover_declare_section(ps);
    free_ref_list(&input_list);
    free_ref_list(&output_list);
    ps.record.text.clear();
    ps.record.items.clear();
    ps.extension_marks = 0;
    ps.in_cursor_declaration = false;
    if (ps.in_trigger) pa_trigger_end(ps);
}

void pa_hash_line(parse_state& ps, const char* text) {
    ps.declaration_seen = true;
    if (text) write_string(text);
}

void pa_reserved_check(parse_state& ps, const parse_loc& loc) {
    if (!ps.record.settings->ansi_warnings) return;
    int index = loc.last;
    if (index < 0 || index >= static_cast<int>(ps.tokens.size())) return;
    const token_source* s = ps.source;
    if (!s->reserved_check) return;
    if (s->reserved_check(s->ctx, index, ps.tokens[index].text)) pa_ext(ps, 1);
}

void pa_table_name(parse_state& ps, const parse_loc& loc) {
    pa_reserved_check(ps, loc);
}

void pa_string_literal(parse_state& ps, const char* text) {
    if (text && text[0] == '"') pa_ext(ps, 1);
}

const char* pa_negate(parse_state& ps, const char* text) {
    return keep_text(ps, std::string("-") + (text ? text : ""));
}

const char* pa_unquote(parse_state& ps, const char* text) {
    std::string s = text ? text : "";
    if (s.size() >= 2 && (s[0] == '\'' || s[0] == '"') && s.back() == s[0])
        s = s.substr(1, s.size() - 2);
    return keep_text(ps, s);
}

const char* pa_string_operand(parse_state& ps, const char* text) {
    pa_string_literal(ps, text);
    if (!text) return nullptr;
    char buffer[c_literal_buffer_size];
    return keep_text(ps, make_c_literal(ps.diag, text, buffer, '"'));
}

const char* pa_descriptor_identifier(parse_state& ps, const char* text) {
    return keep_text(ps, std::string("\"") + (text ? text : "") + "\"");
}

const char* pa_name_operand(parse_state& ps, const char* name, const char* server) {
    std::string joined = name ? name : "";
    if (server) joined += std::string("@") + server;
    return pa_descriptor_identifier(ps, joined.c_str());
}

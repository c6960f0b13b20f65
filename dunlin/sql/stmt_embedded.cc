// Operands and checks of the embedded statements, cursor and statement
// names, and the declaration actions that need a token's text turned into a
// code. In: the grammar's actions with token texts. Out: the statement's
// record, handed to the statement writer once, when its rule is reduced.
// What stays true: the statement text is in the record before it is handed
// over; the reference lists go with it, and the writer empties them.
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "dunlin/base/diag.h"
#include "dunlin/sql/actions.h"
#include "dunlin/host/decl.h"
#include "dunlin/host/items.h"
#include "dunlin/host/ref_checks.h"
#include "dunlin/sql/parse_state.h"
#include "dunlin/host/reflist.h"
#include "dunlin/host/symtab.h"
#include "dunlin/sql/tokens.h"
#include "dunlin/sql/names.h"
#include "dunlin/base/output.h"

namespace {

bool same_word(const char* a, const char* b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

name_operand& operand_of_kind(parse_state& ps, int kind) {
    return kind == 1 ? ps.record.statement : ps.record.cursor;
}

// Field code of a datetime or interval field word.
int field_code(const char* word) {
    static const struct {
        const char* word;
        int code;
    } fields[] = {{"year", field_year},        {"month", field_month},   {"day", field_day},
                  {"hour", field_hour},        {"minute", field_minute}, {"second", field_second},
                  {"fraction", field_fraction}};
    for (const auto& f : fields)
        if (same_word(word, f.word)) return f.code;
    return -1;
}

// The qualifier code of "first TO last [(n)]" as literals write it.
int qualifier_code(parse_state& ps, const parse_loc& loc) {
    int first = -1, last = -1, n = -1;
    int size = static_cast<int>(ps.tokens.size());
    for (int i = loc.first; i <= loc.last && i < size; ++i) {
        const stmt_token& t = ps.tokens[i];
        if (t.code == tok::INTEGER_NUMBER) {
            n = std::atoi(t.text);
        } else if (field_code(t.text) >= 0) {
            if (first < 0)
                first = field_code(t.text);
            else
                last = field_code(t.text);
        }
    }
    if (first < 0 || last < 0) return 0;
    if (last == field_fraction) last = n > 0 ? 10 + n : 13;
    int digits = (last - first) + (first == field_year ? 4 : 2);
    return digits * 256 + first * 16 + last;
}

// The tokens of a DATETIME or INTERVAL value joined as written: adjacent
// numbers keep the blank between them.
std::string joined_value(parse_state& ps, const parse_loc& loc) {
    std::string text;
    int size = static_cast<int>(ps.tokens.size());
    bool last_number = false;
    for (int i = loc.first; i <= loc.last && i < size; ++i) {
        const stmt_token& t = ps.tokens[i];
        bool number = t.code == tok::INTEGER_NUMBER || t.code == tok::DECIMAL_NUMBER;
        if (number && last_number) text += ' ';
        text += t.text ? t.text : "";
        last_number = number;
    }
    return text;
}

} // namespace

// ---- Names ----

int pa_name(parse_state& ps, int kind, int declaring, const char* name, const parse_loc& loc) {
    pa_reserved_check(ps, loc);
    name_constant_table& names = *ps.names;
    name_constant* entry = declaring
                               ? register_name(names, *ps.diag, *ps.record.settings, name, kind, 1)
                               : lookup_name(names, *ps.diag, *ps.record.settings, name, kind);
    if (!entry) return 1;
    name_operand& op = operand_of_kind(ps, kind);
    op.number = entry->number;
    op.text = nullptr;
    return 0;
}

int pa_name_hostvar(parse_state& ps, int kind) {
    if (pa_ref_operand_char(ps)) return 1;
    name_operand& op = operand_of_kind(ps, kind);
    op.number = 0;
    op.text = pa_ref_done(ps);
    return 0;
}

// ---- Declare sections ----

void pa_begin_declare_section(parse_state& ps) {
    if (ps.context->in_declare_section) diag_warning(*ps.diag, msg(dm_begin_declare_nested));
    ps.context->in_declare_section = true;
    write_string("\n");
}

void pa_end_declare_section(parse_state& ps) {
    if (!ps.context->in_declare_section) {
        diag_error(*ps.diag, msg(dm_end_declare_unmatched));
        return;
    }
    ps.context->in_declare_section = false;
    ps.context->declarations_pending = true;
    write_string("\n");
}

// A misspelled word ("BEGIN DECLAR SECTION", "END DECLARE SECTON") has drawn its syntax
// error. Taking the statement for what it plainly meant keeps that one
// mistake from turning into an error at the END, and one for every host
// variable declared between the two.
void pa_recover_declare_section(parse_state& ps) {
    const char* words[3];
    int count = 0;
    for (const stmt_token& t : ps.tokens) {
        if (t.code == tok::SEMICOLON || t.code == tok::END_OF_INPUT) break;
        if (count == 3) return;
        words[count++] = t.text;
    }
    if (count != 3 || !(same_word(words[1], "declare") || same_word(words[2], "section"))) return;
    if (!ps.context->in_declare_section && same_word(words[0], "begin"))
        pa_begin_declare_section(ps);
    else if (ps.context->in_declare_section && same_word(words[0], "end"))
        pa_end_declare_section(ps);
}

// ---- DATABASE, connections ----

void pa_db_name(parse_state& ps, const char* name, const char* server) {
    if (name && (name[0] == '\'' || name[0] == '"')) {
        ps.record.db_name = pa_string_operand(ps, name);
        return;
    }
    std::string joined = name ? name : "";
    if (server) joined += std::string("@") + server;
    ps.record.db_name = pa_descriptor_identifier(ps, joined.c_str());
}

void pa_db_name_hostvar(parse_state& ps) {
    ps.record.db_name = pa_ref_done(ps);
}

void pa_gen_database(parse_state& ps, int exclusive) {
    ps.record.flag = exclusive;
    pa_write(ps, stmt_kind::database);
}

void pa_connect_kind(parse_state& ps, int kind) {
    ps.record.connect_kind = kind;
}
void pa_connect_environment(parse_state& ps, const char* text) {
    ps.record.connect_environment = text;
}
void pa_connect_name(parse_state& ps, const char* text) {
    ps.record.connect_name = text;
}
void pa_connect_user(parse_state& ps, const char* text) {
    ps.record.connect_user = text;
}
void pa_connect_password(parse_state& ps, const char* text) {
    ps.record.connect_password = text;
}

void pa_gen_connect(parse_state& ps, int concurrent) {
    ps.record.flag = concurrent;
    pa_write(ps, stmt_kind::connect);
}

void pa_connection_kind(parse_state& ps, int kind, const char* text) {
    ps.record.connection_kind = kind;
    ps.record.connection_name = text;
}

void pa_gen_disconnect(parse_state& ps) {
    pa_write(ps, stmt_kind::disconnect);
}

void pa_gen_set_connection(parse_state& ps, int dormant) {
    ps.record.flag = dormant;
    pa_write(ps, stmt_kind::set_connection);
}

// ---- Dynamic SQL ----

// PREPARE's code begins where its name ends, before the text operand is read.
void pa_gen_prepare_first_half(parse_state& ps) {
    ps.record.line = ps.diag->line;
}
void pa_gen_prepare_second_half(parse_state& ps, const char* text) {
    pa_write(ps, stmt_kind::prepare, text);
}

void pa_gen_execute(parse_state& ps) {
    pa_write(ps, stmt_kind::execute);
}

void pa_describe_target(parse_state& ps, const char* name, int kind) {
    ps.record.describe_target = name;
    ps.record.describe_kind = kind;
}

void pa_gen_describe(parse_state& ps) {
    pa_write(ps, stmt_kind::describe);
}

void pa_in_descriptor(parse_state& ps, const char* name, int is_sql) {
    ps.record.in_desc.name = name;
    ps.record.in_desc.is_sql_descriptor = is_sql;
}

void pa_out_descriptor(parse_state& ps, const char* name, int is_sql) {
    ps.record.out_desc.name = name;
    ps.record.out_desc.is_sql_descriptor = is_sql;
}

void pa_max_items(parse_state& ps, const char* text) {
    ps.record.max_items = text;
}

void pa_gen_allocate_descriptor(parse_state& ps, const char* descriptor) {
    pa_write(ps, stmt_kind::allocate_descriptor, descriptor);
}

// ---- Cursors ----

void pa_cursor_kind(parse_state& ps, int flag) {
    ps.record.cursor_kind |= flag;
}

void pa_cursor_declaration_begin(parse_state& ps) {
    ps.in_cursor_declaration = true;
}

int pa_gen_declare_cursor(parse_state& ps, const parse_loc& loc, int what) {
    ps.in_cursor_declaration = false;
    if (what == 1 && (ps.record.cursor_kind & 0x20)) {
        diag_error(*ps.diag, msg(dm_insert_scroll));
        return 1;
    }
    pa_text(ps, loc);
    pa_write(ps, stmt_kind::declare_cursor);
    return 0;
}

void pa_gen_declare_cursor_for_statement(parse_state& ps) {
    ps.in_cursor_declaration = false;
    pa_write(ps, stmt_kind::declare_cursor_for_statement);
}

int pa_for_update(parse_state& ps) {
    if (!ps.in_cursor_declaration) {
        diag_error(*ps.diag, msg(dm_for_update_misplaced));
        return 1;
    }
    if (ps.record.cursor_kind & 0x20) {
        diag_error(*ps.diag, msg(dm_scroll_for_update));
        return 1;
    }
    return 0;
}

void pa_using_written(parse_state& ps) {
    ps.record.using_flag = 1;
}
void pa_reoptimize(parse_state& ps) {
    ps.record.reoptimize = 1;
}

void pa_gen_open(parse_state& ps) {
    pa_write(ps, stmt_kind::open);
}

void pa_fetch_orientation(parse_state& ps, int code, const char* position) {
    ps.record.orientation = code;
    ps.record.position = position;
}

void pa_fetch_key_descriptor(parse_state& ps, const char* name) {
    ps.record.key_descriptor = name;
}

void pa_gen_fetch(parse_state& ps) {
    pa_write(ps, stmt_kind::fetch);
}

void pa_gen_put(parse_state& ps) {
    pa_write(ps, stmt_kind::put);
}
void pa_gen_close(parse_state& ps) {
    pa_write(ps, stmt_kind::close);
}
void pa_gen_flush(parse_state& ps) {
    pa_write(ps, stmt_kind::flush);
}
void pa_gen_free(parse_state& ps) {
    pa_write(ps, stmt_kind::free);
}

// ---- Descriptor items and diagnostics ----

// The item table's block begins at the statement's head.
void pa_item_table_open(parse_state& ps, const char* descriptor) {
    ps.record.item_descriptor = descriptor;
    ps.record.items.clear();
    ps.record.line = ps.diag->line;
    ps.item_row = 0;
}

void pa_item_number(parse_state& ps, const char* text) {
    ps.record.item_number = text;
}

// The value of a transfer whose side is the host variable just parsed.
static item_value hostvar_value(parse_state& ps) {
    item_value v{};
    v.text = pa_ref_done(ps);
    v.entry = ps.ref.entry;
    return v;
}

// A checked transfer goes into the record; one that fails its check
// (host/items.h) has been reported and returns 1.
static int descriptor_item(parse_state& ps, const char* word, const item_value& v, int header) {
    int row = ps.item_row++;
    int code = check_descriptor_item(*ps.diag, word, v.entry, v.text ? v.text : "", header,
                                     ps.record.settings->xopen_mode);
    if (code < 0) return 1;
    ps.record.items.push_back(item_transfer{false, code, row, v, v.entry && ref_complete(v.entry),
                                            v.entry && pointer_incomplete(v.entry)});
    return 0;
}

int pa_get_item(parse_state& ps, const parse_loc& loc, const char* word, int header) {
    (void)loc;
    return descriptor_item(ps, word, hostvar_value(ps), header);
}

void pa_item_hostvar(parse_state& ps) {
    ps.item = hostvar_value(ps);
}

void pa_item_literal(parse_state& ps, const char* text, int kind, const char* qualifier) {
    (void)qualifier;
    item_value v{};
    v.text = text;
    v.literal_kind = kind;
    if (kind == 109 && text) {
        std::size_t n = std::strlen(text);
        v.literal_length = n >= 2 ? static_cast<int>(n - 2) : 0;
    }
    ps.item = v;
}

void pa_item_literal_range(parse_state& ps, const parse_loc& loc, int kind, const char* qualifier) {
    (void)qualifier;
    item_value v{};
    v.text = keep_text(ps, joined_value(ps, loc));
    v.literal_kind = kind;
    // The qualifier follows the value's ")" in the token list.
    parse_loc q{loc.last + 2, static_cast<int>(ps.tokens.size()) - 1};
    v.literal_length = qualifier_code(ps, q);
    ps.item = v;
}

int pa_set_item(parse_state& ps, const parse_loc& loc, const char* word, int header) {
    (void)loc;
    return descriptor_item(ps, word, ps.item, header);
}

int pa_diagnostics_item(parse_state& ps, const parse_loc& loc, const char* word) {
    (void)loc;
    item_value v = hostvar_value(ps);
    int header = ps.record.item_number ? 0 : 1;
    int row = ps.item_row++;
    int position = check_diagnostics_item(*ps.diag, word, v.entry, v.text ? v.text : "", header);
    if (position < 0) return 1;
    ps.record.items.push_back(
        item_transfer{true, position, row, v, ref_complete(v.entry), pointer_incomplete(v.entry)});
    return 0;
}

void pa_gen_get_descriptor(parse_state& ps) {
    pa_write(ps, stmt_kind::get_descriptor);
}

void pa_gen_set_descriptor(parse_state& ps) {
    pa_write(ps, stmt_kind::set_descriptor);
}

void pa_gen_get_diagnostics(parse_state& ps) {
    pa_write(ps, stmt_kind::get_diagnostics);
}

// ---- WHENEVER ----

void pa_whenever_condition(parse_state& ps, int condition) {
    ps.record.when_condition = condition;
}

void pa_whenever_action(parse_state& ps, int action, const char* target) {
    ps.record.when_action = action;
    ps.record.when_target = target;
}

// A GOTO or CALL target longer than the table holds is reported here; the
// statement still ends as usual, and the condition keeps its action.
int pa_whenever(parse_state& ps) {
    stmt_record& r = ps.record;
    r.when_refused = false;
    if (r.when_condition < 0 || r.when_condition > 2) {
        r.when_refused = true;
    } else if (r.when_action == act_goto || r.when_action == act_call) {
        if (r.when_target && std::strlen(r.when_target) > whenever_target_max) {
            diag_error(*ps.diag, msg(dm_whenever_target_long));
            r.when_refused = true;
        }
    }
    pa_write(ps, stmt_kind::whenever);
    return 0;
}

// ---- Statements executed as text ----

void pa_gen_execute_statement(parse_state& ps, const parse_loc& loc) {
    pa_text(ps, loc);
    pa_write(ps, stmt_kind::execute_statement);
}

void pa_gen_select_into(parse_state& ps, const parse_loc& loc) {
    pa_text(ps, loc);
    pa_write(ps, stmt_kind::select_into);
}

void pa_gen_procedure_into(parse_state& ps, const parse_loc& loc) {
    pa_text(ps, loc);
    pa_write(ps, stmt_kind::procedure_into);
}

int pa_procedure_columns(parse_state& ps) {
    diag_error(*ps.diag, msg(dm_host_variable_in_trigger));
    return 1;
}

void pa_ddl_end(parse_state& ps, const parse_loc& loc, int extension) {
    if (extension) pa_ext(ps, 1);
    pa_gen_execute_statement(ps, loc);
}

void pa_set_unknown(parse_state& ps, const parse_loc& loc) {
    const auto& tokens = ps.tokens;
    std::size_t word = static_cast<std::size_t>(loc.first) + 1;
    diag_warning(*ps.diag, msg(dm_set_unknown), word < tokens.size() ? tokens[word].text : "");
}

static void set_trigger(parse_state& ps, bool on) {
    ps.in_trigger = on;
    const token_source* s = ps.source;
    if (s->set_trigger) s->set_trigger(s->ctx, on ? 1 : 0);
}

void pa_create_begin(parse_state& ps) {
    set_trigger(ps, false);
}
void pa_trigger_begin(parse_state& ps) {
    set_trigger(ps, true);
}
void pa_trigger_end(parse_state& ps) {
    set_trigger(ps, false);
}

// ---- Declarations ----

int pa_struct_code(parse_state&, const char* word) {
    return same_word(word, "union") ? host_union : host_struct;
}

void pa_decl_qualifier_fields(parse_state& ps, const char* first, const char* first_precision,
                              const char* last, const char* last_precision) {
    ps.qual_first = field_code(first);
    ps.qual_first_precision = first_precision;
    ps.qual_last = field_code(last);
    ps.qual_last_precision = last_precision;
}

int pa_decl_qualifier(parse_state& ps, int code) {
    return decl_type_qualified(*ps.diag, code, ps.qual_first, ps.qual_first_precision, ps.qual_last,
                               ps.qual_last_precision);
}

// Raw text up to the close token, at most cap bytes; a text too long is
// reported (-33048) rather than cut, and 1 returned. The text is collected
// in the parse context's buffer (made at the first collection of a run).
static int collect_raw(parse_state& ps, int open_code, int close_code, std::size_t cap) {
    const token_source* s = ps.source;
    std::unique_ptr<char[]> own; // for a parse without a context (tests)
    char* text = nullptr;
    if (ps.context != nullptr) {
        if (ps.context->raw_text == nullptr) ps.context->raw_text = new char[parse_raw_text_size];
        text = ps.context->raw_text;
    } else {
        own.reset(new char[parse_raw_text_size]);
        text = own.get();
    }
    // The collection appends to a text, so only its first byte needs
    // clearing; the rest of the buffer is written before it is read.
    text[0] = '\0';
    int cut = s->collect ? s->collect(s->ctx, open_code, close_code, text, cap) : 0;
    ps.raw = text;
    if (cut) diag_error(*ps.diag, msg(dm_token_too_long), text);
    return cut;
}

int pa_collect_dimension(parse_state& ps) {
    return collect_raw(ps, tok::LEFT_BRACKET, tok::RIGHT_BRACKET, 16384);
}

void pa_dimension_end(parse_state& ps) {
    decl_declarator_dimension(ps.raw.c_str());
}

int pa_collect_enum_body(parse_state& ps) {
    return collect_raw(ps, tok::LEFT_BRACE, tok::RIGHT_BRACE, parse_raw_text_size);
}

void pa_enum_body_end(parse_state& ps) {
    decl_enum_body(ps.raw.c_str());
}

int pa_collect_parameters(parse_state& ps) {
    return collect_raw(ps, tok::LEFT_PAREN, tok::RIGHT_PAREN, parse_raw_text_size);
}

void pa_parameters_end(parse_state& ps) {
    decl_declarator_parameters(ps.raw.c_str());
}

int pa_decl_initializer(parse_state& ps) {
    // A ";" ends the collection before it could count as an opening.
    if (collect_raw(ps, tok::SEMICOLON, tok::SEMICOLON, parse_raw_text_size)) return 1;
    decl_initializer(ps.raw.c_str());
    return 0;
}

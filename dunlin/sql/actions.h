// The statement actions the grammar (xesql.y) calls, one per grammar action.
// In: token texts and token ranges (parse_loc: indices into the statement's
// token list) as the rules are reduced. Out: operands collected in the
// statement's record (statement_record.h), references in the statement's
// input and output lists, name constants, and at the end of each statement
// the record handed to the statement writer. Every action takes the parse
// in progress first (the grammar's %parse-param). What stays true: an
// action that returns int returns 0, or 1 after it has reported an error
// (the grammar then recovers without a second report); no action leaves by
// exception or exit.
#pragma once

struct diag_context;

#include "dunlin/sql/statement_record.h"

struct parse_state; // the parse in progress (parse_state.h), every action's first argument

// A range of tokens of the statement: first..last (empty when first > last).
struct parse_loc {
    int first;
    int last;
};

// A rule's range spans its symbols; an empty rule's range is empty and
// sits after the symbol before it.
#define YYLLOC_DEFAULT(Current, Rhs, N)                                                            \
    do {                                                                                           \
        if (N) {                                                                                   \
            (Current).first = YYRHSLOC(Rhs, 1).first;                                              \
            (Current).last = YYRHSLOC(Rhs, N).last;                                                \
        } else {                                                                                   \
            (Current).first = YYRHSLOC(Rhs, 0).last + 1;                                           \
            (Current).last = YYRHSLOC(Rhs, 0).last;                                                \
        }                                                                                          \
    } while (0)

// ---- Statement frame (stmt_text.cc) ----
// The statement has been reduced: its record, of this kind (with operand,
// the kind's one text operand), goes to the statement writer; the record's
// text and items are then emptied.
void pa_write(parse_state& ps, stmt_kind kind, const char* operand = nullptr);
// Marks the statement as using an extension: bit 1 of ANSI SQL, bit 2 of X/Open.
void pa_ext(parse_state& ps, int bits);
// The tokens of the range are not statement text (an INTO clause).
void pa_drop(parse_state& ps, const parse_loc& loc);
// Hands the range's tokens to the statement-text collector, host-variable
// references as placeholders, dropped tokens left out.
void pa_text(parse_state& ps, const parse_loc& loc);
// The range's texts joined by blanks (a qualifier as written).
const char* pa_range_text(parse_state& ps, const parse_loc& loc);
// End of a statement at its ";": extension warnings, token pool emptied.
// The diagnostics the parse reports to (the caller's), holding the position.
diag_context& pa_diag(const parse_state& ps);
void pa_statement_end(parse_state& ps);
// End of one declaration at its ";", and of a whole declaration unit.
void pa_declaration_end(parse_state& ps);
void pa_declaration_unit_end(parse_state& ps);
// Recovery reached a ";".
void pa_recover(parse_state& ps);
// A "#" line of a declaration unit: written as it stands.
void pa_hash_line(parse_state& ps, const char* text);
// The reserved-word check for the name at the range's last token.
void pa_reserved_check(parse_state& ps, const parse_loc& loc);
void pa_table_name(parse_state& ps, const parse_loc& loc);
// A quoted literal in statement text: double quotes are an extension.
void pa_string_literal(parse_state& ps, const char* text);
// "-" followed by the text.
const char* pa_negate(parse_state& ps, const char* text);
// The text without its quotes.
const char* pa_unquote(parse_state& ps, const char* text);
// A quoted string as an operand: the C literal of it.
const char* pa_string_operand(parse_state& ps, const char* text);
// An identifier that names a descriptor or database: its C literal.
const char* pa_descriptor_identifier(parse_state& ps, const char* text);
// A connection, server or user name written without quotes ("name" or
// "name@server"): the C string literal of the name as written.
const char* pa_name_operand(parse_state& ps, const char* name, const char* server);

// ---- Host-variable references (refs.cc) ----
// Starts the reference (which 0) or its indicator (which 1).
void pa_ref_begin(parse_state& ps, int which);
void pa_ref_star(parse_state& ps);
int pa_ref_name(parse_state& ps, const char* name);
// A "[": collects the subscript's raw text up to its "]".
int pa_ref_subscript(parse_state& ps);
void pa_ref_subscript_end(parse_state& ps);
int pa_ref_member(parse_state& ps, const char* op, const char* name);
void pa_ref_path_end(parse_state& ps);
// The reference text of the finished reference.
const char* pa_ref_done(parse_state& ps);
// Positions. Input with placeholder in the statement text (single_mark 1:
// one "?" whatever the variable's shape; 2: must also be of a character
// type); input list only; output list; operands.
int pa_ref_input(parse_state& ps, const parse_loc& loc, int single_mark);
int pa_ref_input_list(parse_state& ps);
int pa_ref_output(parse_state& ps);
int pa_ref_operand_char(parse_state& ps);
int pa_ref_operand_integer(parse_state& ps);
int pa_ref_operand_any(parse_state& ps);
// A quoted literal used as a USING item.
void pa_value_input(parse_state& ps, const char* text);

// ---- Names and embedded statements (stmt_embedded.cc) ----
// A cursor (kind 0), statement (1) or either (2) named by an identifier.
int pa_name(parse_state& ps, int kind, int declaring, const char* name, const parse_loc& loc);
int pa_name_hostvar(parse_state& ps, int kind);

void pa_begin_declare_section(parse_state& ps);
void pa_end_declare_section(parse_state& ps);
// After a syntax error: a failed statement of three words, BEGIN or END
// then DECLARE or SECTION in its place, still opens or closes the declare
// section.
void pa_recover_declare_section(parse_state& ps);

void pa_db_name(parse_state& ps, const char* name, const char* server);
void pa_db_name_hostvar(parse_state& ps);
void pa_gen_database(parse_state& ps, int exclusive);

void pa_connect_kind(parse_state& ps, int kind);
void pa_connect_environment(parse_state& ps, const char* text);
void pa_connect_name(parse_state& ps, const char* text);
void pa_connect_user(parse_state& ps, const char* text);
void pa_connect_password(parse_state& ps, const char* text);
void pa_gen_connect(parse_state& ps, int concurrent);
void pa_connection_kind(parse_state& ps, int kind, const char* text);
void pa_gen_disconnect(parse_state& ps);
void pa_gen_set_connection(parse_state& ps, int dormant);

void pa_gen_prepare_first_half(parse_state& ps);
void pa_gen_prepare_second_half(parse_state& ps, const char* text);
void pa_gen_execute(parse_state& ps);
void pa_describe_target(parse_state& ps, const char* name, int kind);
void pa_gen_describe(parse_state& ps);
void pa_in_descriptor(parse_state& ps, const char* name, int is_sql);
void pa_out_descriptor(parse_state& ps, const char* name, int is_sql);
void pa_max_items(parse_state& ps, const char* text);
void pa_gen_allocate_descriptor(parse_state& ps, const char* descriptor);

void pa_cursor_kind(parse_state& ps, int flag);
void pa_cursor_declaration_begin(parse_state& ps);
// what: 0 SELECT, 1 INSERT, 2 EXECUTE PROCEDURE.
int pa_gen_declare_cursor(parse_state& ps, const parse_loc& loc, int what);
void pa_gen_declare_cursor_for_statement(parse_state& ps);
int pa_for_update(parse_state& ps);
void pa_using_written(parse_state& ps);
void pa_reoptimize(parse_state& ps);
void pa_gen_open(parse_state& ps);
void pa_fetch_orientation(parse_state& ps, int code, const char* position);
void pa_fetch_key_descriptor(parse_state& ps, const char* name);
void pa_gen_fetch(parse_state& ps);
void pa_gen_put(parse_state& ps);
void pa_gen_close(parse_state& ps);
void pa_gen_flush(parse_state& ps);
void pa_gen_free(parse_state& ps);

void pa_item_table_open(parse_state& ps, const char* descriptor);
void pa_item_number(parse_state& ps, const char* text);
int pa_get_item(parse_state& ps, const parse_loc& loc, const char* word, int header);
void pa_item_hostvar(parse_state& ps);
void pa_item_literal(parse_state& ps, const char* text, int kind, const char* qualifier);
void pa_item_literal_range(parse_state& ps, const parse_loc& loc, int kind, const char* qualifier);
int pa_set_item(parse_state& ps, const parse_loc& loc, const char* word, int header);
int pa_diagnostics_item(parse_state& ps, const parse_loc& loc, const char* word);
void pa_gen_get_descriptor(parse_state& ps);
void pa_gen_set_descriptor(parse_state& ps);
void pa_gen_get_diagnostics(parse_state& ps);

void pa_whenever_condition(parse_state& ps, int condition);
void pa_whenever_action(parse_state& ps, int action, const char* target);
int pa_whenever(parse_state& ps);

void pa_gen_execute_statement(parse_state& ps, const parse_loc& loc);
void pa_gen_select_into(parse_state& ps, const parse_loc& loc);
void pa_gen_procedure_into(parse_state& ps, const parse_loc& loc);
int pa_procedure_columns(parse_state& ps);
void pa_ddl_end(parse_state& ps, const parse_loc& loc, int extension);
// A SET statement of a form the grammar does not know: warning -33210 with
// the word after SET; the statement still goes to the server as text.
void pa_set_unknown(parse_state& ps, const parse_loc& loc);
void pa_create_begin(parse_state& ps);
void pa_trigger_begin(parse_state& ps);
void pa_trigger_end(parse_state& ps);

// ---- Declarations (stmt_embedded.cc) ----
int pa_struct_code(parse_state& ps, const char* word);
void pa_decl_qualifier_fields(parse_state& ps, const char* first, const char* first_precision,
                              const char* last, const char* last_precision);
int pa_decl_qualifier(parse_state& ps, int code);
int pa_collect_dimension(parse_state& ps);
void pa_dimension_end(parse_state& ps);
// An enum body and a prototype's parameter list: collected raw up to the
// closing "}" or ")", then written back.
int pa_collect_enum_body(parse_state& ps);
void pa_enum_body_end(parse_state& ps);
int pa_collect_parameters(parse_state& ps);
void pa_parameters_end(parse_state& ps);
int pa_decl_initializer(parse_state& ps);

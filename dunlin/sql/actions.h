// The statement actions the grammar (xesql.y) calls, one per grammar action.
// In: token texts and token ranges (parse_loc: indices into the statement's
// token list) as the rules are reduced. Out: operands collected in the
// statement's record (statement_record.h), references in the statement's
// input and output lists, name constants, and at the end of each statement
// the record handed to the statement writer. What stays true: an action that returns int returns 0,
// or 1 after it has reported an error (the grammar then recovers without a second report); no
// action leaves by exception or exit.
#pragma once

#include "dunlin/sql/statement_record.h"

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
void pa_write(stmt_kind kind, const char* operand = nullptr);
// Marks the statement as using an extension: bit 1 of ANSI SQL, bit 2 of X/Open.
void pa_ext(int bits);
// The tokens of the range are not statement text (an INTO clause).
void pa_drop(const parse_loc& loc);
// Hands the range's tokens to the statement-text collector, host-variable
// references as placeholders, dropped tokens left out.
void pa_text(const parse_loc& loc);
// The range's texts joined by blanks (a qualifier as written).
const char* pa_range_text(const parse_loc& loc);
// End of a statement at its ";": extension warnings, token pool emptied.
void pa_statement_end();
// End of one declaration at its ";", and of a whole declaration unit.
void pa_declaration_end();
void pa_declaration_unit_end();
// Recovery reached a ";".
void pa_recover();
// A "#" line of a declaration unit: written as it stands.
void pa_hash_line(const char* text);
// The reserved-word check for the name at the range's last token.
void pa_reserved_check(const parse_loc& loc);
void pa_table_name(const parse_loc& loc);
// A quoted literal in statement text: double quotes are an extension.
void pa_string_literal(const char* text);
// "-" followed by the text.
const char* pa_negate(const char* text);
// The text without its quotes.
const char* pa_unquote(const char* text);
// A quoted string as an operand: the C literal of it.
const char* pa_string_operand(const char* text);
// An identifier that names a descriptor or database: its C literal.
const char* pa_descriptor_identifier(const char* text);
// A connection, server or user name written without quotes ("name" or
// "name@server"): the C string literal of the name as written.
const char* pa_name_operand(const char* name, const char* server);

// ---- Host-variable references (refs.cc) ----
// Starts the reference (which 0) or its indicator (which 1).
void pa_ref_begin(int which);
void pa_ref_star();
int pa_ref_name(const char* name);
// A "[": collects the subscript's raw text up to its "]".
int pa_ref_subscript();
void pa_ref_subscript_end();
int pa_ref_member(const char* op, const char* name);
void pa_ref_path_end();
// The reference text of the finished reference.
const char* pa_ref_done();
// Positions. Input with placeholder in the statement text (single_mark 1:
// one "?" whatever the variable's shape; 2: must also be of a character
// type); input list only; output list; operands.
int pa_ref_input(const parse_loc& loc, int single_mark);
int pa_ref_input_list();
int pa_ref_output();
int pa_ref_operand_char();
int pa_ref_operand_integer();
int pa_ref_operand_any();
// A quoted literal used as a USING item.
void pa_value_input(const char* text);

// ---- Names and embedded statements (stmt_embedded.cc) ----
// A cursor (kind 0), statement (1) or either (2) named by an identifier.
int pa_name(int kind, int declaring, const char* name, const parse_loc& loc);
int pa_name_hostvar(int kind);

void pa_begin_declare_section();
void pa_end_declare_section();
// After a syntax error: a failed statement of three words, BEGIN or END
// then DECLARE or SECTION in its place, still opens or closes the declare
// section.
void pa_recover_declare_section();

void pa_db_name(const char* name, const char* server);
void pa_db_name_hostvar();
void pa_gen_database(int exclusive);

void pa_connect_kind(int kind);
void pa_connect_environment(const char* text);
void pa_connect_name(const char* text);
void pa_connect_user(const char* text);
void pa_connect_password(const char* text);
void pa_gen_connect(int concurrent);
void pa_connection_kind(int kind, const char* text);
void pa_gen_disconnect();
void pa_gen_set_connection(int dormant);

void pa_gen_prepare_first_half();
void pa_gen_prepare_second_half(const char* text);
void pa_gen_execute();
void pa_describe_target(const char* name, int kind);
void pa_gen_describe();
void pa_in_descriptor(const char* name, int is_sql);
void pa_out_descriptor(const char* name, int is_sql);
void pa_max_items(const char* text);
void pa_gen_allocate_descriptor(const char* descriptor);

void pa_cursor_kind(int flag);
void pa_cursor_declaration_begin();
// what: 0 SELECT, 1 INSERT, 2 EXECUTE PROCEDURE.
int pa_gen_declare_cursor(const parse_loc& loc, int what);
void pa_gen_declare_cursor_for_statement();
int pa_for_update();
void pa_using_written();
void pa_reoptimize();
void pa_gen_open();
void pa_fetch_orientation(int code, const char* position);
void pa_fetch_key_descriptor(const char* name);
void pa_gen_fetch();
void pa_gen_put();
void pa_gen_close();
void pa_gen_flush();
void pa_gen_free();

void pa_item_table_open(const char* descriptor);
void pa_item_number(const char* text);
int pa_get_item(const parse_loc& loc, const char* word, int header);
void pa_item_hostvar();
void pa_item_literal(const char* text, int kind, const char* qualifier);
void pa_item_literal_range(const parse_loc& loc, int kind, const char* qualifier);
int pa_set_item(const parse_loc& loc, const char* word, int header);
int pa_diagnostics_item(const parse_loc& loc, const char* word);
void pa_gen_get_descriptor();
void pa_gen_set_descriptor();
void pa_gen_get_diagnostics();

void pa_whenever_condition(int condition);
void pa_whenever_action(int action, const char* target);
int pa_whenever();

void pa_gen_execute_statement(const parse_loc& loc);
void pa_gen_select_into(const parse_loc& loc);
void pa_gen_procedure_into(const parse_loc& loc);
int pa_procedure_columns();
void pa_ddl_end(const parse_loc& loc, int extension);
// A SET statement of a form the grammar does not know: warning -33210 with
// the word after SET; the statement still goes to the server as text.
void pa_set_unknown(const parse_loc& loc);
void pa_create_begin();
void pa_trigger_begin();
void pa_trigger_end();

// ---- Declarations (stmt_embedded.cc) ----
int pa_struct_code(const char* word);
void pa_decl_qualifier_fields(const char* first, const char* first_precision, const char* last,
                              const char* last_precision);
int pa_decl_qualifier(int code);
int pa_collect_dimension();
void pa_dimension_end();
// An enum body and a prototype's parameter list: collected raw up to the
// closing "}" or ")", then written back.
int pa_collect_enum_body();
void pa_enum_body_end();
int pa_collect_parameters();
void pa_parameters_end();
int pa_decl_initializer();

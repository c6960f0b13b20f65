/* The grammar of one unit: an embedded statement with its ";", a declare-
 * section mark, or a declaration unit (host-variable declarations, typedefs,
 * "#" lines, a lone "{" or "}").
 *
 * In: token codes pushed one at a time by the driver (parse.cc), each with
 * its text and its index in the statement's token list (the location).
 * Out: calls into the statement actions (actions.h), the declaration
 * actions (decl.h), and at the end of each statement its record handed to
 * the statement writer (statement_record.h).
 * What stays true: every action is one call into a named function; a rule
 * reduces before the next token is scanned whenever its state has no other
 * action, so an action that changes a scanner mode (TRIGGER, a subscript's
 * "[") affects the very next token; a statement whose rule is not reduced
 * hands no record over.
 *
 * Statement text: the driver records every token of a statement; a rule
 * that sends SQL text to the server hands its location range to pa_text,
 * after host-variable references have marked their tokens as placeholders
 * and INTO clauses have marked theirs as dropped. Names usable as keywords
 * need no rule of their own: the driver pushes a keyword that the parser
 * cannot take here as IDENTIFIER (the keyword retry). */

%require "3.8"
%define api.pure full
%define api.push-pull push
%define parse.lac full
%define parse.error custom
%define api.value.type {const char*}
%define api.location.type {parse_loc}
%define api.token.prefix {T_}
%locations
/* Every action gets the parse in progress (parse_state.h): its token list,
 * its record and the statement writer. */
%parse-param {parse_state& pst}

/* One conflict, resolved by Bison's default shift: FAR after a structure
 * tag belongs to the structure, not to a declarator that follows ("struct t
 * FAR x;" reads FAR as the structure's; FAR is written back in neither
 * place, so the output is the same). Any other conflict fails the build. */
%expect 1

%code top {
/* 200 usable stack entries: Bison reports the stack full when the 201st
 * entry would be needed, which is the clean failure of the engine. */
#define YYINITDEPTH 201
#define YYMAXDEPTH 201
}

%code requires {
#include "dunlin/sql/actions.h"
}

%code {
#include "dunlin/host/decl.h"
#include "dunlin/host/symtab.h"

static void yyerror(const YYLTYPE* loc, parse_state& pst, const char* message);
}

/* @tokens@ */
/* Bison's "invalid token" needs a code of its own outside the scanner's. */
%token YYUNDEF 599

/* Precedence of the expression and condition operators, weakest first:
 * OR, AND, NOT; then "+" "-"; then "*" "/" "||"; UNITS and the unary signs
 * bind tightest. Every binary operator associates to the left. */
%left KW_OR
%left KW_AND
%precedence KW_NOT
%left "+" "-"
%left "*" "/" "||"
%precedence KW_UNITS
%precedence UNARY

%start unit

%%

/* ---- Units ------------------------------------------------------------- */

unit
    : %empty
    | KW_BEGIN KW_DECLARE KW_SECTION ";"        { pa_begin_declare_section(pst); }
    | KW_END KW_DECLARE KW_SECTION ";"          { pa_end_declare_section(pst); }
    | statement ";"                             { pa_statement_end(pst); }
    | decl_units                                { pa_declaration_unit_end(pst); }
    | "{"                                       { decl_block_open(pa_diag(pst)); }
    | "}"                                       { decl_block_close(pa_diag(pst)); }
    ;

/* A declaration that fails recovers at its own ";", and the next one is
 * parsed at once (yyerrok). The same rule is the statement-level recovery:
 * a unit whose statement failed is "error ;". */
decl_units
    : decl_unit
    | decl_units decl_unit
    ;

decl_unit
    : declaration ";"                           { decl_end(pa_diag(pst)); pa_declaration_end(pst); }
    | HASH_LINE                                 { pa_hash_line(pst, $1); }
    | error ";"                                 { yyerrok; pa_recover(pst); }
    ;

/* ---- Statements ---------------------------------------------------------- */

statement
    : database_statement
    | transaction_statement
    | connection_statement
    | dynamic_statement
    | cursor_statement
    | descriptor_statement
    | whenever_statement
    | select_statement_top
    | dml_statement                             { pa_gen_execute_statement(pst, @1); }
    | lock_statement                            { pa_ext(pst, 1); pa_gen_execute_statement(pst, @1); }
    | set_statement
    | procedure_statement
    | ddl_statement
    | optical_statement                         { pa_ext(pst, 1); pa_gen_execute_statement(pst, @1); }
    ;

/* ---- DATABASE and relatives --------------------------------------------- */

database_statement
    : KW_DATABASE db_operand exclusive_opt      { pa_ext(pst, 1); pa_gen_database(pst, $3 != nullptr); }
    | KW_CLOSE KW_DATABASE                      { pa_ext(pst, 1); pa_write(pst, stmt_kind::close_database); }
    | KW_START KW_DATABASE db_text start_db_log_opt
                                                { pa_ext(pst, 1); pa_gen_execute_statement(pst, @$); }
    | KW_ROLLFORWARD KW_DATABASE db_text        { pa_ext(pst, 1); pa_gen_execute_statement(pst, @$); }
    ;

exclusive_opt
    : %empty                                    { $$ = nullptr; }
    | KW_EXCLUSIVE
    ;

/* The DATABASE statement's name: an operand for the generator. */
db_operand
    : IDENTIFIER                                { pa_db_name(pst, $1, nullptr); }
    | IDENTIFIER "@" IDENTIFIER                 { pa_db_name(pst, $1, $3); }
    | STRING                                    { pa_db_name(pst, $1, nullptr); }
    | hostvar                                   { if (pa_ref_operand_char(pst)) YYERROR; pa_db_name_hostvar(pst); }
    ;

/* A database name inside statement text: a host variable is a placeholder. */
db_text
    : IDENTIFIER
    | IDENTIFIER "@" IDENTIFIER
    | STRING
    | hostvar                                   { if (pa_ref_input(pst, @1, 2)) YYERROR; }
    ;

start_db_log_opt
    : %empty
    | KW_WITH KW_NO KW_LOG
    | KW_WITH KW_LOG KW_IN STRING mode_ansi_opt
    ;

mode_ansi_opt
    : %empty
    | KW_MODE KW_ANSI
    ;

/* ---- Transactions ---------------------------------------------------------- */

transaction_statement
    : KW_BEGIN KW_WORK                          { pa_ext(pst, 1); pa_write(pst, stmt_kind::begin_work); }
    | KW_COMMIT KW_WORK                         { pa_write(pst, stmt_kind::commit_work); }
    | KW_COMMIT                                 { pa_write(pst, stmt_kind::commit_work); }
    | KW_ROLLBACK KW_WORK                       { pa_write(pst, stmt_kind::rollback_work); }
    | KW_ROLLBACK                               { pa_write(pst, stmt_kind::rollback_work); }
    ;

/* ---- Connections ------------------------------------------------------------ */

connection_statement
    : KW_CONNECT KW_TO connect_target concurrent_opt
                                                { pa_ext(pst, 1); pa_gen_connect(pst, $4 != nullptr); }
    | KW_DISCONNECT disconnect_target           { pa_ext(pst, 1); pa_gen_disconnect(pst); }
    | KW_DISCONNECT                             { pa_ext(pst, 1); pa_connection_kind(pst, 3, nullptr); pa_gen_disconnect(pst); }
    | KW_SET KW_CONNECTION set_connection_target dormant_opt
                                                { pa_ext(pst, 1); pa_gen_set_connection(pst, $4 != nullptr); }
    ;

connect_target
    : KW_DEFAULT                                { pa_connect_kind(pst, 1); }
    | name_operand connect_as_opt connect_user_opt
                                                { pa_connect_environment(pst, $1); }
    ;

connect_as_opt
    : %empty
    | KW_AS name_operand                        { pa_connect_name(pst, $2); }
    ;

connect_user_opt
    : %empty
    | KW_USER name_operand connect_using_opt    { pa_connect_user(pst, $2); }
    ;

connect_using_opt
    : %empty
    | KW_USING hostvar                          { if (pa_ref_operand_any(pst)) YYERROR; pa_connect_password(pst, $2); }
    ;

concurrent_opt
    : %empty                                    { $$ = nullptr; }
    | KW_WITH KW_CONCURRENT KW_TRANSACTION
    ;

disconnect_target
    : name_operand                              { pa_connection_kind(pst, 0, $1); }
    | KW_DEFAULT                                { pa_connection_kind(pst, 1, nullptr); }
    | KW_CURRENT                                { pa_connection_kind(pst, 3, nullptr); }
    | KW_ALL                                    { pa_connection_kind(pst, 2, nullptr); }
    ;

set_connection_target
    : name_operand                              { pa_connection_kind(pst, 0, $1); }
    | KW_CURRENT                                { pa_connection_kind(pst, 3, nullptr); }
    | KW_DEFAULT                                { pa_connection_kind(pst, 1, nullptr); }
    ;

dormant_opt
    : %empty                                    { $$ = nullptr; }
    | KW_DORMANT
    ;

/* A connection, database or user name: "text", or the name written without
 * quotes (a database also with "@" and its server). */
name_operand
    : text_operand
    | IDENTIFIER                                { $$ = pa_name_operand(pst, $1, nullptr); }
    | IDENTIFIER "@" IDENTIFIER                 { $$ = pa_name_operand(pst, $1, $3); }
    ;

/* "text": a quoted string or a character host variable, as an operand. */
text_operand
    : STRING                                    { $$ = pa_string_operand(pst, $1); }
    | hostvar                                   { if (pa_ref_operand_char(pst)) YYERROR; $$ = $1; }
    ;

/* ---- Names of cursors and statements ---------------------------------------- */

cursor_name_declaring
    : IDENTIFIER                                { if (pa_name(pst, 0, 1, $1, @1)) YYERROR; }
    | hostvar                                   { if (pa_name_hostvar(pst, 0)) YYERROR; }
    ;

statement_name_declaring
    : IDENTIFIER                                { if (pa_name(pst, 1, 1, $1, @1)) YYERROR; }
    | hostvar                                   { if (pa_name_hostvar(pst, 1)) YYERROR; }
    ;

cursor_name
    : IDENTIFIER                                { if (pa_name(pst, 0, 0, $1, @1)) YYERROR; }
    | hostvar                                   { if (pa_name_hostvar(pst, 0)) YYERROR; }
    ;

statement_name
    : IDENTIFIER                                { if (pa_name(pst, 1, 0, $1, @1)) YYERROR; }
    | hostvar                                   { if (pa_name_hostvar(pst, 1)) YYERROR; }
    ;

any_name
    : IDENTIFIER                                { if (pa_name(pst, 2, 0, $1, @1)) YYERROR; }
    | hostvar                                   { if (pa_name_hostvar(pst, 2)) YYERROR; }
    ;

/* ---- Dynamic SQL ---------------------------------------------------------------- */

dynamic_statement
    : KW_PREPARE statement_name_declaring       { pa_gen_prepare_first_half(pst); }
      KW_FROM text_operand                      { pa_gen_prepare_second_half(pst, $5); }
    | KW_EXECUTE KW_IMMEDIATE text_operand      { pa_ext(pst, 1); pa_write(pst, stmt_kind::execute_immediate, $3); }
    | KW_EXECUTE statement_name execute_clauses { pa_gen_execute(pst); }
    | KW_DESCRIBE statement_name describe_target
                                                { pa_ext(pst, 1); pa_gen_describe(pst); }
    | KW_ALLOCATE KW_DESCRIPTOR desc_operand max_opt
                                                { pa_gen_allocate_descriptor(pst, $3); }
    | KW_DEALLOCATE KW_DESCRIPTOR desc_operand  { pa_write(pst, stmt_kind::deallocate_descriptor, $3); }
    ;

/* INTO and USING in either order: programs are written both ways. */
execute_clauses
    : %empty
    | execute_into execute_using_opt
    | execute_using execute_into_opt
    ;

execute_into_opt
    : %empty
    | execute_into
    ;

execute_into
    : KW_INTO output_list                       { pa_ext(pst, 1); }
    | KW_INTO KW_SQL KW_DESCRIPTOR desc_operand { pa_ext(pst, 3); pa_out_descriptor(pst, $4, 1); }
    | KW_INTO KW_DESCRIPTOR IDENTIFIER          { pa_ext(pst, 3); pa_out_descriptor(pst, $3, 0); }
    ;

execute_using_opt
    : %empty
    | execute_using
    ;

execute_using
    : KW_USING KW_SQL KW_DESCRIPTOR desc_operand
                                                { pa_ext(pst, 1); pa_in_descriptor(pst, $4, 1); }
    | KW_USING KW_DESCRIPTOR IDENTIFIER         { pa_ext(pst, 3); pa_in_descriptor(pst, $3, 0); }
    | KW_USING using_items                      { pa_ext(pst, 1); }
    ;

using_items
    : using_item
    | using_items "," using_item
    ;

using_item
    : hostvar                                   { if (pa_ref_input_list(pst)) YYERROR; }
    | STRING                                    { pa_ext(pst, 2); pa_value_input(pst, $1); }
    ;

describe_target
    : KW_USING KW_SQL KW_DESCRIPTOR desc_operand
                                                { pa_describe_target(pst, $4, 1); }
    | KW_INTO IDENTIFIER                        { pa_ext(pst, 2); pa_describe_target(pst, $2, 0); }
    ;

/* "desc": a descriptor name, a quoted string or a character host variable
 * (without indicator: GET DESCRIPTOR :d :n = COUNT). */
desc_operand
    : IDENTIFIER                                { $$ = pa_descriptor_identifier(pst, $1); }
    | STRING                                    { $$ = pa_string_operand(pst, $1); }
    | hostvar_plain                             { if (pa_ref_operand_char(pst)) YYERROR; $$ = $1; }
    ;

max_opt
    : %empty
    | KW_WITH KW_MAX INTEGER_NUMBER             { pa_max_items(pst, $3); }
    | KW_WITH KW_MAX hostvar                    { if (pa_ref_operand_integer(pst)) YYERROR; pa_max_items(pst, $3); }
    ;

/* ---- Cursors ------------------------------------------------------------------- */

cursor_statement
    : declare_statement
    | KW_OPEN cursor_name open_using_opt reoptimize_opt
                                                { pa_gen_open(pst); }
    | KW_FETCH fetch_orientation cursor_name fetch_target_opt
                                                { pa_gen_fetch(pst); }
    | KW_PUT cursor_name put_from_opt           { pa_ext(pst, 3); pa_gen_put(pst); }
    | KW_CLOSE cursor_name                      { pa_gen_close(pst); }
    | KW_FLUSH cursor_name                      { pa_ext(pst, 1); pa_gen_flush(pst); }
    | KW_FREE any_name                          { pa_ext(pst, 1); pa_gen_free(pst); }
    ;

declare_statement
    : KW_DECLARE cursor_name_declaring scroll_opt KW_CURSOR hold_opt KW_FOR
                                                { pa_cursor_declaration_begin(pst); }
      cursor_body
    ;

scroll_opt
    : %empty
    | KW_SCROLL                                 { pa_cursor_kind(pst, 0x20); }
    ;

hold_opt
    : %empty
    | KW_WITH KW_HOLD                           { pa_ext(pst, 1); pa_cursor_kind(pst, 0x1000); }
    ;

cursor_body
    : select_statement                          { pa_gen_declare_cursor(pst, @1, 0); }
    | insert_statement                          { pa_ext(pst, 1); if (pa_gen_declare_cursor(pst, @1, 1)) YYERROR; }
    | KW_EXECUTE KW_PROCEDURE procedure_call    { pa_ext(pst, 1); pa_gen_declare_cursor(pst, @$, 2); }
    | statement_name                            { pa_ext(pst, 1); pa_gen_declare_cursor_for_statement(pst); }
    ;

open_using_opt
    : %empty
    | KW_USING input_list                       { pa_ext(pst, 1); pa_using_written(pst); }
    | KW_USING KW_SQL KW_DESCRIPTOR desc_operand
                                                { pa_ext(pst, 1); pa_in_descriptor(pst, $4, 1); pa_using_written(pst); }
    | KW_USING KW_DESCRIPTOR IDENTIFIER         { pa_ext(pst, 3); pa_in_descriptor(pst, $3, 0); pa_using_written(pst); }
    ;

reoptimize_opt
    : %empty
    | KW_WITH KW_REOPTIMIZATION                 { pa_ext(pst, 3); pa_reoptimize(pst); }
    ;

input_list
    : hostvar                                   { if (pa_ref_input_list(pst)) YYERROR; }
    | input_list "," hostvar                    { if (pa_ref_input_list(pst)) YYERROR; }
    ;

fetch_orientation
    : %empty                                    { pa_fetch_orientation(pst, 1, nullptr); }
    | KW_NEXT                                   { pa_ext(pst, 2); pa_fetch_orientation(pst, 1, nullptr); }
    | KW_PRIOR                                  { pa_ext(pst, 2); pa_fetch_orientation(pst, 2, nullptr); }
    | KW_PREVIOUS                               { pa_ext(pst, 3); pa_fetch_orientation(pst, 2, nullptr); }
    | KW_FIRST                                  { pa_ext(pst, 2); pa_fetch_orientation(pst, 3, nullptr); }
    | KW_LAST                                   { pa_ext(pst, 2); pa_fetch_orientation(pst, 4, nullptr); }
    | KW_CURRENT                                { pa_ext(pst, 3); pa_fetch_orientation(pst, 5, nullptr); }
    | KW_ABSOLUTE fetch_value                   { pa_ext(pst, 2); pa_fetch_orientation(pst, 6, $2); }
    | KW_RELATIVE fetch_value                   { pa_ext(pst, 2); pa_fetch_orientation(pst, 7, $2); }
    | KW_RELATIVE "+" fetch_value               { pa_ext(pst, 2); pa_fetch_orientation(pst, 7, $3); }
    | KW_RELATIVE "-" fetch_value               { pa_ext(pst, 2); pa_fetch_orientation(pst, 7, pa_negate(pst, $3)); }
    | KW_ROWID EQUAL fetch_value                { pa_ext(pst, 3); pa_fetch_orientation(pst, 8, $3); }
    | KW_KEY fetch_key_values                   { pa_ext(pst, 3); pa_fetch_orientation(pst, 10, nullptr); }
    | KW_KEY EQUAL fetch_key_values             { pa_ext(pst, 3); pa_fetch_orientation(pst, 10, nullptr); }
    | KW_KEY RELOP_RESERVED_1 fetch_key_values  { pa_ext(pst, 3); pa_fetch_orientation(pst, 12, nullptr); }
    | KW_KEY RELOP_RESERVED_2 fetch_key_values  { pa_ext(pst, 3); pa_fetch_orientation(pst, 11, nullptr); }
    ;

/* A FETCH position: an integer, or a host variable (without indicator, so a
 * host-variable cursor name can follow) that goes to the input list. */
fetch_value
    : INTEGER_NUMBER
    | hostvar_plain                             { if (pa_ref_input_list(pst)) YYERROR; $$ = nullptr; }
    ;

fetch_key_values
    : fetch_key_list
    | KW_USING KW_DESCRIPTOR IDENTIFIER         { pa_fetch_key_descriptor(pst, $3); }
    ;

fetch_key_list
    : hostvar_plain                             { if (pa_ref_input_list(pst)) YYERROR; }
    | fetch_key_list "," hostvar_plain          { if (pa_ref_input_list(pst)) YYERROR; }
    ;

fetch_target_opt
    : %empty
    | KW_USING KW_SQL KW_DESCRIPTOR desc_operand
                                                { pa_ext(pst, 1); pa_out_descriptor(pst, $4, 1); }
    | KW_USING KW_DESCRIPTOR IDENTIFIER         { pa_ext(pst, 3); pa_out_descriptor(pst, $3, 0); }
    | KW_INTO output_list
    ;

put_from_opt
    : %empty
    | KW_FROM using_items
    | KW_USING KW_SQL KW_DESCRIPTOR desc_operand
                                                { pa_in_descriptor(pst, $4, 1); }
    | KW_USING KW_DESCRIPTOR IDENTIFIER         { pa_in_descriptor(pst, $3, 0); }
    ;

output_list
    : hostvar                                   { if (pa_ref_output(pst)) YYERROR; }
    | output_list "," hostvar                   { if (pa_ref_output(pst)) YYERROR; }
    ;

/* ---- Descriptors and diagnostics ------------------------------------------------- */

descriptor_statement
    : KW_GET KW_DESCRIPTOR desc_operand         { pa_item_table_open(pst, $3); }
      get_descriptor_body                       { pa_gen_get_descriptor(pst); }
    | KW_SET KW_DESCRIPTOR desc_operand         { pa_ext(pst, 1); pa_item_table_open(pst, $3); }
      set_descriptor_body                       { pa_gen_set_descriptor(pst); }
    | KW_GET KW_DIAGNOSTICS                     { pa_item_table_open(pst, nullptr); }
      diagnostics_body                          { pa_gen_get_diagnostics(pst); }
    ;

get_descriptor_body
    : hostvar EQUAL IDENTIFIER                  { if (pa_get_item(pst, @3, $3, 1)) YYERROR; }
    | KW_VALUE item_number get_items
    ;

get_items
    : get_item
    | get_items "," get_item
    ;

get_item
    : hostvar EQUAL item_word                   { if (pa_get_item(pst, @3, $3, 0)) YYERROR; }
    ;

set_descriptor_body
    : IDENTIFIER EQUAL item_literal             { if (pa_set_item(pst, @1, $1, 1)) YYERROR; }
    | KW_VALUE item_number set_items
    ;

set_items
    : set_item
    | set_items "," set_item
    ;

set_item
    : item_word EQUAL item_literal              { if (pa_set_item(pst, @1, $1, 0)) YYERROR; }
    ;

/* The value of a SET DESCRIPTOR transfer. */
item_literal
    : hostvar                                   { pa_item_hostvar(pst); }
    | STRING                                    { pa_item_literal(pst, $1, 109, nullptr); }
    | INTEGER_NUMBER                            { pa_item_literal(pst, $1, 102, nullptr); }
    | DECIMAL_NUMBER                            { pa_item_literal(pst, $1, 105, nullptr); }
    | "+" INTEGER_NUMBER                        { pa_item_literal(pst, $2, 102, nullptr); }
    | "+" DECIMAL_NUMBER                        { pa_item_literal(pst, $2, 105, nullptr); }
    | "-" INTEGER_NUMBER                        { pa_item_literal(pst, pa_negate(pst, $2), 102, nullptr); }
    | "-" DECIMAL_NUMBER                        { pa_item_literal(pst, pa_negate(pst, $2), 105, nullptr); }
    | KW_DATETIME "(" datetime_text ")" qualifier
                                                { pa_item_literal_range(pst, @3, 112, $5); }
    | KW_INTERVAL "(" datetime_text ")" interval_qualifier
                                                { pa_item_literal_range(pst, @3, 115, $5); }
    ;

diagnostics_body
    : diagnostics_items
    | KW_EXCEPTION item_number diagnostics_items
    ;

diagnostics_items
    : diagnostics_item
    | diagnostics_items "," diagnostics_item
    ;

diagnostics_item
    : hostvar EQUAL item_word                   { if (pa_diagnostics_item(pst, @3, $3)) YYERROR; }
    ;

/* The number after VALUE or EXCEPTION; its host variable takes no indicator,
 * so a ":target" after it is the first target. */
item_number
    : INTEGER_NUMBER                            { pa_item_number(pst, $1); }
    | hostvar_plain                             { if (pa_ref_operand_integer(pst)) YYERROR; pa_item_number(pst, $1); }
    ;

/* Item words are identifiers (every keyword that is no item word here comes
 * as IDENTIFIER through the keyword retry) and the keywords that name items. */
item_word
    : IDENTIFIER
    | KW_LENGTH
    | KW_PRECISION
    | KW_INDICATOR
    ;

/* ---- WHENEVER ------------------------------------------------------------------------- */

whenever_statement
    : KW_WHENEVER whenever_condition whenever_action
                                                { if (pa_whenever(pst)) YYERROR; }
    ;

whenever_condition
    : KW_SQLERROR                               { pa_whenever_condition(pst, 0); }
    | KW_ERROR                                  { pa_ext(pst, 1); pa_whenever_condition(pst, 0); }
    | KW_NOT KW_FOUND                           { pa_whenever_condition(pst, 1); }
    | KW_SQLWARNING                             { pa_ext(pst, 1); pa_whenever_condition(pst, 2); }
    ;

whenever_action
    : KW_CONTINUE                               { pa_whenever_action(pst, 1, nullptr); }
    | KW_STOP                                   { pa_ext(pst, 1); pa_whenever_action(pst, 2, nullptr); }
    | KW_GOTO whenever_label                    { pa_whenever_action(pst, 3, $2); }
    | KW_GO KW_TO whenever_label                { pa_whenever_action(pst, 3, $3); }
    | KW_CALL IDENTIFIER                        { pa_ext(pst, 1); pa_whenever_action(pst, 4, $2); }
    | KW_CALL STRING                            { pa_ext(pst, 1); pa_whenever_action(pst, 4, pa_unquote(pst, $2)); }
    ;

whenever_label
    : ":" IDENTIFIER                            { $$ = $2; }
    | IDENTIFIER                                { pa_ext(pst, 1); }
    ;

/* ---- Host-variable references ------------------------------------------------------ */

/* marker path [indicator]; the value is the reference text. */
hostvar
    : hostvar_plain indicator_opt               { $$ = pa_ref_done(pst); }
    ;

hostvar_plain
    : ref_marker ref_path                       { $$ = pa_ref_done(pst); }
    ;

ref_marker
    : ":"                                       { pa_ref_begin(pst, 0); }
    | "$"                                       { pa_ext(pst, 1); pa_ref_begin(pst, 0); }
    ;

ref_path
    : ref_stars ref_name ref_tail               { pa_ref_path_end(pst); }
    ;

ref_stars
    : %empty
    | ref_stars "*"                             { pa_ref_star(pst); }
    ;

ref_name
    : IDENTIFIER                                { if (pa_ref_name(pst, $1)) YYERROR; }
    ;

ref_tail
    : %empty
    | ref_tail ref_subscript
    | ref_tail "." IDENTIFIER                   { if (pa_ref_member(pst, $2, $3)) YYERROR; }
    | ref_tail "->" IDENTIFIER                  { if (pa_ref_member(pst, $2, $3)) YYERROR; }
    ;

/* The subscript's text is collected raw before the next token is scanned. */
ref_subscript
    : "["                                       { if (pa_ref_subscript(pst)) YYERROR; }
      "]"                                       { pa_ref_subscript_end(pst); }
    ;

indicator_opt
    : %empty
    | indicator_marker ref_path
    | KW_INDICATOR indicator_marker ref_path
    ;

indicator_marker
    : ":"                                       { pa_ref_begin(pst, 1); }
    | "$"                                       { pa_ext(pst, 1); pa_ref_begin(pst, 1); }
    ;

/* ---- Tables and columns ------------------------------------------------------------- */

/* [database-prefix] [owner "."] name */
table
    : table_name                                { $$ = $1; pa_table_name(pst, @1); }
    | db_prefix table_name                      { pa_ext(pst, 1); pa_table_name(pst, @2); }
    ;

table_name
    : IDENTIFIER
    | IDENTIFIER "." IDENTIFIER                 { $$ = $3; }
    | STRING "." IDENTIFIER                     { pa_ext(pst, 1); $$ = $3; }
    ;

db_prefix
    : IDENTIFIER ":"
    | IDENTIFIER "@" IDENTIFIER ":"
    ;

/* [database-prefix] [[owner "."] table "."] column [substring] */
column_ref
    : column_path
    | column_path "[" expr "]"                  { pa_ext(pst, 1); }
    | column_path "[" expr "," expr "]"         { pa_ext(pst, 1); }
    ;

column_path
    : column_parts
    | db_prefix column_parts                    { pa_ext(pst, 1); }
    ;

column_parts
    : IDENTIFIER
    | IDENTIFIER "." IDENTIFIER
    | IDENTIFIER "." IDENTIFIER "." IDENTIFIER
    | STRING "." IDENTIFIER "." IDENTIFIER      { pa_ext(pst, 1); }
    | IDENTIFIER "." KW_ROWID
    ;

column_list
    : IDENTIFIER
    | column_list "," IDENTIFIER
    ;

name_list
    : IDENTIFIER
    | name_list "," IDENTIFIER
    ;

/* ---- SELECT -------------------------------------------------------------------------- */

select_statement_top
    : select_statement                          { pa_gen_select_into(pst, @1); }
    ;

select_statement
    : select_union order_by_opt limit_opt for_update_opt into_temp_opt
    ;

/* The set operations share one level and group to the left. */
select_union
    : select_core
    | select_union set_operation select_core
    | select_union set_operation "(" select_union ")"
    | "(" select_union ")"
    ;

set_operation
    : KW_UNION union_all_opt
    | KW_INTERSECT
    | KW_EXCEPT
    | KW_MINUS                                  { pa_ext(pst, 1); }
    ;

union_all_opt
    : %empty
    | KW_ALL
    ;

/* SKIP n, then FIRST n or LIMIT n, right after SELECT: the rows to pass
 * over and the most to return (the words count rows only before a number
 * or a host variable). */
select_core
    : KW_SELECT select_limits_opt select_quantifier select_items select_into_opt KW_FROM from_list
      where_opt group_by_opt having_opt
    ;

select_limits_opt
    : %empty
    | select_limits                             { pa_ext(pst, 1); }
    ;

select_limits
    : KW_SKIP_ROWS row_count
    | select_first
    | KW_SKIP_ROWS row_count select_first
    ;

select_first
    : KW_FIRST_ROWS row_count
    | KW_LIMIT_ROWS row_count
    ;

/* LIMIT n after the ORDER BY: the most rows to return. */
limit_opt
    : %empty
    | KW_LIMIT_ROWS row_count                   { pa_ext(pst, 1); }
    ;

/* A number of rows: an integer, or an integer host variable (without
 * indicator) that becomes a placeholder of the statement. */
row_count
    : INTEGER_NUMBER
    | hostvar_plain                             { if (pa_ref_operand_integer(pst) || pa_ref_input(pst, @1, 0)) YYERROR; }
    ;

select_quantifier
    : %empty
    | KW_ALL
    | KW_DISTINCT
    | KW_UNIQUE                                 { pa_ext(pst, 1); }
    ;

select_items
    : select_item
    | select_items "," select_item
    ;

select_item
    : "*"
    | star_prefix "*"
    | db_prefix star_prefix "*"                 { pa_ext(pst, 1); }
    | expr
    | expr IDENTIFIER
    | expr KW_AS IDENTIFIER                     { pa_ext(pst, 1); }
    ;

/* t.*, owner.t.*: written out so that the "." after the table's name does
 * not have to choose between a table and a column before it sees "*". */
star_prefix
    : IDENTIFIER "."
    | IDENTIFIER "." IDENTIFIER "."
    | STRING "." IDENTIFIER "."                 { pa_ext(pst, 1); }
    ;

select_into_opt
    : %empty
    | KW_INTO output_list                       { pa_drop(pst, @$); }
    ;

from_list
    : from_item
    | from_list "," from_item
    ;

from_item
    : joined_table
    | KW_OUTER table alias_opt                  { pa_ext(pst, 1); }
    | KW_OUTER "(" from_list ")"                { pa_ext(pst, 1); }
    ;

/* A table, a derived table or a parenthesised join, joined to the left;
 * parentheses hold a join, not a single table. */
joined_table
    : table_primary
    | join_expression
    ;

join_expression
    : joined_table join_kind KW_JOIN table_primary join_condition
    | joined_table KW_CROSS KW_JOIN table_primary
    ;

table_primary
    : table alias_opt
    | "(" select_union ")" derived_alias
    | "(" join_expression ")"
    ;

/* A derived table must be named. */
derived_alias
    : IDENTIFIER
    | KW_AS IDENTIFIER
    ;

join_kind
    : %empty
    | KW_INNER
    | KW_LEFT outer_opt
    | KW_RIGHT outer_opt
    | KW_FULL outer_opt
    ;

outer_opt
    : %empty
    | KW_OUTER
    ;

join_condition
    : KW_ON condition
    | KW_USING "(" column_list ")"
    ;

alias_opt
    : %empty
    | IDENTIFIER
    | KW_AS IDENTIFIER                          { pa_ext(pst, 1); }
    ;

where_opt
    : %empty
    | KW_WHERE condition
    ;

group_by_opt
    : %empty
    | KW_GROUP KW_BY group_items
    ;

group_items
    : group_item
    | group_items "," group_item
    ;

group_item
    : INTEGER_NUMBER                            { pa_ext(pst, 1); }
    | column_ref
    ;

having_opt
    : %empty
    | KW_HAVING condition
    ;

order_by_opt
    : %empty
    | KW_ORDER KW_BY sort_items
    ;

sort_items
    : sort_item
    | sort_items "," sort_item
    ;

sort_item
    : INTEGER_NUMBER asc_opt                    { pa_ext(pst, 1); }
    | column_ref asc_opt
    ;

asc_opt
    : %empty
    | KW_ASC
    ;

for_update_opt
    : %empty
    | KW_FOR KW_UPDATE                          { pa_ext(pst, 1); if (pa_for_update(pst)) YYERROR; }
    | KW_FOR KW_UPDATE KW_OF column_list        { pa_ext(pst, 1); }
    | KW_FOR KW_READ KW_ONLY                    { pa_ext(pst, 1); }
    ;

into_temp_opt
    : %empty
    | KW_INTO KW_TEMP IDENTIFIER                { pa_ext(pst, 1); }
    | KW_INTO KW_TEMP IDENTIFIER KW_WITH KW_NO KW_LOG
                                                { pa_ext(pst, 1); }
    ;

/* ---- INSERT, UPDATE, DELETE -------------------------------------------------------------- */

dml_statement
    : insert_statement
    | update_statement
    | delete_statement
    ;

insert_statement
    : KW_INSERT KW_INTO table insert_columns_opt insert_source
    ;

insert_columns_opt
    : %empty
    | "(" column_list ")"
    ;

insert_source
    : select_core
    | KW_VALUES "(" value_list ")"
    | KW_EXECUTE KW_PROCEDURE procedure_call    { pa_ext(pst, 1); }
    ;

value_list
    : value
    | value_list "," value
    ;

value
    : KW_NULL
    | expr
    ;

update_statement
    : KW_UPDATE table KW_SET update_assignments update_where_opt
    ;

update_assignments
    : assignment_list
    | "(" column_list ")" EQUAL "(" value_list ")"
                                                { pa_ext(pst, 1); }
    | "*" EQUAL "(" value_list ")"              { pa_ext(pst, 1); }
    ;

assignment_list
    : assignment
    | assignment_list "," assignment
    ;

assignment
    : column_path EQUAL value
    ;

update_where_opt
    : %empty
    | KW_WHERE KW_CURRENT KW_OF cursor_name_in_text
    | KW_WHERE condition
    ;

/* WHERE CURRENT OF name: the name stays in the text as written. */
cursor_name_in_text
    : IDENTIFIER                                { pa_reserved_check(pst, @1); }
    ;

delete_statement
    : KW_DELETE KW_FROM table update_where_opt
    ;

/* ---- Expressions ------------------------------------------------------------------------ */

expr
    : literal
    | hostvar                                   { if (pa_ref_input(pst, @1, 0)) YYERROR; }
    | column_ref
    | "(" select_core ")"
    | "(" expr ")"
    | "+" expr %prec UNARY
    | "-" expr %prec UNARY
    | expr "+" expr
    | expr "-" expr
    | expr "*" expr
    | expr "/" expr
    | expr "||" expr
    | expr KW_UNITS datetime_field
    | KW_EXTEND "(" expr ")"                    { pa_ext(pst, 1); }
    | KW_EXTEND "(" expr "," qualifier ")"      { pa_ext(pst, 1); }
    | KW_COUNT "(" "*" ")"
    | KW_COUNT "(" count_quantifier column_ref ")"
    | aggregate "(" aggregate_quantifier expr_list ")"
    | KW_TRIM "(" trim_args ")"
    | date_function                             { pa_ext(pst, 1); }
    | date_function_word
    | KW_MDY
    | KW_MDY "(" expr "," expr "," expr ")"     { pa_ext(pst, 1); }
    | KW_TODAY                                  { pa_ext(pst, 1); }
    | KW_CURRENT                                { pa_ext(pst, 1); }
    | KW_CURRENT qualifier                      { pa_ext(pst, 1); }
    | KW_USER
    | KW_ROWID
    | KW_LABELTOSTRING "(" expr ")"             { pa_ext(pst, 1); }
    | KW_LABELGLB "(" expr "," expr ")"         { pa_ext(pst, 1); }
    | function_call                             { pa_ext(pst, 1); }
    | KW_CASE case_searched else_opt KW_END
    | KW_CASE expr case_simple else_opt KW_END
    | KW_CAST "(" expr KW_AS column_type ")"
    | KW_CAST "(" KW_NULL KW_AS column_type ")"
    ;

/* CASE WHEN condition THEN value ... [ELSE value] END, and the simple form
 * CASE expr WHEN expr THEN value ... */
case_searched
    : KW_WHEN condition KW_THEN value
    | case_searched KW_WHEN condition KW_THEN value
    ;

case_simple
    : KW_WHEN expr KW_THEN value
    | case_simple KW_WHEN expr KW_THEN value
    ;

else_opt
    : %empty
    | KW_ELSE value
    ;

count_quantifier
    : %empty
    | KW_ALL
    | KW_DISTINCT
    | KW_UNIQUE
    ;

aggregate_quantifier
    : %empty
    | KW_ALL
    | KW_DISTINCT
    | KW_UNIQUE
    ;

aggregate
    : KW_AVG | KW_MAX | KW_MIN | KW_SUM | KW_RANGE | KW_MEDIAN | KW_VARIANCE | KW_STDEV
    ;

trim_args
    : expr
    | KW_FROM expr
    | expr KW_FROM expr
    | trim_side KW_FROM expr
    | trim_side expr KW_FROM expr
    ;

trim_side
    : KW_BOTH | KW_TRAILING | KW_LEADING
    ;

/* DATE, DAY, MONTH, YEAR, LENGTH and WEEKDAY with an argument (an extension)
 * or alone (a value of the server). */
date_function
    : date_function_word "(" expr ")"
    ;

date_function_word
    : KW_DATE | KW_DAY | KW_MONTH | KW_YEAR | KW_LENGTH
    ;

function_call
    : IDENTIFIER "(" ")"
    | IDENTIFIER "(" expr_list ")"
    ;

expr_list
    : expr
    | expr_list "," expr
    ;

literal
    : INTEGER_NUMBER
    | DECIMAL_NUMBER
    | STRING                                    { pa_string_literal(pst, $1); }
    | KW_DATETIME "(" datetime_text ")" qualifier
    | KW_INTERVAL "(" datetime_text ")" interval_qualifier
    ;

/* The value between the parentheses of a DATETIME or INTERVAL literal, as
 * "2024-01-31 12:30:05.25". */
datetime_text
    : datetime_piece
    | datetime_text datetime_piece
    ;

datetime_piece
    : INTEGER_NUMBER | DECIMAL_NUMBER | "-" | ":"
    | STRING                                    { pa_string_literal(pst, $1); }
    ;

/* field TO field ["(" integer ")"]; the value is the qualifier's text. */
qualifier
    : datetime_field KW_TO datetime_field       { $$ = pa_range_text(pst, @$); }
    | datetime_field KW_TO datetime_field "(" INTEGER_NUMBER ")"
                                                { $$ = pa_range_text(pst, @$); }
    ;

/* An interval value may also carry the precision of its first field, as in
 * INTERVAL (100:30) HOUR(4) TO MINUTE. */
interval_qualifier
    : qualifier
    | datetime_field "(" INTEGER_NUMBER ")" KW_TO datetime_field
                                                { $$ = pa_range_text(pst, @$); }
    | datetime_field "(" INTEGER_NUMBER ")" KW_TO datetime_field "(" INTEGER_NUMBER ")"
                                                { $$ = pa_range_text(pst, @$); }
    ;

datetime_field
    : KW_YEAR | KW_MONTH | KW_DAY | KW_HOUR | KW_MINUTE | KW_SECOND | KW_FRACTION
    ;

/* ---- Conditions ----------------------------------------------------------------------- */

condition
    : condition KW_OR condition
    | condition KW_AND condition
    | KW_NOT condition
    | "(" condition ")"
    | predicate
    ;

predicate
    : expr KW_IS KW_NULL
    | expr KW_IS KW_NOT KW_NULL
    | KW_EXISTS "(" select_core ")"
    | expr not_opt KW_LIKE expr escape_opt
    | expr not_opt KW_MATCHES expr escape_opt   { pa_ext(pst, 1); }
    | expr not_opt KW_IN "(" select_core ")"
    | expr not_opt KW_IN "(" expr_list ")"
    | expr not_opt KW_BETWEEN expr KW_AND expr
    | expr comparison quantifier_opt expr
    | KW_LABELEQ "(" expr "," expr ")"          { pa_ext(pst, 1); }
    ;

not_opt
    : %empty
    | KW_NOT
    ;

escape_opt
    : %empty
    | KW_ESCAPE STRING                          { pa_string_literal(pst, $2); }
    | KW_ESCAPE hostvar                         { if (pa_ref_input(pst, @2, 0)) YYERROR; }
    ;

comparison
    : EQUAL | RELOP | RELOP_RESERVED_1 | RELOP_RESERVED_2
    ;

quantifier_opt
    : %empty
    | KW_ALL
    | KW_SOME
    | KW_ANY
    ;

/* ---- LOCK, UNLOCK ------------------------------------------------------------------- */

lock_statement
    : KW_LOCK KW_TABLE table KW_IN KW_SHARE KW_MODE
    | KW_LOCK KW_TABLE table KW_IN KW_EXCLUSIVE KW_MODE
    | KW_UNLOCK KW_TABLE table
    ;

/* ---- SET -------------------------------------------------------------------------- */

set_statement
    : set_form_extension                        { pa_ext(pst, 1); pa_gen_execute_statement(pst, @1); }
    | set_form_ansi                             { pa_gen_execute_statement(pst, @1); }
    | set_form_unknown                          { pa_ext(pst, 1); pa_set_unknown(pst, @1); pa_gen_execute_statement(pst, @1); }
    ;

/* A SET statement of a form not known here: its words go to the server as
 * they stand (every keyword arrives as IDENTIFIER through the keyword retry),
 * with a warning; the server decides. */
set_form_unknown
    : KW_SET IDENTIFIER set_words_opt
    | KW_SET KW_ROLE IDENTIFIER set_word set_words_opt
    ;

set_words_opt
    : %empty
    | set_words_opt set_word
    ;

set_word
    : IDENTIFIER
    | STRING
    | INTEGER_NUMBER
    | DECIMAL_NUMBER
    | EQUAL
    | ","
    | "."
    | "("
    | ")"
    | "+"
    | "-"
    | "*"
    | "/"
    ;

set_form_extension
    : KW_SET KW_EXPLAIN on_off
    | KW_SET KW_OPTIMIZATION KW_HIGH
    | KW_SET KW_OPTIMIZATION KW_LOW
    | KW_SET KW_PDQPRIORITY pdq_value
    | KW_SET KW_SKALL on_off_opt
    | KW_SET KW_CHECK KW_ANSI on_off
    | KW_SET KW_LOG
    | KW_SET KW_BUFFERED KW_LOG
    | KW_SET KW_DBPASSWORD KW_TO password_value
    | KW_SET KW_DBPASSWORD KW_FOR text_in_text KW_TO password_value
    | KW_SET KW_ROLE KW_NONE
    | KW_SET KW_ROLE KW_NULL
    | KW_SET KW_ROLE IDENTIFIER
    | KW_SET KW_LOCK KW_MODE KW_TO KW_WAIT
    | KW_SET KW_LOCK KW_MODE KW_TO KW_WAIT INTEGER_NUMBER
    | KW_SET KW_LOCK KW_MODE KW_TO KW_NOT KW_WAIT
    | KW_SET KW_ISOLATION KW_TO isolation_level
    | KW_SET KW_ISOLATION KW_TO isolation_level KW_RETAIN KW_UPDATE KW_LOCKS
    | KW_SET KW_DEBUG KW_FILE KW_TO expr
    | KW_SET KW_DEBUG KW_FILE KW_TO expr KW_WITH KW_APPEND
    | KW_SET KW_TRANSACTION transaction_modes
    | KW_SET object_modes object_targets object_mode_extension
    ;

set_form_ansi
    : KW_SET KW_SESSION KW_AUTHORIZATION KW_TO text_in_text
    | KW_SET KW_SESSION KW_LEVEL KW_TO STRING   { pa_string_literal(pst, $5); }
    | KW_SET KW_SESSION KW_LEVEL KW_TO INTEGER_NUMBER
    | KW_SET KW_DATASKIP KW_ON
    | KW_SET KW_DATASKIP KW_ON dbspace_list
    | KW_SET KW_DATASKIP KW_OFF
    | KW_SET KW_DATASKIP KW_DEFAULT
    | KW_SET object_modes object_targets KW_DEFERRED
    | KW_SET object_modes object_targets KW_IMMEDIATE
    ;

on_off
    : KW_ON | KW_OFF
    ;

on_off_opt
    : %empty | KW_ON | KW_OFF
    ;

pdq_value
    : INTEGER_NUMBER
    | "+" INTEGER_NUMBER
    | "-" INTEGER_NUMBER
    | KW_HIGH | KW_LOW | KW_OFF | KW_DEFAULT
    ;

password_value
    : KW_NULL
    | STRING
    ;

/* "text" inside statement text: a string, or a host variable placeholder. */
text_in_text
    : STRING                                    { pa_string_literal(pst, $1); }
    | hostvar                                   { if (pa_ref_input(pst, @1, 2)) YYERROR; }
    ;

isolation_level
    : KW_DIRTY KW_READ
    | KW_COMMITTED KW_READ
    | KW_REPEATABLE KW_READ
    | KW_CURSOR KW_STABILITY
    ;

transaction_modes
    : transaction_mode
    | transaction_modes "," transaction_mode
    ;

transaction_mode
    : KW_READ KW_WRITE
    | KW_READ KW_ONLY
    | KW_ISOLATION KW_LEVEL transaction_level
    ;

transaction_level
    : KW_READ KW_UNCOMMITTED
    | KW_READ KW_COMMITTED
    | KW_REPEATABLE KW_READ
    | KW_SERIALIZABLE
    ;

object_modes
    : object_kind
    | object_modes "," object_kind
    ;

object_kind
    : KW_INDEXES | KW_TRIGGERS | KW_CONSTRAINTS
    ;

object_targets
    : KW_ALL
    | KW_FOR table
    | table_list
    ;

table_list
    : table
    | table_list "," table
    ;

object_mode_extension
    : KW_ENABLED
    | KW_DISABLED
    | KW_FILTERING
    | KW_FILTERING KW_WITHOUT KW_ERROR
    | KW_FILTERING KW_WITH KW_ERROR
    ;

dbspace_list
    : dbspace
    | dbspace_list "," dbspace
    ;

dbspace
    : IDENTIFIER
    | hostvar                                   { if (pa_ref_input(pst, @1, 0)) YYERROR; }
    ;

/* ---- Procedures ------------------------------------------------------------------- */

procedure_statement
    : KW_EXECUTE KW_PROCEDURE procedure_call    { pa_ext(pst, 1); pa_gen_execute_statement(pst, @$); }
    | KW_EXECUTE KW_PROCEDURE procedure_call KW_INTO output_list
                                                { pa_ext(pst, 1); pa_drop(pst, @4); pa_drop(pst, @5); pa_gen_procedure_into(pst, @$); }
    | KW_EXECUTE KW_PROCEDURE procedure_call KW_INTO column_list
                                                { pa_ext(pst, 1); if (pa_procedure_columns(pst)) YYERROR; }
    | KW_CREATE KW_PROCEDURE KW_FROM procedure_file
                                                { pa_ext(pst, 1); pa_write(pst, stmt_kind::create_procedure_from, $4); }
    ;

procedure_call
    : IDENTIFIER "(" ")"
    | IDENTIFIER "(" expr_list ")"
    ;

procedure_file
    : STRING                                    { $$ = pa_string_operand(pst, $1); }
    | hostvar                                   { if (pa_ref_operand_any(pst)) YYERROR; $$ = $1; }
    ;

/* ---- Optical ------------------------------------------------------------------------ */

optical_statement
    : KW_RESERVE optical_volume INTEGER_NUMBER
    | KW_RELEASE optical_volume INTEGER_NUMBER
    | KW_SET KW_MOUNTING KW_TIMEOUT KW_TO mount_timeout
    ;

optical_volume
    : STRING
    | hostvar                                   { if (pa_ref_input(pst, @1, 2)) YYERROR; }
    ;

/* The timeout's host variable is one "?" whatever its shape. */
mount_timeout
    : hostvar                                   { if (pa_ref_input(pst, @1, 1)) YYERROR; }
    | INTEGER_NUMBER
    | KW_WAIT
    | KW_NOT KW_WAIT
    ;

/* ---- Data definition ------------------------------------------------------------------ */

ddl_statement
    : create_statement                          { pa_ddl_end(pst, @1, 1); }
    | drop_statement                            { pa_ddl_end(pst, @1, 1); }
    | alter_statement                           { pa_ddl_end(pst, @1, 1); }
    | grant_statement                           { pa_ddl_end(pst, @1, 1); }
    | rename_statement                          { pa_ddl_end(pst, @1, 1); }
    | KW_RECOVER KW_TABLE table                 { pa_ddl_end(pst, @$, 1); }
    | update_statistics                         { pa_ddl_end(pst, @1, 1); }
    | violations_statement                      { pa_ddl_end(pst, @1, 0); }
    ;

create_word
    : KW_CREATE                                 { pa_create_begin(pst); }
    ;

create_statement
    : create_word temp_opt KW_TABLE table "(" table_elements ")" table_options
    | create_word temp_opt KW_TABLE KW_IF KW_NOT KW_EXISTS table "(" table_elements ")" table_options
    | create_word KW_SEQUENCE table sequence_options
    | create_word index_unique_opt cluster_opt KW_INDEX table KW_ON table "(" sort_items ")"
      storage_opt fillfactor_opt constraint_mode_opt
    | create_word KW_VIEW table view_columns_opt KW_AS select_core check_option_opt
    | create_word synonym_scope_opt KW_SYNONYM table KW_FOR table
    | create_word KW_DATABASE db_text create_database_options
    | create_word KW_TRIGGER                    { pa_trigger_begin(pst); }
      trigger_definition                        { pa_trigger_end(pst); }
    | create_word KW_OPTICAL KW_CLUSTER table KW_FOR table "(" column_list ")"
      KW_ON "(" column_list ")" clustersize_opt { pa_ext(pst, 1); }
    | create_word KW_AUDIT KW_FOR table KW_IN IDENTIFIER
    | create_word KW_AUDIT KW_FOR table KW_IN STRING
    | create_word KW_ROLE IDENTIFIER
    | create_word KW_ROLE STRING
    ;

temp_opt
    : %empty
    | KW_TEMP
    ;

/* [INCREMENT [BY] n] [START [WITH] n], in either order. */
sequence_options
    : %empty
    | sequence_options sequence_option
    ;

sequence_option
    : KW_INCREMENT sequence_by_opt signed_integer
    | KW_START sequence_with_opt signed_integer
    ;

sequence_by_opt
    : %empty
    | KW_BY
    ;

sequence_with_opt
    : %empty
    | KW_WITH
    ;

signed_integer
    : INTEGER_NUMBER
    | "-" INTEGER_NUMBER
    | "+" INTEGER_NUMBER
    ;

table_elements
    : table_element
    | table_elements "," table_element
    ;

table_element
    : column_definition
    | table_constraint
    ;

/* WITH NO LOG, WITH ROWIDS, storage, EXTENT SIZE, NEXT SIZE, LOCK MODE,
 * each optional, in this order. */
table_options
    : with_options_opt storage_opt extent_opt next_size_opt table_lock_mode_opt
    ;

with_options_opt
    : %empty
    | KW_WITH KW_NO KW_LOG                      { pa_ext(pst, 1); }
    | KW_WITH KW_ROWIDS
    | KW_WITH KW_NO KW_LOG KW_WITH KW_ROWIDS    { pa_ext(pst, 1); }
    ;

extent_opt
    : %empty
    | KW_EXTENT KW_SIZE literal
    ;

next_size_opt
    : %empty
    | KW_NEXT KW_SIZE literal
    ;

/* ALTER TABLE's NEXT SIZE: any literal but an INTERVAL. */
size_literal
    : INTEGER_NUMBER | DECIMAL_NUMBER | STRING
    | KW_DATETIME "(" datetime_text ")" qualifier
    ;

table_lock_mode_opt
    : %empty
    | KW_LOCK KW_MODE lock_granularity
    ;

lock_granularity
    : KW_PAGE
    | KW_PAGE "," KW_ROW
    | KW_ROW
    ;

storage_opt
    : %empty
    | KW_IN STRING
    | KW_IN IDENTIFIER
    | KW_FRAGMENT KW_BY fragment_scheme
    ;

fragment_scheme
    : KW_EXPRESSION fragment_expressions
    | KW_ROUND KW_ROBIN KW_IN dbspace_list
    ;

fragment_expressions
    : fragment_expression
    | fragment_expressions "," fragment_expression
    ;

fragment_expression
    : KW_REMAINDER KW_IN dbspace
    | condition KW_IN dbspace
    ;

index_unique_opt
    : %empty
    | KW_UNIQUE
    | KW_DISTINCT                               { pa_ext(pst, 1); }
    ;

cluster_opt
    : %empty
    | KW_CLUSTER
    ;

fillfactor_opt
    : %empty
    | KW_FILLFACTOR INTEGER_NUMBER
    ;

view_columns_opt
    : %empty
    | "(" column_list ")"
    ;

check_option_opt
    : %empty
    | KW_WITH KW_CHECK KW_OPTION
    ;

synonym_scope_opt
    : %empty
    | KW_PUBLIC
    | KW_PRIVATE
    ;

create_database_options
    : %empty
    | KW_IN dbspace
    | KW_IN dbspace database_log
    | database_log
    | KW_WITH KW_LOG KW_IN STRING mode_ansi_opt
    ;

database_log
    : KW_WITH KW_BUFFERED KW_LOG
    | KW_WITH KW_LOG mode_ansi_opt
    ;

clustersize_opt
    : %empty
    | KW_CLUSTERSIZE INTEGER_NUMBER
    ;

/* Columns and constraints. */
column_definition
    : IDENTIFIER column_type default_opt not_null_opt column_constraints
    ;

column_definition_before
    : column_definition
    | column_definition KW_BEFORE IDENTIFIER
    ;

default_opt
    : %empty
    | KW_DEFAULT default_value
    ;

default_value
    : KW_USER
    | KW_NULL
    | default_signed
    | "+" default_signed
    | "-" default_signed
    | IDENTIFIER
    ;

default_signed
    : KW_TODAY                                  { pa_ext(pst, 1); }
    | KW_CURRENT                                { pa_ext(pst, 1); }
    | KW_CURRENT qualifier                      { pa_ext(pst, 1); }
    | literal
    ;

not_null_opt
    : %empty
    | KW_NOT KW_NULL constraint_name_opt constraint_mode_opt
    ;

column_constraints
    : %empty
    | column_constraints column_constraint
    ;

column_constraint
    : column_constraint_kind constraint_name_opt constraint_mode_opt
    ;

column_constraint_kind
    : KW_UNIQUE
    | KW_DISTINCT
    | KW_PRIMARY KW_KEY
    | KW_REFERENCES table references_columns_opt on_delete_opt
    | KW_CHECK "(" condition ")"
    ;

table_constraint
    : table_constraint_kind constraint_name_opt constraint_mode_opt
    ;

table_constraint_kind
    : KW_CHECK "(" condition ")"
    | KW_PRIMARY KW_KEY "(" column_list ")"
    | KW_UNIQUE "(" column_list ")"
    | KW_DISTINCT "(" column_list ")"
    | KW_FOREIGN KW_KEY "(" column_list ")" KW_REFERENCES table references_columns_opt on_delete_opt
    ;

references_columns_opt
    : %empty
    | "(" column_list ")"
    ;

on_delete_opt
    : %empty
    | KW_ON KW_DELETE KW_CASCADE
    ;

constraint_name_opt
    : %empty
    | KW_CONSTRAINT constraint_name             { pa_ext(pst, 1); }
    ;

constraint_name
    : IDENTIFIER
    | IDENTIFIER "." IDENTIFIER
    | STRING "." IDENTIFIER
    ;

constraint_mode_opt
    : %empty
    | constraint_mode
    ;

constraint_mode
    : KW_ENABLED
    | KW_DISABLED
    | KW_FILTERING
    | KW_FILTERING KW_WITHOUT KW_ERROR
    | KW_FILTERING KW_WITH KW_ERROR
    ;

column_type
    : KW_DATE
    | KW_SMALLFLOAT                             { pa_ext(pst, 1); }
    | KW_REAL
    | KW_SMALLINT
    | KW_INT
    | KW_INTEGER
    | char_type
    | char_type "(" INTEGER_NUMBER ")"
    | KW_DOUBLE KW_PRECISION
    | KW_FLOAT
    | KW_FLOAT "(" INTEGER_NUMBER ")"
    | numeric_type
    | numeric_type "(" INTEGER_NUMBER ")"
    | numeric_type "(" INTEGER_NUMBER "," INTEGER_NUMBER ")"
    | KW_SERIAL                                 { pa_ext(pst, 1); }
    | KW_SERIAL "(" INTEGER_NUMBER ")"          { pa_ext(pst, 1); }
    | KW_INT8                                   { pa_ext(pst, 1); }
    | KW_BIGINT
    | KW_SERIAL8                                { pa_ext(pst, 1); }
    | KW_SERIAL8 "(" INTEGER_NUMBER ")"         { pa_ext(pst, 1); }
    | KW_BIGSERIAL                              { pa_ext(pst, 1); }
    | KW_BIGSERIAL "(" INTEGER_NUMBER ")"       { pa_ext(pst, 1); }
    | KW_BOOLEAN
    | KW_LVARCHAR                               { pa_ext(pst, 1); }
    | KW_LVARCHAR "(" INTEGER_NUMBER ")"        { pa_ext(pst, 1); }
    | blob_type                                 { pa_ext(pst, 1); }
    | blob_type KW_IN IDENTIFIER                { pa_ext(pst, 1); }
    | blob_type KW_IN STRING                    { pa_ext(pst, 1); }
    | blob_type KW_IN KW_TABLE                  { pa_ext(pst, 1); }
    | varchar_type "(" INTEGER_NUMBER ")"
    | varchar_type "(" INTEGER_NUMBER "," INTEGER_NUMBER ")"
    | KW_DATETIME datetime_field KW_TO datetime_field
                                                { pa_ext(pst, 1); }
    | KW_DATETIME datetime_field KW_TO datetime_field "(" INTEGER_NUMBER ")"
                                                { pa_ext(pst, 1); }
    | KW_INTERVAL interval_start KW_TO datetime_field
                                                { pa_ext(pst, 1); }
    | KW_INTERVAL interval_start KW_TO datetime_field "(" INTEGER_NUMBER ")"
                                                { pa_ext(pst, 1); }
    ;

char_type
    : KW_CHAR | KW_CHARACTER | KW_NCHAR
    ;

numeric_type
    : KW_MONEY                                  { pa_ext(pst, 1); }
    | KW_NUMERIC | KW_DEC | KW_DECIMAL
    ;

blob_type
    : KW_BYTE | KW_TEXT
    ;

varchar_type
    : KW_VARCHAR | KW_NVARCHAR
    | KW_CHAR KW_VARYING
    | KW_CHARACTER KW_VARYING
    ;

interval_start
    : datetime_field
    | datetime_field "(" INTEGER_NUMBER ")"
    ;

/* Triggers: from TRIGGER to the end of the statement no host variable may
 * appear, and the scanner may return ACTION_COMMA. */
trigger_definition
    : IDENTIFIER trigger_event KW_ON table referencing_opt trigger_timing trigger_state_opt
    ;

trigger_event
    : KW_INSERT
    | KW_DELETE
    | KW_UPDATE
    | KW_UPDATE KW_OF column_list
    ;

referencing_opt
    : %empty
    | KW_REFERENCING KW_OLD as_opt IDENTIFIER
    | KW_REFERENCING KW_OLD as_opt IDENTIFIER KW_NEW as_opt IDENTIFIER
    | KW_REFERENCING KW_NEW as_opt IDENTIFIER
    | KW_REFERENCING KW_NEW as_opt IDENTIFIER KW_OLD as_opt IDENTIFIER
    ;

as_opt
    : %empty
    | KW_AS
    ;

trigger_timing
    : before_actions_opt for_each_row_opt after_actions_opt
    ;

before_actions_opt
    : %empty
    | KW_BEFORE trigger_actions
    ;

for_each_row_opt
    : %empty
    | KW_FOR KW_EACH KW_ROW trigger_actions
    ;

after_actions_opt
    : %empty
    | KW_AFTER trigger_actions
    ;

trigger_state_opt
    : %empty
    | KW_ENABLED
    | KW_DISABLED
    ;

trigger_actions
    : trigger_group
    | trigger_actions "," trigger_group
    ;

trigger_group
    : "(" trigger_statements ")"
    | KW_WHEN "(" condition ")" "(" trigger_statements ")"
    ;

trigger_statements
    : trigger_statement
    | trigger_statements ACTION_COMMA trigger_statement
    ;

trigger_statement
    : insert_statement
    | update_statement
    | delete_statement
    | KW_EXECUTE KW_PROCEDURE procedure_call
    | KW_EXECUTE KW_PROCEDURE procedure_call KW_INTO column_list
    | KW_EXECUTE KW_PROCEDURE procedure_call KW_INTO output_list
    ;

drop_statement
    : KW_DROP KW_TABLE table drop_behaviour_opt
    | KW_DROP KW_TABLE KW_IF KW_EXISTS table drop_behaviour_opt
    | KW_DROP KW_VIEW KW_IF KW_EXISTS table drop_behaviour_opt
    | KW_DROP KW_INDEX KW_IF KW_EXISTS table
    | KW_DROP KW_SEQUENCE table
    | KW_DROP KW_SEQUENCE KW_IF KW_EXISTS table
    | KW_DROP KW_VIEW table drop_behaviour_opt
    | KW_DROP KW_INDEX table
    | KW_DROP KW_SYNONYM table
    | KW_DROP KW_PROCEDURE table
    | KW_DROP KW_TRIGGER table                  { pa_trigger_end(pst); }
    | KW_DROP KW_AUDIT KW_FOR table
    | KW_DROP KW_OPTICAL KW_CLUSTER table       { pa_ext(pst, 1); }
    | KW_DROP KW_DATABASE db_text
    | KW_DROP KW_DATABASE db_text KW_USING KW_DBPASSWORD password_value
    | KW_DROP KW_ROLE IDENTIFIER
    | KW_DROP KW_ROLE STRING
    ;

drop_behaviour_opt
    : %empty
    | KW_CASCADE
    | KW_RESTRICT
    ;

alter_statement
    : KW_ALTER KW_TABLE table table_changes
    | KW_ALTER KW_INDEX table KW_TO KW_CLUSTER
    | KW_ALTER KW_INDEX table KW_TO KW_NOT KW_CLUSTER
    | KW_ALTER KW_OPTICAL KW_CLUSTER table clustersize_opt
                                                { pa_ext(pst, 1); }
    | KW_ALTER KW_FRAGMENT KW_ON KW_TABLE table fragment_change
    | KW_ALTER KW_FRAGMENT KW_ON KW_INDEX table fragment_change
    ;

table_changes
    : table_change
    | table_changes "," table_change
    ;

table_change
    : KW_ADD KW_ROWIDS                          { pa_ext(pst, 1); }
    | KW_DROP KW_ROWIDS                         { pa_ext(pst, 1); }
    | KW_ADD "(" added_columns ")"
    | KW_ADD column_definition_before
    | KW_ADD KW_CONSTRAINT table_constraint     { pa_ext(pst, 1); }
    | KW_ADD KW_CONSTRAINT "(" table_constraints ")"
                                                { pa_ext(pst, 1); }
    | KW_DROP "(" name_list ")"
    | KW_DROP column_ref
    | KW_DROP KW_CONSTRAINT table               { pa_ext(pst, 1); }
    | KW_DROP KW_CONSTRAINT "(" constraint_names ")"
                                                { pa_ext(pst, 1); }
    | KW_MODIFY "(" modified_columns ")"
    | KW_MODIFY column_definition
    | KW_MODIFY KW_NEXT KW_SIZE size_literal
    | KW_NEXT KW_SIZE size_literal
    | KW_MODIFY KW_LOCK KW_MODE "(" lock_granularity ")"
    | KW_LOCK KW_MODE "(" lock_granularity ")"
    ;

added_columns
    : column_definition_before
    | added_columns "," column_definition_before
    ;

modified_columns
    : column_definition
    | modified_columns "," column_definition
    ;

table_constraints
    : table_constraint
    | table_constraints "," table_constraint
    ;

constraint_names
    : constraint_name
    | constraint_names "," constraint_name
    ;

fragment_change
    : KW_ADD dbspace
    | KW_ADD fragment_expression
    | KW_ADD fragment_expression KW_BEFORE dbspace
    | KW_ADD fragment_expression KW_AFTER dbspace
    | KW_DROP dbspace
    | KW_INIT rowids_opt KW_IN dbspace
    | KW_INIT rowids_opt KW_FRAGMENT KW_BY fragment_scheme
    | KW_DETACH dbspace table
    | KW_ATTACH attach_list
    | KW_MODIFY fragment_modifications
    ;

rowids_opt
    : %empty
    | KW_WITH KW_ROWIDS
    ;

attach_list
    : attach_item
    | attach_list "," attach_item
    ;

attach_item
    : table
    | table KW_AS KW_REMAINDER
    | table KW_AS condition
    | table KW_AS condition KW_BEFORE dbspace
    | table KW_AS condition KW_AFTER dbspace
    ;

fragment_modifications
    : dbspace KW_TO fragment_expression
    | fragment_modifications "," dbspace KW_TO fragment_expression
    ;

/* Every form ends with the optional WITH GRANT OPTION and AS grantor, after
 * TO or FROM alike. */
grant_statement
    : KW_GRANT privileges KW_ON table KW_TO grantees grant_tail
    | KW_GRANT database_privilege KW_TO grantees grant_tail
    | KW_GRANT IDENTIFIER KW_TO grantees grant_tail
    | KW_GRANT KW_EXECUTE KW_ON IDENTIFIER KW_TO grantees grant_tail
    | KW_GRANT KW_FRAGMENT fragment_privileges KW_ON table "(" dbspace_list ")" KW_TO grantees
      grant_tail                                { pa_ext(pst, 1); }
    | KW_REVOKE privileges KW_ON table KW_FROM grantees grant_tail
    | KW_REVOKE database_privilege KW_FROM grantees grant_tail
    | KW_REVOKE IDENTIFIER KW_FROM grantees grant_tail
    | KW_REVOKE KW_EXECUTE KW_ON IDENTIFIER KW_FROM grantees grant_tail
    | KW_REVOKE KW_FRAGMENT fragment_privileges KW_ON table "(" dbspace_list ")" KW_FROM grantees
      grant_tail                                { pa_ext(pst, 1); }
    ;

grant_tail
    : grant_option_opt grantor_opt
    ;

privileges
    : KW_ALL                                    { pa_ext(pst, 1); }
    | KW_ALL KW_PRIVILEGES                      { pa_ext(pst, 1); }
    | privilege_list
    ;

privilege_list
    : privilege
    | privilege_list "," privilege
    ;

privilege
    : KW_INSERT
    | KW_INDEX                                  { pa_ext(pst, 1); }
    | KW_DELETE
    | KW_ALTER                                  { pa_ext(pst, 1); }
    | KW_SELECT
    | KW_SELECT "(" column_list ")"
    | KW_UPDATE
    | KW_UPDATE "(" column_list ")"
    | KW_REFERENCES
    | KW_REFERENCES "(" column_list ")"
    ;

database_privilege
    : KW_RESOURCE | KW_DBA | KW_CONNECT
    ;

fragment_privileges
    : KW_ALL
    | fragment_privilege_list
    ;

fragment_privilege_list
    : fragment_privilege
    | fragment_privilege_list "," fragment_privilege
    ;

fragment_privilege
    : KW_INSERT | KW_UPDATE | KW_DELETE
    ;

grantees
    : KW_PUBLIC
    | user_list
    ;

user_list
    : grantee
    | user_list "," grantee
    ;

grantee
    : IDENTIFIER | STRING
    ;

grant_option_opt
    : %empty
    | KW_WITH KW_GRANT KW_OPTION
    ;

grantor_opt
    : %empty
    | KW_AS grantee
    ;

rename_statement
    : KW_RENAME KW_TABLE table KW_TO IDENTIFIER password_opt
    | KW_RENAME KW_COLUMN column_path KW_TO IDENTIFIER password_opt
    | KW_RENAME KW_DATABASE IDENTIFIER KW_TO IDENTIFIER password_opt
    ;

password_opt
    : %empty
    | KW_USING KW_DBPASSWORD password_value
    ;

update_statistics
    : KW_UPDATE KW_STATISTICS statistics_body
    ;

statistics_body
    : statistics_rest
    | statistics_mode statistics_rest
    | statistics_mode statistics_table statistics_rest
    | statistics_table statistics_rest
    | KW_FOR KW_PROCEDURE
    | KW_FOR KW_PROCEDURE IDENTIFIER
    ;

statistics_mode
    : KW_LOW | KW_MEDIUM | KW_HIGH
    ;

statistics_table
    : KW_FOR KW_TABLE
    | KW_FOR KW_TABLE table
    | KW_FOR KW_TABLE table "(" column_list ")"
    ;

statistics_rest
    : resolution_opt distributions_only_opt drop_distributions_opt
    ;

resolution_opt
    : %empty
    | KW_RESOLUTION resolution_number
    | KW_RESOLUTION resolution_number resolution_number
    ;

resolution_number
    : INTEGER_NUMBER | DECIMAL_NUMBER
    ;

distributions_only_opt
    : %empty
    | KW_DISTRIBUTIONS KW_ONLY
    ;

drop_distributions_opt
    : %empty
    | KW_DROP KW_DISTRIBUTIONS
    ;

violations_statement
    : KW_START KW_VIOLATIONS KW_TABLE KW_FOR table violations_using_opt violations_max_opt
    | KW_STOP KW_VIOLATIONS KW_TABLE KW_FOR table
    ;

violations_using_opt
    : %empty
    | KW_USING table "," table
    ;

violations_max_opt
    : %empty
    | KW_MAX KW_ROWS INTEGER_NUMBER
    ;

/* ---- Host-variable declarations ------------------------------------------------------ */

declaration
    : decl_start decl_prefix type_specifier type_qualifiers_after declarators_opt
    | decl_start KW_TYPEDEF                     { decl_typedef(); }
      type_qualifiers_before type_specifier type_qualifiers_after typedef_declarators_opt
    ;

/* A typedef takes no initializer. */
typedef_declarators_opt
    : %empty
    | declarators
    ;

decl_start
    : %empty                                    { decl_begin(); }
    ;

/* PARAMETER, a storage class, CONST and VOLATILE, in any order; each is
 * written where it stands (PARAMETER is not written). */
decl_prefix
    : %empty
    | decl_prefix decl_prefix_word
    ;

decl_prefix_word
    : KW_PARAMETER                              { if (decl_parameter(pa_diag(pst))) YYERROR; }
    | storage_decl
    | qualifier_decl
    ;

type_qualifiers_before
    : %empty
    | type_qualifiers_before qualifier_decl
    ;

/* CONST or VOLATILE after the type words, as in "char const *p". */
type_qualifiers_after
    : %empty
    | type_qualifiers_after KW_CONST            { decl_type_qualifier_after($2); }
    | type_qualifiers_after KW_VOLATILE         { decl_type_qualifier_after($2); }
    ;

storage_decl
    : KW_REGISTER                               { decl_storage_class(storage_register, $1); }
    | KW_EXTERN                                 { decl_storage_class(storage_extern, $1); }
    | KW_STATIC                                 { decl_storage_class(storage_static, $1); }
    | KW_AUTO                                   { decl_storage_class(storage_auto, $1); }
    | at_string                                 { decl_storage_string($1); }
    ;

at_string
    : "@" "(" STRING ")"                        { $$ = $3; }
    ;

qualifier_decl
    : KW_VOLATILE                               { decl_type_qualifier($1); }
    | KW_CONST                                  { decl_type_qualifier($1); }
    ;

type_specifier
    : KW_CHAR                                   { decl_type_basic(host_char, nullptr); }
    | KW_SHORT                                  { decl_type_basic(host_short, nullptr); }
    | KW_SHORT KW_INT                           { decl_type_basic(host_short, "short int"); }
    | KW_LONG                                   { decl_type_basic(host_long, nullptr); }
    | KW_LONG KW_INT                            { decl_type_basic(host_long, "long int"); }
    | KW_INT                                    { decl_type_basic(host_int, nullptr); }
    | sign_word                                 { decl_type_basic(host_int, $1); }
    | sign_word KW_INT                          { decl_type_basic(host_int, pa_range_text(pst, @$)); }
    | sign_word KW_CHAR                         { decl_type_basic(host_char, pa_range_text(pst, @$)); }
    | sign_word KW_SHORT                        { decl_type_basic(host_short, pa_range_text(pst, @$)); }
    | sign_word KW_SHORT KW_INT                 { decl_type_basic(host_short, pa_range_text(pst, @$)); }
    | sign_word KW_LONG                         { decl_type_basic(host_long, pa_range_text(pst, @$)); }
    | sign_word KW_LONG KW_INT                  { decl_type_basic(host_long, pa_range_text(pst, @$)); }
    | KW_LONG KW_LONG                           { decl_type_basic(host_int8, "long long"); }
    | KW_LONG KW_LONG KW_INT                    { decl_type_basic(host_int8, "long long int"); }
    | sign_word KW_LONG KW_LONG                 { decl_type_basic(host_int8, pa_range_text(pst, @$)); }
    | sign_word KW_LONG KW_LONG KW_INT          { decl_type_basic(host_int8, pa_range_text(pst, @$)); }
    | KW_INT8                                   { decl_type_basic(host_int8, nullptr); }
    | KW_BIGINT                                 { decl_type_basic(host_int8, nullptr); }
    | KW_BOOLEAN                                { decl_type_basic(host_boolean, nullptr); }
    | KW_LVARCHAR                               { decl_type_basic(host_lvarchar, nullptr); }
    | KW_VOID                                   { decl_type_basic(host_void, nullptr); }
    | enum_specifier
    | KW_FLOAT                                  { decl_type_basic(host_float, nullptr); }
    | KW_DOUBLE                                 { decl_type_basic(host_double, nullptr); }
    | KW_DECIMAL                                { if (decl_type_decimal(pa_diag(pst), host_decimal, nullptr, nullptr)) YYERROR; }
    | KW_DECIMAL "(" INTEGER_NUMBER ")"         { if (decl_type_decimal(pa_diag(pst), host_decimal, $3, nullptr)) YYERROR; }
    | KW_DECIMAL "(" INTEGER_NUMBER "," INTEGER_NUMBER ")"
                                                { if (decl_type_decimal(pa_diag(pst), host_decimal, $3, $5)) YYERROR; }
    | KW_MONEY                                  { if (decl_type_decimal(pa_diag(pst), host_money, nullptr, nullptr)) YYERROR; }
    | KW_MONEY "(" INTEGER_NUMBER ")"           { if (decl_type_decimal(pa_diag(pst), host_money, $3, nullptr)) YYERROR; }
    | KW_MONEY "(" INTEGER_NUMBER "," INTEGER_NUMBER ")"
                                                { if (decl_type_decimal(pa_diag(pst), host_money, $3, $5)) YYERROR; }
    | KW_DEC_T                                  { decl_type_basic(host_decimal, "dec_t"); }
    | KW_FIXCHAR                                { decl_type_basic(host_fixchar, nullptr); }
    | KW_STRING                                 { decl_type_basic(host_string, nullptr); }
    | KW_VARCHAR                                { decl_type_basic(host_varchar, nullptr); }
    | KW_DATE                                   { decl_type_basic(host_date, nullptr); }
    | KW_DATETIME                               { decl_type_basic(host_datetime, nullptr); }
    | KW_DATETIME decl_qualifier                { if (pa_decl_qualifier(pst, host_datetime)) YYERROR; }
    | KW_DTIME_T                                { decl_type_basic(host_datetime, "dtime_t"); }
    | KW_INTERVAL                               { decl_type_basic(host_interval, nullptr); }
    | KW_INTERVAL interval_decl_qualifier       { if (pa_decl_qualifier(pst, host_interval)) YYERROR; }
    | KW_INTRVL_T                               { decl_type_basic(host_interval, "intrvl_t"); }
    | KW_LOCATOR                                { decl_type_basic(host_locator, nullptr); }
    | KW_LOC_T                                  { decl_type_basic(host_locator, "loc_t"); }
    | KW_FILE                                   { decl_type_basic(host_file, nullptr); }
    | IDENTIFIER                                { if (decl_type_name(pa_diag(pst), $1)) YYERROR; }
    | struct_specifier
    ;

/* field TO field, field TO FRACTION "(" n ")", and for an interval also a
 * precision on the first field: field "(" n ")" TO field. */
decl_qualifier
    : datetime_field KW_TO datetime_field
                                                { pa_decl_qualifier_fields(pst, $1, nullptr, $3, nullptr); }
    | datetime_field KW_TO KW_FRACTION "(" INTEGER_NUMBER ")"
                                                { pa_decl_qualifier_fields(pst, $1, nullptr, $3, $5); }
    ;

interval_decl_qualifier
    : decl_qualifier
    | datetime_field "(" INTEGER_NUMBER ")" KW_TO datetime_field
                                                { pa_decl_qualifier_fields(pst, $1, $3, $6, nullptr); }
    | datetime_field "(" INTEGER_NUMBER ")" KW_TO KW_FRACTION "(" INTEGER_NUMBER ")"
                                                { pa_decl_qualifier_fields(pst, $1, $3, $6, $8); }
    ;

sign_word
    : KW_UNSIGNED
    | KW_SIGNED
    ;

/* enum [tag] [{ enumerators }]: an int; the body is copied as written. */
enum_specifier
    : enum_tagged
    | enum_tagged enum_body
    | enum_untagged enum_body
    ;

enum_tagged
    : KW_ENUM IDENTIFIER                        { decl_type_enum($2); }
    ;

/* An enum without a tag must have a body. */
enum_untagged
    : KW_ENUM                                   { decl_type_enum(nullptr); }
    ;

enum_body
    : "{"                                       { if (pa_collect_enum_body(pst)) YYERROR; }
      "}"                                       { pa_enum_body_end(pst); }
    ;

struct_specifier
    : struct_tagged                             { if (decl_struct_reference(pa_diag(pst))) YYERROR; }
    | struct_tagged KW_FAR                      { if (decl_struct_reference(pa_diag(pst))) YYERROR; }
    | struct_tagged struct_body
    | struct_tagged KW_FAR struct_body
    | struct_untagged far_opt struct_body
    ;

struct_body
    : "{"                                       { if (decl_struct_open(pa_diag(pst))) YYERROR; }
      members "}"                               { if (decl_struct_close()) YYERROR; }
    ;

far_opt
    : %empty
    | KW_FAR
    ;

/* A structure without a tag must have a body. */
struct_untagged
    : struct_word                               { decl_struct_head(pa_struct_code(pst, $1), nullptr, nullptr); }
    | struct_word at_string                     { decl_struct_head(pa_struct_code(pst, $1), $2, nullptr); }
    ;

struct_tagged
    : struct_word IDENTIFIER                    { decl_struct_head(pa_struct_code(pst, $1), nullptr, $2); }
    | struct_word at_string IDENTIFIER          { decl_struct_head(pa_struct_code(pst, $1), $2, $3); }
    ;

struct_word
    : KW_STRUCT
    | KW_UNION
    ;

members
    : member
    | members member
    ;

member
    : member_start type_qualifiers_before type_specifier type_qualifiers_after
      member_declarators_opt ";"                { decl_member_end(); }
    ;

member_start
    : %empty                                    { decl_member_begin(); }
    ;

member_declarators_opt
    : %empty
    | member_declarators
    ;

member_declarators
    : declarator                                { if (decl_declarator_end(pa_diag(pst), 0)) YYERROR; }
    | member_declarators "," declarator         { if (decl_declarator_end(pa_diag(pst), 0)) YYERROR; }
    ;

/* Declarators; after "=" the rest of the declaration is copied raw. */
declarators_opt
    : %empty
    | declarators
    | declarators EQUAL initializer
    ;

declarators
    : declarator_done
    | declarators "," declarator_done
    ;

declarator_done
    : declarator                                { if (decl_declarator_end(pa_diag(pst), yychar == T_EQUAL)) YYERROR; }
    ;

initializer
    : %empty                                    { if (pa_decl_initializer(pst)) YYERROR; }
    ;

declarator
    : declarator_begin declarator_at_opt far_decl_opt declarator_stars IDENTIFIER
                                                { decl_declarator_name($5); }
      dimensions function_opt
    ;

/* A function's parameter list: the declaration is a prototype, written back
 * and entered nowhere. */
function_opt
    : %empty
    | "("                                       { if (pa_collect_parameters(pst)) YYERROR; }
      ")"                                       { pa_parameters_end(pst); }
    ;

declarator_begin
    : %empty                                    { decl_declarator_begin(); }
    ;

declarator_at_opt
    : %empty
    | at_string                                 { decl_declarator_at($1); }
    ;

far_decl_opt
    : %empty
    | KW_FAR
    ;

declarator_stars
    : %empty
    | declarator_stars "*"                      { decl_declarator_star(); }
      pointer_qualifiers
    ;

/* CONST or VOLATILE after a "*": the pointer itself is constant. */
pointer_qualifiers
    : %empty
    | pointer_qualifiers KW_CONST               { decl_declarator_qualifier($2); }
    | pointer_qualifiers KW_VOLATILE            { decl_declarator_qualifier($2); }
    ;

dimensions
    : %empty
    | dimensions "["                            { if (pa_collect_dimension(pst)) YYERROR; }
      "]"                                       { pa_dimension_end(pst); }
    ;

%%

/* ---- Engine ---------------------------------------------------------------- */

#include "dunlin/base/diag.h"
#include "dunlin/sql/parse_state.h"
#include "dunlin/sql/xesql_engine.h"

/* A syntax error: -33070 when no look-ahead was read, else -33051 with the
 * look-ahead's text (at the end of the unit, the last token's). */
static int yyreport_syntax_error(const yypcontext_t* ctx, parse_state& pst) {
    if (yypcontext_token(ctx) == YYSYMBOL_YYEMPTY || !pst.have_token)
        diag_error(pa_diag(pst), msg(dm_statement_ends_early));
    else
        diag_error(pa_diag(pst), msg(dm_syntax_error), pst.current_text);
    return 0;
}

void xesql_report_overflow(const parse_state& pst) {
    if (pst.have_token)
        diag_error(pa_diag(pst), msg(dm_syntax_error), pst.current_text);
    else
        diag_error(pa_diag(pst), msg(dm_statement_ends_early));
}

/* Bison's only other message: the stack is full (or memory ran out). */
static void yyerror(const YYLTYPE*, parse_state& pst, const char*) { xesql_report_overflow(pst); }

xesql_parser* xesql_new() { return yypstate_new(); }

void xesql_delete(xesql_parser* parser) { yypstate_delete(parser); }

int xesql_push(xesql_parser* parser, parse_state& pst, int code, const char* text, int index) {
    YYSTYPE value = text;
    YYLTYPE loc{index, index};
    return yypush_parse(parser, code, &value, &loc, pst);
}

int xesql_depth(const xesql_parser* parser) {
    return static_cast<int>(parser->yyssp - parser->yyss) + 1;
}

int xesql_acceptable(xesql_parser* parser, int code) {
    yysymbol_kind_t symbol = YYTRANSLATE(code);
    return yy_lac(parser->yyesa, &parser->yyes, &parser->yyes_capacity, parser->yyssp, symbol) == 0;
}

// The statement generators the grammar calls once it has reduced an embedded
// statement (after the statement text has been collected). Each writes one
// statement block: declarations, binding tables, the runtime call and the
// WHENEVER epilogue, in the style chosen by thread_safe (static initialized
// data with address fix-ups, or automatic data filled by runtime calls).
// Generators that take reference lists empty them (free_ref_list) before
// they return; descriptor operands are only read.
#pragma once

#include "dunlin/codegen/operands.h"

// --- Static statements, transactions and connections --------------------
// INSERT, UPDATE, DELETE, DDL, EXECUTE PROCEDURE without INTO, ...: _iqstmnt.
void gen_execute_statement(sym_list* in);
// Singleton SELECT ... INTO: _iqslct.
void gen_select_into(sym_list* in, sym_list* out);
// EXECUTE PROCEDURE ... INTO: _iqexproc.
void gen_execute_procedure_into(sym_list* in, sym_list* out);
// CREATE PROCEDURE FROM file: the file operand (literal or host expression).
void gen_create_procedure_from(const char* file);
// DATABASE name [EXCLUSIVE]: a quoted name becomes a double-quoted C literal.
void gen_database(const char* name, int exclusive);
void gen_close_database();
void gen_begin_work();
void gen_commit_work();
void gen_rollback_work();
// CONNECT: kind 0 a named environment, 1 DEFAULT; null or empty operands are
// written "(char *) 0".
void gen_connect(int kind, const char* environment, const char* connection, const char* user,
                 const char* password, int concurrent);
// DISCONNECT: kind 0 named, 1 DEFAULT, 2 ALL, 3 CURRENT.
void gen_disconnect(int kind, const char* connection);
// SET CONNECTION: kind 0 named, 1 DEFAULT, 3 CURRENT.
void gen_set_connection(int kind, const char* connection, int dormant);

// --- Cursor statements ---------------------------------------------------
// Cursor kind flags of DECLARE.
enum { cursor_plain = 0, cursor_scroll = 0x20, cursor_hold = 0x1000 };
// FETCH orientation codes.
enum {
    fetch_next = 1,
    fetch_prior = 2,
    fetch_first = 3,
    fetch_last = 4,
    fetch_current = 5,
    fetch_absolute = 6,
    fetch_relative = 7,
    fetch_rowid = 8,
    fetch_key = 10,
    fetch_key_op534 = 11,
    fetch_key_op533 = 12
};

// DECLARE c CURSOR FOR select/insert/procedure: the statement text is the
// cursor's statement.
void gen_declare_cursor(const name_operand* cursor, int kind_flags, sym_list* in, sym_list* out);
// DECLARE c CURSOR FOR prepared-statement-name.
void gen_declare_cursor_for_statement(const name_operand* cursor, const name_operand* statement,
                                      int kind_flags);
// OPEN: using_flag 1 when any USING clause is written; reoptimize 1 for
// WITH REOPTIMIZATION.
void gen_open(const name_operand* cursor, sym_list* in, const descriptor_operand* in_desc,
              int using_flag, int reoptimize);
// FETCH: position is the value text of ABSOLUTE/RELATIVE (sign included),
// "0" or null otherwise (also when the value is a host variable, which is in
// the input list); first_arg_desc is the identifier of FETCH KEY ... USING
// DESCRIPTOR, null or empty otherwise.
void gen_fetch(const name_operand* cursor, int orientation, const char* position,
               const char* first_arg_desc, sym_list* in, sym_list* out,
               const descriptor_operand* out_desc);
void gen_put(const name_operand* cursor, sym_list* in, const descriptor_operand* in_desc);
void gen_close(const name_operand* cursor);
void gen_flush(const name_operand* cursor);
void gen_free(const name_operand* name);

// --- Dynamic SQL -----------------------------------------------------------
// PREPARE: the first half as soon as the name is read, the second with the
// statement text (literal or host expression) at the end of the statement.
void gen_prepare_first_half(const name_operand* statement);
void gen_prepare_second_half(const char* text);
void gen_execute_immediate(const char* text);
// EXECUTE name [INTO ...] [USING ...].
void gen_execute(const name_operand* statement, sym_list* in, sym_list* out,
                 const descriptor_operand* in_desc, const descriptor_operand* out_desc);
// DESCRIBE: target_kind 0 INTO an sqlda pointer (target is its name), 1
// USING SQL DESCRIPTOR (target is the descriptor name).
void gen_describe(const name_operand* statement, const char* target, int target_kind);
// ALLOCATE DESCRIPTOR d [WITH MAX n]: max_items null or empty means "100".
void gen_allocate_descriptor(const char* descriptor, const char* max_items);
void gen_deallocate_descriptor(const char* descriptor);

// --- Descriptor items and diagnostics ---------------------------------------
// After the descriptor name (GET/SET DESCRIPTOR) or at the start (GET
// DIAGNOSTICS): opens the block and, in the static style, the _SQhtab table.
void gen_open_item_table();
// One transfer of GET or SET DESCRIPTOR. item_word as written; row counts
// from 0 within the statement; header_flag 1 for the COUNT (header) form.
// Returns 0, or 1 when the item was rejected (error reported).
int gen_descriptor_item(const char* item_word, const item_value* value, int row, int header_flag);
// One transfer of GET DIAGNOSTICS; header_flag 1 for the statement form.
int gen_diagnostics_item(const char* item_word, const item_value* value, int row, int header_flag);
// End of GET/SET DESCRIPTOR: item_number is the VALUE number text or "-1".
void gen_get_descriptor(const char* descriptor, const char* item_number);
void gen_set_descriptor(const char* descriptor, const char* item_number);
// End of GET DIAGNOSTICS: the EXCEPTION number text or "-1". No WHENEVER tests.
void gen_get_diagnostics(const char* item_number);

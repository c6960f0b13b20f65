// Cursor statements: DECLARE, OPEN, FETCH, PUT, CLOSE, FLUSH and FREE. In:
// the cursor's name operand, the reference lists and descriptor operands.
// Out: one statement block each, whose runtime calls find the cursor by name
// through _iqlocate_cursor, in the style of the settings s; the lists are
// emptied.
#pragma once

#include "dunlin/base/run_settings.h"
#include "dunlin/sql/operands.h"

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
void gen_declare_cursor(const run_settings& s, const name_operand* cursor, int kind_flags,
                        sym_list* in, sym_list* out);
// DECLARE c CURSOR FOR prepared-statement-name.
void gen_declare_cursor_for_statement(const name_operand* cursor, const name_operand* statement,
                                      int kind_flags);
// OPEN: using_flag 1 when any USING clause is written; reoptimize 1 for
// WITH REOPTIMIZATION.
void gen_open(const run_settings& s, const name_operand* cursor, sym_list* in,
              const descriptor_operand* in_desc, int using_flag, int reoptimize);
// FETCH: position is the value text of ABSOLUTE/RELATIVE (sign included),
// "0" or null otherwise (also when the value is a host variable, which is in
// the input list); first_arg_desc is the identifier of FETCH KEY ... USING
// DESCRIPTOR, null or empty otherwise.
void gen_fetch(const run_settings& s, const name_operand* cursor, int orientation,
               const char* position, const char* first_arg_desc, sym_list* in, sym_list* out,
               const descriptor_operand* out_desc);
void gen_put(const run_settings& s, const name_operand* cursor, sym_list* in,
             const descriptor_operand* in_desc);
void gen_close(const name_operand* cursor);
void gen_flush(const name_operand* cursor);
void gen_free(const run_settings& s, const name_operand* name);

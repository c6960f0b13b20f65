// Dynamic SQL: PREPARE, EXECUTE IMMEDIATE, EXECUTE of a prepared statement,
// DESCRIBE, ALLOCATE and DEALLOCATE DESCRIPTOR. In: statement and
// descriptor operands and the reference lists. Out: one statement block
// each; the lists are emptied.
#pragma once

#include "dunlin/base/run_settings.h"
#include "dunlin/sql/operands.h"

// PREPARE: the first half as soon as the name is read, the second with the
// statement text (literal or host expression) at the end of the statement.
// PREPARE: its head (block and name) marked with head_line, where the name
// ended; the text operand follows.
void gen_prepare(const name_operand* statement, const char* text, int head_line);
void gen_execute_immediate(const char* text);
// EXECUTE name [INTO ...] [USING ...], in the style of the settings s.
void gen_execute(const run_settings& s, const name_operand* statement, sym_list* in, sym_list* out,
                 const descriptor_operand* in_desc, const descriptor_operand* out_desc);
// DESCRIBE: target_kind 0 INTO an sqlda pointer (target is its name), 1
// USING SQL DESCRIPTOR (target is the descriptor name).
void gen_describe(const name_operand* statement, const char* target, int target_kind);
// ALLOCATE DESCRIPTOR d [WITH MAX n]: max_items null or empty means "100".
void gen_allocate_descriptor(const char* descriptor, const char* max_items);
void gen_deallocate_descriptor(const char* descriptor);

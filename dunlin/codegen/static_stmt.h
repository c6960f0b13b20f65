// Statements that run once without a cursor: the data statements executed
// through a per-statement record _SQ0 (_iqstmnt, _iqslct, _iqexproc),
// CREATE PROCEDURE FROM, databases, transactions and connections. In: the
// statement's reference lists and operand texts. Out: one statement block
// each, in the style of the settings; the lists are emptied.
#pragma once

#include "dunlin/base/run_settings.h"
#include "dunlin/sql/operands.h"

// INSERT, UPDATE, DELETE, DDL, EXECUTE PROCEDURE without INTO, ...: _iqstmnt.
void gen_execute_statement(const run_settings& s, sym_list* in);
// Singleton SELECT ... INTO: _iqslct.
void gen_select_into(const run_settings& s, sym_list* in, sym_list* out);
// EXECUTE PROCEDURE ... INTO: _iqexproc.
void gen_execute_procedure_into(const run_settings& s, sym_list* in, sym_list* out);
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

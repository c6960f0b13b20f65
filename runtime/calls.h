// Shared steps of the generated calls: finding a block's prepared
// statement, binding input rows, storing a row into output rows, running a
// statement to its end, and closing cursors at the end of a transaction.
#pragma once

#include "runtime/state.h"

// The statement fields of a block record (_SQSTMT or _SQCURSOR).
struct block_ref {
    int* state;
    unsigned long* conn;
    void** prepared;
};

// The prepared statement of a generated block: the one its record remembers
// when it belongs to the current database, else the connection's statement
// for the same text array, else a new one. Null with the status set on
// failure, and also for CREATE and DROP DATABASE, which it runs itself
// (*database_stmt is then true).
backend_statement* block_statement(thread_state& t, block_ref record, char** text, int nin,
                                   sqlvar_struct* in, bool* database_stmt);

// The record of a cursor or statement handle the program passed, when it
// still belongs to the current connection; null otherwise.
cursor_rec* located_record(thread_state& t, _SQCURSOR* handle);

// Binds n input rows to the statement's placeholders: 0 or an error number.
int bind_rows(thread_state& t, backend_statement* st, int n, sqlvar_struct* rows,
              bool copy = false);
// Stores the current row into n output rows: 0 or an error number; sets the
// truncation and column-count warnings.
int fetch_row(thread_state& t, backend_statement* st, int n, const sqlvar_struct* rows,
              int checkind);
// Steps until done; on failure sets the status and returns below 0.
int run_to_end(thread_state& t, backend_statement* st);
// Closes the connection's open cursors (only those without WITH HOLD unless all).
void close_all_cursors(connection& c, bool all);
// Writes the rows the connection's insert cursors hold (before COMMIT); on a
// failure the status holds its error.
void flush_all_cursors(thread_state& t, connection& c);
// Runs one step of a statement as a request: the time-out function hears
// of it and may interrupt it.
int request_step(thread_state& t, backend_statement* st, rt_failure* failure);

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
// (*database_stmt is then true). *rec is then the block's record (its
// plans).
backend_statement* block_statement(thread_state& t, block_ref record, char** text, int nin,
                                   sqlvar_struct* in, bool* database_stmt, block_rec** rec);

// The record of a cursor or statement handle the program passed, when it
// still belongs to the current connection; null otherwise.
cursor_rec* located_search(thread_state& t, _SQCURSOR* handle);
inline cursor_rec* located_record(thread_state& t, _SQCURSOR* handle) {
    // The handle of the last lookups, while no cursor or statement came or
    // went on the open connection: at once (the search checks the same).
    connection* conn = t.current.get();
    if (handle != nullptr && conn != nullptr && conn == t.located_conn &&
        (handle == t.located[0] || handle == t.located[1]) && !conn->closed &&
        conn->generation == t.located_generation)
        return static_cast<cursor_rec*>(handle->sqc_owner);
    return located_search(t, handle);
}

// Binds n input rows to the statement's placeholders, through plan when
// given: 0 or an error number.
int bind_rows(thread_state& t, backend_statement* st, int n, sqlvar_struct* rows, bool copy = false,
              input_plan* plan = nullptr);
// Stores the current row into n output rows through the plan (taking the
// statement's columns first when it has none): 0 or an error number; sets
// the truncation and column-count warnings.
int fetch_row(thread_state& t, backend_statement* st, fetch_plan& plan, int n,
              const sqlvar_struct* rows, int checkind);
// Stores values, a row the plan's statement gave, the same way (and tells
// how in *notes, when given).
int store_row(thread_state& t, fetch_plan& plan, const cell* values, int n,
              const sqlvar_struct* rows, int checkind, fetch_notes* notes = nullptr);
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
// A cursor's statement that the database refused when OPEN sent it: the
// time-out function hears a request that started and ended at once.
void request_refused(thread_state& t);

// The statements of the session rather than of a database: DATABASE, CLOSE
// DATABASE, CREATE and DROP DATABASE, BEGIN, COMMIT and ROLLBACK WORK. The
// runtime runs them itself, whether they come as generated calls or as
// text (PREPARE and EXECUTE, EXECUTE IMMEDIATE); a "?" name is the first
// input row's value.
bool session_statement(const std::string& text);
// Runs one (true), or returns false when the text is none.
bool run_session_statement(thread_state& t, const std::string& text, int nin, sqlvar_struct* in);
// The bodies of the session statements, under the caller's connection lock.
void open_database(thread_state& t, const std::string& name);
void close_database(thread_state& t);
void begin_work(thread_state& t);
void commit_work(thread_state& t);
void rollback_work(thread_state& t);

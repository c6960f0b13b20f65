// The one interface between the call layer and a database engine. The call
// layer hands statement text exactly as the preprocessor wrote it and values
// as plain typed cells; a backend adapts the dialect, runs the statement and
// reports failures already mapped to the runtime's error numbers. SQLite is
// the backend here (sqlite_backend.cc); a server backend implements the same
// two classes.
#pragma once

#include <functional>
#include <string>

// A value crossing the interface. Texts and blobs point to storage that
// stays valid until the statement's next step (columns) or until the
// execution ends (parameters).
struct cell {
    enum kind_t { null, integer, real, text, blob };
    kind_t kind = null;
    long long i = 0;
    double d = 0;
    const char* p = nullptr;
    int n = 0;
};

// What a result column was declared as: a column type code of sqltypes.h
// (-1 when unknown), its length or qualifier, and
// whether it may hold NULL.
struct column_decl {
    int type = -1; // -1: not known
    int length = 0;
    bool nullable = true; // false for a table column declared NOT NULL or in the primary key
    int min_length = 0;   // VARCHAR(max, min): the reserved minimum
};

// A failure: an error number and the text to insert into its message.
struct rt_failure {
    int code = 0;
    std::string text;
};

class backend_statement {
  public:
    virtual ~backend_statement() = default;
    virtual int parameter_count() = 0;
    // Binds parameter index (from 0); 0 or an error number. A text or blob
    // is used where it lies until the execution ends, or copied when copy
    // is set (a cursor reads its parameters again at every fetch, while the
    // program may change them).
    virtual int bind(int index, const cell& value, bool copy = false) = 0;
    // The column the value of placeholder index is stored into, when bind
    // converts it with that column's rule (type -1: bind takes it as it
    // is).
    virtual column_decl parameter_column(int index) {
        (void)index;
        return column_decl();
    }
    // Begins binding an execution's values, before any conversion: a
    // statement prepared on column types that changed since is prepared
    // again. 0 or an error number; *prepared counts the times the statement
    // was prepared again (its parameter_column may then differ).
    virtual int bind_begin(unsigned* prepared) {
        *prepared = 0;
        return 0;
    }
    // Binds a value already in the form parameter_column's rule gives it.
    virtual int bind_stored(int index, const cell& value, bool copy = false) {
        return bind(index, value, copy);
    }
    // Runs to the next row: 1 a row is ready, 0 done, below 0 an error.
    virtual int step(rt_failure* failure) = 0;
    virtual int column_count() = 0;
    virtual cell column(int index) = 0;
    // The current row's first n columns at once: 0, or the error number of
    // a value the backend cannot read (a server's value of the wrong shape).
    // A backend may leave reading its values to this call: column gives a
    // value it cannot read as a NULL.
    virtual int read_row(cell* out, int n) {
        for (int i = 0; i < n; i++)
            out[i] = column(i);
        return 0;
    }
    virtual column_decl declared(int index) = 0;
    virtual const char* column_name(int index) = 0;
    // Ends the execution and forgets the bindings' values.
    virtual void reset() = 0;
    // True when the statement returns rows (a SELECT).
    virtual bool returns_rows() = 0;
    // Rows an INSERT, UPDATE or DELETE changed in its last execution.
    virtual long changed_rows() = 0;
    // The serial value an INSERT assigned, 0 when none.
    virtual long serial_value() = 0;
    // A cursor FOR UPDATE: the last column is the row's identifier, which
    // the program does not see.
    virtual bool hidden_row_id() = 0;
    // WHERE CURRENT OF: the cursor whose current row identifier the last
    // placeholder takes ("" when none).
    virtual const std::string& current_of() = 0;
    // Opens the statement, its parameters bound, as a scroll or WITH HOLD
    // cursor kept by the backend itself (a server's cursor): 1 when it is,
    // so that step reads it forward and seek moves a scroll cursor; 0 when
    // the backend keeps no such cursor for this statement (the runtime
    // then keeps a scroll cursor's rows as step gives them); below 0 an
    // error.
    virtual int open_cursor(bool scroll, bool hold, rt_failure* failure) {
        (void)scroll, (void)hold, (void)failure;
        return 0;
    }
    // A scroll cursor open_cursor opened: makes row n (from 1) current, so
    // that column reads it. 1 when there is such a row, 0 when n lies
    // beyond the last, below 0 an error.
    virtual int seek(long n, rt_failure* failure) {
        (void)n, (void)failure;
        return 0;
    }
    // The rows of a scroll cursor open_cursor opened; below 0 an error.
    virtual long row_count(rt_failure* failure) {
        (void)failure;
        return -1;
    }
    // Whether run_rows sends many executions at once (a server backend,
    // for the rows of an insert cursor).
    virtual bool batches() { return false; }
    // Runs the statement once for each of rows rows, parameter i of row r
    // being value(r, i), and stops at the first row that fails (the rows
    // after it are not written): the rows written, and 0 or the failure.
    virtual long run_rows(size_t rows, size_t width,
                          const std::function<cell(size_t, size_t)>& value, rt_failure* failure) {
        (void)rows, (void)width, (void)value;
        failure->code = 0;
        return 0;
    }
};

class backend_connection {
  public:
    virtual ~backend_connection() = default;
    // Prepares one statement; nullptr and the failure when it cannot. With
    // row_id set (a scroll cursor) a SELECT also reads each row's
    // identifier as a hidden last column where the query allows one.
    virtual backend_statement* prepare(const std::string& text, rt_failure* failure,
                                       bool row_id = false) = 0;
    virtual int begin(rt_failure* failure) = 0;
    virtual int commit(rt_failure* failure) = 0;
    virtual int rollback(rt_failure* failure) = 0;
    virtual bool in_transaction() = 0;
    // Asks a running request to stop (any thread).
    virtual void interrupt() = 0;
    // Installs fn(arg, status) to be called while requests run (0: remove).
    virtual void set_progress(void (*fn)(void*), void* arg) = 0;
};

// Database files of the SQLite backend.
struct backend_files {
    // Opens an existing database file; nullptr and the failure otherwise.
    static backend_connection* open(const std::string& path, rt_failure* failure);
    // Creates a new database file and opens it.
    static backend_connection* create(const std::string& path, rt_failure* failure);
};

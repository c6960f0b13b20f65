// The generated calls for statements that run once, databases, transactions
// and connections. Each call starts by clearing the thread's status record
// and leaves its outcome there; nothing is returned and nothing is thrown.
#include "runtime/calls.h"

#include "runtime/dialect.h"
#include "runtime/errors.h"
#include "runtime/guard.h"
#include "runtime/platform.h"
#include "runtime/stmtkind.h"
#include "runtime/incl/sqlstype.h"

#include <cctype>
#include <cstring>

namespace {

// The name of DATABASE name [EXCLUSIVE] as written (quotes removed, case
// kept); "?" for a placeholder.
std::string database_name_of(const std::string& text) {
    size_t i = text.find_first_not_of(" \t\r\n");
    // Steps over the eight letters of the keyword: for "DATABASE stores" i goes from 0 to 8, then
    // to the name at 9. With nothing after the keyword the name is empty.
    i = i == std::string::npos ? text.size() : i + 8; // "database"
    i = text.find_first_not_of(" \t\r\n", i);
    if (i == std::string::npos) return std::string();
    // A quoted name may hold blanks: 'my db' with its quote at 9 closes at 15, giving five
    // characters from 10. Without a closing quote the rest of the text is taken.
    if (text[i] == '\'' || text[i] == '"') {
        size_t close = text.find(text[i], i + 1);
        return text.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
    }
    // An unquoted name ends at the first blank or semicolon, which leaves out a following
    // EXCLUSIVE.
    size_t end = text.find_first_of(" \t\r\n;", i);
    return text.substr(i, end == std::string::npos ? std::string::npos : end - i);
}

// A statement's name operand from its placeholder's input row; false with
// the status set when there is none.
bool name_from_row(thread_state& t, int nin, sqlvar_struct* in, std::string* name) {
    cell v;
    t.space.begin(1);
    if (nin < 1 || in == nullptr || host_to_cell(in[0], t.space, &v) != 0 || v.kind != cell::text) {
        status_fail(t, err_host_count);
        return false;
    }
    // Copied by length into the caller's string, so the name does not depend on the thread's
    // conversion space afterwards.
    name->assign(v.p, static_cast<size_t>(v.n));
    return true;
}

} // namespace

void open_database(thread_state& t, const std::string& name) {
    std::string n = name;
    // Names from fixed-length character variables come padded with blanks, so "stores  " has to
    // become "stores".
    while (!n.empty() && n.back() == ' ')
        n.pop_back();
    // A closed connection cannot be opened on, so it is let go first; the thread's default
    // connection then takes its place, made if need be.
    if (t.current && t.current->closed) replace_current(t, nullptr);
    if (!t.current) set_current(t, default_connection(t, true));
    // The cursors go before the database changes under them. The flag is true here and in
    // rollback_work, while commit_work passes false to spare the WITH HOLD cursors.
    close_all_cursors(*t.current, true);
    rt_failure f;
    if (database_open(*t.current, n, false, &f) != 0) status_fail(t, f.code, f.text);
}

void close_database(thread_state& t) {
    connection* c = current_database(t);
    if (c == nullptr) return;
    database_close(*c);
}

void begin_work(thread_state& t) {
    connection* c = current_database(t);
    if (c == nullptr) return;
    rt_failure f;
    if (c->db->begin(&f) != 0) status_fail(t, f.code, f.text);
}

void commit_work(thread_state& t) {
    connection* c = current_database(t);
    if (c == nullptr) return;
    // Rows PUT so far belong to the transaction; cursors without WITH HOLD
    // end with it.
    flush_all_cursors(t, *c);
    // A failed flush ends the call before the commit, leaving the transaction and the cursors as
    // they are, with the flush's error in the status.
    if (t.ca.sqlcode < 0) return;
    close_all_cursors(*c, false);
    rt_failure f;
    if (c->db->commit(&f) != 0) status_fail(t, f.code, f.text);
}

void rollback_work(thread_state& t) {
    connection* c = current_database(t);
    if (c == nullptr) return;
    // Unlike commit_work, no flush of PUT rows is asked for first, as the transaction is being
    // given up.
    close_all_cursors(*c, true);
    rt_failure f;
    if (c->db->rollback(&f) != 0) status_fail(t, f.code, f.text);
}

// Only classifies the text and runs nothing. The codes for creating and dropping a database count
// here too, although run_session_statement recognizes those two through dialect_translate.
bool session_statement(const std::string& text) {
    switch (statement_code(text)) {
    case SQ_DATABASE:
    case SQ_CLSDB:
    case SQ_CREADB:
    case SQ_DROPDB:
    case SQ_BEGWORK:
    case SQ_COMMIT:
    case SQ_ROLLBACK:
        return true;
    default:
        return false;
    }
}

// True means the text was dealt with here, even if it failed, so a caller that goes on must look
// at t.ca.sqlcode. False means nothing was run and the text is still to be prepared.
bool run_session_statement(thread_state& t, const std::string& text, int nin, sqlvar_struct* in) {
    switch (statement_code(text)) {
    case SQ_DATABASE: {
        std::string name = database_name_of(text);
        // "DATABASE ?" takes its name from the first input row. When that row is missing or not
        // text, the status is already set and the statement counts as handled.
        if (name == "?" && !name_from_row(t, nin, in, &name)) return true;
        open_database(t, name);
        return true;
    }
    case SQ_CLSDB:
        close_database(t);
        return true;
    case SQ_BEGWORK:
        begin_work(t);
        return true;
    case SQ_COMMIT:
        commit_work(t);
        return true;
    case SQ_ROLLBACK:
        rollback_work(t);
        return true;
    default:
        break;
    }
    dialect_result d = dialect_translate(text);
    if (d.action != dialect_result::create_database && d.action != dialect_result::drop_database)
        return false;
    if (d.name == "?" && !name_from_row(t, nin, in, &d.name)) return true;
    if (d.action == dialect_result::create_database) {
        // Creating also opens the new database, so it needs a live connection just as
        // open_database does. Dropping, below, goes by the name alone.
        if (t.current && t.current->closed) replace_current(t, nullptr);
        if (!t.current) set_current(t, default_connection(t, true));
        rt_failure f;
        if (database_open(*t.current, d.name, true, &f) != 0) status_fail(t, f.code, f.text);
        return true;
    }
    rt_failure f;
    if (database_drop(d.name, &f) != 0) status_fail(t, f.code, f.text);
    return true;
}

namespace {} // namespace

// Finds the prepared statement of a static block in three steps, cheapest first: the block's own
// record, the connection's blocks, and last a fresh prepare. A null result means either that a
// session statement has already run, with *database_stmt true, or that there is no statement to
// run.
backend_statement* block_statement(thread_state& t, block_ref r, char** text, int nin,
                                   sqlvar_struct* in, bool* database_stmt, block_rec** rec) {
    *database_stmt = false;
    // The record of a static block remembers its statement for the database
    // it was prepared on (in the one thread that uses the records).
    bool records = t.owns_block_records;
    // The serial is compared before the stored pointer is followed: a record filled on connection
    // 3 is passed over while connection 4 is current, and the lookup below finds or makes that
    // connection's own statement.
    if (records && t.current && !t.current->closed && t.current->db && *r.state == 1 &&
        *r.conn == t.current->serial && *r.prepared) {
        block_rec* b = static_cast<block_rec*>(*r.prepared);
        *rec = b;
        return b->st.get();
    }
    connection* c = t.current && !t.current->closed ? t.current.get() : nullptr;
    if (c && c->db) {
        // The key is the address of the text array, not its contents, so a hit avoids joining the
        // text again.
        auto it = c->blocks.find(text);
        if (it != c->blocks.end()) {
            // Refills the record for this connection, so the next call can take the short way
            // above.
            if (records) {
                *r.state = 1;
                *r.conn = c->serial;
                *r.prepared = it->second.get();
            }
            *rec = it->second.get();
            return it->second->st.get();
        }
    }
    join_text(text, &t.text);
    // Session statements are tried before a current database is asked for, since DATABASE and
    // CREATE DATABASE must work without one. They are not kept in blocks and are looked at anew on
    // each call.
    if (run_session_statement(t, t.text, nin, in)) {
        *database_stmt = true;
        return nullptr;
    }
    c = current_database(t);
    if (c == nullptr) return nullptr;
    rt_failure f;
    backend_statement* st = c->db->prepare(t.text, &f);
    if (st == nullptr) {
        status_fail(t, f.code, f.text);
        return nullptr;
    }
    // The connection's map owns the block record and its statement; the static record and *rec
    // hold plain pointers to it.
    std::unique_ptr<block_rec>& b = c->blocks[text];
    b.reset(new block_rec);
    b->st.reset(st);
    if (records) {
        *r.state = 1;
        *r.conn = c->serial;
        *r.prepared = b.get();
    }
    *rec = b.get();
    return st;
}

// Binds n input rows and returns 0 or an error code without setting the status, which is left to
// the caller. With a plan the conversion goes through plan_bind, otherwise value by value.
int bind_rows(thread_state& t, backend_statement* st, int n, sqlvar_struct* rows, bool copy,
              input_plan* plan) {
    int want = st->parameter_count();
    const std::string& cursor = st->current_of();
    // WHERE CURRENT OF adds one placeholder the program does not supply. A statement with
    // parameter_count 3 then wants 2 rows at indexes 0 and 1, and the row id is bound at index 2.
    if (!cursor.empty()) want--;
    if (n < 0 || (n > 0 && rows == nullptr) || n != want) return err_host_count;
    if (plan != nullptr) {
        int rc = plan_bind(*plan, st, n, rows, t.space, copy);
        if (rc != 0) return rc;
    } else {
        t.space.begin(n);
        for (int i = 0; i < n; i++) {
            cell v;
            int rc = host_to_cell(rows[i], t.space, &v);
            if (rc == 0) rc = st->bind(i, v, copy);
            if (rc != 0) return rc;
        }
    }
    if (!cursor.empty()) {
        // WHERE CURRENT OF: the row the cursor stands on.
        connection* c = t.current.get();
        auto it = c ? c->cursors.find(cursor) : decltype(c->cursors.end())();
        if (c == nullptr || it == c->cursors.end()) {
            // Leaves the cursor's name for the caller's error text, as the return value carries
            // only the code.
            t.locate_name = cursor;
            return err_no_such_cursor;
        }
        cursor_rec& r = *it->second;
        // The cursor must stand on a row, and its statement must have been prepared with the
        // hidden row id, because that id is what picks the row to change.
        if (!r.open || !r.on_row || !r.st || !r.st->hidden_row_id()) return err_cursor_not_open;
        cell id;
        id.kind = cell::integer;
        id.i = r.row_id;
        int rc = st->bind(n, id);
        if (rc != 0) return rc;
    }
    return 0;
}

// Expects a statement whose last step gave a row. Returns 0 or an error code for the caller to
// report.
int fetch_row(thread_state& t, backend_statement* st, fetch_plan& plan, int n,
              const sqlvar_struct* rows, int checkind) {
    // SQLite prepares a statement again at its first step after a change of
    // the schema, which may change its columns (a SELECT *): the plan takes
    // them again.
    if (!plan.opened || st->column_count() != static_cast<int>(plan.values.size()))
        plan_open(plan, st);
    int rc = plan_read(plan, st);
    if (rc != 0) return rc;
    return store_row(t, plan, plan.values.data(), n, rows, checkind);
}

int store_row(thread_state& t, fetch_plan& plan, const cell* values, int n,
              const sqlvar_struct* rows, int checkind, fetch_notes* notes) {
    // A differing number of host variables and columns is only a warning; plan_store is still
    // called with the caller's n.
    if (n != plan.visible) status_warn(t, 3);
    fetch_notes own;
    // Callers that do not need the notes may pass null; truncation is still noticed through the
    // local copy.
    if (notes == nullptr) notes = &own;
    int rc = plan_store(plan, values, n, rows, checkind, notes);
    if (rc != 0) return rc;
    if (notes->truncated) status_warn(t, 1);
    return 0;
}

// Steps the statement to its end, dropping any rows. It reports a failure in the status itself and
// also returns the negative code, which _iqeximm uses to stop. The row count and serial are filled
// in only on success.
int run_to_end(thread_state& t, backend_statement* st) {
    rt_failure f;
    int rc;
    while ((rc = request_step(t, st, &f)) == 1) {
    }
    if (rc < 0) {
        status_fail(t, f.code, f.text);
        return rc;
    }
    t.ca.sqlerrd[2] = st->changed_rows();
    t.ca.sqlerrd[1] = st->serial_value();
    return 0;
}

extern "C" {

void _iqstmnt(_SQSTMT* stmt, char** text, int nin, struct sqlvar_struct* in,
              struct value* values) try {
    (void)values;
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    if (stmt == nullptr || text == nullptr) {
        status_fail(t, err_bad_argument);
        return;
    }
    bool database_stmt;
    block_rec* b = nullptr;
    backend_statement* st =
        block_statement(t, block_ref{&stmt->sqs_state, &stmt->sqs_conn, &stmt->sqs_prepared}, text,
                        nin, in, &database_stmt, &b);
    // Null covers a session statement that has run as well as a failure, and neither leaves
    // anything to bind.
    if (st == nullptr) return;
    int rc = bind_rows(t, st, nin, in, false, &b->in);
    if (rc != 0) {
        // The statement stays in the connection's blocks for the next call, so it is reset on
        // failure as well as after a run.
        st->reset();
        status_fail(t, rc,
                    rc == err_no_such_cursor || rc == err_cursor_not_open ? t.locate_name : "");
        return;
    }
    run_to_end(t, st);
    st->reset();
}
ENTRY_GUARD

void _iqslct(_SQCURSOR* stmt, char** text, int nin, struct sqlvar_struct* in, int nout,
             struct sqlvar_struct* out, int checkind) try {
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    if (stmt == nullptr || text == nullptr) {
        status_fail(t, err_bad_argument);
        return;
    }
    bool database_stmt;
    block_rec* b = nullptr;
    backend_statement* st =
        block_statement(t, block_ref{&stmt->sqc_state, &stmt->sqc_conn, &stmt->sqc_prepared}, text,
                        nin, in, &database_stmt, &b);
    if (st == nullptr) return;
    fetch_plan* plan = &b->plan;
    int rc = bind_rows(t, st, nin, in, false, &b->in);
    if (rc != 0) {
        st->reset();
        status_fail(t, rc);
        return;
    }
    if (!st->returns_rows()) {
        // SELECT ... INTO TEMP creates a table and returns no row.
        run_to_end(t, st);
        st->reset();
        return;
    }
    rt_failure f;
    rc = request_step(t, st, &f);
    if (rc < 0) {
        status_fail(t, f.code, f.text);
    } else if (rc == 0) {
        status_notfound(t);
    } else {
        // The row is stored before the second step, because stepping on moves the statement off
        // it. When a second row turns up, the host variables therefore already hold the first one.
        rc = fetch_row(t, st, *plan, nout, out, checkind);
        if (rc != 0) {
            status_fail(t, rc);
        } else {
            // This step only tests for a second row. The row count becomes 1 when it reports the
            // end.
            int more = request_step(t, st, &f);
            if (more == 1)
                status_fail(t, err_too_many_rows);
            else if (more < 0)
                status_fail(t, f.code, f.text);
            else
                t.ca.sqlerrd[2] = 1;
        }
    }
    st->reset();
}
ENTRY_GUARD

// EXECUTE PROCEDURE ... INTO: the procedure's row read as a singleton
// SELECT's (a backend without procedures refuses the statement).
void _iqexproc(_SQCURSOR* stmt, char** text, int nin, struct sqlvar_struct* in, int nout,
               struct sqlvar_struct* out, int checkind, int reserved) try {
    (void)reserved;
    _iqslct(stmt, text, nin, in, nout, out, checkind);
}
ENTRY_GUARD

// CREATE PROCEDURE FROM file: the file's CREATE PROCEDURE statement.
void _iqcrproc(const char* file) try {
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    std::string text;
    if (file == nullptr || platform_read_file(file, &text) != 0) {
        status_fail(t, err_bad_argument, file ? file : "");
        return;
    }
    // Removes the file's closing semicolons and white space in any mixture, so "end procedure;\n"
    // is prepared as "end procedure".
    while (!text.empty() &&
           (text.back() == ';' || std::isspace(static_cast<unsigned char>(text.back()))))
        text.pop_back();
    connection* c = current_database(t);
    if (c == nullptr) return;
    rt_failure f;
    // Unlike a static block, this statement is used once and freed on return.
    std::unique_ptr<backend_statement> st(c->db->prepare(text, &f));
    if (!st) {
        // When the backend lacks the feature, the error names the statement the program wrote
        // instead of the backend's text.
        status_fail(t, f.code, f.code == err_not_supported ? "create procedure from" : f.text);
        return;
    }
    run_to_end(t, st.get());
}
ENTRY_GUARD

void _iqstop(void) try {
    // WHENEVER ... STOP: end every connection before the program exits.
    connection_remove_all(ts());
}
ENTRY_GUARD

void _iqdbase(const char* name, int exclusive) try {
    (void)exclusive;
    thread_state& t = ts();
    status_begin(t);
    if (name == nullptr) {
        status_fail(t, err_database_not_found);
        return;
    }
    connection_lock held(t);
    open_database(t, name);
}
ENTRY_GUARD

void _iqdbclose(void) try {
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    close_database(t);
}
ENTRY_GUARD

void _iqbeginwork(void) try {
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    begin_work(t);
}
ENTRY_GUARD

void _iqcommit(void) try {
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    commit_work(t);
}
ENTRY_GUARD

void _iqrollback(void) try {
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    rollback_work(t);
}
ENTRY_GUARD

void _iqconnect(int kind, const char* environment, const char* name, const char* user,
                const char* password, int concurrent) try {
    (void)concurrent;
    thread_state& t = ts();
    status_begin(t);
    std::string env = environment ? environment : "";
    if (kind == 1) {
        // CONNECT TO DEFAULT: the thread's own default connection.
        if (default_connection(t, false)) {
            // The thread may have just one default connection, so a second CONNECT TO DEFAULT is
            // refused, even if another connection is current.
            status_fail(t, err_connection_exists, default_connection_name);
            return;
        }
        replace_current(t, default_connection(t, true));
        return;
    }
    // Without a connection name the environment serves as one: connecting to "stores" makes a
    // connection called "stores".
    std::string cname = name && *name ? name : env;
    std::string dbname = env;
    std::shared_ptr<connection> c = connection_add(cname);
    if (!c) {
        status_fail(t, err_connection_exists, cname);
        return;
    }
    if (!dbname.empty()) {
        rt_failure f;
        int rc;
        {
            // Another thread may find the name and use it already.
            connection_lock opening(t, c);
            rc = database_open(*c, dbname, false, &f, user, password);
        }
        if (rc != 0) {
            // Takes the name out again after a failed open, so that a later CONNECT can use it.
            connection_remove(c);
            status_fail(t, f.code, f.text);
            return;
        }
    }
    // Reached only once the database is open, so a failed CONNECT leaves the thread's current
    // connection as it was.
    replace_current(t, c);
}
ENTRY_GUARD

void _iqsetconnect(int kind, const char* name, int dormant) try {
    thread_state& t = ts();
    status_begin(t);
    if (kind == 3) {
        if (!t.current || t.current->closed) {
            status_fail(t, err_no_connection, "current");
            return;
        }
        if (dormant) replace_current(t, nullptr);
        return;
    }
    std::string cname = kind == 1 ? default_connection_name : (name ? name : "");
    // Passing false only looks the default connection up: SET CONNECTION does not make one,
    // whereas CONNECT and sqlstart pass true.
    std::shared_ptr<connection> c =
        kind == 1 ? default_connection(t, false) : connection_find(cname);
    if (!c) {
        status_fail(t, err_no_connection, cname);
        return;
    }
    replace_current(t, dormant ? nullptr : c);
}
ENTRY_GUARD

void _iqdisconnect(int kind, const char* name, int reserved1, int reserved2) try {
    (void)reserved1, (void)reserved2;
    thread_state& t = ts();
    status_begin(t);
    if (kind == 2) {
        connection_remove_all(t);
        return;
    }
    std::shared_ptr<connection> c;
    if (kind == 3) {
        c = t.current && !t.current->closed ? t.current : nullptr;
    } else if (kind == 1) {
        c = default_connection(t, false);
    } else {
        c = connection_find(name ? name : "");
    }
    if (!c) {
        status_fail(t, err_no_connection,
                    kind == 3 ? "current"
                              : (kind == 1 ? default_connection_name : (name ? name : "")));
        return;
    }
    // The thread's own references go before the connection is removed. Both tests are needed,
    // since the default connection may be current, or may be held while another one is.
    if (t.current == c) replace_current(t, nullptr);
    if (t.own_default == c) t.own_default.reset();
    connection_remove(c);
}
ENTRY_GUARD

void _iqeximm(const char* text) try {
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    if (text == nullptr) {
        status_fail(t, err_bad_argument);
        return;
    }
    // Every statement of the text runs, in order, each prepared once the
    // one before it has run; the first that fails ends the text.
    std::vector<std::string> parts = dialect_split(text);
    // A text that does not split into several statements is run exactly as given.
    if (parts.size() <= 1) parts.assign(1, text);
    for (const std::string& s : parts) {
        // No input rows are passed, so "database ?" fails with err_host_count. A session statement
        // that succeeds lets the loop go on, and the next statement asks for the current database
        // afresh, as this one may have changed it.
        if (run_session_statement(t, s, 0, nullptr)) {
            if (t.ca.sqlcode < 0) return;
            continue;
        }
        connection* c = current_database(t);
        if (c == nullptr) return;
        rt_failure f;
        std::unique_ptr<backend_statement> st(c->db->prepare(s, &f));
        if (!st) {
            status_fail(t, f.code, f.text);
            return;
        }
        // EXECUTE IMMEDIATE has no host variables to bind, so any placeholder is an error.
        if (st->parameter_count() != 0) {
            status_fail(t, err_host_count);
            return;
        }
        if (run_to_end(t, st.get()) != 0) return;
    }
}
ENTRY_GUARD

int sqlstart(void) try {
    thread_state& t = ts();
    status_begin(t);
    // A live current connection is kept, so calling this again changes nothing but the status
    // record.
    if (t.current && !t.current->closed) return 0;
    replace_current(t, default_connection(t, true));
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int sqlexit(void) try {
    thread_state& t = ts();
    status_begin(t);
    connection_remove_all(t);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int sqldetach(void) try {
    thread_state& t = ts();
    status_begin(t);
    connection_detach_all(t);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

} // extern "C"

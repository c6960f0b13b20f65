// The runtime's state: the status record, current connection and default
// connection of each thread, and the process-wide table of named
// connections and contexts. A connection owns its open database (the
// backend's handle), the prepared statements of the static blocks that
// ran on it (keyed by their text array), its cursors and its named prepared
// statements. Every open of a database gets a new serial number, so a block
// record that remembers a statement of an earlier database is recognised as
// stale and prepares again.
#pragma once

#include "runtime/backend.h"
#include "runtime/call_mutex.h"
#include "runtime/fetch_plan.h"
#include "runtime/input_plan.h"
#include "runtime/row_arena.h"
#include "runtime/hostvars.h"
#include "runtime/incl/sqlhdr.h"
#include "runtime/typecodes.h"

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// A value kept by the runtime beyond the statement step that produced it
// (rows an insert cursor has not written yet, descriptor items).
struct kept_cell {
    cell value;
    std::string bytes; // the text or blob value.p points into
    void keep(const cell& c) {
        value = c;
        if (c.kind == cell::text || c.kind == cell::blob) {
            bytes.assign(c.p, static_cast<size_t>(c.n));
            value.p = bytes.data();
        }
    }
    const cell& get() {
        if (value.kind == cell::text || value.kind == cell::blob) value.p = bytes.data();
        return value;
    }
};
using kept_row = std::vector<kept_cell>;

// Rows of cells kept in one place: each cell in 16 bytes, in blocks of
// slots, and the bytes of texts and blobs in chunks that never move (a
// cell points into them). Growing copies nothing, and clear keeps the
// storage for the next rows.
struct kept_table {
    // 12 bytes: the value, then the length (texts and blobs) shifted
    // left by 3 with the cell kind in the low bits. Packed so that kept
    // rows take little memory; the unaligned value is read
    // as it lies on the platforms we build for.
#pragma pack(push, 4)
    struct slot {
        union {
            long long i;
            double d;
            const char* p; // text, blob: its bytes in a chunk
        };
        unsigned int nk;
    };
#pragma pack(pop)
    static const size_t block_slots = 4096;
    static const size_t chunk_bytes = 64 * 1024;
    struct chunk {
        std::unique_ptr<char[]> data;
        size_t size = 0;
    };
    // A text or blob too long for a slot's length field is kept whole on
    // its own; the slot points to this record instead.
    static const unsigned int long_value = (1u << 29) - 1;
    struct held_value {
        std::unique_ptr<char[]> data;
        int n = 0;
    };
    std::vector<std::unique_ptr<held_value>> held;
    size_t width = 0; // cells per row
    size_t count = 0; // rows
    size_t used = 0;  // slots in use
    std::vector<std::unique_ptr<slot[]>> blocks;
    std::vector<chunk> chunks;
    size_t chunk_at = 0;   // the chunk being filled
    size_t chunk_used = 0; // its bytes in use
    void clear() {
        count = 0;
        used = 0;
        held.clear();
        chunk_at = 0;
        chunk_used = 0;
    }
    slot& next_slot() {
        size_t b = used / block_slots;
        if (b == blocks.size()) blocks.emplace_back(new slot[block_slots]);
        return blocks[b][used++ % block_slots];
    }
    // A copy of n bytes that stays where it is until clear.
    const char* keep_bytes(const char* p, size_t n) {
        if (n == 0) return "";
        for (;;) {
            if (chunk_at == chunks.size()) {
                chunks.emplace_back();
                chunks.back().size = n > chunk_bytes ? n : chunk_bytes;
                chunks.back().data.reset(new char[chunks.back().size]);
                chunk_used = 0;
            }
            chunk& c = chunks[chunk_at];
            if (chunk_used + n <= c.size) {
                char* d = c.data.get() + chunk_used;
                std::memcpy(d, p, n);
                chunk_used += n;
                return d;
            }
            if (chunk_used == 0) {
                // A value larger than this empty chunk: make it fit.
                c.data.reset(new char[n]);
                c.size = n;
                continue;
            }
            chunk_at++;
            chunk_used = 0;
        }
    }
    void put(const cell& c) {
        slot& s = next_slot();
        size_t len = static_cast<size_t>(c.n > 0 ? c.n : 0);
        bool whole = (c.kind == cell::text || c.kind == cell::blob) && len >= long_value;
        s.nk = (static_cast<unsigned int>(whole ? long_value : len) << 3) |
               static_cast<unsigned int>(c.kind);
        if (whole) {
            held.emplace_back(new held_value);
            held.back()->data.reset(new char[len]);
            std::memcpy(held.back()->data.get(), c.p, len);
            held.back()->n = c.n;
            s.p = reinterpret_cast<const char*>(held.back().get());
            return;
        }
        switch (c.kind) {
        case cell::integer:
            s.i = c.i;
            break;
        case cell::real:
            s.d = c.d;
            break;
        case cell::text:
        case cell::blob:
            s.p = keep_bytes(c.p, len);
            break;
        default:
            s.i = 0;
            break;
        }
    }
    // Appends a row of width cells.
    void add(const cell* row, size_t n) {
        width = n;
        for (size_t i = 0; i < n; i++)
            put(row[i]);
        count++;
    }
    // Appends a row of n cells, cell i read by column(i).
    template <class F> void add_from(size_t n, F column) {
        width = n;
        for (size_t i = 0; i < n; i++)
            put(column(static_cast<int>(i)));
        count++;
    }
    const slot& at(size_t row, size_t col) const {
        size_t k = row * width + col;
        return blocks[k / block_slots][k % block_slots];
    }
    cell get(size_t row, size_t col) const {
        const slot& s = at(row, col);
        cell c;
        c.kind = static_cast<cell::kind_t>(s.nk & 7);
        c.n = static_cast<int>(s.nk >> 3);
        switch (c.kind) {
        case cell::integer:
            c.i = s.i;
            break;
        case cell::real:
            c.d = s.d;
            break;
        case cell::text:
        case cell::blob:
            if (static_cast<unsigned int>(c.n) == long_value) {
                const held_value* h = reinterpret_cast<const held_value*>(s.p);
                c.p = h->data.get();
                c.n = h->n;
            } else {
                c.p = s.p;
            }
            break;
        default:
            break;
        }
        return c;
    }
};

struct cursor_rec {
    std::string name;
    _SQCURSOR handle; // what _iqlocate_cursor returns
    std::string text; // the SELECT (or INSERT) text
    std::unique_ptr<backend_statement> st;
    std::vector<sqlvar_struct> in_rows;  // input rows given at DECLARE
    std::vector<sqlvar_struct> out_rows; // output rows given at DECLARE
    int kind = 0;                        // CURSOR_SCROLL, CURSOR_HOLD
    bool is_statement = false;           // a prepared statement, not a cursor
    bool session = false; // a prepared session statement (DATABASE, COMMIT...): run by the
                          // runtime, kept while databases open and close
    bool open = false;
    bool exhausted = false; // the last fetch found no more rows
    // The error a step of the statement gave: the result cannot go on past
    // it (SQLite would start it again at the next step), so every later
    // read of a row the cursor does not hold gives it again until CLOSE.
    int step_error = 0;
    std::string step_error_text;
    long fetched = 0;
    bool inserting = false;       // an insert cursor (PUT, FLUSH)
    bool served = false;          // scroll or WITH HOLD: the backend keeps the cursor (a
                                  // server's), not the rows below
    kept_table pending;           // insert cursor: rows PUT and not written yet
    row_arena rows;               // scroll cursor: the rows read so far
    long values_row = -1;         // scroll cursor: the row in plan.values (from 0), or -1
    std::vector<cell> row_buffer; // one row on its way into a table
    fetch_plan plan;              // how rows reach the host variables
    input_plan in_plan;           // how OPEN's and EXECUTE's values reach the placeholders
    input_plan put_plan;          // how PUT's values reach the rows the cursor holds
    long position = 0;            // scroll cursor: current row, from 1; 0 before the first
    bool on_row = false;          // the last fetch found a row
    long long row_id = 0;         // FOR UPDATE: that row's identifier
};

// The prepared statement of a static block, how its rows reach the block's
// host variables and how its input values reach the placeholders.
struct block_rec {
    std::unique_ptr<backend_statement> st;
    fetch_plan plan;
    input_plan in;
};

// A connection may be current in several threads at once (a named
// connection or a context set in each): every call holds its lock while it
// acts on the connection, so one call at a time touches its database,
// cursors and statements.
struct connection {
    ~connection();
    call_mutex lock; // see connection_lock
    std::string name;
    std::unique_ptr<backend_connection> db; // null while no database is open
    std::string database;                   // name of the open database
    std::string path;                       // its file
    // Of the open database (0: none). serial and generation change under
    // the lock and are read without it by the lookup of a remembered cursor.
    std::atomic<unsigned long> serial{0};
    std::atomic<bool> closed{false}; // disconnected; no longer usable
    std::unordered_map<char**, std::unique_ptr<block_rec>> blocks;
    std::map<std::string, std::unique_ptr<cursor_rec>> cursors;
    std::map<std::string, std::unique_ptr<cursor_rec>> statements;
    std::atomic<unsigned long> generation{0}; // grows whenever cursors or statements come or go
};

// The last cursor (or statement) a thread looked up by name.
struct locate_memo {
    const char* name = nullptr;
    std::string text; // what name held then (a host variable may change)
    connection* conn = nullptr;
    unsigned long serial = 0;
    unsigned long generation = 0;
    cursor_rec* rec = nullptr;
};

class connection_lock;

struct thread_state {
    sqlca_s ca;
    std::shared_ptr<connection> current; // changed only by set_current and replace_current
    // The connection DATABASE opens in when the thread has no current one;
    // it belongs to this thread alone and closes when the thread ends.
    std::shared_ptr<connection> own_default;
    // The records of static blocks are shared by every thread, so only the
    // first thread that uses the runtime keeps its statements there; the
    // others find theirs in their connection.
    bool owns_block_records = false;
    // The last two handles _iqlocate_cursor (or PREPARE) gave out, their
    // connection and its generation then: a call takes a handle as it is
    // only while no cursor or statement came or went since.
    _SQCURSOR* located[2] = {nullptr, nullptr};
    connection* located_conn = nullptr;
    unsigned long located_generation = 0;
    connection_lock* call = nullptr; // the lock the running call holds
    int locate_error = 0;            // left by _iqlocate_cursor for the call that follows
    std::string locate_name;         // the name it could not find
    locate_memo memo[2];             // cursors (0) and statements (1)
    scratch space;                   // texts made by input conversions
    sqlda lists[2];                  // -thread style: input (0) and output (1) lists
    std::vector<sqlvar_struct> rows[2];
    int filled[2] = {0, 0};
    std::string text; // joined statement text
};

thread_state& ts();

// Status of the call that is running.
void status_begin(thread_state& t);
void status_fail(thread_state& t, int code, const std::string& text = std::string());
void status_warn(thread_state& t, int flag); // 1..7: sets sqlwarn<flag> and sqlwarn0
void status_notfound(thread_state& t);

// The current connection with an open database, or null after -349.
connection* current_database(thread_state& t);

// Holds the lock of the thread's current connection for one call (none when
// it has none). A call that makes another connection current locks that
// one with take. A call made inside another (DECLARE looking up its
// cursor, a statement closing its own connection) finds the connection
// locked by the same thread and leaves it to the outer call, so a plain
// mutex serves. The connection is held by a plain pointer while it is the
// thread's current one; replace_current keeps it alive (pin) when it
// stops being so during the call.
class connection_lock {
  public:
    explicit connection_lock(thread_state& t) : t_(t), outer_(t.call) {
        t.call = this;
        take(t.current.get());
    }
    // Locks c for the scope (a connection that need not be current).
    connection_lock(thread_state& t, const std::shared_ptr<connection>& c) : t_(t), outer_(t.call) {
        t.call = this;
        take(c);
    }
    connection_lock(const connection_lock&) = delete;
    connection_lock& operator=(const connection_lock&) = delete;
    ~connection_lock() {
        release();
        t_.call = outer_;
    }
    void take(const std::shared_ptr<connection>& c) {
        if (c.get() == held_) return;
        take(c.get());
        pin_ = c;
    }
    void release() {
        if (owns_) held_->lock.unlock();
        owns_ = false;
        held_ = nullptr;
        pin_.reset();
    }
    // Keeps the held connection alive when c is it (c stops being current).
    void pin(const std::shared_ptr<connection>& c) {
        if (held_ != nullptr && held_ == c.get() && !pin_) pin_ = c;
    }
    connection_lock* outer() const { return outer_; }

  private:
    void take(connection* c) {
        if (c == held_) return;
        release();
        held_ = c;
        if (c == nullptr) return;
        for (connection_lock* l = outer_; l != nullptr; l = l->outer_)
            if (l->held_ == c) return;
        c->lock.lock();
        owns_ = true;
    }
    thread_state& t_;
    connection_lock* outer_;
    connection* held_ = nullptr;
    bool owns_ = false;               // this lock, not an outer one, locked held_
    std::shared_ptr<connection> pin_; // held_ when it may no longer be current
};

// Makes c the thread's current connection; the running call then holds its
// lock instead.
void set_current(thread_state& t, std::shared_ptr<connection> c);
// Makes c the thread's current connection (null: none) and leaves the locks
// of the running calls where they are. Every change of t.current goes
// through here or set_current, so that a lock never holds a connection
// nothing keeps.
void replace_current(thread_state& t, std::shared_ptr<connection> c);

// The thread's own default connection, made when make is set and it has
// none (or it was disconnected); null otherwise.
std::shared_ptr<connection> default_connection(thread_state& t, bool make);

// Named connections (process-wide).
std::shared_ptr<connection> connection_find(const std::string& name);
// Adds a connection; null when the name is in use.
std::shared_ptr<connection> connection_add(const std::string& name);
// Closes a connection (under its lock) and takes it out of the table.
void connection_remove(const std::shared_ptr<connection>& c);
std::vector<std::shared_ptr<connection>> connection_all();
// Closes every named connection and context, and the thread's default.
void connection_remove_all(thread_state& t);
// Forgets every connection without closing it (sqldetach): the thread and
// the registry start without any.
void connection_detach_all(thread_state& t);
// Whether any connection of any thread has the database file open.
bool database_file_in_use(const std::string& path);

// Opens and closes a connection's database; close frees its cursors and
// statements. open returns 0 or an error number with failure filled in.
// A name "db@server" opens db on that server of the hosts file; a plain name
// does so when QUARNSERVER (or the login-parameters record's server) names
// a server entry, and opens a SQLite file otherwise. user and password,
// when given, are the login of a CONNECT statement.
int database_open(connection& c, const std::string& name, bool create, rt_failure* failure,
                  const char* user = nullptr, const char* password = nullptr);
// Drops a database (a file, or a database of a server): 0 or an error number.
int database_drop(const std::string& name, rt_failure* failure);
void database_close(connection& c);
// The file of a database name: searched in DBPATH (create: the first of its
// directories); "" when not found.
std::string database_file(const std::string& name, bool create);

// The name the default connection has.
extern const char* const default_connection_name;

// Joins a statement's text array.
void join_text(char** text, std::string* out);

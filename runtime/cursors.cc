// The generated calls for cursors and prepared statements, found by name in
// the current connection through _iqlocate_cursor, and the -thread style's
// binding lists.
#include "runtime/calls.h"
#include "runtime/descriptors.h"

#include "runtime/errors.h"
#include "runtime/guard.h"
#include "runtime/statement_list.h"

#include <cctype>
#include <climits>
#include <cstring>

namespace {

// Rows an insert cursor holds before it writes them.
const size_t put_buffer_rows = 64;

std::string fold(const char* name) {
    std::string s = name ? name : "";
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Whether name holds text (a short compare, inline: it runs on every call).
bool same_text(const std::string& text, const char* name) {
    const char* a = text.c_str();
    size_t i = 0;
    while (a[i] != '\0' && a[i] == name[i])
        i++;
    return a[i] == name[i];
}

} // namespace

cursor_rec* located_search(thread_state& t, _SQCURSOR* c) {
    // Without a database a handle can only be a session statement's.
    connection* conn = t.current && !t.current->closed ? t.current.get() : nullptr;
    if (c == nullptr || conn == nullptr) return nullptr;
    // No cursor or statement came or went since the lookup: the handle holds.
    if (conn == t.located_conn && conn->generation == t.located_generation &&
        (c == t.located[0] || c == t.located[1]))
        return static_cast<cursor_rec*>(c->sqc_owner);
    // Else (another thread sharing the connection changed its tables, or
    // the handle is an old one) it counts only while its record is there.
    for (auto* table : {&conn->cursors, &conn->statements})
        for (auto& kv : *table)
            if (&kv.second->handle == c) return kv.second.get();
    return nullptr;
}

namespace {

inline cursor_rec* owner(thread_state& t, _SQCURSOR* c) {
    return located_record(t, c);
}

// Remembers a handle given out, for located_record, with the generation the
// lookup saw: a handle given without the lock must not take a newer
// generation, in which its record may already be gone. The handle given
// before is kept only if it was given in the same generation, for the same
// reason.
_SQCURSOR* hand_out(thread_state& t, connection* c, _SQCURSOR* h, unsigned long generation) {
    bool same = t.located_conn == c && t.located_generation == generation;
    t.located_conn = c;
    t.located_generation = generation;
    t.located[1] = same ? t.located[0] : nullptr;
    t.located[0] = h;
    return h;
}

// The status for a handle that names no cursor: the error _iqlocate_cursor
// left (or -404).
[[gnu::noinline]] void not_given(thread_state& t) {
    if (t.locate_error == err_no_database)
        status_fail(t, err_no_database);
    else
        status_fail(t, err_no_such_cursor, t.locate_name);
}

// The cursor a call was given, or null after setting the status to the
// error _iqlocate_cursor left (or -404).
inline cursor_rec* given(thread_state& t, _SQCURSOR* c) {
    cursor_rec* r = owner(t, c);
    if (r == nullptr) not_given(t);
    t.locate_error = 0;
    return r;
}

void close_cursor(cursor_rec& r) {
    if (r.st) r.st->reset();
    r.open = false;
    r.exhausted = false;
    r.fetched = 0;
    r.on_row = false;
    r.inserting = false;
    r.served = false;
    r.pending.clear();
    r.rows.clear();
    r.values_row = -1;
    r.position = 0;
}

// Writes the rows an insert cursor holds: 0, or the error of the row that
// failed (the rows after it are dropped). *written counts the rows written.
int flush_rows(thread_state& t, cursor_rec& r, long* written) {
    *written = 0;
    int result = 0;
    if (r.st->batches() && r.pending.count > 0) {
        rt_failure f;
        *written = r.st->run_rows(
            r.pending.count, r.pending.width,
            [&r](size_t row, size_t i) { return r.pending.get(row, i); }, &f);
        r.st->reset();
        if (f.code != 0) {
            status_fail(t, f.code, f.text);
            result = f.code;
        }
        r.pending.clear();
        return result;
    }
    for (size_t row = 0; row < r.pending.count; row++) {
        int rc = 0;
        for (size_t i = 0; i < r.pending.width && rc == 0; i++)
            rc = r.st->bind(static_cast<int>(i), r.pending.get(row, i));
        if (rc != 0) {
            r.st->reset();
            status_fail(t, rc);
            result = rc;
            break;
        }
        if (run_to_end(t, r.st.get()) != 0) {
            r.st->reset();
            result = static_cast<int>(t.ca.sqlcode);
            break;
        }
        r.st->reset();
        ++*written;
    }
    r.pending.clear();
    return result;
}

// Reads a scroll cursor's rows up to row n (or to the end) into its arena:
// whether row n exists. The plan's values then hold the last row read.
bool read_to(thread_state& t, cursor_rec& r, long n, int* error) {
    *error = 0;
    if (static_cast<long>(r.rows.count()) >= n) return true;
    rt_failure f;
    while (static_cast<long>(r.rows.count()) < n && !r.exhausted) {
        int rc = request_step(t, r.st.get(), &f);
        // Another step ends the values the statement gave for the last row.
        r.values_row = -1;
        if (rc < 0) {
            status_fail(t, f.code, f.text);
            *error = f.code;
            return false;
        }
        if (rc == 0) {
            r.exhausted = true;
            break;
        }
        // SQLite prepares a statement again at its first step after a
        // change of the schema, which may change its columns (a SELECT *).
        if (r.rows.count() == 0 && r.st->column_count() != static_cast<int>(r.plan.values.size()))
            plan_open(r.plan, r.st.get());
        if ((rc = plan_read(r.plan, r.st.get())) != 0) {
            status_fail(t, rc);
            *error = rc;
            return false;
        }
        r.rows.append(r.plan.values.data(), static_cast<int>(r.plan.values.size()));
        r.values_row = static_cast<long>(r.rows.count()) - 1;
    }
    return static_cast<long>(r.rows.count()) >= n;
}

// The rows of a scroll cursor: all of them read, when the runtime keeps
// them. 0 after an error, which *error holds.
long scroll_count(thread_state& t, cursor_rec& r, int* error) {
    if (!r.served) {
        read_to(t, r, LONG_MAX, error);
        return static_cast<long>(r.rows.count());
    }
    *error = 0;
    rt_failure f;
    long n = r.st->row_count(&f);
    if (n < 0) {
        status_fail(t, f.code, f.text);
        *error = f.code;
        return 0;
    }
    return n;
}

// Makes row n (from 1) of a scroll cursor the one to store: whether there
// is such a row. A cursor the backend keeps has it read into the plan's
// values at once.
bool scroll_reach(thread_state& t, cursor_rec& r, long n, int* error) {
    if (!r.served) return read_to(t, r, n, error);
    *error = 0;
    rt_failure f;
    int rc = r.st->seek(n, &f);
    r.values_row = -1;
    if (rc < 0) {
        status_fail(t, f.code, f.text);
        *error = f.code;
        return false;
    }
    if (rc == 0) return false;
    if ((rc = plan_read(r.plan, r.st.get())) != 0) {
        status_fail(t, rc);
        *error = rc;
        return false;
    }
    r.values_row = n - 1;
    return true;
}

// The FETCH position a host variable gave: the first input row, if any.
long fetch_value(const sqlda* in, long fallback) {
    if (in == nullptr || in->sqld < 1 || in->sqlvar == nullptr || in->sqlvar[0].sqldata == nullptr)
        return fallback;
    const sqlvar_struct& v = in->sqlvar[0];
    switch (v.sqltype) {
    case HOST_SHORT:
        return *reinterpret_cast<const short*>(v.sqldata);
    case HOST_INT:
        return *reinterpret_cast<const int*>(v.sqldata);
    case HOST_LONG:
        return *reinterpret_cast<const long*>(v.sqldata);
    default:
        return fallback;
    }
}

// Stores the values of row (from 0) of a scroll cursor, in the plan's
// values, into n host rows, and keeps them there in host form for the
// next fetch of the row into these variables.
void scroll_store_values(thread_state& t, cursor_rec& r, size_t row, int n,
                         const sqlvar_struct* out, int checkind) {
    fetch_notes notes;
    int rc = store_row(t, r.plan, r.plan.values.data(), n, out, checkind, &notes);
    if (rc != 0) {
        status_fail(t, rc);
        return;
    }
    unsigned char* to;
    if (!r.served && !notes.long_way && !notes.truncated && r.plan.record_size != 0 &&
        (to = r.rows.keep_record(row, r.plan.choice, r.plan.record_size)) != nullptr)
        plan_keep(r.plan, out, to, r.plan.row_id ? r.row_id : 0);
    t.ca.sqlerrd[2] = 1;
}

// Stores row target (from 1) of a scroll cursor, which the arena (or the
// backend, for a cursor it keeps) holds, into n host rows or a descriptor.
inline void scroll_store(thread_state& t, cursor_rec& r, long target, int n,
                         const sqlvar_struct* out, int checkind, const char* descriptor) {
    r.position = target;
    size_t row = static_cast<size_t>(target - 1);
    // A row kept in host form for these host variables is copied back.
    const unsigned char* record;
    long long id;
    if (descriptor == nullptr && !r.served &&
        (record = r.rows.record(row, r.plan.choice)) != nullptr &&
        plan_replay(r.plan, n, out, checkind, record, &id)) {
        if (n != r.plan.visible) status_warn(t, 3);
        if (r.plan.row_id) {
            r.on_row = true;
            r.row_id = id;
        }
        t.ca.sqlerrd[2] = 1;
        return;
    }
    // The row just read on the way forward is in the plan's values as the
    // statement gave it; any other is read back from the arena.
    cell* values = r.plan.values.data();
    if (r.values_row != target - 1) {
        r.rows.read(static_cast<size_t>(target - 1), values,
                    static_cast<int>(r.plan.values.size()));
        r.values_row = target - 1;
    }
    if (r.plan.row_id) {
        r.on_row = true;
        r.row_id = r.plan.values.back().i;
    }
    if (descriptor != nullptr) {
        int rc = descriptor_store(t, descriptor, r.st.get(), values);
        if (rc != 0) {
            if (t.ca.sqlcode == 0) status_fail(t, rc, descriptor);
            return;
        }
        t.ca.sqlerrd[2] = 1;
        return;
    }
    scroll_store_values(t, r, row, n, out, checkind);
}

// A fetch of a scroll cursor: moves to the row the orientation names and
// stores it, or reports 100 when there is none there.
[[gnu::noinline]] void scroll_fetch(thread_state& t, cursor_rec& r, const sqlda* in, int n,
                                    const sqlvar_struct* out, const _FetchSpec* spec,
                                    const char* descriptor = nullptr) {
    long target;
    long value = 0;
    int error = 0;
    int orientation = spec ? spec->fs_orientation : FETCH_NEXT;
    if (orientation == FETCH_ABSOLUTE || orientation == FETCH_RELATIVE ||
        orientation == FETCH_ROWID)
        value = fetch_value(in, spec->fs_position);
    switch (orientation) {
    case FETCH_NEXT:
        target = r.position + 1;
        break;
    case FETCH_PRIOR:
        target = r.position - 1;
        break;
    case FETCH_FIRST:
        target = 1;
        break;
    case FETCH_LAST:
        target = scroll_count(t, r, &error);
        break;
    case FETCH_CURRENT:
        target = r.position;
        break;
    case FETCH_ABSOLUTE:
        if (value < 0) {
            target = scroll_count(t, r, &error) + 1 + value;
        } else {
            target = value;
        }
        break;
    case FETCH_RELATIVE:
        target = r.position + value;
        break;
    case FETCH_ROWID: {
        // The row of the cursor whose identifier is the value.
        if (!r.st->hidden_row_id()) {
            status_fail(t, err_not_supported, "fetch by row identifier of a join");
            return;
        }
        target = 0;
        if (r.served) {
            for (long row = 1; target == 0 && scroll_reach(t, r, row, &error); row++)
                if (r.plan.values.back().i == value) target = row;
        } else {
            read_to(t, r, LONG_MAX, &error);
            int last = static_cast<int>(r.plan.values.size()) - 1;
            for (size_t row = 0; error == 0 && row < r.rows.count() && target == 0; row++)
                if (r.rows.value(row, last).i == value) target = static_cast<long>(row) + 1;
        }
        if (error != 0) return;
        if (target == 0) {
            // No such row: the cursor stays where it was.
            status_notfound(t);
            return;
        }
        break;
    }
    default:
        status_fail(t, err_not_supported, "fetch by key");
        return;
    }
    if (error != 0) return;
    if (target < 1) {
        r.position = 0;
        r.on_row = false;
        status_notfound(t);
        return;
    }
    // A row the arena holds is there at once.
    if ((r.served || target > static_cast<long>(r.rows.count())) &&
        !scroll_reach(t, r, target, &error)) {
        r.on_row = false;
        if (error == 0) {
            // After the last row, wherever the target lay beyond it.
            long count = scroll_count(t, r, &error);
            if (error != 0) return;
            r.position = count + 1;
            status_notfound(t);
        }
        return;
    }
    scroll_store(t, r, target, n, out, spec ? spec->fs_checkind : 0, descriptor);
}

// The short ways of scroll_fetch into host variables, on a cursor whose
// rows the runtime keeps: the next or the prior row when the arena holds
// it, and the next row when it is the first not read yet (the first row
// of all goes the long way, which checks the statement's columns). Whether
// the fetch is done; else nothing changed that the long way would not.
inline bool scroll_short(thread_state& t, cursor_rec& r, int n, const sqlvar_struct* out,
                         const _FetchSpec* spec) {
    if (r.served) return false;
    int orientation = spec ? spec->fs_orientation : FETCH_NEXT;
    long target;
    if (orientation == FETCH_NEXT)
        target = r.position + 1;
    else if (orientation == FETCH_PRIOR)
        target = r.position - 1;
    else
        return false;
    long count = static_cast<long>(r.rows.count());
    if (target < 1) return false;
    int checkind = spec ? spec->fs_checkind : 0;
    if (target <= count) {
        scroll_store(t, r, target, n, out, checkind, nullptr);
        return true;
    }
    if (target != count + 1 || count == 0 || r.exhausted) return false;
    // One step, as read_to takes it.
    rt_failure f;
    int rc = request_step(t, r.st.get(), &f);
    r.values_row = -1;
    if (rc == 0) {
        // The end: the long way reports it.
        r.exhausted = true;
        return false;
    }
    if (rc < 0) {
        status_fail(t, f.code, f.text);
    } else if ((rc = plan_read(r.plan, r.st.get())) != 0) {
        status_fail(t, rc);
    } else {
        // A row new to the arena has no record yet.
        r.rows.append(r.plan.values.data(), static_cast<int>(r.plan.values.size()));
        r.values_row = count;
        r.position = target;
        if (r.plan.row_id) {
            r.on_row = true;
            r.row_id = r.plan.values.back().i;
        }
        scroll_store_values(t, r, static_cast<size_t>(count), n, out, checkind);
        return true;
    }
    r.on_row = false;
    return true;
}

// Prepares a cursor's text when it has no statement yet: 0 or the error.
int ensure_prepared(thread_state& t, connection& c, cursor_rec& r) {
    if (r.st) return 0;
    // A cursor whose DECLARE failed (its statement was never prepared) has
    // no text: it cannot be opened as if it selected nothing.
    if (r.text.empty()) {
        status_fail(t, err_no_such_cursor, r.name.c_str());
        return err_no_such_cursor;
    }
    rt_failure f;
    plan_reset(r.plan);
    r.in_plan = input_plan();
    r.st.reset(prepare_text(*c.db, r.text, &f, (r.kind & CURSOR_SCROLL) != 0));
    if (!r.st) {
        status_fail(t, f.code, f.text);
        return f.code;
    }
    return 0;
}

// A scroll or WITH HOLD cursor, its values bound, opened where the backend
// keeps such cursors itself: 0 or the error.
int open_kept(thread_state& t, cursor_rec& r) {
    if (!(r.kind & (CURSOR_SCROLL | CURSOR_HOLD))) return 0;
    rt_failure f;
    int rc = r.st->open_cursor((r.kind & CURSOR_SCROLL) != 0, (r.kind & CURSOR_HOLD) != 0, &f);
    if (rc < 0) {
        r.st->reset();
        status_fail(t, f.code, f.text);
        return f.code;
    }
    r.served = rc == 1;
    return 0;
}

std::vector<sqlvar_struct> copy_rows(const sqlda* list) {
    std::vector<sqlvar_struct> rows;
    if (list && list->sqlvar && list->sqld > 0)
        rows.assign(list->sqlvar, list->sqlvar + list->sqld);
    return rows;
}

void declare(thread_state& t, cursor_rec* r, char** text, std::vector<sqlvar_struct> in,
             std::vector<sqlvar_struct> out, int kind) {
    connection* c = current_database(t);
    if (c == nullptr) return;
    close_cursor(*r);
    r->st.reset();
    plan_reset(r->plan);
    join_text(text, &r->text);
    r->in_rows = std::move(in);
    r->out_rows = std::move(out);
    r->kind = kind;
    ensure_prepared(t, *c, *r);
}

sqlda* start_list(int which, int rows) {
    thread_state& t = ts();
    if (rows < 0) rows = 0;
    std::vector<sqlvar_struct>& v = t.rows[which];
    if (static_cast<int>(v.size()) < rows) v.resize(static_cast<size_t>(rows));
    std::memset(v.data(), 0, sizeof(sqlvar_struct) * v.size());
    t.filled[which] = 0;
    sqlda& l = t.lists[which];
    l.sqld = static_cast<short>(rows);
    l.sqlvar = v.data();
    l.desc_occ = static_cast<short>(rows);
    return &l;
}

void add_row(int which, int type, char* address, int length, int itype, char* iaddress,
             int ilength) {
    thread_state& t = ts();
    int i = t.filled[which];
    if (i >= t.lists[which].sqld) return; // more bind calls than the list was allocated for
    sqlvar_struct& r = t.rows[which][static_cast<size_t>(i)];
    r.sqltype = type;
    r.sqllen = length;
    r.sqldata = address;
    r.sqlitype = itype;
    r.sqlilen = ilength;
    r.sqlidata = iaddress;
    t.filled[which] = i + 1;
}

} // namespace

void close_all_cursors(connection& c, bool all) {
    for (auto& kv : c.cursors)
        if (all || !(kv.second->kind & CURSOR_HOLD)) close_cursor(*kv.second);
}

void flush_all_cursors(thread_state& t, connection& c) {
    for (auto& kv : c.cursors) {
        cursor_rec& r = *kv.second;
        long written;
        if (r.open && r.inserting && r.pending.count > 0 && flush_rows(t, r, &written) != 0) return;
    }
}

namespace {

// The lookup of _iqlocate_cursor when no remembered handle will do, under
// the connection's lock. Apart from the call so that the remembered case
// stays short.
[[gnu::noinline]] _SQCURSOR* locate_by_name(thread_state& t, const char* name, int purpose,
                                            bool statement, locate_memo& memo) {
    connection_lock held(t);
    // Without a database only prepared session statements can be found.
    connection* c =
        t.current && !t.current->closed && (t.current->db || statement || purpose == LOCATE_FREE)
            ? t.current.get()
            : nullptr;
    if (c != nullptr && !c->db) {
        auto it = c->statements.find(fold(name));
        if (it == c->statements.end()) c = nullptr;
    }
    if (c == nullptr) {
        t.locate_name = name ? name : "";
        t.locate_error = err_no_database;
        return nullptr;
    }
    if (name != nullptr && memo.name == name && memo.conn == c && memo.serial == c->serial &&
        memo.generation == c->generation && purpose != LOCATE_FREE && same_text(memo.text, name))
        return hand_out(t, c, &memo.rec->handle, c->generation);
    std::string key = fold(name);
    t.locate_name = name ? name : "";
    if (key.empty()) {
        t.locate_error = err_no_such_cursor;
        return nullptr;
    }
    auto& table = statement ? c->statements : c->cursors;
    auto it = table.find(key);
    if (it == table.end() && purpose == LOCATE_FREE) {
        it = c->statements.find(key);
        if (it == c->statements.end()) {
            t.locate_error = err_no_such_cursor;
            return nullptr;
        }
        return hand_out(t, c, &it->second->handle, c->generation);
    }
    if (it != table.end()) {
        memo.name = name;
        memo.text = name ? name : "";
        memo.conn = c;
        memo.serial = c->serial;
        memo.generation = c->generation;
        memo.rec = it->second.get();
        return hand_out(t, c, &it->second->handle, c->generation);
    }
    if (purpose != LOCATE_DECLARE) {
        t.locate_error = err_no_such_cursor;
        return nullptr;
    }
    c->generation++;
    auto r = std::make_unique<cursor_rec>();
    r->name = key;
    std::memset(&r->handle, 0, sizeof r->handle);
    r->handle.sqc_owner = r.get();
    _SQCURSOR* h = &r->handle;
    table[key] = std::move(r);
    return hand_out(t, c, h, c->generation);
}

} // namespace

extern "C" {

_SQCURSOR* _iqlocate_cursor(const char* name, int purpose) try {
    thread_state& t = ts();
    t.locate_error = 0;
    bool statement = purpose == LOCATE_STATEMENT || purpose == LOCATE_EXECUTE;
    // Generated code names a cursor by the same constant every time, so the
    // last lookup is remembered by the name's address; any change to the
    // connection's tables forgets it. While the database the lookup was
    // made on is open and nothing came or went, the handle is given without
    // the connection's lock: the call it is for takes the lock and checks
    // the generation again.
    // A memo is made only under the lock, for a found name (never null) on
    // an open database (serial not 0). Every open of a database has a serial
    // of its own, and closing it (the connection too) sets 0, so an equal
    // serial means the same database, still open, even in a connection made
    // where a freed one was.
    locate_memo& memo = t.memo[statement ? 1 : 0];
    connection* now = t.current.get();
    if (memo.name == name && memo.conn == now && memo.serial != 0 && purpose != LOCATE_FREE &&
        memo.serial == now->serial.load(std::memory_order_acquire) &&
        memo.generation == now->generation.load(std::memory_order_acquire) &&
        same_text(memo.text, name))
        return hand_out(t, now, &memo.rec->handle, memo.generation);
    return locate_by_name(t, name, purpose, statement, memo);
}
ENTRY_GUARD_RETURN(nullptr)

void _iqcdcl(_SQCURSOR* cursor, const char* name, char** text, struct sqlda* in, struct sqlda* out,
             int kind) try {
    (void)name;
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    cursor_rec* r = given(t, cursor);
    if (r == nullptr) return;
    declare(t, r, text, copy_rows(in), copy_rows(out), kind);
}
ENTRY_GUARD

void iec_dclcur(const char* name, char** text, int nin, int nout, int kind) try {
    thread_state& t = ts();
    std::vector<sqlvar_struct> in, out;
    if (nin > 0)
        in.assign(t.rows[0].begin(), t.rows[0].begin() + (nin < t.filled[0] ? nin : t.filled[0]));
    if (nout > 0)
        out.assign(t.rows[1].begin(),
                   t.rows[1].begin() + (nout < t.filled[1] ? nout : t.filled[1]));
    connection_lock held(t);
    _SQCURSOR* cursor = _iqlocate_cursor(name, LOCATE_DECLARE);
    status_begin(t);
    cursor_rec* r = given(t, cursor);
    if (r == nullptr) return;
    declare(t, r, text, std::move(in), std::move(out), kind);
}
ENTRY_GUARD

void _iqcddcl(_SQCURSOR* cursor, const char* name, _SQCURSOR* statement, int kind) try {
    (void)name;
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    cursor_rec* r = owner(t, cursor);
    cursor_rec* s = owner(t, statement);
    if (r == nullptr || s == nullptr) {
        status_fail(t, t.locate_error == err_no_database ? err_no_database : err_no_such_cursor,
                    t.locate_name);
        return;
    }
    connection* c = current_database(t);
    if (c == nullptr) return;
    close_cursor(*r);
    r->st.reset();
    plan_reset(r->plan);
    r->text = s->text;
    r->in_rows.clear();
    r->out_rows.clear();
    r->kind = kind;
    ensure_prepared(t, *c, *r);
}
ENTRY_GUARD

void _iqdcopen(_SQCURSOR* cursor, struct sqlda* in, const char* descriptor, struct value* values,
               int using_clause, int reoptimize) try {
    (void)values, (void)using_clause, (void)reoptimize;
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    cursor_rec* r = given(t, cursor);
    if (r == nullptr) return;
    connection* c = current_database(t);
    if (c == nullptr) return;
    if (ensure_prepared(t, *c, *r) != 0) {
        request_refused(t);
        return;
    }
    close_cursor(*r);
    if (descriptor != nullptr && r->st->returns_rows()) {
        int rc = descriptor_bind(t, descriptor, r->st.get(), true);
        if (rc != 0) {
            r->st->reset();
            if (t.ca.sqlcode == 0) status_fail(t, rc, descriptor);
            return;
        }
        if (open_kept(t, *r) != 0) return;
        r->open = true;
        plan_open(r->plan, r->st.get());
        return;
    }
    std::vector<sqlvar_struct>& rows = r->in_rows;
    if (!r->st->returns_rows() && !in) {
        r->st->reset();
        r->inserting = true;
        r->open = true;
        return;
    }
    int rc = in ? bind_rows(t, r->st.get(), in->sqld, in->sqlvar, true, &r->in_plan)
                : bind_rows(t, r->st.get(), static_cast<int>(rows.size()), rows.data(), true,
                            &r->in_plan);
    if (rc != 0) {
        r->st->reset();
        status_fail(t, rc);
        return;
    }
    if (!r->st->returns_rows()) {
        // An insert cursor: its values come with each PUT.
        r->st->reset();
        r->inserting = true;
        r->open = true;
        return;
    }
    if (open_kept(t, *r) != 0) return;
    r->open = true;
    plan_open(r->plan, r->st.get());
}
ENTRY_GUARD

void _iqcftch(_SQCURSOR* cursor, struct sqlda* in, struct sqlda* out, const char* descriptor,
              _FetchSpec* spec) try {
    (void)in;
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    cursor_rec* r = given(t, cursor);
    if (r == nullptr) return;
    if (!r->open) {
        status_fail(t, err_cursor_not_open, r->name);
        return;
    }
    if (descriptor != nullptr) {
        if (r->kind & CURSOR_SCROLL) {
            scroll_fetch(t, *r, in, 0, nullptr, spec, descriptor);
            return;
        }
        if (spec && spec->fs_orientation != FETCH_NEXT) {
            status_fail(t, err_not_scroll, r->name);
            return;
        }
        if (r->exhausted) {
            status_notfound(t);
            return;
        }
        rt_failure f;
        int rc = request_step(t, r->st.get(), &f);
        if (rc < 0) {
            status_fail(t, f.code, f.text);
        } else if (rc == 0) {
            r->exhausted = true;
            r->on_row = false;
            status_notfound(t);
        } else if ((rc = descriptor_store(t, descriptor, r->st.get())) != 0) {
            if (t.ca.sqlcode == 0) status_fail(t, rc, descriptor);
        } else {
            r->on_row = true;
            if (r->st->hidden_row_id()) r->row_id = r->st->column(r->st->column_count() - 1).i;
            t.ca.sqlerrd[2] = 1;
        }
        return;
    }
    if (r->inserting) {
        status_fail(t, err_cursor_not_open, r->name);
        return;
    }
    if (r->kind & CURSOR_SCROLL) {
        int n = out ? out->sqld : static_cast<int>(r->out_rows.size());
        const sqlvar_struct* rows = out ? out->sqlvar : r->out_rows.data();
        if (!scroll_short(t, *r, n, rows, spec)) scroll_fetch(t, *r, in, n, rows, spec);
        return;
    }
    if (spec && spec->fs_orientation != FETCH_NEXT) {
        // Only a SCROLL cursor moves any other way than forward.
        status_fail(t, err_not_scroll, r->name);
        return;
    }
    if (r->exhausted) {
        status_notfound(t);
        return;
    }
    rt_failure f;
    int rc = request_step(t, r->st.get(), &f);
    if (rc < 0) {
        status_fail(t, f.code, f.text);
        return;
    }
    if (rc == 0) {
        r->exhausted = true;
        r->on_row = false;
        status_notfound(t);
        return;
    }
    int n = out ? out->sqld : static_cast<int>(r->out_rows.size());
    const sqlvar_struct* rows = out ? out->sqlvar : r->out_rows.data();
    rc = fetch_row(t, r->st.get(), r->plan, n, rows, spec ? spec->fs_checkind : 0);
    if (rc != 0) {
        status_fail(t, rc);
        return;
    }
    r->fetched++;
    r->on_row = true;
    if (r->plan.row_id) r->row_id = r->plan.values.back().i;
    t.ca.sqlerrd[2] = 1;
}
ENTRY_GUARD

void _iqcput(_SQCURSOR* cursor, struct sqlda* in, const char* descriptor) try {
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    cursor_rec* r = given(t, cursor);
    if (r == nullptr) return;
    if (!r->open || !r->inserting) {
        status_fail(t, err_cursor_not_open, r->name);
        return;
    }
    if (descriptor != nullptr) {
        kept_row row;
        int rc = descriptor_row(t, descriptor, &row);
        if (rc != 0) return;
        if (static_cast<int>(row.size()) != r->st->parameter_count()) {
            status_fail(t, err_host_count);
            return;
        }
        r->row_buffer.clear();
        for (kept_cell& k : row)
            r->row_buffer.push_back(k.get());
        r->pending.add(r->row_buffer.data(), r->row_buffer.size());
        return;
    }
    int n = in ? in->sqld : static_cast<int>(r->in_rows.size());
    const sqlvar_struct* rows = in ? in->sqlvar : r->in_rows.data();
    if (n != r->st->parameter_count() || (n > 0 && rows == nullptr)) {
        status_fail(t, err_host_count);
        return;
    }
    r->row_buffer.resize(static_cast<size_t>(n));
    int rc = plan_load(r->put_plan, n, rows, t.space, r->row_buffer.data());
    if (rc != 0) {
        status_fail(t, rc);
        return;
    }
    r->pending.add(r->row_buffer.data(), r->row_buffer.size());
    // The rows go to the database in groups, as a FLUSH would write them.
    if (r->pending.count >= put_buffer_rows) {
        long written;
        flush_rows(t, *r, &written);
        if (t.ca.sqlcode == 0) t.ca.sqlerrd[2] = written;
    }
}
ENTRY_GUARD

void _iqflush(_SQCURSOR* cursor) try {
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    cursor_rec* r = given(t, cursor);
    if (r == nullptr) return;
    if (!r->open || !r->inserting) {
        status_fail(t, err_cursor_not_open, r->name);
        return;
    }
    long written;
    if (flush_rows(t, *r, &written) == 0) t.ca.sqlerrd[2] = written;
}
ENTRY_GUARD

void _iqclose(_SQCURSOR* cursor) try {
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    cursor_rec* r = given(t, cursor);
    if (r == nullptr) return;
    if (r->open && r->inserting) {
        long written;
        if (flush_rows(t, *r, &written) == 0) t.ca.sqlerrd[2] = written;
    }
    close_cursor(*r);
}
ENTRY_GUARD

void _iqfree(_SQCURSOR* cursor) try {
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    cursor_rec* r = given(t, cursor);
    if (r == nullptr) return;
    connection* c = r->session && t.current ? t.current.get() : current_database(t);
    if (c == nullptr) return;
    std::string key = r->name;
    c->generation++;
    if (r->is_statement)
        c->statements.erase(key);
    else
        c->cursors.erase(key);
}
ENTRY_GUARD

void iec_free(const char* name) try { _iqfree(_iqlocate_cursor(name, LOCATE_FREE)); }
ENTRY_GUARD

_SQCURSOR* _iqnprep(const char* name, const char* text) try {
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    // A session statement needs no database: it is kept in the current
    // connection (the default one when there is none).
    bool session = text != nullptr && session_statement(text);
    if (session) {
        if (t.current && t.current->closed) replace_current(t, nullptr);
        if (!t.current) set_current(t, default_connection(t, true));
        held.take(t.current);
    }
    connection* c = session ? t.current.get() : current_database(t);
    if (c == nullptr) return nullptr;
    std::string key = fold(name);
    if (key.empty() || text == nullptr) {
        status_fail(t, err_bad_argument);
        return nullptr;
    }
    auto r = std::make_unique<cursor_rec>();
    r->name = key;
    r->is_statement = true;
    r->session = session;
    r->text = text;
    std::memset(&r->handle, 0, sizeof r->handle);
    r->handle.sqc_owner = r.get();
    if (!session && ensure_prepared(t, *c, *r) != 0) {
        // The earlier statement of the name goes too: every lookup that
        // remembered it must look again.
        c->generation++;
        c->statements.erase(key);
        return nullptr;
    }
    _SQCURSOR* h = &r->handle;
    c->generation++;
    c->statements[key] = std::move(r);
    return hand_out(t, c, h, c->generation);
}
ENTRY_GUARD_RETURN(nullptr)

void _iqexecute(_SQCURSOR* statement, struct sqlda* in, const char* in_descriptor,
                struct value* in_values, struct sqlda* out, const char* out_descriptor,
                struct value* out_values, int checkind) try {
    (void)in_values, (void)out_values;
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    cursor_rec* r = given(t, statement);
    if (r == nullptr) return;
    if (r->session) {
        // DATABASE may replace the connection's statements: the text is
        // copied before it runs.
        std::string text = r->text;
        run_session_statement(t, text, in ? in->sqld : 0, in ? in->sqlvar : nullptr);
        return;
    }
    connection* c = current_database(t);
    if (c == nullptr) return;
    if (ensure_prepared(t, *c, *r) != 0) return;
    backend_statement* st = r->st.get();
    int rc = in_descriptor ? descriptor_bind(t, in_descriptor, st, false)
                           : bind_rows(t, st, in ? in->sqld : 0, in ? in->sqlvar : nullptr, false,
                                       &r->in_plan);
    if (rc != 0) {
        st->reset();
        if (t.ca.sqlcode == 0) status_fail(t, rc, in_descriptor ? in_descriptor : "");
        return;
    }
    if (out_descriptor && st->returns_rows()) {
        rt_failure f;
        rc = request_step(t, st, &f);
        if (rc < 0)
            status_fail(t, f.code, f.text);
        else if (rc == 0)
            status_notfound(t);
        else if ((rc = descriptor_store(t, out_descriptor, st)) != 0) {
            if (t.ca.sqlcode == 0) status_fail(t, rc, out_descriptor);
        } else if (request_step(t, st, &f) == 1)
            status_fail(t, err_too_many_rows);
        else
            t.ca.sqlerrd[2] = 1;
    } else if (out && st->returns_rows()) {
        rt_failure f;
        rc = request_step(t, st, &f);
        if (rc < 0)
            status_fail(t, f.code, f.text);
        else if (rc == 0)
            status_notfound(t);
        else if ((rc = fetch_row(t, st, r->plan, out->sqld, out->sqlvar, checkind)) != 0)
            status_fail(t, rc);
        else if (request_step(t, st, &f) == 1)
            status_fail(t, err_too_many_rows);
        else
            t.ca.sqlerrd[2] = 1;
    } else {
        run_to_end(t, st);
    }
    st->reset();
}
ENTRY_GUARD

struct sqlda* iec_alloc_isqlda(int rows) try {
    return start_list(0, rows);
}
ENTRY_GUARD_RETURN(nullptr)
struct sqlda* iec_alloc_osqlda(int rows) try {
    return start_list(1, rows);
}
ENTRY_GUARD_RETURN(nullptr)

void iec_ibind(int type, char* address, int length, int itype, char* iaddress, int ilength) try {
    add_row(0, type, address, length, itype, iaddress, ilength);
}
ENTRY_GUARD

void iec_obind(int type, char* address, int length, int itype, char* iaddress, int ilength) try {
    add_row(1, type, address, length, itype, iaddress, ilength);
}
ENTRY_GUARD

void iec_hostbind(struct hostvar_struct* item, int item_code, int type, int qualifier, int length,
                  const char* literal) try {
    if (item == nullptr) return;
    item->fieldtype = item_code;
    item->hosttype = type;
    item->qualifier = qualifier;
    item->hostlen = length;
    item->hostaddr = const_cast<char*>(literal);
}
ENTRY_GUARD

} // extern "C"

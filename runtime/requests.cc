// Requests: every step of a statement is one request to the database. While
// one runs, the time-out function (sqltimeout) hears of its start, of each
// interval that passes and of its end, and may interrupt it; the
// login-parameters record and the connection contexts live here too.
#include "runtime/calls.h"

#include "runtime/errors.h"
#include "runtime/guard.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>

namespace {

// Plain data that is copied whole. An interval of 0 with a null function is the state in which
// nothing is called.
struct timeout_setting {
    long interval_ms = 0;
    void (*fn)(int) = nullptr;
};

std::mutex timeout_mutex;
timeout_setting timeout_now;
// Lets request_step skip the mutex while no function is set. It is only a hint: the setting itself
// is read under timeout_mutex and its function tested again.
std::atomic<bool> timeout_installed{false};

struct request_state {
    bool running = false;
    backend_connection* db = nullptr;
    std::chrono::steady_clock::time_point started;
    long intervals = 0;
    timeout_setting setting;
};

// Each thread has its own, so sqlinterrupt and sqlbreak reach only a request of the calling
// thread, in practice from inside the time-out function.
thread_local request_state request;

// The context handles sqlctxnew gave out and sqlctxfree has not taken back:
// a handle is used only while it is one of them, so a released (or made
// up) handle is refused rather than read.
std::mutex contexts_mutex;
std::set<const void*>& live_contexts() {
    // Allocated once and not destroyed, so handles can still be looked up while the program's
    // static objects are torn down.
    static std::set<const void*>& s = *new std::set<const void*>;
    return s;
}

std::shared_ptr<connection> context_connection(const void* handle) {
    std::lock_guard<std::mutex> lock(contexts_mutex);
    if (live_contexts().count(handle) == 0) return nullptr;
    // The copy is made under the lock, so the connection outlives a sqlctxfree that another thread
    // runs right after.
    return *static_cast<const std::shared_ptr<connection>*>(handle);
}

// Called by the backend while a request runs.
void tick(void*) {
    request_state& r = request;
    if (!r.running || r.setting.fn == nullptr || r.setting.interval_ms <= 0) return;
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - r.started)
                       .count();
    // Makes up for intervals passed since the last tick: with 100 ms intervals, none counted yet
    // and 250 ms elapsed, the function is called twice and intervals ends at 2.
    while (elapsed >= (r.intervals + 1) * r.setting.interval_ms && r.running) {
        r.intervals++;
        r.setting.fn(2);
    }
}

} // namespace

int request_step(thread_state& t, backend_statement* st, rt_failure* f) {
    if (!timeout_installed.load(std::memory_order_relaxed) || !t.current || !t.current->db)
        return st->step(f);
    request_state& r = request;
    {
        std::lock_guard<std::mutex> lock(timeout_mutex);
        // A copy serves the whole request, so a sqltimeout call made meanwhile counts from the
        // next one. The lock is released before the function runs, because sqltimeout takes the
        // same mutex.
        r.setting = timeout_now;
    }
    if (r.setting.fn == nullptr) return st->step(f);
    r.running = true;
    r.db = t.current->db.get();
    r.started = std::chrono::steady_clock::now();
    r.intervals = 0;
    r.db->set_progress(tick, nullptr);
    r.setting.fn(1);
    int rc = st->step(f);
    // Ticks stop and running is cleared before the closing call, so sqlinprogress gives 0 inside
    // fn(0) but err_request_in_progress inside fn(1) and fn(2).
    r.db->set_progress(nullptr, nullptr);
    r.running = false;
    r.db = nullptr;
    r.setting.fn(0);
    return rc;
}

// Reports a start and an end with no step between. The request state is untouched, so sqlinterrupt
// called from the function here finds nothing running.
void request_refused(thread_state& t) {
    if (!timeout_installed.load(std::memory_order_relaxed) || !t.current || !t.current->db) return;
    timeout_setting setting;
    {
        std::lock_guard<std::mutex> lock(timeout_mutex);
        setting = timeout_now;
    }
    if (setting.fn == nullptr) return;
    setting.fn(1);
    setting.fn(0);
}

extern "C" {

int sqltimeout(long interval, void (*fn)(int status)) try {
    std::lock_guard<std::mutex> lock(timeout_mutex);
    if (interval == -1 && fn == nullptr) {
        timeout_now = timeout_setting();
        timeout_installed = false;
        return 0;
    }
    // An interval of 0, or -1 with a function, is refused and leaves the earlier setting in force.
    if (interval <= 0 || fn == nullptr) return err_bad_argument;
    timeout_now.interval_ms = interval;
    timeout_now.fn = fn;
    timeout_installed = true;
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int sqlinterrupt(void) try {
    request_state& r = request;
    if (!r.running || r.db == nullptr) return err_bad_argument;
    r.db->interrupt();
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int sqlinprogress(void) try { return request.running ? err_request_in_progress : 0; }
ENTRY_GUARD_RETURN(err_no_memory)

int sqldone(void) try { return request.running ? err_request_in_progress : 0; }
ENTRY_GUARD_RETURN(err_no_memory)

int sqlbreak(void) try {
    request_state& r = request;
    // Unlike sqlinterrupt, having nothing to interrupt is no error here.
    if (r.running && r.db != nullptr) r.db->interrupt();
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

struct sqlrun_login* sqllogin(void) try {
    // One record for the whole process, shared by its threads; the caller must not free it.
    static sqlrun_login login;
    return &login;
}
ENTRY_GUARD_RETURN(nullptr)

void* sqlctxnew(void) try {
    static std::atomic<unsigned long> next{1};
    std::string name = "\x01context" + std::to_string(next++);
    std::shared_ptr<connection> c = connection_add(name);
    if (!c) return nullptr;
    // The handle is a heap copy of the shared pointer, so it keeps the connection object alive
    // until sqlctxfree deletes it.
    auto* handle = new std::shared_ptr<connection>(c);
    std::lock_guard<std::mutex> lock(contexts_mutex);
    live_contexts().insert(handle);
    return handle;
}
ENTRY_GUARD_RETURN(nullptr)

int sqlctxset(void* context) try {
    thread_state& t = ts();
    status_begin(t);
    std::shared_ptr<connection> c = context_connection(context);
    // A handle can outlive its connection's closing: it is then refused here, yet sqlctxfree still
    // accepts it.
    if (!c || c->closed) {
        status_fail(t, err_no_connection, "context");
        return err_no_connection;
    }
    replace_current(t, c);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int sqlctxfree(void* context) try {
    thread_state& t = ts();
    status_begin(t);
    std::shared_ptr<connection> c;
    {
        std::lock_guard<std::mutex> lock(contexts_mutex);
        // Erasing comes before the pointer is read, so of two calls with one handle the second
        // gets err_bad_argument.
        if (live_contexts().erase(context) == 0) return err_bad_argument;
        auto* handle = static_cast<std::shared_ptr<connection>*>(context);
        // This copy holds the connection for the steps after the handle is deleted.
        c = *handle;
        delete handle;
    }
    if (t.current == c) replace_current(t, nullptr);
    connection_remove(c);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

} // extern "C"

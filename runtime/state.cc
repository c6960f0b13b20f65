// Thread state, status records and connections.
#include "runtime/state.h"

#include "runtime/errors.h"
#include "runtime/pg_backend.h"
#include "runtime/platform.h"
#include "runtime/sqlhosts.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

const char* const default_connection_name = "default";

namespace {

std::mutex registry_mutex;
std::map<std::string, std::shared_ptr<connection>>& registry() {
    static std::map<std::string, std::shared_ptr<connection>> r;
    return r;
}
std::atomic<unsigned long> next_serial{1};
std::atomic<unsigned long> threads_started{0};

// The database files open in any connection of any thread, with a count of
// the connections that have each open (DROP DATABASE refuses those).
std::mutex open_files_mutex;
// Kept until the process ends: connections still in the table close while
// static objects are destroyed and report their file here.
std::map<std::string, int>& open_files() {
    static std::map<std::string, int>& f = *new std::map<std::string, int>;
    return f;
}

void file_opened(const std::string& path) {
    std::lock_guard<std::mutex> lock(open_files_mutex);
    open_files()[path]++;
}

void file_closed(const std::string& path) {
    std::lock_guard<std::mutex> lock(open_files_mutex);
    auto it = open_files().find(path);
    if (it != open_files().end() && --it->second <= 0) open_files().erase(it);
}

sqlca_s make_clean_ca() {
    sqlca_s ca;
    std::memset(&ca, 0, sizeof ca);
    std::memset(&ca.sqlwarn, ' ', sizeof ca.sqlwarn);
    std::memcpy(ca.sqlstate, "00000", 6);
    return ca;
}

const sqlca_s clean_ca = make_clean_ca();

void clear_ca(sqlca_s& ca) {
    std::memcpy(&ca, &clean_ca, sizeof ca);
}

// Frees a thread's state when the thread ends.
void delete_state(void* s) {
    delete static_cast<thread_state*>(s);
}

// The pointer is plain thread-local data, so reaching it costs no
// initialisation check. Every call reads it: the initial-exec model reaches
// it without a call into the dynamic loader (the library is loaded with the
// program).
#if defined(__GNUC__) && !defined(_WIN32)
__attribute__((tls_model("initial-exec")))
#endif
thread_local thread_state* state_ptr = nullptr;

thread_state* make_state() {
    auto s = std::make_unique<thread_state>();
    clear_ca(s->ca);
    for (sqlda& l : s->lists)
        std::memset(&l, 0, sizeof l);
    platform_at_thread_end(delete_state, s.get());
    s->owns_block_records = threads_started.fetch_add(1) == 0;
    state_ptr = s.get();
    return s.release();
}

} // namespace

thread_state& ts() {
    thread_state* s = state_ptr;
    return s ? *s : *make_state();
}

extern "C" sqlca_s* sqlrun_sqlca(void) {
    try {
        return &ts().ca;
    } catch (...) {
        // No thread state could be made: a record of the thread's own that
        // reports the allocation failure.
        static thread_local sqlca_s fallback;
        std::memset(&fallback, 0, sizeof fallback);
        std::memset(&fallback.sqlwarn, ' ', sizeof fallback.sqlwarn);
        fallback.sqlcode = err_no_memory;
        std::memcpy(fallback.sqlstate, "HY000", 6);
        return &fallback;
    }
}

// Every request starts from a clean record. The numbers, flags and state
// are small and set by most requests; the two texts are cleared only when
// they hold one, which few requests leave.
void status_begin(thread_state& t) {
    sqlca_s& ca = t.ca;
    ca.sqlcode = 0;
    std::memset(ca.sqlerrd, 0, sizeof ca.sqlerrd);
    std::memcpy(&ca.sqlwarn, &clean_ca.sqlwarn, sizeof ca.sqlwarn);
    std::memcpy(ca.sqlstate, clean_ca.sqlstate, sizeof ca.sqlstate);
    if (ca.sqlerrm[0] != '\0') std::memset(ca.sqlerrm, 0, sizeof ca.sqlerrm);
    if (ca.sqlerrp[0] != '\0') std::memset(ca.sqlerrp, 0, sizeof ca.sqlerrp);
}

void status_fail(thread_state& t, int code, const std::string& text) {
    t.ca.sqlcode = code;
    size_t n = text.size() < sizeof t.ca.sqlerrm - 1 ? text.size() : sizeof t.ca.sqlerrm - 1;
    std::memcpy(t.ca.sqlerrm, text.data(), n);
    t.ca.sqlerrm[n] = '\0';
    // SQLSTATE classes: 42 syntax and access, 23 constraints, 22 data, HY others.
    const char* state = "HY000";
    if (code == -201 || code == -206 || code == -217 || code == -310) state = "42000";
    if (code == -239 || code == -391) state = "23000";
    if (code == -1213 || code == -1215 || code == -1205 || code == -1262) state = "22000";
    if (code == -400 || code == -404) state = "24000";
    if (code == -329 || code == -349 || code == -1803) state = "08003";
    std::memcpy(t.ca.sqlstate, state, 6);
}

void status_warn(thread_state& t, int flag) {
    // The eight flags lie side by side: index them through the whole record.
    char* w = reinterpret_cast<char*>(&t.ca.sqlwarn);
    if (flag >= 1 && flag <= 7) w[flag] = 'W';
    w[0] = 'W';
    if (t.ca.sqlcode == 0) std::memcpy(t.ca.sqlstate, "01000", 6);
}

void status_notfound(thread_state& t) {
    t.ca.sqlcode = SQLNOTFOUND;
    std::memcpy(t.ca.sqlstate, "02000", 6);
}

connection* current_database(thread_state& t) {
    if (t.current && t.current->closed) replace_current(t, nullptr);
    if (!t.current || !t.current->db) {
        status_fail(t, err_no_database);
        return nullptr;
    }
    return t.current.get();
}

std::shared_ptr<connection> connection_find(const std::string& name) {
    std::lock_guard<std::mutex> lock(registry_mutex);
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::shared_ptr<connection> connection_add(const std::string& name) {
    std::lock_guard<std::mutex> lock(registry_mutex);
    auto& r = registry();
    if (r.count(name)) return nullptr;
    auto c = std::make_shared<connection>();
    c->name = name;
    r[name] = c;
    return c;
}

void replace_current(thread_state& t, std::shared_ptr<connection> c) {
    for (connection_lock* l = t.call; l != nullptr; l = l->outer())
        l->pin(t.current);
    t.current = std::move(c);
}

void set_current(thread_state& t, std::shared_ptr<connection> c) {
    replace_current(t, std::move(c));
    if (t.call) t.call->take(t.current);
}

std::shared_ptr<connection> default_connection(thread_state& t, bool make) {
    if (t.own_default && t.own_default->closed) t.own_default.reset();
    if (!t.own_default && make) {
        t.own_default = std::make_shared<connection>();
        t.own_default->name = default_connection_name;
    }
    return t.own_default;
}

void connection_remove(const std::shared_ptr<connection>& c) {
    if (!c) return;
    {
        connection_lock held(ts(), c);
        database_close(*c);
        c->closed = true;
    }
    std::lock_guard<std::mutex> lock(registry_mutex);
    auto it = registry().find(c->name);
    if (it != registry().end() && it->second == c) registry().erase(it);
}

std::vector<std::shared_ptr<connection>> connection_all() {
    std::lock_guard<std::mutex> lock(registry_mutex);
    std::vector<std::shared_ptr<connection>> all;
    for (auto& kv : registry())
        all.push_back(kv.second);
    return all;
}

void connection_remove_all(thread_state& t) {
    for (auto& c : connection_all())
        connection_remove(c);
    connection_remove(t.own_default);
    t.own_default.reset();
    replace_current(t, nullptr);
}

void connection_detach_all(thread_state& t) {
    // Kept for the life of the process and never closed: in a child after
    // fork, the databases these hold open stay the parent's.
    static std::mutex kept_mutex;
    static auto* kept = new std::vector<std::shared_ptr<connection>>();
    std::lock_guard<std::mutex> keep(kept_mutex);
    {
        std::lock_guard<std::mutex> lock(registry_mutex);
        for (auto& kv : registry())
            kept->push_back(kv.second);
        registry().clear();
    }
    if (t.own_default) kept->push_back(t.own_default);
    if (t.current) kept->push_back(t.current);
    t.own_default.reset();
    replace_current(t, nullptr);
}

bool database_file_in_use(const std::string& path) {
    std::lock_guard<std::mutex> lock(open_files_mutex);
    return open_files().count(path) != 0;
}

connection::~connection() {
    database_close(*this);
}

namespace {

std::vector<std::string> dbpath_dirs() {
    std::vector<std::string> dirs;
    const char* p = std::getenv("DBPATH");
    if (p == nullptr || *p == '\0') {
        dirs.push_back(".");
        return dirs;
    }
    std::string s = p;
    size_t start = 0;
    while (start <= s.size()) {
        size_t colon = s.find(platform_list_separator, start);
        std::string d =
            s.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!d.empty()) dirs.push_back(d);
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    if (dirs.empty()) dirs.push_back(".");
    return dirs;
}

// A database name: letters, digits and underscores, optionally followed by
// "@server" (ignored here), so that a name never leaves its directory.
bool plain_name(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

} // namespace

std::string database_file(const std::string& given, bool create) {
    std::string name = given.substr(0, given.find('@'));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!plain_name(name)) return std::string();
    std::vector<std::string> dirs = dbpath_dirs();
    if (create) return dirs.front() + "/" + name + ".db";
    for (const std::string& d : dirs) {
        std::string f = d + "/" + name + ".db";
        if (platform_file_exists(f)) return f;
    }
    return std::string();
}

namespace {

// A field of the login-parameters record, which need not end in a NUL.
std::string login_field(const char* field, size_t size) {
    size_t n = 0;
    while (n < size && field[n] != '\0')
        n++;
    return std::string(field, n);
}

// Where a database name leads: 1 a database of a server (its entry and the
// database's name), 0 a SQLite file, below 0 an error number with failure
// filled in (a server that the hosts file does not list).
int server_of(const std::string& given, sqlhosts_entry* entry, std::string* database,
              rt_failure* failure) {
    std::string name = given;
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    size_t at = name.find('@');
    std::string server;
    bool named = at != std::string::npos;
    if (named) {
        server = name.substr(at + 1);
        name.resize(at);
    } else {
        const sqlrun_login* login = sqllogin();
        server = login_field(login->lg_server, sizeof login->lg_server);
        const char* env = std::getenv("QUARNSERVER");
        if (server.empty() && env) server = env;
    }
    if (server.empty()) return 0;
    if (!sqlhosts_find(server, entry) || entry->protocol != sqlhosts_postgres) {
        if (!named) return 0;
        failure->code = err_server_unknown;
        failure->text = server;
        return failure->code;
    }
    for (char& ch : name)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    *database = name;
    return 1;
}

pg_login login_of(const char* user, const char* password) {
    const sqlrun_login* record = sqllogin();
    pg_login l;
    l.user = user && *user ? user : login_field(record->lg_user, sizeof record->lg_user);
    l.password = password && *password
                     ? password
                     : login_field(record->lg_password, sizeof record->lg_password);
    return l;
}

// Overwrites a password's characters before its storage is let go.
void forget(pg_login& l) {
    std::fill(l.password.begin(), l.password.end(), '\0');
}

} // namespace

int database_drop(const std::string& name, rt_failure* failure) {
    sqlhosts_entry entry;
    std::string db;
    int where = server_of(name, &entry, &db, failure);
    if (where < 0) return where;
    std::string shown = name.substr(0, name.find('@'));
    if (where == 1) {
        if (!plain_name(db)) {
            failure->code = err_database_not_found;
            failure->text = shown;
            return failure->code;
        }
        if (database_file_in_use("postgres:" + entry.name + "/" + db)) {
            failure->code = err_database_in_use;
            failure->text = shown;
            return failure->code;
        }
        pg_login login = login_of(nullptr, nullptr);
        int rc = pg_server::drop(entry, db, login, failure);
        forget(login);
        return rc;
    }
    std::string file = database_file(name, false);
    if (file.empty()) {
        failure->code = err_database_not_found;
        failure->text = shown;
        return failure->code;
    }
    if (database_file_in_use(file)) {
        failure->code = err_database_in_use;
        failure->text = shown;
        return failure->code;
    }
    if (platform_remove(file) != 0) {
        failure->code = err_database_not_found;
        failure->text = shown;
        return failure->code;
    }
    platform_remove(file + "-journal");
    return 0;
}

int database_open(connection& c, const std::string& name, bool create, rt_failure* failure,
                  const char* user, const char* password) {
    std::string shown = name.substr(0, name.find('@'));
    sqlhosts_entry entry;
    std::string server_db;
    int where = server_of(name, &entry, &server_db, failure);
    if (where < 0) return where;
    if (where == 1) {
        const std::string& db = server_db;
        if (!plain_name(db)) {
            failure->code = create ? err_database_not_created : err_database_not_found;
            failure->text = shown;
            return failure->code;
        }
        pg_login login = login_of(user, password);
        backend_connection* conn = create ? pg_server::create(entry, db, login, failure)
                                          : pg_server::open(entry, db, login, failure);
        forget(login);
        if (conn == nullptr) return failure->code;
        database_close(c);
        c.db.reset(conn);
        c.database = shown;
        c.path = "postgres:" + entry.name + "/" + db;
        c.serial = next_serial++;
        file_opened(c.path);
        return 0;
    }
    std::string file = database_file(name, create);
    if (file.empty()) {
        failure->code = create ? err_database_not_created : err_database_not_found;
        failure->text = shown;
        return failure->code;
    }
    if (create && platform_file_exists(file)) {
        failure->code = err_database_not_created;
        failure->text = shown;
        return failure->code;
    }
    backend_connection* db =
        create ? backend_files::create(file, failure) : backend_files::open(file, failure);
    if (db == nullptr) {
        failure->text = shown;
        return failure->code;
    }
    database_close(c);
    c.db.reset(db);
    c.database = shown;
    c.path = file;
    c.serial = next_serial++;
    file_opened(file);
    return 0;
}

void database_close(connection& c) {
    c.generation++;
    // Statements first: the backend connection must outlive them.
    c.cursors.clear();
    for (auto it = c.statements.begin(); it != c.statements.end();)
        it = it->second->session ? std::next(it) : c.statements.erase(it);
    c.blocks.clear();
    if (c.db) file_closed(c.path);
    c.db.reset();
    c.database.clear();
    c.path.clear();
    c.serial = 0;
}

void join_text(char** text, std::string* out) {
    out->clear();
    if (text == nullptr) return;
    for (char** p = text; *p; p++)
        out->append(*p);
}

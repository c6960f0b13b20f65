// The PostgreSQL backend over libpq. Each statement is prepared on the
// server once (its parameter and column types described then) and runs as
// a prepared statement; its rows arrive whole with the execution and are
// converted one row at a time as the runtime steps through them. Failures
// are mapped from the server's SQLSTATE to the runtime's error numbers, the
// server's own text kept where the number alone says too little.
#include "runtime/pg_backend.h"

#include "runtime/codeset.h"
#include "runtime/errors.h"
#include "runtime/exprtypes.h"
#include "runtime/syscatalog.h"
#include "runtime/typecodes.h"
#include "runtime/pg_catalog.h"
#include "runtime/pg_dialect.h"
#include "runtime/pg_values.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

// How long a lock is waited for: DBLOCKWAIT milliseconds, else 30 seconds,
// as on SQLite.
int lock_wait_ms() {
    const char* v = std::getenv("DBLOCKWAIT");
    if (!v || !*v) return 30000;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    if (*end != '\0' || n < 0 || n > 3600000) return 30000;
    return static_cast<int>(n);
}

// The order in which the server reads a date written as text in SQL (the
// runtime converts those of host variables itself): DBDATE's.
const char* date_order() {
    const char* v = std::getenv("DBDATE");
    for (const char* p = v ? v : ""; *p; p++) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        if (c == 'd') return "DMY";
        if (c == 'y') return "YMD";
        if (c == 'm') return "MDY";
    }
    return "MDY";
}

// The server's name for the client's code set, read from CLIENT_LOCALE at
// first use as client_codeset is.
const char* client_encoding() {
    static const char* const name = server_encoding_of_locale(std::getenv("CLIENT_LOCALE"));
    return name;
}

std::string quoted_between(const char* msg, const char* open, const char* close) {
    const char* a = std::strstr(msg, open);
    if (a == nullptr) return std::string();
    a += std::strlen(open);
    const char* b = std::strstr(a, close);
    if (b == nullptr) return std::string();
    std::string s(a, b);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

const char* field(const PGresult* r, int code) {
    const char* v = r ? PQresultErrorField(r, code) : nullptr;
    return v ? v : "";
}

// The runtime's number and text for a failed result.
void map_failure(const PGresult* r, PGconn* conn, rt_failure* f) {
    std::string state = field(r, PG_DIAG_SQLSTATE);
    std::string msg = field(r, PG_DIAG_MESSAGE_PRIMARY);
    if (msg.empty() && conn) msg = PQerrorMessage(conn);
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' '))
        msg.pop_back();
    const char* m = msg.c_str();
    std::string table = field(r, PG_DIAG_TABLE_NAME);
    f->text.clear();
    if (state == "23505") {
        // "Key (a, b)=(1, 2) already exists.": the columns, as table.column.
        f->code = err_duplicate_value;
        std::string cols = quoted_between(field(r, PG_DIAG_MESSAGE_DETAIL), "Key (", ")=");
        size_t start = 0;
        while (!cols.empty() && start <= cols.size()) {
            size_t comma = cols.find(", ", start);
            std::string c =
                cols.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!f->text.empty()) f->text += ", ";
            f->text += table.empty() ? c : table + "." + c;
            if (comma == std::string::npos) break;
            start = comma + 2;
        }
    } else if (state == "23502") {
        f->code = err_not_null;
        f->text = table.empty() ? std::string(field(r, PG_DIAG_COLUMN_NAME))
                                : table + "." + field(r, PG_DIAG_COLUMN_NAME);
    } else if (state == "42P01" && std::strncmp(m, "sequence ", 9) == 0) {
        f->code = err_sequence_not_found;
        f->text = quoted_between(m, "sequence ", " does not exist");
    } else if (state == "55000" && std::strstr(m, "currval of sequence")) {
        f->code = err_sequence_no_value;
        f->text = quoted_between(m, "sequence ", " is not yet");
    } else if (state == "42P01") {
        f->code = err_table_not_found;
        f->text = quoted_between(m, "relation ", " does not exist");
        // DROP TABLE names the missing table a table.
        if (f->text.empty()) f->text = quoted_between(m, "table ", " does not exist");
    } else if (state == "42703") {
        f->code = err_column_not_found;
        f->text = quoted_between(m, "column ", " does not exist");
    } else if (state == "42P07") {
        f->code = err_table_exists;
        f->text = quoted_between(m, "relation ", " already exists");
    } else if (state == "42601") {
        f->code = err_syntax;
        f->text = quoted_between(m, "at or near \"", "\"");
    } else if (state == "57014") {
        f->code = err_interrupted;
    } else if (state == "55P03" || state == "40P01" || state == "40001") {
        f->code = err_database_locked;
    } else if (state == "22012") {
        f->code = err_divide_by_zero;
    } else if (state == "22P02" || state == "22007" || state == "22008") {
        bool date = std::strstr(m, "type date") != nullptr;
        bool clock = std::strstr(m, "timestamp") || std::strstr(m, "type time") ||
                     std::strstr(m, "interval") || state != "22P02";
        f->code = date ? err_bad_date : clock ? err_bad_datetime : err_char_to_number;
    } else if (state == "42804" && std::strstr(m, "but expression is of type")) {
        // A value of another type into a column: a number into a DATE.
        const char* of = std::strstr(m, " is of type ");
        bool date = of && std::strncmp(of, " is of type date ", 17) == 0;
        bool clock = of && (std::strncmp(of, " is of type timestamp", 21) == 0 ||
                            std::strncmp(of, " is of type time", 16) == 0 ||
                            std::strncmp(of, " is of type interval", 20) == 0);
        f->code = date ? err_bad_date : clock ? err_bad_datetime : err_char_to_number;
    } else if (state == "42883" && std::strncmp(m, "function ", 9) == 0 &&
               (std::strstr(m, "year(") || std::strstr(m, "month(") || std::strstr(m, "day(") ||
                std::strstr(m, "weekday(") || std::strstr(m, "date(") ||
                std::strstr(m, "sqlrun_extend("))) {
        // A date function of a value that is no date.
        f->code = err_bad_date;
    } else if (state == "42883" && std::strncmp(m, "function ", 9) == 0) {
        // EXECUTE PROCEDURE of a procedure the database does not have.
        f->code = err_no_procedure;
        f->text = std::string(m + 9, std::strcspn(m + 9, "("));
    } else if (state == "22015") {
        f->code = err_bad_datetime;
    } else if (state == "42883" && std::strstr(m, "operator does not exist")) {
        // An operation on values of types that have none: text and a
        // number, two datetimes added.
        bool clock = std::strstr(m, "timestamp") || std::strstr(m, "date") ||
                     std::strstr(m, "interval") || std::strstr(m, "time ");
        f->code = clock ? err_bad_datetime : err_char_to_number;
    } else if (state == "22003") {
        f->code = std::strstr(m, "numeric field overflow") ? err_decimal_overflow
                                                           : err_value_out_of_range;
    } else if (state == "22001") {
        f->code = err_value_too_long;
    } else if (state == "3D000") {
        f->code = err_database_not_found;
        f->text = quoted_between(m, "database ", " does not exist");
    } else if (state == "42P04") {
        f->code = err_database_not_created;
        f->text = quoted_between(m, "database ", " already exists");
    } else if (state == "55006") {
        f->code = err_database_in_use;
        f->text = quoted_between(m, "database ", " is being accessed");
    } else if (state == "21000") {
        f->code = err_too_many_rows;
    } else if (state == "53200") {
        f->code = err_no_memory;
    } else {
        f->code = err_backend;
        f->text = msg;
    }
    if (f->text.size() > 71) f->text.resize(71);
}

class pg_connection;

// What the runtime knows of a table column: its declared type and whether
// it may hold NULL.
struct table_column {
    column_decl decl;
    bool known = false;
};

class pg_statement : public backend_statement {
  public:
    pg_statement(pg_connection* conn, std::string name, dialect_result&& d,
                 const std::string& text = std::string())
        : conn_(conn), name_(std::move(name)), dialect_(std::move(d)), text_(text) {}
    ~pg_statement() override;
    int describe(rt_failure* failure);
    int parameter_count() override { return static_cast<int>(types_.size()); }
    int bind(int index, const cell& value, bool copy) override;
    int step(rt_failure* failure) override;
    int column_count() override { return static_cast<int>(columns_.size()); }
    // A value of the current row, read from the result only when asked
    // for; one the runtime cannot read is a NULL here (read_row tells its
    // error).
    cell column(int index) override {
        if (index < 0 || index >= static_cast<int>(columns_.size())) return cell();
        cell& c = row_[static_cast<size_t>(index)];
        if (read_row_part(index, index + 1, row_.data()) != 0) c = cell();
        return c;
    }
    int read_row(cell* out, int n) override {
        if (n <= 0) return 0;
        int have = std::min(n, static_cast<int>(columns_.size()));
        std::fill(out + have, out + n, cell());
        return read_row_part(0, have, out);
    }
    column_decl declared(int index) override {
        return index >= 0 && index < static_cast<int>(columns_.size()) ? columns_[index].decl
                                                                       : column_decl();
    }
    const char* column_name(int index) override {
        return index >= 0 && index < static_cast<int>(columns_.size())
                   ? columns_[index].name.c_str()
                   : "";
    }
    void reset() override {
        close_cursor();
        if (result_) PQclear(result_);
        result_ = nullptr;
        running_ = false;
        at_ = 0;
        current_ = -1;
    }
    int open_cursor(bool scroll, bool hold, rt_failure* failure) override;
    int seek(long n, rt_failure* failure) override;
    long row_count(rt_failure* failure) override;
    bool returns_rows() override { return !columns_.empty(); }
    long changed_rows() override { return changes_; }
    long serial_value() override { return serial_; }
    bool hidden_row_id() override { return dialect_.row_id; }
    const std::string& current_of() override { return dialect_.current_of; }
    bool batches() override { return !name_.empty() && columns_.empty(); }
    long run_rows(size_t rows, size_t width, const std::function<cell(size_t, size_t)>& value,
                  rt_failure* failure) override;
    const std::string& name() const { return name_; }
    const dialect_result& dialect() const { return dialect_; }
    void serial_returning(bool on) { serial_returned_ = on; }

  private:
    struct column_info {
        unsigned type;
        column_decl decl;
        std::string name;
        bool from_table = false;     // read straight from a table column
        pg_decoder decode = nullptr; // of the format the results come in
    };
    int read_row_part(int from, int to, cell* out);
    int execute(rt_failure* failure);
    int execute_once(rt_failure* failure);
    int refresh(rt_failure* failure);
    int load_row(rt_failure* failure);
    int load_row_at(int index, rt_failure* failure);
    int cursor_step(rt_failure* failure);
    int fetch_window(long n, int direction, long rows, rt_failure* failure);
    bool cursor_alive();
    void close_cursor();
    void describe_expressions(const std::string& text);

    pg_connection* conn_;
    std::string name_; // of the prepared statement on the server; "" none
    dialect_result dialect_;
    std::string text_;              // as the program wrote it
    unsigned long schema_seen_ = 0; // the connection's schema() when it was described
    std::vector<unsigned> types_;
    std::vector<std::string> values_;
    std::vector<char> nulls_, binary_;
    // The parameters as the library takes them, pointing into values_.
    std::vector<const char*> param_values_;
    std::vector<int> param_lengths_, param_formats_;
    std::vector<column_info> columns_;
    bool serial_returned_ = false; // an INSERT whose RETURNING gives the serial
    PGresult* result_ = nullptr;
    bool running_ = false;
    int at_ = 0;       // the next row of result_
    int current_ = -1; // the row of result_ step or seek reached; -1 none
    // Whether the results come in the binary format: when the runtime
    // reads every column's type in it.
    bool binary_results_ = false;
    std::vector<cell> row_; // the values column gave
    std::vector<std::string> space_;
    long changes_ = 0;
    long serial_ = 0;
    // A cursor of the server (open_cursor): its name ("" none), whether it
    // outlives transactions, and the transaction it belongs to otherwise.
    // result_ holds a window of its rows: row i of result_ is row
    // window_first_ + i * window_step_ of the cursor (rows from 1).
    std::string cursor_;
    bool cursor_hold_ = false;
    unsigned long cursor_epoch_ = 0;
    bool cursor_done_ = false; // read forward to its end
    long count_ = -1;          // rows, once known
    long server_at_ = 0;       // where the server's cursor stands; -1 not known
    long window_first_ = 0;
    int window_step_ = 1;
    long last_ = 0;  // the row seek reached last
    long batch_ = 0; // rows the next fetch of a sequential walk reads
};

class pg_connection : public backend_connection {
  public:
    explicit pg_connection(PGconn* conn) : conn_(conn), cancel_(PQgetCancel(conn)) {}
    ~pg_connection() override {
        closing_ = true;
        if (cancel_) PQfreeCancel(cancel_);
        PQfinish(conn_);
    }

    backend_statement* prepare(const std::string& text, rt_failure* failure,
                               bool row_id = false) override {
        pg_columns columns = [this](const std::string& table) { return column_names(table); };
        dialect_result d = pg_dialect_translate(text, row_id, &columns);
        if (d.action == dialect_result::unsupported) {
            failure->code = err_not_supported;
            failure->text = d.name;
            return nullptr;
        }
        if (d.action != dialect_result::run) return new pg_statement(this, "", std::move(d));
        bool serial = false;
        if (!d.insert_table.empty() && d.sql.find(" RETURNING ") == std::string::npos) {
            std::string column = serial_column(d.insert_table);
            if (!column.empty()) {
                d.sql += " RETURNING " + column;
                serial = true;
            }
        }
        std::string name = "sqlrun_" + std::to_string(++statements_);
        if (prepare_on_server(name, d.sql, failure) != 0) {
            if (row_id) return prepare(text, failure, false);
            return nullptr;
        }
        pg_statement* st = new pg_statement(this, name, std::move(d), text);
        st->serial_returning(serial);
        if (st->describe(failure) != 0) {
            delete st;
            return nullptr;
        }
        return st;
    }
    // Prepares sql on the server as name: 0 or the error. Inside a
    // transaction within a savepoint, as a text the server refuses would
    // otherwise end the transaction.
    int prepare_on_server(const std::string& name, const std::string& sql, rt_failure* failure) {
        if (PQtransactionStatus(conn_) != PQTRANS_INTRANS) {
            PGresult* r = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
            int rc = 0;
            if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                map_failure(r, conn_, failure);
                rc = failure->code;
            }
            PQclear(r);
            return rc;
        }
        if (!trip_begin(false, failure)) return failure->code;
        trip_unit_begin();
        trip_sent(PQsendPrepare(conn_, name.c_str(), sql.c_str(), 0, nullptr));
        trip_unit_end();
        return trip_end(failure);
    }
    int simple(const char* sql, rt_failure* failure) {
        PGresult* r = PQexec(conn_, sql);
        ExecStatusType s = PQresultStatus(r);
        int rc = 0;
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            map_failure(r, conn_, failure);
            rc = failure->code;
        }
        PQclear(r);
        return rc;
    }
    int begin(rt_failure* f) override {
        if (in_transaction()) {
            f->code = err_already_in_transaction;
            f->text.clear();
            return f->code;
        }
        transactions_++;
        chain_ = 0;
        // The statement savepoints are prepared before the transaction
        // begins: a prepare that failed inside it would end the transaction.
        // One left unprepared here is tried again at the first statement.
        prepare_guards();
        return simple("BEGIN", f);
    }
    // Grows with every transaction begun: a cursor without WITH HOLD lives
    // only in the transaction it was opened in.
    unsigned long transactions() const { return transactions_; }

    // Runs commands in one round trip, the last with the parameters given
    // (n of them; none when values is null). Inside a transaction they run
    // in a savepoint, so that a failure leaves the transaction as it was.
    // The last command's result, or nullptr with the failure and in *state
    // the server's SQLSTATE.
    PGresult* run_guarded(const std::vector<std::string>& commands, int n, const unsigned* types,
                          const char* const* values, const int* lengths, const int* formats,
                          rt_failure* failure, std::string* state = nullptr,
                          int result_format = 0) {
        if (!trip_begin(false, failure)) return nullptr;
        trip_unit_begin();
        for (size_t i = 0; i < commands.size(); i++) {
            bool last = i + 1 == commands.size();
            trip_sent(PQsendQueryParams(conn_, commands[i].c_str(), last && values ? n : 0,
                                        last ? types : nullptr, last ? values : nullptr,
                                        last ? lengths : nullptr, last ? formats : nullptr,
                                        last ? result_format : 0),
                      last);
        }
        trip_unit_end();
        if (trip_end(failure, state) != 0) return nullptr;
        return trip_result(0);
    }

    // One round trip: commands sent together in pipeline mode, their
    // results read back together. Inside a transaction each statement of
    // it (a unit: the commands of one statement, or one row of an insert
    // cursor) runs in a savepoint of its own, so that a statement that
    // fails is undone alone and the transaction goes on, as the dialect has
    // it, where the server would end the transaction.
    //
    // The savepoints are not released statement by statement: each
    // statement's savepoint is made inside the one before it, the first of
    // such a chain named apart, and once chain_length statements have run
    // the first is released with all inside it, in the round trip of the
    // last of them. A statement that fails is undone back to its own
    // savepoint. This spares the server a command for each statement. The
    // savepoint commands are prepared once per connection, so that the
    // server need not read them each time.
    static constexpr int chain_length = 32;
    enum guard_kind { guard_first, guard_next, guard_release, guard_kinds };
    bool prepare_guards() {
        static const char* const texts[guard_kinds] = {"SAVEPOINT sqlrun_chain",
                                                       "SAVEPOINT sqlrun_statement",
                                                       "RELEASE SAVEPOINT sqlrun_chain"};
        // Each once: one an earlier attempt prepared is there already.
        for (int i = 0; i < guard_kinds; i++) {
            if (guards_prepared_[i]) continue;
            PGresult* r = PQprepare(conn_, guard_names[i], texts[i], 0, nullptr);
            guards_prepared_[i] = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
            if (!guards_prepared_[i]) return false;
        }
        return true;
    }
    // What a command of the round trip is: a savepoint, a release, or one
    // of the caller's (whose result the caller may keep).
    struct trip_command {
        enum kind_t { savepoint, release, caller } kind;
        long unit;   // the statement it belongs to; -1 none
        long before; // the statements begun before it, its own not counted
        bool keep;
    };
    struct round_trip {
        bool guarded = false;
        bool send_failed = false;
        long unit = -1; // the statement being sent; -1 none
        int depth = 0;  // statement savepoints the commands sent leave open
        std::vector<trip_command> commands;
        std::vector<int> unit_depth; // per statement: savepoints open before its own
        std::vector<PGresult*> kept; // the results kept, in the order sent
        long failed_unit = -1;       // after a failure: the statements before the failing command
    };
    // Enters pipeline mode; the statements that follow run in savepoints
    // inside a transaction, or in one begun by the round trip itself
    // (own). False, with the failure, when the library refuses.
    bool trip_begin(bool own, rt_failure* failure) {
        round_trip& t = trip_;
        t.guarded = (own || PQtransactionStatus(conn_) == PQTRANS_INTRANS) && prepare_guards();
        if (own) chain_ = 0;
        t.send_failed = false;
        t.unit = -1;
        t.depth = chain_;
        t.commands.clear();
        t.unit_depth.clear();
        t.kept.clear();
        t.failed_unit = -1;
        if (!PQenterPipelineMode(conn_)) {
            map_failure(nullptr, conn_, failure);
            return false;
        }
        return true;
    }
    void trip_push(trip_command::kind_t kind, bool keep = false) {
        round_trip& t = trip_;
        long before = t.unit >= 0 ? t.unit : static_cast<long>(t.unit_depth.size());
        t.commands.push_back({kind, t.unit, before, keep});
    }
    // A statement begins: its savepoint.
    void trip_unit_begin() {
        round_trip& t = trip_;
        if (t.send_failed) return;
        t.unit = static_cast<long>(t.unit_depth.size());
        t.unit_depth.push_back(t.depth);
        if (!t.guarded) return;
        guard_kind kind = t.depth == 0 ? guard_first : guard_next;
        if (!PQsendQueryPrepared(conn_, guard_names[kind], 0, nullptr, nullptr, nullptr, 0)) {
            t.send_failed = true;
            return;
        }
        trip_push(trip_command::savepoint);
        t.depth++;
    }
    // The caller sent a command (sent: what the library answered), whose
    // result it keeps with keep. Outside a statement (before the first,
    // or after trip_unit_end) it belongs to none, as BEGIN and COMMIT.
    void trip_sent(int sent, bool keep = false) {
        round_trip& t = trip_;
        if (t.send_failed) return;
        if (!sent) {
            t.send_failed = true;
            return;
        }
        trip_push(trip_command::caller, keep);
    }
    // The statement's commands are sent: the chain is released when it is
    // long enough.
    void trip_unit_end() {
        round_trip& t = trip_;
        if (t.send_failed) return;
        if (t.guarded && t.depth >= chain_length) {
            if (!PQsendQueryPrepared(conn_, guard_names[guard_release], 0, nullptr, nullptr,
                                     nullptr, 0)) {
                t.send_failed = true;
                return;
            }
            trip_push(trip_command::release);
            t.depth = 0;
        }
        t.unit = -1;
    }
    // Sends the sync, reads every result and leaves pipeline mode: 0, or
    // the first failure (in *state its SQLSTATE), after which the statement
    // it belongs to is undone back to its savepoint, and trip_.failed_unit
    // counts the statements before it. Those stay done; the server did not
    // run the commands after it.
    int trip_end(rt_failure* failure, std::string* state = nullptr) {
        round_trip& t = trip_;
        PQpipelineSync(conn_);
        size_t at = 0; // the command whose results are read
        long fail_at = -1;
        size_t answered = 0;
        int empty = 0;
        failure->code = 0;
        for (;;) {
            PGresult* r = wait_result();
            if (r == nullptr) {
                at++;
                // A broken connection answers nothing but this.
                if (++empty > 8 || PQstatus(conn_) == CONNECTION_BAD) break;
                continue;
            }
            empty = 0;
            ExecStatusType st = PQresultStatus(r);
            if (st == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
            if (ok) answered++;
            if (!ok && fail_at < 0) {
                fail_at = static_cast<long>(at);
                map_failure(r, conn_, failure);
                if (state) *state = field(r, PG_DIAG_SQLSTATE);
            }
            if (ok && fail_at < 0 && at < t.commands.size() && t.commands[at].keep)
                t.kept.push_back(r);
            else
                PQclear(r);
        }
        PQexitPipelineMode(conn_);
        if (fail_at < 0 && (t.send_failed || answered < t.commands.size())) {
            // The library refused a command, or the connection broke.
            fail_at = static_cast<long>(std::min(answered, t.commands.size()));
            map_failure(nullptr, conn_, failure);
            if (failure->code == 0) failure->code = err_backend;
            if (state) state->clear();
        }
        if (fail_at < 0) {
            if (t.guarded) chain_ = t.depth;
        } else {
            trip_undo(static_cast<size_t>(fail_at));
            for (PGresult* r : t.kept)
                PQclear(r);
            t.kept.clear();
        }
        if (PQtransactionStatus(conn_) == PQTRANS_IDLE) chain_ = 0;
        return failure->code;
    }
    // After the command at index failed (index: one past the last sent
    // when the library refused the next): the statement it belongs to goes
    // back to its savepoint, which goes too.
    void trip_undo(size_t index) {
        round_trip& t = trip_;
        long unit;
        bool made; // the statement's savepoint was made
        bool release = false;
        if (index < t.commands.size()) {
            const trip_command& c = t.commands[index];
            unit = c.unit;
            made = c.kind != trip_command::savepoint;
            release = c.kind == trip_command::release;
            t.failed_unit = c.before;
        } else {
            unit = t.unit;
            made = unit >= 0 && !t.commands.empty() && t.commands.back().unit == unit;
            t.failed_unit = unit >= 0 ? unit : static_cast<long>(t.unit_depth.size());
        }
        if (!t.guarded || unit < 0) return;
        int depth = t.unit_depth[static_cast<size_t>(unit)];
        chain_ = depth;
        // A savepoint that failed was not made: the transaction is left to
        // the program to roll back.
        if (!made) return;
        rt_failure ignored;
        simple(depth == 0 ? "ROLLBACK TO SAVEPOINT sqlrun_chain; RELEASE SAVEPOINT sqlrun_chain"
                          : "ROLLBACK TO SAVEPOINT sqlrun_statement; RELEASE SAVEPOINT "
                            "sqlrun_statement",
               &ignored);
        // A release that failed (a chain the server no longer has): a new
        // chain begins; the savepoints left open end with the transaction.
        if (release) chain_ = 0;
    }
    long trip_failed_unit() const { return trip_.failed_unit; }
    // The caller's i-th kept result, now the caller's to clear.
    PGresult* trip_result(size_t i) {
        if (i >= trip_.kept.size()) return nullptr;
        PGresult* r = trip_.kept[i];
        trip_.kept[i] = nullptr;
        return r;
    }
    int commit(rt_failure* f) override {
        if (!in_transaction()) {
            f->code = err_not_in_transaction;
            f->text.clear();
            return f->code;
        }
        chain_ = 0;
        return simple("COMMIT", f);
    }
    int rollback(rt_failure* f) override {
        if (!in_transaction()) {
            f->code = err_not_in_transaction;
            f->text.clear();
            return f->code;
        }
        chain_ = 0;
        return simple("ROLLBACK", f);
    }
    bool in_transaction() override { return PQtransactionStatus(conn_) != PQTRANS_IDLE; }
    void interrupt() override {
        cancel_pending_ = true;
        send_cancel();
    }
    void send_cancel() {
        char buf[256];
        if (cancel_) PQcancel(cancel_, buf, sizeof buf);
        cancel_sent_ = std::chrono::steady_clock::now();
    }
    void set_progress(void (*fn)(void*), void* arg) override {
        progress_fn_ = fn;
        progress_arg_ = arg;
    }

    // Waits for the result of what was sent, calling the progress function
    // every few milliseconds while the server works.
    // A cancel that reaches the server before it began the request is
    // lost, so one asked for is sent again while the request runs on.
    PGresult* wait_result() {
        cancel_pending_ = false;
        if (progress_fn_ == nullptr) return PQgetResult(conn_);
        while (PQisBusy(conn_)) {
            pollfd p = {PQsocket(conn_), POLLIN, 0};
            int rc = poll(&p, 1, 10);
            if (progress_fn_) progress_fn_(progress_arg_);
            if (cancel_pending_ &&
                std::chrono::steady_clock::now() - cancel_sent_ > std::chrono::milliseconds(50))
                send_cancel();
            if (rc != 0 && !PQconsumeInput(conn_)) break;
        }
        cancel_pending_ = false;
        return PQgetResult(conn_);
    }
    // Drains what remains of a request's results.
    void finish_results() {
        while (PGresult* r = PQgetResult(conn_))
            PQclear(r);
    }

    // The declared type of column number attnum of the table with object id
    // table, from the comment the dialect wrote, else from the server type.
    table_column table_decl(unsigned table, int attnum) {
        auto it = tables_.find(table);
        if (it == tables_.end()) {
            std::vector<table_column>& cols = tables_[table];
            char oid[16];
            std::snprintf(oid, sizeof oid, "%u", table);
            const char* params[] = {oid};
            PGresult* r = PQexecParams(
                conn_,
                "SELECT attnum, attnotnull, col_description(attrelid, attnum), atttypid, "
                "atttypmod FROM pg_attribute WHERE attrelid = $1::oid AND attnum > 0 AND NOT "
                "attisdropped",
                1, nullptr, params, nullptr, nullptr, 0);
            if (PQresultStatus(r) == PGRES_TUPLES_OK) {
                for (int i = 0; i < PQntuples(r); i++) {
                    int n = std::atoi(PQgetvalue(r, i, 0));
                    if (n <= 0 || n > 4096) continue;
                    if (static_cast<int>(cols.size()) < n) cols.resize(static_cast<size_t>(n));
                    table_column& c = cols[static_cast<size_t>(n - 1)];
                    if (PQgetisnull(r, i, 2) || !pg_decl_from_comment(PQgetvalue(r, i, 2), &c.decl))
                        c.decl = pg_decl(
                            static_cast<unsigned>(std::strtoul(PQgetvalue(r, i, 3), nullptr, 10)),
                            std::atoi(PQgetvalue(r, i, 4)));
                    c.decl.nullable = PQgetvalue(r, i, 1)[0] != 't';
                    c.known = true;
                }
            }
            PQclear(r);
            it = tables_.find(table);
        }
        if (attnum <= 0 || attnum > static_cast<int>(it->second.size())) return table_column();
        return it->second[static_cast<size_t>(attnum - 1)];
    }
    // The declared type of a table's column named as a statement names
    // them: false when there is no such column.
    bool column_decl_named(const std::string& table, const std::string& column, column_decl* out) {
        std::string key = table + "\n" + column;
        auto it = named_.find(key);
        if (it == named_.end()) {
            table_column found;
            const char* params[] = {table.c_str(), column.c_str()};
            PGresult* r = PQexecParams(
                conn_,
                "SELECT attrelid, attnum FROM pg_attribute WHERE attrelid = to_regclass($1) AND "
                "attname = lower($2) AND attnum > 0 AND NOT attisdropped",
                2, nullptr, params, nullptr, nullptr, 0);
            if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
                found = table_decl(
                    static_cast<unsigned>(std::strtoul(PQgetvalue(r, 0, 0), nullptr, 10)),
                    std::atoi(PQgetvalue(r, 0, 1)));
            PQclear(r);
            it = named_.emplace(key, found).first;
        }
        if (!it->second.known) return false;
        *out = it->second.decl;
        return true;
    }
    // The serial column of a table ("" when it has none), as the server
    // should name it.
    std::string serial_column(const std::string& table) {
        auto it = serials_.find(table);
        if (it != serials_.end()) return it->second;
        std::string& column = serials_[table];
        // The comments of SERIAL and SERIAL8 columns, whatever their length.
        std::string patterns[2];
        int codes[2] = {COL_SERIAL, COL_SERIAL8};
        for (int i = 0; i < 2; i++) {
            column_decl serial;
            serial.type = codes[i];
            patterns[i] = pg_decl_comment(serial);
            patterns[i] = patterns[i].substr(0, patterns[i].rfind(':') + 1) + "%";
        }
        const char* params[] = {table.c_str(), patterns[0].c_str(), patterns[1].c_str()};
        PGresult* r = PQexecParams(
            conn_,
            "SELECT quote_ident(attname) FROM pg_attribute WHERE attrelid = to_regclass($1) AND "
            "attnum > 0 AND NOT attisdropped AND (col_description(attrelid, attnum) LIKE $2 OR "
            "col_description(attrelid, attnum) LIKE $3)",
            3, nullptr, params, nullptr, nullptr, 0);
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) column = PQgetvalue(r, 0, 0);
        PQclear(r);
        return column;
    }
    // The columns of a table in order, as the server should name them.
    std::vector<std::string> column_names(const std::string& table) {
        const char* params[] = {table.c_str()};
        PGresult* r = PQexecParams(
            conn_,
            "SELECT quote_ident(attname) FROM pg_attribute WHERE attrelid = to_regclass($1) AND "
            "attnum > 0 AND NOT attisdropped ORDER BY attnum",
            1, nullptr, params, nullptr, nullptr, 0);
        std::vector<std::string> names;
        if (PQresultStatus(r) == PGRES_TUPLES_OK)
            for (int i = 0; i < PQntuples(r); i++)
                names.push_back(PQgetvalue(r, i, 0));
        PQclear(r);
        return names;
    }
    // The type trigger of a table, made from its columns as they are now.
    int make_type_trigger(const std::string& table, rt_failure* failure) {
        const char* params[] = {table.c_str()};
        PGresult* r = PQexecParams(
            conn_,
            "SELECT quote_ident(attname), col_description(attrelid, attnum) FROM pg_attribute "
            "WHERE attrelid = to_regclass($1) AND attnum > 0 AND NOT attisdropped ORDER BY attnum",
            1, nullptr, params, nullptr, nullptr, 0);
        std::vector<pg_typed_column> columns;
        if (PQresultStatus(r) == PGRES_TUPLES_OK)
            for (int i = 0; i < PQntuples(r); i++) {
                pg_typed_column c;
                c.name = PQgetvalue(r, i, 0);
                if (!PQgetisnull(r, i, 1) && pg_decl_from_comment(PQgetvalue(r, i, 1), &c.decl))
                    columns.push_back(c);
            }
        PQclear(r);
        for (const std::string& s : pg_type_trigger(table, columns))
            if (simple(s.c_str(), failure) != 0) return failure->code;
        return 0;
    }
    // The schema changed: what was read of it is read again.
    void schema_changed() {
        schema_++;
        tables_.clear();
        named_.clear();
        serials_.clear();
    }
    void release(const std::string& name) {
        if (closing_ || name.empty()) return;
        std::string sql = "DEALLOCATE " + name;
        PQclear(PQexec(conn_, sql.c_str()));
    }
    PGconn* conn() { return conn_; }
    unsigned long schema() const { return schema_; }
    bool closing() const { return closing_; }

  private:
    PGconn* conn_;
    PGcancel* cancel_;
    bool closing_ = false;
    bool cancel_pending_ = false; // an interrupt was asked for during this request
    std::chrono::steady_clock::time_point cancel_sent_;
    unsigned long statements_ = 0;
    unsigned long transactions_ = 0;
    unsigned long schema_ = 0; // grows with every change of the schema made here
    bool guards_prepared_[guard_kinds] = {false, false, false};
    static constexpr const char* guard_names[guard_kinds] = {"sqlrun_chain", "sqlrun_savepoint",
                                                             "sqlrun_release"};
    round_trip trip_;
    int chain_ = 0; // statement savepoints open in the transaction
    std::map<unsigned, std::vector<table_column>> tables_;
    std::map<std::string, table_column> named_; // "table\ncolumn"
    std::map<std::string, std::string> serials_;
    void (*progress_fn_)(void*) = nullptr;
    void* progress_arg_ = nullptr;

  public:
    friend class pg_statement;
};

pg_statement::~pg_statement() {
    close_cursor();
    if (result_) PQclear(result_);
    conn_->release(name_);
}

int pg_statement::describe(rt_failure* failure) {
    PGresult* r = PQdescribePrepared(conn_->conn(), name_.c_str());
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        map_failure(r, conn_->conn(), failure);
        PQclear(r);
        return failure->code;
    }
    int n = PQnparams(r);
    types_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; i++)
        types_[static_cast<size_t>(i)] = PQparamtype(r, i);
    // Prepared again (refresh), the statement keeps the values bound.
    if (values_.size() != static_cast<size_t>(n)) {
        values_.assign(static_cast<size_t>(n), std::string());
        nulls_.assign(static_cast<size_t>(n), 1);
        binary_.assign(static_cast<size_t>(n), 0);
    }
    schema_seen_ = conn_->schema();
    if (!serial_returned_) {
        int cols = PQnfields(r);
        columns_.resize(static_cast<size_t>(cols));
        for (int i = 0; i < cols; i++) {
            column_info& c = columns_[static_cast<size_t>(i)];
            c.type = PQftype(r, i);
            c.name = PQfname(r, i);
            unsigned table = PQftable(r, i);
            table_column t;
            if (table != InvalidOid) t = conn_->table_decl(table, PQftablecol(r, i));
            c.decl = t.known ? t.decl : pg_decl(c.type, PQfmod(r, i));
            c.from_table = t.known;
            if (!t.known) c.decl.nullable = true;
        }
        row_.resize(static_cast<size_t>(cols));
        space_.resize(static_cast<size_t>(cols));
        binary_results_ = cols > 0;
        for (const column_info& c : columns_)
            binary_results_ = binary_results_ && pg_decoder_of(c.type, true) != nullptr;
        for (column_info& c : columns_)
            c.decode = pg_decoder_of(c.type, binary_results_);
    }
    PQclear(r);
    describe_expressions(text_);
    return 0;
}

// The server keeps the plan it made when the statement was prepared, and
// refuses to run it once the tables changed so that its columns would (a
// SELECT * after ALTER TABLE). After a change of the schema made here the
// statement is prepared again before it runs, and its columns read again;
// after one made by another session, when the server refuses it.
int pg_statement::refresh(rt_failure* failure) {
    if (name_.empty() || schema_seen_ == conn_->schema()) return 0;
    conn_->release(name_);
    if (conn_->prepare_on_server(name_, dialect_.sql, failure) != 0) return failure->code;
    return describe(failure);
}

namespace {

bool stale_plan(const rt_failure& f) {
    return f.code == err_backend &&
           f.text.compare(0, 39, "cached plan must not change result type") == 0;
}

} // namespace

int pg_statement::execute(rt_failure* failure) {
    if (refresh(failure) != 0) return failure->code;
    int rc = execute_once(failure);
    if (rc != 0 && stale_plan(*failure)) {
        schema_seen_ = conn_->schema() - 1;
        if (refresh(failure) != 0) return failure->code;
        rc = execute_once(failure);
    }
    return rc;
}

// The server names an expression by its function ("count") or not at all
// and types it by its own rules (count an INT8): its name and type come
// instead from the select list as written, by the rules every backend
// shares, so that DESCRIBE tells the same on either.
void pg_statement::describe_expressions(const std::string& text) {
    size_t n = columns_.size() - (dialect_.row_id && !columns_.empty() ? 1 : 0);
    bool expressions = false;
    for (size_t i = 0; i < n; i++)
        expressions = expressions || !columns_[i].from_table;
    if (!expressions) return;
    pg_connection* conn = conn_;
    std::vector<select_column> items = select_columns(
        text, [conn](const std::string& table, const std::string& column, column_decl* out) {
            return catalog_column_decl(table, column, out) ||
                   conn->column_decl_named(table, column, out);
        });
    if (items.size() != n) {
        // "select *": the columns of the catalog tables by their names.
        std::vector<std::string> tables = select_tables(text);
        for (size_t i = 0; i < n; i++)
            for (const std::string& t : tables)
                if (!columns_[i].from_table &&
                    catalog_column_decl(t, columns_[i].name, &columns_[i].decl))
                    break;
        return;
    }
    for (size_t i = 0; i < n; i++) {
        const select_column& c = items[i];
        column_info& col = columns_[i];
        if (col.from_table) continue;
        // A column of a view (the catalog tables among them): the view's
        // definition tells its type.
        if (c.plain) {
            if (c.decl.type >= 0) col.decl = c.decl;
            continue;
        }
        col.name = c.name;
        // An expression of a type the rules do not know reads as text.
        col.decl = c.decl.type >= 0 ? c.decl : column_decl{COL_CHAR, 255, true};
        col.decl.nullable = true;
    }
}

int pg_statement::bind(int index, const cell& v, bool) {
    if (index < 0 || index >= static_cast<int>(types_.size())) return err_host_count;
    size_t i = static_cast<size_t>(index);
    if (v.kind == cell::null) {
        nulls_[i] = 1;
        return 0;
    }
    bool binary = false;
    int rc = pg_from_cell(types_[i], v, &values_[i], &binary);
    if (rc != 0) return rc;
    nulls_[i] = 0;
    binary_[i] = binary ? 1 : 0;
    return 0;
}

int pg_statement::execute_once(rt_failure* failure) {
    size_t n = types_.size();
    param_values_.resize(n);
    param_lengths_.resize(n);
    param_formats_.resize(n);
    for (size_t i = 0; i < n; i++) {
        param_values_[i] = nulls_[i] ? nullptr : values_[i].c_str();
        param_lengths_[i] = static_cast<int>(values_[i].size());
        param_formats_[i] = binary_[i];
    }
    PGconn* c = conn_->conn();
    // In a transaction a failed statement leaves the transaction as it was,
    // as the dialect has it, where the server would end it: the statement
    // runs inside a savepoint, sent with it in one round trip.
    int result_format = binary_results_ ? 1 : 0;
    if (PQtransactionStatus(c) == PQTRANS_INTRANS) {
        if (!conn_->trip_begin(false, failure)) return failure->code;
        conn_->trip_unit_begin();
        conn_->trip_sent(PQsendQueryPrepared(c, name_.c_str(), static_cast<int>(n),
                                             param_values_.data(), param_lengths_.data(),
                                             param_formats_.data(), result_format),
                         true);
        conn_->trip_unit_end();
        if (conn_->trip_end(failure) != 0) return failure->code;
        result_ = conn_->trip_result(0);
    } else {
        // Outside a transaction the statement is a transaction of its own:
        // a failure leaves nothing behind.
        if (!PQsendQueryPrepared(c, name_.c_str(), static_cast<int>(n), param_values_.data(),
                                 param_lengths_.data(), param_formats_.data(), result_format)) {
            map_failure(nullptr, c, failure);
            return failure->code;
        }
        result_ = conn_->wait_result();
        conn_->finish_results();
        ExecStatusType s = PQresultStatus(result_);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            map_failure(result_, c, failure);
            PQclear(result_);
            result_ = nullptr;
            return failure->code;
        }
    }
    const char* affected = PQcmdTuples(result_);
    changes_ = affected && *affected ? std::atol(affected) : 0;
    serial_ = 0;
    if (serial_returned_ && PQntuples(result_) > 0)
        serial_ = std::atol(PQgetvalue(result_, PQntuples(result_) - 1, 0));
    return 0;
}

// The rows go to the server in one pipeline and their results come back
// together. Each row runs in a savepoint, so that a row that fails undoes
// itself alone; outside a transaction the rows are one transaction of their
// own. The rows before a failing one stay written, the rows after it are
// not run (the server skips them).
long pg_statement::run_rows(size_t rows, size_t width,
                            const std::function<cell(size_t, size_t)>& value, rt_failure* failure) {
    failure->code = 0;
    if (width != types_.size()) {
        failure->code = err_host_count;
        return 0;
    }
    PGconn* c = conn_->conn();
    bool own = PQtransactionStatus(c) == PQTRANS_IDLE;
    if (!conn_->trip_begin(own, failure)) return 0;
    if (own)
        conn_->trip_sent(PQsendQueryParams(c, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0));
    size_t n = types_.size();
    param_values_.resize(n);
    param_lengths_.resize(n);
    param_formats_.resize(n);
    int converted = 0;
    size_t sent = 0;
    for (; sent < rows; sent++) {
        int rc = 0;
        for (size_t i = 0; i < n && rc == 0; i++)
            rc = bind(static_cast<int>(i), value(sent, i), false);
        if (rc != 0) {
            converted = rc;
            break;
        }
        for (size_t i = 0; i < n; i++) {
            param_values_[i] = nulls_[i] ? nullptr : values_[i].c_str();
            param_lengths_[i] = static_cast<int>(values_[i].size());
            param_formats_[i] = binary_[i];
        }
        conn_->trip_unit_begin();
        conn_->trip_sent(PQsendQueryPrepared(c, name_.c_str(), static_cast<int>(n),
                                             param_values_.data(), param_lengths_.data(),
                                             param_formats_.data(), 0));
        conn_->trip_unit_end();
    }
    if (own)
        conn_->trip_sent(PQsendQueryParams(c, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0));
    long written = static_cast<long>(sent);
    if (conn_->trip_end(failure) != 0) {
        written = std::min(written, conn_->trip_failed_unit());
        // The rows before the failing one are kept, and the batch's own
        // transaction (whose COMMIT the server skipped) ends with them.
        rt_failure ignored;
        if (own && PQtransactionStatus(c) == PQTRANS_INTRANS) conn_->commit(&ignored);
    } else if (converted != 0) {
        failure->code = converted;
    }
    changes_ = written;
    return written;
}

// Scroll and WITH HOLD cursors are the server's own. Outside a transaction
// a cursor is declared WITH HOLD (the server allows no other there): it
// then lasts until it is closed, and the runtime closes it as it would
// close any cursor at the end of a transaction. A query the server keeps no
// such cursor for (FOR UPDATE) is left to the runtime.
int pg_statement::open_cursor(bool scroll, bool hold, rt_failure* failure) {
    close_cursor();
    if (name_.empty() || columns_.empty()) return 0;
    if (refresh(failure) != 0) return failure->code;
    PGconn* c = conn_->conn();
    bool keep = hold || PQtransactionStatus(c) != PQTRANS_INTRANS;
    std::string cursor = name_ + "_cursor";
    std::string sql = "DECLARE " + cursor + (scroll ? " SCROLL" : " NO SCROLL") + " CURSOR" +
                      (keep ? " WITH HOLD" : " WITHOUT HOLD") + " FOR " + dialect_.sql;
    size_t n = types_.size();
    std::vector<const char*> values(n);
    std::vector<int> lengths(n), formats(n);
    for (size_t i = 0; i < n; i++) {
        values[i] = nulls_[i] ? nullptr : values_[i].c_str();
        lengths[i] = static_cast<int>(values_[i].size());
        formats[i] = binary_[i];
    }
    std::string state;
    PGresult* r = conn_->run_guarded({sql}, static_cast<int>(n), types_.data(), values.data(),
                                     lengths.data(), formats.data(), failure, &state);
    if (r == nullptr) {
        // Feature not supported: a cursor FOR UPDATE.
        if (state == "0A000") {
            failure->code = 0;
            failure->text.clear();
            return 0;
        }
        return failure->code;
    }
    PQclear(r);
    cursor_ = cursor;
    cursor_hold_ = keep;
    cursor_epoch_ = conn_->transactions();
    cursor_done_ = false;
    count_ = -1;
    server_at_ = 0;
    window_first_ = 0;
    window_step_ = 1;
    last_ = 0;
    batch_ = 0;
    running_ = true;
    at_ = 0;
    return 1;
}

bool pg_statement::cursor_alive() {
    if (cursor_.empty()) return false;
    return cursor_hold_ || (conn_->transactions() == cursor_epoch_ &&
                            PQtransactionStatus(conn_->conn()) == PQTRANS_INTRANS);
}

void pg_statement::close_cursor() {
    if (cursor_.empty()) return;
    if (cursor_alive() && !conn_->closing()) {
        rt_failure ignored;
        conn_->simple(("CLOSE " + cursor_).c_str(), &ignored);
    }
    cursor_.clear();
    if (result_) PQclear(result_);
    result_ = nullptr;
}

namespace {

// Rows a sequential walk reads at first, and at most, per round trip.
const long first_batch = 64;
const long largest_batch = 8192;

} // namespace

// Reads rows n, n + direction, ... (rows of them; direction 0 reads row n
// alone) into the window, and follows where the server's cursor stands.
int pg_statement::fetch_window(long n, int direction, long rows, rt_failure* failure) {
    std::vector<std::string> commands;
    std::string in = " " + cursor_;
    if (direction == 0) {
        commands.push_back("FETCH ABSOLUTE " + std::to_string(n) + " FROM" + in);
    } else {
        long from = n - direction;
        if (server_at_ != from)
            commands.push_back("MOVE ABSOLUTE " + std::to_string(from) + " IN" + in);
        commands.push_back((direction > 0 ? "FETCH FORWARD " : "FETCH BACKWARD ") +
                           std::to_string(rows) + " FROM" + in);
    }
    PGresult* r = conn_->run_guarded(commands, 0, nullptr, nullptr, nullptr, nullptr, failure,
                                     nullptr, binary_results_ ? 1 : 0);
    if (r == nullptr) return failure->code;
    if (result_) PQclear(result_);
    result_ = r;
    current_ = -1;
    long got = PQntuples(r);
    window_first_ = n;
    window_step_ = direction < 0 ? -1 : 1;
    if (direction == 0) {
        // Beyond the last row the server's cursor stands after it.
        server_at_ = got == 1 ? n : -1;
    } else if (direction > 0) {
        server_at_ = n - 1 + got;
        if (got < rows) {
            count_ = n - 1 + got;
            server_at_ = count_ + 1;
        }
    } else {
        server_at_ = got < rows ? 0 : n + 1 - got;
    }
    return 0;
}

int pg_statement::seek(long n, rt_failure* failure) {
    if (cursor_.empty() || n < 1 || (count_ >= 0 && n > count_)) return 0;
    long in_window = result_ ? (n - window_first_) * window_step_ : -1;
    if (result_ == nullptr || in_window < 0 || in_window >= PQntuples(result_)) {
        // A walk a row at a time reads ever more rows ahead in its
        // direction; the first row and the last begin such a walk; a jump
        // reads its row alone.
        int direction = 0;
        if (last_ > 0 && (n == last_ + 1 || n == last_ - 1)) {
            direction = n > last_ ? 1 : -1;
            batch_ = batch_ == 0 ? first_batch : std::min(batch_ * 2, largest_batch);
        } else if (n == 1 || n == count_) {
            direction = n == 1 ? 1 : -1;
            batch_ = first_batch;
        }
        if (fetch_window(n, direction, direction == 0 ? 1 : batch_, failure) != 0)
            return failure->code;
        in_window = 0;
        if (PQntuples(result_) == 0) return 0;
    }
    int rc = load_row_at(static_cast<int>(in_window), failure);
    if (rc == 1) last_ = n;
    return rc;
}

long pg_statement::row_count(rt_failure* failure) {
    if (cursor_.empty()) return 0;
    if (count_ >= 0) return count_;
    std::vector<std::string> commands;
    if (server_at_ < 0) {
        commands.push_back("MOVE ABSOLUTE 0 IN " + cursor_);
        server_at_ = 0;
    }
    commands.push_back("MOVE FORWARD ALL IN " + cursor_);
    PGresult* r = conn_->run_guarded(commands, 0, nullptr, nullptr, nullptr, nullptr, failure);
    if (r == nullptr) return failure->code;
    const char* moved = PQcmdTuples(r);
    count_ = server_at_ + (moved && *moved ? std::atol(moved) : 0);
    server_at_ = count_ + 1;
    PQclear(r);
    return count_;
}

// A WITH HOLD cursor read forward: its rows come in growing batches.
int pg_statement::cursor_step(rt_failure* failure) {
    if (result_ == nullptr || at_ >= PQntuples(result_)) {
        if (cursor_done_) return 0;
        batch_ = batch_ == 0 ? first_batch : std::min(batch_ * 2, largest_batch);
        PGresult* r = conn_->run_guarded(
            {"FETCH FORWARD " + std::to_string(batch_) + " FROM " + cursor_}, 0, nullptr, nullptr,
            nullptr, nullptr, failure, nullptr, binary_results_ ? 1 : 0);
        if (r == nullptr) return failure->code;
        if (result_) PQclear(result_);
        result_ = r;
        at_ = 0;
        current_ = -1;
        if (PQntuples(r) < batch_) cursor_done_ = true;
        if (PQntuples(r) == 0) return 0;
    }
    return load_row(failure);
}

int pg_statement::load_row(rt_failure* failure) {
    int rc = load_row_at(at_, failure);
    if (rc == 1) at_++;
    return rc;
}

// The values are read when the runtime asks for them (read_row), straight
// from the result into the caller's cells.
int pg_statement::load_row_at(int at, rt_failure*) {
    current_ = at;
    return 1;
}

int pg_statement::read_row_part(int from, int to, cell* out) {
    // Kept in locals: the calls into the client library could change any
    // member, as far as the compiler knows.
    PGresult* r = result_;
    int row = current_;
    if (r == nullptr || row < 0 || row >= PQntuples(r)) {
        std::fill(out + from, out + to, cell());
        return 0;
    }
    const column_info* columns = columns_.data();
    std::string* space = space_.data();
    for (int i = from; i < to; i++) {
        // Only an empty value can be a NULL: the test is left to those.
        int length = PQgetlength(r, row, i);
        if (length == 0 && PQgetisnull(r, row, i)) {
            out[i] = cell();
            continue;
        }
        // Within the result's rows and columns the value is never null.
        const column_info& c = columns[i];
        int rc = c.decode(c.type, c.decl, PQgetvalue(r, row, i), length, &space[i], &out[i]);
        if (rc != 0) return rc;
    }
    return 0;
}

int pg_statement::step(rt_failure* failure) {
    // The next row of a result already here: a step of a fetch loop.
    if (running_ && cursor_.empty()) {
        if (columns_.empty() || result_ == nullptr || at_ >= PQntuples(result_)) return 0;
        current_ = at_++;
        return 1;
    }
    if (dialect_.action != dialect_result::run || name_.empty()) return 0;
    if (!cursor_.empty()) return cursor_step(failure);
    if (!running_) {
        running_ = true;
        at_ = 0;
        current_ = -1;
        int rc = execute(failure);
        if (rc != 0) {
            running_ = false;
            return rc;
        }
        if (dialect_.ddl) conn_->schema_changed();
        for (const std::string& s : dialect_.after)
            if (conn_->simple(s.c_str(), failure) != 0) return failure->code;
        if (!dialect_.after.empty()) conn_->schema_changed();
        if (!dialect_.typed_table.empty() &&
            conn_->make_type_trigger(dialect_.typed_table, failure) != 0)
            return failure->code;
    }
    if (columns_.empty() || result_ == nullptr) return 0;
    if (at_ >= PQntuples(result_)) return 0;
    return load_row(failure);
}

// Connection keywords for libpq: the entry's address, the database, the
// login, the entry's options, and the settings the conversions rely on.
PGconn* connect_to(const sqlhosts_entry& e, const std::string& database, const pg_login& login) {
    std::vector<std::string> keys, values;
    std::string options =
        std::string("-c DateStyle=ISO,") + date_order() +
        " -c IntervalStyle=sql_standard -c lock_timeout=" + std::to_string(lock_wait_ms()) +
        " -c search_path=\"$user\",public," + pg_catalog_schema;
    keys.push_back("host");
    values.push_back(e.host);
    keys.push_back("port");
    values.push_back(e.service);
    keys.push_back("dbname");
    values.push_back(database);
    keys.push_back("client_encoding");
    values.push_back(client_encoding());
    keys.push_back("fallback_application_name");
    values.push_back("sqlrun");
    std::string user;
    for (const auto& kv : e.options) {
        if (kv.first == "options") {
            options += " " + kv.second;
        } else if (kv.first == "user") {
            user = kv.second;
        } else {
            keys.push_back(kv.first);
            values.push_back(kv.second);
        }
    }
    if (!login.user.empty()) user = login.user;
    if (!user.empty()) {
        keys.push_back("user");
        values.push_back(user);
    }
    keys.push_back("options");
    values.push_back(options);
    std::vector<const char*> k, v;
    for (size_t i = 0; i < keys.size(); i++) {
        k.push_back(keys[i].c_str());
        v.push_back(values[i].c_str());
    }
    // The password goes to the library and nowhere else.
    if (!login.password.empty()) {
        k.push_back("password");
        v.push_back(login.password.c_str());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    return PQconnectdbParams(k.data(), v.data(), 0);
}

// The failure of a connection that did not open. The library's message may
// name the host and the user, never the password.
void connect_failure(PGconn* c, const sqlhosts_entry& e, const std::string& database,
                     rt_failure* f) {
    std::string msg = c ? PQerrorMessage(c) : "";
    if (msg.find("database \"" + database + "\" does not exist") != std::string::npos) {
        f->code = err_database_not_found;
        f->text = database;
        return;
    }
    f->code = err_server_connect;
    f->text = e.name;
}

void ignore_notice(void*, const char*) {}

backend_connection* open_connection(const sqlhosts_entry& e, const std::string& database,
                                    const pg_login& login, rt_failure* f) {
    PGconn* c = connect_to(e, database, login);
    if (c == nullptr || PQstatus(c) != CONNECTION_OK) {
        connect_failure(c, e, database, f);
        if (c) PQfinish(c);
        return nullptr;
    }
    // The server's notices are not the program's output.
    PQsetNoticeProcessor(c, ignore_notice, nullptr);
    // The functions the dialect's statements call, made once per database.
    PGresult* r = PQexec(c, pg_dialect_setup_check);
    bool present = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0;
    PQclear(r);
    if (!present) PQclear(PQexec(c, pg_dialect_setup));
    // The catalog tables, made once per database.
    r = PQexec(c, pg_catalog_setup_check);
    present = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0;
    PQclear(r);
    if (!present) PQclear(PQexec(c, pg_catalog_setup().c_str()));
    return new pg_connection(c);
}

std::string identifier(const std::string& name) {
    std::string q = "\"";
    for (char ch : name) {
        if (ch == '"') q += '"';
        q += ch;
    }
    return q + "\"";
}

// Runs one statement on the server's maintenance database.
int maintenance(const sqlhosts_entry& e, const pg_login& login, const std::string& sql,
                rt_failure* f) {
    PGconn* c = connect_to(e, "postgres", login);
    if (c == nullptr || PQstatus(c) != CONNECTION_OK) {
        connect_failure(c, e, "postgres", f);
        if (c) PQfinish(c);
        return f->code;
    }
    PGresult* r = PQexec(c, sql.c_str());
    int rc = 0;
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        map_failure(r, c, f);
        rc = f->code;
    }
    PQclear(r);
    PQfinish(c);
    return rc;
}

} // namespace

backend_connection* pg_server::open(const sqlhosts_entry& entry, const std::string& database,
                                    const pg_login& login, rt_failure* failure) {
    return open_connection(entry, database, login, failure);
}

backend_connection* pg_server::create(const sqlhosts_entry& entry, const std::string& database,
                                      const pg_login& login, rt_failure* failure) {
    // Byte order for comparisons, as on SQLite; text kept in UTF-8 and
    // converted to each client's code set by the server.
    if (maintenance(entry, login,
                    "CREATE DATABASE " + identifier(database) +
                        " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'",
                    failure) != 0) {
        if (failure->code == err_database_not_created || failure->code == err_backend)
            failure->code = err_database_not_created;
        failure->text = database;
        return nullptr;
    }
    return open_connection(entry, database, login, failure);
}

int pg_server::drop(const sqlhosts_entry& entry, const std::string& database, const pg_login& login,
                    rt_failure* failure) {
    int rc = maintenance(entry, login, "DROP DATABASE " + identifier(database), failure);
    if (rc == err_database_in_use || rc == err_database_not_found) failure->text = database;
    return rc;
}

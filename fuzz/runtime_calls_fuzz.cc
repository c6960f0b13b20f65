// The runtime's C entry points as a program calls them, on a database in a
// temporary directory: random host-variable rows (every host type, random
// lengths, values, indicators and locators) and descriptors go through
// PREPARE, EXECUTE, DECLARE, OPEN, FETCH in every orientation, PUT,
// DESCRIBE, GET and SET DESCRIPTOR, and the static blocks' calls. Each input
// runs in a transaction that is rolled back, so the database stays small; a
// request that runs long is interrupted.
#include "runtime/incl/sqlhdr.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The input, read from the front; zeros once it is used up.
struct reader {
    const uint8_t* p;
    size_t n;
    unsigned byte() {
        if (n == 0) return 0;
        n--;
        return *p++;
    }
    int below(int k) { return static_cast<int>(byte() % static_cast<unsigned>(k)); }
    std::string text(size_t max) {
        size_t len = byte() % (max + 1);
        if (len > n) len = n;
        std::string s(reinterpret_cast<const char*>(p), len);
        p += len;
        n -= len;
        return s;
    }
};

const char create_table[] =
    "create table t (a integer, b char(10), c decimal(8,2), d date, e float, f varchar(20), "
    "g datetime year to second, h interval day to second, m text, s serial, y byte)";

// Statements over the table, each with the placeholders it names; the last
// row takes its text from the input.
const char* const texts[] = {
    "insert into t (a, b, c, d, e, f, g, h) values (?, ?, ?, ?, ?, ?, ?, ?)",
    "insert into t (a, m, y) values (?, ?, ?)",
    "select a, b, c, d, e, f, g, h, m, s, y from t where a > ? or b = ?",
    "select * from t",
    "select count(*), sum(c), max(d), min(g) from t where f matches ?",
    "update t set c = ?, d = ? where a = ?",
    "delete from t where b like ?",
    "select a + ?, d + ?, g - ?, h * ? from t",
    "insert into t (a, h) values (?, ?); delete from t where a = ?",
    "select extend(d, year to day), year(d), weekday(d), mdy(?, ?, ?) from t",
    "select a, b from t where a = ? for update",
    nullptr,
};
const int text_count = sizeof texts / sizeof texts[0];

const int host_types[] = {CCHARTYPE,   CSHORTTYPE,   CINTTYPE,     CLONGTYPE,   CFLOATTYPE,
                          CDOUBLETYPE, CDECIMALTYPE, CFIXCHARTYPE, CSTRINGTYPE, CDATETYPE,
                          CMONEYTYPE,  CDTIMETYPE,   CLOCATORTYPE, CVCHARTYPE,  CINVTYPE};
const int host_type_count = sizeof host_types / sizeof host_types[0];

const int qualifiers[] = {
    TU_DTENCODE(TU_YEAR, TU_SECOND),   TU_DTENCODE(TU_YEAR, TU_DAY),
    TU_DTENCODE(TU_HOUR, TU_MINUTE),   TU_DTENCODE(TU_YEAR, TU_F3),
    TU_IENCODE(5, TU_DAY, TU_SECOND),  TU_IENCODE(4, TU_YEAR, TU_MONTH),
    TU_IENCODE(2, TU_HOUR, TU_MINUTE), TU_IENCODE(9, TU_DAY, TU_DAY),
};

std::string directory;

// One host variable: its storage, indicator and row.
struct host_var {
    alignas(16) char data[256];
    loc_t loc;
    short ind = 0;
};

// Fills row r (and its storage v) with a random type, length and value.
void make_var(reader& in, host_var& v, sqlvar_struct& r, bool output) {
    std::memset(&r, 0, sizeof r);
    std::memset(v.data, 0, sizeof v.data);
    std::memset(&v.loc, 0, sizeof v.loc);
    int type = host_types[in.below(host_type_count)];
    r.sqltype = static_cast<short>(type);
    r.sqldata = v.data;
    unsigned flags = in.byte();
    v.ind = flags & 1 ? -1 : static_cast<short>(flags >> 4);
    r.sqlind = flags & 2 ? &v.ind : nullptr;
    std::string text = in.text(40);
    switch (type) {
    case CCHARTYPE:
    case CFIXCHARTYPE:
    case CSTRINGTYPE:
    case CVCHARTYPE:
        r.sqllen = 1 + in.below(200);
        std::memcpy(v.data, text.data(),
                    text.size() < static_cast<size_t>(r.sqllen) ? text.size() : r.sqllen);
        if (type != CFIXCHARTYPE) v.data[r.sqllen - 1] = '\0';
        break;
    case CDECIMALTYPE:
    case CMONEYTYPE: {
        // Any value of the layout: sign or null, exponent, base-100 digits.
        r.sqllen = sizeof(dec_t);
        dec_t* d = reinterpret_cast<dec_t*>(v.data);
        d->dec_pos = static_cast<short>(in.below(3) - 1);
        d->dec_exp = static_cast<short>(in.below(140) - 70);
        d->dec_ndgts = static_cast<short>(in.below(DECSIZE + 1));
        for (int k = 0; k < d->dec_ndgts; k++)
            d->dec_dgts[k] = static_cast<char>(in.below(100));
        break;
    }
    case CDTIMETYPE:
    case CINVTYPE: {
        int q = qualifiers[in.below(sizeof qualifiers / sizeof qualifiers[0])];
        r.sqllen = in.below(2) ? q : 0;
        if (type == CDTIMETYPE) {
            dtime_t* d = reinterpret_cast<dtime_t*>(v.data);
            d->dt_qual = static_cast<short>(q);
            if (!output) dtcvasc(const_cast<char*>(text.c_str()), d);
        } else {
            intrvl_t* i = reinterpret_cast<intrvl_t*>(v.data);
            i->in_qual = static_cast<short>(q);
            if (!output) incvasc(const_cast<char*>(text.c_str()), i);
        }
        break;
    }
    case CLOCATORTYPE: {
        r.sqldata = reinterpret_cast<char*>(&v.loc);
        r.sqllen = sizeof(loc_t);
        v.loc.loc_type = in.below(2) ? SQLTEXT : SQLBYTES;
        v.loc.loc_indicator = flags & 4 ? -1 : 0;
        int kind = in.below(4);
        if (output || kind == 0) {
            v.loc.loc_loctype = LOCMEMORY;
            if (output && kind < 2) {
                v.loc.loc_bufsize = -1;
            } else {
                std::memcpy(v.data, text.data(), text.size());
                v.loc.loc_buffer = kind == 3 ? nullptr : v.data;
                v.loc.loc_bufsize = static_cast<int4>(sizeof v.data);
                v.loc.loc_size = static_cast<int4>(in.byte()) - 8;
            }
        } else {
            static std::string names[3];
            names[0] = directory;
            names[1] = directory + "/missing";
            names[2] = directory + "/body";
            v.loc.loc_loctype = LOCFNAME;
            v.loc.loc_fname = const_cast<char*>(names[in.below(3)].c_str());
            v.loc.loc_oflags = LOC_RONLY;
        }
        break;
    }
    case CDATETYPE:
    case CLONGTYPE:
        r.sqllen = in.below(2) ? 4 : static_cast<int>(sizeof(long));
        std::memcpy(v.data, text.data(), text.size() < 8 ? text.size() : 8);
        break;
    default:
        r.sqllen = 8;
        std::memcpy(v.data, text.data(), text.size() < 8 ? text.size() : 8);
        break;
    }
}

// A list of rows made by make_var.
struct host_list {
    std::vector<host_var> vars;
    std::vector<sqlvar_struct> rows;
    sqlda da;
    void make(reader& in, int n, bool output) {
        vars.assign(static_cast<size_t>(n), host_var());
        rows.assign(static_cast<size_t>(n), sqlvar_struct());
        for (int i = 0; i < n; i++)
            make_var(in, vars[static_cast<size_t>(i)], rows[static_cast<size_t>(i)], output);
        std::memset(&da, 0, sizeof da);
        da.sqld = static_cast<short>(n);
        da.sqlvar = n > 0 ? rows.data() : nullptr;
    }
    // Frees what the runtime allocated into output locators.
    void release() {
        for (host_var& v : vars)
            if (v.loc.loc_mflags & LOC_ALLOC) std::free(v.loc.loc_buffer);
        vars.clear();
    }
};

// Sets descriptor items from random host variables.
void fill_descriptor(reader& in, const char* name, host_list& from) {
    int n = static_cast<int>(from.rows.size());
    int count = n + in.below(3) - 1;
    hostvar_struct items[2];
    std::memset(items, 0, sizeof items);
    items[0].hostaddr = reinterpret_cast<char*>(&count);
    items[0].fieldtype = 0; // COUNT
    items[0].hosttype = CINTTYPE;
    items[0].hostlen = sizeof count;
    _iqsetdesc(name, -1, items, 0);
    for (int i = 0; i < n; i++) {
        const sqlvar_struct& r = from.rows[static_cast<size_t>(i)];
        std::memset(items, 0, sizeof items);
        items[0].hostaddr = r.sqldata;
        items[0].fieldtype = 6; // DATA
        items[0].hosttype = r.sqltype;
        // A DATETIME or INTERVAL variable has no length, only its
        // qualifier (a length marks a literal's text).
        bool timed = r.sqltype == CDTIMETYPE || r.sqltype == CINVTYPE;
        items[0].hostlen = timed ? 0 : r.sqllen;
        items[0].qualifier = timed ? r.sqllen : 0;
        _iqsetdesc(name, i + 1 - in.below(2), items, 0);
    }
}

// Reads descriptor items into random host variables.
void read_descriptor(reader& in, const char* name, host_list& into) {
    for (size_t i = 0; i < into.rows.size(); i++) {
        hostvar_struct items[2];
        std::memset(items, 0, sizeof items);
        const sqlvar_struct& r = into.rows[i];
        bool timed = r.sqltype == CDTIMETYPE || r.sqltype == CINVTYPE;
        items[0].hostaddr = r.sqldata;
        items[0].fieldtype = in.below(12);
        items[0].hosttype = r.sqltype;
        items[0].hostlen = timed ? 0 : r.sqllen;
        items[0].qualifier = timed ? r.sqllen : 0;
        _iqgetdesc(name, static_cast<int>(i) + 1, items, 0);
    }
}

void on_timeout(int status) {
    if (status == 2) sqlinterrupt();
}

void start() {
    char dir[] = "/tmp/fuzz-calls-XXXXXX";
    if (mkdtemp(dir) == nullptr) std::abort();
    directory = dir;
    setenv("DBPATH", dir, 1);
    std::FILE* f = std::fopen((directory + "/body").c_str(), "w");
    if (f) {
        std::fputs("a text kept in a file", f);
        std::fclose(f);
    }
    _iqeximm("create database fuzzcalls");
    _iqeximm(create_table);
    if (sqlca.sqlcode != 0) std::abort();
    sqltimeout(20, on_timeout);
}

// Texts from the input must not leave the database or touch files.
bool harmless(const std::string& s) {
    std::string low;
    for (char c : s)
        low += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    for (const char* w : {"database", "attach", "vacuum", "pragma", "detach", "connect"})
        if (low.find(w) != std::string::npos) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        start();
        started = true;
    }
    reader in{data, size};
    _iqbeginwork();
    int pick = in.below(text_count);
    std::string text = texts[pick] ? texts[pick] : in.text(120);
    if (!harmless(text)) text = texts[0];
    for (int round = 0, rounds = 1 + in.below(4); round < rounds; round++) {
        host_list input, output;
        input.make(in, in.below(9), false);
        output.make(in, in.below(12), true);
        _FetchSpec spec = {static_cast<long>(in.below(7)) - 3, 1 + in.below(8), in.below(2)};
        switch (in.below(8)) {
        case 0: // PREPARE and EXECUTE [USING] [INTO]
            _iqnprep("s", text.c_str());
            _iqexecute(_iqlocate_cursor("s", LOCATE_EXECUTE), in.below(3) ? &input.da : nullptr,
                       nullptr, nullptr, in.below(2) ? &output.da : nullptr, nullptr, nullptr,
                       spec.fs_checkind);
            break;
        case 1:   // a cursor: DECLARE, OPEN USING, FETCH in any orientation, CLOSE
        case 2: { // a scroll cursor
            _iqnprep("s", text.c_str());
            _iqcddcl(_iqlocate_cursor("c", LOCATE_DECLARE), "c",
                     _iqlocate_cursor("s", LOCATE_STATEMENT), in.below(2) ? CURSOR_SCROLL : 0);
            _iqdcopen(_iqlocate_cursor("c", LOCATE_USE), &input.da, nullptr, nullptr, 1, 0);
            for (int k = 0, fetches = in.below(6); k < fetches; k++) {
                spec.fs_orientation = 1 + in.below(8);
                spec.fs_position = static_cast<long>(in.below(9)) - 4;
                _iqcftch(_iqlocate_cursor("c", LOCATE_USE), nullptr, &output.da, nullptr, &spec);
            }
            _iqclose(_iqlocate_cursor("c", LOCATE_USE));
            if (in.below(2)) _iqfree(_iqlocate_cursor("c", LOCATE_FREE));
            break;
        }
        case 3: { // an insert cursor: PUT and FLUSH
            _iqnprep("s", text.c_str());
            _iqcddcl(_iqlocate_cursor("p", LOCATE_DECLARE), "p",
                     _iqlocate_cursor("s", LOCATE_STATEMENT), 0);
            _iqdcopen(_iqlocate_cursor("p", LOCATE_USE), nullptr, nullptr, nullptr, 0, 0);
            for (int k = 0, puts = in.below(4); k < puts; k++)
                _iqcput(_iqlocate_cursor("p", LOCATE_USE), &input.da, nullptr);
            if (in.below(2)) _iqflush(_iqlocate_cursor("p", LOCATE_USE));
            _iqclose(_iqlocate_cursor("p", LOCATE_USE));
            break;
        }
        case 4: { // DESCRIBE INTO a list the program frees
            _iqnprep("s", text.c_str());
            sqlda* list = nullptr;
            _iqdescribe(_iqlocate_cursor("s", LOCATE_USE), &list, nullptr);
            std::free(list);
            break;
        }
        case 5: { // descriptors: SET, EXECUTE USING and INTO them, GET
            _iqalloc("di", 1 + in.below(10));
            _iqalloc("do", 1 + in.below(14));
            fill_descriptor(in, "di", input);
            _iqnprep("s", text.c_str());
            if (in.below(2)) {
                _iqexecute(_iqlocate_cursor("s", LOCATE_EXECUTE), nullptr, "di", nullptr, nullptr,
                           "do", nullptr, 0);
            } else {
                _iqdescribe(_iqlocate_cursor("s", LOCATE_USE), nullptr, "do");
                _iqcddcl(_iqlocate_cursor("c", LOCATE_DECLARE), "c",
                         _iqlocate_cursor("s", LOCATE_STATEMENT), CURSOR_SCROLL);
                _iqdcopen(_iqlocate_cursor("c", LOCATE_USE), nullptr, "di", nullptr, 1, 0);
                _iqcftch(_iqlocate_cursor("c", LOCATE_USE), nullptr, nullptr, "do", &spec);
                _iqclose(_iqlocate_cursor("c", LOCATE_USE));
            }
            read_descriptor(in, "do", output);
            _iqdealloc("di");
            _iqdealloc("do");
            break;
        }
        case 6: { // the static style's blocks, which keep their statement
            // Each block has its record and text array for good, as the
            // generated code's static ones.
            static _SQSTMT stmts[text_count];
            static _SQCURSOR selects[text_count];
            static char* arrays[text_count][2];
            int k = in.below(text_count - 1);
            arrays[k][0] = const_cast<char*>(texts[k]);
            if (in.below(2))
                _iqstmnt(&stmts[k], arrays[k], input.da.sqld, input.rows.data(), nullptr);
            else
                _iqslct(&selects[k], arrays[k], input.da.sqld, input.rows.data(), output.da.sqld,
                        output.rows.data(), spec.fs_checkind);
            break;
        }
        default: // EXECUTE IMMEDIATE
            _iqeximm(text.c_str());
            break;
        }
        output.release();
        if (in.below(4) == 0) text = texts[in.below(text_count - 1)];
    }
    _iqrollback();
    return 0;
}

// SQL descriptors, DESCRIBE and GET DIAGNOSTICS.
#include "runtime/descriptors.h"

#include "runtime/calls.h"
#include "runtime/decnum.h"
#include "runtime/described.h"
#include "runtime/errors.h"
#include "runtime/guard.h"
#include "runtime/platform.h"
#include "runtime/stmtkind.h"
#include "runtime/incl/sqlstype.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Item codes of GET and SET DESCRIPTOR.
enum desc_item_code {
    // These numbers arrive in the fieldtype of a hostvar_struct, so each entry's position is its
    // code, counted up from 0 to 11. An entry added before the last one would shift the codes
    // after it. item_count alone concerns the whole descriptor; the others need an item number.
    item_count = 0,
    item_type,
    item_length,
    item_precision,
    item_nullable,
    item_indicator,
    item_data,
    item_name,
    item_scale,
    item_ilength,
    item_itype,
    item_idata
};

// Item codes of GET DIAGNOSTICS.
enum diag_item_code {
    // Numbered from 1, so a fieldtype of 0 matches no case in _iqgetdiag and its host variable is
    // left alone.
    diag_number = 1,
    diag_more,
    diag_sqlstate,
    diag_class_origin,
    diag_subclass_origin,
    diag_message_text,
    diag_message_length,
    diag_row_count,
    diag_server_name,
    diag_connection_name
};

// A negative indicator makes the item null whatever data still holds; the code that reads an item
// tests the indicator first. The defaults describe a nullable CHAR of length 0, which is also what
// DESCRIBE leaves for a placeholder.
struct desc_item {
    int type = COL_CHAR;
    int length = 0;
    int precision = 0;
    int scale = 0;
    int nullable = 1;
    int indicator = 0;
    int itype = 0;
    int ilength = 0;
    std::string name;
    kept_cell data;
};

// _iqalloc sets max and creates that many items at once. Whatever changes count keeps it between 0
// and max, so loops up to count and item numbers up to max can index items without a further
// check.
struct descriptor {
    int max = 0;
    int count = 0;
    std::vector<desc_item> items;
};

using descriptor_map = std::map<std::string, descriptor>;

// The thread-end hook passes a void pointer, so the cast must name the same map type that
// descriptors() allocated.
void delete_descriptors(void* d) {
    delete static_cast<descriptor_map*>(d);
}

// Each thread's descriptors, freed when the thread ends.
descriptor_map& descriptors() {
    static thread_local descriptor_map* d = nullptr;
    // The map is made on a thread's first use. The unique_ptr owns it until the hook is
    // registered, so an exception from the registration frees it; after release() only the hook
    // deletes it.
    if (d == nullptr) {
        auto made = std::make_unique<descriptor_map>();
        platform_at_thread_end(delete_descriptors, made.get());
        d = made.release();
    }
    return *d;
}

// Names match without regard to case or trailing blanks: "Desc1  " and "DESC1" both become
// "desc1". A null or blank name gives the empty key, which _iqalloc refuses, so a lookup with it
// finds nothing.
std::string key_of(const char* name) {
    std::string s = name ? name : "";
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Sets the error status itself when the name is unknown, so callers only have to return. The
// pointer leads into a std::map and stays valid while other descriptors are added, until this one
// is deallocated.
descriptor* find(thread_state& t, const char* name) {
    auto it = descriptors().find(key_of(name));
    if (it == descriptors().end()) {
        status_fail(t, err_no_descriptor, name ? name : "");
        return nullptr;
    }
    return &it->second;
}

bool is_integer_host(int type) {
    return type == HOST_INT1 || type == HOST_INT2 || type == HOST_SHORT || type == HOST_INT ||
           type == HOST_LONG;
}

long read_integer(const hostvar_struct& h) {
    if (h.hostaddr == nullptr) return 0;
    // The three small host types are all read through a short, matching write_integer and row_of;
    // the three functions have to agree on this.
    switch (h.hosttype) {
    case HOST_INT1:
    case HOST_INT2:
    case HOST_SHORT:
        return *reinterpret_cast<const short*>(h.hostaddr);
    case HOST_INT:
        return *reinterpret_cast<const int*>(h.hostaddr);
    case HOST_LONG:
        return *reinterpret_cast<const long*>(h.hostaddr);
    // strtol skips leading blanks and stops at the first character that is not part of the number,
    // so "12 " gives 12 and a text without digits gives 0, with no error.
    default:
        // A literal of SET DESCRIPTOR arrives as its text.
        return std::strtol(h.hostaddr, nullptr, 10);
    }
}

// Returns an error number and leaves the status to the caller. The range is tested before
// narrowing: 40000 for a short returns err_value_out_of_range and the variable keeps its old
// value. A long needs no test, since v is already one.
int write_integer(const hostvar_struct& h, long v) {
    if (h.hostaddr == nullptr) return err_bad_argument;
    switch (h.hosttype) {
    case HOST_INT1:
    case HOST_INT2:
    case HOST_SHORT:
        if (v < SHRT_MIN || v > SHRT_MAX) return err_value_out_of_range;
        *reinterpret_cast<short*>(h.hostaddr) = static_cast<short>(v);
        return 0;
    case HOST_INT:
        if (v < INT_MIN || v > INT_MAX) return err_value_out_of_range;
        *reinterpret_cast<int*>(h.hostaddr) = static_cast<int>(v);
        return 0;
    case HOST_LONG:
        *reinterpret_cast<long*>(h.hostaddr) = v;
        return 0;
    default:
        return err_wrong_item_type;
    }
}

// The binding row that stands for an item's host variable.
sqlvar_struct row_of(const hostvar_struct& h) {
    sqlvar_struct r;
    // Members not set below must read as zero or null, because cell_to_host is given the whole
    // row.
    std::memset(&r, 0, sizeof r);
    r.sqltype = h.hosttype == HOST_INT1 || h.hosttype == HOST_INT2 ? HOST_SHORT : h.hosttype;
    // For DATETIME and INTERVAL the length member carries the qualifier; for other types it is the
    // size of the host variable.
    r.sqllen =
        (h.hosttype == HOST_DATETIME || h.hosttype == HOST_INTERVAL) ? h.qualifier : h.hostlen;
    r.sqldata = h.hostaddr;
    return r;
}

int write_text(const hostvar_struct& h, const std::string& text) {
    // The cell only points at the bytes of text, which outlive the call. The notes are dropped
    // here, so unlike for item_data nothing they record reaches the caller.
    cell c;
    c.kind = cell::text;
    c.p = text.data();
    c.n = static_cast<int>(text.size());
    fetch_notes notes;
    return cell_to_host(c, column_decl(), row_of(h), 0, &notes);
}

void fill_from_decl(desc_item& item, const column_decl& d) {
    // The NOT NULL flag stays out of the type code because a descriptor has an item of its own for
    // it, nullable. described_list has no such member and asks for the flag instead.
    item.type = described_type(d, false);
    item.length = described_length(d);
    item.nullable = d.nullable ? 1 : 0;
    // These lengths hold precision * 256 + scale: DECIMAL(8,2) is 2050, which splits into 8 and 2.
    // A scale of DEC_FLOATING (255) means no fixed scale and is shown as 0.
    if (d.type == COL_DECIMAL || d.type == COL_MONEY) {
        item.precision = PRECTOT(d.length);
        item.scale = PRECDEC(d.length) == DEC_FLOATING ? 0 : PRECDEC(d.length);
    }
}

// DESCRIBE ... INTO: the list, its rows and the column names in one block
// that the program releases with free(). A statement without rows
// describes its placeholders, as CHAR without a name. Null when out of
// memory.
sqlda* described_list(backend_statement* st, bool rows, int n) {
    size_t count = static_cast<size_t>(n > 0 ? n : 0);
    size_t names = 0;
    for (int i = 0; rows && i < n; i++) {
        const char* cn = st->column_name(i);
        names += std::strlen(cn ? cn : "") + 1;
    }
    // Rounds the header size up to the alignment of sqlvar_struct, so that the rows placed right
    // behind it are aligned. With a header of 20 bytes and an alignment of 8, (20 + 7) / 8 * 8
    // gives 24.
    size_t head = (sizeof(sqlda) + alignof(sqlvar_struct) - 1) / alignof(sqlvar_struct) *
                  alignof(sqlvar_struct);
    size_t size = head + count * sizeof(sqlvar_struct) + names + 1;
    // The program releases the block with free(), so it must come from the C allocator. The zero
    // fill also matters: names are copied without their NUL, and members not set below stay null.
    char* block = static_cast<char*>(std::calloc(1, size));
    if (block == nullptr) return nullptr;
    sqlda* d = reinterpret_cast<sqlda*>(block);
    d->sqld = static_cast<short>(n);
    d->desc_occ = static_cast<short>(n);
    d->sqlvar = reinterpret_cast<sqlvar_struct*>(block + head);
    char* text = block + head + count * sizeof(sqlvar_struct);
    for (int i = 0; i < n; i++) {
        sqlvar_struct& v = d->sqlvar[i];
        column_decl c = rows ? st->declared(i) : column_decl();
        if (c.type < 0 && !rows) c.type = COL_CHAR;
        // The list has no separate member for nullability, so SQLNONULL in the type code is how
        // the program learns that a column is NOT NULL.
        v.sqltype = static_cast<short>(described_type(c, true));
        v.sqllen = described_length(c);
        const char* cn = rows ? st->column_name(i) : "";
        size_t len = std::strlen(cn ? cn : "");
        std::memcpy(text, cn ? cn : "", len);
        v.sqlname = text;
        text += len + 1;
    }
    return d;
}

} // namespace

int descriptor_row(thread_state& t, const char* name, kept_row* row) {
    descriptor* d = find(t, name);
    if (d == nullptr) return err_no_descriptor;
    row->clear();
    for (int i = 0; i < d->count; i++) {
        desc_item& item = d->items[static_cast<size_t>(i)];
        kept_cell k;
        // A null item still adds a cell, one with nothing kept in it, so the values after it stay
        // at their own positions.
        if (item.indicator >= 0) k.keep(item.data.get());
        row->push_back(std::move(k));
    }
    return 0;
}

int descriptor_bind(thread_state& t, const char* name, backend_statement* st, bool copy) {
    descriptor* d = find(t, name);
    if (d == nullptr) return err_no_descriptor;
    // The counts must match exactly and are compared before the first bind, so a mismatch leaves
    // the statement's placeholders untouched.
    if (d->count != st->parameter_count()) return err_host_count;
    // The items keep their values while the statement runs (copy: longer).
    for (int i = 0; i < d->count; i++) {
        desc_item& item = d->items[static_cast<size_t>(i)];
        // A null item may still hold an earlier value; the empty cell keeps that value from being
        // bound.
        int rc = st->bind(i, item.indicator < 0 ? cell() : item.data.get(), copy);
        if (rc != 0) return rc;
    }
    return 0;
}

int descriptor_store(thread_state& t, const char* name, backend_statement* st, const cell* values) {
    descriptor* d = find(t, name);
    if (d == nullptr) return err_no_descriptor;
    // The row id that a FOR UPDATE cursor adds is the last column and not the program's: four
    // columns with a hidden one store three items.
    int cols = st->column_count() - (st->hidden_row_id() ? 1 : 0);
    if (cols > d->max) return err_item_number;
    // The row read at once, so that a value the backend cannot read fails
    // the fetch.
    std::vector<cell> row;
    // A scroll cursor passes a row it kept; otherwise the current row is read here. The vector is
    // declared outside this block because values points into it during the loop below.
    if (values == nullptr) {
        row.resize(static_cast<size_t>(cols));
        int rc = st->read_row(row.data(), cols);
        if (rc != 0) return rc;
        values = row.data();
    }
    // Changed only after the size check and the read have succeeded, so a failed fetch leaves the
    // descriptor as it was.
    d->count = cols;
    if (static_cast<int>(d->items.size()) < cols) d->items.resize(static_cast<size_t>(cols));
    for (int i = 0; i < cols; i++) {
        desc_item& item = d->items[static_cast<size_t>(i)];
        cell c = values[i];
        fill_from_decl(item, st->declared(i));
        item.name = st->column_name(i) ? st->column_name(i) : "";
        item.indicator = c.kind == cell::null ? -1 : 0;
        item.data.keep(c);
    }
    return 0;
}

extern "C" {

void _iqalloc(const char* name, int max_items) try {
    thread_state& t = ts();
    status_begin(t);
    std::string key = key_of(name);
    // An empty key stands for a null or blank name. Refusing it here keeps such a descriptor from
    // ever existing.
    if (key.empty() || max_items < 1) {
        status_fail(t, err_bad_argument);
        return;
    }
    // Compared by the folded key, so allocating "D1" while "d1" exists fails and the existing
    // items are not disturbed.
    if (descriptors().count(key)) {
        status_fail(t, err_descriptor_exists, name);
        return;
    }
    // Indexing the map creates the entry. All the items are made now, so SET DESCRIPTOR can fill
    // any of them before count reaches it.
    descriptor& d = descriptors()[key];
    d.max = max_items;
    d.items.resize(static_cast<size_t>(max_items));
}
// A function try block needs a handler after it, and this macro supplies it. Each entry point in
// this extern "C" block ends with it, since a C caller has no way to catch a C++ exception such as
// a failed allocation.
ENTRY_GUARD

void _iqdealloc(const char* name) try {
    thread_state& t = ts();
    status_begin(t);
    // erase returns how many entries it removed, so 0 means the name was unknown. Removing the
    // entry also destroys its items and their values.
    if (descriptors().erase(key_of(name)) == 0) status_fail(t, err_no_descriptor, name ? name : "");
}
ENTRY_GUARD

void _iqdescribe(_SQCURSOR* statement, struct sqlda** list, const char* name) try {
    thread_state& t = ts();
    status_begin(t);
    connection_lock held(t);
    cursor_rec* r = located_record(t, statement);
    // Tested before the check for a backend statement below, so that a session statement without
    // one is described as empty and not refused as an unknown cursor.
    if (r != nullptr && r->session) {
        // No columns and no placeholders; SQLCODE tells the statement.
        t.ca.sqlcode = statement_code(r->text);
        if (list != nullptr) {
            *list = static_cast<sqlda*>(std::calloc(1, sizeof(sqlda)));
            if (*list == nullptr) status_fail(t, err_no_memory);
        } else if (descriptor* d = find(t, name)) {
            d->count = 0;
        }
        return;
    }
    if (r == nullptr || !r->st) {
        status_fail(t, err_no_such_cursor, t.locate_name);
        return;
    }
    backend_statement* st = r->st.get();
    // A statement that returns rows describes its columns; any other its
    // placeholders, which SET DESCRIPTOR then fills.
    bool rows = st->returns_rows();
    // The hidden row id is the last column, so leaving it out of the count is enough and the
    // indexes of the others stay right. A SELECT of three columns gives 3, an INSERT with two
    // placeholders gives 2.
    int n = rows ? st->column_count() - (st->hidden_row_id() ? 1 : 0) : st->parameter_count();
    // SQLCODE stays 0 for a SELECT; any other statement reports its code.
    if (!rows) t.ca.sqlcode = statement_code(r->text);
    if (list != nullptr) {
        *list = described_list(st, rows, n);
        if (*list == nullptr) status_fail(t, err_no_memory);
        return;
    }
    descriptor* d = find(t, name);
    if (d == nullptr) return;
    // Nothing is filled when the descriptor is too small: its count and items stay as they were.
    if (n > d->max) {
        status_fail(t, err_item_number, name);
        return;
    }
    d->count = n;
    for (int i = 0; i < n; i++) {
        desc_item& item = d->items[static_cast<size_t>(i)];
        // Clears what an earlier use left, such as a precision, an indicator or a value. For a
        // placeholder these defaults are the whole description.
        item = desc_item();
        if (rows) {
            fill_from_decl(item, st->declared(i));
            item.name = st->column_name(i) ? st->column_name(i) : "";
        }
    }
}
ENTRY_GUARD

void _iqgetdesc(const char* name, int item_number, struct hostvar_struct* items, int xopen) try {
    (void)xopen;
    thread_state& t = ts();
    status_begin(t);
    descriptor* d = find(t, name);
    if (d == nullptr || items == nullptr) return;
    // -1 stands for a call that names no item. It passes here, but the loop then accepts only
    // COUNT and fails any other code with err_item_number.
    if (item_number != -1 && (item_number < 1 || item_number > d->count)) {
        status_fail(t, err_item_number, name);
        return;
    }
    // The list ends at an entry whose type is 0 and whose address is null; either one alone does
    // not end it.
    for (hostvar_struct* h = items; h->hosttype != 0 || h->hostaddr != nullptr; h++) {
        int rc = 0;
        if (h->fieldtype == item_count) {
            rc = write_integer(*h, d->count);
        } else {
            if (item_number < 1) {
                rc = err_item_number;
            } else {
                desc_item& it = d->items[static_cast<size_t>(item_number - 1)];
                switch (h->fieldtype) {
                case item_type:
                    rc = write_integer(*h, it.type);
                    break;
                case item_length:
                    rc = write_integer(*h, it.length);
                    break;
                case item_precision:
                    rc = write_integer(*h, it.precision);
                    break;
                case item_nullable:
                    rc = write_integer(*h, it.nullable);
                    break;
                case item_indicator:
                    rc = write_integer(*h, it.indicator);
                    break;
                case item_scale:
                    rc = write_integer(*h, it.scale);
                    break;
                case item_ilength:
                    rc = write_integer(*h, it.ilength);
                    break;
                case item_itype:
                    rc = write_integer(*h, it.itype);
                    break;
                // The same number as the indicator under another code; _iqsetdesc likewise stores
                // both codes in one member.
                case item_idata:
                    rc = is_integer_host(h->hosttype) ? write_integer(*h, it.indicator)
                                                      : err_wrong_item_type;
                    break;
                case item_name:
                    rc = host_is_character(h->hosttype) ? write_text(*h, it.name)
                                                        : err_wrong_item_type;
                    break;
                case item_data: {
                    fetch_notes notes;
                    // The conversion follows the item's present type and length, so a program that
                    // changed them with SET DESCRIPTOR changes how the value is read back.
                    column_decl decl;
                    decl.type = it.type;
                    decl.length = it.length;
                    rc = cell_to_host(it.indicator < 0 ? cell() : it.data.get(), decl, row_of(*h),
                                      0, &notes);
                    // Truncation is a warning and not an error: rc stays as cell_to_host gave it,
                    // and a zero lets the loop go on to the next variable.
                    if (notes.truncated) status_warn(t, 1);
                    break;
                }
                default:
                    rc = err_wrong_item_type;
                    break;
                }
            }
        }
        // The first failure ends the call; variables written before it keep their new values.
        if (rc != 0) {
            status_fail(t, rc, name);
            return;
        }
    }
}
ENTRY_GUARD

void _iqsetdesc(const char* name, int item_number, struct hostvar_struct* items, int xopen) try {
    (void)xopen;
    thread_state& t = ts();
    status_begin(t);
    descriptor* d = find(t, name);
    if (d == nullptr || items == nullptr) return;
    // The limit is max and not count as in GET DESCRIPTOR, because setting an item beyond count is
    // how a program extends the list.
    if (item_number != -1 && (item_number < 1 || item_number > d->max)) {
        status_fail(t, err_item_number, name);
        return;
    }
    for (hostvar_struct* h = items; h->hosttype != 0 || h->hostaddr != nullptr; h++) {
        int rc = 0;
        if (h->fieldtype == item_count) {
            long n = read_integer(*h);
            // Lowering the count only hides the later items: they keep their contents and show
            // again when the count is raised.
            if (n < 0 || n > d->max)
                rc = err_item_number;
            else
                d->count = static_cast<int>(n);
        } else if (item_number < 1) {
            rc = err_item_number;
        } else {
            desc_item& it = d->items[static_cast<size_t>(item_number - 1)];
            // With a count of 1, setting item 3 makes the count 3, and item 2 then counts too with
            // whatever it holds, the defaults if it was never set.
            if (item_number > d->count) d->count = item_number;
            switch (h->fieldtype) {
            case item_type:
                // Only the description changes; a value already kept is not converted.
                it.type = static_cast<int>(read_integer(*h));
                break;
            case item_length:
                it.length = static_cast<int>(read_integer(*h));
                break;
            case item_precision:
                it.precision = static_cast<int>(read_integer(*h));
                break;
            case item_scale:
                it.scale = static_cast<int>(read_integer(*h));
                break;
            case item_nullable:
                it.nullable = static_cast<int>(read_integer(*h));
                break;
            // Entries are applied in list order, and DATA sets the indicator too, so of the two
            // the later one decides. A negative indicator hides the kept value without dropping
            // it, and a later 0 brings it back.
            case item_indicator:
            case item_idata:
                it.indicator = static_cast<int>(read_integer(*h));
                break;
            case item_ilength:
                it.ilength = static_cast<int>(read_integer(*h));
                break;
            case item_itype:
                it.itype = static_cast<int>(read_integer(*h));
                break;
            case item_name:
                // The name must end in a NUL. Trailing blanks go, so a name from a blank-padded
                // variable equals the plain one.
                it.name = h->hostaddr ? std::string(h->hostaddr) : std::string();
                while (!it.name.empty() && it.name.back() == ' ')
                    it.name.pop_back();
                break;
            case item_data: {
                cell c;
                // The space is begun anew for each DATA entry, and the cell made with it is kept
                // before the next entry begins it again.
                t.space.begin(1);
                if (h->hostaddr == nullptr) {
                    rc = err_bad_argument;
                    break;
                }
                if ((h->hosttype == HOST_DATETIME || h->hosttype == HOST_INTERVAL) &&
                    h->hostlen > 0) {
                    // A DATETIME or INTERVAL literal: its text, with the
                    // length and the qualifier (a host variable has no length).
                    it.data.keep(cell{cell::text, 0, 0, h->hostaddr, h->hostlen});
                    // A literal brings its own type and qualifier, so it replaces the item's type
                    // and length. An ordinary host variable, further down, leaves both as they
                    // were.
                    it.type = h->hosttype == HOST_DATETIME ? COL_DATETIME : COL_INTERVAL;
                    it.length = h->qualifier;
                    it.indicator = 0;
                    break;
                }
                rc = host_to_cell(row_of(*h), t.space, &c);
                if (rc == 0) {
                    it.data.keep(c);
                    it.indicator = c.kind == cell::null ? -1 : 0;
                }
                break;
            }
            default:
                rc = err_wrong_item_type;
                break;
            }
        }
        if (rc != 0) {
            status_fail(t, rc, name);
            return;
        }
    }
}
ENTRY_GUARD

void _iqgetdiag(struct hostvar_struct* items, int exception_number) try {
    // Reading the diagnostics leaves the status of the statement before it.
    thread_state& t = ts();
    if (items == nullptr) return;
    const sqlca_s& ca = t.ca;
    // True for an error, for SQLNOTFOUND and for a warning with a zero SQLCODE; it decides whether
    // condition 1 exists.
    bool condition = ca.sqlcode != 0 || ca.sqlwarn.sqlwarn0 == 'W';
    char templ[257] = "";
    std::string message;
    if (ca.sqlcode < 0) {
        rgetmsg(static_cast<int>(ca.sqlcode), templ, sizeof templ);
        // The catalog text takes sqlerrm for its one %s.
        std::string tp = templ;
        size_t pct = tp.find("%s");
        // Only the first %s is filled, and the 2 skips its two characters. With the text "Table %s
        // missing" and "t1" in sqlerrm, pct is 6 and the result is "Table t1 missing".
        message =
            pct == std::string::npos ? tp : tp.substr(0, pct) + ca.sqlerrm + tp.substr(pct + 2);
    } else if (ca.sqlcode == SQLNOTFOUND) {
        message = "No data found.";
    } else if (ca.sqlwarn.sqlwarn0 == 'W') {
        message = "Warning raised.";
    }
    // Takes exactly five characters, so the field needs no NUL after it.
    std::string state(ca.sqlstate, 5);
    bool standard = state.compare(0, 2, "HY") != 0;
    for (hostvar_struct* h = items; h->hosttype != 0 || h->hostaddr != nullptr; h++) {
        if (h->hostaddr == nullptr) continue;
        // An exception number of 0 asks about the statement itself and is answered with or without
        // a condition. Number 1 is answered only when there is a condition, and higher numbers
        // never are.
        if (exception_number > 0 && (exception_number > 1 || !condition)) {
            // There is at most one condition; items of others are left alone.
            continue;
        }
        switch (h->fieldtype) {
        case diag_number:
            // The results of these writes are ignored: a variable of the wrong type stays
            // unchanged, and the status being read is not replaced by a new error.
            write_integer(*h, condition ? 1 : 0);
            break;
        case diag_more:
            write_text(*h, "N");
            break;
        case diag_row_count:
            write_integer(*h, ca.sqlerrd[2]);
            break;
        case diag_sqlstate:
            write_text(*h, state);
            break;
        case diag_class_origin:
        case diag_subclass_origin:
            write_text(*h, standard ? "ISO 9075" : "SQLRUN");
            break;
        case diag_message_text:
            write_text(*h, message);
            break;
        case diag_message_length:
            // Counts the bytes of the whole message, whatever the size of the variable that
            // receives the text.
            write_integer(*h, static_cast<long>(message.size()));
            break;
        case diag_server_name:
            write_text(*h, "sqlite");
            break;
        case diag_connection_name:
            // Without a current connection, or with a closed one, the name is an empty text.
            write_text(*h, t.current && !t.current->closed ? t.current->name : std::string());
            break;
        default:
            break;
        }
    }
}
ENTRY_GUARD

} // extern "C"

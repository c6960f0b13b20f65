// Conversions between host variables and cells.
#include "runtime/hostvars.h"

#include "runtime/byte_copy.h"
#include "runtime/coltypes.h"
#include "runtime/errors.h"
#include "runtime/incl/datetime.h"
#include "runtime/decnum.h"
#include "runtime/incl/locator.h"
#include "runtime/typecodes.h"
#include "runtime/platform.h"
#include "runtime/timevals.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Starts a new statement: the bytes handed out for the last one are reused and its files dropped,
// so its cells must no longer be read. Each row is given 112 bytes, the largest piece host_to_cell
// takes for a number, so 3 rows need 336. The buffer may move here because nothing of the new
// statement points into it yet.
void scratch::begin(int rows) {
    used = 0;
    if (!files.empty()) files.clear();
    size_t want = static_cast<size_t>(rows) * 112;
    if (bytes.size() < want) bytes.resize(want);
}

// Hands out the next n bytes of the buffer, good until the next begin.
char* scratch::take(size_t n) {
    // Earlier pointers must stay valid, so the buffer never moves while a
    // statement binds; a text that does not fit goes to files.
    if (used + n <= bytes.size()) {
        char* p = bytes.data() + used;
        used += n;
        return p;
    }
    // Cells point into these entries too, so the container must keep its elements in place as it
    // grows.
    files.emplace_back(n, '\0');
    return &files.back()[0];
}

namespace {

// A length of 0 or less means the size is not known, and the text must then end in a NUL.
// Otherwise the text runs to the first NUL or fills the field: with length 5, "ab" and a NUL give
// 2, and "abcde" without one gives 5.
size_t bounded_length(const char* p, int length) {
    if (length <= 0) return std::strlen(p);
    const void* z = std::memchr(p, '\0', static_cast<size_t>(length));
    return z ? static_cast<size_t>(static_cast<const char*>(z) - p) : static_cast<size_t>(length);
}

// The short at sqlind wins over sqlidata, which counts just when sqlitype is set. An indicator
// type other than int or long is read as a short, and a row without an indicator reads as 0, that
// is, not NULL.
long read_indicator(const sqlvar_struct& row) {
    if (row.sqlind) return *row.sqlind;
    if (row.sqlidata == nullptr || row.sqlitype == 0) return 0;
    switch (row.sqlitype) {
    case HOST_INT:
        return *reinterpret_cast<const int*>(row.sqlidata);
    case HOST_LONG:
        return *reinterpret_cast<const long*>(row.sqlidata);
    default:
        return *reinterpret_cast<const short*>(row.sqlidata);
    }
}

// Must accept the same two places as read_indicator and write_indicator, since callers ask here
// first.
bool has_indicator(const sqlvar_struct& row) {
    return row.sqlind != nullptr || (row.sqlidata != nullptr && row.sqlitype != 0);
}

// Unlike reading, this fills both places when both are given. A length too large for a short is
// held at SHRT_MAX: 40000 would otherwise wrap to a negative number and look like NULL to the
// program.
void write_indicator(const sqlvar_struct& row, long v) {
    if (row.sqlind) *row.sqlind = static_cast<short>(v > SHRT_MAX ? SHRT_MAX : v);
    if (row.sqlidata == nullptr || row.sqlitype == 0) return;
    switch (row.sqlitype) {
    case HOST_INT:
        *reinterpret_cast<int*>(row.sqlidata) = static_cast<int>(v);
        break;
    case HOST_LONG:
        *reinterpret_cast<long*>(row.sqlidata) = v;
        break;
    default:
        *reinterpret_cast<short*>(row.sqlidata) = static_cast<short>(v > SHRT_MAX ? SHRT_MAX : v);
        break;
    }
}

} // namespace

// Turns a column type code into the host type that holds it and adjusts *len to match; a code that
// is a host type already passes through the default case. CHAR gains a byte for the terminator, so
// length 10 becomes 11. Since *len is changed in place, callers pass a copy, and applying it twice
// to a column code's length would add the byte twice.
int host_form(int type, int* len) {
    // The mask is applied just when the flag is set, so the bits of an unflagged code are left as
    // they are.
    if (type & SQLNONULL) type &= SQLTYPE;
    switch (type) {
    case COL_CHAR:
    case COL_NCHAR:
        *len = *len + 1;
        return HOST_CHAR;
    // Only the low byte of a VARCHAR length is the maximum size. A length of 5 * 256 + 20 gives
    // 20, plus 1 for the terminator.
    case COL_VARCHAR:
    case COL_NVARCHAR:
        *len = (*len & 0xff) + 1;
        return HOST_VARCHAR;
    case COL_LVARCHAR:
        *len = *len + 1;
        return HOST_LVARCHAR;
    case COL_INT8:
    case COL_SERIAL8:
        *len = 8;
        return HOST_INT8;
    case COL_BOOL:
        *len = 1;
        return HOST_BOOL;
    case COL_SMALLINT:
        return HOST_SHORT;
    case COL_INTEGER:
    case COL_SERIAL:
        *len = 4;
        return HOST_INT;
    case COL_DATE:
        *len = 4;
        return HOST_DATE;
    case COL_FLOAT:
        return HOST_DOUBLE;
    case COL_SMALLFLOAT:
        return HOST_FLOAT;
    case COL_DECIMAL:
        return HOST_DECIMAL;
    case COL_MONEY:
        return HOST_MONEY;
    case COL_DATETIME:
        return HOST_DATETIME;
    case COL_INTERVAL:
        return HOST_INTERVAL;
    case COL_TEXT:
    case COL_BYTE:
        return HOST_LOCATOR;
    case HOST_LONG:
        // A long of 4 bytes is an int4 (a program built for 32-bit longs).
        return *len == 4 ? HOST_INT : HOST_LONG;
    default:
        return type;
    }
}

namespace {

// A day number in a date host variable: an int4 when its length is 4, else
// a long (the preprocessor declares date variables as long).
long read_day(const char* a, int len) {
    return len == 4 ? *reinterpret_cast<const int4*>(a) : *reinterpret_cast<const long*>(a);
}

// Uses the same length test as read_day and host_short_size; if one of them changed alone, a date
// would be read or copied with the wrong width.
void write_day(char* a, int len, long days) {
    if (len == 4)
        *reinterpret_cast<int4*>(a) = static_cast<int4>(days);
    else
        *reinterpret_cast<long*>(a) = days;
}

} // namespace

// Writes the value that stands for NULL inside the variable itself, and host_is_null must
// recognise the same values. Character and boolean variables have no such value: they become empty
// or 0, and just the indicator can tell NULL from data.
void host_set_null(int type, char* a, int length) {
    switch (type) {
    case HOST_CHAR:
    case HOST_STRING:
    case HOST_VARCHAR:
    case HOST_LVARCHAR:
    case HOST_FILE:
        if (length != 0) a[0] = '\0';
        break;
    // A fixed character field has no terminator, so its whole length is cleared, not just the
    // first byte.
    case HOST_FIXCHAR:
        if (length > 0) std::memset(a, '\0', static_cast<size_t>(length));
        break;
    case HOST_SHORT:
        *reinterpret_cast<short*>(a) = SHRT_MIN;
        break;
    case HOST_INT:
        *reinterpret_cast<int*>(a) = INT_MIN;
        break;
    case HOST_LONG:
        *reinterpret_cast<long*>(a) = LONG_MIN;
        break;
    case HOST_INT8:
        *reinterpret_cast<long long*>(a) = LLONG_MIN;
        break;
    case HOST_BOOL:
        // A boolean has no null value of its own: the indicator tells.
        *a = 0;
        break;
    case HOST_DATE:
        // The int4 null value, also in a long: its low 32 bits tell.
        write_day(a, length, INT_MIN);
        break;
    case HOST_FLOAT:
        *reinterpret_cast<float*>(a) = std::nanf("");
        break;
    case HOST_DOUBLE:
        *reinterpret_cast<double*>(a) = std::nan("");
        break;
    case HOST_DECIMAL:
    case HOST_MONEY:
        dec_set_null(reinterpret_cast<dec_t*>(a));
        break;
    case HOST_DATETIME:
        dec_set_null(&reinterpret_cast<dtime_t*>(a)->dt_dec);
        break;
    case HOST_INTERVAL:
        dec_set_null(&reinterpret_cast<intrvl_t*>(a)->in_dec);
        break;
    case HOST_LOCATOR:
        reinterpret_cast<loc_t*>(a)->loc_indicator = -1;
        reinterpret_cast<loc_t*>(a)->loc_size = 0;
        break;
    default:
        break;
    }
}

bool host_is_null(int type, const char* a, int length) {
    switch (type) {
    case HOST_CHAR:
    case HOST_STRING:
    case HOST_VARCHAR:
    case HOST_LVARCHAR:
    case HOST_FILE:
    case HOST_BOOL:
        return false; // an empty text is a value, not NULL
    case HOST_SHORT:
        return *reinterpret_cast<const short*>(a) == SHRT_MIN;
    case HOST_INT:
        return *reinterpret_cast<const int*>(a) == INT_MIN;
    case HOST_LONG:
        return *reinterpret_cast<const long*>(a) == LONG_MIN;
    case HOST_INT8:
        return *reinterpret_cast<const long long*>(a) == LLONG_MIN;
    case HOST_DATE:
        // Compares the low 32 bits, so a long holding -2147483648 or 2147483648 counts as NULL
        // either way, whether the marker was sign-extended or not.
        return static_cast<int4>(read_day(a, length)) == INT_MIN;
    case HOST_FLOAT:
        return std::isnan(*reinterpret_cast<const float*>(a));
    case HOST_DOUBLE:
        return std::isnan(*reinterpret_cast<const double*>(a));
    case HOST_DECIMAL:
    case HOST_MONEY:
        return dec_is_null(reinterpret_cast<const dec_t*>(a));
    case HOST_DATETIME:
        return dec_is_null(&reinterpret_cast<const dtime_t*>(a)->dt_dec);
    case HOST_INTERVAL:
        return dec_is_null(&reinterpret_cast<const intrvl_t*>(a)->in_dec);
    case HOST_LOCATOR:
        return reinterpret_cast<const loc_t*>(a)->loc_indicator == -1;
    default:
        return false;
    }
}

// Describes a host variable as a cell to be bound. Text cells point into the variable itself,
// while decimals, datetimes, intervals and files are put in the scratch space, so both must stay
// unchanged until the statement has used the cell. The default cell set first is the NULL that the
// early returns give.
int host_to_cell(const sqlvar_struct& given, scratch& space, cell* out) {
    *out = cell();
    const char* a = given.sqldata;
    if (a == nullptr) return err_bad_argument;
    // A negative indicator makes the value NULL whatever the variable holds, so it is tested
    // before the data is looked at.
    if (has_indicator(given) && read_indicator(given) < 0) return 0;
    // host_form changes the length, so it works on a copy and the caller's row keeps its own.
    sqlvar_struct row = given;
    int type = host_form(given.sqltype, &row.sqllen);
    if (host_is_null(type, a, row.sqllen)) return 0;
    switch (type) {
    case HOST_CHAR:
    case HOST_FIXCHAR:
    case HOST_STRING:
    case HOST_FILE: {
        // CHAR values are compared without trailing blanks, so none are stored.
        size_t n = bounded_length(a, row.sqllen);
        // A field of blanks alone ends as a text of length 0, which is still a value and not NULL.
        while (n > 0 && a[n - 1] == ' ')
            n--;
        out->kind = cell::text;
        out->p = a;
        out->n = static_cast<int>(n);
        return 0;
    }
    // Trailing blanks are part of a VARCHAR value, so unlike the case above they are kept.
    case HOST_VARCHAR:
    case HOST_LVARCHAR:
        out->kind = cell::text;
        out->p = a;
        out->n = static_cast<int>(bounded_length(a, row.sqllen));
        return 0;
    case HOST_INT8:
        out->kind = cell::integer;
        out->i = *reinterpret_cast<const long long*>(a);
        return 0;
    case HOST_BOOL:
        // Stored as the dialect writes boolean literals.
        out->kind = cell::text;
        out->p = *a ? "t" : "f";
        out->n = 1;
        return 0;
    case HOST_SHORT:
        out->kind = cell::integer;
        out->i = *reinterpret_cast<const short*>(a);
        return 0;
    case HOST_INT:
        out->kind = cell::integer;
        out->i = *reinterpret_cast<const int*>(a);
        return 0;
    case HOST_LONG:
        out->kind = cell::integer;
        out->i = *reinterpret_cast<const long*>(a);
        return 0;
    case HOST_DATE:
        out->kind = cell::integer;
        out->i = read_day(a, row.sqllen);
        return 0;
    case HOST_FLOAT:
        out->kind = cell::real;
        out->d = *reinterpret_cast<const float*>(a);
        return 0;
    case HOST_DOUBLE:
        out->kind = cell::real;
        out->d = *reinterpret_cast<const double*>(a);
        return 0;
    case HOST_DECIMAL:
    case HOST_MONEY: {
        // 112 bytes is the share begin sets aside for each row, so these texts normally fit the
        // buffer without going to files.
        char* buf = space.take(112);
        int rc = dec_to_text(reinterpret_cast<const dec_t*>(a), buf, 112, -1);
        if (rc != 0) return rc;
        out->kind = cell::text;
        out->p = buf;
        out->n = static_cast<int>(std::strlen(buf));
        return 0;
    }
    case HOST_DATETIME:
    case HOST_INTERVAL: {
        char* buf = space.take(96);
        int rc;
        long f[DT_SLOTS];
        // Both types keep their fields packed in a decimal. The qualifier says which fields are
        // there, so it is needed to unpack them and again to write them as text; an interval also
        // carries a sign.
        if (type == HOST_DATETIME) {
            const dtime_t* t = reinterpret_cast<const dtime_t*>(a);
            rc = tv_fields_from_dec(&t->dt_dec, t->dt_qual, false, f, nullptr);
            if (rc == 0) rc = dt_format_fields(f, t->dt_qual, buf, 96);
        } else {
            const intrvl_t* t = reinterpret_cast<const intrvl_t*>(a);
            short neg = 0;
            rc = tv_fields_from_dec(&t->in_dec, t->in_qual, true, f, &neg);
            if (rc == 0) rc = inv_format_fields(f, neg, t->in_qual, buf, 96);
        }
        if (rc != 0) return rc;
        out->kind = cell::text;
        out->p = buf;
        out->n = static_cast<int>(std::strlen(buf));
        return 0;
    }
    case HOST_LOCATOR: {
        // The row is const, but a locator reports back through itself: status, bytes transferred
        // and file position are written into the program's own structure.
        loc_t* l = reinterpret_cast<loc_t*>(const_cast<char*>(a));
        out->kind = l->loc_type == COL_BYTE ? cell::blob : cell::text;
        l->loc_status = 0;
        l->loc_xfercount = 0;
        // The whole file is read into an entry of space.files, which keeps the bytes alive for the
        // cell until the next begin. A missing file name takes the same path as a failed read.
        if (l->loc_loctype == LOCFILE || l->loc_loctype == LOCFNAME) {
            space.files.emplace_back();
            int rc = l->loc_loctype == LOCFILE ? platform_read_fd(l->loc_fd, &space.files.back())
                     : l->loc_fname == nullptr
                         ? -1
                         : platform_read_file(l->loc_fname, &space.files.back());
            if (rc != 0) {
                l->loc_status = err_bad_argument;
                return err_bad_argument;
            }
            out->p = space.files.back().data();
            out->n = static_cast<int>(space.files.back().size());
        } else if (l->loc_loctype == LOCMEMORY) {
            // The value is loc_size bytes at loc_buffer; a locator that
            // cannot hold them (no buffer, a negative size, or a buffer
            // whose given size is smaller) is refused rather than read past.
            if (l->loc_size < 0 || (l->loc_size > 0 && l->loc_buffer == nullptr) ||
                (l->loc_bufsize > 0 && l->loc_size > l->loc_bufsize)) {
                l->loc_status = err_bad_argument;
                return err_bad_argument;
            }
            // With no buffer the check above has let through just a size of 0, so the pointer used
            // instead is not read from.
            out->p = l->loc_buffer ? l->loc_buffer : "";
            out->n = l->loc_size;
        } else {
            // LOCUSER: the program's own transfer functions are not supported.
            l->loc_status = err_bad_argument;
            return err_bad_argument;
        }
        l->loc_xfercount = out->n;
        // Only files have a position to move on; a memory locator keeps its own.
        if (l->loc_loctype != LOCMEMORY) l->loc_position += out->n;
        return 0;
    }
    default:
        return err_bad_argument;
    }
}

namespace {

// The text of a cell for a character host variable.
struct text_view {
    // Points into the cell for text and blobs, otherwise at buf below. A copy of the struct would
    // still point at the first one's buf, so it is filled in place.
    const char* p;
    size_t n;
    char buf[112];
};

// Gives a cell's characters: a text or blob is viewed without copying, and anything else is
// formatted into t->buf, with the column's declared type choosing the form.
int cell_text(const cell& v, const column_decl& decl, text_view* t) {
    t->p = t->buf;
    switch (v.kind) {
    case cell::text:
    case cell::blob:
        t->p = v.p;
        t->n = static_cast<size_t>(v.n);
        return 0;
    case cell::integer:
        // The same integer 5 reads as a date in a DATE column, as 5.00 in a DECIMAL(8,2) and as 5
        // elsewhere.
        if (decl.type == COL_DATE) {
            if (date_format(tv_clamp(v.i), t->buf, sizeof t->buf) != 0) return err_bad_date;
        } else if ((decl.type == COL_DECIMAL || decl.type == COL_MONEY) &&
                   PRECDEC(decl.length) != DEC_FLOATING && PRECDEC(decl.length) > 0) {
            // A whole amount that SQLite keeps as an integer still shows its scale.
            std::snprintf(t->buf, sizeof t->buf, "%lld.%0*d", v.i, PRECDEC(decl.length), 0);
        } else {
            std::snprintf(t->buf, sizeof t->buf, "%lld", v.i);
        }
        break;
    case cell::real:
        // A fixed scale sets the number of decimals. Without one, 15 significant digits hide
        // binary noise, so 0.1 + 0.2 shows as 0.3.
        if ((decl.type == COL_DECIMAL || decl.type == COL_MONEY) &&
            PRECDEC(decl.length) != DEC_FLOATING)
            std::snprintf(t->buf, sizeof t->buf, "%.*f", PRECDEC(decl.length), v.d);
        else
            std::snprintf(t->buf, sizeof t->buf, "%.15g", v.d);
        break;
    case cell::null:
        t->buf[0] = '\0';
        break;
    }
    t->n = std::strlen(t->buf);
    return 0;
}

// Stores a number into an integer variable of the given width, or refuses it without touching the
// variable.
int store_integer(const cell& v, int type, char* a) {
    bool integral;
    long long i = 0;
    double d = 0;
    int rc = cell_to_number(v, &integral, &i, &d);
    if (rc != 0) return rc;
    if (!integral) {
        if (!(d > -9.3e18 && d < 9.3e18)) return err_value_out_of_range;
        i = static_cast<long long>(d); // a fraction is dropped
    }
    switch (type) {
    case HOST_SHORT:
        // The lower bound is excluded because SHRT_MIN marks NULL: -32768 is refused and -32767 is
        // accepted. The other widths follow the same rule.
        if (i <= SHRT_MIN || i > SHRT_MAX) return err_value_out_of_range;
        *reinterpret_cast<short*>(a) = static_cast<short>(i);
        return 0;
    case HOST_INT:
        if (i <= INT_MIN || i > INT_MAX) return err_value_out_of_range;
        *reinterpret_cast<int*>(a) = static_cast<int>(i);
        return 0;
    case HOST_INT8:
        if (i == LLONG_MIN) return err_value_out_of_range;
        *reinterpret_cast<long long*>(a) = i;
        return 0;
    default:
        if (i <= LONG_MIN || i > LONG_MAX) return err_value_out_of_range;
        *reinterpret_cast<long*>(a) = static_cast<long>(i);
        return 0;
    }
}

// A boolean from 't' or 'f' (either case), "1" or "0", or a number (not 0
// is true); any other text is refused.
int store_bool(const cell& v, char* a) {
    if (v.kind == cell::text && v.n >= 1) {
        size_t n = static_cast<size_t>(v.n);
        // A wider CHAR column pads its "t" with blanks. One character is kept even if it is a
        // blank, so n stays at least 1.
        while (n > 1 && v.p[n - 1] == ' ')
            n--;
        if (n == 1) {
            char c = v.p[0];
            if (c == 't' || c == 'T' || c == '1') {
                *a = 1;
                return 0;
            }
            if (c == 'f' || c == 'F' || c == '0') {
                *a = 0;
                return 0;
            }
        }
    }
    // Text that is not one of the single letters or digits is tried as a number, so the text "10"
    // is true; text that is no number returns the conversion's error.
    bool integral;
    long long i = 0;
    double d = 0;
    int rc = cell_to_number(v, &integral, &i, &d);
    if (rc != 0) return rc;
    *a = (integral ? i != 0 : d != 0) ? 1 : 0;
    return 0;
}

// A fetched TEXT or BYTE value into a locator: memory (a buffer the runtime
// allocates when loc_bufsize is -1, else the program's, cut to its size),
// an open file descriptor or a named file. 0 or an error number, also left
// in loc_status.
int store_locator(loc_t* l, const char* p, long n, long* ind, fetch_notes* notes) {
    // loc_size keeps the whole length even when the value is cut below; loc_xfercount, set at the
    // end, tells how many bytes were really stored.
    l->loc_indicator = 0;
    l->loc_size = static_cast<int4>(n);
    l->loc_status = 0;
    l->loc_xfercount = 0;
    int rc = 0;
    switch (l->loc_loctype) {
    case LOCFILE:
        if (platform_write_fd(l->loc_fd, p, n) != 0) rc = err_bad_argument;
        break;
    case LOCFNAME:
        if (l->loc_fname == nullptr ||
            platform_write_file(l->loc_fname, p, n, (l->loc_oflags & LOC_APPEND) != 0) != 0)
            rc = err_bad_argument;
        break;
    case LOCMEMORY:
        // A size of -1 asks for a buffer, but the first allocation replaces it with the real size.
        // From then on it is the LOC_ALLOC flag that brings later fetches here, to reuse the
        // buffer while it is large enough.
        if (l->loc_bufsize < 0 || l->loc_buffer == nullptr || (l->loc_mflags & LOC_ALLOC)) {
            // A buffer the program freed (and set to null) is allocated again.
            if (!(l->loc_mflags & LOC_ALLOC) || l->loc_bufsize < n + 1 ||
                l->loc_buffer == nullptr) {
                char* fresh = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
                if (fresh == nullptr) {
                    rc = err_no_memory;
                    break;
                }
                // Frees just a buffer allocated here, not one the program supplied. The new one is
                // obtained first, so when memory runs out the old buffer is still in place.
                if (l->loc_mflags & LOC_ALLOC) std::free(l->loc_buffer);
                l->loc_buffer = fresh;
                // One byte more than the value, for the terminator: 5 bytes take a buffer of 6,
                // while loc_size stays 5.
                l->loc_bufsize = static_cast<int4>(n + 1);
                l->loc_mflags |= LOC_ALLOC;
            }
            std::memcpy(l->loc_buffer, p, static_cast<size_t>(n));
            l->loc_buffer[n] = '\0';
        } else {
            long room = l->loc_bufsize;
            // 10 bytes into a program buffer of 4 store 4, set the indicator to 10 and report
            // truncation. A value that fills the buffer exactly gets no terminator, so the program
            // must go by the length.
            if (n > room) {
                notes->truncated = true;
                *ind = n;
                n = room;
            }
            std::memcpy(l->loc_buffer, p, static_cast<size_t>(n));
            if (n < room) l->loc_buffer[n] = '\0';
        }
        break;
    default:
        rc = err_bad_argument; // LOCUSER is not supported
        break;
    }
    if (rc != 0) {
        l->loc_status = rc;
        return rc;
    }
    l->loc_xfercount = static_cast<int4>(n);
    if (l->loc_loctype != LOCMEMORY) l->loc_position += static_cast<int4>(n);
    return 0;
}

} // namespace

// Converts one fetched cell into one host variable, whatever the pairing; the short store
// functions further down fall back on it. On an error the indicator is left as it was, because it
// is written after the value has been stored.
int cell_to_host(const cell& v, const column_decl& decl, const sqlvar_struct& row, int checkind,
                 fetch_notes* notes) {
    char* a = row.sqldata;
    if (a == nullptr) return err_bad_argument;
    int len = row.sqllen;
    int type = host_form(row.sqltype, &len);
    if (v.kind == cell::text && type == HOST_CHAR && len > 0) {
        // The most common fetch, a text into a char array, the same as the
        // general path below but without its detours.
        size_t room = static_cast<size_t>(len - 1);
        size_t n = static_cast<size_t>(v.n);
        long ind = 0;
        // For a char[6] the room is 5: "abc" is stored with two blanks and the terminator, and an
        // 8-byte text keeps 5 bytes with the indicator set to 8.
        if (n > room) {
            ind = static_cast<long>(n);
            n = room;
            notes->truncated = true;
        }
        std::memcpy(a, v.p, n);
        std::memset(a + n, ' ', room - n);
        a[room] = '\0';
        if (has_indicator(row)) write_indicator(row, ind);
        return 0;
    }
    // Without an indicator, checkind decides whether NULL is an error, which leaves the variable
    // alone. Otherwise the variable gets its own null value too, even when the indicator already
    // tells.
    if (v.kind == cell::null) {
        if (has_indicator(row)) {
            write_indicator(row, -1);
        } else if (checkind) {
            return err_null_no_indicator;
        }
        host_set_null(type, a, len);
        return 0;
    }
    long ind = 0;
    int rc = 0;
    switch (type) {
    case HOST_CHAR:
    case HOST_FIXCHAR:
    case HOST_STRING:
    case HOST_VARCHAR:
    case HOST_LVARCHAR:
    case HOST_FILE: {
        text_view t;
        rc = cell_text(v, decl, &t);
        if (rc != 0) break;
        // HOST_FIXCHAR may use every byte, while the other types give one up for the terminator. A
        // length of 0 leaves no room, so nothing is copied.
        size_t room = type == HOST_FIXCHAR ? static_cast<size_t>(len > 0 ? len : 0)
                                           : static_cast<size_t>(len > 1 ? len - 1 : 0);
        size_t n = t.n;
        // Blanks are dropped before the size is checked, so losing them is not truncation: "ab"
        // with three blanks fits a length of 3.
        if (type == HOST_STRING)
            while (n > 0 && t.p[n - 1] == ' ')
                n--;
        if (n > room) {
            ind = static_cast<long>(n);
            n = room;
            notes->truncated = true;
        }
        std::memcpy(a, t.p, n);
        // HOST_CHAR and HOST_FIXCHAR are filled up with blanks; the other types end right after
        // the text.
        if (type == HOST_CHAR || type == HOST_FIXCHAR) {
            std::memset(a + n, ' ', room - n);
            if (type == HOST_CHAR && len > 0) a[room] = '\0';
        } else if (len > 0) {
            a[n] = '\0';
        }
        break;
    }
    case HOST_SHORT:
    case HOST_INT:
    case HOST_LONG:
    case HOST_INT8:
        rc = store_integer(v, type, a);
        break;
    case HOST_BOOL:
        rc = store_bool(v, a);
        break;
    case HOST_FLOAT:
    case HOST_DOUBLE: {
        bool integral;
        long long i;
        double d;
        rc = cell_to_number(v, &integral, &i, &d);
        if (rc != 0) break;
        if (type == HOST_FLOAT) {
            // A larger double would turn into infinity in a float. NaN passes this test and is
            // stored, and host_is_null reads it as NULL.
            if (std::fabs(d) > 3.4028234663852886e38) {
                rc = err_value_out_of_range;
                break;
            }
            *reinterpret_cast<float*>(a) = static_cast<float>(d);
        } else {
            *reinterpret_cast<double*>(a) = d;
        }
        break;
    }
    case HOST_DECIMAL:
    case HOST_MONEY: {
        dec_t* x = reinterpret_cast<dec_t*>(a);
        // An integer goes through its decimal text, not through a double, so all 19 digits of a
        // large value survive.
        if (v.kind == cell::integer) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%lld", v.i);
            rc = dec_from_text(buf, -1, x);
        } else if (v.kind == cell::real) {
            rc = dec_from_double(v.d, x);
        } else if (v.kind == cell::text) {
            rc = dec_from_text(v.p, v.n, x);
        } else {
            rc = err_char_to_number;
        }
        // The length of a decimal variable packs its scale as a column's does. With no length or
        // no fixed scale the digits are kept as they came.
        if (rc == 0 && len > 0 && PRECDEC(len) != DEC_FLOATING) dec_round(x, PRECDEC(len));
        break;
    }
    case HOST_DATE: {
        long days = 0;
        if (v.kind == cell::integer) {
            days = tv_clamp(v.i);
        } else if (v.kind == cell::text) {
            rc = date_parse(v.p, v.n, &days);
            // Text that is no plain date may still be a datetime. It is accepted when it starts at
            // the year and reaches at least the day, and its time of day is dropped. rc has to be
            // set again here, as it still holds the first parse's error.
            if (rc != 0) {
                int q = 0;
                long f[DT_SLOTS];
                if (dt_parse_fields(v.p, v.n, &q, f) == 0 && qual_split(q).first == 0 &&
                    qual_split(q).last >= 2) {
                    days = date_from_ymd(static_cast<int>(f[0]), static_cast<int>(f[1]),
                                         static_cast<int>(f[2]));
                    rc = days == LONG_MIN ? err_bad_date : 0;
                }
            }
        } else if (v.kind == cell::real) {
            // Casting a huge double or NaN to an integer is undefined, so such values are replaced
            // by 1e9 first. That is no valid day number, so it becomes LONG_MIN and the check
            // below refuses it.
            days = date_in_range(static_cast<long long>(v.d > -1e9 && v.d < 1e9 ? v.d : 1e9))
                       ? static_cast<long>(v.d)
                       : LONG_MIN;
        } else {
            rc = err_bad_date;
        }
        // A day number beyond the years 1 to 9999 (kept by a database made
        // without the column's type) is no date.
        if (rc == 0 && !date_in_range(days)) rc = err_bad_date;
        if (rc == 0) write_day(a, len, days);
        break;
    }
    case HOST_DATETIME: {
        dtime_t* t = reinterpret_cast<dtime_t*>(a);
        // The fields to store come from the variable's declared length, else from the qualifier
        // already in it, else, further down, from the value itself.
        int hq = len != 0 ? len : t->dt_qual;
        long f[DT_SLOTS] = {0, 0, 0, 0, 0, 0, 0};
        int sq = decl.type == COL_DATETIME ? decl.length : 0;
        if (v.kind == cell::integer) {
            // An integer here is a day number. It is split into year, month and day and treated as
            // a year to day value.
            if (!date_in_range(v.i)) {
                rc = err_bad_datetime;
                break;
            }
            int y, m, d;
            date_to_ymd(static_cast<long>(v.i), &y, &m, &d);
            f[0] = y;
            f[1] = m;
            f[2] = d;
            sq = qual_make(0, 2, 0, false, 0);
        } else if (v.kind == cell::text) {
            rc = dt_parse_fields(v.p, v.n, &sq, f);
        } else {
            rc = err_bad_datetime;
        }
        if (rc != 0) break;
        if (hq == 0) hq = sq;
        long g[DT_SLOTS];
        // Fits the fields from the value's qualifier to the variable's. The variable's qualifier
        // is written last, after the packing has succeeded, so after an error it still has its old
        // one.
        dt_extend_fields(f, sq, g, hq);
        rc = tv_fields_to_dec(g, 0, hq, &t->dt_dec);
        if (rc != 0) break;
        t->dt_qual = static_cast<short>(hq);
        break;
    }
    case HOST_INTERVAL: {
        intrvl_t* t = reinterpret_cast<intrvl_t*>(a);
        int hq = len != 0 ? len : t->in_qual;
        long f[DT_SLOTS];
        int sq = decl.type == COL_INTERVAL ? decl.length : 0;
        short neg = 0;
        if (v.kind == cell::text) {
            rc = inv_parse_fields(v.p, v.n, &sq, &neg, f);
        } else if (v.kind == cell::integer && sq != 0) {
            // A bare number counts units of the interval's first field: -5 for an interval that
            // starts at hours puts 5 in slot 3 and sets the sign apart. It needs the column's
            // qualifier, since without one the unit is unknown.
            for (long& x : f)
                x = 0;
            f[qual_split(sq).first] = tv_clamp(v.i < 0 ? -v.i : v.i);
            neg = v.i < 0;
        } else {
            rc = err_bad_datetime;
        }
        if (rc != 0) break;
        if (hq == 0) hq = sq;
        long g[DT_SLOTS];
        // Intervals are converted between qualifiers rather than extended, and this can fail, so
        // packing waits for its result.
        rc = interval_convert(f, sq, g, hq);
        if (rc == 0) rc = tv_fields_to_dec(g, neg, hq, &t->in_dec);
        if (rc != 0) break;
        t->in_qual = static_cast<short>(hq);
        break;
    }
    case HOST_LOCATOR: {
        loc_t* l = reinterpret_cast<loc_t*>(a);
        const char* p = v.p;
        long n = v.n;
        char num[64];
        // A number is written as text in num, which lives long enough because store_locator copies
        // the bytes or writes them out before it returns.
        if (v.kind == cell::integer || v.kind == cell::real) {
            if (v.kind == cell::integer)
                std::snprintf(num, sizeof num, "%lld", v.i);
            else
                std::snprintf(num, sizeof num, "%.15g", v.d);
            p = num;
            n = static_cast<long>(std::strlen(num));
        }
        rc = store_locator(l, p, n, &ind, notes);
        break;
    }
    default:
        rc = err_bad_argument;
        break;
    }
    if (rc != 0) return rc;
    // ind is 0 for a value stored whole and the full length for one that was cut.
    if (has_indicator(row)) write_indicator(row, ind);
    return 0;
}

// Works out the host type and length once, so that the loaders for repeated executions need not
// call host_form for each row. The variable's address and indicator are not kept: they are read
// from the row at every load.
host_source host_source_of(const sqlvar_struct& row, const column_decl& column) {
    host_source s;
    s.column = column;
    s.length = row.sqllen;
    s.type = host_form(row.sqltype, &s.length);
    return s;
}

namespace {

// The general loader ignores the prepared source and resolves the row afresh. Its address also
// marks the slow path for host_load_uses_space.
int load_any(const sqlvar_struct& row, const host_source&, scratch& space, cell* out) {
    return host_to_cell(row, space, out);
}

// A char array into a CHAR, VARCHAR or LVARCHAR column: its text without
// trailing blanks (host_to_cell), cut to the column's length on a
// character boundary and, for CHAR, without the blanks the cut leaves
// (column_store).
int load_text(const sqlvar_struct& row, const host_source& s, scratch&, cell* out) {
    const char* a = row.sqldata;
    if (a == nullptr) return err_bad_argument;
    if (has_indicator(row) && read_indicator(row) < 0) {
        *out = cell();
        return 0;
    }
    size_t n = bounded_length(a, s.length);
    while (n > 0 && a[n - 1] == ' ')
        n--;
    // Type -1 means there is no column and so no limit to cut to. The blanks go first, so they do
    // not use up the column's length.
    if (s.column.type >= 0) n = stored_text_length(s.column, a, n);
    out->kind = cell::text;
    out->p = a;
    out->n = static_cast<int>(n);
    return 0;
}

// An integer variable into an integer column: its null value is NULL, and
// the column's range holds (the smallest value of each width is the null
// value, so no column holds it).
// Without a column (ranged not set), the value as host_to_cell gives it.
template <class T, long long null_value, bool ranged>
int load_integer(const sqlvar_struct& row, const host_source& s, scratch&, cell* out) {
    const char* a = row.sqldata;
    if (a == nullptr) return err_bad_argument;
    long long v = *reinterpret_cast<const T*>(a);
    // NULL is settled before the range check; otherwise the null value, the smallest of its width,
    // would be reported as out of range.
    if ((has_indicator(row) && read_indicator(row) < 0) || v == null_value) {
        *out = cell();
        return 0;
    }
    if (ranged && !integer_fits(s.column, v)) return err_value_out_of_range;
    out->kind = cell::integer;
    out->i = v;
    return 0;
}

// Pairs each host width with its own null value. A null pointer for other types tells
// host_load_for to use load_any.
template <bool ranged> host_load_fn integer_load(int type) {
    switch (type) {
    case HOST_SHORT:
        return load_integer<short, SHRT_MIN, ranged>;
    case HOST_INT:
        return load_integer<int, INT_MIN, ranged>;
    case HOST_LONG:
        return load_integer<long, LONG_MIN, ranged>;
    case HOST_INT8:
        return load_integer<long long, LLONG_MIN, ranged>;
    default:
        return nullptr;
    }
}

// VARCHAR and LVARCHAR variables are left out because load_text strips trailing blanks, which
// host_to_cell keeps for them.
bool char_host(int type) {
    return type == HOST_CHAR || type == HOST_FIXCHAR || type == HOST_STRING;
}

} // namespace

// Chooses the loader for a host variable and its column. *stores is true when the loader applies
// the column's length or range itself, or when there is no column. It is false when load_any is
// used for a known column, since that gives the value without regard to the column.
host_load_fn host_load_for(const host_source& s, bool* stores) {
    host_load_fn f = nullptr;
    switch (s.column.type) {
    case -1:
        // No column: the value as it is (a text without trailing blanks).
        f = char_host(s.type) ? load_text : integer_load<false>(s.type);
        *stores = true;
        return f ? f : load_any;
    case COL_CHAR:
    case COL_VARCHAR:
    case COL_LVARCHAR:
        f = char_host(s.type) ? load_text : nullptr;
        break;
    case COL_SMALLINT:
    case COL_INTEGER:
    case COL_SERIAL:
    case COL_INT8:
    case COL_SERIAL8:
        f = integer_load<true>(s.type);
        break;
    default:
        break;
    }
    *stores = f != nullptr;
    return f ? f : load_any;
}

// The other loaders point at the variable or hold a number, so they take nothing from the scratch
// space.
bool host_load_uses_space(host_load_fn f) {
    return f == load_any;
}

// The fetch counterpart of host_source_of: it fixes type, length and indicator check for many
// rows, but not the address.
host_target host_target_of(const sqlvar_struct& row, const column_decl& decl, int checkind) {
    host_target t;
    t.decl = decl;
    t.length = row.sqllen;
    t.type = host_form(row.sqltype, &t.length);
    t.checkind = checkind;
    return t;
}

namespace {

int store_any(const cell& v, const host_target& t, const sqlvar_struct& row, fetch_notes* notes) {
    // Tells the caller that a converter left its short path, so the stored bytes do not qualify as
    // a record for plan_keep.
    notes->long_way = true;
    return cell_to_host(v, t.decl, row, t.checkind, notes);
}

// A text into a char array: padded with blanks to its length, or cut (the
// indicator then holds the whole length).
int store_char(const cell& v, const host_target& t, const sqlvar_struct& row, fetch_notes* notes) {
    char* a = row.sqldata;
    // NULL, numbers and blobs take the general path, as does a missing address, which is refused
    // there.
    if (v.kind != cell::text || a == nullptr) return store_any(v, t, row, notes);
    // Needs a length of at least 1, or the subtraction would wrap to a huge size; host_store_for
    // picks this function just for such lengths.
    size_t room = static_cast<size_t>(t.length - 1);
    size_t n = static_cast<size_t>(v.n);
    long ind = 0;
    if (n > room) {
        ind = static_cast<long>(n);
        n = room;
        notes->truncated = true;
    }
    copy_bytes(a, v.p, n);
    if (n < room) std::memset(a + n, ' ', room - n);
    a[room] = '\0';
    if (has_indicator(row)) write_indicator(row, ind);
    return 0;
}

// An integer that fits the host type; any other value (out of range
// included, which cell_to_host refuses) goes the long way.
template <class T, long long low, long long high>
int store_whole(const cell& v, const host_target& t, const sqlvar_struct& row, fetch_notes* notes) {
    // low is excluded because it is the type's null value. For a short, -32768 therefore goes the
    // long way and is refused there, as 40000 is.
    if (v.kind != cell::integer || v.i <= low || v.i > high || row.sqldata == nullptr)
        return store_any(v, t, row, notes);
    *reinterpret_cast<T*>(row.sqldata) = static_cast<T>(v.i);
    if (has_indicator(row)) write_indicator(row, 0);
    return 0;
}

int store_double(const cell& v, const host_target& t, const sqlvar_struct& row,
                 fetch_notes* notes) {
    // An integer cell is not converted here; cell_to_host does that.
    if (v.kind != cell::real || row.sqldata == nullptr) return store_any(v, t, row, notes);
    *reinterpret_cast<double*>(row.sqldata) = v.d;
    if (has_indicator(row)) write_indicator(row, 0);
    return 0;
}

// A DATE column's day number into a date variable.
int store_day(const cell& v, const host_target& t, const sqlvar_struct& row, fetch_notes* notes) {
    // Day numbers outside the calendar's range go the long way, where they are reported as a bad
    // date.
    if (v.kind != cell::integer || !date_in_range(v.i) || row.sqldata == nullptr)
        return store_any(v, t, row, notes);
    write_day(row.sqldata, t.length, static_cast<long>(v.i));
    if (has_indicator(row)) write_indicator(row, 0);
    return 0;
}

} // namespace

// Picks the short path by host type alone, except for dates, since an integer is a day number for
// certain just in a DATE column. A new short path needs its size in host_short_size as well.
host_store_fn host_store_for(const host_target& t) {
    switch (t.type) {
    case HOST_CHAR:
        return t.length > 0 ? store_char : store_any;
    case HOST_SHORT:
        return store_whole<short, SHRT_MIN, SHRT_MAX>;
    case HOST_INT:
        return store_whole<int, INT_MIN, INT_MAX>;
    case HOST_LONG:
        return store_whole<long, LONG_MIN, LONG_MAX>;
    case HOST_INT8:
        return store_whole<long long, LLONG_MIN, LLONG_MAX>;
    case HOST_DOUBLE:
        return store_double;
    case HOST_DATE:
        return t.decl.type == COL_DATE ? store_day : store_any;
    default:
        return store_any;
    }
}

size_t host_short_size(const host_target& t) {
    // 0 means the bytes cannot be kept; a single such column gives the whole row's plan a
    // record_size of 0.
    if (host_store_for(t) == store_any) return 0;
    // What each short path above writes.
    switch (t.type) {
    case HOST_CHAR:
        // The whole field counts, since store_char fills it with blanks and a terminator: a
        // char[6] takes 6 bytes however short its text is.
        return static_cast<size_t>(t.length);
    case HOST_SHORT:
        return sizeof(short);
    case HOST_INT:
        return sizeof(int);
    case HOST_LONG:
        return sizeof(long);
    case HOST_INT8:
        return sizeof(long long);
    case HOST_DOUBLE:
        return sizeof(double);
    case HOST_DATE:
        return t.length == 4 ? sizeof(int4) : sizeof(long);
    default:
        return 0;
    }
}

// Lets plan_replay mark a copied-back row as not NULL; a row without an indicator is left alone.
void host_set_indicator(const sqlvar_struct& row, long value) {
    if (has_indicator(row)) write_indicator(row, value);
}

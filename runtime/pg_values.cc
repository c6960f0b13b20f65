// Server texts and cells. The server is asked for ISO dates
// (DateStyle=ISO) and SQL-standard intervals (IntervalStyle=sql_standard),
// the shapes read here.
#include "runtime/pg_values.h"

#include "runtime/coltypes.h"
#include "runtime/errors.h"
#include "runtime/decnum.h"
#include "runtime/typecodes.h"
#include "runtime/timevals.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Converts values between the server's form and cells, and column types between the server's
// numbers, declared types and the comment text that preserves them. On a fetch, pg_decoder_of
// picks a decoder by type and format, and that decoder fills the cell, returning 0 or an error
// code. A text or blob cell owns no bytes: it points into the server's buffer or into the caller's
// space string, so that memory must outlive the cell and stay unchanged. pg_from_cell goes the
// other way and writes a parameter for the server. pg_decl derives a declared type from the
// server's type and modifier, which may say less than the comment does.
const char comment_prefix[] = "sqlrun:";

// The day-time interval of most room: DAY(9) TO FRACTION(5).
int wide_day_time() {
    // The first two arguments are field slots, used the same way throughout: 0 year, 1 month, 2
    // day, 3 hour, 4 minute, 5 second, 6 fraction.
    return qual_make(2, 6, 5, true, 9);
}
int wide_year_month() {
    return qual_make(0, 1, 0, true, 9);
}

bool digits_only(const char* s, int n) {
    // An empty run is refused, so a seconds part that ends in its point, such as "05.", is
    // malformed.
    if (n <= 0) return false;
    for (int i = 0; i < n; i++)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// A whole number of n bytes, bounded: false when it is none or too large.
// The digits are checked and summed in one pass: every cell of a whole
// number column comes through here.
bool read_long(const char* s, int n, long long* out) {
    bool neg = n > 0 && s[0] == '-';
    int start = (n > 0 && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    // Eighteen digits stay below 2^63, so the sum cannot overflow and needs no check in the loop.
    // Longer numbers are refused here even when they would fit; text_whole gives those a second
    // try.
    if (n - start <= 0 || n - start > 18) return false;
    long long v = 0;
    for (int i = start; i < n; i++) {
        // A character below '0' wraps round to a huge unsigned number, so the one comparison with
        // 9 refuses both sides of the digit range.
        unsigned digit = static_cast<unsigned char>(s[i]) - static_cast<unsigned>('0');
        if (digit > 9) return false;
        v = v * 10 + digit;
    }
    *out = neg ? -v : v;
    return true;
}

cell text_of(const char* p, size_t n) {
    cell c;
    c.kind = cell::text;
    c.p = p;
    c.n = static_cast<int>(n);
    return c;
}

cell integer_of(long long v) {
    cell c;
    c.kind = cell::integer;
    c.i = v;
    return c;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "YYYY-MM-DD" (the year may have more digits); LONG_MIN when malformed.
long read_date(const char* s, int n) {
    // The length test also turns away the server's "infinity", which has 8 characters.
    if (n < 10 || n > 16) return LONG_MIN;
    // Month and day take a fixed six characters with their dashes, so the first dash is found from
    // the end: in "2024-03-05" n is 10 and the dash is at 4.
    int dash = n - 6;
    long long y, m, d;
    if (s[dash] != '-' || s[dash + 3] != '-' || !read_long(s, dash, &y) ||
        !read_long(s + dash + 1, 2, &m) || !read_long(s + dash + 4, 2, &d) || y > 9999 || y < 1)
        return LONG_MIN;
    return date_from_ymd(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
}

// The fields of an interval text of the SQL-standard style: "Y-M",
// "D H:MM:SS.F", "H:MM:SS", "D", a leading "-" for the whole, or a sign on
// each part when their signs differ. *months when of the year-month class.
// False when malformed, of both classes, or of mixed signs.
bool read_interval(const char* s, int n, long f[DT_SLOTS], short* neg, bool* months) {
    for (int k = 0; k < DT_SLOTS; k++)
        f[k] = 0;
    *neg = 0;
    *months = false;
    int i = 0, parts = 0, sign_seen = 0; // sign_seen: -1 all negative, 1 positive
    // These two keep the classes apart: a part of one class is refused once the other has been
    // seen.
    bool ym = false, dt = false;
    while (i < n) {
        while (i < n && s[i] == ' ')
            i++;
        if (i >= n) break;
        int start = i;
        while (i < n && s[i] != ' ')
            i++;
        const char* t = s + start;
        int len = i - start;
        int sign = 1;
        if (len > 0 && (t[0] == '-' || t[0] == '+')) {
            sign = t[0] == '-' ? -1 : 1;
            t++;
            len--;
        } else if (parts > 0) {
            // A part without a sign takes that of the first: in "-3 04:05:06" the hours are
            // negative too. In "1 -2:00:00" the signs differ and the text is refused.
            sign = sign_seen == 0 ? 1 : sign_seen;
        }
        if (parts == 0) sign_seen = sign;
        if (sign != sign_seen) return false;
        parts++;
        const char* colon = static_cast<const char*>(std::memchr(t, ':', static_cast<size_t>(len)));
        // The sign has been stepped over by now, so a dash found here separates years from months.
        const char* dash = static_cast<const char*>(std::memchr(t, '-', static_cast<size_t>(len)));
        long long a, b;
        if (dash) {
            if (ym || dt || !read_long(t, static_cast<int>(dash - t), &a) ||
                !read_long(dash + 1, static_cast<int>(t + len - dash - 1), &b) || a > 999999999 ||
                b > 11)
                return false;
            f[0] = static_cast<long>(a);
            f[1] = static_cast<long>(b);
            ym = true;
        } else if (colon) {
            // H:MM:SS[.F]; the hours may exceed a day.
            const char* c2 = static_cast<const char*>(
                std::memchr(colon + 1, ':', static_cast<size_t>(t + len - colon - 1)));
            // An earlier day part is allowed here, as in "3 04:05:06", but the day branch below
            // refuses to follow a clock part, so days can only come first.
            if (ym || !c2 || !read_long(t, static_cast<int>(colon - t), &a) ||
                !read_long(colon + 1, static_cast<int>(c2 - colon - 1), &b) || a > 999999999 ||
                b > 59)
                return false;
            const char* sec = c2 + 1;
            int sec_len = static_cast<int>(t + len - sec);
            const char* dot =
                static_cast<const char*>(std::memchr(sec, '.', static_cast<size_t>(sec_len)));
            long long sv, fv = 0;
            int whole = dot ? static_cast<int>(dot - sec) : sec_len;
            if (!read_long(sec, whole, &sv) || sv > 59) return false;
            if (dot) {
                int fd = static_cast<int>(sec + sec_len - dot - 1);
                if (!digits_only(dot + 1, fd) || fd > 9) return false;
                long long units = 0;
                // The fraction is brought to exactly five digits, padded or cut: ".25" gives 25000
                // and ".123456" gives 12345.
                for (int k = 0; k < 5; k++)
                    units = units * 10 + (k < fd ? dot[1 + k] - '0' : 0);
                fv = units;
            }
            f[3] = static_cast<long>(a);
            f[4] = static_cast<long>(b);
            f[5] = static_cast<long>(sv);
            f[6] = static_cast<long>(fv);
            dt = true;
        } else {
            // A number standing alone counts days, so "0" is an interval of zero days.
            if (ym || dt || !read_long(t, len, &a) || a > 999999999) return false;
            f[2] = static_cast<long>(a);
            dt = true;
        }
    }
    // A text of blanks only reaches this point with no part read and is malformed.
    if (parts == 0) return false;
    *neg = sign_seen < 0 ? 1 : 0;
    *months = ym;
    return true;
}

int time_qualifier(int first_slot, int typmod) {
    // A modifier of 0 ends the type at whole seconds. A negative one means none was given and
    // takes five fraction digits, which is also the most kept: 6 becomes 5.
    if (typmod == 0) return qual_make(first_slot, 5, 0, false, 0);
    int digits = typmod < 0 || typmod > 5 ? 5 : typmod;
    return qual_make(first_slot, 6, digits, false, 0);
}

// Interval type modifiers: the fields in the upper half, the precision of
// the seconds in the lower.
int interval_qualifier(int typmod) {
    // Zero stands for no known qualifier; text_interval then chooses one from the value itself.
    if (typmod < 0) return 0;
    int range = (typmod >> 16) & 0x7fff, precision = typmod & 0xffff;
    const int month = 1 << 1, year = 1 << 2, day = 1 << 3, hour = 1 << 10, minute = 1 << 11,
              second = 1 << 12;
    // All range bits set means that the type was not limited to certain fields.
    if (range == 0x7fff) return 0;
    if (range & (year | month))
        return qual_make(range & year ? 0 : 1, range & month ? 1 : 0, 0, true, 9);
    // The highest bit field present gives the first slot and the lowest gives the last: HOUR TO
    // MINUTE has the range 0x0c00, hence slots 3 to 4.
    int first = range & day ? 2 : range & hour ? 3 : range & minute ? 4 : 5;
    int last = range & second ? 5 : range & minute ? 4 : range & hour ? 3 : 2;
    // A stated precision moves the last slot from seconds to the fraction, with at most five
    // digits; 0 and 0xffff (none stated) leave it at seconds.
    if (last == 5 && precision != 0xffff && precision > 0)
        return qual_make(first, 6, precision > 5 ? 5 : precision, true, 9);
    return qual_make(first, last, 0, true, 9);
}

void append_number(std::string* s, long long v) {
    // A 64-bit number takes at most 20 characters with its sign, so the buffer cannot run out.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", v);
    *s += buf;
}

} // namespace

// A server type not listed here leaves the declaration as column_decl makes it.
column_decl pg_decl(unsigned type, int typmod) {
    column_decl d;
    switch (type) {
    case pg_int2:
        d.type = COL_SMALLINT;
        break;
    case pg_int4:
        d.type = COL_INTEGER;
        break;
    case pg_int8:
        d.type = COL_INT8;
        d.length = column_wide_integer;
        break;
    case pg_bool:
        d.type = COL_BOOL;
        d.length = 1;
        break;
    case pg_float4:
        d.type = COL_SMALLFLOAT;
        break;
    case pg_float8:
        d.type = COL_FLOAT;
        break;
    case pg_numeric:
        d.type = COL_DECIMAL;
        if (typmod >= 4) {
            // The modifier is precision * 65536 + scale + 4. For numeric(8,2) it is 524294, which
            // gives p = 8, s = 2 and the length 8 * 256 + 2 = 2050. Both parts are held to 32.
            int p = ((typmod - 4) >> 16) & 0xffff, s = (typmod - 4) & 0xffff;
            d.length = (p > 32 ? 32 : p) * 256 + (s > 32 ? 32 : s);
        } else {
            d.length = 32 * 256 + DEC_FLOATING;
        }
        break;
    case pg_bpchar:
        d.type = COL_CHAR;
        // The server's modifier is the length plus 4: 9 for char(5). Without a modifier the length
        // is taken as 1, and for VARCHAR below as 255.
        d.length = typmod > 4 ? typmod - 4 : 1;
        break;
    case pg_varchar:
        d.type = COL_VARCHAR;
        d.length = typmod > 4 ? typmod - 4 : 255;
        break;
    case pg_date:
        d.type = COL_DATE;
        break;
    case pg_timestamp:
    case pg_timestamptz:
        d.type = COL_DATETIME;
        d.length = time_qualifier(0, typmod);
        break;
    case pg_time:
        d.type = COL_DATETIME;
        d.length = time_qualifier(3, typmod);
        break;
    case pg_interval:
        d.type = COL_INTERVAL;
        d.length = interval_qualifier(typmod);
        break;
    case pg_bytea:
        d.type = COL_BYTE;
        break;
    default:
        break;
    }
    return d;
}

// A VARCHAR's reserved minimum goes with its length, as DESCRIBE gives it
// (max + min * 256; a VARCHAR is at most 255 long).
std::string pg_decl_comment(const column_decl& decl) {
    bool varchar = decl.type == COL_VARCHAR || decl.type == COL_NVARCHAR;
    // Only a length of up to 255 has room for the minimum above it; a larger one is written as it
    // is.
    int length = decl.length + (varchar && decl.length <= 255 ? decl.min_length * 256 : 0);
    return std::string(comment_prefix) + std::to_string(decl.type) + ":" + std::to_string(length);
}

bool pg_decl_from_comment(const char* comment, column_decl* out) {
    // The terminating zero is left out of the count, so that only the prefix itself has to match.
    size_t n = sizeof comment_prefix - 1;
    if (comment == nullptr || std::strncmp(comment, comment_prefix, n) != 0) return false;
    char* end = nullptr;
    long type = std::strtol(comment + n, &end, 10);
    if (end == comment + n || *end != ':' || type < 0 || type > 1000) return false;
    // strtol would skip blanks and accept a sign after the colon; asking for a digit first keeps
    // those out.
    if (end[1] < '0' || end[1] > '9') return false;
    long length = std::strtol(end + 1, &end, 10);
    // 65535 is the most a packed VARCHAR can give, 255 * 256 + 255. Nothing has been written to
    // out up to here, so a refused comment leaves it untouched.
    if (*end != '\0' || length < 0 || length > 65535) return false;
    out->type = static_cast<int>(type);
    out->length = static_cast<int>(length);
    out->min_length = 0;
    if ((type == COL_VARCHAR || type == COL_NVARCHAR) && length > 255) {
        // Undoes the packing of pg_decl_comment: 522 gives the length 522 & 255 = 10 and the
        // minimum 522 >> 8 = 2.
        out->length = static_cast<int>(length & 255);
        out->min_length = static_cast<int>(length >> 8);
    }
    return true;
}

namespace {

// The decoders of the text format, one a kind of server type.

int text_whole(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    long long v;
    if (!read_long(s, n, &v)) {
        // Nineteen digits: the largest 64-bit numbers.
        char buf[24];
        // A sign and nineteen digits make 20 characters. The copy is needed because strtoll reads
        // up to a terminating zero, which the n bytes need not have.
        if (n <= 0 || n > 20) return err_value_out_of_range;
        std::memcpy(buf, s, static_cast<size_t>(n));
        buf[n] = '\0';
        char* end;
        // strtoll sets errno on overflow but never clears it, so a leftover ERANGE would make a
        // good number look too large.
        errno = 0;
        v = std::strtoll(buf, &end, 10);
        if (*end != '\0' || end == buf) return err_char_to_number;
        if (errno == ERANGE) return err_value_out_of_range;
    }
    *out = integer_of(v);
    return 0;
}

int text_tid(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    const char* comma =
        n > 0 ? static_cast<const char*>(std::memchr(s, ',', static_cast<size_t>(n))) : nullptr;
    long long block, item;
    // The shortest form is "(0,1)", five characters. The bounds keep the item below 65536, so
    // block and item share one number without overlap: "(12,3)" gives 12 * 65536 + 3 = 786435.
    if (n < 5 || s[0] != '(' || s[n - 1] != ')' || comma == nullptr ||
        !read_long(s + 1, static_cast<int>(comma - s - 1), &block) ||
        !read_long(comma + 1, static_cast<int>(s + n - 1 - comma - 1), &item) || block < 0 ||
        block > 0xffffffffLL || item < 0 || item > 0xffff)
        return err_backend;
    *out = integer_of(block * 65536 + item);
    return 0;
}

int text_real(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    char buf[64];
    if (n <= 0 || n >= static_cast<int>(sizeof buf)) return err_char_to_number;
    std::memcpy(buf, s, static_cast<size_t>(n));
    buf[n] = '\0';
    char* end;
    double d = std::strtod(buf, &end);
    // strtod also reads "NaN" and "Infinity", so those arrive as real cells.
    if (*end != '\0') return err_char_to_number;
    *out = cell();
    out->kind = cell::real;
    out->d = d;
    return 0;
}

int text_bool(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    // Kept as the dialect writes boolean literals.
    if (n != 1 || (s[0] != 't' && s[0] != 'f')) return err_char_to_number;
    *out = text_of(s, 1);
    return 0;
}

int text_numeric(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    for (int i = 0; i < n; i++) {
        char c = s[i];
        // The digits stay text, so no precision is lost in a double. The letters allowed are those
        // of an exponent only, which refuses "NaN" and "Infinity".
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return err_char_to_number;
    }
    if (n == 0) return err_char_to_number;
    *out = text_of(s, static_cast<size_t>(n));
    return 0;
}

int text_date(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    long days = read_date(s, n);
    if (days == LONG_MIN) return err_bad_date;
    *out = integer_of(days);
    return 0;
}

int text_datetime(unsigned type, const column_decl& decl, const char* s, int n, std::string* space,
                  cell* out) {
    bool clock = type == pg_time;
    // A time zone, if any, is not part of the value.
    int len = n;
    if (type == pg_timestamptz)
        for (int i = 11; i < n; i++)
            if (s[i] == '+' || s[i] == '-') {
                len = i;
                break;
            }
    int sq = qual_make(clock ? 3 : 0, 6, 5, false, 0);
    long f[DT_SLOTS], g[DT_SLOTS];
    if (len > 40 || dt_parse_fields(s, len, &sq, f) != 0) return err_bad_datetime;
    // The declared qualifier decides the shape of the result; without a valid one the widest form
    // of the server's type is used.
    int q = decl.type == COL_DATETIME && qual_split(decl.length).valid ? decl.length : 0;
    if (q == 0) q = pg_decl(type, -1).length;
    // Fields the column has but the value lacks (a time's date) stay
    // zero, so that the same value always reads the same.
    qual_range r = qual_split(q), from = qual_split(sq);
    for (int k = 0; k < DT_SLOTS; k++)
        g[k] = (k >= from.first && k <= from.last) ? f[k] : (k == 1 || k == 2) ? 1 : 0;
    // When the column begins at a higher field than the text, as with a clock time read into a
    // column that starts at the year, the fields above come from the current time.
    if (r.first < from.first) {
        long now[DT_SLOTS];
        dt_now_fields(now);
        for (int k = r.first; k < from.first; k++)
            g[k] = now[k];
    }
    long h[DT_SLOTS];
    for (int k = 0; k < DT_SLOTS; k++)
        h[k] = (k >= r.first && k <= r.last) ? g[k] : 0;
    // The fraction is held in five digits whatever the column declares. For three digits scale
    // becomes 100, so 12345 is cut to 12300, not rounded.
    if (r.last == 6 && r.frac_digits < 5) {
        long scale = 1;
        for (int k = r.frac_digits; k < 5; k++)
            scale *= 10;
        h[6] = h[6] / scale * scale;
    }
    char buf[96];
    if (dt_format_fields(h, q, buf, sizeof buf) != 0) return err_bad_datetime;
    *space = buf;
    *out = text_of(space->data(), space->size());
    return 0;
}

int text_interval(unsigned, const column_decl& decl, const char* s, int n, std::string* space,
                  cell* out) {
    long f[DT_SLOTS], g[DT_SLOTS];
    short neg;
    bool months;
    if (n > 64 || !read_interval(s, n, f, &neg, &months)) return err_bad_datetime;
    int q = decl.type == COL_INTERVAL && qual_split(decl.length).valid ? decl.length : 0;
    if (q == 0) {
        if (months)
            q = wide_year_month();
        else
            q = f[6] != 0 ? wide_day_time() : qual_make(2, 5, 0, true, 9);
    }
    // The fields are magnitudes; the sign travels separately in neg and is put back by the
    // formatting below.
    if (interval_convert(f, months ? wide_year_month() : wide_day_time(), g, q) != 0)
        return err_bad_datetime;
    char buf[96];
    if (inv_format_fields(g, neg, q, buf, sizeof buf) != 0) return err_bad_datetime;
    *space = buf;
    *out = text_of(space->data(), space->size());
    return 0;
}

int text_bytea(unsigned, const column_decl&, const char* s, int n, std::string* space, cell* out) {
    // Only the hex form is read: "\x" and then two digits a byte. "\x" alone is an empty value.
    if (n < 2 || s[0] != '\\' || s[1] != 'x' || (n - 2) % 2 != 0) return err_backend;
    space->resize(static_cast<size_t>(n - 2) / 2);
    for (int i = 2, k = 0; i < n; i += 2, k++) {
        int hi = hex_digit(s[i]), lo = hex_digit(s[i + 1]);
        if (hi < 0 || lo < 0) return err_backend;
        (*space)[static_cast<size_t>(k)] = static_cast<char>(hi * 16 + lo);
    }
    *out = cell();
    out->kind = cell::blob;
    out->p = space->data();
    out->n = static_cast<int>(space->size());
    return 0;
}

// CHAR values are kept without their trailing blanks (in either format:
// the binary form of a text is its text).
int any_char(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    // A value of blanks only becomes empty. Nothing is copied: the cell just ends earlier in the
    // same bytes.
    int len = n;
    while (len > 0 && s[len - 1] == ' ')
        len--;
    *out = text_of(s, static_cast<size_t>(len));
    return 0;
}

int any_text(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    *out = text_of(s, static_cast<size_t>(n));
    return 0;
}

// The decoders of the binary format: numbers in network byte order, each
// of its type's exact size.

unsigned long long big_endian(const char* s, int n) {
    // Each byte must be widened as unsigned; a negative char would set all the bits above it and
    // spoil the bytes already gathered.
    unsigned long long v = 0;
    for (int i = 0; i < n; i++)
        v = v << 8 | static_cast<unsigned char>(s[i]);
    return v;
}

template <int size>
int binary_whole(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    if (n != size) return err_backend;
    // The bytes FF FE of a two-byte number give 65534 here, and narrowing to short makes that -2.
    unsigned long long v = big_endian(s, size);
    // Sign-extended from the type's width.
    if (size == 2) *out = integer_of(static_cast<short>(static_cast<unsigned short>(v)));
    if (size == 4) *out = integer_of(static_cast<int>(static_cast<unsigned>(v)));
    if (size == 8) *out = integer_of(static_cast<long long>(v));
    return 0;
}

int binary_oid(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    // An identifier is unsigned, so unlike a four-byte integer it stays positive from 2^31 on.
    if (n != 4) return err_backend;
    *out = integer_of(static_cast<long long>(big_endian(s, 4)));
    return 0;
}

int binary_double(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    if (n != 8) return err_backend;
    unsigned long long bits = big_endian(s, 8);
    double d;
    // The bits are copied, not cast through a pointer, which the language's aliasing rules would
    // not allow.
    std::memcpy(&d, &bits, sizeof d);
    *out = cell();
    out->kind = cell::real;
    out->d = d;
    return 0;
}

int binary_bool(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    // The cell points at a string literal, which lasts as long as the program, so no space is
    // needed. The letters are the ones text_bool gives.
    if (n != 1 || (s[0] != 0 && s[0] != 1)) return err_char_to_number;
    *out = text_of(s[0] ? "t" : "f", 1);
    return 0;
}

// Days from the server's epoch, 2000-01-01; its infinities lie beyond the
// years 1 to 9999 as every other date there does.
int binary_date(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    if (n != 4) return err_backend;
    static const long epoch = date_from_ymd(2000, 1, 1);
    // Adding 0LL widens the number before the epoch is added, so the largest server values cannot
    // overflow where long has 32 bits.
    long long days = static_cast<int>(static_cast<unsigned>(big_endian(s, 4))) + 0LL + epoch;
    if (!date_in_range(days)) return err_bad_date;
    *out = integer_of(days);
    return 0;
}

// A row identifier: the block (4 bytes) and the item (2).
int binary_tid(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    // The resulting number is the one text_tid gives, so a row has the same identifier in either
    // format.
    if (n != 6) return err_backend;
    *out = integer_of(static_cast<long long>(big_endian(s, 4) * 65536 + big_endian(s + 4, 2)));
    return 0;
}

// The bytes as they are.
int binary_bytea(unsigned, const column_decl&, const char* s, int n, std::string*, cell* out) {
    *out = cell();
    out->kind = cell::blob;
    out->p = s;
    out->n = n;
    return 0;
}

} // namespace

// A null result is possible only for the binary format and means that the type has to be fetched
// as text. The text format has a decoder for every type, which pg_to_cell relies on.
pg_decoder pg_decoder_of(unsigned type, bool binary) {
    switch (type) {
    case pg_int2:
        return binary ? binary_whole<2> : text_whole;
    case pg_int4:
        return binary ? binary_whole<4> : text_whole;
    case pg_int8:
        return binary ? binary_whole<8> : text_whole;
    case pg_oid:
        return binary ? binary_oid : text_whole;
    case pg_tid:
        return binary ? binary_tid : text_tid;
    case pg_float8:
        return binary ? binary_double : text_real;
    case pg_bool:
        return binary ? binary_bool : text_bool;
    case pg_date:
        return binary ? binary_date : text_date;
    case pg_bytea:
        return binary ? binary_bytea : text_bytea;
    case pg_bpchar:
        return any_char;
    case pg_text:
    case pg_varchar:
        return any_text;
    // A SMALLFLOAT reads as the double its shortest text shows, which its
    // binary form widened would not be; the others have no binary reader.
    case pg_float4:
        return binary ? nullptr : text_real;
    case pg_numeric:
        return binary ? nullptr : text_numeric;
    case pg_timestamp:
    case pg_timestamptz:
    case pg_time:
        return binary ? nullptr : text_datetime;
    case pg_interval:
        return binary ? nullptr : text_interval;
    default:
        return binary ? nullptr : any_text;
    }
}

int pg_to_cell(unsigned type, const column_decl& decl, const char* s, int n, std::string* space,
               cell* out) {
    return pg_read_value(pg_decoder_of(type, false), type, decl, s, n, space, out);
}

int pg_from_cell(unsigned type, const cell& in, std::string* text, bool* binary) {
    *binary = false;
    // Every error return below leaves the text empty. Only BYTE sets binary; all else is sent as
    // text.
    text->clear();
    char buf[112];
    switch (type) {
    case pg_int2:
    case pg_int4:
    case pg_int8: {
        bool integral;
        long long i = 0;
        double d = 0;
        if (in.kind == cell::blob) return err_char_to_number;
        int rc = cell_to_number(in, &integral, &i, &d);
        if (rc != 0) return rc;
        if (!integral) {
            // A fraction is dropped, as when a host variable receives it.
            if (!(d > -9.2e18 && d < 9.2e18)) return err_value_out_of_range;
            // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2. The range
            // test above keeps it within 64 bits, and being negated it refuses NaN as well.
            i = static_cast<long long>(d);
        }
        append_number(text, i);
        return 0;
    }
    case pg_date: {
        long days = 0;
        if (in.kind == cell::integer) {
            days = tv_clamp(in.i);
        } else if (in.kind == cell::real) {
            // Written as a negation so that NaN fails too; within these bounds the cast also fits
            // a long of 32 bits.
            if (!(in.d > -1e9 && in.d < 1e9)) return err_bad_date;
            days = static_cast<long>(in.d);
        } else if (in.kind == cell::text) {
            // A text that is no date may still be a datetime, provided it starts at the year and
            // reaches at least the day. The rest is dropped: "2024-03-05 10:20" is sent as
            // 2024-03-05.
            if (date_parse(in.p, in.n, &days) != 0) {
                int q = 0;
                long f[DT_SLOTS];
                if (dt_parse_fields(in.p, in.n, &q, f) != 0 || qual_split(q).first != 0 ||
                    qual_split(q).last < 2)
                    return err_bad_date;
                days = date_from_ymd(static_cast<int>(f[0]), static_cast<int>(f[1]),
                                     static_cast<int>(f[2]));
                if (days == LONG_MIN) return err_bad_date;
            }
        } else {
            return err_bad_date;
        }
        int y, m, d;
        date_to_ymd(days, &y, &m, &d);
        if (y < 1 || y > 9999) return err_bad_date;
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
        *text = buf;
        return 0;
    }
    case pg_timestamp:
    case pg_timestamptz:
    case pg_time: {
        bool clock = type == pg_time;
        long f[DT_SLOTS] = {0, 0, 0, 0, 0, 0, 0}, g[DT_SLOTS];
        int sq = 0;
        // An integer is a day number, so it supplies the fields year to day and leaves the clock
        // to the extension below.
        if (in.kind == cell::integer) {
            int y, m, d;
            date_to_ymd(tv_clamp(in.i), &y, &m, &d);
            f[0] = y;
            f[1] = m;
            f[2] = d;
            sq = qual_make(0, 2, 0, false, 0);
        } else if (in.kind != cell::text || dt_parse_fields(in.p, in.n, &sq, f) != 0) {
            return err_bad_datetime;
        }
        int q = qual_make(clock ? 3 : 0, 6, 5, false, 0);
        // Missing high fields come from now; low ones are the start of their range.
        dt_extend_fields(f, sq, g, q);
        if (dt_format_fields(g, q, buf, sizeof buf) != 0) return err_bad_datetime;
        *text = buf;
        return 0;
    }
    case pg_interval: {
        long f[DT_SLOTS];
        short neg = 0;
        int sq = 0;
        if (in.kind != cell::text || inv_parse_fields(in.p, in.n, &sq, &neg, f) != 0)
            return err_bad_datetime;
        qual_range r = qual_split(sq);
        if (r.first == 1 && r.last == 2) {
            // "Y-MM" reads as a month and a day by its shape; an interval
            // of two such fields is years and months.
            f[0] = f[1];
            // The order matters: f[1] must be copied to f[0] before it is overwritten. "3-04"
            // arrives as f[1] = 3 and f[2] = 4 and leaves as 3 years, 4 months.
            f[1] = f[2];
            r.first = 0;
            r.last = 1;
        }
        static const char* const units[DT_SLOTS] = {"years",   "months",  "days", "hours",
                                                    "minutes", "seconds", nullptr};
        // The sign is repeated on each field, as in "-3 days -4 hours", so that none depends on
        // how far the server carries a leading sign.
        const char* sign = neg ? "-" : "";
        for (int k = r.first; k <= r.last && k < 6; k++) {
            std::snprintf(buf, sizeof buf, "%s%s%ld %s", text->empty() ? "" : " ", sign, f[k],
                          units[k]);
            *text += buf;
        }
        if (r.last == 6) {
            // The zero padding holds the digits in place: 500 units are "0.00500", not "0.500".
            std::snprintf(buf, sizeof buf, "%s%s0.%05ld seconds", text->empty() ? "" : " ", sign,
                          f[6]);
            *text += buf;
        }
        return 0;
    }
    case pg_bytea:
        if (in.kind != cell::text && in.kind != cell::blob) return err_bad_argument;
        *binary = true;
        // The length is given, so zero bytes inside the value are kept and nothing has to be
        // escaped.
        text->assign(in.p, static_cast<size_t>(in.n));
        return 0;
    case pg_bool:
        // Other kinds of cell leave this switch and are written by the general one below.
        if (in.kind == cell::integer) {
            *text = in.i ? "t" : "f";
            return 0;
        }
        break;
    default:
        break;
    }
    switch (in.kind) {
    case cell::integer:
        append_number(text, in.i);
        return 0;
    case cell::real:
        // Seventeen digits bring back the same double, but 0.1 then reads 0.10000000000000001;
        // fifteen give 0.1 for a text column.
        if (std::isnan(in.d)) return err_char_to_number;
        // Numbers keep every bit; a text shows the digits a person reads.
        std::snprintf(
            buf, sizeof buf,
            type == pg_numeric || type == pg_float8 || type == pg_float4 ? "%.17g" : "%.15g", in.d);
        *text = buf;
        return 0;
    case cell::text:
    case cell::blob:
        text->assign(in.p, static_cast<size_t>(in.n));
        return 0;
    // A cell of another kind gives an empty text and no error, just as an empty text cell does, so
    // only the kind tells them apart.
    default:
        return 0;
    }
}

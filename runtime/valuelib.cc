// The value library's texts, bytes, numbers from text, and the facts about
// type codes: null values, sizes, alignments, names and display widths for
// every column type code (with or without SQLNONULL) and host type code.
#include "runtime/incl/sqlhdr.h"

#include "runtime/decnum.h"
#include "runtime/errors.h"
#include "runtime/guard.h"
#include "runtime/timevals.h"
#include "runtime/typecodes.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The text of s without the blanks around it, in at most size - 1 bytes;
// false when it is longer (no number is that long) .
bool trimmed(const char* s, char* out, size_t size) {
    // The leading blanks are dropped before the length is taken, so they do not count against
    // size. Blanks inside the text stay and make the callers' number parse stop early.
    while (*s == ' ' || *s == '\t')
        s++;
    size_t n = std::strlen(s);
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t'))
        n--;
    // The NUL needs a byte too, so a 64-byte buffer takes at most 63 characters.
    if (n >= size) return false;
    std::memcpy(out, s, n);
    out[n] = '\0';
    return true;
}

// A whole number of at most the given magnitude; blank is "null".
int whole_number(const char* s, long long limit, long long* out, bool* null) {
    *null = false;
    // A null pointer is an error, while a blank text is the null value; the two must stay apart.
    if (s == nullptr) return err_char_to_number;
    char t[64];
    if (!trimmed(s, t, sizeof t)) return err_char_to_number;
    // A blank text returns before *out is written, so a caller has to look at *null before it uses
    // the number.
    if (t[0] == '\0') {
        *null = true;
        return 0;
    }
    char* end;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    long long v = std::strtoll(t, &end, 10);
    // The whole text must be consumed: "1.5" stops at the point and "12x" at the x. With no
    // digits, as in "-", end stays at t.
    if (*end != '\0' || end == t || !(std::isdigit(static_cast<unsigned char>(end[-1]))))
        return err_char_to_number;
    // The range is symmetric, which keeps out the most negative value: with INT_MAX, -2147483647
    // passes and -2147483648 does not. That value is the null value of an int, so a number read
    // from text cannot turn into a null.
    if (errno == ERANGE || v > limit || v < -limit) return err_value_out_of_range;
    *out = v;
    return 0;
}

// What a type code stands for: the C object that holds its value.
enum class object {
    text,
    fixtext,
    i16,
    i32,
    i64,
    // Stored like i32 and with the same null value; the kind separates day numbers from plain
    // integers.
    int4_day,
    f32,
    f64,
    dec,
    dtime,
    intrvl,
    // The null state lies in loc_indicator, not in the data the locator describes.
    loc,
    // The kind of SQLNULL: it has no storage, counts as null in risnull and leaves rsetnull
    // nothing to write.
    none
};

// One row for each code. A width other than 0 is final and makes rtypwidth ignore the length.
struct type_fact {
    int code;
    const char* name;
    object obj;
    int width; // display width; 0: from the length
};

// Codes are stored without SQLNONULL and compared exactly, so a lookup goes through fact_of, which
// strips the flag from column codes first.
const type_fact type_facts[] = {
    {SQLCHAR, "char", object::text, 0},
    {SQLSMINT, "smallint", object::i16, 6},
    {SQLINT, "integer", object::i32, 11},
    {SQLFLOAT, "float", object::f64, 14},
    {SQLSMFLOAT, "smallfloat", object::f32, 14},
    {SQLDECIMAL, "decimal", object::dec, 0},
    {SQLSERIAL, "serial", object::i32, 11},
    {SQLDATE, "date", object::int4_day, 10},
    {SQLMONEY, "money", object::dec, 0},
    {SQLNULL, "null", object::none, 0},
    {SQLDTIME, "datetime", object::dtime, 0},
    {SQLBYTES, "byte", object::loc, 0},
    {SQLTEXT, "text", object::loc, 0},
    {SQLVCHAR, "varchar", object::text, 0},
    {SQLINTERVAL, "interval", object::intrvl, 0},
    {SQLNCHAR, "nchar", object::text, 0},
    {SQLNVCHAR, "nvarchar", object::text, 0},
    {SQLINT8, "int8", object::i64, 20},
    {SQLSERIAL8, "serial8", object::i64, 20},
    {SQLLVARCHAR, "lvarchar", object::text, 0},
    {CCHARTYPE, "char", object::text, 0},
    {CSHORTTYPE, "smallint", object::i16, 6},
    {CINTTYPE, "integer", object::i32, 11},
    {CLONGTYPE, "integer", object::i64, 20},
    {CFLOATTYPE, "smallfloat", object::f32, 14},
    {CDOUBLETYPE, "float", object::f64, 14},
    {CDECIMALTYPE, "decimal", object::dec, 0},
    {CFIXCHARTYPE, "char", object::fixtext, 0},
    {CSTRINGTYPE, "char", object::text, 0},
    {CDATETYPE, "date", object::int4_day, 10},
    {CMONEYTYPE, "money", object::dec, 0},
    {CDTIMETYPE, "datetime", object::dtime, 0},
    {CLOCATORTYPE, "locator", object::loc, 0},
    {CVCHARTYPE, "varchar", object::text, 0},
    {CINVTYPE, "interval", object::intrvl, 0},
    {CFILETYPE, "file", object::text, 0},
    {CINT8TYPE, "int8", object::i64, 20},
    {CLVCHARTYPE, "lvarchar", object::text, 0},
};

// The row of a type code, or nullptr for a code without one; the callers each choose their own
// answer to that. SQLINT | SQLNONULL finds the "integer" row of SQLINT.
const type_fact* fact_of(int type) {
    // A column code may carry SQLNONULL; host codes are above it.
    if (type >= SQLNONULL && (type & SQLTYPE) < CCHARTYPE) type &= SQLTYPE;
    for (const type_fact& f : type_facts)
        if (f.code == type) return &f;
    return nullptr;
}

// Tells column lengths from host lengths: a column's length leaves out the NUL, a host array's is
// its full size.
bool is_column_code(int type) {
    return (type & SQLTYPE) < CCHARTYPE;
}

// Texts and the null type give 0, since their kind alone does not fix a size; rtypmsize deals with
// texts before it calls this.
int object_size(object o) {
    switch (o) {
    case object::i16:
        return sizeof(short);
    case object::i32:
    case object::int4_day:
        return sizeof(int4);
    case object::i64:
        return sizeof(long);
    case object::f32:
        return sizeof(float);
    case object::f64:
        return sizeof(double);
    case object::dec:
        return sizeof(dec_t);
    case object::dtime:
        return sizeof(dtime_t);
    case object::intrvl:
        return sizeof(intrvl_t);
    case object::loc:
        return sizeof(loc_t);
    default:
        return 0;
    }
}

// The default is 1 and not 0, because rtypalign divides by the result.
int object_align(object o) {
    switch (o) {
    case object::i16:
        return alignof(short);
    case object::i32:
    case object::int4_day:
        return alignof(int4);
    case object::i64:
        return alignof(long);
    case object::f32:
        return alignof(float);
    case object::f64:
        return alignof(double);
    case object::dec:
        return alignof(dec_t);
    case object::dtime:
        return alignof(dtime_t);
    case object::intrvl:
        return alignof(intrvl_t);
    case object::loc:
        return alignof(loc_t);
    default:
        return 1;
    }
}

} // namespace

extern "C" {

void ldchar(char* from, int count, char* to) try {
    if (to == nullptr) return;
    // Trailing blanks are cut, so a blank field becomes an empty text. The target needs room for
    // count + 1 bytes when nothing is cut.
    int n = from == nullptr ? 0 : byleng(from, count);
    if (n > 0) std::memmove(to, from, static_cast<size_t>(n));
    to[n] = '\0';
}
ENTRY_GUARD

void stcat(char* s, char* dest) try {
    // The extra byte copies the NUL. The caller must have room after dest's text, as no size is
    // passed.
    if (s && dest) std::memmove(dest + std::strlen(dest), s, std::strlen(s) + 1);
}
ENTRY_GUARD

void stchar(char* from, char* to, int count) try {
    if (to == nullptr || count <= 0) return;
    // The scan ends at count, so from needs no NUL when it fills the field.
    size_t len = from ? strnlen(from, static_cast<size_t>(count)) : 0;
    if (len > 0) std::memmove(to, from, len);
    // The rest is blanks and no NUL is written: "xy" with count 6 becomes "xy" and four blanks.
    std::memset(to + len, ' ', static_cast<size_t>(count) - len);
}
ENTRY_GUARD

int stcmpr(char* s1, char* s2) try {
    // A null pointer compares as an empty text. The result is reduced to -1, 0 or 1 because strcmp
    // promises no more than a sign.
    int r = std::strcmp(s1 ? s1 : "", s2 ? s2 : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
ENTRY_GUARD_RETURN(err_no_memory)

void stcopy(char* from, char* to) try {
    if (from && to) std::memmove(to, from, std::strlen(from) + 1);
}
ENTRY_GUARD

int stleng(char* s) try { return s ? static_cast<int>(std::strlen(s)) : 0; }
ENTRY_GUARD_RETURN(err_no_memory)

void rdownshift(char* s) try {
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 are where char is signed.
    for (; s && *s; s++)
        *s = static_cast<char>(std::tolower(static_cast<unsigned char>(*s)));
}
ENTRY_GUARD

void rupshift(char* s) try {
    for (; s && *s; s++)
        *s = static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
}
ENTRY_GUARD

int rstod(char* s, double* val) try {
    if (s == nullptr || val == nullptr) return err_char_to_number;
    char t[400];
    if (!trimmed(s, t, sizeof t)) return err_char_to_number;
    // Blank is the null value, which for a double is a NaN, as risnull tests it.
    if (t[0] == '\0') {
        *val = std::nan("");
        return 0;
    }
    char* end;
    errno = 0;
    double v = std::strtod(t, &end);
    // Only decimal numbers: no hexadecimal, infinity or NaN texts.
    for (const char* p = t; *p; p++)
        if (std::isalpha(static_cast<unsigned char>(*p)) && *p != 'e' && *p != 'E')
            return err_char_to_number;
    // Catches leftovers without letters, such as "1 2". A text with no number leaves end at the
    // start of t, which is not empty here, so it fails as well.
    if (*end != '\0') return err_char_to_number;
    // ERANGE also reports underflow. Only a huge result is an error; a number too close to zero is
    // accepted as the tiny value or zero that strtod returns.
    if (errno == ERANGE && std::fabs(v) > 1) return err_value_out_of_range;
    *val = v;
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int rstoi(char* s, int* val) try {
    if (val == nullptr) return err_char_to_number;
    long long v = 0;
    bool null;
    // On an error *val keeps what it had.
    int rc = whole_number(s, INT_MAX, &v, &null);
    if (rc != 0) return rc;
    *val = null ? INT_MIN : static_cast<int>(v);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int rstol(char* s, mlong* val) try {
    if (val == nullptr) return err_char_to_number;
    long long v = 0;
    bool null;
    // The limit follows the platform's long, so the accepted range is smaller on Windows.
    int rc = whole_number(s, LONG_MAX, &v, &null);
    if (rc != 0) return rc;
    *val = null ? LONG_MIN : static_cast<mlong>(v);
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int bycmpr(char* b1, char* b2, int len) try {
    // Nothing to compare counts as equal, so 0 does not prove that both pointers were valid.
    if (len <= 0 || b1 == nullptr || b2 == nullptr) return 0;
    int r = std::memcmp(b1, b2, static_cast<size_t>(len));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
ENTRY_GUARD_RETURN(err_no_memory)

void bycopy(char* from, char* to, int len) try {
    if (len > 0 && from && to) std::memmove(to, from, static_cast<size_t>(len));
}
ENTRY_GUARD

void byfill(char* to, int len, char ch) try {
    if (to != nullptr && len > 0) std::memset(to, ch, static_cast<size_t>(len));
}
ENTRY_GUARD

int byleng(char* from, int count) try {
    if (from == nullptr) return 0;
    // Counts back from the end without looking for a NUL, so from must have count readable bytes.
    // "ab" and two blanks with count 4 gives 2.
    while (count > 0 && from[count - 1] == ' ')
        count--;
    return count > 0 ? count : 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int risnull(int type, char* ptr) try {
    const type_fact* f = fact_of(type);
    // An unknown code is reported as not null, whereas rsetnull returns an error for it.
    if (f == nullptr || ptr == nullptr) return 0;
    switch (f->obj) {
    case object::text:
    case object::fixtext:
        // An empty text and a null text are the same thing here.
        return ptr[0] == '\0';
    case object::i16:
        return *reinterpret_cast<short*>(ptr) == SHRT_MIN;
    case object::i32:
    case object::int4_day:
        return *reinterpret_cast<int4*>(ptr) == INT_MIN;
    case object::i64:
        return *reinterpret_cast<long*>(ptr) == LONG_MIN;
    case object::f32:
        // Any NaN counts as null, not just the one rsetnull writes.
        return std::isnan(*reinterpret_cast<float*>(ptr));
    case object::f64:
        return std::isnan(*reinterpret_cast<double*>(ptr));
    case object::dec:
        return dec_is_null(reinterpret_cast<dec_t*>(ptr));
    case object::dtime:
        return dec_is_null(&reinterpret_cast<dtime_t*>(ptr)->dt_dec);
    case object::intrvl:
        return dec_is_null(&reinterpret_cast<intrvl_t*>(ptr)->in_dec);
    case object::loc:
        return reinterpret_cast<loc_t*>(ptr)->loc_indicator == -1;
    default:
        return 1;
    }
}
ENTRY_GUARD_RETURN(err_no_memory)

int rsetnull(int type, char* ptr) try {
    const type_fact* f = fact_of(type);
    if (f == nullptr || ptr == nullptr) return err_bad_argument;
    switch (f->obj) {
    case object::text:
    case object::fixtext:
        // Only the first byte changes; the rest of the array keeps its old contents.
        ptr[0] = '\0';
        break;
    case object::i16:
        *reinterpret_cast<short*>(ptr) = SHRT_MIN;
        break;
    case object::i32:
    case object::int4_day:
        *reinterpret_cast<int4*>(ptr) = INT_MIN;
        break;
    case object::i64:
        *reinterpret_cast<long*>(ptr) = LONG_MIN;
        break;
    case object::f32:
        *reinterpret_cast<float*>(ptr) = std::nanf("");
        break;
    case object::f64:
        *reinterpret_cast<double*>(ptr) = std::nan("");
        break;
    case object::dec:
        dec_set_null(reinterpret_cast<dec_t*>(ptr));
        break;
    case object::dtime:
        // The qualifier is left alone, so a datetime set to null still says which fields it is
        // meant to hold.
        dec_set_null(&reinterpret_cast<dtime_t*>(ptr)->dt_dec);
        break;
    case object::intrvl:
        dec_set_null(&reinterpret_cast<intrvl_t*>(ptr)->in_dec);
        break;
    case object::loc:
        reinterpret_cast<loc_t*>(ptr)->loc_indicator = -1;
        break;
    default:
        break;
    }
    return 0;
}
ENTRY_GUARD_RETURN(err_no_memory)

int rtypalign(int offset, int type) try {
    const type_fact* f = fact_of(type);
    int a = f ? object_align(f->obj) : 1;
    if (offset < 0) offset = 0;
    // Rounds up to the next multiple of a: offset 5 with alignment 8 gives 12 / 8 * 8 = 8, and
    // offset 4 with alignment 4 stays 4.
    return (offset + a - 1) / a * a;
}
ENTRY_GUARD_RETURN(err_no_memory)

int rtypmsize(int type, int len) try {
    const type_fact* f = fact_of(type);
    if (f == nullptr) return 0;
    // Fixed-size objects ignore len, which for decimals and datetimes holds a precision or a
    // qualifier rather than a byte count.
    if (f->obj != object::text && f->obj != object::fixtext) return object_size(f->obj);
    if (len < 0) len = 0;
    if (!is_column_code(type)) return len; // a host variable's own size
    // A varchar's length carries a second number above its low byte: 5 * 256 + 20 has a longest
    // value of 20 and needs 21 bytes.
    int code = type & SQLTYPE;
    // Columns: room for the longest value and a NUL.
    if (code == SQLVCHAR || code == SQLNVCHAR) return (len & 0xff) + 1;
    return len + 1;
}
ENTRY_GUARD_RETURN(err_no_memory)

char* rtypname(int type) try {
    // The returned text is shared and partly made of literals, so callers must not write to it
    // despite the type.
    const type_fact* f = fact_of(type);
    static char none[] = "";
    return const_cast<char*>(f ? f->name : none);
}
ENTRY_GUARD_RETURN(nullptr)

int rtypwidth(int type, int len) try {
    const type_fact* f = fact_of(type);
    if (f == nullptr) return 0;
    if (f->width != 0) return f->width;
    switch (f->obj) {
    case object::dec: {
        // Digits, a sign and a point; a money value also its symbol.
        int p = PRECTOT(len);
        // A length without a precision counts as 16 digits, which gives a decimal the width 18.
        if (p == 0) p = 16;
        // A decimal of 8 digits gives 8 + 2 = 10, a money value of the same precision 11.
        return p + 2 + ((type & SQLTYPE) == SQLMONEY || type == CMONEYTYPE ? 1 : 0);
    }
    case object::dtime:
    case object::intrvl: {
        // For these types len is the qualifier, not a size.
        qual_range q = qual_split(len);
        // The digits and one separator between fields (and an interval's sign).
        if (!q.valid) return 0;
        // Year to second has 14 digits and 5 separators, so 19. An interval of day(3) to second
        // has 9 digits, 3 separators and a sign, so 13.
        return TU_LEN(len) + (q.last - q.first) + (f->obj == object::intrvl ? 1 : 0);
    }
    case object::text:
    case object::fixtext: {
        // The low-byte rule applies to varchar columns; a host varchar keeps its full length.
        int code = is_column_code(type) ? (type & SQLTYPE) : type;
        if (code == SQLVCHAR || code == SQLNVCHAR) return len & 0xff;
        return len < 0 ? 0 : len;
    }
    default:
        return len < 0 ? 0 : len;
    }
}
ENTRY_GUARD_RETURN(err_no_memory)

} // extern "C"

// Conversion of a value to the form its declared column keeps. Each column
// type has one rule; a value already in that form comes out unchanged, so
// the triggers that call this rewrite a row only when a rule changed it.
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

int cell_to_number(const cell& v, bool* integral, long long* i, double* d) {
    switch (v.kind) {
    case cell::integer:
        *integral = true;
        *i = v.i;
        *d = static_cast<double>(v.i);
        return 0;
    case cell::real:
        *integral = false;
        *d = v.d;
        return 0;
    case cell::text:
        break;
    default:
        return err_char_to_number;
    }
    const char* p = v.p;
    size_t n = static_cast<size_t>(v.n);
    while (n > 0 && (*p == ' ' || *p == '\t')) {
        p++;
        n--;
    }
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\t'))
        n--;
    char buf[112];
    if (n == 0 || n >= sizeof buf) return err_char_to_number;
    std::memcpy(buf, p, n);
    buf[n] = '\0';
    // Only decimal notation: strtod would also take "inf", "nan" and hex.
    for (size_t k = 0; k < n; k++) {
        char c = buf[k];
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return err_char_to_number;
    }
    char* end;
    errno = 0;
    long long x = std::strtoll(buf, &end, 10);
    if (*end == '\0' && errno == 0) {
        *integral = true;
        *i = x;
        *d = static_cast<double>(x);
        return 0;
    }
    errno = 0;
    double y = std::strtod(buf, &end);
    if (*end != '\0' || end == buf) return err_char_to_number;
    if (errno == ERANGE && std::fabs(y) > 1) return err_value_out_of_range;
    *integral = false;
    *d = y;
    return 0;
}

bool cell_same(const cell& a, const cell& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case cell::null:
        return true;
    case cell::integer:
        return a.i == b.i;
    case cell::real:
        return a.d == b.d || (std::isnan(a.d) && std::isnan(b.d));
    default:
        return a.n == b.n && (a.n == 0 || std::memcmp(a.p, b.p, static_cast<size_t>(a.n)) == 0);
    }
}

namespace {

cell text_cell(const std::string& s) {
    cell c;
    c.kind = cell::text;
    c.p = s.data();
    c.n = static_cast<int>(s.size());
    return c;
}

int store_integer(const column_decl& decl, const cell& in, cell* out) {
    bool integral;
    long long i = 0;
    double d = 0;
    int rc = cell_to_number(in, &integral, &i, &d);
    if (rc != 0) return rc;
    if (!integral) {
        // A fraction is dropped, as when a host variable receives it.
        if (!(d > -9.2e18 && d < 9.2e18)) return err_value_out_of_range;
        i = static_cast<long long>(d);
    }
    if (!integer_fits(decl, i)) return err_value_out_of_range;
    out->kind = cell::integer;
    out->i = i;
    return 0;
}

// A BOOLEAN keeps 't' or 'f': from either letter in either case, "1" or
// "0", or a number (not 0 is true); any other text is refused.
int store_bool(const cell& in, cell* out) {
    static const char* const letters[] = {"f", "t"};
    int truth = -1;
    if (in.kind == cell::text || in.kind == cell::blob) {
        size_t n = static_cast<size_t>(in.n);
        while (n > 1 && in.p[n - 1] == ' ')
            n--;
        char c = n == 1 ? in.p[0] : '\0';
        if (c == 't' || c == 'T' || c == '1') truth = 1;
        if (c == 'f' || c == 'F' || c == '0') truth = 0;
    }
    if (truth < 0) {
        bool integral;
        long long i = 0;
        double d = 0;
        int rc = cell_to_number(in, &integral, &i, &d);
        if (rc != 0) return rc;
        truth = (integral ? i != 0 : d != 0) ? 1 : 0;
    }
    out->kind = cell::text;
    out->p = letters[truth];
    out->n = 1;
    return 0;
}

int store_float(const cell& in, cell* out) {
    bool integral;
    long long i = 0;
    double d = 0;
    int rc = cell_to_number(in, &integral, &i, &d);
    if (rc != 0) return rc;
    if (in.kind != cell::text) {
        *out = in;
        return 0;
    }
    out->kind = cell::real;
    out->d = d;
    return 0;
}

int store_decimal(const column_decl& decl, const cell& in, cell* out, std::string* space) {
    bool integral;
    long long i = 0;
    double d = 0;
    int rc = cell_to_number(in, &integral, &i, &d);
    if (rc != 0) return rc;
    int precision = PRECTOT(decl.length), scale = PRECDEC(decl.length);
    dec_t x;
    if (in.kind == cell::text) {
        rc = dec_from_text(in.p, in.n, &x);
    } else if (integral) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", i);
        rc = dec_from_text(buf, -1, &x);
    } else {
        rc = dec_from_double(d, &x);
    }
    if (rc != 0) return rc;
    dec_t unrounded = x;
    if (scale != DEC_FLOATING) dec_round(&x, scale);
    // Digits before the point: the exponent of a normalised value.
    int whole = dec_whole_digits(&x);
    int room = scale == DEC_FLOATING ? precision : precision - scale;
    if (precision > 0 && whole > room) return err_decimal_overflow;
    // A number that rounding leaves alone stays exactly as it is (a real
    // read again through fifteen digits would move in its last bits).
    if (in.kind != cell::text && dec_compare(&unrounded, &x) == 0) {
        *out = in;
        return 0;
    }
    char text[2 * DECSIZE + 80];
    rc = dec_to_text(&x, text, sizeof text, -1);
    if (rc != 0) return rc;
    long long whole_value;
    bool whole_number;
    double real_value;
    if (cell_to_number(text_cell(text), &whole_number, &whole_value, &real_value) != 0)
        return err_char_to_number;
    dec_t back;
    if (!whole_number && (dec_from_double(real_value, &back) != 0 || dec_compare(&back, &x) != 0)) {
        // More digits than a double keeps: a real would read back as another
        // number (999...9 as 1e21, one digit too many for its column), so the
        // digits stay as text.
        *space = text;
        *out = text_cell(*space);
        return 0;
    }
    if (whole_number) {
        out->kind = cell::integer;
        out->i = whole_value;
    } else {
        out->kind = cell::real;
        out->d = real_value;
    }
    return 0;
}

int store_date(const cell& in, cell* out) {
    long days = 0;
    switch (in.kind) {
    case cell::integer:
        // Only the days of the years 1 to 9999 are dates.
        if (!date_in_range(in.i)) return err_bad_date;
        *out = in;
        return 0;
    case cell::real:
        if (!(in.d > -1e9 && in.d < 1e9) || !date_in_range(static_cast<long long>(in.d)))
            return err_bad_date;
        days = static_cast<long>(in.d);
        break;
    case cell::text: {
        if (date_parse(in.p, in.n, &days) == 0) break;
        int q = 0;
        long f[DT_SLOTS];
        if (dt_parse_fields(in.p, in.n, &q, f) != 0 || qual_split(q).first != 0 ||
            qual_split(q).last < 2)
            return err_bad_date;
        days =
            date_from_ymd(static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]));
        if (days == LONG_MIN) return err_bad_date;
        break;
    }
    default:
        return err_bad_date;
    }
    out->kind = cell::integer;
    out->i = days;
    return 0;
}

int store_datetime(const column_decl& decl, const cell& in, cell* out, std::string* space) {
    int q = decl.length;
    if (!qual_split(q).valid) {
        *out = in;
        return 0;
    }
    long f[DT_SLOTS] = {0, 0, 0, 0, 0, 0, 0}, g[DT_SLOTS];
    int sq = q;
    if (in.kind == cell::integer) {
        // A DATE's day number.
        if (!date_in_range(in.i)) return err_bad_datetime;
        int y, m, d;
        date_to_ymd(static_cast<long>(in.i), &y, &m, &d);
        f[0] = y;
        f[1] = m;
        f[2] = d;
        sq = qual_make(0, 2, 0, false, 0);
    } else if (in.kind == cell::text) {
        // A text of another shape must still begin with the column's first
        // field: "2024" is a YEAR TO DAY's 2024-01-01, "13:34" no YEAR TO
        // MINUTE at all.
        if (dt_parse_fields(in.p, in.n, &sq, f) != 0) {
            sq = 0;
            if (dt_parse_fields(in.p, in.n, &sq, f) != 0 ||
                qual_split(sq).first != qual_split(q).first)
                return err_bad_datetime;
        }
    } else {
        return err_bad_datetime;
    }
    dt_extend_fields(f, sq, g, q);
    char buf[96];
    if (dt_format_fields(g, q, buf, sizeof buf) != 0) return err_bad_datetime;
    *space = buf;
    *out = text_cell(*space);
    return 0;
}

int store_interval(const column_decl& decl, const cell& in, cell* out, std::string* space) {
    int q = decl.length;
    qual_range d = qual_split(q);
    if (!d.valid) {
        *out = in;
        return 0;
    }
    long f[DT_SLOTS] = {0, 0, 0, 0, 0, 0, 0};
    short neg = 0;
    int sq = q;
    if (in.kind == cell::integer) {
        f[d.first] = tv_clamp(in.i < 0 ? -in.i : in.i);
        neg = in.i < 0;
    } else if (in.kind == cell::text) {
        if (inv_parse_fields(in.p, in.n, &sq, &neg, f) != 0) {
            sq = 0;
            if (inv_parse_fields(in.p, in.n, &sq, &neg, f) != 0) return err_bad_datetime;
        }
    } else {
        return err_bad_datetime;
    }
    long g[DT_SLOTS];
    if (interval_convert(f, sq, g, q) != 0) return err_bad_datetime;
    // The leading field has as many digits as the qualifier gives it.
    int lead = TU_LEN(q) - (TU_END(q) - TU_START(q));
    long limit = 1;
    for (int k = 0; k < lead && k < 9; k++)
        limit *= 10;
    if (lead < 1 || g[d.first] >= limit) return err_bad_datetime;
    char buf[96];
    if (inv_format_fields(g, neg, q, buf, sizeof buf) != 0) return err_bad_datetime;
    *space = buf;
    *out = text_cell(*space);
    return 0;
}

int store_text(const column_decl& decl, const cell& in, cell* out) {
    *out = in;
    if (in.kind != cell::text) return 0;
    // A longer text is cut to the column's length, on a character boundary;
    // CHAR values are compared without trailing blanks, so none are kept.
    out->n = static_cast<int>(stored_text_length(decl, in.p, static_cast<size_t>(in.n)));
    return 0;
}

} // namespace

int column_store(const column_decl& decl, const cell& in, cell* out, std::string* space) {
    if (in.kind == cell::null) {
        *out = in;
        return 0;
    }
    switch (decl.type) {
    case COL_CHAR:
    case COL_VARCHAR:
    case COL_LVARCHAR:
        return store_text(decl, in, out);
    case COL_SMALLINT:
    case COL_INTEGER:
    case COL_SERIAL:
    case COL_INT8:
    case COL_SERIAL8:
        return store_integer(decl, in, out);
    case COL_BOOL:
        return store_bool(in, out);
    case COL_FLOAT:
    case COL_SMALLFLOAT:
        return store_float(in, out);
    case COL_DECIMAL:
    case COL_MONEY:
        return store_decimal(decl, in, out, space);
    case COL_DATE:
        return store_date(in, out);
    case COL_DATETIME:
        return store_datetime(decl, in, out, space);
    case COL_INTERVAL:
        return store_interval(decl, in, out, space);
    default:
        *out = in;
        return 0;
    }
}

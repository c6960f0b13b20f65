// Typed arithmetic over cells: each operand is classified once (number,
// datetime or interval), then the pair of classes picks the rule.
#include "runtime/arith.h"

#include "runtime/coltypes.h"
#include "runtime/errors.h"
#include "runtime/timevals.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace {

// One classified operand. The kind decides which fields count: i and d for a number, f and qual
// for a datetime, and those two with neg for an interval.
struct operand {
    enum kind_t { number, datetime, interval } kind = number;
    bool integral = false;
    // Read when integral is set. d is needed for integral numbers too, because arithmetic that
    // overflows i is done again in double.
    long long i = 0;
    double d = 0;
    // Slots run year, month, day, hour, minute, second, then 10^-5 second units, the same order as
    // unit.
    long f[DT_SLOTS] = {0, 0, 0, 0, 0, 0, 0};
    int qual = 0;
    short neg = 0;
};

// 10^-5 second units of the day-time fields, and months of year-month ones.
const long long unit[DT_SLOTS] = {12,     1, 86400LL * 100000, 3600LL * 100000, 60LL * 100000,
                                  100000, 1};
const long long day_units = 86400LL * 100000;

// The order of the tests settles ambiguous text: a text that converts to a number is a number,
// then a datetime is tried if its first field is the year, then the two interval forms.
int classify(const cell& v, operand* o) {
    if (cell_to_number(v, &o->integral, &o->i, &o->d) == 0) {
        o->kind = operand::number;
        return 0;
    }
    if (v.kind != cell::text) return err_char_to_number;
    int q = 0;
    if (dt_parse_fields(v.p, v.n, &q, o->f) == 0 && qual_split(q).first == 0) {
        o->kind = operand::datetime;
        o->qual = q;
        return 0;
    }
    // An interval's text has no year of four digits to tell "1-06" (a year
    // and six months) from a month and a day, so that form is tried first.
    q = qual_make(0, 1, 0, true, 9);
    // The dash is required so that text without one is not taken as year to month but goes on to
    // the general attempt below.
    if (inv_parse_fields(v.p, v.n, &q, &o->neg, o->f) == 0 && std::memchr(v.p, '-', v.n + 0u)) {
        o->kind = operand::interval;
        o->qual = q;
        return 0;
    }
    q = 0;
    if (inv_parse_fields(v.p, v.n, &q, &o->neg, o->f) == 0) {
        o->kind = operand::interval;
        o->qual = q;
        return 0;
    }
    return err_char_to_number;
}

// Year and month are slots 0 and 1. Such intervals count in months, the others in 10^-5 seconds,
// and the two counts must never be mixed.
bool months_class(int qual) {
    return qual_split(qual).first <= 1;
}

// An interval as one signed count of its class's smallest unit; false when
// it does not fit 64 bits.
bool interval_total(const operand& o, long long* total) {
    qual_range r = qual_split(o.qual);
    long long t = 0, part;
    // Just the fields the qualifier covers are summed: "1-06" gives 1 * 12 + 6 = 18 months. The
    // sign is applied after the sum.
    for (int k = r.first; k <= r.last; k++)
        if (__builtin_mul_overflow(static_cast<long long>(o.f[k]), unit[k], &part) ||
            __builtin_add_overflow(t, part, &t))
            return false;
    *total = o.neg ? -t : t;
    return true;
}

// Splits a total from the largest field down, so the first field takes whatever the later ones
// cannot hold. From day to hour, 9360000000 units give 1 day, and the remaining 720000000 give 2
// hours. A remainder below the last field's unit is dropped.
int interval_result(long long total, int first, int last, int frac, cell* out, std::string* space) {
    long f[DT_SLOTS] = {0, 0, 0, 0, 0, 0, 0};
    short neg = total < 0;
    // Negating in unsigned arithmetic gives LLONG_MIN a magnitude too; negating it as signed would
    // overflow.
    unsigned long long t = neg ? 0ULL - static_cast<unsigned long long>(total)
                               : static_cast<unsigned long long>(total);
    for (int k = first; k <= last; k++) {
        f[k] = static_cast<long>(t / static_cast<unsigned long long>(unit[k]));
        t %= static_cast<unsigned long long>(unit[k]);
    }
    char buf[96];
    int q = qual_make(first, last, frac, true, 9);
    if (inv_format_fields(f, neg, q, buf, sizeof buf) != 0) return err_bad_datetime;
    *space = buf;
    out->kind = cell::text;
    // The cell points into the caller's string, so space must outlive out and stay unchanged while
    // out is in use.
    out->p = space->data();
    out->n = static_cast<int>(space->size());
    return 0;
}

// A datetime (its first field the year) as 10^-5 s units since day 0.
bool datetime_total(const operand& o, long long* total) {
    qual_range r = qual_split(o.qual);
    long f[DT_SLOTS];
    // Fields past the last one given take their lowest value, 1 for month and day and 0 for times,
    // so "2024-05" counts as midnight on May 1.
    for (int k = 0; k < DT_SLOTS; k++)
        f[k] = k > r.last ? (k == 1 || k == 2 ? 1 : 0) : o.f[k];
    long days =
        date_from_ymd(static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]));
    // LONG_MIN is the mark of a date that does not exist.
    if (days == LONG_MIN) return false;
    *total = days * day_units + f[3] * unit[3] + f[4] * unit[4] + f[5] * unit[5] + f[6];
    return true;
}

int datetime_result(const long f[DT_SLOTS], int qual, cell* out, std::string* space) {
    char buf[96];
    if (dt_format_fields(f, qual, buf, sizeof buf) != 0) return err_bad_datetime;
    *space = buf;
    out->kind = cell::text;
    out->p = space->data();
    out->n = static_cast<int>(space->size());
    return 0;
}

// Month intervals move the year and month and leave the other fields alone; day-time intervals go
// through a linear count of units. Either way the result keeps the datetime's own qualifier.
int datetime_plus(const operand& dt, const operand& iv, bool minus, cell* out, std::string* space) {
    long long add;
    if (!interval_total(iv, &add)) return err_bad_datetime;
    if (minus) add = -add;
    long f[DT_SLOTS];
    for (int k = 0; k < DT_SLOTS; k++)
        f[k] = dt.f[k];
    qual_range r = qual_split(dt.qual);
    if (months_class(iv.qual)) {
        // Months are counted from zero: 2024-01 is 24288, and adding 18 gives 24306, which splits
        // back into year 2025 and month 6 + 1 = 7.
        long long months = static_cast<long long>(f[0]) * 12 + (r.last >= 1 ? f[1] - 1 : 0);
        if (__builtin_add_overflow(months, add, &months)) return err_bad_datetime;
        // Keeps the year within 1 to 9999.
        if (months < 12 || months >= 10000LL * 12) return err_bad_datetime;
        f[0] = static_cast<long>(months / 12);
        if (r.last >= 1) f[1] = static_cast<long>(months % 12 + 1);
        // The day must exist in the month reached.
        if (r.last >= 2 && date_from_ymd(static_cast<int>(f[0]), static_cast<int>(f[1]),
                                         static_cast<int>(f[2])) == LONG_MIN)
            return err_bad_datetime;
        return datetime_result(f, dt.qual, out, space);
    }
    long long total;
    // A day-time interval needs a datetime that reaches at least to the day.
    if (r.last < 2 || !datetime_total(dt, &total)) return err_bad_datetime;
    if (__builtin_add_overflow(total, add, &total)) return err_bad_datetime;
    // Rounds down for negative totals as well, so rest stays within 0 and day_units - 1. A total
    // of -1 gives day -1 and not day 0 with a negative time.
    long long days = total >= 0 ? total / day_units : -((-total + day_units - 1) / day_units);
    long long rest = total - days * day_units;
    int y, m, d;
    if (!date_in_range(days)) return err_bad_datetime;
    date_to_ymd(static_cast<long>(days), &y, &m, &d);
    f[0] = y;
    f[1] = m;
    f[2] = d;
    for (int k = 3; k < DT_SLOTS; k++) {
        f[k] = static_cast<long>(rest / unit[k]);
        rest %= unit[k];
    }
    // Fields finer than the datetime's last are not kept.
    for (int k = r.last + 1; k < DT_SLOTS; k++)
        f[k] = 0;
    return datetime_result(f, dt.qual, out, space);
}

// Two integers are worked out exactly first. If the result does not fit, control falls through to
// the double arithmetic below instead of failing.
int number_result(arith_op op, const operand& a, const operand& b, cell* out) {
    if (a.integral && b.integral) {
        long long r = 0;
        bool over = false;
        switch (op) {
        case arith_add:
            over = __builtin_add_overflow(a.i, b.i, &r);
            break;
        case arith_sub:
            over = __builtin_sub_overflow(a.i, b.i, &r);
            break;
        case arith_mul:
            over = __builtin_mul_overflow(a.i, b.i, &r);
            break;
        case arith_div:
        case arith_mod:
            if (b.i == 0) return err_divide_by_zero;
            // This quotient does not fit a long long, and both / and % are undefined for the pair,
            // so it is caught before either runs.
            if (b.i == -1 && a.i == LLONG_MIN) {
                over = true;
                break;
            }
            if (op == arith_mod) {
                r = a.i % b.i;
            } else if (a.i % b.i == 0) {
                r = a.i / b.i;
            } else {
                // An inexact quotient becomes real: 6 / 3 gives the integer 2, but 7 / 2 gives
                // 3.5.
                out->kind = cell::real;
                out->d = static_cast<double>(a.i) / static_cast<double>(b.i);
                return 0;
            }
            break;
        }
        if (!over) {
            out->kind = cell::integer;
            out->i = r;
            return 0;
        }
    }
    double x = a.d, y = b.d, r = 0;
    switch (op) {
    case arith_add:
        r = x + y;
        break;
    case arith_sub:
        r = x - y;
        break;
    case arith_mul:
        r = x * y;
        break;
    case arith_div:
        if (y == 0) return err_divide_by_zero;
        r = x / y;
        break;
    case arith_mod:
        if (y == 0) return err_divide_by_zero;
        r = std::fmod(x, y);
        break;
    }
    // Refuses an overflow to infinity, and NaN.
    if (!std::isfinite(r)) return err_value_out_of_range;
    out->kind = cell::real;
    out->d = r;
    return 0;
}

} // namespace

// Dispatches on the pair of operand kinds. out is cleared before a and b are read, so it must not
// be the same cell as either.
int arith_apply(arith_op op, const cell& a, const cell& b, cell* out, std::string* space) {
    *out = cell();
    // Tested before classify, so a null beside unreadable text is not an error.
    if (a.kind == cell::null || b.kind == cell::null) return 0;
    operand x, y;
    int rc = classify(a, &x);
    if (rc == 0) rc = classify(b, &y);
    if (rc != 0) return rc;
    if (x.kind == operand::number && y.kind == operand::number) return number_result(op, x, y, out);
    if (x.kind == operand::datetime && y.kind == operand::datetime && op == arith_sub) {
        qual_range rx = qual_split(x.qual), ry = qual_split(y.qual);
        int last = rx.last > ry.last ? rx.last : ry.last;
        long long tx, ty;
        // One side must reach the day; the other is filled up by datetime_total. 2024-03-01 minus
        // 2024-02 is 29 days.
        if (last < 2 || !datetime_total(x, &tx) || !datetime_total(y, &ty)) return err_bad_datetime;
        int frac = rx.frac_digits > ry.frac_digits ? rx.frac_digits : ry.frac_digits;
        return interval_result(tx - ty, 2, last, frac, out, space);
    }
    if (x.kind == operand::datetime && y.kind == operand::interval &&
        (op == arith_add || op == arith_sub))
        return datetime_plus(x, y, op == arith_sub, out, space);
    if (x.kind == operand::interval && y.kind == operand::datetime && op == arith_add)
        return datetime_plus(y, x, false, out, space);
    if (x.kind == operand::interval && y.kind == operand::interval &&
        (op == arith_add || op == arith_sub)) {
        // A month has no fixed length in days, so the two classes cannot be combined.
        if (months_class(x.qual) != months_class(y.qual)) return err_bad_datetime;
        qual_range rx = qual_split(x.qual), ry = qual_split(y.qual);
        long long tx, ty, t;
        if (!interval_total(x, &tx) || !interval_total(y, &ty) ||
            (op == arith_add ? __builtin_add_overflow(tx, ty, &t)
                             : __builtin_sub_overflow(tx, ty, &t)))
            return err_bad_datetime;
        // The result spans both qualifiers: day to hour plus hour to minute gives day to minute.
        return interval_result(
            t, rx.first < ry.first ? rx.first : ry.first, rx.last > ry.last ? rx.last : ry.last,
            rx.frac_digits > ry.frac_digits ? rx.frac_digits : ry.frac_digits, out, space);
    }
    // An interval times or divided by a number, or a number times an interval.
    const operand* iv = x.kind == operand::interval ? &x : &y;
    // If neither operand is an interval, iv points to y, and the kind test that follows rejects
    // the pair.
    const operand* n = x.kind == operand::interval ? &y : &x;
    if (iv->kind == operand::interval && n->kind == operand::number &&
        (op == arith_mul || (op == arith_div && iv == &x))) {
        if (op == arith_div && n->d == 0) return err_divide_by_zero;
        long long whole;
        if (!interval_total(*iv, &whole)) return err_bad_datetime;
        double total = static_cast<double>(whole);
        // Rounds to the nearest smallest unit, halves away from zero: "1-06" divided by 4 is 4.5
        // months, which becomes 5.
        double t = std::round(op == arith_div ? total / n->d : total * n->d);
        // Written as a negated comparison so that NaN is refused too. The limit lies below
        // LLONG_MAX, which keeps the cast to long long defined.
        if (!(std::fabs(t) < 9e18)) return err_value_out_of_range;
        qual_range r = qual_split(iv->qual);
        return interval_result(static_cast<long long>(t), r.first, r.last, r.frac_digits, out,
                               space);
    }
    // Pairs with no rule end here, such as datetime plus datetime or interval minus datetime.
    return err_bad_datetime;
}

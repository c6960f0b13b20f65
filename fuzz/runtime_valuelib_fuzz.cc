// The value library's calls on any texts, masks, formats and qualifiers.
// Every output is given exactly the room its call documents, in a buffer
// of its own, so the sanitizer sees any byte written past it; a value read
// back from its own text must come out the same.
#include "runtime/incl/sqlhdr.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A writable, NUL-terminated copy of part of the input.
std::string part(const uint8_t* data, size_t size, size_t from, size_t to) {
    if (from > size) from = size;
    if (to > size) to = size;
    std::string s(reinterpret_cast<const char*>(data + from), to - from);
    s.erase(std::find(s.begin(), s.end(), '\0'), s.end());
    return s;
}

// Qualifiers from one byte: first and last field, an interval's digits.
int datetime_qual(uint8_t b) {
    int first = (b % 7) * 2, last = first + (b / 7 % 7) * 2;
    if (last > TU_SECOND) last = TU_SECOND + 1 + b % 5;
    if (first > TU_SECOND) first = TU_FRAC;
    return TU_DTENCODE(first, last);
}

int interval_qual(uint8_t b) {
    bool months = b & 1;
    int first = months ? TU_YEAR + (b >> 1) % 2 * 2 : TU_DAY + (b >> 1) % 4 * 2;
    int last = months ? TU_MONTH : TU_SECOND + (b >> 3) % 6;
    if (last < first) last = first;
    return TU_IENCODE(1 + (b >> 4) % 9, first, last);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    size_t third = (size - 4) / 3;
    std::string a = part(data, size, 4, 4 + third), b = part(data, size, 4 + third, 4 + 2 * third),
                c = part(data, size, 4 + 2 * third, size);

    // Decimals: text in, text out, masks.
    dec_t d, e, r;
    int len = static_cast<int>(a.size());
    if (deccvasc(&a[0], len, &d) == 0) {
        int room = 1 + data[0] % 40;
        std::vector<char> out(room);
        if (dectoasc(&d, out.data(), room, data[1] % 2 ? -1 : data[1] % 12) == 0 && room >= 34 &&
            data[1] % 2 && !risnull(CDECIMALTYPE, reinterpret_cast<char*>(&d))) {
            // A text that left room to spare holds every digit and reads back
            // as the same number; one that was cut still reads as no zero.
            std::string t(out.data(), room);
            dec_t zero;
            deccvint(0, &zero);
            bool cut = t.back() != ' ';
            if (deccvasc(&t[0], room, &e) == 0 && t.find('e') == std::string::npos &&
                (cut ? deccmp(&d, &zero) != 0 && deccmp(&e, &zero) == 0 : deccmp(&d, &e) != 0))
                std::abort();
        }
        std::vector<char> masked(b.size() + 1);
        rfmtdec(&d, &b[0], masked.data());
        int ignored;
        dececvt(&d, data[2] % 40, &ignored, &ignored);
        decfcvt(&d, data[2] % 40, &ignored, &ignored);
        if (deccvasc(&c[0], static_cast<int>(c.size()), &e) == 0) {
            decadd(&d, &e, &r);
            decsub(&d, &e, &r);
            decmul(&d, &e, &r);
            decdiv(&d, &e, &r);
            decround(&r, data[3] % 40 - 20);
        }
        double x;
        if (dectodbl(&d, &x) == 0) rfmtdouble(x, &b[0], masked.data());
    }
    {
        std::vector<char> masked(b.size() + 1);
        int4 v;
        std::memcpy(&v, data, sizeof v);
        rfmtlong(v, &b[0], masked.data());
    }

    // Dates.
    int4 day;
    if (rstrdate(&a[0], &day) == 0) {
        char text[11];
        int4 again;
        if (rdatestr(day, text) == 0 && day != INT32_MIN &&
            (rstrdate(text, &again) != 0 || again != day))
            std::abort();
        std::vector<char> out(b.size() + 1);
        rfmtdate(day, &b[0], out.data());
    }
    rdefmtdate(&day, &b[0], &c[0]);

    // Datetimes and intervals.
    dtime_t t, u;
    t.dt_qual = static_cast<short>(datetime_qual(data[0]));
    if (dtcvasc(&a[0], &t) == 0) {
        char text[26];
        if (dttoasc(&t, text) != 0) std::abort();
        u.dt_qual = t.dt_qual;
        if (dtcvasc(text, &u) != 0 || deccmp(&t.dt_dec, &u.dt_dec) != 0) std::abort();
        int room = 1 + data[1] % 64;
        std::vector<char> out(room);
        dttofmtasc(&t, out.data(), room, &b[0]);
        u.dt_qual = static_cast<short>(datetime_qual(data[2]));
        dtextend(&t, &u);
    }
    u.dt_qual = static_cast<short>(datetime_qual(data[2]));
    dtcvfmtasc(&c[0], &b[0], &u);
    intrvl_t i, j;
    i.in_qual = static_cast<short>(interval_qual(data[1]));
    if (incvasc(&b[0], &i) == 0) {
        char text[26];
        if (intoasc(&i, text) != 0) std::abort();
        j.in_qual = i.in_qual;
        if (incvasc(text, &j) != 0 || deccmp(&i.in_dec, &j.in_dec) != 0) std::abort();
        int room = 1 + data[3] % 64;
        std::vector<char> out(room);
        intofmtasc(&i, out.data(), room, &c[0]);
        j.in_qual = static_cast<short>(interval_qual(data[3]));
        invextend(&i, &j);
        invmuldbl(&i, data[2] - 128.5, &j);
        double ratio;
        invdivinv(&i, &j, &ratio);
        t.dt_qual = static_cast<short>(datetime_qual(data[0]));
        if (dtcvasc(&a[0], &t) == 0) {
            u.dt_qual = t.dt_qual;
            dtaddinv(&t, &i, &u);
            dtsubinv(&t, &i, &u);
            dtsub(&t, &u, &j);
        }
    }
    j.in_qual = static_cast<short>(interval_qual(data[2]));
    incvfmtasc(&c[0], &b[0], &j);

    // Texts and numbers.
    int n;
    mlong l;
    double x;
    rstoi(&a[0], &n);
    rstol(&a[0], &l);
    rstod(&a[0], &x);
    return 0;
}

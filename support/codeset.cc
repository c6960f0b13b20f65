// Code sets of the locale layer: the table, the byte rules of each family and
// the bridge to Unicode through the converters of unicode_backend.h. The byte
// rules are coded here rather than asked of the converters so that reading
// stays fast and every byte sequence gets a definite answer, valid or not.
#include "support/codeset.h"

#include <cstring>
#include <strings.h>

#include "support/unicode_backend.h"

namespace {
// The C library's names of ASCII, read as Latin-1. Every other code-set
// name it gives for a system locale ("UTF-8", "ISO-8859-1", "SHIFT_JIS",
// "EUC-JP", ...) is a spelling of the table's.
const char* const ascii_names[] = {"ANSI_X3.4-1968", "US-ASCII"};

int index_of(const codeset_info* cs) {
    return static_cast<int>(cs - codeset_table);
}

// Unicode values of the single-byte code sets, as ICU's converters give them
// (the support tests hold the two against ICU byte by byte): 8859-1 is the
// identity; 1252 differs from it at 0x80-0x9F only, where the five bytes that
// name no character in 1252 (81, 8D, 8F, 90, 9D) keep their C1 control value.
// Kept here so that a start in the default locale opens no converter.
const unsigned short cp1252_80_9f[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Unicode value of each byte of a single-byte code set (-1: none).
int single_tables[codeset_table_size][256];
bool single_made[codeset_table_size];

const int* single_table(const codeset_info* cs) {
    int i = index_of(cs);
    if (!single_made[i]) {
        single_made[i] = true;
        for (int b = 0; b < 256; ++b)
            single_tables[i][b] =
                (cs->number == 1252 && b >= 0x80 && b <= 0x9F) ? cp1252_80_9f[b - 0x80] : b;
    }
    return single_tables[i];
}
} // namespace

int codeset_icu_to_unicode_for_tests(const codeset_info* cs, int byte) {
    unsigned char in = static_cast<unsigned char>(byte);
    return ub_decode(cs, &in, 1);
}

namespace {
char_code pack(const unsigned char* b, int n) {
    char_code code = 0;
    for (int i = 0; i < n; ++i)
        code = (code << 8) | b[i];
    return code;
}
} // namespace

const codeset_info* codeset_find(const char* name) {
    if (name == nullptr) return nullptr;
    return codeset_table_find(name, std::strlen(name));
}

const codeset_info* codeset_by_number(int number) {
    for (const codeset_info& cs : codeset_table)
        if (cs.number == number) return &cs;
    return nullptr;
}

const codeset_info* codeset_from_os_name(const char* os_name) {
    if (os_name == nullptr) return nullptr;
    for (const char* ascii : ascii_names)
        if (strcasecmp(os_name, ascii) == 0) return codeset_find("8859-1");
    return codeset_find(os_name);
}

int codeset_lead_length(const codeset_info* cs, unsigned char b) {
    if (b < 0x80) return 1;
    switch (cs->family) {
    case cs_single:
        return 1;
    case cs_utf8:
        if (b >= 0xC2 && b <= 0xDF) return 2;
        if (b >= 0xE0 && b <= 0xEF) return 3;
        if (b >= 0xF0 && b <= 0xF4) return 4;
        return 0;
    case cs_sjis:
        if (b >= 0xA1 && b <= 0xDF) return 1; // half-width katakana
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) return 2;
        return 0;
    case cs_big5:
    case cs_gbk:
        return (b >= 0x81 && b <= 0xFE) ? 2 : 0;
    case cs_euc_kr:
        return (b >= 0xA1 && b <= 0xFE) ? 2 : 0;
    case cs_euc_jp:
        if (b == 0x8E) return 2;
        if (b == 0x8F) return 3;
        return (b >= 0xA1 && b <= 0xFE) ? 2 : 0;
    }
    return 0;
}

bool codeset_trail_ok(const codeset_info* cs, unsigned char lead, int i, unsigned char b) {
    switch (cs->family) {
    case cs_single:
        return false;
    case cs_utf8:
        // The second byte's range also rules out overlong forms, surrogates
        // and values past U+10FFFF, so every accepted sequence is a character.
        if (i == 1) {
            if (lead == 0xE0) return b >= 0xA0 && b <= 0xBF;
            if (lead == 0xED) return b >= 0x80 && b <= 0x9F;
            if (lead == 0xF0) return b >= 0x90 && b <= 0xBF;
            if (lead == 0xF4) return b >= 0x80 && b <= 0x8F;
        }
        return b >= 0x80 && b <= 0xBF;
    case cs_sjis:
        return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
    case cs_big5:
        return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
    case cs_gbk:
        return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
    case cs_euc_kr:
        return b >= 0xA1 && b <= 0xFE;
    case cs_euc_jp:
        if (lead == 0x8E) return b >= 0xA1 && b <= 0xDF;
        return b >= 0xA1 && b <= 0xFE;
    }
    return false;
}

int codeset_finish(const codeset_info* cs, const unsigned char* bytes, int n, char_code* code) {
    if (cs->family != cs_utf8) {
        *code = pack(bytes, n);
        return 0;
    }
    char_code c;
    if (n == 1)
        c = bytes[0];
    else if (n == 2)
        c = ((bytes[0] & 0x1Fu) << 6) | (bytes[1] & 0x3Fu);
    else if (n == 3)
        c = ((bytes[0] & 0x0Fu) << 12) | ((bytes[1] & 0x3Fu) << 6) | (bytes[2] & 0x3Fu);
    else
        c = ((bytes[0] & 0x07u) << 18) | ((bytes[1] & 0x3Fu) << 12) | ((bytes[2] & 0x3Fu) << 6) |
            (bytes[3] & 0x3Fu);
    *code = c;
    return 0;
}

int codeset_decode(const codeset_info* cs, const unsigned char* p, std::size_t avail,
                   char_code* code, int* taken) {
    *taken = 1;
    if (avail == 0) return -7;
    if (p[0] == 0) return 0;
    int n = codeset_lead_length(cs, p[0]);
    if (n == 0) return -1;
    for (int i = 1; i < n; ++i) {
        if (static_cast<std::size_t>(i) >= avail || p[i] == 0) {
            *taken = i;
            return -7;
        }
        if (!codeset_trail_ok(cs, p[0], i, p[i])) {
            *taken = i;
            return -1;
        }
    }
    codeset_finish(cs, p, n, code);
    *taken = n;
    return n;
}

int codeset_encode(const codeset_info* cs, char_code code, unsigned char* out) {
    if (cs->family == cs_single) {
        if (code > 0xFF) return -17;
        out[0] = static_cast<unsigned char>(code);
        return 1;
    }
    if (cs->family == cs_utf8) {
        if (code < 0x80) {
            out[0] = static_cast<unsigned char>(code);
            return 1;
        }
        if (code < 0x800) {
            out[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
            out[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
            return 2;
        }
        if (code >= 0xD800 && code <= 0xDFFF) return -17;
        if (code < 0x10000) {
            out[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
            out[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
            return 3;
        }
        if (code > 0x10FFFF) return -17;
        out[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
        out[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        out[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 4;
    }
    // Packed bytes: as many as the code has, but at least one.
    int n = code > 0xFFFFFF ? 4 : code > 0xFFFF ? 3 : code > 0xFF ? 2 : 1;
    if (n > cs->max_bytes) return -17;
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<unsigned char>(code >> (8 * (n - 1 - i)));
    return n;
}

int codeset_to_unicode(const codeset_info* cs, char_code code) {
    if (code < 0x80) return static_cast<int>(code);
    switch (cs->family) {
    case cs_utf8:
        return code <= 0x10FFFF ? static_cast<int>(code) : -1;
    case cs_single:
        return code <= 0xFF ? single_table(cs)[code] : -1;
    default: {
        unsigned char bytes[4];
        int n = codeset_encode(cs, code, bytes);
        return n > 0 ? ub_decode(cs, bytes, n) : -1;
    }
    }
}

long codeset_from_unicode(const codeset_info* cs, int unicode) {
    if (unicode < 0) return -1;
    if (unicode < 0x80) return unicode;
    if (cs->family == cs_utf8) return unicode <= 0x10FFFF ? unicode : -1;
    if (cs->family == cs_single) {
        const int* t = single_table(cs);
        for (int b = 0x80; b < 256; ++b)
            if (t[b] == unicode) return b;
        return -1;
    }
    unsigned char out[8];
    int k = ub_encode(cs, unicode, out, sizeof out);
    if (k < 1 || k > cs->max_bytes) return -1;
    return static_cast<long>(pack(out, k));
}

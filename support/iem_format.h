// The ".iem" message catalog format: the one definition that the catalog
// writer (catalog_writer.cc, run by msgc) and both readers (msg.cc for the
// preprocessor and the filter, runtime/catalog.cc for the runtime library)
// code against. Header only, so the runtime uses it without linking support.
//
// All integers are big-endian.
//   offset 0, 2 bytes   magic: iem_magic_short (8-byte index entries) or
//                       iem_magic_long (10-byte index entries)
//   offset 2, 2 bytes   number of index entries, signed 16-bit
//   offset 4            the index, sorted ascending by signed message number
//   after the index     the texts, each addressed by its offset from the
//                       start of the file, with no terminator
// A short entry: number (signed 16-bit), length (signed 16-bit), offset
// (unsigned 32-bit). A long entry: number (signed 32-bit), length, offset.
// A number outside the 16-bit range needs long entries; a catalog uses one
// form for all its entries.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr std::uint16_t iem_magic_short = 0xFE68;
constexpr std::uint16_t iem_magic_long = 0xFE69;
constexpr int iem_header_size = 4;
constexpr int iem_short_entry_size = 8;
constexpr int iem_long_entry_size = 10;
constexpr int iem_max_entry_size = iem_long_entry_size;
// What one catalog can hold: the count and the lengths are signed 16-bit.
constexpr int iem_max_entries = 32767;
constexpr int iem_max_text = 32767;

struct iem_entry {
    std::int32_t number;
    std::int16_t length; // negative only in a damaged file
    std::uint32_t offset;
};

struct iem_header {
    bool long_entries;
    int entry_size; // iem_short_entry_size or iem_long_entry_size
    int count;      // negative only in a damaged file
};

inline std::uint16_t iem_get16(const unsigned char* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

inline std::uint32_t iem_get32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

inline void iem_put16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}

inline void iem_put32(unsigned char* p, std::uint32_t v) {
    iem_put16(p, static_cast<std::uint16_t>(v >> 16));
    iem_put16(p + 2, static_cast<std::uint16_t>(v));
}

// Whether a number needs the long entry form.
inline bool iem_needs_long(long number) {
    return number < -32768 || number > 32767;
}

// Decodes the iem_header_size bytes at p: false when the magic is neither form.
inline bool iem_read_header(const unsigned char* p, iem_header* out) {
    std::uint16_t magic = iem_get16(p);
    if (magic != iem_magic_short && magic != iem_magic_long) return false;
    out->long_entries = magic == iem_magic_long;
    out->entry_size = out->long_entries ? iem_long_entry_size : iem_short_entry_size;
    out->count = static_cast<std::int16_t>(iem_get16(p + 2));
    return true;
}

inline void iem_write_header(unsigned char* p, bool long_entries, int count) {
    iem_put16(p, long_entries ? iem_magic_long : iem_magic_short);
    iem_put16(p + 2, static_cast<std::uint16_t>(count));
}

// Decodes one entry (entry_size bytes at p); a short entry's number is
// sign-extended from 16 bits.
inline iem_entry iem_read_entry(const unsigned char* p, bool long_entries) {
    iem_entry e;
    if (long_entries) {
        e.number = static_cast<std::int32_t>(iem_get32(p));
        p += 4;
    } else {
        e.number = static_cast<std::int16_t>(iem_get16(p));
        p += 2;
    }
    e.length = static_cast<std::int16_t>(iem_get16(p));
    e.offset = iem_get32(p + 2);
    return e;
}

// Encodes one entry into entry_size bytes at p.
inline void iem_write_entry(unsigned char* p, const iem_entry& e, bool long_entries) {
    if (long_entries) {
        iem_put32(p, static_cast<std::uint32_t>(e.number));
        p += 4;
    } else {
        iem_put16(p, static_cast<std::uint16_t>(e.number));
        p += 2;
    }
    iem_put16(p, static_cast<std::uint16_t>(e.length));
    iem_put32(p + 2, e.offset);
}

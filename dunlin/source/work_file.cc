// Work-file records: little-endian headers written and read byte by byte.
#include "dunlin/source/work_file.h"

#include <cerrno>
#include <cstring>

#include "dunlin/base/diag.h"

static void put16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v & 0xff);
    p[1] = static_cast<unsigned char>(v >> 8);
}

static void put32(unsigned char* p, std::uint32_t v) {
    put16(p, static_cast<std::uint16_t>(v & 0xffff));
    put16(p + 2, static_cast<std::uint16_t>(v >> 16));
}

static std::uint16_t get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

static std::uint32_t get32(const unsigned char* p) {
    return static_cast<std::uint32_t>(get16(p)) | (static_cast<std::uint32_t>(get16(p + 2)) << 16);
}

// Whole blocks of bytes on a stream that only this thread uses: without
// the stream's lock where the C library offers that, as each record is a
// call of its own.
static std::size_t put_bytes(const void* bytes, std::size_t n, std::FILE* stream) {
#if defined(__GLIBC__)
    return fwrite_unlocked(bytes, 1, n, stream);
#else
    return std::fwrite(bytes, 1, n, stream);
#endif
}

static std::size_t get_bytes(void* bytes, std::size_t n, std::FILE* stream) {
#if defined(__GLIBC__)
    return fread_unlocked(bytes, 1, n, stream);
#else
    return std::fread(bytes, 1, n, stream);
#endif
}

int write_record(diag_context& diag, std::FILE* stream, record_header header, const void* data,
                 std::size_t length) {
    // Header and data in one write.
    unsigned char record[record_header_size + record_data_max];
    header.length = static_cast<std::uint16_t>(length);
    put16(record, header.type);
    put16(record + 2, header.last);
    put32(record + 4, header.line);
    put16(record + 8, header.length);
    std::size_t first = length <= record_data_max ? length : 0;
    if (first > 0) std::memcpy(record + record_header_size, data, first);
    errno = 0;
    std::size_t n = record_header_size + first;
    if (put_bytes(record, n, stream) != n ||
        (first < length && put_bytes(data, length, stream) != length))
        diag_fatal(diag, 1, msg(dm_write_failed), errno);
    return 0;
}

int read_record(std::FILE* stream, record_header* header, unsigned char* data) {
    unsigned char head[record_header_size];
    std::size_t got = get_bytes(head, sizeof head, stream);
    if (got == 0) return -1;
    if (got != sizeof head) return 1;
    header->type = get16(head);
    header->last = get16(head + 2);
    header->line = get32(head + 4);
    header->length = get16(head + 8);
    if (header->length > record_data_max || header->type > record_file_name) return 1;
    if (header->length > 0 && get_bytes(data, header->length, stream) != header->length) return 1;
    return 0;
}

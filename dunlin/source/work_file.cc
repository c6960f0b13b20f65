// Work-file records: little-endian headers written and read byte by byte.
#include "dunlin/source/work_file.h"

#include <cerrno>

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

int write_record(std::FILE* stream, record_header header, const void* data, std::size_t length) {
    unsigned char head[record_header_size];
    header.length = static_cast<std::uint16_t>(length);
    put16(head, header.type);
    put16(head + 2, header.last);
    put32(head + 4, header.line);
    put16(head + 8, header.length);
    errno = 0;
    if (std::fwrite(head, 1, sizeof head, stream) != sizeof head ||
        (length > 0 && std::fwrite(data, 1, length, stream) != length)) {
        diag_fatal(1, msg(dm_write_failed), errno);
    }
    return 0;
}

int read_record(std::FILE* stream, record_header* header, unsigned char* data) {
    unsigned char head[record_header_size];
    std::size_t got = std::fread(head, 1, sizeof head, stream);
    if (got == 0) return -1;
    if (got != sizeof head) return 1;
    header->type = get16(head);
    header->last = get16(head + 2);
    header->line = get32(head + 4);
    header->length = get16(head + 8);
    if (header->length > record_data_max || header->type > record_file_name) return 1;
    if (header->length > 0 && std::fread(data, 1, header->length, stream) != header->length)
        return 1;
    return 0;
}

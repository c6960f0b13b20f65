// Work-file records: little-endian headers written and read byte by byte.
#include "dunlin/source/work_file.h"

#include <cerrno>
#include <cstring>

#include "dunlin/base/diag.h"
#include "dunlin/base/output.h"

// Shifts and masks pick the bytes, so the host's byte order plays no part: 0x1234 is stored as 34
// 12.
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

// The high half is widened before the shift; as a promoted int, a value of 0x8000 or more would
// not fit after shifting by 16.
static std::uint32_t get32(const unsigned char* p) {
    return static_cast<std::uint32_t>(get16(p)) | (static_cast<std::uint32_t>(get16(p + 2)) << 16);
}

// Whole blocks of bytes from a stream that only this thread uses: without
// the stream's lock where the C library offers that.
static std::size_t get_bytes(void* bytes, std::size_t n, std::FILE* stream) {
#if defined(__GLIBC__)
    return fread_unlocked(bytes, 1, n, stream);
#else
    return std::fread(bytes, 1, n, stream);
#endif
}

// The header is taken by value, so setting its length from the argument leaves the caller's copy
// alone.
int write_record(std::FILE* stream, record_header header, const void* data, std::size_t length) {
    // Header and data in one write.
    unsigned char record[record_header_size + record_data_max];
    header.length = static_cast<std::uint16_t>(length);
    put16(record, header.type);
    put16(record + 2, header.last);
    put32(record + 4, header.line);
    put16(record + 8, header.length);
    // Data longer than record_data_max would overrun the local buffer, so first becomes 0: the
    // header goes out alone and the data follows in a second write.
    std::size_t first = length <= record_data_max ? length : 0;
    if (first > 0) std::memcpy(record + record_header_size, data, first);
    write_text_to(stream, reinterpret_cast<const char*>(record), record_header_size + first);
    if (first < length) write_text_to(stream, static_cast<const char*>(data), length);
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
    // Checked before the data is read, since the caller's buffer need only hold record_data_max
    // bytes.
    if (header->length > record_data_max || header->type > record_file_name) return 1;
    if (header->length > 0 && get_bytes(data, header->length, stream) != header->length) return 1;
    return 0;
}

void record_reader_start(record_reader* reader, std::FILE* stream) {
    reader->stream = stream;
    reader->at = 0;
    reader->end = 0;
}

// Makes at least n bytes available from reader->at on: false when the
// stream ends (or fails) first.
static bool reader_fill(record_reader* reader, std::size_t n) {
    std::size_t held = reader->end - reader->at;
    if (held >= n) return true;
    // The unread tail moves to the front to make room, which is what ends the life of data
    // pointers given out earlier. With at 65530 and end 65536, 6 bytes move and the next read may
    // ask for 65530.
    std::memmove(reader->block, reader->block + reader->at, held);
    reader->at = 0;
    reader->end = held;
    while (reader->end < n) {
        std::size_t got = get_bytes(reader->block + reader->end, sizeof reader->block - reader->end,
                                    reader->stream);
        if (got == 0) return false;
        reader->end += got;
    }
    return true;
}

int read_record(record_reader* reader, record_header* header, const unsigned char** data) {
    // With a smaller block, reader_fill could run out of room, ask for 0 bytes and take that for
    // the end of the stream.
    static_assert(sizeof reader->block >= record_header_size + record_data_max,
                  "a whole record fits the block");
    // A failed fill leaves the unread bytes between at and end: none means the stream ended
    // between records, some mean a cut header.
    if (!reader_fill(reader, record_header_size)) return reader->end == reader->at ? -1 : 1;
    const unsigned char* head = reader->block + reader->at;
    header->type = get16(head);
    header->last = get16(head + 2);
    header->line = get32(head + 4);
    header->length = get16(head + 8);
    if (header->length > record_data_max || header->type > record_file_name) return 1;
    // The count includes the header because at has not moved yet. This fill may shift the block,
    // so head must not be used after it, and the data address is worked out afresh from at.
    if (!reader_fill(reader, record_header_size + header->length)) return 1;
    *data = reader->block + reader->at + record_header_size;
    reader->at += record_header_size + header->length;
    return 0;
}

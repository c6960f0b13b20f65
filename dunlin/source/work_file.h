// Records of work file 1: what the first pass writes and the second pass, the
// ".ic" writer and the dump tool read back. In: a record type, its flags and
// its data bytes. Out: a 10-byte header of little-endian fields (type, last
// and length of 16 bits, line of 32 bits) followed by the data, on a binary stream. What
// stays true: the layout does not depend on the host's byte order, and a
// record is never longer than record_data_max bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

enum record_type : std::uint16_t {
    record_c_line = 0,    // a line of C code
    record_comment = 1,   // a line of a directive's comment copy
    record_statement = 2, // a line of an embedded statement
    record_file_name = 3, // the file the following records come from
};

enum {
    record_header_size = 10,
    // A line: 3 prefix characters and 512 text characters of at most 4 bytes.
    record_data_max = (3 + 512) * 4,
    // Longest name a file-name record carries after its three zero bytes.
    record_file_name_max = 512,
};

struct record_header {
    std::uint16_t type;   // record_type
    std::uint16_t last;   // 1 on the last record of a unit and on file names
    std::uint32_t line;   // source line number, 0 in file-name records
    std::uint16_t length; // data bytes that follow
};

// Writes header (with length set) and data to stream. Returns 0; a failed
// write is a fatal error (-33056 with the system error number, status 1).
int write_record(std::FILE* stream, record_header header, const void* data, std::size_t length);
// Reads one record into header and data (record_data_max bytes). Returns 0;
// -1 at the end of the stream; 1 for a short or oversized record.
int read_record(std::FILE* stream, record_header* header, unsigned char* data);

// Reads the records of one stream from start to end through a block of its
// own, which takes the stream's bytes in large reads: most records then
// cost no call.
struct record_reader {
    std::FILE* stream;
    unsigned char block[64 * 1024];
    std::size_t at;  // next byte of block
    std::size_t end; // bytes held in block
};
// Starts reading stream from where it stands.
void record_reader_start(record_reader* reader, std::FILE* stream);
// read_record through the reader: *data points at the record's data in the
// block, valid until the next read.
int read_record(record_reader* reader, record_header* header, const unsigned char** data);

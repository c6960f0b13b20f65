// Tests of the work-file records read back through a record reader: the
// records of a stream come back whole and in order, also those that
// straddle the reader's block, and a stream that ends inside a record
// reads as a short record, as the stream reading does.
#include "dunlin/source/work_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct written {
    record_header header;
    std::string data;
};

// Records of every length up to the largest, enough of them to fill the
// reader's block several times over.
std::vector<written> sample_records() {
    std::vector<written> records;
    std::uint32_t line = 1;
    for (std::size_t length = 0; records.size() < 400;
         length = (length * 7 + 13) % record_data_max) {
        std::string data(length, '\0');
        for (std::size_t i = 0; i < length; ++i)
            data[i] = static_cast<char>('a' + (i + line) % 26);
        record_header h = {static_cast<std::uint16_t>(line % 4),
                           static_cast<std::uint16_t>(line % 2), line, 0};
        h.length = static_cast<std::uint16_t>(length);
        records.push_back({h, data});
        line += 1;
    }
    records.push_back(
        {{record_c_line, 1, 99999, record_data_max}, std::string(record_data_max, 'z')});
    return records;
}

std::FILE* stream_of(const std::vector<written>& records) {
    std::FILE* f = std::tmpfile();
    for (const written& r : records)
        write_record(f, r.header, r.data.data(), r.data.size());
    std::rewind(f);
    return f;
}

TEST(WorkFileRecords, ReaderGivesEveryRecordWhole) {
    std::vector<written> records = sample_records();
    std::FILE* f = stream_of(records);
    auto reader = std::make_unique<record_reader>();
    record_reader_start(reader.get(), f);
    for (const written& r : records) {
        record_header h;
        const unsigned char* data = nullptr;
        ASSERT_EQ(read_record(reader.get(), &h, &data), 0) << r.header.line;
        EXPECT_EQ(h.type, r.header.type);
        EXPECT_EQ(h.last, r.header.last);
        EXPECT_EQ(h.line, r.header.line);
        ASSERT_EQ(h.length, r.data.size());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), h.length), r.data);
    }
    record_header h;
    const unsigned char* data = nullptr;
    EXPECT_EQ(read_record(reader.get(), &h, &data), -1);
    std::fclose(f);
}

TEST(WorkFileRecords, ReaderAndStreamAgreeOnCutRecords) {
    std::vector<written> records = sample_records();
    std::FILE* whole = stream_of(records);
    std::string bytes;
    for (int c; (c = std::fgetc(whole)) != EOF;)
        bytes.push_back(static_cast<char>(c));
    std::fclose(whole);
    // Cut inside the last record's header, inside its data, and at its start.
    std::size_t last = bytes.size() - record_header_size - record_data_max;
    for (std::size_t cut : {last + 4, last + record_header_size + 100, last}) {
        int results[2];
        for (int way = 0; way < 2; ++way) {
            std::FILE* f = std::tmpfile();
            std::fwrite(bytes.data(), 1, cut, f);
            std::rewind(f);
            auto reader = std::make_unique<record_reader>();
            record_reader_start(reader.get(), f);
            unsigned char data[record_data_max + 1];
            record_header h;
            int r;
            do {
                const unsigned char* at = nullptr;
                r = way == 0 ? read_record(f, &h, data) : read_record(reader.get(), &h, &at);
            } while (r == 0);
            results[way] = r;
            std::fclose(f);
        }
        EXPECT_EQ(results[1], results[0]) << "cut at " << cut;
        EXPECT_EQ(results[0], cut == last ? -1 : 1) << "cut at " << cut;
    }
}

} // namespace

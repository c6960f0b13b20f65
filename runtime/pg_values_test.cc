// Values from and to the server's text format: each type's shape, and
// values of the wrong shape or size refused without reading or writing
// beyond them.
#include "runtime/pg_values.h"

#include "runtime/errors.h"
#include "runtime/typecodes.h"
#include "runtime/timevals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Renders a cell as one string whose prefix names its kind, so a value of the right digits but the
// wrong kind still fails: integer 5 gives "i:5" and text 5 gives "t:5". Both table tests for
// values from the server compare through it. A real goes through std::to_string, which prints six
// decimals, hence "r:2.500000" for 2.5.
std::string shown(const cell& c) {
    switch (c.kind) {
    case cell::null:
        return "null";
    case cell::integer:
        return "i:" + std::to_string(c.i);
    case cell::real:
        return "r:" + std::to_string(c.d);
    case cell::text:
        // Built from pointer and length, since a cell's bytes may lie in the middle of a longer
        // buffer with no zero after them, and a blob may hold zeros itself.
        return "t:" + std::string(c.p, static_cast<size_t>(c.n));
    case cell::blob:
        return "b:" + std::string(c.p, static_cast<size_t>(c.n));
    }
    return "?";
}

// What length means depends on type: 8 * 256 + 2 for a DECIMAL of 8 digits with 2 decimals, a
// plain count for a CHAR, a qualifier from qual_make for a DATETIME or INTERVAL.
column_decl decl(int type, int length) {
    column_decl d;
    d.type = type;
    d.length = length;
    return d;
}

TEST(PgValues, FromTheServer) {
    // The first two arguments pick the first and last field kept, as the rows below show: 0 to 4
    // runs from year to minute, 3 to 4 from hour to minute, 2 to 2 is the day alone.
    const int minute = qual_make(0, 4, 0, false, 0);
    const int hour_minute = qual_make(3, 4, 0, true, 3);
    const int day_day = qual_make(2, 2, 0, true, 3);
    struct row {
        unsigned type;
        column_decl decl;
        std::string value;
        int rc;
        std::string want;
    };
    // Rows whose result is easy to misjudge: the sixth fraction digit is cut, not rounded (.123456
    // gives .12345, not .12346); "4 05:06:00" as hours to minutes folds the days in, 4 * 24 + 5 =
    // 101; an interval with both months and days is refused. The item of a row identifier must fit
    // 16 bits: "(1,65536)" would otherwise give 131072, the same number as "(2,0)". An empty
    // integer has another error number than a malformed one.
    const row rows[] = {
        {pg_int4, {}, "-42", 0, "i:-42"},
        {pg_int8, {}, "9223372036854775807", 0, "i:9223372036854775807"},
        {pg_int8, {}, "99999999999999999999", err_value_out_of_range, ""},
        {pg_int4, {}, "12x", err_char_to_number, ""},
        {pg_int4, {}, "", err_value_out_of_range, ""},
        {pg_int4, {}, "+7", 0, "i:7"},
        {pg_int4, {}, "-", err_char_to_number, ""},
        {pg_int4, {}, "1 2", err_char_to_number, ""},
        {pg_int8, {}, "-9223372036854775808", 0, "i:-9223372036854775808"},
        {pg_numeric, decl(COL_DECIMAL, 8 * 256 + 2), "12.50", 0, "t:12.50"},
        {pg_numeric, {}, "NaN", err_char_to_number, ""},
        {pg_float8, {}, "2.5", 0, "r:2.500000"},
        {pg_bool, {}, "t", 0, "t:t"},
        {pg_date, decl(COL_DATE, 0), "1900-01-01", 0, "i:1"},
        {pg_date, decl(COL_DATE, 0), "2024-02-30", err_bad_date, ""},
        {pg_date, decl(COL_DATE, 0), "infinity", err_bad_date, ""},
        {pg_timestamp, decl(COL_DATETIME, minute), "2024-03-25 13:34:59", 0, "t:2024-03-25 13:34"},
        {pg_timestamp, {}, "2024-03-25 13:34:59.123456", 0, "t:2024-03-25 13:34:59.12345"},
        {pg_timestamp, {}, "2024-03-25 25:00:00", err_bad_datetime, ""},
        {pg_time, {}, "10:11:00", 0, "t:10:11:00.00000"},
        {pg_interval, decl(COL_INTERVAL, hour_minute), "4 05:06:00", 0, "t:101:06"},
        {pg_interval, decl(COL_INTERVAL, day_day), "-5 0:00:00", 0, "t:-5"},
        {pg_interval, {}, "1-2", 0, "t:1-02"},
        {pg_interval, {}, "+1-2 -3 4:00:00", err_bad_datetime, ""},
        {pg_interval, {}, "1-2 3", err_bad_datetime, ""},
        {pg_bpchar, decl(COL_CHAR, 5), "ab   ", 0, "t:ab"},
        {pg_bytea, decl(COL_BYTE, 0), "\\x41ff00", 0, std::string("b:A\xff\0", 5)},
        {pg_bytea, decl(COL_BYTE, 0), "\\x41f", err_backend, ""},
        {pg_bytea, decl(COL_BYTE, 0), "\\x4g", err_backend, ""},
        {pg_bytea, decl(COL_BYTE, 0), "41", err_backend, ""},
        {pg_text, {}, "as it is", 0, "t:as it is"},
        {pg_tid, {}, "(2,17)", 0, "i:131089"},
        {pg_tid, {}, "(4294967295,65535)", 0, "i:281474976710655"},
        {pg_tid, {}, "(1,65536)", err_backend, ""},
        {pg_tid, {}, "(1;2)", err_backend, ""},
        {pg_tid, {}, "(,2)", err_backend, ""},
    };
    for (const row& r : rows) {
        std::string space;
        cell c;
        // The value lies in a buffer of exactly its size, as the sanitizers
        // check every read.
        std::unique_ptr<char[]> exact(new char[r.value.size() + 1]);
        // copy adds no terminating zero, so the conversion has only the length argument to tell it
        // where the value ends.
        r.value.copy(exact.get(), r.value.size());
        int rc =
            pg_to_cell(r.type, r.decl, exact.get(), static_cast<int>(r.value.size()), &space, &c);
        EXPECT_EQ(rc, r.rc) << r.value;
        // A refused row leaves want empty and its cell is not looked at. The text of an accepted
        // cell may point into exact or space, so both must still be alive here.
        if (rc == 0) {
            EXPECT_EQ(shown(c), r.want) << r.value;
        }
    }
}

// Values far larger than any of their type: refused whole, or kept whole
// where the type has no bound (the host variable bounds them on fetch).
TEST(PgValues, OversizedFromTheServer) {
    std::string big(1 << 20, '7');
    const unsigned refused[] = {pg_int4,      pg_int8,     pg_float8, pg_date,
                                pg_timestamp, pg_interval, pg_tid};
    for (unsigned type : refused) {
        std::string space;
        cell c;
        // Only a nonzero result is asked for, because the error number differs between the types.
        EXPECT_NE(
            pg_to_cell(type, column_decl(), big.data(), static_cast<int>(big.size()), &space, &c),
            0)
            << type;
    }
    std::string space;
    cell c;
    // ASSERT rather than EXPECT, as the length read next means nothing if the conversion failed.
    ASSERT_EQ(
        pg_to_cell(pg_text, column_decl(), big.data(), static_cast<int>(big.size()), &space, &c),
        0);
    EXPECT_EQ(c.n, 1 << 20);
}

// Values of the binary format: numbers in network byte order, each of its
// type's exact size; any other size is refused, and a type the runtime
// reads only as text has no binary reader.
TEST(PgValues, BinaryFromTheServer) {
    // The length is given explicitly: built from the literal alone, the string would end at its
    // first zero byte and be empty.
    const std::string day_zero("\x00\x00\x00\x00", 4); // the server's 2000-01-01
    struct row {
        unsigned type;
        std::string value;
        int rc;
        std::string want;
    };
    // The bytes 00 01 00 00 tell the byte orders apart: 65536 in network order, 256 if read the
    // other way round. Whole numbers and dates are signed, so ff fe is -2 and a date of four ff
    // bytes is day -1, but an oid is unsigned and the same four bytes give 4294967295. A row
    // identifier is a 4-byte block and a 2-byte item, 2 * 65536 + 17 = 131089, matching the text
    // format.
    const row rows[] = {
        {pg_int2, std::string("\xff\xfe", 2), 0, "i:-2"},
        {pg_int4, std::string("\x00\x01\x00\x00", 4), 0, "i:65536"},
        {pg_int4, std::string("\x80\x00\x00\x00", 4), 0, "i:-2147483648"},
        {pg_int8, std::string("\x7f\xff\xff\xff\xff\xff\xff\xff", 8), 0, "i:9223372036854775807"},
        {pg_int4, std::string("\x00\x01", 2), err_backend, ""},
        {pg_int2, std::string("\x00\x00\x00\x01", 4), err_backend, ""},
        {pg_int8, std::string("\x00\x00\x00\x01", 4), err_backend, ""},
        {pg_oid, std::string("\xff\xff\xff\xff", 4), 0, "i:4294967295"},
        {pg_float8, std::string("\x40\x04\x00\x00\x00\x00\x00\x00", 8), 0, "r:2.500000"},
        {pg_float8, std::string("\x40\x04\x00\x00", 4), err_backend, ""},
        {pg_bool, std::string("\x01", 1), 0, "t:t"},
        {pg_bool, std::string("\x00", 1), 0, "t:f"},
        {pg_bool, std::string("\x02", 1), err_char_to_number, ""},
        {pg_date, day_zero, 0, "i:" + std::to_string(date_from_ymd(2000, 1, 1))},
        {pg_date, std::string("\xff\xff\xff\xff", 4), 0,
         "i:" + std::to_string(date_from_ymd(1999, 12, 31))},
        // The server's infinity, and a day before the year 1.
        {pg_date, std::string("\x7f\xff\xff\xff", 4), err_bad_date, ""},
        {pg_date, std::string("\xff\xf0\x00\x00", 4), err_bad_date, ""},
        {pg_date, std::string("\x00\x00\x00", 3), err_backend, ""},
        {pg_tid, std::string("\x00\x00\x00\x02\x00\x11", 6), 0, "i:131089"},
        {pg_tid, std::string("\x00\x00\x00\x02\x00", 5), err_backend, ""},
        {pg_bytea, std::string("A\xff\0", 3), 0, std::string("b:A\xff\0", 5)},
        {pg_bpchar, "ab   ", 0, "t:ab"},
        {pg_varchar, "as it is ", 0, "t:as it is "},
        {pg_text, "", 0, "t:"},
    };
    for (const row& r : rows) {
        pg_decoder read = pg_decoder_of(r.type, true);
        // Must stop the test here: pg_read_value calls the decoder without checking it for null.
        ASSERT_NE(read, nullptr) << r.type;
        std::string space;
        cell c;
        std::unique_ptr<char[]> exact(new char[r.value.size() + 1]);
        r.value.copy(exact.get(), r.value.size());
        // The empty pg_text row still passes a non-null pointer, so it reaches its decoder and
        // yields an empty text instead of being refused as a missing value.
        int rc = pg_read_value(read, r.type, column_decl(), exact.get(),
                               static_cast<int>(r.value.size()), &space, &c);
        EXPECT_EQ(rc, r.rc) << r.type << " " << r.value.size();
        if (rc == 0) {
            EXPECT_EQ(shown(c), r.want) << r.type;
        }
    }
    // Oversized: refused by every fixed-size type, kept whole by the others.
    std::string big(1 << 20, '\x07');
    const unsigned fixed[] = {pg_int2,   pg_int4, pg_int8, pg_oid,
                              pg_float8, pg_bool, pg_date, pg_tid};
    for (unsigned type : fixed) {
        std::string space;
        cell c;
        // The decoder is used unchecked because the rows above have already asserted a binary
        // reader for each of these types. A type added to this list needs a row there too.
        EXPECT_NE(pg_read_value(pg_decoder_of(type, true), type, column_decl(), big.data(),
                                static_cast<int>(big.size()), &space, &c),
                  0)
            << type;
    }
    std::string space;
    cell c;
    ASSERT_EQ(pg_read_value(pg_decoder_of(pg_bytea, true), pg_bytea, column_decl(), big.data(),
                            static_cast<int>(big.size()), &space, &c),
              0);
    EXPECT_EQ(c.n, 1 << 20);
    // Read as text only: a SMALLFLOAT's binary form widened is not the
    // double its text shows.
    const unsigned text_only[] = {pg_float4, pg_numeric,  pg_timestamp, pg_timestamptz,
                                  pg_time,   pg_interval, pg_unknown,   19 /* name */};
    // A null binary reader makes the statement ask for text, so the text reader has to exist for
    // the same type. Type 19 has no entry in pg_type, which shows that unlisted types get a text
    // reader as well.
    for (unsigned type : text_only) {
        EXPECT_EQ(pg_decoder_of(type, true), nullptr) << type;
        EXPECT_NE(pg_decoder_of(type, false), nullptr) << type;
    }
}

TEST(PgValues, ToTheServer) {
    // The cell keeps the pointer and copies nothing, so s must outlive the row; the string
    // literals passed below do.
    auto text = [](const char* s) {
        cell c;
        c.kind = cell::text;
        c.p = s;
        c.n = static_cast<int>(std::string(s).size());
        return c;
    };
    // Day numbers count 1900-01-01 as 1, which makes 45476 the date 2024-07-04. The pg_bool row
    // reuses this cell as a plain nonzero number and expects "t".
    cell day;
    day.kind = cell::integer;
    day.i = 45476;
    // 3.75 tells cutting from rounding: an integer parameter gets "3", where rounding would give
    // "4".
    cell half;
    half.kind = cell::real;
    half.d = 3.75;
    struct row {
        unsigned type;
        cell value;
        int rc;
        std::string want;
    };
    // Fields a DATETIME text lacks are filled with their lowest value, so "2024-03" becomes the
    // first of the month at midnight. A leading minus must be repeated on each part of an
    // interval, because the server reads a sign per unit: "-2 years 3 months" would mean minus 21
    // months instead of minus 27.
    const row rows[] = {
        {pg_date, day, 0, "2024-07-04"},
        {pg_date, text("07/04/2024"), 0, "2024-07-04"},
        {pg_date, text("soon"), err_bad_date, ""},
        {pg_int4, half, 0, "3"},
        {pg_int4, text(" 12 "), 0, "12"},
        {pg_int2, text("big"), err_char_to_number, ""},
        {pg_timestamp, text("2024-03"), 0, "2024-03-01 00:00:00.00000"},
        {pg_timestamp, text("2024-02-30 10:00"), err_bad_datetime, ""},
        {pg_interval, text("5 10:30"), 0, "5 days 10 hours 30 minutes"},
        {pg_interval, text("-2-03"), 0, "-2 years -3 months"},
        {pg_numeric, half, 0, "3.75"},
        {pg_text, half, 0, "3.75"},
        {pg_bool, day, 0, "t"},
    };
    for (const row& r : rows) {
        std::string out;
        bool binary;
        int rc = pg_from_cell(r.type, r.value, &out, &binary);
        EXPECT_EQ(rc, r.rc) << r.want;
        if (rc == 0) {
            EXPECT_EQ(out, r.want);
        }
    }
}

TEST(PgValues, DeclaredTypesInComments) {
    // MONEY is a type the server cannot report itself, so only the comment can bring it back. The
    // length 8 * 256 + 2 = 2050 has to survive unchanged.
    column_decl d = decl(COL_MONEY, 8 * 256 + 2), back;
    ASSERT_TRUE(pg_decl_from_comment(pg_decl_comment(d).c_str(), &back));
    EXPECT_EQ(back.type, COL_MONEY);
    EXPECT_EQ(back.length, 8 * 256 + 2);
    column_decl varchar = decl(COL_VARCHAR, 20);
    // A VARCHAR has a second number to carry, its minimum length, and both have to come back.
    varchar.min_length = 5;
    ASSERT_TRUE(pg_decl_from_comment(pg_decl_comment(varchar).c_str(), &back));
    EXPECT_EQ(back.length, 20);
    EXPECT_EQ(back.min_length, 5);
    // Each string breaks the form at a later point: no prefix, nothing after it, a type that is no
    // number, a missing length, and a length with a letter after its digit.
    const char* foreign[] = {"a person's note", "sqlrun:", "sqlrun:x:1",
                             "sqlrun:100:", "sqlrun:100:5x"};
    for (const char* c : foreign)
        EXPECT_FALSE(pg_decl_from_comment(c, &back)) << c;
    // The server's modifier is 4 more than the packed size. Here 524294 - 4 has 8 in its upper
    // half and 2 in the lower 16 bits, repacked as 8 * 256 + 2 = 2050; for the CHAR below, 19 - 4
    // = 15.
    EXPECT_EQ(pg_decl(pg_numeric, ((8 << 16) | 2) + 4).length, 8 * 256 + 2);
    EXPECT_EQ(pg_decl(pg_bpchar, 15 + 4).length, 15);
    // Server types with a column code of their own.
    EXPECT_EQ(pg_decl(pg_int8, -1).type, COL_INT8);
    EXPECT_EQ(pg_decl(pg_bool, -1).type, COL_BOOL);
}

} // namespace

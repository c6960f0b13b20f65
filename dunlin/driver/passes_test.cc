// The passes run in-process: work-file records byte for byte, the name
// registry, C literals and line markers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dunlin/base/diag.h"
#include "dunlin/base/work_store.h"
#include "dunlin/base/run_context.h"
#include "dunlin/sql/scanner.h"
#include "dunlin/sql/names.h"
#include "dunlin/base/output.h"
#include "dunlin/driver/passes.h"

namespace {

// The run of these tests: each test starts fresh diagnostics.
run_context test_run;
diag_context& test_diag = test_run.diag;
run_files& test_files = test_run.files;

// The process id keeps test processes running at the same time apart. Within one process the same
// name gives the same path again, so each test removes its files when it is done.
std::string temp_path(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/passes_test_" + std::to_string(getpid()) + "_" +
           name;
}

// Binary mode and an explicit size let carriage returns and null bytes reach the file unchanged. A
// failed ASSERT_TRUE leaves only this helper, and the caller goes on.
void write_file(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// The contents of a file, or of a work file wherever it is kept.
std::string read_file(const std::string& path) {
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::string out;
    std::FILE* f = work_store_open(path.c_str());
    if (!f) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    std::fclose(f);
    return out;
}

// Runs the first pass over text and returns work file 1.
std::string first_pass_of(const std::string& text) {
    // The keyword table is built once per process, on the first call; later calls only check the
    // stored result.
    static const bool keywords_ready = keywords_build() == 0;
    EXPECT_TRUE(keywords_ready);
    // State left by the previous text has to go before the pass starts. The fresh diagnostics make
    // error_count speak of this text alone, and callers read it after the return.
    passes_reset();
    test_diag = diag_context{};
    std::string src = temp_path("in.ec");
    std::string wf = temp_path("wf1");
    write_file(src, text);
    // The name stays in test_files after the source file is removed; the header test below reads
    // it from there.
    std::snprintf(test_files.input_name, sizeof test_files.input_name, "%s", src.c_str());
    std::snprintf(test_files.work_file_1, sizeof test_files.work_file_1, "%s", wf.c_str());
    first_pass(test_run);
    std::string out = read_file(wf);
    std::remove(src.c_str());
    std::remove(wf.c_str());
    return out;
}

// One record as the dump shows it: "type last line |data|".
std::vector<std::string> records(const std::string& wf) {
    std::vector<std::string> out;
    std::size_t at = 0;
    // A record is a 10-byte header followed by its data: type at offset 0, last at 2, line at 4
    // (four bytes) and data length at 8, low byte first. The casts to unsigned char keep bytes
    // from 0x80 up from turning negative where char is signed.
    auto u16 = [&](std::size_t p) {
        return static_cast<unsigned>(static_cast<unsigned char>(wf[p]) |
                                     (static_cast<unsigned char>(wf[p + 1]) << 8));
    };
    auto u32 = [&](std::size_t p) { return u16(p) | (u16(p + 2) << 16); };
    while (at + 10 <= wf.size()) {
        unsigned len = u16(at + 8);
        std::string data = wf.substr(at + 10, len);
        // A type 3 record holds the temporary path, which differs from run to run, so a fixed word
        // stands in for it.
        if (u16(at) == 3) data = "<file>";
        out.push_back(std::to_string(u16(at)) + " " + std::to_string(u16(at + 2)) + " " +
                      std::to_string(u32(at + 4)) + " |" + data + "|");
        at += 10 + len;
    }
    // Fails when fewer than 10 bytes are left over, or when a record's length runs past the end;
    // substr would silently shorten the data in that case.
    EXPECT_EQ(at, wf.size());
    return out;
}

TEST(WorkFileRecords, HeaderIsLittleEndianWithPrefixBytes) {
    std::string wf = first_pass_of("int a;\n");
    std::string name(test_files.input_name);
    std::string expect;
    expect += std::string("\x03\x00\x01\x00\x00\x00\x00\x00", 8);
    // The length counts the three null bytes before the name as well: a name of 20 characters
    // gives 23, stored as 0x17 0x00.
    expect += static_cast<char>((3 + name.size()) & 0xff);
    expect += static_cast<char>((3 + name.size()) >> 8);
    expect += std::string(3, '\0') + name;
    expect += std::string("\x00\x00\x01\x00\x01\x00\x00\x00\x09\x00", 10) + " * int a;";
    EXPECT_EQ(wf, expect);
}

// Line numbers beyond 16 bits reach the records whole.
TEST(WorkFileRecords, LineNumbersPast65535KeepTheirValue) {
    std::string source(70000, '\n');
    source += "int a;\n";
    std::vector<std::string> r = records(first_pass_of(source));
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.back(), "0 1 70001 | * int a;|");
}

TEST(WorkFileRecords, UnitsSplitAndMarked) {
    struct {
        const char* source;
        std::vector<std::string> expect;
    } cases[] = {
        {"EXEC SQL open c; x = 1;\n",
         {"3 1 0 |<file>|", "2 1 1 | * EXEC SQL open c;       |",
          "0 1 1 | *                  x = 1;|"}},
        {"a = 1; $close c;\n",
         {"3 1 0 |<file>|", "0 1 1 | * a = 1;          |", "2 1 1 | *        $close c;|"}},
        {"EXEC SQL select a\n  from t\n  where b = 1;\n",
         {"3 1 0 |<file>|", "2 0 1 | * EXEC SQL select a|", "2 0 2 | *   from t|",
          "2 1 3 | *   where b = 1;|"}},
        {"EXEC SQL select a -- first\n  into :x from t;\n",
         {"3 1 0 |<file>|", "2 0 1 | * EXEC SQL select a |", "2 1 2 | *   into :x from t;|"}},
        {"/* one\n two\n three\n four */ int a;\n",
         {"3 1 0 |<file>|", "0 0 1 | * /* one|", "0 0 2 | *  two|", "0 0 3 | *  three|",
          "0 1 4 | *  four */ int a;|"}},
        {"$define X 1;\nint y = X;\n",
         {"3 1 0 |<file>|", "1 0 1 |/* |", "1 0 1 | * $define X 1;|", "1 1 1 | */|",
          "0 1 2 | * int y = 1;|"}},
        {"int last", {"3 1 0 |<file>|", "0 1 1 | * int last|"}},
        // Replacing names keeps every line of the unit, an empty last one too.
        {"$define N 10;\nint a = N; \\\n\nint b;\n",
         {"3 1 0 |<file>|", "1 0 1 |/* |", "1 0 1 | * $define N 10;|", "1 1 1 | */|",
          "0 0 2 | * int a = 10; \\|", "0 1 3 | * |", "0 1 4 | * int b;|"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(records(first_pass_of(c.source)), c.expect) << c.source;
    EXPECT_EQ(test_diag.error_count, 0);
}

TEST(WorkFileRecords, IncludedFileIsFramedByFileNameRecords) {
    std::string inc = temp_path("inc.h");
    write_file(inc, "int in_include;\n");
    std::vector<std::string> r =
        records(first_pass_of("int a;\n$include \"" + inc + "\";\nint b;\n"));
    std::remove(inc.c_str());
    std::vector<std::string> expect = {
        "3 1 0 |<file>|",
        "0 1 1 | * int a;|",
        "1 0 2 |/* |",
        "1 0 2 | * $include \"" + inc + "\";|",
        "1 1 2 | */|",
        "3 1 0 |<file>|",
        "0 1 1 | * int in_include;|",
        "3 1 0 |<file>|",
        "0 1 3 | * int b;|",
    };
    EXPECT_EQ(r, expect);
}

TEST(WorkFileRecords, LongLineKeepsItsFirst512Characters) {
    // The 512th character stored is the error; a carriage return before the
    // newline is no character of the line.
    struct {
        std::string source;
        std::string text;
        int errors;
    } cases[] = {
        {"int a" + std::string(600, 'b') + ";\n", "int a" + std::string(507, 'b'), 1},
        {std::string(512, 'c') + "\n", std::string(512, 'c'), 1},
        {std::string(511, 'c') + "\r\n", std::string(511, 'c'), 0},
        {"a\rb\r\n", "a\rb", 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> r = records(first_pass_of(c.source));
        // The file record and one line: what is cut off an overlong line must not turn up as a
        // record of its own.
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[1], "0 1 1 | * " + c.text + "|");
        EXPECT_EQ(test_diag.error_count, c.errors) << c.text.size();
    }
}

// Nothing is asked of the output here; the test passes when the first pass returns for every
// input.
TEST(WorkFileRecords, BadInputNeverCrashes) {
    // The size is given because the text has a null byte in the middle: 6 + 1 + 6 + 1 = 14.
    std::string nul("int a;\0int b;\n", 14);
    std::vector<std::string> inputs = {
        nul,
        std::string(100000, 'x') + "\n",
        "char *s = \"never closed",
        "/* never closed",
        "#define A \\\n  B \\\n",
        std::string(5000, '\\'),
        std::string("\xff\xfe\x80\x00\x01$$$;;;", 12),
    };
    std::string nest;
    for (int i = 0; i < 3000; i++)
        nest += "$ifdef X;\n";
    for (int i = 0; i < 3000; i++)
        nest += "$endif;\n";
    inputs.push_back(nest);
    // Each name stands for the next one, so replacing N0 can lead through 2000 steps to N2000,
    // which has no definition.
    std::string chain;
    for (int i = 0; i < 2000; i++)
        chain += "$define N" + std::to_string(i) + " N" + std::to_string(i + 1) + ";\n";
    chain += "int x = N0;\n";
    inputs.push_back(chain);
    // Each name stands for two of the next, so full replacement of B0 would make 2^40 copies of
    // B40. The case can only finish if replacement stops well before that.
    std::string blowup;
    for (int i = 0; i < 40; i++)
        blowup += "$define B" + std::to_string(i) + " B" + std::to_string(i + 1) + " B" +
                  std::to_string(i + 1) + ";\n";
    blowup += "int y = B0;\n";
    inputs.push_back(blowup);
    for (const std::string& in : inputs)
        first_pass_of(in);
    SUCCEED();
}

TEST(Names, RegistryNumbersAndFolds) {
    name_constant_table names;
    test_diag = diag_context{};
    const run_settings& s = default_run_settings;
    name_constant* a = register_name(names, test_diag, s, "Curs", 0, 1);
    name_constant* b = register_name(names, test_diag, s, "b", 0, 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(lookup_name(names, test_diag, s, "CURS", 2), a);
    // An unquoted name is folded to lower case, so "CURS" finds the constant registered as "Curs".
    // A quoted name keeps its case, and "quoted" is then a different name from "Quoted".
    EXPECT_STREQ(a->literal, "\"curs\"");
    name_constant* q = register_name(names, test_diag, s, "\"Quoted\"", 1, 0);
    ASSERT_TRUE(q);
    EXPECT_STREQ(q->literal, "\"Quoted\"");
    EXPECT_NE(lookup_name(names, test_diag, s, "\"quoted\"", 1), q);
    EXPECT_EQ(names.newest->number, 4);
    // This name has 19 characters and is refused with one error and a null result. The counts
    // below add up, as the diagnostics are reset only at the start of the test.
    EXPECT_EQ(register_name(names, test_diag, s, "a_name_of_19_chars_", 0, 0), nullptr);
    EXPECT_EQ(test_diag.error_count, 1);
    register_name(names, test_diag, s, "b", 0, 1); // declared twice: -33055
    EXPECT_EQ(test_diag.error_count, 2);
}

TEST(Names, LocalPrefixCutsTheLiteral) {
    name_constant_table names;
    test_diag = diag_context{};
    run_settings s;
    // Sets by hand what -local derives from the file name; the length has to match the prefix
    // text.
    s.local_names = 1;
    std::snprintf(s.local_prefix, sizeof s.local_prefix, "x_");
    s.local_prefix_len = 2;
    name_constant* c = register_name(names, test_diag, s, "c1", 0, 1);
    ASSERT_TRUE(c);
    EXPECT_STREQ(c->literal, "\"x_c1\"");
    name_constant* l = register_name(names, test_diag, s, "abcdefghijklmnopq", 0, 1);
    ASSERT_TRUE(l);
    // Prefix and name together are cut to 18 characters: 2 for "x_" and 16 of the 17 letters, so
    // the final "q" is lost with a warning. The short name before it causes none.
    EXPECT_STREQ(l->literal, "\"x_abcdefghijklmnop\"");
    EXPECT_EQ(test_diag.warning_count, 1);
}

TEST(Names, CLiterals) {
    // When the result's own quote occurs inside the text, it is escaped in a double-quoted result
    // and doubled in a single-quoted one. The doubled apostrophe of 'it''s' goes into a
    // double-quoted result unchanged.
    struct {
        const char* in;
        char quote;
        const char* out;
    } cases[] = {
        {"'it''s'", '"', "\"it''s\""},
        {"\"say \\\"hi\\\"\"", '\'', "'say \\\"hi\\\"'"},
        {"'a \"b\" c'", '"', "\"a \\\"b\\\" c\""},
        {"\"it's\"", '\'', "'it''s'"},
        {"''", '"', "\"\""},
    };
    char buf[c_literal_buffer_size];
    for (const auto& c : cases)
        EXPECT_STREQ(make_c_literal(&test_diag, c.in, buf, c.quote), c.out) << c.in;
    // Too long: more than 1024 characters in, or more than 1022 after the
    // opening quote of the result (the closing quote counts).
    test_diag = diag_context{};
    for (int inner : {1100, 1021, 1022}) {
        // The input has inner + 1 characters, and the result has as many after its opening quote,
        // as the inner quote gains a backslash. So 1021 gives 1022 and just fits. 1022 gives 1023,
        // within the input limit but too long as a result. 1100 is already too long as input. Both
        // failures yield an empty literal and one error each.
        std::string in = "'" + std::string(inner - 2, 'a') + "\"'";
        std::string whole = "\"" + std::string(inner - 2, 'a') + "\\\"\"";
        EXPECT_STREQ(make_c_literal(&test_diag, in.c_str(), buf, '"'),
                     inner > 1021 ? "\"\"" : whole.c_str())
            << inner;
    }
    EXPECT_EQ(test_diag.error_count, 2);
}

TEST(Output, LineMarkers) {
    passes_reset();
    std::string out = temp_path("marker");
    test_files.output_stream = std::fopen(out.c_str(), "wb");
    ASSERT_TRUE(test_files.output_stream);
    test_diag = diag_context{};
    // emit_line_marker() takes no arguments, so the files, diagnostics and settings it works with
    // have to be attached first.
    output_attach(test_files, test_diag, default_run_settings);
    test_diag.file = "dir\\sub\\x.ec";
    test_diag.line = 32767;
    emit_line_marker();
    test_diag.line = 32768;
    emit_line_marker();
    run_settings no_markers;
    no_markers.line_mode = 1;
    // Attached again so that the settings with line_mode 1, which turn markers off, take effect.
    output_attach(test_files, test_diag, no_markers);
    test_diag.line = 5;
    emit_line_marker();
    std::fclose(test_files.output_stream);
    test_files.output_stream = nullptr;
    // Three calls leave one line, with the backslashes of the file name written as slashes.
    EXPECT_EQ(read_file(out), "#line 32767 \"dir/sub/x.ec\"\n");
    std::remove(out.c_str());
}

} // namespace

namespace {

TEST(Output, UnwritableCharacterFailsThePass) {
    passes_reset();
    test_diag = diag_context{};
    output_attach(test_files, test_diag, default_run_settings);
    std::string out = temp_path("codes");
    test_files.output_stream = std::fopen(out.c_str(), "wb");
    ASSERT_TRUE(test_files.output_stream);
    const char_code codes[] = {'o', 'k', 0x7fffffff, 'x'};
    EXPECT_EQ(write_codes(codes, 2), 0);
    // The third code cannot be written, so this call puts out "ok", fails there and never reaches
    // the 'x'. With the two characters of the first call the file holds "okok".
    EXPECT_EQ(write_codes(codes, 4), 1);
    EXPECT_EQ(test_files.stop_pass, 1);
    EXPECT_EQ(test_diag.error_count, 1);
    std::fclose(test_files.output_stream);
    test_files.output_stream = nullptr;
    EXPECT_EQ(read_file(out), "okok");
    std::remove(out.c_str());
    // The run is shared by the tests and a fresh diag_context does not clear this flag, so it is
    // put back by hand.
    test_files.stop_pass = 0;
}

} // namespace

// Tests of the message catalogs: lookup and result codes, the path search,
// the open catalog and cached block, fallback texts, damaged files and the
// preload. Each test builds its own kit directory of catalogs under a
// temporary QUARNDIR and resets the settings and catalog state for it.
#include <filesystem>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/catalog_writer.h"
#include "support/env.h"
#include "support/msg.h"

namespace {

class Catalogs : public ::testing::Test {
  protected:
    std::string root;
    std::string old_cwd;

    // The QUARNDIR the tests were started with: the build's kit tree.
    static std::string& kit_quarndir() {
        static std::string dir = std::getenv("QUARNDIR") ? std::getenv("QUARNDIR") : "";
        return dir;
    }

    void SetUp() override {
        kit_quarndir();
        char templ[] = "/tmp/kit_msg_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        root = templ;
        char cwd[4096];
        old_cwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
        for (const char* v : {"DBLANG", "DBNLS", "LANG", "CLIENT_LOCALE"})
            unsetenv(v);
        use_quarndir(root);
    }

    void TearDown() override {
        msg_reset_for_tests();
        if (chdir(old_cwd.c_str()) != 0) ADD_FAILURE() << "chdir back";
        std::error_code failed;
        std::filesystem::remove_all(root, failed);
        if (failed) ADD_FAILURE() << "removing " << root << ": " << failed.message();
        unsetenv("QUARNDIR");
        env_reset_for_tests();
    }

    void use_quarndir(const std::string& q) {
        if (q.empty())
            unsetenv("QUARNDIR");
        else
            setenv("QUARNDIR", q.c_str(), 1);
        env_reset_for_tests();
        msg_reset_for_tests();
    }

    void make_dirs(const std::string& path) {
        for (std::size_t i = 1; i <= path.size(); ++i)
            if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
    }

    // Writes bytes to root/dir/file.
    void put_file(const std::string& dir, const std::string& file, const std::string& bytes) {
        make_dirs(root + "/" + dir);
        std::ofstream out(root + "/" + dir + "/" + file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    void put_catalog(const std::string& dir, const std::string& file,
                     const std::vector<catalog_message>& messages) {
        std::string bytes, error;
        ASSERT_TRUE(catalog_build(messages, &bytes, &error)) << error;
        put_file(dir, file, bytes);
    }
};

const std::string kit_dir = "msg/en_us/04E4";

// Raw catalog bytes: header, index entries as given, then tail.
struct raw_entry {
    std::int32_t number;
    std::int16_t length;
    std::uint32_t offset;
};
std::string raw_catalog(std::uint16_t magic, std::int16_t count, const std::vector<raw_entry>& es,
                        const std::string& tail) {
    std::string b;
    auto p16 = [&](unsigned v) {
        b.push_back(static_cast<char>(v >> 8));
        b.push_back(static_cast<char>(v));
    };
    auto p32 = [&](std::uint32_t v) {
        p16(v >> 16);
        p16(v & 0xFFFF);
    };
    p16(magic);
    p16(static_cast<std::uint16_t>(count));
    for (const raw_entry& e : es) {
        if (magic == 0xFE69)
            p32(static_cast<std::uint32_t>(e.number));
        else
            p16(static_cast<std::uint16_t>(e.number));
        p16(static_cast<std::uint16_t>(e.length));
        p32(e.offset);
    }
    return b + tail;
}

TEST_F(Catalogs, DeliversWholeOrCutTexts) {
    put_catalog(kit_dir, "curlew.iem", {{1202, "Press RETURN.\n"}, {-1228, "abcdefghi\n"}});
    struct row {
        int number, size, result;
        const char* text;
        int length;
    };
    const row rows[] = {
        {1202, 100, 0, "Press RETURN.\n", 14},
        {-1228, 11, 0, "abcdefghi\n", 10},   // exactly size-1 bytes: whole
        {-1228, 10, -1232, "abcdefghi", 10}, // size bytes: cut, full length out
        {-1228, 1, -1232, "", 10},
        {-1228, 65536 + 11, 0, "abcdefghi\n", 10}, // the size is a 16-bit count
    };
    for (const row& r : rows) {
        std::vector<char> buf(static_cast<std::size_t>(r.size > 100 ? 100 : r.size + 1), '#');
        int length = -1;
        EXPECT_EQ(msg_fetch(r.number, buf.data(), r.size, &length), r.result) << r.number;
        EXPECT_STREQ(buf.data(), r.text) << r.number << " size " << r.size;
        EXPECT_EQ(length, r.length);
    }
}

TEST_F(Catalogs, ShortEntriesCompareAsSignExtended16BitNumbers) {
    // 40000 does not fit 16 bits: in a short catalog, -25536 has its bits.
    put_catalog(kit_dir, "os.iem", {{-25536, "negative\n"}, {12, "twelve\n"}});
    char buf[64];
    EXPECT_EQ(msg_fetch(-25536, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "negative\n");
    EXPECT_EQ(msg_fetch(40000, buf, sizeof buf), -1228);
    EXPECT_STREQ(buf, "Unknown error message number '40000'\n");
    // A long catalog finds such numbers.
    put_catalog(kit_dir, "godwit.iem", {{34521, "filter\n"}, {-34380, "bad\n"}});
    EXPECT_EQ(msg_fetch(34521, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "filter\n");
    EXPECT_EQ(msg_fetch(-34380, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "bad\n");
}

TEST_F(Catalogs, FallbackTextsWithoutCatalogs) {
    char buf[64] = "untouched";
    EXPECT_EQ(msg_fetch(33000, buf, sizeof buf), -1227);
    EXPECT_STREQ(buf, "Cannot open file 'plover.iem'\n");
    std::strcpy(buf, "untouched");
    EXPECT_EQ(msg_fetch(32765, buf, sizeof buf), -1);
    EXPECT_STREQ(buf, "untouched");
    // 32766 is only refused for an unknown number; its catalog missing gives
    // the cannot-open text like any other number.
    EXPECT_EQ(msg_fetch(32766, buf, sizeof buf), -1227);
    EXPECT_STREQ(buf, "Cannot open file 'os.iem'\n");
    EXPECT_EQ(msg_preload_support(), 32766);
    EXPECT_STREQ(msg_text_unknown_number, "Unknown error message number '%d'\n");
    EXPECT_STREQ(msg_text_press_return, "Press RETURN to continue.");
    EXPECT_STREQ(msg_text(-33001), "Cannot open file 'plover.iem'\n");
    char tiny[8];
    EXPECT_EQ(msg_fetch(33000, tiny, sizeof tiny), -1227);
    EXPECT_STREQ(tiny, "Cannot "); // fallbacks are cut to the buffer too
}

TEST_F(Catalogs, FallbackFormatsComeFromTheCatalogAndAreFilledSafely) {
    put_catalog(kit_dir, "os.iem",
                {{32765, "no catalog %s here %s %n\n"}, {32766, "no text %s %d %d%%\n"}});
    put_catalog(kit_dir, "curlew.iem", {{1202, "x\n"}});
    char buf[128];
    EXPECT_EQ(msg_fetch(33007, buf, sizeof buf), -1227);
    EXPECT_STREQ(buf, "no catalog plover.iem here %s %n\n");
    EXPECT_EQ(msg_fetch(-1299, buf, sizeof buf), -1228);
    EXPECT_STREQ(buf, "no text %s -1299 %d%\n");
    // A format fetched into the caller's buffer that does not fit it whole
    // counts as unavailable: the built-in format is used.
    char small[24];
    EXPECT_EQ(msg_fetch(33007, small, sizeof small), -1227);
    EXPECT_STREQ(small, "Cannot open file 'plove");
    EXPECT_EQ(msg_fetch(-1299, small, 20), -1228);
    EXPECT_STREQ(small, "no text %s -1299 %d");
    EXPECT_EQ(msg_fetch(-1298, small, 19), -1228);
    EXPECT_STREQ(small, "Unknown error mess");
}

TEST_F(Catalogs, CatalogNamesByRange) {
    struct row {
        int number;
        const char* file;
        int result;
    };
    const row rows[] = {{1202, "curlew.iem", 0},  {1299, "curlew.iem", 0},
                        {32765, "os.iem", 0},     {33000, "plover.iem", 0},
                        {33199, "plover.iem", 0}, {33200, "avocet.iem", 0},
                        {34539, "godwit.iem", 0}, {406, "os.iem", -3},
                        {1199, "os.iem", -3},     {-33100, "plover.iem", 0}};
    for (const row& r : rows) {
        const char* name = nullptr;
        EXPECT_EQ(msg_catalog_name(r.number, &name), r.result) << r.number;
        EXPECT_STREQ(name, r.file) << r.number;
    }
}

TEST_F(Catalogs, PathSearchTriesTheCandidatesInOrder) {
    // Each candidate directory in turn holds the only copy.
    struct row {
        const char* dblang;
        const char* client_locale;
        const char* dbnls;
        const char* lang;
        const char* dir; // where the file is
        bool found;
    };
    const row rows[] = {
        {"french", nullptr, nullptr, nullptr, "msg/french", true},
        {"french", nullptr, nullptr, nullptr, "french", true},
        {"fr_FR.8859-1", nullptr, nullptr, nullptr, "msg/fr_fr/0333", true},
        {nullptr, "ja_JP.sjis", nullptr, nullptr, "msg/ja_jp/03A4", true},
        {nullptr, "ja_JP.sjis", nullptr, nullptr, "msg/ja_JP.sjis", true},
        {nullptr, nullptr, nullptr, nullptr, "msg/en_us/04E4", true},
        {nullptr, nullptr, nullptr, nullptr, "msg/en_US.1252", true},
        {nullptr, nullptr, nullptr, nullptr, "msg", true},
        {nullptr, nullptr, nullptr, nullptr, "msg/english", true},
        {nullptr, nullptr, "1", "german", "msg/german", true}, // LANG under DBNLS
        {nullptr, nullptr, nullptr, "german", "msg/german", false},
        {nullptr, nullptr, nullptr, nullptr, ".", true}, // candidate without L: Q and F alone
        {nullptr, nullptr, nullptr, nullptr, "msg/elsewhere", false},
    };
    for (const row& r : rows) {
        // The open catalog is let go first: Windows removes no open file.
        msg_reset_for_tests();
        for (const auto& entry : std::filesystem::directory_iterator(root))
            std::filesystem::remove_all(entry.path());
        put_catalog(r.dir, "plover.iem", {{-33001, "found\n"}});
        auto set = [](const char* name, const char* v) {
            if (v)
                setenv(name, v, 1);
            else
                unsetenv(name);
        };
        set("DBLANG", r.dblang);
        set("CLIENT_LOCALE", r.client_locale);
        set("DBNLS", r.dbnls);
        set("LANG", r.lang);
        use_quarndir(root);
        const char* path = msg_catalog_path("plover.iem");
        ASSERT_NE(path, nullptr);
        std::string want = r.found ? root + "/" + r.dir + "/plover.iem" : "";
        if (std::string(r.dir) == ".") want = root + "/plover.iem";
        EXPECT_EQ(path, want) << r.dir;
        char buf[32];
        EXPECT_EQ(msg_fetch(-33001, buf, sizeof buf), r.found ? 0 : -1227) << r.dir;
    }
}

TEST_F(Catalogs, PathSearchSeesCatalogsAddedAndRemovedMeanwhile) {
    // The search keeps directory listings: a change after a search must
    // still be seen by the next one.
    put_catalog(kit_dir, "curlew.iem", {{1202, "curlew\n"}});
    char buf[32];
    ASSERT_EQ(msg_fetch(1202, buf, sizeof buf), 0);
    EXPECT_EQ(msg_fetch(-33001, buf, sizeof buf), -1227);
    put_catalog(kit_dir, "plover.iem", {{-33001, "plover\n"}});
    ASSERT_EQ(msg_fetch(-33001, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "plover\n");
    put_catalog("msg/en_US.1252", "avocet.iem", {{-33201, "avocet\n"}});
    ASSERT_EQ(msg_fetch(-33201, buf, sizeof buf), 0);
    ASSERT_EQ(unlink((root + "/" + kit_dir + "/curlew.iem").c_str()), 0);
    EXPECT_EQ(msg_fetch(1202, buf, sizeof buf), -1227);
}

TEST_F(Catalogs, PathSearchLimits) {
    put_catalog(kit_dir, "plover.iem", {{-33001, "found\n"}});
    // A DBLANG of 128 bytes or more counts as unset.
    setenv("DBLANG", std::string(128, 'l').c_str(), 1);
    use_quarndir(root);
    EXPECT_EQ(std::string(msg_catalog_path("plover.iem")), root + "/" + kit_dir + "/plover.iem");
    // So does one of 138 bytes whose first bytes, all that its settings
    // field holds, name a directory with a catalog.
    std::string dblang = "lang_dir_18_bytes/" + std::string(120, 'l');
    put_catalog("msg/" + dblang.substr(0, 18), "plover.iem", {{-33001, "wrong one\n"}});
    setenv("DBLANG", dblang.c_str(), 1);
    use_quarndir(root);
    EXPECT_EQ(std::string(msg_catalog_path("plover.iem")), root + "/" + kit_dir + "/plover.iem");
    unsetenv("DBLANG");
    // QUARNDIR with a trailing "/" gets no second one.
    use_quarndir(root + "/");
    EXPECT_EQ(std::string(msg_catalog_path("plover.iem")), root + "/" + kit_dir + "/plover.iem");
    // QUARNDIR unset: the candidates are relative to the current directory.
    ASSERT_EQ(chdir(root.c_str()), 0);
    use_quarndir("");
    EXPECT_STREQ(msg_catalog_path("plover.iem"), (kit_dir + "/plover.iem").c_str());
    // Too long to build any path: -1230, and the unknown-number text.
    std::string long_dir = root + "/" + std::string(101 - root.size() - 10, 'q');
    use_quarndir(long_dir);
    EXPECT_EQ(msg_catalog_path("plover.iem"), nullptr);
    char buf[64];
    EXPECT_EQ(msg_fetch(-33001, buf, sizeof buf), -1230);
    EXPECT_STREQ(buf, "Unknown error message number '-33001'\n");
    // Just short enough to build, but every candidate with a directory is
    // too long: only "Q/F" fits, and it is not there.
    use_quarndir(std::string(91, 'q'));
    EXPECT_STREQ(msg_catalog_path("plover.iem"), "");
}

TEST_F(Catalogs, KeepsTheOpenCatalogAndTheCachedBlock) {
    std::vector<catalog_message> many;
    for (int n = 1200; n < 1240; ++n)
        many.push_back({n, "text " + std::to_string(n) + "\n"});
    put_catalog(kit_dir, "curlew.iem", many);
    put_catalog(kit_dir, "plover.iem", {{-33001, "p\n"}});
    char buf[32];
    ASSERT_EQ(msg_fetch(1220, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "text 1220\n");
    msg_counters before = msg_counters_get();
    ASSERT_EQ(msg_fetch(1221, buf, sizeof buf), 0); // in the block just read
    EXPECT_STREQ(buf, "text 1221\n");
    EXPECT_EQ(msg_counters_get().opens, before.opens);
    EXPECT_EQ(msg_counters_get().block_reads, before.block_reads);
    ASSERT_EQ(msg_fetch(1201, buf, sizeof buf), 0); // same file, another block
    EXPECT_EQ(msg_counters_get().opens, before.opens);
    // Alternating catalogs closes and reopens each time.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(msg_fetch(-33001, buf, sizeof buf), 0);
        ASSERT_EQ(msg_fetch(1239, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, "text 1239\n");
    }
    EXPECT_EQ(msg_counters_get().opens, before.opens + 6);
    // Every number is found, and none outside.
    for (int n = 1200; n < 1240; ++n) {
        ASSERT_EQ(msg_fetch(n, buf, sizeof buf), 0) << n;
        EXPECT_EQ(std::string(buf), "text " + std::to_string(n) + "\n");
    }
    EXPECT_EQ(msg_fetch(1240, buf, sizeof buf), -1228);
    EXPECT_EQ(msg_fetch(-1200, buf, sizeof buf), -1228);
}

TEST_F(Catalogs, DamagedCatalogsGiveResultCodes) {
    const std::string text = "hello\n";
    struct row {
        const char* what;
        std::string bytes;
        int result;
    };
    const std::uint32_t after_one = 4 + 8;
    const row rows[] = {
        {"empty file", "", -1229},
        {"two bytes", std::string("\xFE\x68", 2), -1229},
        {"bad magic", raw_catalog(0xFE70, 1, {{1202, 6, after_one}}, text), -1229},
        {"no entries", raw_catalog(0xFE68, 0, {}, ""), -1228},
        {"negative count", raw_catalog(0xFE68, -3, {{1202, 6, after_one}}, text), -1228},
        {"count past the file", raw_catalog(0xFE68, 500, {{1202, 6, after_one}}, text), -1231},
        {"negative length", raw_catalog(0xFE68, 1, {{1202, -6, after_one}}, text), -1231},
        {"offset past the end", raw_catalog(0xFE68, 1, {{1202, 6, 5000}}, text), -1231},
        {"text past the end", raw_catalog(0xFE68, 1, {{1202, 60, after_one}}, text), -1231},
        {"unsorted index",
         raw_catalog(0xFE68, 3, {{1300, 1, 28}, {1250, 1, 28}, {1202, 1, 28}}, "x"), -1228},
        {"truncated long entry", raw_catalog(0xFE69, 1, {}, std::string("\0\0\x04", 3)), -1231},
    };
    for (const row& r : rows) {
        put_file(kit_dir, "curlew.iem", r.bytes);
        msg_reset_for_tests();
        char buf[64] = "";
        EXPECT_EQ(msg_fetch(1202, buf, sizeof buf), r.result) << r.what;
        EXPECT_STREQ(buf, "Unknown error message number '1202'\n") << r.what;
    }
}

TEST_F(Catalogs, BlockReadsStopAtTheEndOfTheIndex) {
    // Three entries; the texts right after the index look like a fourth
    // entry for 1210 pointing at "forged". A search must never match it.
    std::string forged_entry("\x04\xBA\x00\x07\x00\x00\x00\x24", 8);
    std::uint32_t base = 4 + 3 * 8;
    std::string tail = forged_entry + "forged\nabc";
    std::string bytes = raw_catalog(
        0xFE68, 3, {{1200, 1, base + 15}, {1202, 1, base + 16}, {1204, 1, base + 17}}, tail);
    put_file(kit_dir, "curlew.iem", bytes);
    char buf[64];
    EXPECT_EQ(msg_fetch(1210, buf, sizeof buf), -1228);
    EXPECT_EQ(msg_fetch(1204, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "c");
}

TEST_F(Catalogs, TextBufferAndPoolCopies) {
    std::string long_text(700, 'L');
    put_catalog(
        kit_dir, "curlew.iem",
        {{1202, "Press it.\n"}, {1203, long_text + "\n"}, {1204, ""}, {1205, "no newline"}});
    const char* t = msg_text(1202);
    EXPECT_STREQ(t, "Press it.\n");
    msg_counters c = msg_counters_get();
    EXPECT_EQ(msg_text(1202), t); // same number: not fetched again
    EXPECT_EQ(msg_counters_get().block_reads, c.block_reads);
    EXPECT_EQ(std::strlen(msg_text(1203)), 159u); // cut to the 160-byte buffer
    EXPECT_STREQ(msg_dup(1202), "Press it.");
    EXPECT_EQ(std::string(msg_dup(1203)), long_text); // grown past the 512-byte buffer
    EXPECT_STREQ(msg_dup(1204), "");
    EXPECT_STREQ(msg_dup(1205), "no newline"); // only a closing newline is dropped
    EXPECT_EQ(msg_dup(1299), nullptr);
    const char* a = "default a";
    const char* b = "default b";
    const char* d = "default d";
    const msg_preload_row table[] = {{&a, 1202}, {&b, 1298}, {&d, 1204}, {nullptr, 0}};
    EXPECT_EQ(msg_preload(table), 1298);
    EXPECT_STREQ(a, "Press it.");
    EXPECT_STREQ(b, "default b");
    EXPECT_STREQ(d, "default d");
    EXPECT_EQ(msg_preload(table + 2), 0);
    EXPECT_STREQ(d, "");
}

TEST_F(Catalogs, InstalledCatalogsCoverTheLibrarysNumbers) {
    // The kit's own catalogs, as built into the kit tree.
    const char* kit = std::getenv("KIT_DIR");
    std::string dir = kit != nullptr ? kit : kit_quarndir();
    if (dir.empty()) GTEST_SKIP() << "neither KIT_DIR nor QUARNDIR names the kit tree";
    use_quarndir(dir);
    for (int n : {32765,  32766,  1202,   1203,   1204,   -1227,  -1228, -1229, -1230,
                  -1231,  -1232,  -1211,  -1212,  -1213,  -1215,  -1261, -1268, -406,
                  -23101, -23102, -23104, -23109, -23110, -23111, -23115}) {
        int length = 0;
        char buf[256];
        ASSERT_EQ(msg_fetch(n, buf, sizeof buf, &length), 0) << n;
        EXPECT_LT(length, 160) << n << " must fit msg_text's buffer";
        EXPECT_EQ(buf[length - 1], '\n') << n;
    }
    EXPECT_EQ(msg_preload_support(), 0);
    EXPECT_STREQ(msg_text_press_return, "Press RETURN to continue.");
}

} // namespace

// Tests of the work-file store: what is written is read back whole, in
// memory up to the bound (the file stays empty) and from the file beyond it
// (the file holds everything), on both sides of the bound; memory is given
// back by the reader; a file that cannot be opened gives no stream.
#include "dunlin/base/work_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Windows keeps every work file in its file (work_store_win.cc): what is
// written is read back whole there too, but nothing is held in memory.
#ifdef _WIN32
constexpr bool memory_store = false;
#else
constexpr bool memory_store = true;
#endif

std::string temp_path(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/work_store_test_" + std::to_string(getpid()) + "_" +
           name;
}

long file_size(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return s;
}

std::string read_back(const std::string& path) {
    std::FILE* f = work_store_open(path.c_str());
    EXPECT_TRUE(f != nullptr);
    std::string out;
    if (f == nullptr) return out;
    char buf[3000]; // not a divisor of the chunk size
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    std::fclose(f);
    return out;
}

TEST(WorkStore, ReadsBackInMemoryUpToTheBoundAndFromTheFileBeyond) {
    struct store_case {
        std::size_t size;
        bool in_file;
    };
    const store_case cases[] = {
        {0, false},
        {1, false},
        {work_store_chunk - 1, false},
        {work_store_chunk, false},
        {work_store_chunk + 1, false},
        {work_memory_max, false},
        {work_memory_max + 1, true},
        {2 * work_memory_max + 12345, true},
    };
    std::string path = temp_path("wf");
    for (const store_case& c : cases) {
        // The driver creates the file before the pass writes it.
        std::fclose(std::fopen(path.c_str(), "wb"));
        std::string data = pattern(c.size);
        std::FILE* f = work_store_create(path.c_str());
        ASSERT_TRUE(f != nullptr);
        // Written in uneven pieces, as records are.
        for (std::size_t at = 0; at < data.size(); at += 1000)
            ASSERT_EQ(
                std::fwrite(data.data() + at, 1, std::min<std::size_t>(1000, data.size() - at), f),
                std::min<std::size_t>(1000, data.size() - at));
        ASSERT_EQ(std::fclose(f), 0);
        EXPECT_EQ(file_size(path), c.in_file || !memory_store ? static_cast<long>(c.size) : 0)
            << c.size;
        EXPECT_LE(work_store_memory(), static_cast<std::size_t>(work_memory_max));
        EXPECT_TRUE(read_back(path) == data) << c.size;
        EXPECT_EQ(work_store_memory(), 0u) << c.size;
    }
    std::remove(path.c_str());
}

TEST(WorkStore, TwoFilesShareTheBound) {
    if (!memory_store) GTEST_SKIP() << "no memory store on Windows";
    std::string a = temp_path("wa");
    std::string b = temp_path("wb");
    std::fclose(std::fopen(a.c_str(), "wb"));
    std::fclose(std::fopen(b.c_str(), "wb"));
    std::string first = pattern(work_memory_max - work_store_chunk);
    std::string second = pattern(2 * work_store_chunk);
    std::FILE* f = work_store_create(a.c_str());
    std::fwrite(first.data(), 1, first.size(), f);
    std::fclose(f);
    f = work_store_create(b.c_str());
    std::fwrite(second.data(), 1, second.size(), f);
    std::fclose(f);
    EXPECT_EQ(file_size(a), 0);
    EXPECT_EQ(file_size(b), static_cast<long>(second.size()));
    EXPECT_TRUE(read_back(a) == first);
    EXPECT_TRUE(read_back(b) == second);
    std::remove(a.c_str());
    std::remove(b.c_str());
}

TEST(WorkStore, WritingAgainReplacesAndReleaseForgets) {
    std::string path = temp_path("wr");
    std::fclose(std::fopen(path.c_str(), "wb"));
    std::FILE* f = work_store_create(path.c_str());
    std::fputs("old", f);
    std::fclose(f);
    f = work_store_create(path.c_str());
    std::fputs("new", f);
    std::fclose(f);
    EXPECT_EQ(read_back(path), "new");
    f = work_store_create(path.c_str());
    std::fputs("kept", f);
    std::fclose(f);
    EXPECT_EQ(work_store_memory() > 0, memory_store);
    work_store_release_all();
    EXPECT_EQ(work_store_memory(), 0u);
    // Only the file is left: empty where the memory store held the contents.
    EXPECT_EQ(read_back(path), memory_store ? "" : "kept");
    std::remove(path.c_str());
}

TEST(WorkStore, AFileThatCannotBeOpenedGivesNoStream) {
    EXPECT_EQ(work_store_create("/nonexistent-dir/wf"), nullptr);
    EXPECT_EQ(work_store_open("/nonexistent-dir/wf"), nullptr);
}

} // namespace

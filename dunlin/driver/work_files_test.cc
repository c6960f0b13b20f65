#include "dunlin/driver/work_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(WorkFiles, CandidateTakesLettersAndProcessIdDigits) {
    struct row {
        const char* dir;
        long pid;
        const char* want;
    } rows[] = {
        {"/tmp", 815, "/tmp/eqaa0815"},
        {nullptr, 815, "/eqaa0815"},
        {"/tmp/", 815, "/tmp/eqaa0815"},
        {"/tmp", 1234567, "/tmp/eqaa4567"}, // digits beyond the run are dropped
        {"/tmp", 0, "/tmp/eqaa0000"},
        {"/tmp/dirNN", 42, "/tmp/dirNN/eqaa0042"}, // only the last component counts
    };
    for (const row& r : rows) {
        char buf[64];
        ASSERT_EQ(temp_name_candidate(r.dir, "/eqNNXXXX", r.pid, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, r.want);
    }
    char small[8];
    EXPECT_EQ(temp_name_candidate("/tmp", "/eqNNXXXX", 1, small, sizeof small), -2);
}

struct temp_dir {
    std::string path;
    temp_dir() {
        char tmpl[] = "/tmp/work_files_testXXXXXX";
        path = mkdtemp(tmpl);
    }
    ~temp_dir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string name(const char* letters) const {
        char buf[256];
        temp_name_candidate(path.c_str(), "/eqNNXXXX", process_id(), buf, sizeof buf);
        std::string s = buf;
        s.replace(s.size() - 6, 2, letters);
        return s;
    }
};

TEST(WorkFiles, StepsPastNamesThatExistAndNeverReusesThem) {
    temp_dir d;
    std::FILE* f = std::fopen(d.name("aa").c_str(), "w");
    std::fputs("someone else's", f);
    std::fclose(f);
    for (const char* l : {"ab", "ac"})
        std::fclose(std::fopen(d.name(l).c_str(), "w"));
    char buf[256];
    ASSERT_EQ(make_temp_name(d.path.c_str(), "/eqNNXXXX", buf, sizeof buf), 0);
    EXPECT_EQ(buf, d.name("ad"));
    struct stat st;
    ASSERT_EQ(stat(buf, &st), 0);
#ifndef _WIN32
    EXPECT_EQ(st.st_mode & 0777, 0600u); // Windows keeps no such bits
#endif
    EXPECT_EQ(st.st_size, 0);
    // The existing file was left as it was.
    ASSERT_EQ(stat(d.name("aa").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 14);
}

TEST(WorkFiles, AllNamesTakenOrNoDirectoryFails) {
    temp_dir d;
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b) {
            char l[3] = {a, b, 0};
            std::fclose(std::fopen(d.name(l).c_str(), "w"));
        }
    char buf[256];
    EXPECT_EQ(make_temp_name(d.path.c_str(), "/eqNNXXXX", buf, sizeof buf), -1);
    EXPECT_EQ(buf, d.name("zz"));
    EXPECT_EQ(make_temp_name((d.path + "/missing").c_str(), "/eqNNXXXX", buf, sizeof buf), -2);
}

// A search given the run's earlier name starts past it: the names before it
// are not probed again (a file there now is left alone), and the odometer
// carries from the right letter into the left one.
TEST(WorkFiles, SearchGoesOnPastTheRunsEarlierName) {
    struct row {
        const char* after;    // letters of the earlier name; null: a name of another form
        const char* existing; // letters of files already there, space-separated pairs
        int result;
        const char* want;
    } rows[] = {
        {"aa", "aa", 0, "ab"},  {"ab", "aa ab ac", 0, "ad"}, {"az", "az", 0, "ba"},
        {"zz", "zz", -1, "zz"}, {"ac", "ac", 0, "ad"}, // aa and ab are free but lie before it
        {nullptr, "", 0, "aa"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.after ? r.after : "(other form)");
        temp_dir d;
        for (const char* p = r.existing; *p != '\0'; p += p[2] == ' ' ? 3 : 2) {
            const char l[3] = {p[0], p[1], 0};
            std::fclose(std::fopen(d.name(l).c_str(), "w"));
        }
        std::string after = r.after ? d.name(r.after) : "/elsewhere/eqab0000";
        char buf[256];
        ASSERT_EQ(make_temp_name(d.path.c_str(), "/eqNNXXXX", buf, sizeof buf, after.c_str()),
                  r.result);
        EXPECT_EQ(buf, d.name(r.want));
    }
}

} // namespace

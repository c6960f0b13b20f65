// Test helper: runs a check in a new process (gtest's "threadsafe" death-test
// style re-executes the test binary), for the support library's process-wide
// state that is made once: the settings block, the started locale, the
// catalog state. The child starts from a cleared locale environment plus the
// given settings; the check collects mismatches in a text, which the child
// writes to standard error, exiting with 1 when there are any.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct fresh_check {
    std::string log;
    void eq(long got, long want, const std::string& what) {
        if (got != want)
            log += what + ": got " + std::to_string(got) + ", want " + std::to_string(want) + "\n";
    }
    void streq(const char* got, const char* want, const std::string& what) {
        std::string g = got ? std::string("\"") + got + "\"" : "null";
        std::string w = want ? std::string("\"") + want + "\"" : "null";
        if (g != w) log += what + ": got " + g + ", want " + w + "\n";
    }
    void ok(bool condition, const std::string& what) {
        if (!condition) log += what + ": false\n";
    }
};

using fresh_env = std::vector<std::pair<const char*, const char*>>;

inline void fresh_prepare(const fresh_env& env) {
    static const char* const cleared[] = {"CLIENT_LOCALE", "DB_LOCALE",  "DBNLS",       "DBDATE",
                                          "GL_DATE",       "DBLANG",     "LANG",        "LC_CTYPE",
                                          "LC_COLLATE",    "LC_NUMERIC", "LC_MONETARY", "LC_TIME",
                                          "SQLIDEBUG",     "DBMONEY",    "LC_ALL"};
    for (const char* name : cleared)
        unsetenv(name);
    for (const auto& e : env) {
        if (e.second != nullptr)
            setenv(e.first, e.second, 1);
        else
            unsetenv(e.first);
    }
}

#define EXPECT_IN_FRESH_PROCESS(env, check_body)                                                   \
    do {                                                                                           \
        ::testing::GTEST_FLAG(death_test_style) = "threadsafe";                                    \
        EXPECT_EXIT(                                                                               \
            {                                                                                      \
                fresh_prepare(env);                                                                \
                fresh_check check;                                                                 \
                check_body;                                                                        \
                std::fputs(check.log.c_str(), stderr);                                             \
                std::fflush(stderr);                                                               \
                std::_Exit(check.log.empty() ? 0 : 1);                                             \
            },                                                                                     \
            ::testing::ExitedWithCode(0), "");                                                     \
    } while (0)

// Every error number of the runtime has its text in the runtime's catalog.
#include "runtime/errors.h"
#include "runtime/incl/sqlhdr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

TEST(Messages, EveryErrorNumberHasItsText) {
    for (const int* n = rt_all_errors; *n != 0; n++) {
        char buf[257];
        EXPECT_EQ(rgetmsg(*n, buf, sizeof buf), 0) << *n;
        std::string text = buf;
        EXPECT_FALSE(text.empty()) << *n;
        EXPECT_EQ(text.find('\n'), std::string::npos) << *n;
        // At most one conversion, and only %s: the text is filled with sqlerrm.
        size_t pct = text.find('%');
        if (pct != std::string::npos) {
            EXPECT_EQ(text.compare(pct, 2, "%s"), 0) << *n;
            EXPECT_EQ(text.find('%', pct + 1), std::string::npos) << *n;
        }
    }
}

TEST(Messages, UnknownNumberAndSmallBuffer) {
    char buf[64];
    EXPECT_EQ(rgetmsg(-7777, buf, sizeof buf), -1228);
    EXPECT_STREQ(buf, "Message number -7777 not found.");
    char tiny[8];
    EXPECT_EQ(rgetmsg(-349, tiny, sizeof tiny), 0);
    EXPECT_STREQ(tiny, "Databas");
}

TEST(Messages, SelectedFileForLongMessages) {
    char buf[128];
    int len = 0;
    ASSERT_EQ(rsetmsgfile("sqlrun.iem"), 0);
    EXPECT_EQ(rgetlmsg(-349, buf, sizeof buf, &len), 0);
    EXPECT_STREQ(buf, "Database not selected yet.\n");
    EXPECT_EQ(len, 27);
    ASSERT_EQ(rsetmsgfile("no-such-file.iem"), 0);
    EXPECT_EQ(rgetlmsg(-349, buf, sizeof buf, &len), -1227);
}

// The README's table of error numbers lists every number the runtime sets.
TEST(Messages, ReadmeListsEveryErrorNumber) {
    std::ifstream in(std::string(RUNTIME_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in) << "README.md";
    std::stringstream text;
    text << in.rdbuf();
    for (const int* n = rt_all_errors; *n != 0; n++)
        EXPECT_NE(text.str().find("| " + std::to_string(*n) + " |"), std::string::npos) << *n;
}

// The hosts file: entries, comments, options, and the lines refused.
#include "runtime/sqlhosts.h"

#include <gtest/gtest.h>

namespace {

TEST(Sqlhosts, EntriesCommentsAndOptions) {
    std::vector<int> bad;
    auto e =
        sqlhosts_parse("# servers\n"
                       "\n"
                       "shop  postgres 127.0.0.1   5432\n"
                       "far\tpostgres\tdb.example.net\tpgsql  sslmode=require,connect_timeout=5 "
                       "# a comment after the entry\n"
                       "   sock postgres /run/postgresql 5433 user=clerk\n",
                       &bad);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(e[0].name, "shop");
    EXPECT_EQ(e[0].protocol, "postgres");
    EXPECT_EQ(e[0].host, "127.0.0.1");
    EXPECT_EQ(e[0].service, "5432");
    EXPECT_TRUE(e[0].options.empty());
    EXPECT_EQ(e[1].service, "pgsql");
    ASSERT_EQ(e[1].options.size(), 2u);
    EXPECT_EQ(e[1].options[0], std::make_pair(std::string("sslmode"), std::string("require")));
    EXPECT_EQ(e[1].options[1], std::make_pair(std::string("connect_timeout"), std::string("5")));
    EXPECT_EQ(e[2].host, "/run/postgresql");
    EXPECT_EQ(e[2].options[0].second, "clerk");
}

// A line that is not an entry is skipped, and so is one whose options would
// put a password (or another connection's address) in a shared file.
TEST(Sqlhosts, RefusedLines) {
    struct row {
        const char* line;
    };
    const row rows[] = {
        {"only three words\n"},
        {"a postgres h 1 opts extra\n"},
        {"a postgres h 1 password=secret\n"},
        {"a postgres h 1 user=u,password=secret\n"},
        {"a postgres h 1 passfile=/tmp/x\n"},
        {"a postgres h 1 host=elsewhere\n"},
        {"a postgres h 1 dbname=other\n"},
        {"a postgres h 1 =value\n"},
        {"a postgres h 1 novalue\n"},
    };
    for (const row& r : rows) {
        std::vector<int> bad;
        EXPECT_TRUE(sqlhosts_parse(std::string("ok postgres h 1\n") + r.line, &bad).size() == 1)
            << r.line;
        EXPECT_EQ(bad, std::vector<int>{2}) << r.line;
    }
}

} // namespace

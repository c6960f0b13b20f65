// database_file: a database name is looked for in DBPATH's directories in
// their order, and made in the first. The list is separated by ";" on
// Windows, where a directory begins with a drive letter and may be written
// with "\" or "/", and by ":" elsewhere.
#include "runtime/platform.h"
#include "runtime/state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(Dbpath, SearchesTheDirectoriesInOrderAndMakesInTheFirst) {
    char templ[] = "/tmp/dbpath_test_XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    const std::filesystem::path base = std::filesystem::absolute(templ);
    std::filesystem::create_directory(base / "first");
    std::filesystem::create_directory(base / "second");
    std::fclose(std::fopen((base / "second" / "found.db").string().c_str(), "wb"));
#ifdef _WIN32
    // "Z:\...\first" and "Z:/.../second".
    std::string first = (base / "first").string(), second = (base / "second").string();
    for (char& c : first)
        if (c == '/') c = '\\';
    for (char& c : second)
        if (c == '\\') c = '/';
#else
    const std::string first = (base / "first").string(), second = (base / "second").string();
#endif
    const std::string both = first + platform_list_separator + second;
    struct row {
        std::string dbpath;
        const char* name;
        bool create;
        std::string file; // "" when there is none
    };
    const row rows[] = {
        {both, "found", false, second + "/found.db"},
        {both, "FOUND ", false, second + "/found.db"},
        {both, "made", true, first + "/made.db"},
        {both, "missing", false, ""},
        {first, "found", false, ""},
        {second + platform_list_separator, "found", false, second + "/found.db"},
    };
    for (const row& r : rows) {
        setenv("DBPATH", r.dbpath.c_str(), 1);
        EXPECT_EQ(database_file(r.name, r.create), r.file) << r.dbpath << " " << r.name;
    }
    unsetenv("DBPATH");
    std::filesystem::remove_all(base);
}

} // namespace

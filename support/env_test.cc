// Tests of the settings block and its lookup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "support/env.h"
#include "support/envstore.h"
#include "support/fresh_process.h"

namespace {

TEST(EnvFields, TileTheBlockWithTheDocumentedGaps) {
    int at = 0;
    std::string gaps;
    for (int i = 0; i < env_field_count; ++i) {
        const env_field& f = env_fields[i];
        if (f.offset != at) gaps += std::to_string(at) + "-" + std::to_string(f.offset - 1) + " ";
        ASSERT_GE(f.offset, at) << f.name << " overlaps the field before it";
        at = f.offset + f.size;
    }
    if (at != env_block_size) gaps += std::to_string(at) + "-" + std::to_string(env_block_size - 1);
    EXPECT_EQ(gaps, "610-611 1867-1867");
    EXPECT_EQ(env_field_count, 50);
}

TEST(EnvStore, CutsEveryValueToItsFieldAndLeavesTheRestAlone) {
    // Every known name set to a value far longer than any field.
    std::string huge(5000, 'v');
    for (int i = 0; i < env_field_count; ++i)
        setenv(env_fields[i].name, huge.c_str(), 1);
    char* block = static_cast<char*>(std::calloc(1, env_block_size));
    ASSERT_EQ(QuarnRegEnv(quarn_hkey_current_user, 1, &block, std::realloc), 0);
    for (int i = 0; i < env_field_count; ++i) {
        const env_field& f = env_fields[i];
        const char* field = block + f.offset;
        switch (f.kind) {
        case env_string:
            EXPECT_EQ(std::strlen(field), static_cast<std::size_t>(f.size - 1)) << f.name;
            break;
        case env_flag:
            EXPECT_EQ(field[0], 'v') << f.name;
            for (int k = 1; k < f.size; ++k)
                EXPECT_EQ(field[k], 0) << f.name;
            break;
        case env_pointer:
            EXPECT_EQ(std::string(env_block_pointer_value(block, f.offset)), huge) << f.name;
            break;
        case env_private: // never filled: no credential is copied
            for (int k = 0; k < f.size; ++k)
                EXPECT_EQ(field[k], 0) << f.name;
            break;
        }
    }
    EXPECT_EQ(block[610], 0);
    EXPECT_EQ(block[611], 0);
    EXPECT_EQ(block[1867], 0);
    std::free(block);
    for (int i = 0; i < env_field_count; ++i)
        unsetenv(env_fields[i].name);
}

TEST(Env, KnownNamesComeFromTheBlockByKind) {
    EXPECT_IN_FRESH_PROCESS(
        (fresh_env{{"QUARNDIR", "/opt/kit"},
                   {"DBANSIWARN", "Y"},
                   {"DELIMIDENT", "n"},
                   {"WIN32USER", "someone"},
                   {"WIN32PASS", "secret"},
                   {"DBDATE", "DMY4/C1"},
                   {"DBPATH", ""},
                   {"TMP", "/var/tmp"},
                   {"SQLIDEBUG", nullptr}}),
        {
            check.streq(env_get("quarndir"), "/opt/kit", "quarndir");
            check.streq(env_get("QuarnDir"), "/opt/kit", "QuarnDir");
            check.streq(env_get("DBANSIWARN"), "y", "DBANSIWARN Y");
            check.streq(env_get("DELIMIDENT"), nullptr, "DELIMIDENT n");
            check.streq(env_get("WIN32USER"), nullptr, "WIN32USER");
            check.streq(env_get("WIN32PASS"), nullptr, "WIN32PASS");
            check.streq(env_get("DBDATE"), "DMY4/C1", "DBDATE too long for its field, whole");
            check.streq(env_get("DBPATH"), nullptr, "empty DBPATH");
            check.streq(env_get("TMP"), "/var/tmp", "TMP from the environment");
            check.streq(env_get(""), nullptr, "empty name");
            check.streq(env_get(nullptr), nullptr, "null name");
            // Later changes do not reach the known names, but do reach others.
            setenv("DBLANG", "later", 1);
            setenv("TMP", "/later", 1);
            check.streq(env_get("DBLANG"), nullptr, "DBLANG set after the block was made");
            check.streq(env_get("TMP"), "/later", "TMP changed");
            // The default client locale was put into the environment only.
            check.streq(std::getenv("CLIENT_LOCALE"), "en_US.CP1252", "CLIENT_LOCALE put");
            check.streq(env_get("CLIENT_LOCALE"), nullptr, "CLIENT_LOCALE read from the block");
        });
}

TEST(Env, FlagsReadAsSetOnlyForY) {
    // The field keeps the value's first character; only Y and y read as set.
    const char* rows[][2] = {{"Y", "y"},     {"y", "y"},     {"yes", "y"},   {"1", nullptr},
                             {"x", nullptr}, {"n", nullptr}, {"N", nullptr}, {"0", nullptr}};
    for (const char* name : {"DELIMIDENT", "DBANSIWARN"}) {
        for (auto& r : rows) {
            setenv(name, r[0], 1);
            env_reset_for_tests();
            const char* got = env_get(name);
            EXPECT_STREQ(got ? got : "null", r[1] ? r[1] : "null") << name << "=" << r[0];
        }
        unsetenv(name);
    }
    env_reset_for_tests();
}

// A value that fits its string field is answered from the field; one byte
// more, and the whole value is answered from the process environment as it
// was when the block was made. Flags keep answering by the first character.
TEST(Env, ValuesTooLongForTheirFieldAreAnsweredWhole) {
    for (int i = 0; i < env_field_count; ++i) {
        const env_field& f = env_fields[i];
        if (f.kind != env_string && f.kind != env_flag) continue;
        for (int extra : {0, 1}) {
            // A flag field holds one character, a string field size-1.
            int fits = f.kind == env_flag ? 1 : f.size - 1;
            std::string value(static_cast<std::size_t>(fits + extra), 'y');
            setenv(f.name, value.c_str(), 1);
            env_reset_for_tests();
            const char* got = env_get(f.name);
            std::string want = f.kind == env_flag ? "y" : value;
            EXPECT_STREQ(got ? got : "null", want.c_str()) << f.name << " of " << value.size();
            // Later changes of the environment still do not reach it.
            setenv(f.name, "later", 1);
            got = env_get(f.name);
            EXPECT_STREQ(got ? got : "null", want.c_str()) << f.name << " changed later";
            unsetenv(f.name);
        }
    }
    env_reset_for_tests();
}

TEST(Env, PutSetsAndRemovesProcessVariables) {
    EXPECT_EQ(env_put("KIT_ENV_TEST", "value"), 0);
    EXPECT_STREQ(std::getenv("KIT_ENV_TEST"), "value");
    EXPECT_STREQ(env_get("KIT_ENV_TEST"), "value");
    EXPECT_EQ(env_put("KIT_ENV_TEST", ""), 0);
    EXPECT_EQ(std::getenv("KIT_ENV_TEST"), nullptr);
    EXPECT_EQ(env_put("KIT_ENV_TEST", "x"), 0);
    EXPECT_EQ(env_put("KIT_ENV_TEST", nullptr), 0);
    EXPECT_EQ(std::getenv("KIT_ENV_TEST"), nullptr);
}

} // namespace

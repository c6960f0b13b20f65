// What ui_start's command lines stand for.
#include "launch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Puts one environment variable back when it leaves scope, also after a failed assertion. had
// tells an unset variable from an empty one. name is kept as a pointer, so it must outlive the
// guard; the test passes literals.
struct saved_env {
    explicit saved_env(const char* n) : name(n) {
        const char* v = std::getenv(n);
        had = v != nullptr;
        if (had) value = v;
    }
    ~saved_env() {
        if (had)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    }
    const char* name;
    bool had = false;
    std::string value;
};

TEST(Launch, NotepadIsTheUsersEditorOrAPager) {
    saved_env visual("VISUAL"), editor("EDITOR"), pager("PAGER");
    struct row {
        const char* visual;
        const char* editor;
        const char* pager;
        std::vector<std::string> argv;
    };
    // The first row shows options split off the setting, the third an empty VISUAL passed over for
    // EDITOR, the last the fallback with nothing set.
    const row rows[] = {
        {"vi -R", "nano", "more", {"vi", "-R", "srcfile.txt"}},
        {nullptr, "nano", "more", {"nano", "srcfile.txt"}},
        {"", "nano", nullptr, {"nano", "srcfile.txt"}},
        {nullptr, nullptr, "more", {"more", "srcfile.txt"}},
        {nullptr, nullptr, nullptr, {"less", "srcfile.txt"}},
    };
    for (const row& r : rows) {
        r.visual ? setenv("VISUAL", r.visual, 1) : unsetenv("VISUAL");
        r.editor ? setenv("EDITOR", r.editor, 1) : unsetenv("EDITOR");
        r.pager ? setenv("PAGER", r.pager, 1) : unsetenv("PAGER");
        std::string error;
        EXPECT_EQ(ui::resolve_command("notepad.exe srcfile.txt", &error), r.argv);
        EXPECT_EQ(ui::resolve_command("C:\\WINDOWS\\NOTEPAD.EXE srcfile.txt", &error), r.argv);
    }
}

// Needs QUARNDIR to name a kit holding these programs, with none of the same name beside the test
// binary, since that directory is searched first.
TEST(Launch, KitProgramsComeFromTheKitsBin) {
    const char* kit = std::getenv("QUARNDIR");
    ASSERT_NE(kit, nullptr);
    std::string error;
    const char* const names[] = {"clerk", "clerk.exe", "SignOn.exe", "cancel"};
    const char* const programs[] = {"clerk", "clerk", "signon", "cancel"};
    for (size_t i = 0; i < 4; i++) {
        std::vector<std::string> argv = ui::resolve_command(names[i], &error);
        // Ends the test before argv[0] could be read from an empty result.
        ASSERT_EQ(argv.size(), 1u) << names[i] << ": " << error;
        EXPECT_EQ(argv[0], std::string(kit) + "/bin/" + programs[i]);
    }
    EXPECT_TRUE(ui::resolve_command("nosuchprogram.exe", &error).empty());
    // The message carries the name as searched for, without its .exe.
    EXPECT_EQ(error, "no program nosuchprogram in the kit");
    EXPECT_TRUE(ui::resolve_command("   ", &error).empty());
}

} // namespace

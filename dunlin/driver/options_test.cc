/*
 * Runs the command-line parser on small argument lists and compares its outcome, and the run it
 * fills, with expected rows. The tables go through parse(), which resets the shared parsed_run
 * first, so no row sees what an earlier one set. The checks then read the result through the
 * references parsed, parsed_diag and parsed_files. The outcome's strings point into text that
 * parse() holds, so they have to be read before the next call.
 */
#include "dunlin/driver/options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dunlin/driver/separator.h"
#include "dunlin/source/directives.h"

namespace {

// The run the last parse filled: its settings, diagnostics and file names.
run_context parsed_run;
// These references stay valid across parses because parse() assigns into parsed_run and never
// replaces the object itself.
run_settings& parsed = parsed_run.settings;
diag_context& parsed_diag = parsed_run.diag;
run_files& parsed_files = parsed_run.files;

// Parses "dunlin" followed by args; the argument texts stay alive until
// the next call, as the outcome points into them.
option_outcome parse(const std::vector<std::string>& args) {
    // Static, so that the strings and the pointer array outlive the call; the outcome and the
    // filled run may refer to them.
    static std::vector<std::string> kept;
    static std::vector<char*> argv;
    parsed_run = run_context{};
    kept = args;
    kept.insert(kept.begin(), "dunlin");
    argv.clear();
    // The pointers are taken only once kept has its final shape: the insertion above can move the
    // strings, and a short string holds its characters inside the object, so earlier pointers
    // would dangle.
    for (std::string& a : kept)
        argv.push_back(&a[0]);
    // The array ends with a null pointer as main's argv does, but the count leaves it out: for
    // {"x.ec"} the parser gets 2, and argv has 3 entries.
    argv.push_back(nullptr);
    return options_parse(parsed_run, static_cast<int>(kept.size()), argv.data());
}

// Makes a null argument comparable, since a std::string may not be built from null. "<null>" also
// stays distinct from the "(null)" text that a bare -t is expected to report.
std::string text(const char* s) {
    return s == nullptr ? "<null>" : s;
}

TEST(Options, ProblemsAreReportedWithTheirNumberArgumentAndStatus) {
    // For a wrong file name arg1 is the extension found: "foo.ec.bak" gives only ".bak", and
    // "dir.ec/x" gives "" because a dot in a directory does not count.
    struct row {
        std::vector<std::string> args;
        int status, number;
        const char* arg1;
        const char* arg2;
    } rows[] = {
        {{"-G"}, 2, -33029, nullptr, nullptr},
        {{"foo.c"}, 5, -33015, ".c", nullptr},
        {{"foo"}, 5, -33015, "", nullptr},
        {{"foo.ec.bak"}, 5, -33015, ".bak", nullptr},
        {{"dir.ec/x"}, 5, -33015, "", nullptr},
        {{"-I", "dir", "x.ec"}, 2, -33004, "-I", nullptr},
        {{"-lw:4", "x.ec"}, 2, -33004, "-lw:4", nullptr},
        {{"-lw:", "x.ec"}, 2, -33004, "-lw:", nullptr},
        {{"-lw:0", "x.ec"}, 2, -33004, "-lw:0", nullptr},
        {{"-ts:0", "x.ec"}, 2, -33004, "-ts:0", nullptr},
        {{"-ts:-3", "x.ec"}, 2, -33004, "-ts:-3", nullptr},
        {{"-ts:x", "x.ec"}, 2, -33004, "-ts:x", nullptr},
        {{"-ts:40000", "x.ec"}, 2, -33004, "-ts:40000", nullptr},
        {{"-t", "sun", "x.ec"}, 2, -33028, "C", "sun"},
        {{"-t"}, 2, -33028, "C", "(null)"},
        {{"-log"}, 2, -33004, "-log", nullptr},
        {{"-logfile", "x.ec"}, 2, -33004, "-logfile", nullptr},
        {{"-p"}, 2, -33004, "-p", nullptr},
        {{"-ansix", "x.ec"}, 2, -33004, "-ansix", nullptr},
        {{"-nfoo", "x.ec"}, 2, -33004, "-nfoo", nullptr},
        {{"-lx", "x.ec"}, 2, -33004, "-lx", nullptr},
        {{"-EXN", "x.ec"}, 2, -33004, "-EXN", nullptr},
        {{"-E", "x.ec"}, 2, -33004, "-E", nullptr},
        {{std::string(2000, 'a') + ".ec"}, 2, -33004, nullptr, nullptr},
        {{"-p", std::string(2000, 'd'), "x.ec"}, 2, -33004, "-p", nullptr},
    };
    for (const row& r : rows) {
        std::string line;
        // Cut to 20 characters, so that the 2000-character arguments do not flood a failure
        // message.
        for (const std::string& a : r.args)
            line += a.substr(0, 20) + " ";
        option_outcome o = parse(r.args);
        ASSERT_EQ(o.kind, option_outcome::fatal) << line;
        EXPECT_EQ(o.status, r.status) << line;
        EXPECT_EQ(o.number, r.number) << line;
        // A null arg1 in a -33004 row means "not compared", as for the 2000-character file name;
        // with other numbers, as for -G, the argument really has to be null.
        if (r.arg1 != nullptr || r.number != -33004) {
            EXPECT_EQ(text(o.arg1), text(r.arg1)) << line;
        }
        EXPECT_EQ(text(o.arg2), text(r.arg2)) << line;
    }
}

TEST(Options, SettingsAndDerivedNames) {
    struct row {
        std::vector<std::string> args;
        std::function<void()> check;
    } rows[] = {
        {{"x.ec"},
         [] {
             EXPECT_STREQ(parsed_files.output_name, "x.c");
             EXPECT_STREQ(parsed_files.stem, "x");
             EXPECT_STREQ(parsed_files.ic_name, "");
             EXPECT_EQ(parsed.line_width, 32767);
             EXPECT_EQ(parsed.tab_size, 8);
             EXPECT_STREQ(parsed_diag.file, "x.ec");
         }},
        {{"FOO.EC"},
         [] {
             EXPECT_STREQ(parsed_files.input_name, "FOO.EC"); // opened as typed
             // The derived name is in lower case even though the input name keeps its case.
             EXPECT_STREQ(parsed_files.output_name, "foo.c");
         }},
        {{"dir/x.y.ec"},
         [] {
             // Only the last extension is replaced, and the input's directory is dropped from the
             // output name.
             EXPECT_STREQ(parsed_files.base_name, "x.y.ec");
             EXPECT_STREQ(parsed_files.output_name, "x.y.c");
         }},
        {{"-p", "out", "x.ec"},
         [] {
             EXPECT_EQ(std::string(parsed_files.output_name),
                       std::string("out") + dir_separator + "x.c");
         }},
        {{"-P", "-p", "out", "x.ec"},
         [] {
             EXPECT_EQ(parsed.preprocess_only, 1);
             // The directory given with -p goes into output_name but not into ic_name.
             EXPECT_STREQ(parsed_files.ic_name, "x.ic");
             EXPECT_EQ(std::string(parsed_files.output_name),
                       std::string("out") + dir_separator + "x.c");
         }},
        {{"-local", "x.ec"},
         [] {
             EXPECT_EQ(parsed.local_names, 1);
             // The prefix is the file's stem and an underscore; its length leaves out the
             // terminating null.
             EXPECT_STREQ(parsed.local_prefix, "x_");
             EXPECT_EQ(parsed.local_prefix_len, 2);
         }},
        {{"-lw:20", "-ts:19", "x.ec"},
         [] {
             EXPECT_EQ(parsed.line_width, 20);
             EXPECT_EQ(parsed.tab_size, 19);
         }},
        {{"-ts:19", "-lw:20", "x.ec"}, [] { EXPECT_EQ(parsed.line_width, 20); }},
        {{"-lw:40cols", "x.ec"}, [] { EXPECT_EQ(parsed.line_width, 40); }},
        {{"-ts:4", "x.ec"},
         [] {
             EXPECT_EQ(parsed.tab_size, 4);
             EXPECT_STREQ(parsed_files.input_name, "x.ec");
         }},
        // -t takes its name as the next argument (checked, nothing else).
        {{"-t", "dos", "x.ec"}, [] { EXPECT_STREQ(parsed_files.input_name, "x.ec"); }},
        {{"-t", "vms", "-thread", "x.ec"}, [] { EXPECT_EQ(parsed.thread_safe, 1); }},
        // Each keeps its effect whatever comes after it.
        {{"-nowarn", "-nln", "x.ec"},
         [] {
             EXPECT_EQ(parsed_diag.no_warnings, 1);
             EXPECT_EQ(parsed.line_mode, 1);
         }},
        {{"-nln", "-nowarn", "x.ec"}, [] { EXPECT_EQ(parsed_diag.no_warnings, 1); }},
        {{"-xyz", "-Mfoo", "-4xyz", "/4GL", "-Z", "-", "/", "x.ec"},
         [] {
             // Words that merely begin like an option are passed over without error, unlike -nfoo
             // or -lx in the table above. "/4GL" has no effect here either, although "/G" does set
             // line_mode.
             EXPECT_EQ(parsed.line_mode, 0);
             EXPECT_EQ(parsed_diag.ms_error_format, 0);
             EXPECT_EQ(parsed.xopen_mode, 0);
         }},
        {{"x.ec", "-G"}, [] { EXPECT_EQ(parsed.line_mode, 0); }},
        {{"/G", "x.ec"}, [] { EXPECT_EQ(parsed.line_mode, 1); }},
        {{"/nln", "/tmp/src/x.ec"},
         [] {
             // A leading slash can start an option or a path: "/nln" is taken as the option, and
             // "/tmp/src/x.ec" as the input file.
             EXPECT_EQ(parsed.line_mode, 1);
             EXPECT_STREQ(parsed_files.input_name, "/tmp/src/x.ec");
             EXPECT_STREQ(parsed_files.output_name, "x.c");
         }},
        {{"/X.EC"}, [] { EXPECT_STREQ(parsed_files.input_name, "/X.EC"); }},
        {{"-g", "x.ec"}, [] { EXPECT_EQ(parsed.line_mode, 2); }},
        {{"-4GL", "x.ec"}, [] { EXPECT_EQ(parsed.line_mode, 1); }},
        {{"-4gl", "x.ec"}, [] { EXPECT_EQ(parsed.line_mode, 1); }},
        {{"-mserr", "-ansi", "-xopen", "-i", "-log", "l.txt", "x.ec"},
         [] {
             EXPECT_EQ(parsed_diag.ms_error_format, 1);
             EXPECT_EQ(parsed.ansi_warnings, 1);
             EXPECT_EQ(parsed.xopen_mode, 1);
             EXPECT_EQ(parsed.i_flag, 1);
             EXPECT_STREQ(parsed.log_name, "l.txt");
         }},
        {{"-Mserr", "-ifoo", "x.ec"},
         [] {
             // "-Mserr" works like "-mserr", and text after -i does not change its effect.
             EXPECT_EQ(parsed_diag.ms_error_format, 1);
             EXPECT_EQ(parsed.i_flag, 1);
         }},
    };
    for (row& r : rows) {
        std::string line;
        for (const std::string& a : r.args)
            line += a + " ";
        // The checks are lambdas that know nothing of their row, so the trace adds the arguments
        // to failures raised inside them.
        SCOPED_TRACE(line);
        option_outcome o = parse(r.args);
        ASSERT_EQ(o.kind, option_outcome::ok);
        r.check();
    }
}

TEST(Options, IncludeDirectoriesKeepTheirOrder) {
    std::vector<std::string> args;
    for (int k = 0; k < 25; ++k)
        args.push_back("-I" + std::string(1, static_cast<char>('a' + k)));
    args.push_back("x.ec");
    ASSERT_EQ(parse(args).kind, option_outcome::ok);
    // Stops here on a wrong size, since the loop below would otherwise index past the end.
    ASSERT_EQ(parsed.include_dirs.size(), 25u);
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(parsed.include_dirs[k], std::string(1, 'a' + k));
}

TEST(Options, NoArgumentsAskForTheUsage) {
    char name[] = "dunlin";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(options_parse(parsed_run, 1, argv).kind, option_outcome::usage);
}

} // namespace

namespace {

// -ED defines a name with or without a value. -EU names K, which no option defined, and K must
// simply remain undefined.
TEST(Options, DefinitionsFromTheCommandLine) {
    ASSERT_EQ(parse({"-EDN=1", "-EDM", "-EUK", "x.ec"}).kind, option_outcome::ok);
    EXPECT_EQ(name_is_defined(parsed_run.defined_names, "N"), 1);
    EXPECT_EQ(name_is_defined(parsed_run.defined_names, "M"), 1);
    EXPECT_EQ(name_is_defined(parsed_run.defined_names, "K"), 0);
}

} // namespace

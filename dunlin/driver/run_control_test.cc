/*
 * Runs cleanup on real, empty files in a temporary directory and checks which names are left on
 * disk. The first test fills a new run_context for each table row with file names and open
 * streams, calls cleanup twice, then deletes what stayed, so the next row starts without
 * leftovers. The second makes the output a hard link to the input and expects it to survive a
 * failed run.
 */
#include "dunlin/driver/run_control.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dunlin/driver/options.h"

namespace {

bool exists(const std::string& name) {
    return access(name.c_str(), F_OK) == 0;
}

void touch(const std::string& name) {
    std::fclose(std::fopen(name.c_str(), "w"));
}

// Which files cleanup leaves, for each way a run can end. The results of an
// earlier run are there each time; the run may be writing its own under
// their temporary names.
TEST(Cleanup, RemovesWorkFilesUnfinishedResultsAndOnlyOutputsOfFailedRuns) {
    struct row {
        const char* what;
        int failed;        // the run's failed
        bool input_exists; // the .ec file is still there
        int writing;       // being written: 0 nothing, 1 the output, 2 the .ic file
        // Whether x.c is expected to survive: it goes only when failed is 1 and x.ec still exists,
        // so row two loses it and row three, with the input gone, keeps it.
        bool output_stays;
    } rows[] = {
        {"clean end", 0, true, 0, true},
        {"failed run", 1, true, 0, false},
        {"failed run, input gone", 1, false, 0, true},
        {"fatal exit while writing the output", 0, true, 1, true},
        {"fatal exit while writing the .ic file", 0, true, 2, true},
    };
    // mkdtemp overwrites the six X in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/cleanup_testXXXXXX";
    std::string dir = mkdtemp(tmpl);
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        run_context run;
        run_files& files = run.files;
        std::string in = dir + "/x.ec", out = dir + "/x.c", ic = dir + "/x.ic";
        std::string w1 = dir + "/eqaa0001", w2 = dir + "/eqab0001";
        std::string out_temp = out + ".aaaaaa", ic_temp_name = ic + ".aaaaaa";
        // Both temporary names exist in every row, so they must go even when writing is 0 and no
        // stream is open on them.
        for (const std::string& f : {out, ic, w1, w2, out_temp, ic_temp_name})
            touch(f);
        if (r.input_exists) touch(in);
        std::snprintf(files.input_name, sizeof files.input_name, "%s", in.c_str());
        std::snprintf(files.output_name, sizeof files.output_name, "%s", out.c_str());
        std::snprintf(files.ic_name, sizeof files.ic_name, "%s", ic.c_str());
        std::snprintf(files.work_file_1, sizeof files.work_file_1, "%s", w1.c_str());
        std::snprintf(files.work_file_2, sizeof files.work_file_2, "%s", w2.c_str());
        std::snprintf(files.output_temp, sizeof files.output_temp, "%s", out_temp.c_str());
        std::snprintf(files.ic_temp, sizeof files.ic_temp, "%s", ic_temp_name.c_str());
        run.failed = r.failed;
        // The stream is open on work file 1 itself, so cleanup has to close it as well as remove
        // the name.
        files.input_stream = std::fopen(w1.c_str(), "r");
        files.output_stream = r.writing == 1   ? std::fopen(out_temp.c_str(), "w")
                              : r.writing == 2 ? std::fopen(ic_temp_name.c_str(), "w")
                                               : nullptr;
        cleanup(run);
        EXPECT_EQ(files.input_stream, nullptr);
        EXPECT_EQ(files.output_stream, nullptr);
        for (const std::string& f : {w1, w2, out_temp, ic_temp_name})
            EXPECT_FALSE(exists(f)) << f;
        // An emptied name is one that file_remove skips, which leaves a repeated cleanup nothing
        // to delete.
        EXPECT_EQ(files.output_temp[0], '\0');
        EXPECT_EQ(files.ic_temp[0], '\0');
        EXPECT_EQ(exists(out), r.output_stays);
        EXPECT_TRUE(exists(ic));
        // A second cleanup finds nothing left to do.
        cleanup(run);
        for (const std::string& f : {in, out, ic})
            std::remove(f.c_str());
    }
    rmdir(dir.c_str());
}

// A failed run never removes the input through another name of it.
TEST(Cleanup, FailedRunKeepsAnOutputNameThatIsTheInput) {
    char tmpl[] = "/tmp/cleanup_testXXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string in = dir + "/x.ec", out = dir + "/x.c";
    touch(in);
    // A hard link gives both names one device and inode, so they are one file although the strings
    // differ.
    ASSERT_EQ(link(in.c_str(), out.c_str()), 0);
    run_context run;
    run_files& files = run.files;
    std::snprintf(files.input_name, sizeof files.input_name, "%s", in.c_str());
    std::snprintf(files.output_name, sizeof files.output_name, "%s", out.c_str());
    // With the input present, this is the state in which the first test expects the output to be
    // removed; only the shared inode makes the difference here.
    run.failed = 1;
    cleanup(run);
    EXPECT_TRUE(exists(out));
    for (const std::string& f : {in, out})
        std::remove(f.c_str());
    rmdir(dir.c_str());
}

} // namespace

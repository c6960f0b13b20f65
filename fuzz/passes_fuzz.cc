// Fuzzes the first and second passes and the final copy over arbitrary
// source bytes. The input is split at the first NUL-free marker "\n@@\n"
// into the main file and one file it may include as "inc.h"; both are
// written to a private directory, and the passes run in-process on them
// exactly as dunlin runs them, reset between inputs. The passes must end
// (no hang), stay within their buffers, and leave no stream open.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dunlin/base/diag.h"
#include "dunlin/base/output.h"
#include "dunlin/base/run_context.h"
#include "dunlin/sql/scanner.h"
#include "dunlin/host/symtab.h"
#include "dunlin/driver/passes.h"
#include "support/locale.h"

static std::string dir;

static void write_file(const std::string& path, const char* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::FILE* diag_lines = nullptr; // where the runs report: nowhere
    static bool started = [] {
        locale_start(locale_kind_client);
        diag_lines = std::fopen("/dev/null", "w");
        char templ[] = "/tmp/passes_fuzz_XXXXXX";
        if (!mkdtemp(templ)) return false;
        dir = templ;
        if (chdir(templ) != 0) return false;
        return keywords_build() == 0;
    }();
    if (!started) return 0;
    const char* text = reinterpret_cast<const char*>(data);
    std::string all(text, size);
    std::size_t split = all.find("\n@@\n");
    std::string main_text = split == std::string::npos ? all : all.substr(0, split + 1);
    std::string inc_text = split == std::string::npos ? "" : all.substr(split + 4);
    write_file("in.ec", main_text.data(), main_text.size());
    write_file("inc.h", inc_text.data(), inc_text.size());

    passes_reset();
    symtab_reset();
    run_context run;
    run.diag.stream = diag_lines;
    run_files& files = run.files;
    std::snprintf(files.input_name, sizeof files.input_name, "in.ec");
    std::snprintf(files.output_name, sizeof files.output_name, "in.c");
    std::snprintf(files.ic_name, sizeof files.ic_name, "in.ic");
    std::snprintf(files.work_file_1, sizeof files.work_file_1, "wf1");
    std::snprintf(files.work_file_2, sizeof files.work_file_2, "wf2");
    first_pass(run);
    if (run.diag.error_count == 0) {
        write_ic_file(run);
        // A work file is read once: the second pass gets work file 1 from a
        // first pass of its own, as in a run without -P.
        passes_reset();
        symtab_reset();
        run.diag = diag_context{};
        run.diag.stream = diag_lines;
        first_pass(run);
        if (run.diag.error_count == 0) {
            second_pass(run);
            if (run.diag.error_count == 0) final_copy(run);
        }
    }
    if (files.input_stream || files.output_stream) std::abort();
    return 0;
}

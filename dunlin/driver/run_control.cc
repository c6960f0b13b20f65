// Run control of dunlin; see run_control.h.
#include "dunlin/driver/run_control.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "dunlin/base/diag.h"
#include "dunlin/driver/signals.h"
#include "dunlin/driver/work_files.h"
#include "dunlin/driver/passes.h"
#include "dunlin/driver/separator.h"
#include "support/env.h"
#include "support/msg.h"
#include "support/msg_format.h"

namespace {

// Settings values live as long as the process.
const char* keep_copy(const char* text) {
    std::size_t n = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (copy != nullptr) std::memcpy(copy, text, n + 1);
    return copy;
}

[[noreturn]] void exit_now(int status) {
    _exit(status);
}

// Builds a preload table over records, ended by a null row.
template <std::size_t N> void fill_rows(msg_preload_row (&rows)[N], msg_record* records) {
    std::size_t k = 0;
    for (; k + 1 < N && records[k].number != 0; ++k)
        rows[k] = {&records[k].text, records[k].number};
    rows[k] = {nullptr, 0};
}

} // namespace

void read_environment(run_settings& settings) {
    // The value belongs to the settings block, which lets callers change it
    // in place: the catalog search reads the same value with "/" then.
    if (char* q = env_get("QUARNDIR")) {
        for (char* p = q; *p != '\0'; ++p)
            if (*p == '\\') *p = '/';
        settings.quarn_dir = q;
    }
    // TMP names the work-file directory; without it the usual TMPDIR, then
    // /tmp (the root directory is not writable for ordinary users).
    const char* t = env_get("TMP");
    if (t == nullptr || t[0] == '\0') t = env_get("TMPDIR");
    if (t == nullptr || t[0] == '\0') t = "/tmp";
    settings.tmp_dir = keep_copy(t);
    if (env_get("DBANSIWARN") != nullptr) settings.ansi_warnings = 1;
    if (env_get("DELIMIDENT") != nullptr) settings.delim_ident = 1;
}

int preload_messages() {
    static msg_preload_row main_rows[main_messages_rows + 1];
    static msg_preload_row second_rows[second_messages_rows + 1];
    int failed = msg_preload_support();
    if (failed != 0) return failed;
    fill_rows(main_rows, main_messages);
    fill_rows(second_rows, second_messages);
    failed = msg_preload(main_rows);
    if (failed != 0) return failed;
    return msg_preload(second_rows);
}

void report_preload_failure(int number) {
    // The one text dunlin writes on standard output.
    char line[1024];
    msg_format(line, sizeof line, msg_text_unknown_number, number);
    std::size_t n = std::strlen(line);
    while (n > 0 && line[n - 1] == '\n')
        line[--n] = '\0';
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Names and creates a work file into name, the search starting past the
// name after (the run's work file before, or null). The interrupt is held
// off meanwhile, so that the handler never sees a candidate that belongs to
// someone else, nor a name half copied. On failure the name is left empty
// (the file is not ours) and the name tried is copied into tried.
static bool make_work_file(const char* tmp_dir, char* name, char* tried, const char* after) {
    char candidate[path_buffer_size];
    signals_hold(true);
    bool made =
        make_temp_name(tmp_dir, work_file_template, candidate, sizeof candidate, after) == 0;
    std::memcpy(made ? name : tried, candidate, sizeof candidate);
    if (!made) name[0] = '\0';
    signals_hold(false);
    return made;
}

// The run that a fatal error or an interrupt ends (run_begin).
static run_context* active_run = nullptr;

void run_begin(run_context& run) {
    active_run = &run;
    run.diag.fatal_end = end_run;
}

void make_work_file_1(run_context& run) {
    char tried[path_buffer_size];
    if (!make_work_file(run.settings.tmp_dir, run.files.work_file_1, tried, nullptr))
        diag_fatal(run.diag, 1, msg(dm_cannot_create), tried, nullptr);
}

void open_log_file(run_context& run) {
    const char* log_name = run.settings.log_name;
    if (log_name[0] == '\0') return;
    // Opening the log truncates it: never when it names the source itself.
    if (file_same(log_name, run.files.input_name))
        diag_fatal(run.diag, 1, msg(dm_cannot_open_log), log_name, nullptr);
    std::FILE* log = std::fopen(log_name, "w");
    if (log == nullptr) diag_fatal(run.diag, 1, msg(dm_cannot_open_log), log_name, nullptr);
    run.diag.stream = log;
}

int run_passes(run_context& run) {
    diag_context& diag = run.diag;
    first_pass(run);
    if (diag.error_count > 0) return 1;
    if (run.settings.preprocess_only) {
        write_ic_file(run);
    } else {
        char tried[path_buffer_size];
        // Work file 1 still holds its name: the search goes on past it.
        const char* work_1 = run.files.work_file_1;
        if (!make_work_file(run.settings.tmp_dir, run.files.work_file_2, tried,
                            work_1[0] != '\0' ? work_1 : nullptr))
            diag_fatal(diag, 1, msg(dm_cannot_create), tried, nullptr);
        second_pass(run);
        if (diag.error_count == 0) final_copy(run);
    }
    return diag.error_count > 0 ? 1 : 0;
}

// The results of earlier runs are removed after a failed run, so that they
// do not pass for this run's; never the input file, whatever links there are.
static void remove_results(const run_context& run) {
    const run_files& files = run.files;
    if (run.failed != 1 || !file_exists(files.input_name)) return;
    if (!file_same(files.output_name, files.input_name)) file_remove(files.output_name);
}

// The files this run made and has not finished: the work files and the
// results under their temporary names. Safe in the signal handler.
static void remove_unfinished(const run_files& files) {
    file_remove(files.work_file_2);
    file_remove(files.work_file_1);
    file_remove(files.output_temp);
    file_remove(files.ic_temp);
}

void end_run(diag_context&, int status) {
    if (active_run != nullptr) cleanup(*active_run);
    std::exit(status);
}

void cleanup(run_context& run) {
    run_files& files = run.files;
    // The log file is the only stream the diagnostics are given.
    if (run.diag.stream != nullptr) {
        std::fclose(run.diag.stream);
        run.diag.stream = nullptr;
    }
    if (files.input_stream != nullptr) {
        std::fclose(files.input_stream);
        files.input_stream = nullptr;
    }
    // Streams are closed before their files are removed, so that the removal
    // also works where open files cannot be removed.
    if (files.output_stream != nullptr) {
        std::fclose(files.output_stream);
        files.output_stream = nullptr;
    }
    signals_hold(true);
    remove_unfinished(files);
    files.output_temp[0] = '\0';
    files.ic_temp[0] = '\0';
    signals_hold(false);
    remove_results(run);
}

void on_interrupt(int) {
    signals_ignore();
    // Closing stdio streams is not safe inside a signal handler (the
    // interrupted code may hold their locks); the process ends at once and
    // the system closes them. Diagnostics are flushed line by line, so the
    // log loses nothing. Only the file removals are done here; the results
    // of an earlier run stay, as the new ones are not in place yet.
    if (active_run != nullptr) remove_unfinished(active_run->files);
    exit_now(3);
}

void install_interrupt_handler() {
    signals_install(on_interrupt);
}

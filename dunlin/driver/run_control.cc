// Run control of dunlin; see run_control.h.
#include "dunlin/driver/run_control.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "dunlin/base/diag.h"
#include "dunlin/base/run_state.h"
#include "dunlin/driver/signals.h"
#include "dunlin/driver/work_files.h"
#include "dunlin/driver/passes.h"
#include "dunlin/driver/separator.h"
#include "support/env.h"
#include "support/msg.h"
#include "support/msg_format.h"

namespace {

bool log_open = false; // diag_stream is the log file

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

void make_work_file_1(const run_settings& settings) {
    char tried[path_buffer_size];
    if (!make_work_file(settings.tmp_dir, work_file_1, tried, nullptr))
        diag_fatal(1, msg(dm_cannot_create), tried, nullptr);
}

void open_log_file(const run_settings& settings) {
    const char* log_name = settings.log_name;
    if (log_name[0] == '\0') return;
    // Opening the log truncates it: never when it names the source itself.
    if (file_same(log_name, input_name)) diag_fatal(1, msg(dm_cannot_open_log), log_name, nullptr);
    std::FILE* log = std::fopen(log_name, "w");
    if (log == nullptr) diag_fatal(1, msg(dm_cannot_open_log), log_name, nullptr);
    diag_stream = log;
    log_open = true;
}

int run_passes(const run_settings& settings) {
    first_pass(settings);
    if (error_count > 0) return 1;
    if (settings.preprocess_only) {
        write_ic_file();
    } else {
        char tried[path_buffer_size];
        // Work file 1 still holds its name: the search goes on past it.
        if (!make_work_file(settings.tmp_dir, work_file_2, tried,
                            work_file_1[0] != '\0' ? work_file_1 : nullptr))
            diag_fatal(1, msg(dm_cannot_create), tried, nullptr);
        second_pass(settings);
        if (error_count == 0) final_copy(settings);
    }
    return error_count > 0 ? 1 : 0;
}

// The results of earlier runs are removed after a failed run, so that they
// do not pass for this run's; never the input file, whatever links there are.
static void remove_results() {
    if (run_failed != 1 || !file_exists(input_name)) return;
    if (!file_same(output_name, input_name)) file_remove(output_name);
}

// The files this run made and has not finished: the work files and the
// results under their temporary names. Safe in the signal handler.
static void remove_unfinished() {
    file_remove(work_file_2);
    file_remove(work_file_1);
    file_remove(output_temp);
    file_remove(ic_temp);
}

void end_run(int status) {
    cleanup();
    std::exit(status);
}

void cleanup() {
    if (log_open) {
        std::fclose(diag_stream);
        diag_stream = stderr;
        log_open = false;
    }
    if (input_stream != nullptr) {
        std::fclose(input_stream);
        input_stream = nullptr;
    }
    // Streams are closed before their files are removed, so that the removal
    // also works where open files cannot be removed.
    if (output_stream != nullptr) {
        std::fclose(output_stream);
        output_stream = nullptr;
    }
    signals_hold(true);
    remove_unfinished();
    output_temp[0] = '\0';
    ic_temp[0] = '\0';
    signals_hold(false);
    remove_results();
}

void on_interrupt(int) {
    signals_ignore();
    // Closing stdio streams is not safe inside a signal handler (the
    // interrupted code may hold their locks); the process ends at once and
    // the system closes them. Diagnostics are flushed line by line, so the
    // log loses nothing. Only the file removals are done here; the results
    // of an earlier run stay, as the new ones are not in place yet.
    remove_unfinished();
    exit_now(3);
}

void install_interrupt_handler() {
    signals_install(on_interrupt);
}

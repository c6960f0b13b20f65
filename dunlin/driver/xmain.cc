// dunlin: translates one C source file with embedded SQL (".ec") into plain
// C (".c"). This file holds main() and the order of start-up; every step is a
// function of the driver (run_control.h, options.h) so that tests can link it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dunlin/base/diag.h"
#include "dunlin/driver/options.h"
#include "dunlin/driver/run_control.h"
#include "dunlin/sql/scanner.h"
#include "support/env.h"
#include "support/kitdir.h"
#include "support/locale.h"
#include "support/msg.h"

int main(int argc, char** argv) {
    // 0. Without QUARNDIR, the kit tree this program was started from.
    bool kit_known = kit_dir_locate();
    // 1. The client locale: every character question goes to it.
    if (locale_start(locale_kind_client) != 0) {
        char line[300];
        msg_locale_failure_line(line, sizeof line);
        std::fprintf(stderr, "%s\n", line);
        std::fflush(stderr);
        std::exit(-1);
    }
    // 2. The run: its diagnostics go to standard error until a log file is
    // opened; a fatal error ends it through cleanup.
    static run_context run;
    run_begin(run);
    diag_context& diag = run.diag;
    // 3. The run-time trace setting must not reach the support library.
    env_put("SQLIDEBUG", "");
    // 4. Character tables under DBNLS.
    nls_ctype_setup();
    // 5. QUARNDIR, TMP, DBANSIWARN, DELIMIDENT.
    read_environment(run.settings);
    // 6. Every message text, before anything can be reported.
    if (int failed = preload_messages()) {
        if (kit_known)
            report_preload_failure(failed);
        else
            std::printf(kit_dir_missing_text, program_name);
        std::fflush(stdout);
        std::exit(1);
    }
    // 7. The keyword table of the scanner.
    if (keywords_build() != 0) diag_fatal(diag, 2, msg(dm_out_of_memory), nullptr, nullptr);
    // 8. Options and file names.
    parse_options(run, argc, argv);
    // 9. From here on an interrupt cleans up.
    install_interrupt_handler();
    // 10. Work file 1, created now so that its name stays ours.
    make_work_file_1(run);
    // 11. The log file, when asked for.
    open_log_file(run);
    // 12-15. The passes, the summary, cleanup and the status.
    run.failed = run_passes(run);
    diag_summary(diag);
    cleanup(run);
    std::exit(diag.error_count > 0 ? 1 : 0);
}

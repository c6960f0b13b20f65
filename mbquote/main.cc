// mbquote: rewrites ".c" files in place so that multibyte characters inside
// string literals (and, with -comm, comments) become octal escapes. This
// file holds main(): start-up, the options and the walk over the files.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mbquote/filter.h"
#include "mbquote/messages.h"
#include "mbquote/quote_file.h"
#include "mbquote/rewrite.h"
#include "support/kitdir.h"
#include "support/locale.h"
#include "support/msg.h"
#include "support/text.h"

int main(int argc, char** argv) {
    // Without QUARNDIR, the kit tree this program was started from; with
    // neither, no message can be read, and the user learns what to set.
    if (!kit_dir_locate()) std::fprintf(stderr, kit_dir_missing_text, "mbquote");
    if (locale_start(locale_kind_client) != 0) {
        char line[300];
        msg_locale_failure_line(line, sizeof line);
        std::fprintf(stderr, "%s\n", line);
        std::fflush(stderr);
        return 1;
    }
    if (argc <= 1) {
        const char* self = path_last_component(argc > 0 ? argv[0] : "mbquote");
        mbq_error(mbq_usage, self, self);
        return -1;
    }
    // A file grown past the size limit fails its write, which is reported
    // and leaves the file as it was, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rewrite_remove_on_signals();
    int status = 0;
    filter_settings settings;
    ls_locale* loc = client_locale();
    settings.locale = loc != nullptr && !loc->single_byte ? loc : nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-') {
            if (std::strcmp(arg, "-all") == 0) {
                settings.quote_all = true;
                mbq_progress(mbq_opt_all);
            } else if (std::strcmp(arg, "-comm") == 0) {
                settings.comments = true;
                mbq_progress(mbq_opt_comm);
            } else if (std::strcmp(arg, "-v") == 0) {
                mbq_verbose = true;
                mbq_progress(mbq_opt_verbose);
            } else {
                mbq_progress(mbq_opt_unknown, arg);
                // An option that reads like a file name would otherwise
                // leave that file untouched without a word.
                if (is_c_file_name(arg)) {
                    mbq_error(mbq_option_not_file, arg, arg);
                    status = -1;
                }
            }
            continue;
        }
        if (!is_c_file_name(arg)) continue;
        switch (quote_file(settings, arg)) {
        case quote_done:
            break;
        case quote_backup_failed:
        case quote_open_failed:
            mbq_error(mbq_cannot_open, arg);
            return -1;
        case quote_filter_failed:
            mbq_error(mbq_filter_failed, arg);
            return -1;
        }
    }
    return status;
}

// The run's results under temporary names; see result_files.h.
#include "dunlin/driver/result_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dunlin/base/diag.h"
#include "dunlin/driver/signals.h"
#include "dunlin/driver/work_files.h"

namespace {

// The mode a file created by a plain open for writing would get.
mode_t new_file_mode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// Creates the temporary file into temp; its descriptor, or -1 (temp empty).
int make_temp(const char* name, char* temp) {
    char candidate[result_temp_size];
    int n = std::snprintf(candidate, sizeof candidate, "%s.XXXXXX", name);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof candidate) return -1;
    // Held off meanwhile: the handler sees either no name or one whose file
    // is this run's.
    signals_hold(true);
    int fd = ::mkstemp(candidate);
    if (fd >= 0) std::memcpy(temp, candidate, sizeof candidate);
    signals_hold(false);
    return fd;
}

// True when the name may not be replaced: it is the input file, or a plain
// file that the user may not write (just as opening it for writing would
// fail). A name that is not there (the usual case) costs one look-up.
bool kept_file(const char* name, const char* input) {
    struct stat st;
    if (::lstat(name, &st) != 0) return false;
    if (file_same(name, input)) return true;
    return S_ISREG(st.st_mode) && ::access(name, W_OK) != 0;
}

} // namespace

std::FILE* result_open(const char* name, char* temp, const char* input) {
    temp[0] = '\0';
    if (kept_file(name, input)) return nullptr;
    int fd = make_temp(name, temp);
    if (fd < 0) return nullptr;
    std::FILE* stream = nullptr;
    if (::fchmod(fd, new_file_mode()) == 0) stream = ::fdopen(fd, "w");
    if (stream == nullptr) {
        ::close(fd);
        result_discard(temp);
    }
    return stream;
}

int result_commit(diag_context& diag, char* temp, const char* name, const char* input) {
    signals_hold(true);
    // Checked again at the move: the name may have been linked meanwhile.
    bool moved = !file_same(name, input) && ::rename(temp, name) == 0;
    if (moved) temp[0] = '\0';
    signals_hold(false);
    if (moved) return 0;
    result_discard(temp);
    diag_error_plain(diag, msg(dm_cannot_create), name);
    return 1;
}

void result_discard(char* temp) {
    signals_hold(true);
    file_remove(temp);
    temp[0] = '\0';
    signals_hold(false);
}

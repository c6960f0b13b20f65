// Rewriting a file in place without loss on Windows; see rewrite.h. The
// original is opened and locked (a byte-range lock over the whole file,
// which another run asks for too); the new text is written to a temporary
// file beside it, flushed to the disk, and then ReplaceFile puts it under
// the file's name while the original takes the backup name, replacing an
// earlier backup in the same step. The file keeps its attributes; Windows
// has no owner to carry over.
#include "mbquote/rewrite.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGBREAK};

// The temporary file being written, for the signal handler; "" when none.
char unfinished[4096];

void set_unfinished(const char* name) {
    std::size_t n = std::strlen(name);
    if (n >= sizeof unfinished) n = 0; // too long to remember: left behind
    std::memcpy(unfinished, name, n);
    unfinished[n] = '\0';
}

// The C runtime resets the handler before it runs, so raising the signal
// again ends the process as the signal would have.
void on_ending_signal(int number) {
    if (unfinished[0] != '\0') DeleteFileA(unfinished);
    std::raise(number);
}

int error_of(DWORD e) {
    switch (e) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
        return ENOMEM;
    case ERROR_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

HANDLE os_open_original(const char* name) {
    return CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool os_lock(HANDLE h) {
    OVERLAPPED at;
    std::memset(&at, 0, sizeof at);
    return LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                      &at) != FALSE;
}

bool os_replace(const char* name, const char* temp, const char* backup) {
    return ReplaceFileA(name, temp, backup, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr) != FALSE;
}

void close_fd(file_rewrite* rw) {
    if (rw->fd >= 0) _close(rw->fd); // closes the handle, which releases the lock
    rw->fd = -1;
}

} // namespace

rewrite_result rewrite_begin(file_rewrite* rw, const char* name, const char* backup) {
    rw->name = name;
    rw->backup = backup;
    HANDLE h = os_open_original(name);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD e = GetLastError();
        // A directory cannot be opened as a file.
        DWORD attributes = GetFileAttributesA(name);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return rewrite_not_regular;
        rw->error = error_of(e);
        return rewrite_cannot_open;
    }
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        return rewrite_not_regular;
    }
    rw->fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_TEXT);
    if (rw->fd < 0) {
        rw->error = errno;
        CloseHandle(h);
        return rewrite_cannot_open;
    }
    if (fstat(rw->fd, &rw->original) != 0) {
        rw->error = errno;
        return rewrite_cannot_open;
    }
    if (!os_lock(h)) {
        rw->error = EWOULDBLOCK;
        return rewrite_busy;
    }
    return rewrite_ok;
}

std::FILE* rewrite_input(file_rewrite* rw) {
    int copy = _dup(rw->fd);
    if (copy < 0) return nullptr;
    std::FILE* in = _fdopen(copy, "r");
    if (in == nullptr) _close(copy);
    return in;
}

rewrite_result rewrite_output(file_rewrite* rw) {
    std::string candidate = rw->name + ".XXXXXX";
    int fd = mkstemp(&candidate[0]);
    if (fd < 0) {
        rw->error = errno;
        return rewrite_cannot_make;
    }
    set_unfinished(candidate.c_str());
    rw->temp = candidate;
    // A text file, as the original was read.
    _setmode(fd, _O_TEXT);
    if ((rw->out = _fdopen(fd, "w")) == nullptr) {
        rw->error = errno;
        _close(fd);
        return rewrite_cannot_make;
    }
    return rewrite_ok;
}

rewrite_result rewrite_commit(file_rewrite* rw) {
    std::FILE* out = rw->out;
    rw->out = nullptr;
    errno = 0;
    bool written = std::fflush(out) == 0 && _commit(_fileno(out)) == 0;
    if (!written) rw->error = errno != 0 ? errno : EIO;
    if (std::fclose(out) != 0 && written) {
        written = false;
        rw->error = errno != 0 ? errno : EIO;
    }
    if (!written) return rewrite_write_failed;
    if (!os_replace(rw->name.c_str(), rw->temp.c_str(), rw->backup.c_str())) {
        DWORD e = GetLastError();
        rw->error = error_of(e);
        // The original stays under its name unless it was moved to the
        // backup and the new text could not follow (then it is put back).
        if (e == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
            MoveFileExA(rw->backup.c_str(), rw->name.c_str(), MOVEFILE_REPLACE_EXISTING);
        return e == ERROR_UNABLE_TO_REMOVE_REPLACED ? rewrite_backup_failed : rewrite_move_failed;
    }
    set_unfinished("");
    rw->temp.clear();
    return rewrite_ok;
}

void rewrite_end(file_rewrite* rw) {
    if (rw->out != nullptr) std::fclose(rw->out);
    rw->out = nullptr;
    if (!rw->temp.empty()) DeleteFileA(rw->temp.c_str());
    set_unfinished("");
    rw->temp.clear();
    close_fd(rw);
}

void rewrite_remove_on_signals() {
    for (int number : ending_signals) {
        void (*old)(int) = std::signal(number, on_ending_signal);
        if (old == SIG_IGN) std::signal(number, SIG_IGN);
    }
}

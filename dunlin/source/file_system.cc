// File-system calls of the passes (POSIX stat, open and fcntl; their
// underscored forms on Windows).
#include "dunlin/source/file_system.h"

#include <sys/stat.h>
#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

// Opens source files by path and returns null for a directory or a failed call; the include
// variant takes regular files only and, on POSIX, checks the descriptor it has opened, not the
// path.
int path_is_source_file(const char* path) {
#if defined(_WIN32)
    struct _stat st;
    return _stat(path, &st) == 0 && !(st.st_mode & _S_IFDIR);
#else
    struct stat st;
    return stat(path, &st) == 0 && !S_ISDIR(st.st_mode);
#endif
}

std::FILE* open_source_file(const char* path) {
    if (!path_is_source_file(path)) return nullptr;
    return std::fopen(path, "r");
}

std::FILE* open_include_file(const char* path) {
#if defined(_WIN32)
    struct _stat st;
    if (_stat(path, &st) != 0 || !(st.st_mode & _S_IFREG)) return nullptr;
    return std::fopen(path, "r");
#else
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the flag is cleared
    // again below, before the stream is made.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    int flags = ::fcntl(fd, F_GETFL);
    std::FILE* stream = nullptr;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flags != -1 &&
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
        stream = ::fdopen(fd, "r");
    // Until fdopen succeeds the descriptor belongs to this function; afterwards fclose on the
    // stream closes it.
    if (stream == nullptr) ::close(fd);
    return stream;
#endif
}

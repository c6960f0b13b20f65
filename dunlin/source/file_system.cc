// File-system calls of the passes (POSIX stat, lstat, access and unlink;
// their underscored forms on Windows).
#include "dunlin/source/file_system.h"

#include <sys/stat.h>
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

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

std::FILE* create_output_file(const char* path) {
    // Only a plain writable file with no other name is replaced: a file that
    // cannot be written is still refused by the open, and a symbolic or hard
    // link is still written through, as a truncating open does.
#if defined(_WIN32)
    struct _stat st;
    if (_stat(path, &st) == 0 && (st.st_mode & _S_IFREG) && _access(path, 2) == 0) _unlink(path);
#else
    struct stat st;
    if (::lstat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
        ::access(path, W_OK) == 0)
        ::unlink(path);
#endif
    return std::fopen(path, "w");
}

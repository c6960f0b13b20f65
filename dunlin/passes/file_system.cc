// File-system calls of the passes (POSIX stat; _stat on Windows).
#include "dunlin/passes/file_system.h"

#include <sys/stat.h>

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

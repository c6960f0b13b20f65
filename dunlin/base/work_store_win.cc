// Work-file contents on Windows; see work_store.h. The C runtime has no
// streams over user functions, so the work files are plain files, created
// as temporary files: the system keeps them in its cache and writes them to
// the disk only when memory runs short, which gives the same effect as the
// memory store of the other platforms.
#include "dunlin/base/work_store.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

std::FILE* work_store_create(const char* path) {
    HANDLE h = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        return nullptr;
    }
    std::FILE* f = _fdopen(fd, "wb");
    if (f == nullptr) {
        _close(fd);
        return nullptr;
    }
    std::setvbuf(f, nullptr, _IOFBF, work_file_buffer);
    return f;
}

std::FILE* work_store_open(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f != nullptr) std::setvbuf(f, nullptr, _IOFBF, work_file_buffer);
    return f;
}

std::size_t work_store_memory() {
    return 0;
}

void work_store_release_all() {}

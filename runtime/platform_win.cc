// File and process services of the runtime on Windows; see platform.h.
#include "runtime/platform.h"

#include <windows.h>

#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

bool platform_file_exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int platform_remove(const std::string& path) {
    return DeleteFileA(path.c_str()) ? 0 : -1;
}

// The directory of sqlrun.dll itself, with "/" as separator.
std::string platform_library_dir() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&platform_library_dir), &self))
        return ".";
    char name[MAX_PATH];
    DWORD n = GetModuleFileNameA(self, name, sizeof name);
    if (n == 0 || n >= sizeof name) return ".";
    std::string p(name, n);
    for (char& c : p)
        if (c == '\\') c = '/';
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

int platform_read_file(const std::string& path, std::string* out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return -1;
    // Only a regular file is read: a device such as CON or NUL has no end
    // of its own to read to.
    struct _stat st;
    if (_fstat(_fileno(f), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        std::fclose(f);
        return -1;
    }
    out->clear();
    char buf[8192];
    size_t n;
    bool failed = false;
    while (!failed && (n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (out->size() + n > platform_read_max)
            failed = true;
        else
            out->append(buf, n);
    }
    // A file that cannot be read (a directory opens, yet reads fail) is
    // an error, not an empty value.
    failed = failed || std::ferror(f) != 0;
    std::fclose(f);
    return failed ? -1 : 0;
}

int platform_write_file(const std::string& path, const char* data, long length, bool append) {
    std::FILE* f = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (f == nullptr) return -1;
    size_t n = length > 0 ? std::fwrite(data, 1, static_cast<size_t>(length), f) : 0;
    int rc = std::fclose(f);
    return (rc == 0 && static_cast<long>(n) == (length > 0 ? length : 0)) ? 0 : -1;
}

int platform_read_fd(int fd, std::string* out) {
    out->clear();
    char buf[8192];
    for (;;) {
        int n = _read(fd, buf, sizeof buf);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (out->size() + static_cast<size_t>(n) > platform_read_max) return -1;
        out->append(buf, static_cast<size_t>(n));
    }
}

int platform_write_fd(int fd, const char* data, long length) {
    long done = 0;
    while (done < length) {
        int n = _write(fd, data + done, static_cast<unsigned>(length - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        done += n;
    }
    return 0;
}

// USERNAME, which Windows sets for every logon.
std::string platform_user_name() {
    const char* u = std::getenv("USERNAME");
    return u ? u : "";
}

void platform_sleep_ms(int ms) {
    Sleep(static_cast<DWORD>(ms > 0 ? ms : 0));
}

namespace {

// The calls of one thread, kept in a fiber-local slot whose callback the
// system runs when the thread ends. The slot holds the list itself, so the
// calls are found without the compiler's thread-local storage, which may
// already be gone by then.
using thread_end_calls = std::vector<std::pair<void (*)(void*), void*>>;

void WINAPI run_thread_end(void* data) {
    auto* calls = static_cast<thread_end_calls*>(data);
    if (calls == nullptr) return;
    for (auto& c : *calls)
        c.first(c.second);
    delete calls;
}

DWORD thread_end_slot() {
    static DWORD slot = FlsAlloc(run_thread_end);
    return slot;
}

} // namespace

void platform_at_thread_end(void (*fn)(void*), void* data) {
    DWORD slot = thread_end_slot();
    if (slot == FLS_OUT_OF_INDEXES) return;
    auto* calls = static_cast<thread_end_calls*>(FlsGetValue(slot));
    if (calls == nullptr) {
        calls = new thread_end_calls;
        FlsSetValue(slot, calls);
    }
    calls->emplace_back(fn, data);
}

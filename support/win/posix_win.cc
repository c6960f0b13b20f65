// The POSIX calls of posix.h over the Windows API.
#include "support/win/posix.h"

#include <windows.h>

#include <cstring>

extern "C" {

// Maps POSIX signal, lock, link, environment and file calls onto the C runtime and Win32, and
// turns their results into POSIX ones: 0, a length or a descriptor for success, -1 for failure,
// null from mkdtemp. The wrappers hold no state; handlers and variables live in the C runtime.
int sigaction(int number, const struct sigaction* action, struct sigaction* old) {
    // The C runtime knows SIGINT, SIGTERM, SIGBREAK and a few others; the
    // rest are accepted and never raised.
    if (number != SIGINT && number != SIGTERM && number != SIGBREAK && number != SIGABRT) {
        if (old != nullptr) std::memset(old, 0, sizeof *old);
        return 0;
    }
    void (*previous)(int);
    if (action != nullptr) {
        previous = signal(number, action->sa_handler);
    } else {
        // signal() cannot just report a handler, so one is installed to learn the old one, which
        // is then put back.
        previous = signal(number, SIG_IGN);
        if (previous != SIG_ERR) signal(number, previous);
    }
    if (previous == SIG_ERR) return -1;
    if (old != nullptr) {
        std::memset(old, 0, sizeof *old);
        old->sa_handler = previous;
    }
    return 0;
}

int flock(int fd, int operation) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE) return -1;
    OVERLAPPED at;
    std::memset(&at, 0, sizeof at);
    // Unlocking must name the same range that was locked: offset 0, greatest length. LOCK_SH sets
    // no flag, because LockFileEx locks shared by default.
    if (operation & LOCK_UN) return UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &at) ? 0 : -1;
    DWORD flags = 0;
    if (operation & LOCK_EX) flags |= LOCKFILE_EXCLUSIVE_LOCK;
    if (operation & LOCK_NB) flags |= LOCKFILE_FAIL_IMMEDIATELY;
    return LockFileEx(h, flags, 0, MAXDWORD, MAXDWORD, &at) ? 0 : -1;
}

int link(const char* existing, const char* name) {
    // CreateHardLinkA takes the new name first, the reverse of link.
    return CreateHardLinkA(name, existing, nullptr) ? 0 : -1;
}

ssize_t readlink(const char* path, char* buffer, size_t size) {
    if (std::strcmp(path, "/proc/self/exe") != 0 || size == 0) return -1;
    DWORD n = GetModuleFileNameA(nullptr, buffer, static_cast<DWORD>(size));
    // A truncated path returns n equal to size, so it counts as failure.
    if (n == 0 || n >= size) return -1;
    for (DWORD i = 0; i < n; ++i)
        if (buffer[i] == '\\') buffer[i] = '/';
    return static_cast<ssize_t>(n);
}

int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && getenv(name) != nullptr) return 0;
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

int unsetenv(const char* name) {
    // An empty value makes _putenv_s remove the variable.
    return _putenv_s(name, "") == 0 ? 0 : -1;
}

namespace {
bool os_file_id(const char* name, BY_HANDLE_FILE_INFORMATION* info) {
    // Access 0 is enough to query the identity, and backup semantics lets directories be opened
    // too.
    HANDLE h = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = GetFileInformationByHandle(h, info) != FALSE;
    CloseHandle(h);
    return ok;
}
} // namespace

int kit_same_file(const char* a, const char* b) {
    BY_HANDLE_FILE_INFORMATION ia, ib;
    return os_file_id(a, &ia) && os_file_id(b, &ib) &&
           ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

#undef mkstemp
int kit_mkstemp(char* name_template) {
    // With the macro undefined above, this reaches the runtime's mkstemp instead of calling
    // itself.
    int fd = mkstemp(name_template);
    if (fd >= 0) _setmode(fd, _O_TEXT);
    return fd;
}

// The name is made unique by the C runtime's mkstemp, whose file is then
// replaced by the directory.
char* mkdtemp(char* name_template) {
    int fd = mkstemp(name_template);
    if (fd < 0) return nullptr;
    // Windows will not delete the file while this descriptor is open.
    _close(fd);
    if (_unlink(name_template) != 0 || _mkdir(name_template) != 0) return nullptr;
    return name_template;
}

int kit_rename(const char* from, const char* to) {
    // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails.
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) ? 0 : -1;
}
}

// POSIX versions of the runtime's operating-system calls.
#include "runtime/platform.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

bool platform_file_exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int platform_remove(const std::string& path) {
    return unlink(path.c_str()) == 0 ? 0 : -1;
}

std::string platform_library_dir() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&platform_library_dir), &info) == 0 ||
        info.dli_fname == nullptr)
        return ".";
    std::string p = info.dli_fname;
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

int platform_read_file(const std::string& path, std::string* out) {
    // Opened without waiting, and read only when it is a regular file: a
    // FIFO would block the open until a writer came, and a device such as
    // /dev/zero or a terminal has no end to read to.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    int rc = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? platform_read_fd(fd, out) : -1;
    close(fd);
    return rc;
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
        ssize_t n = read(fd, buf, sizeof buf);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // A value's length is an int: a source longer than that is refused
        // rather than read until memory runs out.
        if (out->size() + static_cast<size_t>(n) > platform_read_max) return -1;
        out->append(buf, static_cast<size_t>(n));
    }
}

int platform_write_fd(int fd, const char* data, long length) {
    long done = 0;
    while (done < length) {
        ssize_t n = write(fd, data + done, static_cast<size_t>(length - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        done += n;
    }
    return 0;
}

std::string platform_user_name() {
    const char* u = std::getenv("USER");
    if (u == nullptr || *u == '\0') u = std::getenv("LOGNAME");
    return u ? u : "";
}

void platform_sleep_ms(int ms) {
    struct timespec ts;
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = (ms % 1000) * 1000000L;
    nanosleep(&ts, nullptr);
}

namespace {

// The calls a thread asked for, made by its destructor at thread end.
struct thread_end_calls {
    std::vector<std::pair<void (*)(void*), void*>> calls;
    ~thread_end_calls() {
        for (auto& c : calls)
            c.first(c.second);
    }
};

thread_local thread_end_calls thread_end;

} // namespace

void platform_at_thread_end(void (*fn)(void*), void* data) {
    thread_end.calls.emplace_back(fn, data);
}

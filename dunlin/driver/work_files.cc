// Work-file names and the driver's file-system calls; see work_files.h.
#include "dunlin/driver/work_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Start of the last component: after a drive prefix and the last separator.
std::size_t last_component_start(const char* name) {
    std::size_t start = (name[0] != '\0' && name[1] == ':') ? 2 : 0;
    for (std::size_t k = start; name[k] != '\0'; ++k)
        if (name[k] == '/' || name[k] == '\\') start = k + 1;
    return start;
}

// Fills the candidate; *letters and *count get the offset and length of the
// run of "a" that replaced the template's "N" run (count 0 when none).
int fill_candidate(const char* dir, const char* templ, long pid, char* buffer, std::size_t size,
                   std::size_t* letters, std::size_t* count) {
    *letters = 0;
    *count = 0;
    const char* d = dir != nullptr ? dir : "";
    std::size_t nd = std::strlen(d);
    // A directory that ends in a separator does not get a second one.
    if (nd > 0 && (d[nd - 1] == '/' || d[nd - 1] == '\\') && (templ[0] == '/' || templ[0] == '\\'))
        ++templ;
    std::size_t nt = std::strlen(templ);
    if (size == 0 || nd + nt >= size) {
        if (size > 0) buffer[0] = '\0';
        return -2;
    }
    std::memcpy(buffer, d, nd);
    std::memcpy(buffer + nd, templ, nt + 1);
    char* p = std::strchr(buffer + last_component_start(buffer), 'N');
    if (p == nullptr) return 0;
    *letters = static_cast<std::size_t>(p - buffer);
    while (*p == 'N') {
        *p++ = 'a';
        ++*count;
    }
    char* x_begin = p;
    while (*p == 'X')
        ++p;
    // Digits of the id from the right end of the run; "0" where none are left.
    unsigned long id = pid < 0 ? 0UL : static_cast<unsigned long>(pid);
    for (char* q = p; q > x_begin;) {
        *--q = static_cast<char>('0' + id % 10);
        id /= 10;
    }
    return 0;
}

} // namespace

int temp_name_candidate(const char* dir, const char* templ, long pid, char* buffer,
                        std::size_t size) {
    std::size_t letters, count;
    return fill_candidate(dir, templ, pid, buffer, size, &letters, &count);
}

int make_temp_name(const char* dir, const char* templ, char* buffer, std::size_t size,
                   const char* after) {
    std::size_t at, count;
    if (fill_candidate(dir, templ, process_id(), buffer, size, &at, &count) != 0) return -2;
    // The odometer turns the last two letters of the run (one when the
    // template has a single "N").
    char* right = count > 0 ? buffer + at + count - 1 : nullptr;
    char* left = count > 1 ? right - 1 : nullptr;
    auto step = [&] {
        if (right == nullptr) return false;
        if (*right != 'z') {
            ++*right;
        } else if (left != nullptr && *left != 'z') {
            *right = 'a';
            ++*left;
        } else {
            return false;
        }
        return true;
    };
    // A name of the same form as the candidate (it differs in the letter
    // run at most) is where the last search stopped.
    if (after != nullptr && count > 0 && std::strlen(after) == std::strlen(buffer) &&
        std::memcmp(after, buffer, at) == 0 &&
        std::strcmp(after + at + count, buffer + at + count) == 0) {
        std::memcpy(buffer + at, after + at, count);
        if (!step()) return -1;
    }
    for (;;) {
        int made = file_create_exclusive(buffer);
        if (made == 0) return 0;
        if (made < 0) return -2;
        if (!step()) return -1;
    }
}

int file_create_exclusive(const char* name) {
    int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    return errno == EEXIST ? 1 : -1;
}

void file_remove(const char* name) {
    if (name != nullptr && name[0] != '\0') ::unlink(name);
}

bool file_exists(const char* name) {
    struct stat st;
    return name != nullptr && name[0] != '\0' && ::stat(name, &st) == 0;
}

bool file_same(const char* a, const char* b) {
#ifdef _WIN32
    return a != nullptr && b != nullptr && kit_same_file(a, b);
#endif
    struct stat sa, sb;
    return a != nullptr && b != nullptr && ::stat(a, &sa) == 0 && ::stat(b, &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

long process_id() {
    return static_cast<long>(::getpid());
}

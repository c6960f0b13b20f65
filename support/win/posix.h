// The few POSIX calls the kit's programs make, in the forms the Windows C
// runtime offers them or over the Windows API (posix_win.cc). Included
// before every source of the Windows build (cmake/windows), so the sources
// keep one text for both platforms. Where Windows has no such thing
// (signal masks, ownership, non-blocking opens) the call does nothing and
// succeeds.
#pragma once
#ifdef _WIN32

// localtime_r and gmtime_r of the C runtime's headers.
#ifndef _POSIX_THREAD_SAFE_FUNCTIONS
#define _POSIX_THREAD_SAFE_FUNCTIONS 200112L
#endif

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#ifdef __cplusplus
#include <cstdio>
extern "C" {
#endif

typedef int uid_t;
typedef int gid_t;
typedef unsigned long sigset_t;

// Signals the console never raises; handlers set for them are kept but
// never run.
#ifndef SIGHUP
#define SIGHUP 1
#endif
#ifndef SIGXFSZ
#define SIGXFSZ 25
#endif
#define SIG_BLOCK 0
#define SIG_UNBLOCK 1
#define SIG_SETMASK 2
#define SA_RESETHAND 0x80000000

struct sigaction {
    void (*sa_handler)(int);
    sigset_t sa_mask;
    int sa_flags;
};
int sigaction(int number, const struct sigaction* action, struct sigaction* old);
static inline int sigemptyset(sigset_t* set) {
    *set = 0;
    return 0;
}
static inline int sigaddset(sigset_t* set, int number) {
    *set |= 1UL << (number & 31);
    return 0;
}
static inline int sigprocmask(int how, const sigset_t* set, sigset_t* old) {
    (void)how;
    (void)set;
    if (old) *old = 0;
    return 0;
}

#define O_NONBLOCK 0
#define O_CLOEXEC 0
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#define F_GETFL 3
#define F_SETFL 4
static inline int fcntl(int fd, int command, ...) {
    (void)fd;
    (void)command;
    return 0;
}

#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8
int flock(int fd, int operation);

#ifndef S_ISLNK
#define S_ISLNK(m) 0
#endif
static inline int lstat(const char* path, struct stat* st) {
    return stat(path, st);
}
static inline int fchmod(int fd, int mode) {
    (void)fd;
    (void)mode;
    return 0;
}
static inline int fchown(int fd, uid_t owner, gid_t group) {
    (void)fd;
    (void)owner;
    (void)group;
    return 0;
}
static inline uid_t getuid(void) {
    return 0;
}
static inline int fsync(int fd) {
    return _commit(fd);
}
#define getc_unlocked(stream) _getc_nolock(stream)
#define putc_unlocked(c, stream) _putc_nolock(c, stream)

int link(const char* existing, const char* name);
// Only "/proc/self/exe": the program's own path, with "/" as separator.
ssize_t readlink(const char* path, char* buffer, size_t size);
int setenv(const char* name, const char* value, int overwrite);
int unsetenv(const char* name);
// rename that replaces an existing file, as POSIX rename does.
int kit_rename(const char* from, const char* to);
// The files that mkstemp makes are the programs' outputs, which are text
// files on Windows: their descriptors are in text mode.
int kit_mkstemp(char* name_template);
// A directory of its own, named from a template ending in "XXXXXX".
char* mkdtemp(char* name_template);
// Whether two names lead to the same file (the stat of the C runtime has
// no file number to compare).
int kit_same_file(const char* a, const char* b);

#ifdef __cplusplus
}
namespace std {
using ::kit_rename;
}
// mkdir with POSIX's mode, which Windows does not keep.
static inline int mkdir(const char* path, int mode) {
    (void)mode;
    return _mkdir(path);
}
#endif
#define rename kit_rename
#define mkstemp kit_mkstemp

#endif

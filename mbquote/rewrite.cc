// Rewriting a file in place without loss; see rewrite.h.
#include "mbquote/rewrite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// Attempts at opening a file that another run has just replaced.
constexpr int open_attempts = 3;
// Attempts at finding a free name for the second link of the original.
constexpr int link_attempts = 100;

// The signals that end a run: the unfinished new text is removed first.
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary file being written, for the signal handler; "" when none.
// Set and cleared only while the signals are held off.
char unfinished[4096];

void hold_signals(bool hold) {
    sigset_t set;
    sigemptyset(&set);
    for (int number : ending_signals)
        sigaddset(&set, number);
    sigprocmask(hold ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

void set_unfinished(const char* name) {
    std::size_t n = std::strlen(name);
    if (n >= sizeof unfinished) n = 0; // too long to remember: left behind
    std::memcpy(unfinished, name, n);
    unfinished[n] = '\0';
}

// Removes the unfinished file, then ends the process by the signal's own
// action (the handler is reset on entry; the signal waits for its return).
void on_ending_signal(int number) {
    if (unfinished[0] != '\0') ::unlink(unfinished);
    ::raise(number);
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens name without waiting (a FIFO would wait for a writer) and checks
// what the descriptor refers to, so nothing can be put in between.
rewrite_result open_checked(file_rewrite* rw) {
    rw->fd = ::open(rw->name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (rw->fd < 0) {
        rw->error = errno;
        return rewrite_cannot_open;
    }
    if (::fstat(rw->fd, &rw->original) != 0) {
        rw->error = errno;
        return rewrite_cannot_open;
    }
    if (!S_ISREG(rw->original.st_mode)) return rewrite_not_regular;
    int flags = ::fcntl(rw->fd, F_GETFL);
    if (flags == -1 || ::fcntl(rw->fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        rw->error = errno;
        return rewrite_cannot_open;
    }
    return rewrite_ok;
}

void close_fd(file_rewrite* rw) {
    if (rw->fd >= 0) ::close(rw->fd);
    rw->fd = -1;
}

// Gives the original a second name beside the backup and moves that name
// onto the backup, so the old backup is replaced in one step and the file
// keeps its name and text throughout. Where the file system has no hard
// links the original is renamed to the backup instead.
bool link_backup(file_rewrite* rw, bool* renamed) {
    *renamed = false;
    for (int k = 0; k < link_attempts; ++k) {
        std::string second =
            rw->backup + "." + std::to_string(::getpid()) + "." + std::to_string(k);
        if (::link(rw->name.c_str(), second.c_str()) == 0) {
            if (::rename(second.c_str(), rw->backup.c_str()) == 0) return true;
            rw->error = errno;
            ::unlink(second.c_str());
            return false;
        }
        if (errno == EEXIST) continue;
        if (errno == EPERM || errno == ENOTSUP || errno == EMLINK || errno == EOPNOTSUPP) break;
        rw->error = errno;
        return false;
    }
    if (::rename(rw->name.c_str(), rw->backup.c_str()) != 0) {
        rw->error = errno;
        return false;
    }
    *renamed = true;
    return true;
}

// Gives the new file the original's owner and group where that is allowed;
// a user who may not give files away keeps it as his own, with the
// original's group where he may.
void copy_owner(int fd, const struct stat& st) {
    if (::fchown(fd, st.st_uid, st.st_gid) == 0) return;
    int group_kept = ::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    (void)group_kept;
}

} // namespace

rewrite_result rewrite_begin(file_rewrite* rw, const char* name, const char* backup) {
    rw->name = name;
    rw->backup = backup;
    for (int attempt = 0; attempt < open_attempts; ++attempt) {
        rewrite_result r = open_checked(rw);
        if (r != rewrite_ok) return r;
        if (::flock(rw->fd, LOCK_EX | LOCK_NB) != 0) {
            rw->error = errno;
            return errno == EWOULDBLOCK ? rewrite_busy : rewrite_cannot_open;
        }
        // The lock is the file's only while the name still leads to it: a
        // run that held it may have put its new text in place meanwhile.
        struct stat now;
        if (::stat(name, &now) == 0 && same_file(now, rw->original)) return rewrite_ok;
        close_fd(rw);
    }
    return rewrite_busy;
}

std::FILE* rewrite_input(file_rewrite* rw) {
    int copy = ::dup(rw->fd);
    if (copy < 0) return nullptr;
    std::FILE* in = ::fdopen(copy, "r");
    if (in == nullptr) ::close(copy);
    return in;
}

rewrite_result rewrite_output(file_rewrite* rw) {
    std::string candidate = rw->name + ".XXXXXX";
    hold_signals(true);
    int fd = ::mkstemp(&candidate[0]);
    if (fd >= 0) set_unfinished(candidate.c_str());
    hold_signals(false);
    if (fd < 0) {
        rw->error = errno;
        return rewrite_cannot_make;
    }
    rw->temp = candidate;
    // The owner first: a change of owner may clear the set-id bits.
    copy_owner(fd, rw->original);
    if (::fchmod(fd, rw->original.st_mode & 07777) != 0 ||
        (rw->out = ::fdopen(fd, "w")) == nullptr) {
        rw->error = errno;
        ::close(fd);
        return rewrite_cannot_make;
    }
    return rewrite_ok;
}

rewrite_result rewrite_commit(file_rewrite* rw) {
    std::FILE* out = rw->out;
    rw->out = nullptr;
    errno = 0;
    bool written = std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0;
    if (!written) rw->error = errno != 0 ? errno : EIO;
    if (std::fclose(out) != 0 && written) {
        written = false;
        rw->error = errno != 0 ? errno : EIO;
    }
    if (!written) return rewrite_write_failed;
    bool renamed = false;
    if (!link_backup(rw, &renamed)) return rewrite_backup_failed;
    hold_signals(true);
    bool moved = ::rename(rw->temp.c_str(), rw->name.c_str()) == 0;
    if (moved) set_unfinished("");
    hold_signals(false);
    if (!moved) {
        rw->error = errno;
        // The original goes back under its own name.
        if (renamed) ::rename(rw->backup.c_str(), rw->name.c_str());
        return rewrite_move_failed;
    }
    rw->temp.clear();
    return rewrite_ok;
}

void rewrite_end(file_rewrite* rw) {
    if (rw->out != nullptr) std::fclose(rw->out);
    rw->out = nullptr;
    hold_signals(true);
    if (!rw->temp.empty()) ::unlink(rw->temp.c_str());
    set_unfinished("");
    hold_signals(false);
    rw->temp.clear();
    close_fd(rw); // closing the descriptor releases the lock
}

void rewrite_remove_on_signals() {
    for (int number : ending_signals) {
        struct sigaction old;
        if (sigaction(number, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = on_ending_signal;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(number, &action, nullptr);
    }
}

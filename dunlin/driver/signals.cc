// The run-ending signals; see signals.h.
#include "dunlin/driver/signals.h"

#include <csignal>
#include <cstring>

namespace {

constexpr int run_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};

bool is_ignored(int number) {
    struct sigaction old;
    // A null new action only queries the current one; if the query fails, the signal counts as not
    // ignored.
    if (sigaction(number, nullptr, &old) != 0) return false;
    return old.sa_handler == SIG_IGN;
}

void set_handler(int number, void (*handler)(int)) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // The handler ends the process: the other signals of the set wait.
    for (int other : run_signals)
        sigaddset(&action.sa_mask, other);
    sigaction(number, &action, nullptr);
}

} // namespace

void signals_install(void (*handler)(int)) {
    for (int number : run_signals)
        if (!is_ignored(number)) set_handler(number, handler);
}

void signals_ignore() {
    for (int number : run_signals)
        set_handler(number, SIG_IGN);
}

void signals_hold(bool hold) {
    sigset_t set;
    sigemptyset(&set);
    for (int number : run_signals)
        sigaddset(&set, number);
    // Only this set changes in the process's signal mask. A signal that arrives while held stays
    // pending and is delivered on release. Holds do not nest: after two calls with true, one with
    // false lets the signals through.
    sigprocmask(hold ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

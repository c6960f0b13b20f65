// The lock a connection's calls take one at a time: one atomic exchange to
// take it and one to give it back while no other thread wants it, a mutex
// and condition variable only for a thread that must wait.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

class call_mutex {
  public:
    void lock() {
        int free = 0;
        if (!state_.compare_exchange_strong(free, held, std::memory_order_acquire,
                                            std::memory_order_relaxed))
            wait();
    }
    void unlock() {
        if (state_.exchange(0, std::memory_order_release) == wanted) wake();
    }

  private:
    // 0 free, else held, and wanted when a thread may be waiting.
    enum : int { held = 1, wanted = 2 };
    void wait() {
        std::unique_lock<std::mutex> g(m_);
        // Taken as wanted, as another may still wait behind this thread.
        // The owner gives the lock back and then wakes under m_, which this
        // thread holds from the exchange until it waits: no wake is lost.
        while (state_.exchange(wanted, std::memory_order_acquire) != 0)
            cv_.wait(g);
    }
    void wake() {
        std::lock_guard<std::mutex> g(m_);
        cv_.notify_one();
    }
    std::atomic<int> state_{0};
    std::mutex m_;
    std::condition_variable cv_;
};

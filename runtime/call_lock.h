// The lock a connection's calls take, one call at a time. Nearly every
// taking finds it free, so that case is one atomic exchange each way, made
// inline; a call that finds it held waits on a condition variable until
// the holder lets go.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

class call_lock {
  public:
    void lock() {
        int expected = 0;
        if (!state_.compare_exchange_strong(expected, 1, std::memory_order_acquire,
                                            std::memory_order_relaxed))
            wait();
    }
    void unlock() {
        // 2: some call may be waiting.
        if (state_.exchange(0, std::memory_order_release) == 2) wake();
    }

  private:
    // A waiter marks the lock 2 (held, waited for) under m_ before it waits,
    // and the holder that finds the mark takes m_ before it wakes one, so
    // the waking cannot come between a waiter's mark and its wait.
    void wait() {
        std::unique_lock<std::mutex> g(m_);
        while (state_.exchange(2, std::memory_order_acquire) != 0)
            cv_.wait(g);
    }
    void wake() {
        std::lock_guard<std::mutex> g(m_);
        cv_.notify_one();
    }
    std::atomic<int> state_{0}; // 0 free, 1 held, 2 held and perhaps waited for
    std::mutex m_;
    std::condition_variable cv_;
};

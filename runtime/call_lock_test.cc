// The connection's call lock: one holder at a time however many threads
// take it, and every waiter gets it in the end (a lost wake-up would hang).
#include "runtime/call_lock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(CallLock, OneHolderAtATimeAndEveryWaiterServed) {
    call_lock lock;
    long total = 0;
    int inside = 0;
    bool overlapped = false;
    const int threads = 8, rounds = 20000;
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; w++)
        workers.emplace_back([&] {
            for (int i = 0; i < rounds; i++) {
                lock.lock();
                if (++inside != 1) overlapped = true;
                total++;
                // Now and then the holder lets the others pile up behind it.
                if (i % 512 == 0) std::this_thread::yield();
                inside--;
                lock.unlock();
            }
        });
    for (auto& t : workers)
        t.join();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(total, static_cast<long>(threads) * rounds);
    // Free again: an uncontended take and release.
    lock.lock();
    lock.unlock();
}

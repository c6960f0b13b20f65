// The connection's call lock: threads that take it by turns, many at once
// and each many times, never overlap and all get through.
#include "runtime/call_mutex.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(CallMutex, ThreadsTakeItOneAtATime) {
    call_mutex m;
    long count = 0; // only touched under the lock
    int inside = 0; // threads in the locked part: never more than one
    bool overlap = false;
    const int threads = 8, turns = 20000;
    std::vector<std::thread> all;
    for (int i = 0; i < threads; i++)
        all.emplace_back([&] {
            for (int k = 0; k < turns; k++) {
                m.lock();
                if (++inside != 1) overlap = true;
                count++;
                // Now and then the lock is held a while, so that others wait.
                if (k % 1000 == 0) std::this_thread::yield();
                inside--;
                m.unlock();
            }
        });
    for (auto& t : all)
        t.join();
    EXPECT_FALSE(overlap);
    EXPECT_EQ(count, static_cast<long>(threads) * turns);
}

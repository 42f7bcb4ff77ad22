#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Utilities/Storage/Mutex.h"

using Orvo::CAutoLock;
using Orvo::Mutex;

TEST(MutexTest, OwnerMayLockAgainAndOthersGetItAfterTheLastUnlock) {
    Mutex mutex;
    mutex.Lock();
    {
        CAutoLock again(&mutex);
    }
    mutex.Unlock();

    bool otherThreadGotIt = false;
    std::thread other([&] {
        CAutoLock lock(&mutex);
        otherThreadGotIt = true;
    });
    other.join();
    EXPECT_TRUE(otherThreadGotIt);
}

TEST(MutexTest, ScopedLocksKeepConcurrentUpdatesWhole) {
    Mutex mutex;
    long counter = 0;  // deliberately not atomic: only the lock protects it
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                CAutoLock lock(&mutex);
                ++counter;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(counter, long(kThreads) * kRounds);
}

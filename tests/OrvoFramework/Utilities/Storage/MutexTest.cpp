#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Utilities/Storage/Mutex.h"

using Orvo::CAutoLock;
using Orvo::Mutex;

// The other thread notes, the moment it holds the lock, whether the owner had given up its last level by
// then. It is left waiting a while at each level, so a lock released too early is caught in the act.
TEST(MutexTest, OwnerMayLockAgainAndOthersGetItAfterTheLastUnlock) {
    Mutex mutex;
    std::atomic<int> ownerLevels{0};
    std::atomic<bool> otherIsWaiting{false};
    int levelsSeenByOther = -1;
    mutex.Lock();
    ++ownerLevels;
    std::thread other;
    {
        CAutoLock again(&mutex);
        ++ownerLevels;
        other = std::thread([&] {
            otherIsWaiting = true;
            CAutoLock lock(&mutex);
            levelsSeenByOther = ownerLevels;
        });
        while (!otherIsWaiting) {
            std::this_thread::yield();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        --ownerLevels;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    --ownerLevels;
    mutex.Unlock();
    other.join();
    EXPECT_EQ(levelsSeenByOther, 0);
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

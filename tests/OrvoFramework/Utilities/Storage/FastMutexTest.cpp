/*
 * Tests FastMutex through its lock word: 0 when free, 1 when held, 2 when held with a sleeping
 * contender. A contender must stay out until the holder unlocks, and the word must return to 0
 * afterwards. Four threads that increment a plain counter under FastMutexLock must lose no update.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Utilities/Storage/FastMutex.h"

using Orvo::FastMutex;
using Orvo::FastMutexLock;

namespace {

// Waits (without a tight deadline) until the lock word shows a sleeper.
bool WaitForLockWord(const FastMutex& mutex, int32_t expected) {
    // The 60-second limit only stops a hang. Returning false lets ASSERT_TRUE fail the test rather
    // than block forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (mutex.GetLockWord() != expected) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

}  // namespace

TEST(FastMutexTest, UncontendedLockAndUnlockLeaveTheWordFree) {
    FastMutex mutex;
    mutex.Lock();
    EXPECT_EQ(mutex.GetLockWord(), 1);
    mutex.Unlock();
    EXPECT_EQ(mutex.GetLockWord(), 0);
}

TEST(FastMutexTest, ContenderSleepsUntilTheHolderUnlocks) {
    FastMutex mutex;
    std::atomic<bool> contenderHeldIt{false};
    mutex.Lock();
    std::thread contender([&] {
        FastMutexLock lock(mutex);
        contenderHeldIt = true;
    });
    // A word of 2 shows the contender is asleep on the lock, so it cannot yet have set
    // contenderHeldIt.
    ASSERT_TRUE(WaitForLockWord(mutex, 2));
    EXPECT_FALSE(contenderHeldIt);
    mutex.Unlock();
    contender.join();
    EXPECT_TRUE(contenderHeldIt);
    // The contender's FastMutexLock releases the lock when its scope ends, and with no one left
    // waiting the word is back to 0.
    EXPECT_EQ(mutex.GetLockWord(), 0);
}

TEST(FastMutexTest, ScopedLocksKeepConcurrentUpdatesWhole) {
    FastMutex mutex;
    long counter = 0;  // deliberately not atomic: only the lock protects it
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                FastMutexLock lock(mutex);
                ++counter;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // 4 threads times 20000 rounds is 80000; any lost update gives a smaller number.
    EXPECT_EQ(counter, long(kThreads) * kRounds);
    EXPECT_EQ(mutex.GetLockWord(), 0);
}

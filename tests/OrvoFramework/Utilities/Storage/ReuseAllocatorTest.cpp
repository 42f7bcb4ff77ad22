/*
 * Tests ReuseAllocator, a pool that hands out raw storage for Record objects and takes it back for
 * reuse. Each pool is built with a flag taken from the parameter; the instance is named ThreadSafe
 * when the flag is true. Freed records are reused last in, first out, and new storage is added as
 * needed and counted by GetRecordCount, while GetFreeCount tracks freed records. Free on memory
 * the pool did not hand out leaves both counts unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Utilities/Storage/ReuseAllocator.h"

using namespace Orvo;

namespace {

struct Record {
    // A pointer-sized first member followed by an int, which sets the size and alignment the pool
    // must serve.
    void* vtableLike;
    int value;
};

class ReuseAllocatorTest : public ::testing::TestWithParam<bool> {};

TEST_P(ReuseAllocatorTest, HandsBackTheLastFreedRecordFirst) {
    ReuseAllocator<Record, 4> pool(GetParam());
    void* a = pool.Alloc();
    void* b = pool.Alloc();
    pool.Free(a);
    EXPECT_EQ(pool.Alloc(), a);
    pool.Free(a);
    pool.Free(b);
    // a and b were freed in that order, so b comes back first and then a, leaving both records in
    // use and none free.
    EXPECT_EQ(pool.Alloc(), b);
    EXPECT_EQ(pool.Alloc(), a);
    EXPECT_EQ(pool.GetRecordCount(), 2);
    EXPECT_EQ(pool.GetFreeCount(), 0);
}

TEST_P(ReuseAllocatorTest, StorageIsAlignedForTheObject) {
    ReuseAllocator<Record, 4> pool(GetParam());
    for (int i = 0; i < 10; ++i) {
        void* p = pool.Alloc();
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(Record), 0u);
        auto* record = new (p) Record{nullptr, i};  // writes the whole object without touching the index
        record->~Record();
    }
}

TEST_P(ReuseAllocatorTest, ForeignMemoryGoesToTheHeapAndLeavesThePoolAlone) {
    ReuseAllocator<Record, 4> pool(GetParam());
    void* own = pool.Alloc();
    pool.Free(own);
    pool.Free(std::malloc(3));  // would be reported as a leak or bad read under the sanitizers
    // The malloc'd block is not taken in: one record exists, one is free, and the next Alloc
    // returns the pool's own.
    EXPECT_EQ(pool.GetRecordCount(), 1);
    EXPECT_EQ(pool.GetFreeCount(), 1);
    EXPECT_EQ(pool.Alloc(), own);
}

TEST_P(ReuseAllocatorTest, GrowsPastItsStepAndKeepsEveryRecordApart) {
    ReuseAllocator<Record, 4> pool(GetParam());
    std::vector<Record*> records;
    // 100 allocations with a step of 4 make the pool add storage many times; the distinct values
    // read back afterwards show that no two records overlap.
    for (int i = 0; i < 100; ++i) {
        records.push_back(new (pool.Alloc()) Record{nullptr, i});
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(records[i]->value, i);
    }
    for (Record* r : records) {
        pool.Free(r);
    }
    EXPECT_EQ(pool.GetRecordCount(), 100);
    EXPECT_EQ(pool.GetFreeCount(), 100);
}

// Names each instance after the flag, so a failure shows which mode ran.
INSTANTIATE_TEST_SUITE_P(Locking, ReuseAllocatorTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("ThreadSafe") : "Unlocked"; });

TEST(ReuseAllocatorThreads, ThreadSafePoolServesManyThreads) {
    ReuseAllocator<Record, 16> pool(true);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&pool, t] {
            for (int i = 0; i < 500; ++i) {
                auto* r = new (pool.Alloc()) Record{nullptr, t};
                EXPECT_EQ(r->value, t);
                pool.Free(r);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Each thread holds at most one record at a time, so four threads need no more than four
    // records, and all of them are free once the threads end.
    EXPECT_LE(pool.GetRecordCount(), 4);
    EXPECT_EQ(pool.GetFreeCount(), pool.GetRecordCount());
}

}  // namespace

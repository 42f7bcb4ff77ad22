/*
 * Tests the process-wide pool that hands out region nodes from a fixed block of kCapacity slots
 * and falls back to the heap when the block is full. The pool tracks in-use, free-slot and peak
 * in-use counts. Because every test shares the one singleton, the fixture records a baseline
 * in-use count first. It then requires every test to return the pool to that baseline, with every
 * node it still holds released in TearDown.
 */
#include "Renderer/RectRegionNodePool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Orvo {
namespace {

using Node = RectRegion::Node;

class RectRegionNodePoolTest : public ::testing::Test {
protected:
    // Other code may already hold pool nodes, so tests compare against this baseline rather than
    // zero; the assertion shows those nodes all occupy block slots.
    void SetUp() override {
        // Creates the block when no test has yet.
        pool.ReleaseNode(pool.AllocateNode());
        baseline = pool.GetInUseCount();
        ASSERT_EQ(pool.GetFreeSlotCount(), RectRegionNodePool::kCapacity - baseline);
    }
    void TearDown() override {
        // Only nodes pushed to held are released here; a test that takes a node elsewhere must
        // release it itself.
        for (Node* node : held) {
            pool.ReleaseNode(node);
        }
        EXPECT_EQ(pool.GetInUseCount(), baseline);
        EXPECT_EQ(pool.GetFreeSlotCount(), RectRegionNodePool::kCapacity - baseline);
    }
    // Takes every free slot of the block.
    void DrainBlock() {
        // Stops as soon as the block is empty, so every node in held is a block node and none
        // comes from the heap.
        while (pool.GetFreeSlotCount() > 0) {
            held.push_back(pool.AllocateNode());
        }
    }

    RectRegionNodePool& pool = RectRegionNodePool::Instance();
    uint32_t baseline = 0;
    std::vector<Node*> held;
};

TEST_F(RectRegionNodePoolTest, RegionsTakeTheirNodesFromTheBlockAndGiveThemBack) {
    {
        RectRegion region;
        region.AddRect({0, 0, 10, 10});
        region.SubtractRect({3, 3, 6, 6});
        EXPECT_TRUE(pool.IsBlockNode(region.GetHead()));
        // Cutting the 3..6 square out of the 10x10 square leaves two full-width bands and two side
        // pieces, hence four nodes.
        EXPECT_EQ(pool.GetInUseCount(), baseline + 4);
        EXPECT_GE(pool.GetHighestInUseCount(), baseline + 5) << "the cut node was alive beside its pieces";
    }
    EXPECT_EQ(pool.GetInUseCount(), baseline);
}

TEST_F(RectRegionNodePoolTest, AllocatedNodesStartZeroed) {
    Node* node = pool.AllocateNode();
    // Dirties the node before releasing it, so the drain below takes this same slot back and would
    // show any leftover values.
    node->left = node->top = node->right = node->bottom = 7;
    node->next = node;
    pool.ReleaseNode(node);
    DrainBlock();
    for (const Node* fresh : held) {
        EXPECT_EQ(static_cast<const RectRegion::Rect&>(*fresh), RectRegion::Rect());
        EXPECT_EQ(fresh->next, nullptr);
    }
}

TEST_F(RectRegionNodePoolTest, FreedSlotIsReusedBeforeTheHeap) {
    DrainBlock();
    Node* freed = held.back();
    held.pop_back();
    pool.ReleaseNode(freed);
    // Only the slot just freed is open, so the next allocation has exactly one block slot to
    // choose.
    EXPECT_EQ(pool.GetFreeSlotCount(), 1u);
    Node* again = pool.AllocateNode();
    held.push_back(again);
    EXPECT_EQ(again, freed);
}

TEST_F(RectRegionNodePoolTest, BeyondTheBlockNodesComeFromAndReturnToTheHeap) {
    DrainBlock();
    // All baseline nodes are block nodes, so a drained block means exactly kCapacity in use.
    ASSERT_EQ(pool.GetInUseCount(), RectRegionNodePool::kCapacity);
    Node* extra = pool.AllocateNode();
    EXPECT_FALSE(pool.IsBlockNode(extra));
    EXPECT_EQ(pool.GetInUseCount(), RectRegionNodePool::kCapacity + 1);
    EXPECT_GE(pool.GetHighestInUseCount(), RectRegionNodePool::kCapacity + 1);

    // With the ring full again, the heap node must not take a slot.
    for (Node* node : held) {
        pool.ReleaseNode(node);
    }
    held.clear();
    ASSERT_EQ(pool.GetFreeSlotCount(), RectRegionNodePool::kCapacity);
    // Released while every slot is already free, so the free count staying at kCapacity shows heap
    // nodes never enter the ring.
    pool.ReleaseNode(extra);
    EXPECT_EQ(pool.GetFreeSlotCount(), RectRegionNodePool::kCapacity);
}

TEST_F(RectRegionNodePoolTest, ThreadsShareThePoolSafely) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread repeatedly builds, cuts, optimizes and destroys a region, so allocations and
        // releases from four threads interleave on the shared pool.
        threads.emplace_back([t] {
            for (int round = 0; round < 200; ++round) {
                RectRegion region;
                for (int i = 0; i < 50; ++i) {
                    region.AddRect({i * 3 + t, 0, i * 3 + t + 2, 10 + round % 7});
                }
                region.SubtractRect({0, 2, 1000, 4});
                region.Optimize();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(pool.GetInUseCount(), baseline);
}

}  // namespace
}  // namespace Orvo

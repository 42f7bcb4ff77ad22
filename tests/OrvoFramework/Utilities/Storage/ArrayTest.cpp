/*
 * Checks Array and ArrayBuffer, two containers behind the IArray interface, by running the same
 * operations on both. Storage calls answer a count, an index, S_OK or E_INVALIDARG in one int32_t.
 * Where the two kinds differ, the table records each one's answer, and a refused call must leave
 * the contents as they were. Further tests cover removal that hands back the removed value,
 * positions, iterators, appending across kinds, search and growth of the buffer's storage.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Utilities/Storage/Array.h"
#include "Utilities/Storage/ArrayBuffer.h"

using namespace Orvo;

namespace {

template <class A>
std::vector<int> Contents(const A& array) {
    std::vector<int> out;
    // Walks from Begin to End, so the contents are read through the iterators each kind provides.
    for (auto it = array.Begin(), end = array.End(); it != end; ++it) {
        out.push_back(*it);
    }
    return out;
}

template <class A>
void Fill(A& array, std::initializer_list<int> values) {
    for (int v : values) {
        // Adds each value at the end, one at a time.
        array.Add(v);
    }
}

// One storage operation on {10, 20, 30} and what each kind of array answers.
struct StorageCase {
    const char* name;
    // The operation runs through the IArray interface, so one lambda serves both kinds.
    int32_t (*operation)(IArray<int>&);
    int32_t arrayResult;
    int32_t bufferResult;
    std::vector<int> arrayAfter;
    std::vector<int> bufferAfter;
};

class StorageOperation : public ::testing::TestWithParam<StorageCase> {};

TEST_P(StorageOperation, AnswersWithTheResultOfItsKindAndKeepsBadCallsHarmless) {
    const StorageCase& c = GetParam();
    Array<int> array;
    ArrayBuffer<int> buffer;
    Fill(array, {10, 20, 30});
    Fill(buffer, {10, 20, 30});
    // Each kind starts from its own copy of {10, 20, 30}, so the array's result cannot leak into
    // the buffer's.
    EXPECT_EQ(c.operation(array), c.arrayResult);
    EXPECT_EQ(c.operation(buffer), c.bufferResult);
    EXPECT_EQ(Contents(array), c.arrayAfter);
    EXPECT_EQ(Contents(buffer), c.bufferAfter);
}

const std::vector<int> kUnchanged{10, 20, 30};

// InsertAt answers the index for Array but the new count for ArrayBuffer. A zero count to
// InsertSpace or RemoveRange is refused by Array, while ArrayBuffer answers the count, even at
// index 9. Both refuse counts that pass the end, wrap around or exceed the maximum of 2147483647.
// Appending an array to itself adds its three original elements, and copying it onto itself keeps
// it.
INSTANTIATE_TEST_SUITE_P(
    Table, StorageOperation,
    ::testing::Values(
        StorageCase{"InsertAtEndGivesIndexOrCount", [](IArray<int>& a) { return a.InsertAt(3, 40); }, 3, 4,
                    {10, 20, 30, 40}, {10, 20, 30, 40}},
        StorageCase{"InsertAtMiddle", [](IArray<int>& a) { return a.InsertAt(1, 15); }, 1, 4,
                    {10, 15, 20, 30}, {10, 15, 20, 30}},
        StorageCase{"InsertAtPastEnd", [](IArray<int>& a) { return a.InsertAt(4, 99); }, E_INVALIDARG,
                    E_INVALIDARG, kUnchanged, kUnchanged},
        StorageCase{"InsertSpaceNothingAnywhere", [](IArray<int>& a) { return a.InsertSpace(9, 0); },
                    E_INVALIDARG, 3, kUnchanged, kUnchanged},
        StorageCase{"InsertSpaceZeroes", [](IArray<int>& a) { return a.InsertSpace(1, 2); }, 5, 5,
                    {10, 0, 0, 20, 30}, {10, 0, 0, 20, 30}},
        StorageCase{"InsertSpacePastEnd", [](IArray<int>& a) { return a.InsertSpace(4, 1); }, E_INVALIDARG,
                    E_INVALIDARG, kUnchanged, kUnchanged},
        StorageCase{"InsertSpaceHugeCount", [](IArray<int>& a) { return a.InsertSpace(0, 0xFFFFFFFFu); },
                    E_INVALIDARG, E_INVALIDARG, kUnchanged, kUnchanged},
        StorageCase{"RemoveRangeNothingAtEnd", [](IArray<int>& a) { return a.RemoveRange(3, 0); },
                    E_INVALIDARG, 3, kUnchanged, kUnchanged},
        StorageCase{"RemoveRangeMiddle", [](IArray<int>& a) { return a.RemoveRange(1, 1); }, 2, 2, {10, 30},
                    {10, 30}},
        StorageCase{"RemoveRangePastEnd", [](IArray<int>& a) { return a.RemoveRange(2, 2); }, E_INVALIDARG,
                    E_INVALIDARG, kUnchanged, kUnchanged},
        StorageCase{"RemoveRangeWrappingCount",
                    [](IArray<int>& a) { return a.RemoveRange(1, 0xFFFFFFFFu); }, E_INVALIDARG, E_INVALIDARG,
                    kUnchanged, kUnchanged},
        StorageCase{"SetCountGrowsWithZeroes", [](IArray<int>& a) { return a.SetCount(5); }, 5, 5,
                    {10, 20, 30, 0, 0}, {10, 20, 30, 0, 0}},
        StorageCase{"SetCountShrinks", [](IArray<int>& a) { return a.SetCount(1); }, 1, 1, {10}, {10}},
        StorageCase{"SetCountBeyondMaximum", [](IArray<int>& a) { return a.SetCount(0x80000000u); },
                    E_INVALIDARG, E_INVALIDARG, kUnchanged, kUnchanged},
        StorageCase{"SwapOutOfRange", [](IArray<int>& a) { return a.Swap(0, 3); }, E_INVALIDARG, E_INVALIDARG,
                    kUnchanged, kUnchanged},
        StorageCase{"Swap", [](IArray<int>& a) { return a.Swap(0, 2); }, S_OK, S_OK, {30, 20, 10},
                    {30, 20, 10}},
        StorageCase{"RemoveAll", [](IArray<int>& a) { return a.RemoveAll(); }, S_OK, S_OK, {}, {}},
        StorageCase{"AppendItself", [](IArray<int>& a) { return a.Append(a); }, 6, 6,
                    {10, 20, 30, 10, 20, 30}, {10, 20, 30, 10, 20, 30}},
        StorageCase{"AppendArrayItself", [](IArray<int>& a) { return a.AppendArray(a); }, 6, 6,
                    {10, 20, 30, 10, 20, 30}, {10, 20, 30, 10, 20, 30}},
        StorageCase{"CopyOfItselfKeepsIt", [](IArray<int>& a) { return a.Copy(a); }, 3, 3, kUnchanged,
                    kUnchanged}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArrayRemoval, HandsOutTheRemovedElement) {
    Array<int> array;
    ArrayBuffer<int> buffer;
    Fill(array, {1, 2, 3});
    Fill(buffer, {1, 2, 3});
    int removed = 0;
    // RemoveItem answers the remaining count, 2, and writes the removed 1 into removed.
    EXPECT_EQ(array.RemoveItem(0, removed), 2);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(buffer.RemoveLast(removed), 2);
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(Contents(array), (std::vector<int>{2, 3}));
    EXPECT_EQ(Contents(buffer), (std::vector<int>{1, 2}));
}

TEST(ArrayRemoval, OutOfRangeThrowsForArrayAndIsRefusedByBuffer) {
    Array<int> array;
    ArrayBuffer<int> buffer;
    int removed = 7;
    // On empty storage, Array throws out_of_range while ArrayBuffer answers E_INVALIDARG, and
    // neither changes removed, which keeps 7.
    EXPECT_THROW(array.RemoveLast(removed), std::out_of_range);
    EXPECT_EQ(buffer.RemoveLast(removed), E_INVALIDARG);
    EXPECT_EQ(buffer.RemoveItem(0, removed), E_INVALIDARG);
    EXPECT_EQ(removed, 7);
    try {
        array.GetAt(0);
        FAIL();
    } catch (const std::out_of_range& e) {
        // Array's GetAt on an empty array throws std::out_of_range with this message.
        EXPECT_STREQ(e.what(), "invalid vector subscript");
    }
}

TEST(ArrayPositions, EmptyArrayHasOnlyNullPositions) {
    Array<int> array;
    const IArray<int>& view = array;
    // With no elements, every position is null, and advancing null stays null.
    EXPECT_EQ(view.GetFirstPosition(), nullptr);
    EXPECT_EQ(view.GetEndPosition(), nullptr);
    EXPECT_EQ(view.GetLastPosition(), nullptr);
    EXPECT_EQ(view.GetBeforeFirstPosition(), nullptr);
    EXPECT_EQ(view.Advance(nullptr, 3), nullptr);
    EXPECT_TRUE(view.Begin() == view.End());
    // The maximum count is the largest int32_t, and an empty array has no data pointer.
    EXPECT_EQ(view.GetMaxCount(), 2147483647);
    EXPECT_EQ(view.GetData(), nullptr);
}

TEST(ArrayPositions, AdvanceClampsToBothEnds) {
    ArrayBuffer<int> array;
    Fill(array, {1, 2, 3});
    const IArray<int>& view = array;
    // Advancing past either end stops at the end position or at the before-first position and goes
    // no further.
    EXPECT_EQ(view.Advance(view.GetFirstPosition(), 10), view.GetEndPosition());
    EXPECT_EQ(view.Advance(view.GetLastPosition(), -10), view.GetBeforeFirstPosition());
    EXPECT_EQ(view.Advance(view.GetFirstPosition(), 2), view.GetLastPosition());
    EXPECT_EQ(view.Advance(view.GetBeforeFirstPosition(), 1), view.GetFirstPosition());
}

TEST(ArrayIterators, WalkBothWaysAndWriteThrough) {
    Array<int> array;
    Fill(array, {1, 2, 3});
    std::vector<int> backwards;
    // RBegin to REnd walks from the last element to the first.
    for (auto it = array.RBegin(), end = array.REnd(); it != end; ++it) {
        backwards.push_back(*it);
    }
    EXPECT_EQ(backwards, (std::vector<int>{3, 2, 1}));
    // Writing through a forward iterator changes the stored elements.
    for (auto it = array.Begin(), end = array.End(); it != end; ++it) {
        *it *= 10;
    }
    EXPECT_EQ(Contents(array), (std::vector<int>{10, 20, 30}));
}

TEST(ArrayAppend, TakesAnyArrayOfTheSameElementType) {
    Array<int> array;
    ArrayBuffer<int> buffer;
    Fill(array, {1});
    Fill(buffer, {2, 3});
    // Append takes any IArray of the same element type and answers the new count. Copy then
    // replaces the buffer's {2, 3} with the array's {1, 2, 3}.
    EXPECT_EQ(array.Append(buffer), 3);
    EXPECT_EQ(buffer.Copy(array), 3);
    EXPECT_EQ(Contents(buffer), (std::vector<int>{1, 2, 3}));
    // PushBack answers the new element's index, 3, not the count of 4.
    EXPECT_EQ(array.PushBack(4), 3);
}

TEST(ArrayFind, FindsTheFirstEqualElement) {
    Array<const void*> array;
    int a = 0;
    int b = 0;
    EXPECT_EQ(array.Find(&a), -1);
    array.Add(&a);
    array.Add(&b);
    array.Add(&b);
    // Find answers the first matching index, which is 1 even though &b is also at 2, and it
    // answers -1 when the value is absent.
    EXPECT_EQ(array.Find(&b), 1);
    EXPECT_EQ(array.Find(nullptr), -1);
}

TEST(ArrayBufferStorage, KeepsContentsAcrossGrowthInSteps) {
    ArrayBuffer<double, 4, 16> buffer;
    for (int i = 0; i < 100; ++i) {
        // Every insert goes at the front, so the buffer must keep the order of its contents each
        // time its storage grows.
        buffer.InsertAt(0, i);
    }
    EXPECT_EQ(buffer.GetCount(), 100);
    EXPECT_EQ(buffer[0], 99.0);
    EXPECT_EQ(buffer[99], 0.0);
    // ResizeStorage(2) answers 2 and keeps the first two elements, 99 and 98.
    EXPECT_EQ(buffer.ResizeStorage(2), 2);
    EXPECT_EQ(buffer[1], 98.0);
}

}  // namespace

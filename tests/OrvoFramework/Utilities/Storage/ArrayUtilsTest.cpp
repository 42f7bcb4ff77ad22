/*
 * Tests the sort helpers on three kinds of array. Sort reorders only the first count elements. A
 * count above the array's size throws std::out_of_range and changes nothing. Sorting ref-counted
 * pointers leaves every reference count as it was. SortIndecies writes the sorted order as indexes
 * into a separate array and leaves the values where they are.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Utilities/Storage/Array.h"
#include "Utilities/Storage/ArrayBuffer.h"
#include "Utilities/Storage/ArrayUtils.h"
#include "Utilities/Storage/RCPtrArray.h"

using namespace Orvo;

namespace {

// The virtual LRefCountedObject base gives the value a reference count, so RCPtr and RCPtrArray
// can hold it.
class LNumber : public virtual LRefCountedObject {
public:
    explicit LNumber(int value) : value(value) {}
    int value;
};

TEST(ArrayUtilsSort, SortsTheLeadingElementsOnly) {
    ArrayBuffer<int> array;
    for (int v : {5, 3, 9, 1, 0}) {
        array.Add(v);
    }
    // A count of 4 sorts only 5, 3, 9, 1 into 1, 3, 5, 9. The trailing 0 stays last even though it
    // is the smallest value.
    ArrayUtils::Sort(array, 4, [](int a, int b) { return a < b; });
    EXPECT_EQ(std::vector<int>(array.GetData(), array.GetData() + 5), (std::vector<int>{1, 3, 5, 9, 0}));
}

TEST(ArrayUtilsSort, CountAboveTheArrayThrowsAndTouchesNothing) {
    Array<int> array;
    array.Add(2);
    array.Add(1);
    // Three is above the two stored elements, so nothing may move; the next line checks that 2 is
    // still first.
    EXPECT_THROW(ArrayUtils::Sort(array, 3, [](int a, int b) { return a < b; }), std::out_of_range);
    EXPECT_EQ(array[0], 2);
    ArrayUtils::Sort(array, 1, [](int a, int b) { return a < b; });  // nothing to sort, nothing checked
    ArrayUtils::Sort(array, 0, [](int a, int b) { return a < b; });
    // Counts of 1 and 0 leave nothing to compare, so the order 2, 1 survives both calls.
    EXPECT_EQ(array[0], 2);
}

TEST(ArrayUtilsSort, SortsReferencesWithoutChangingTheirCounts) {
    RCPtrArray<LNumber> array;
    RCPtr<LNumber> kept(new LNumber(2));
    array.Add(kept);
    array.Add(RCPtr<LNumber>(new LNumber(1)));
    array.Add(RCPtr<LNumber>(new LNumber(3)));
    ArrayUtils::Sort(array, array.GetCount(),
                     [](const RCPtr<LNumber>& a, const RCPtr<LNumber>& b) { return a->value < b->value; });
    EXPECT_EQ(array[0]->value, 1);
    EXPECT_EQ(array[1].Get(), kept.Get());
    EXPECT_EQ(array[2]->value, 3);
    // kept is held by this local and by exactly one slot, so a count of 2 shows that the sort
    // moved references without adding or dropping any.
    EXPECT_EQ(kept->GetReferenceCount(), 2);
}

TEST(ArrayUtilsSortIndecies, GivesThePermutationAndLeavesTheValues) {
    Array<double> values;
    for (double v : {0.5, -1.0, 2.0, 0.0}) {
        values.Add(v);
    }
    ArrayBuffer<uint32_t> order;
    // The stale 77 checks that SortIndecies replaces the output's contents: the result has exactly
    // four entries.
    order.Add(77);
    ArrayUtils::SortIndecies(values, 4, order, [](double a, double b) { return a < b; });
    // Sorted values are -1.0 at index 1, 0.0 at 3, 0.5 at 0 and 2.0 at 2, which gives 1, 3, 0, 2.
    EXPECT_EQ(std::vector<uint32_t>(order.GetData(), order.GetData() + order.GetCount()),
              (std::vector<uint32_t>{1, 3, 0, 2}));
    EXPECT_EQ(values[0], 0.5);
    // A count of 5 exceeds the four values.
    EXPECT_THROW(ArrayUtils::SortIndecies(values, 5, order, [](double a, double b) { return a < b; }),
                 std::out_of_range);
}

}  // namespace

/*
 * Tests RCPtrArray, whose slots each own one reference to their object. The fixture holds four
 * items, so a count of 1 means only the fixture holds an item and each count above 1 is an array
 * slot. Each test checks that an operation adds or releases exactly the references it should. It
 * also covers the read-only ConstRCPtrArray view, the storing of unshareable objects as copies
 * made by CreateCopy, and LRCPtrArray, an array that is itself reference counted.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Utilities/Storage/LRCPtrArray.h"
#include "Utilities/Storage/RCPtrArray.h"

using namespace Orvo;

namespace {

class LItem : public virtual LRefCountedObject {
public:
    explicit LItem(int value = 0) : value(value) {}
    // SetUp resets destroyed, and a value still 0 at the end shows that no item was freed while
    // the fixture held it.
    ~LItem() override { ++destroyed; }
    int value;
    static inline int destroyed = 0;
};

class LCopyableItem : public LItem {
public:
    using LItem::LItem;
    ConstRCPtr<LRefCountedObject> CreateCopy() const override {
        // Adding 100 to value lets a test tell a copy from its original.
        return ConstRCPtr<LRefCountedObject>(new LCopyableItem(value + 100));
    }
};

class RCPtrArrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        LItem::destroyed = 0;
        for (int i = 0; i < 4; ++i) {
            items[i] = RCPtr<LItem>(new LItem(i));
        }
    }
    // Each item is held by the fixture; anything above 1 is held by an array.
    void ExpectCounts(std::initializer_list<int> counts) {
        // Counts are checked in item order, so a shorter list checks only the first items.
        int i = 0;
        for (int count : counts) {
            EXPECT_EQ(items[i]->GetReferenceCount(), count) << "item " << i;
            ++i;
        }
    }
    void FillAll(RCPtrArray<LItem>& array) {
        for (auto& item : items) {
            array.Add(item);
        }
    }
    RCPtr<LItem> items[4];
};

TEST_F(RCPtrArrayTest, EverySlotOwnsOneReferenceUntilTheArrayGoes) {
    {
        RCPtrArray<LItem> array;
        FillAll(array);
        // Appending the array to itself doubles it from 4 to 8, so each item sits in two slots and
        // has a count of 3.
        EXPECT_EQ(array.Append(array), 8);
        ExpectCounts({3, 3, 3, 3});
    }
    ExpectCounts({1, 1, 1, 1});
    EXPECT_EQ(LItem::destroyed, 0);
}

TEST_F(RCPtrArrayTest, SetCountReleasesExactlyTheRemovedAndGrowsWithNulls) {
    RCPtrArray<LItem> array;
    FillAll(array);
    // Cutting to 2 releases items 2 and 3. Growing to 5 fills slots 2 to 4 with null pointers, not
    // references.
    EXPECT_EQ(array.SetCount(2), 2);
    ExpectCounts({2, 2, 1, 1});
    EXPECT_EQ(array.SetCount(5), 5);
    EXPECT_TRUE(array[4].IsNull());
    EXPECT_EQ(array.RemoveAll(), S_OK);
    ExpectCounts({1, 1, 1, 1});
}

TEST_F(RCPtrArrayTest, RemoveItemMovesTheReferenceToTheCaller) {
    RCPtrArray<LItem> array;
    FillAll(array);
    RCPtr<LItem> out(items[3]);
    // The return value is the remaining count, 3. The removed reference goes into out, releasing
    // the item 3 reference out held before, so item 1 stays at 2 until out is cleared.
    EXPECT_EQ(array.RemoveItem(1, out), 3);
    ExpectCounts({2, 2, 2, 2});  // item 3: the caller no longer holds it through out, the array still does
    EXPECT_EQ(out.Get(), items[1].Get());
    out = nullptr;
    ExpectCounts({2, 1, 2, 2});
    EXPECT_EQ(array[1].Get(), items[2].Get());
}

TEST_F(RCPtrArrayTest, RemoveRangeReleasesEachRemovedOnce) {
    RCPtrArray<LItem> array;
    FillAll(array);
    // Removing two slots from index 1 releases items 1 and 2 once each and returns the remaining
    // count. An empty range at the end is allowed.
    EXPECT_EQ(array.RemoveRange(1, 2), 2);
    ExpectCounts({2, 1, 1, 2});
    EXPECT_EQ(array.RemoveRange(2, 0), 2);
}

TEST_F(RCPtrArrayTest, OutOfRangeRemovalThrowsAndRemovesNothing) {
    RCPtrArray<LItem> array;
    FillAll(array);
    RCPtr<LItem> out;
    // Index 4 equals the count. A range of 3 from index 2 would end at 5, past the 4 slots.
    EXPECT_THROW(array.RemoveItem(4, out), std::out_of_range);
    EXPECT_THROW(array.RemoveRange(2, 3), std::out_of_range);
    EXPECT_EQ(array.GetCount(), 4);
    ExpectCounts({2, 2, 2, 2});
    try {
        array.RemoveItem(9, out);
        FAIL();
    } catch (const std::out_of_range& e) {
        // The message is expected to contain "Out of Range" and the class name.
        EXPECT_NE(std::string(e.what()).find("Out of Range"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("RCPtrArray"), std::string::npos);
    }
}

TEST_F(RCPtrArrayTest, RemoveLastOfEmptyFailsAndEmptiesTheOutPointer) {
    RCPtrArray<LItem> array;
    RCPtr<LItem> out(items[0]);
    // On an empty array, RemoveLast returns E_FAIL and still clears out, releasing item 0's extra
    // reference.
    EXPECT_EQ(array.RemoveLast(out), E_FAIL);
    EXPECT_TRUE(out.IsNull());
    ExpectCounts({1});
    array.Add(items[1]);
    // Afterwards the reference has moved from the slot to out, so item 1 is held by the fixture
    // and out.
    EXPECT_EQ(array.RemoveLast(out), 0);
    EXPECT_EQ(out.Get(), items[1].Get());
    ExpectCounts({1, 2});
}

TEST_F(RCPtrArrayTest, InsertAtReturnsTheIndexAndRefusesBadIndexes) {
    RCPtrArray<LItem> array;
    EXPECT_EQ(array.InsertAt(0, items[0]), 0);
    EXPECT_EQ(array.InsertAt(0, items[1]), 0);
    // Index 3 is past the count of 2 and is refused, while index 2, equal to the count, appends.
    // array[0] refers to a slot inside the array, which moves as the array changes, yet item 1
    // must still end up in slots 0 and 2.
    EXPECT_EQ(array.InsertAt(3, items[2]), E_INVALIDARG);
    EXPECT_EQ(array.InsertAt(2, array[0]), 2);  // an element of the array itself, while the slots move
    ExpectCounts({2, 3, 1});
    EXPECT_EQ(array[2].Get(), items[1].Get());
}

TEST_F(RCPtrArrayTest, SwapMovesNoReferences) {
    RCPtrArray<LItem> array;
    FillAll(array);
    EXPECT_EQ(array.Swap(0, 3), S_OK);
    // Index 4 is out of range for four slots, and Swap returns E_INVALIDARG without moving
    // anything.
    EXPECT_EQ(array.Swap(0, 4), E_INVALIDARG);
    EXPECT_EQ(array[0]->value, 3);
    ExpectCounts({2, 2, 2, 2});
}

TEST_F(RCPtrArrayTest, ReadOnlyViewBehavesAsTheWritableOne) {
    RCPtrArray<LItem> array;
    FillAll(array);
    // The read-only view is the same array, so removals and inserts through it change array.
    ConstRCPtrArray<LItem>& readOnly = array;
    ConstRCPtr<LItem> out;
    EXPECT_EQ(readOnly.RemoveItem(0, out), 3);
    EXPECT_EQ(readOnly.GetCount(), 3);
    EXPECT_EQ(readOnly.InsertAt(3, out), 3);
    out = nullptr;
    EXPECT_EQ(array[3].Get(), items[0].Get());
    // After the removal and the append, the order is items 1, 2, 3, 0. Cutting to 1 keeps only
    // item 1, which gives the counts below.
    EXPECT_EQ(readOnly.SetCount(1), 1);
    ExpectCounts({1, 2, 1, 1});
}

TEST_F(RCPtrArrayTest, ConstructorMakesNullSlots) {
    // The first constructor argument makes 256 slots, and every one starts out null.
    RCPtrArray<LItem, 256, 256> ring(256, 512);
    EXPECT_EQ(ring.GetCount(), 256);
    for (uint32_t i = 0; i < 256; ++i) {
        EXPECT_TRUE(ring[i].IsNull());
    }
}

TEST_F(RCPtrArrayTest, AnUnshareableObjectIsStoredAsACopy) {
    RCPtr<LItem> original(new LCopyableItem(1));
    // Because the object is unshareable, Add stores the copy from CreateCopy, value 101, and takes
    // no reference to the original.
    original->SetUnshareable(true);
    RCPtrArray<LItem> array;
    array.Add(original);
    EXPECT_NE(array[0].Get(), original.Get());
    EXPECT_EQ(array[0]->value, 101);
    EXPECT_EQ(original->GetReferenceCount(), 1);
}

TEST(LRCPtrArray, LivesByItsReferenceCountAndReleasesItsElements) {
    LItem::destroyed = 0;
    RCPtr<LItem> item(new LItem(5));
    {
        // The array itself is held through RCPtr. When shared and other both go, it is destroyed
        // and its slot releases item, bringing item's count back to 1.
        RCPtr<LRCPtrArray<LItem>> shared(new LRCPtrArray<LItem>());
        shared->Add(item);
        RCPtr<LRCPtrArray<LItem>> other(shared);
        EXPECT_EQ(shared->GetReferenceCount(), 2);
        EXPECT_TRUE(shared->ToString().IsEmpty());
        EXPECT_EQ(item->GetReferenceCount(), 2);
    }
    EXPECT_EQ(item->GetReferenceCount(), 1);
    EXPECT_EQ(LItem::destroyed, 0);
}

}  // namespace

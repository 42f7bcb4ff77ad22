/*
 * Checks small wrappers built on the reference-counted base. A holder keeps its own copy of a
 * value, and a taggable object holds a reference to its tag and drops it on destruction. A
 * stringable wrapper and a pair give their text through ToString. Reference counts are read
 * directly to show who holds what.
 */
#include <gtest/gtest.h>

#include "ObjectBase/Holder.h"
#include "ObjectBase/Pair.h"
#include "ObjectBase/TaggableObject.h"
#include "ObjectBase/Wrapper.h"

using namespace Orvo;

TEST(Holder, KeepsACopyOfTheValue) {
    int value = 7;
    RCPtr<LHolder<int>> holder = LHolder<int>::Create(value);
    value = 8;
    EXPECT_EQ(holder->Get(), 7);
    EXPECT_EQ(holder->GetReferenceCount(), 1);
}

TEST(TaggableObject, ReleasesItsTagWhenDestroyed) {
    RCPtr<LHolder<int>> tag = LHolder<int>::Create(1);
    {
        RCPtr<LTaggableObject> object(new LTaggableObject);
        object->SetTag(tag);
        // Two references: the test's pointer and the object's tag.
        EXPECT_EQ(tag->GetReferenceCount(), 2);
        EXPECT_TRUE(object->GetTag() == tag);
    }
    EXPECT_EQ(tag->GetReferenceCount(), 1);
}

TEST(Wrapper, StringableWrapperGivesItsTextAsToString) {
    using LStringItem = LWrapperStringable<WString, &StringToString, LTaggableObject>;
    RCPtr<LStringItem> item(new LStringItem(WString(u"row")));
    EXPECT_TRUE(item->ToString() == u"row");
    ConstRCPtr<LTaggableObject> asTaggable = item;
    // Called through the base pointer, ToString still gives the wrapper's text.
    EXPECT_TRUE(asTaggable->ToString() == u"row");
}

TEST(Pair, LPairTextIsThatOfItsKey) {
    RCPtr<LPair<WString, int>> pair(new LPair<WString, int>(WString(u"key"), 3));
    // The text comes from the key alone; the second value does not appear in it.
    EXPECT_TRUE(pair->ToString() == u"key");
    EXPECT_EQ(pair->second, 3);
}

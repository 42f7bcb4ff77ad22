/*
 * Checks the reference-counted base and its smart pointers. It covers counts on creation, copy and
 * self-assignment, dynamic casts between pointer types, copy-on-write through unshareable objects,
 * and references an object holds on itself. LCounted reports each destruction through an int the
 * caller owns, so a test sees exactly when an object dies. Its subclasses supply a correct copy, a
 * copy of the wrong class, and a self reference. The tests expect ReleaseInternalReferences to run
 * when a release leaves only internal references, and the threaded tests check that this and the
 * counters hold under concurrent use.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/StringT.h"

using namespace Orvo;

namespace {

// Counts its destructions.
class LCounted : public virtual LRefCountedObject {
public:
    // destroyed may be null, in which case destructions go uncounted.
    explicit LCounted(int* destroyed = nullptr, int value = 0) : m_destroyed(destroyed), value(value) {}
    ~LCounted() override {
        if (m_destroyed) {
            ++*m_destroyed;
        }
    }
    // Public, so the CreateCopy overrides can pass the counter on to the copy.
    int* m_destroyed;
    int value;
};

class LOther : public virtual LRefCountedObject {};

// Copyable: what a buffer is to copy-on-write.
class LCopyable : public LCounted {
public:
    using LCounted::LCounted;
    // The copy shares the counter and takes value + 1, so a test can tell it apart from the
    // original.
    ConstRCPtr<LRefCountedObject> CreateCopy() const override {
        return ConstRCPtr<LRefCountedObject>(new LCopyable(m_destroyed, value + 1));
    }
};

// Its copy is of another class.
class LBadCopy : public LCounted {
public:
    using LCounted::LCounted;
    ConstRCPtr<LRefCountedObject> CreateCopy() const override {
        // Returns a plain LCounted, which does not match the class of the pointer being copied.
        return ConstRCPtr<LRefCountedObject>(new LCounted(m_destroyed));
    }
};

// Holds a reference to itself, counted as internal, dropped when the last outside reference goes.
class LSelfHolding : public LCounted {
public:
    using LCounted::LCounted;
    void HoldSelf() {
        // Wrapping this adds a reference, and AddInternalRef marks it as internal. With one
        // outside pointer that gives a count of 2 and an internal count of 1.
        m_self = RCPtr<LSelfHolding>(this);
        AddInternalRef();
    }
    ORVORESULT ReleaseInternalReferences() override {
        // Counts the calls so the tests can see whether and how often this ran.
        ++runs;
        if (m_self) {
            ReleaseInternalRef();
            m_self = nullptr;
        }
        return LRefCountedObject::ReleaseInternalReferences();
    }
    // Atomic because in the threaded test either thread may run this.
    std::atomic<int> runs{0};

private:
    RCPtr<LSelfHolding> m_self;
};

}  // namespace

TEST(RefCountedObject, NewObjectInFirstPointerHasCountOne) {
    int destroyed = 0;
    {
        RCPtr<LCounted> a(new LCounted(&destroyed));
        EXPECT_EQ(a->GetReferenceCount(), 1);
        RCPtr<LCounted> b = a;
        EXPECT_EQ(a->GetReferenceCount(), 2);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCountedObject, AddRefAndReleaseReturnTheNewCount) {
    int destroyed = 0;
    auto* object = new LCounted(&destroyed);
    // A new object starts at zero references, so the first AddRef returns 1.
    EXPECT_EQ(object->AddRef(), 1);
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->Release(), 1);
    // Reaching 0 deletes the object, which the counter shows; object must not be used after this.
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCountedObject, SelfAssignmentLeavesTheCountUnchanged) {
    RCPtr<LCounted> a(new LCounted);
    RCPtr<LCounted>& alias = a;
    // Copy, raw-pointer and move self-assignment must each leave the object alive with one
    // reference.
    a = alias;
    EXPECT_EQ(a->GetReferenceCount(), 1);
    a = a.Get();
    EXPECT_EQ(a->GetReferenceCount(), 1);
    a = std::move(alias);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetReferenceCount(), 1);
}

TEST(RefCountedObject, AssigningNullReleasesTheOldObject) {
    int destroyed = 0;
    RCPtr<LCounted> a(new LCounted(&destroyed));
    a = nullptr;
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(a == nullptr);
    a.Unshare();  // nothing to do on null
    EXPECT_TRUE(a.IsNull());
}

TEST(RefCountedObject, AssigningAnObjectOnlyReachableThroughTheOldPointerIsSafe) {
    int destroyed = 0;
    RCPtr<LCounted> a(new LCounted(&destroyed));
    ConstRCPtr<LCounted> b;
    b = a;
    a = nullptr;
    // b is now the only holder. Assigning it its own raw pointer must take the new reference
    // before dropping the old one, or the count would hit zero and delete the object.
    b = b.Get();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(b->GetReferenceCount(), 1);
}

TEST(RefCountedObject, PointersCastDynamicallyAndNullWhenNotOfTheClass) {
    RCPtr<LCounted> counted(new LCounted);
    ConstRCPtr<LRefCountedObject> base = counted;
    EXPECT_TRUE(base == counted);
    RCPtr<LCounted> back(base);
    EXPECT_EQ(back.Get(), counted.Get());
    // LCounted is not an LOther, so the cast gives null and adds no reference; the count of 3 is
    // counted, base and back.
    ConstRCPtr<LOther> other(base);
    EXPECT_TRUE(other.IsNull());
    EXPECT_EQ(counted->GetReferenceCount(), 3);
}

TEST(RefCountedObject, UnshareableObjectIsCopiedIntoASecondPointer) {
    int destroyed = 0;
    RCPtr<LCopyable> first(new LCopyable(&destroyed, 1));
    first->SetUnshareable(true);
    // Once unshareable, copying the pointer calls CreateCopy instead of adding a reference. first
    // keeps count 1, and second gets a new object with value 2 that starts out shareable.
    RCPtr<LCopyable> second = first;
    ASSERT_NE(first.Get(), second.Get());
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_EQ(second->GetReferenceCount(), 1);
    EXPECT_EQ(second->value, 2);
    EXPECT_TRUE(second->IsShareable());
    second = nullptr;
    // Only the copy is destroyed; the original is still alive in first.
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCountedObject, UnshareableCopyOfAnotherClassThrowsAndLeavesNull) {
    int destroyed = 0;
    RCPtr<LBadCopy> first(new LBadCopy(&destroyed));
    first->SetUnshareable(true);
    RCPtr<LBadCopy> second;
    try {
        // CreateCopy returns an LCounted, so the copy is rejected and destroyed, and second stays
        // null.
        second = first;
        FAIL();
    } catch (const std::logic_error& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("Logic Error : class ", 0), 0u) << message;
        EXPECT_NE(message.find("LBadCopy : "), std::string::npos) << message;
        EXPECT_NE(message.find("Unshare"), std::string::npos);
    }
    EXPECT_TRUE(second.IsNull());
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_EQ(destroyed, 1);  // the rejected copy
}

TEST(RefCountedObject, UnshareableObjectWithoutCreateCopyFailsInASecondPointer) {
    RCPtr<LCounted> first(new LCounted);
    first->SetUnshareable(true);
    RCPtr<LCounted> second;
    // Without an override the base CreateCopy throws, so both assignment and construction fail and
    // first keeps its single reference.
    EXPECT_THROW(second = first, std::logic_error);
    EXPECT_TRUE(second.IsNull());
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_THROW(RCPtr<LCounted> third(first), std::logic_error);
    EXPECT_EQ(first->GetReferenceCount(), 1);
}

TEST(RefCountedObject, SetUnshareableWithTwoReferencesThrowsAndStaysShareable) {
    RCPtr<LCounted> a(new LCounted);
    RCPtr<LCounted> b = a;
    try {
        // With a and b both holding the object, marking it unshareable throws and leaves it
        // shareable.
        a->SetUnshareable(true);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Runtime Error : Orvo::LRefCountedObject::SetUnshareable : "),
                  std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(a->IsShareable());
    // Setting false is accepted even with two holders.
    a->SetUnshareable(false);
    EXPECT_TRUE(a->IsShareable());
}

TEST(RefCountedObject, LastOutsideReleaseDropsTheInternalReferenceOnce) {
    int destroyed = 0;
    auto* object = new LSelfHolding(&destroyed);
    {
        RCPtr<LSelfHolding> outside(object);
        object->HoldSelf();
        // Count 2, the outside pointer and the self pointer, of which the internal count shows one
        // is internal.
        EXPECT_EQ(object->GetReferenceCount(), 2);
        EXPECT_EQ(object->GetInternalReferenceCount(), 1);
    }
    // Leaving the block leaves only the internal reference. That runs ReleaseInternalReferences,
    // which clears m_self, and the object is destroyed exactly once.
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCountedObject, ReleasingOneOfTwoOutsideReferencesKeepsInternalOnes) {
    int destroyed = 0;
    auto* object = new LSelfHolding(&destroyed);
    RCPtr<LSelfHolding> a(object);
    object->HoldSelf();
    RCPtr<LSelfHolding> b = a;
    b = nullptr;
    // Releasing b leaves a count of 2 against 1 internal, so the internal reference stays and runs
    // is still 0.
    EXPECT_EQ(object->runs.load(), 0);
    EXPECT_EQ(object->GetReferenceCount(), 2);
    a = nullptr;
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCountedObject, TwoThreadsReleasingAtOnceDropInternalReferencesExactlyOnce) {
    // Repeated many times to catch races. After the setup the count is 3 with 1 internal, and both
    // threads leave the barrier together and each drops one outside reference. The object must be
    // destroyed exactly once.
    for (int round = 0; round < 1000; ++round) {
        int destroyed = 0;
        auto* object = new LSelfHolding(&destroyed);
        object->AddRef();
        object->AddRef();
        object->HoldSelf();
        std::barrier start(2);
        auto release = [&] {
            start.arrive_and_wait();
            object->Release();
        };
        std::thread one(release);
        std::thread two(release);
        one.join();
        two.join();
        ASSERT_EQ(destroyed, 1) << "round " << round;
    }
}

TEST(RefCountedObject, BaseReleaseInternalReferencesAnswersByTheCounts) {
    RCPtr<LCounted> a(new LCounted);
    // S_OK with one holder and no internal references.
    EXPECT_EQ(a->ReleaseInternalReferences(), S_OK);
    RCPtr<LCounted> b = a;
    EXPECT_EQ(a->ReleaseInternalReferences(), E_FAIL);
    b = nullptr;
    a->AddInternalRef();
    // Still E_FAIL with a single holder when that reference is counted as internal.
    EXPECT_EQ(a->ReleaseInternalReferences(), E_FAIL);
    // Brings the internal count back to 0 before a goes out of scope.
    a->ReleaseInternalRef();
}

TEST(RefCountedObject, InternalReferenceCountChangesAtomically) {
    RCPtr<LCounted> a(new LCounted);
    auto work = [&] {
        // Two threads add 10000 each, so a lost update would leave the total below 20000.
        for (int i = 0; i < 10000; ++i) {
            a->AddInternalRef();
        }
    };
    std::thread one(work), two(work);
    one.join();
    two.join();
    EXPECT_EQ(a->GetInternalReferenceCount(), 20000);
    // Balances the internal count before a is released.
    for (int i = 0; i < 20000; ++i) {
        a->ReleaseInternalRef();
    }
}

TEST(RefCountedObject, IsEqualIsIdentity) {
    RCPtr<LCounted> a(new LCounted(nullptr, 5));
    RCPtr<LCounted> b(new LCounted(nullptr, 5));
    EXPECT_TRUE(a->IsEqual(a.Get()));
    // Two objects with equal value fields still compare unequal.
    EXPECT_FALSE(a->IsEqual(b.Get()));
}

TEST(RefCountedObject, ToStringWithoutOverrideNamesTheType) {
    RCPtr<LCounted> a(new LCounted);
    const WString text = a->ToString();
    // The default text is a fixed phrase followed by the type name, whose tail is the class's
    // qualified name.
    EXPECT_TRUE(text.StartsWith(WString(u"LRefCountedObject::ToString() not overridden. Returning TypeName: class ")));
    EXPECT_TRUE(text.EndsWith(WString(u"::LCounted")));
}

TEST(RefCountedObject, UndoAndCreateCopyOfTheBaseThrowLogicErrors) {
    RCPtr<LCounted> a(new LCounted);
    try {
        a->Undo();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Logic Error : Undo() not implemented for RefCountedObject : Orvo::LRefCountedObject::Undo : ", 0),
                  0u)
            << e.what();
    }
    // The base CreateCopy throws as well, which is why an unshareable LCounted cannot be copied
    // into a second pointer.
    EXPECT_THROW(a->CreateCopy(), std::logic_error);
}

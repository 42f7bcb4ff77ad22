/*
 * Tests two hashed containers. HashedList stores Glyph values found by a key that GlyphId reads
 * from each value, in buckets picked by GetBits<8, 4>. SetAt adds a new key or replaces an
 * existing one, a missed Lookup hands back the caller's default, and keys that share a bucket are
 * still told apart. RCPtrMap matches keys by object identity and holds one reference to each key
 * and each value while a pair is stored.
 */
#include <gtest/gtest.h>

#include "Utilities/Storage/HashedList.h"
#include "Utilities/Storage/RCPtrMap.h"

using namespace Orvo;

namespace {

struct Glyph {
    uintptr_t id;
    int advance;
};

// HashedList calls this to read the key of a stored or looked-up Glyph.
uintptr_t GlyphId(const Glyph& glyph) {
    return glyph.id;
}

using GlyphCache = HashedList<Glyph, uintptr_t, &GlyphId, 8, &GetBits<8, 4, uintptr_t>>;

TEST(HashedList, SetAtAddsOnceThenReplaces) {
    GlyphCache cache;
    // SetAt returns true when it adds a key and false when it replaces the value of one already
    // stored, so the count stays 1.
    EXPECT_TRUE(cache.SetAt({7, 1}));
    EXPECT_FALSE(cache.SetAt({7, 2}));
    EXPECT_EQ(cache.GetCount(), 1);
    const Glyph none{0, -1};
    EXPECT_EQ(cache.Lookup(7, none).advance, 2);
}

TEST(HashedList, AbsentKeysGiveTheDefaultAndRemoveNothing) {
    GlyphCache cache;
    cache.SetAt({7, 1});
    const Glyph none{0, -1};
    // On a miss, Lookup returns a reference to the default object itself, which the address
    // comparison shows.
    EXPECT_EQ(&cache.Lookup(8, none), &none);
    EXPECT_FALSE(cache.RemoveKey(8));
    EXPECT_EQ(cache.GetCount(), 1);
    EXPECT_TRUE(cache.RemoveKey(7));
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(&cache.Lookup(7, none), &none);
}

TEST(HashedList, KeysSharingABucketAreToldApart) {
    GlyphCache cache;
    // Differ only above bit 11: with a shift of 4 they land in one bucket.
    const uintptr_t a = 0x1230;
    const uintptr_t b = 0x2230;
    const uintptr_t c = uintptr_t{1} << 40 | 0x230;
    // All three keys have 0x23 in bits 4 to 11, and the asserts confirm GetBits gives one bucket
    // for them.
    ASSERT_EQ((GetBits<8, 4, uintptr_t>(a)), (GetBits<8, 4, uintptr_t>(b)));
    ASSERT_EQ((GetBits<8, 4, uintptr_t>(a)), (GetBits<8, 4, uintptr_t>(c)));
    cache.SetAt({a, 1});
    cache.SetAt({b, 2});
    cache.SetAt({c, 3});
    const Glyph none{0, -1};
    EXPECT_EQ(cache.Lookup(a, none).advance, 1);
    EXPECT_EQ(cache.Lookup(b, none).advance, 2);
    EXPECT_EQ(cache.Lookup(c, none).advance, 3);
    EXPECT_TRUE(cache.RemoveKey(b));
    EXPECT_EQ(cache.Lookup(a, none).advance, 1);
    EXPECT_EQ(cache.Lookup(c, none).advance, 3);
    // RemoveAll returns 0 here, and afterwards every lookup falls back to the default.
    EXPECT_EQ(cache.RemoveAll(), 0);
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(cache.Lookup(a, none).advance, -1);
}

class LObject : public virtual LRefCountedObject {
public:
    explicit LObject(int value = 0) : value(value) {}
    // destroyed counts destructions so the tests can show that no object was freed while still
    // held elsewhere.
    ~LObject() override { ++destroyed; }
    int value;
    static inline int destroyed = 0;
};

TEST(RCPtrMap, MapsObjectsByIdentityAndHoldsOneReferenceToEach) {
    LObject::destroyed = 0;
    RCPtr<LObject> key(new LObject(1));
    RCPtr<LObject> twin(new LObject(1));
    RCPtr<LObject> first(new LObject(10));
    RCPtr<LObject> second(new LObject(20));
    {
        RCPtrMap<LObject, LObject, 8> map;
        EXPECT_TRUE(map.SetAt(key, first));
        // The map adds one reference to both the key and the value, on top of the test's own.
        EXPECT_EQ(key->GetReferenceCount(), 2);
        EXPECT_EQ(first->GetReferenceCount(), 2);
        // Replacing the value under a stored key releases the old value and keeps the single key
        // reference.
        EXPECT_FALSE(map.SetAt(key, second));
        EXPECT_EQ(first->GetReferenceCount(), 1);  // the replaced pair let its value go
        EXPECT_EQ(key->GetReferenceCount(), 2);
        EXPECT_EQ(map.Lookup(key.Get()).Get(), second.Get());
        // twin holds the same number as key but is another object, so lookups and removals by twin
        // miss.
        EXPECT_TRUE(map.Lookup(twin.Get()).IsNull());  // equal value, other object
        EXPECT_EQ(map.GetCount(), 1);
        EXPECT_TRUE(map.LookupPair(key.Get()));
        EXPECT_FALSE(map.RemovePair(twin.Get()));
        EXPECT_TRUE(map.SetAt(twin, first));
    }
    // Leaving the scope destroys the map, which releases every key and value it held, twin and
    // first included. destroyed stays 0 because the test's locals still hold them all.
    EXPECT_EQ(key->GetReferenceCount(), 1);
    EXPECT_EQ(twin->GetReferenceCount(), 1);
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_EQ(second->GetReferenceCount(), 1);
    EXPECT_EQ(LObject::destroyed, 0);
}

TEST(RCPtrMap, RemovingAPairReleasesKeyAndValue) {
    RCPtr<LObject> key(new LObject);
    RCPtr<LObject> value(new LObject);
    RCPtrMap<LObject, LObject, 8> map;
    map.SetAt(key, value);
    // RemovePair releases both the key and the value at once, leaving only the test's references.
    EXPECT_TRUE(map.RemovePair(key.Get()));
    EXPECT_EQ(key->GetReferenceCount(), 1);
    EXPECT_EQ(value->GetReferenceCount(), 1);
    EXPECT_TRUE(map.Lookup(key.Get()).IsNull());
}

}  // namespace

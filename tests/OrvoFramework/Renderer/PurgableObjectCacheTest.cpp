#include "Renderer/PurgableObjectCache.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Orvo {
namespace {

class DeviceObject : public LRefCountedObject {};

// Keys close together share a bucket (the index drops the low four bits), so these tests also cover
// entries told apart within one bucket.
int32_t KeyOf(const int32_t& source) { return source; }
using Cache = PurgableObjectCache<DeviceObject, int32_t, int32_t, &KeyOf>;

constexpr int32_t A = 1;
constexpr int32_t B = 2;
constexpr int32_t C = 3;
constexpr int32_t D = 4;

// Looks the key up and fills its slot when empty, as a renderer does; returns the cached object.
const DeviceObject* Use(Cache& cache, int32_t key, const RCPtr<DeviceObject>& build) {
    ConstRCPtr<DeviceObject>& slot = cache.GetEntry(key);
    if (!slot) {
        slot = build;
    }
    return slot.Get();
}

class PurgableObjectCacheTest : public ::testing::Test {
protected:
    RCPtr<DeviceObject> a{new DeviceObject};
    RCPtr<DeviceObject> b{new DeviceObject};
    RCPtr<DeviceObject> c{new DeviceObject};
    RCPtr<DeviceObject> d{new DeviceObject};
};

TEST_F(PurgableObjectCacheTest, FullCacheReplacesTheLeastRecentlyUsedEntry) {
    Cache cache(2);
    Use(cache, A, a);
    Use(cache, B, b);
    Use(cache, A, a);
    Use(cache, C, c);  // B is older than A: B goes
    EXPECT_EQ(cache.GetCount(), 2);
    EXPECT_EQ(b->GetReferenceCount(), 1);
    EXPECT_EQ(cache.GetEntry(A).Get(), a.Get());
    EXPECT_EQ(cache.GetEntry(C).Get(), c.Get());
    EXPECT_EQ(cache.Remove(B), 1);
}

TEST_F(PurgableObjectCacheTest, OldestEntryGoesEvenWhenMostUsed) {
    // The use count only decides between equally old entries.
    Cache cache(3);
    Use(cache, A, a);
    Use(cache, A, a);
    Use(cache, B, b);
    Use(cache, C, c);
    Use(cache, D, d);  // A is the oldest though most used
    EXPECT_EQ(a->GetReferenceCount(), 1);
    EXPECT_EQ(cache.GetEntry(B).Get(), b.Get());
}

TEST_F(PurgableObjectCacheTest, ResetLookupReleasesTheObjectAndHandsBackAnEmptySlot) {
    Cache cache(4);
    Use(cache, A, a);
    EXPECT_EQ(a->GetReferenceCount(), 2);
    EXPECT_TRUE(cache.GetEntry(A, true).IsNull());
    EXPECT_EQ(a->GetReferenceCount(), 1);
    EXPECT_EQ(cache.GetCount(), 1);
}

TEST_F(PurgableObjectCacheTest, PurgeEmptiesOnlyEntriesUnusedSinceThePreviousPurge) {
    Cache cache(4);
    Use(cache, A, a);
    Use(cache, B, b);
    cache.Purge();  // the first purge has no earlier one to compare with: it keeps everything
    EXPECT_EQ(a->GetReferenceCount(), 2);
    EXPECT_EQ(b->GetReferenceCount(), 2);

    Use(cache, A, a);
    cache.Purge();  // B, the last lookup before the previous purge, was not used since either
    EXPECT_EQ(cache.GetEntry(A).Get(), a.Get());
    EXPECT_EQ(b->GetReferenceCount(), 1);
    EXPECT_TRUE(cache.GetEntry(B).IsNull());
    EXPECT_EQ(cache.GetCount(), 2);  // the purged key kept its entry
}

TEST_F(PurgableObjectCacheTest, EmptiedEntryIsFoundAgainUnderItsKey) {
    Cache cache(4);
    Use(cache, A, a);
    Use(cache, B, b);
    EXPECT_EQ(cache.Remove(A), 0);
    EXPECT_EQ(a->GetReferenceCount(), 1);
    cache.GetEntry(B) = nullptr;  // a caller may empty its slot too
    EXPECT_EQ(b->GetReferenceCount(), 1);

    EXPECT_TRUE(cache.GetEntry(A).IsNull());
    EXPECT_TRUE(cache.GetEntry(B).IsNull());
    EXPECT_EQ(cache.GetCount(), 2);
    EXPECT_EQ(Use(cache, A, c), c.Get());
    EXPECT_EQ(cache.GetCount(), 2);
    EXPECT_EQ(cache.Remove(D), 1);
}

TEST_F(PurgableObjectCacheTest, FullCacheReusesAnEmptyEntryBeforeEvictingOne) {
    Cache cache(3);
    Use(cache, A, a);
    Use(cache, B, b);
    Use(cache, C, c);
    cache.Remove(C);  // the newest entry is empty; A, the oldest, still holds its object
    Use(cache, D, d);
    EXPECT_EQ(cache.GetCount(), 3);
    EXPECT_EQ(cache.GetEntry(A).Get(), a.Get());
    EXPECT_EQ(cache.GetEntry(B).Get(), b.Get());
    EXPECT_EQ(cache.GetEntry(D).Get(), d.Get());
    EXPECT_EQ(cache.Remove(C), 1);  // its key left the index with the reuse
}

TEST_F(PurgableObjectCacheTest, OneEntryCacheAlwaysYieldsItsEntry) {
    Cache cache(1);
    for (int32_t key = 1; key <= 5; ++key) {
        RCPtr<DeviceObject> object(new DeviceObject);
        EXPECT_EQ(Use(cache, key, object), object.Get());
        EXPECT_EQ(cache.GetCount(), 1);
    }
}

TEST_F(PurgableObjectCacheTest, DestroyingTheCacheReleasesEveryObject) {
    {
        Cache cache(2);
        Use(cache, A, a);
        Use(cache, B, b);
        Use(cache, C, c);
        Use(cache, C, c);
        EXPECT_EQ(c->GetReferenceCount(), 2);
    }
    for (const RCPtr<DeviceObject>* object : {&a, &b, &c}) {
        EXPECT_EQ((*object)->GetReferenceCount(), 1);
        EXPECT_EQ((*object)->GetInternalReferenceCount(), 0);
    }
}

// Parts cut from one sprite sheet: hashed by the sheet alone, so they share a bucket, and told apart by
// the whole key.
struct SheetPart {
    uintptr_t sheet = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const SheetPart&) const = default;
};
SheetPart KeyOfPart(const SheetPart& part) { return part; }  // a part is its own key
uint32_t SheetBucket(const SheetPart& part) { return GetBits<8, 4, uintptr_t>(part.sheet); }

TEST_F(PurgableObjectCacheTest, KeysSharingABucketAreToldApartByTheWholeKey) {
    PurgableObjectCache<DeviceObject, SheetPart, SheetPart, &KeyOfPart, 8, &SheetBucket> cache(4);
    const SheetPart small{0x1000, 10, 10};
    const SheetPart large{0x1000, 20, 20};
    cache.GetEntry(small) = a;
    cache.GetEntry(large) = b;
    EXPECT_EQ(cache.GetEntry(small).Get(), a.Get());
    EXPECT_EQ(cache.GetEntry(large).Get(), b.Get());
    EXPECT_EQ(cache.GetCount(), 2);
}

TEST(PurgableObjectCache, RefusesACapacityWithoutEntries) {
    EXPECT_THROW(Cache(0), std::invalid_argument);
    EXPECT_THROW(Cache(-1), std::invalid_argument);
}

}  // namespace
}  // namespace Orvo

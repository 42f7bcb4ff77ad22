#pragma once
// HashedList: a hash table of 2^Bits buckets whose entries are reference-counted pairs of a key and a copy
// of a value. GetKey gives a value's key, Hash a key's bucket. Each bucket is a short pointer array
// searched from its newest entry.
#include <cstdint>
#include <string>
#include <type_traits>

#include "ObjectBase/Pair.h"
#include "Utilities/Storage/RCPtrArray.h"

namespace Orvo {

template <class T, class Key>
class IHashedList {
public:
    virtual ~IHashedList() = default;
    virtual int32_t GetCount() const = 0;
    virtual int32_t RemoveAll() = 0;
    // true when a new entry was added, false when the entry of the same key was replaced.
    virtual bool SetAt(const T& value) = 0;
    // The stored value of key, or defaultValue.
    virtual const T& Lookup(const Key& key, const T& defaultValue) const = 0;
    // true when an entry was removed.
    virtual bool RemoveKey(const Key& key) = 0;
};

// (key >> Shift) masked to Bits bits; pointer keys are hashed by their address.
template <uint32_t Bits, uint32_t Shift, class Key>
uint32_t GetBits(const Key& key) {
    uintptr_t bits;
    if constexpr (std::is_pointer_v<Key>) {
        bits = reinterpret_cast<uintptr_t>(key);
    } else {
        bits = static_cast<uintptr_t>(key);
    }
    return static_cast<uint32_t>((bits >> Shift) & ((uintptr_t{1} << Bits) - 1));
}

template <class T, class Key, Key (*GetKey)(const T&), uint32_t Bits = 8,
          uint32_t (*Hash)(const Key&) = &GetBits<Bits, 0, Key>>
class HashedList : public IHashedList<T, Key> {
public:
    static constexpr uint32_t kBucketCount = 1u << Bits;

    // The text of a key, for the pairs' ToString: decimal for integers, empty otherwise.
    static WString KeyToString(const Key& key) {
        if constexpr (std::is_integral_v<Key>) {
            return WString(std::to_string(key).c_str());
        } else {
            return WString();
        }
    }

    using Entry = LPair<Key, T, &HashedList::KeyToString, LTaggableObject>;
    using Bucket = RCPtrArray<Entry, 1, 0>;

    HashedList() = default;
    HashedList(const HashedList&) = delete;
    HashedList& operator=(const HashedList&) = delete;

    int32_t GetCount() const override { return m_count; }

    // Empties every bucket, first to last.
    int32_t RemoveAll() override {
        int32_t result = 0;
        for (Bucket& bucket : m_buckets) {
            result = bucket.SetCount(0);
        }
        m_count = 0;
        return result;
    }

    bool SetAt(const T& value) override {
        const Key key = GetKey(value);
        Bucket& bucket = BucketOf(key);
        const int32_t index = IndexIn(bucket, key);
        if (index >= 0) {
            bucket[static_cast<uint32_t>(index)]->second = value;
            return false;
        }
        bucket.Add(RCPtr<Entry>(new Entry(key, value)));
        ++m_count;
        return true;
    }

    const T& Lookup(const Key& key, const T& defaultValue) const override {
        const Bucket& bucket = BucketOf(key);
        const int32_t index = IndexIn(bucket, key);
        return index >= 0 ? bucket[static_cast<uint32_t>(index)]->second : defaultValue;
    }

    bool RemoveKey(const Key& key) override {
        Bucket& bucket = BucketOf(key);
        const int32_t index = IndexIn(bucket, key);
        if (index < 0) {
            return false;
        }
        bucket.RemoveRange(static_cast<uint32_t>(index), 1);
        --m_count;
        return true;
    }

protected:
    // The entry of key, or null.
    Entry* FindEntry(const Key& key) const {
        const Bucket& bucket = BucketOf(key);
        const int32_t index = IndexIn(bucket, key);
        return index >= 0 ? bucket[static_cast<uint32_t>(index)].Get() : nullptr;
    }

private:
    Bucket& BucketOf(const Key& key) { return m_buckets[Hash(key) & (kBucketCount - 1)]; }
    const Bucket& BucketOf(const Key& key) const { return m_buckets[Hash(key) & (kBucketCount - 1)]; }

    // Newest entries first: they are the likeliest to be asked for again.
    static int32_t IndexIn(const Bucket& bucket, const Key& key) {
        for (int32_t i = bucket.GetCount() - 1; i >= 0; --i) {
            const Entry* entry = bucket[static_cast<uint32_t>(i)].Get();
            if (entry && entry->first == key) {
                return i;
            }
        }
        return -1;
    }

    int32_t m_count = 0;
    Bucket m_buckets[kBucketCount];
};

}  // namespace Orvo

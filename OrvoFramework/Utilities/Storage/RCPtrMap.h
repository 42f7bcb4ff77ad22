#pragma once
// RCPtrHalfMap and RCPtrMap: hash tables keyed by object identity. RCPtrHalfMap stores references to
// pairs and keys each by the identity of the pair's first object; RCPtrMap<K, V> is such a table of
// (key object, value object) pairs and holds one reference to each key and each value.
#include "Utilities/Storage/HashedList.h"

namespace Orvo {

// The key and hash functions of an RCPtrHalfMap: the address of the first object's reference-counted
// part, hashed with (address >> 4) & 0xFF.
template <class PairType>
struct RCPtrHalfMapHelper {
    using Key = const LRefCountedObject*;

    static Key GetKey(const RCPtr<PairType>& pair) { return pair ? Identity(pair->first.Get()) : nullptr; }
    static uint32_t Hash(const Key& key) { return GetBits<8, 4, Key>(key); }

    template <class U>
    static Key Identity(const U* object) {
        return object;
    }
};

template <class PairType>
using RCPtrHalfMap = HashedList<RCPtr<PairType>, const LRefCountedObject*, &RCPtrHalfMapHelper<PairType>::GetKey,
                                8, &RCPtrHalfMapHelper<PairType>::Hash>;

template <class K, class V, uint32_t Bits = 8>
class RCPtrMap : public RCPtrHalfMap<LPair<ConstRCPtr<K>, RCPtr<V>>> {
    static_assert(Bits == 8, "the identity hash spreads keys over 256 buckets");

public:
    using PairType = LPair<ConstRCPtr<K>, RCPtr<V>>;
    using Base = RCPtrHalfMap<PairType>;
    using Base::Lookup;
    using Base::SetAt;

    // The pair of the key object with that identity, or a null reference.
    virtual const RCPtr<PairType>& LookupPair(const LRefCountedObject* keyHandle) const {
        return Base::Lookup(keyHandle, NullPair());
    }
    // true when the pair of that key object was removed.
    virtual bool RemovePair(const LRefCountedObject* keyHandle) { return Base::RemoveKey(keyHandle); }
    // The value stored for the key object, or a shared null reference.
    virtual const RCPtr<V>& Lookup(const K* key) const {
        const RCPtr<PairType>& pair = LookupPair(RCPtrHalfMapHelper<PairType>::Identity(key));
        return pair ? pair->second : NullValue();
    }
    // Stores the value for the key object, replacing an earlier pair of the same key object; true when
    // the key object is new.
    virtual bool SetAt(const ConstRCPtr<K>& key, const RCPtr<V>& value) {
        return Base::SetAt(RCPtr<PairType>(new PairType(key, value)));
    }

private:
    static const RCPtr<PairType>& NullPair() {
        static const RCPtr<PairType> null;
        return null;
    }
    static const RCPtr<V>& NullValue() {
        static const RCPtr<V> null;
        return null;
    }
};

}  // namespace Orvo

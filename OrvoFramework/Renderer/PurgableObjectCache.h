#pragma once
// PurgableObjectCache: a fixed number of renderer device objects (pre-rendered bitmaps, paths, textures,
// display lists, glyph fonts) kept under the identity of what they were built from. A full cache recycles
// its least recently used entry, and a periodic purge empties the entries nobody asked for since the
// previous purge. The cache only finds or assigns an entry: the caller builds the object when the slot it
// gets back is empty and stores it there. UI thread only; no locks.
#include <cstdint>
#include <memory>

#include "ObjectBase/Exception.h"
#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/HashedList.h"

namespace Orvo {

// One slot of the cache. An emptied entry keeps its key, so a later lookup of that key finds it again.
template <class TObject, class TKey>
class PurgableCacheEntry {
public:
    virtual ~PurgableCacheEntry() = default;

    virtual bool IsEmpty() const { return m_object.IsNull(); }

    // Releases the object and forgets the entry's use; the key stays.
    void Reset() {
        m_object = nullptr;
        m_lastUse = 0;
        m_useCount = 0;
    }

    TKey m_key{};
    ConstRCPtr<TObject> m_object;
    uint32_t m_lastUse = 0;   // the cache's clock at the entry's last lookup
    uint32_t m_useCount = 0;  // lookups since the entry was assigned, saturating
};

template <class TObject, class TKeySource, class TKey, TKey (*GetKey)(const TKeySource&), uint32_t HashBits = 8,
          uint32_t (*HashFn)(const TKey&) = &GetBits<HashBits, 4, TKey>>
class PurgableObjectCache {
public:
    using Entry = PurgableCacheEntry<TObject, TKey>;

    explicit PurgableObjectCache(int32_t capacity) : m_capacity(capacity) {
        // A cache without entries could not hand out a slot at all.
        if (capacity < 1) {
            ORVO_THROW_INVALID_ARGUMENT("a purgable object cache needs at least one entry");
        }
        m_entries = std::make_unique<Entry[]>(static_cast<size_t>(capacity));
    }
    PurgableObjectCache(const PurgableObjectCache&) = delete;
    PurgableObjectCache& operator=(const PurgableObjectCache&) = delete;
    virtual ~PurgableObjectCache() = default;

    // The object slot of the source's entry, made or recycled as needed; null for a new, reset or purged
    // entry. reset drops the object a found entry holds. The caller stores a newly built object into the
    // slot; the cache holds it from then on.
    ConstRCPtr<TObject>& GetEntry(const TKeySource& source, bool reset = false) {
        const TKey key = GetKey(source);
        Entry* entry = m_index.Lookup(key, nullptr);
        if (!entry) {
            entry = AssignEntry(key);
        } else if (reset) {
            entry->Reset();
        }
        if (entry->m_useCount != UINT32_MAX) {
            ++entry->m_useCount;
        }
        entry->m_lastUse = ++m_clock;
        return entry->m_object;
    }

    // Empties the entries not looked up since the previous purge; their keys stay. The mark is the clock of
    // the last lookup before that purge, so an entry last used at the mark was not used since either.
    void Purge() {
        for (int32_t i = 0; i < m_capacity; ++i) {
            Entry& entry = m_entries[i];
            if (static_cast<int32_t>(entry.m_lastUse - m_purgeMark) <= 0) {
                entry.Reset();
            }
        }
        m_purgeMark = m_clock;
    }

    // 0 when the source's entry was found and emptied (its key stays), 1 when the source has no entry.
    int32_t Remove(const TKeySource& source) {
        Entry* entry = m_index.Lookup(GetKey(source), nullptr);
        if (!entry) {
            return 1;
        }
        entry->Reset();
        return 0;
    }

    int32_t GetCapacity() const { return m_capacity; }
    // The number of keys that have an entry.
    int32_t GetCount() const { return m_index.GetCount(); }

private:
    static TKey GetEntryID(Entry* const& entry) { return entry->m_key; }

    // The entry a new key gets: the next unused one while there is room, else a recycled one.
    Entry* AssignEntry(const TKey& key) {
        Entry* entry = nullptr;
        if (m_index.GetCount() < m_capacity) {
            entry = &m_entries[m_index.GetCount()];
        } else {
            entry = &m_entries[FindVictim()];
            m_index.RemoveKey(entry->m_key);
        }
        entry->Reset();
        entry->m_key = key;
        m_index.SetAt(entry);
        return entry;
    }

    // The first empty entry, else the one unused the longest, the less used of equally old ones. Entry 0
    // is the fallback when nothing beats the starting bests (only one entry, used to saturation), so a
    // full cache always yields a victim.
    int32_t FindVictim() const {
        int32_t victim = 0;
        uint32_t bestAge = 0;
        uint32_t bestCount = UINT32_MAX;
        for (int32_t i = 0; i < m_capacity; ++i) {
            const Entry& entry = m_entries[i];
            if (entry.IsEmpty()) {
                return i;
            }
            const uint32_t age = m_clock - entry.m_lastUse;
            if (age > bestAge || (age == bestAge && entry.m_useCount < bestCount)) {
                victim = i;
                bestAge = age;
                bestCount = entry.m_useCount;
            }
        }
        return victim;
    }

    int32_t m_capacity;
    uint32_t m_clock = 0;
    uint32_t m_purgeMark = 0;
    std::unique_ptr<Entry[]> m_entries;
    HashedList<Entry*, TKey, &PurgableObjectCache::GetEntryID, HashBits, HashFn> m_index;
};

}  // namespace Orvo

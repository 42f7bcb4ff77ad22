#pragma once
// LStringTable: the localized texts of one owner (an application skin, a control descriptor, a control,
// the framework), looked up by key in a primary language, then a secondary one, then English.
// Tables are shared by reference; holders that need their own languages copy one with the constructor.
#include <map>

#include "ObjectBase/Pair.h"
#include "System/StringTableEntry.h"
#include "Utilities/Storage/Array.h"

namespace Orvo {

class LStringTable : public virtual LRefCountedObject {
public:
    using Entry = StringTableEntry;
    // Keys in code-unit order, letter case significant.
    using EntryMap = std::map<WString, Entry>;
    using StringPairs = Array<Pair<WString, WString>>;

    // A copy of entries; both languages 0. Leaves StringTableKeys alone.
    explicit LStringTable(const EntryMap& entries);
    ~LStringTable() override;

    // The text of key by the language fallback; false (text untouched) when the key is missing.
    bool GetString(const char16_t* key, WString& text) const;
    // False (entry untouched) when the key is missing.
    bool GetEntry(const char16_t* key, Entry& entry) const;
    bool GetHelpText(const char16_t* key, WString& text) const;
    // Every (key, chosen text) pair, in key order. Returns 0.
    ORVORESULT GetAllStrings(StringPairs& strings) const;
    // The pairs of the keys that begin with prefix (case-sensitive), in key order. Returns 0.
    ORVORESULT GetStringsWithPrefix(const WString& prefix, StringPairs& strings) const;
    // 0 for a new key (added to StringTableKeys), 1 when an existing key is replaced whole, E_INVALIDARG
    // for an empty key.
    ORVORESULT SetEntry(const char16_t* key, const Entry& entry);
    // 0 and the removed entry; E_INVALIDARG (entry untouched) for an empty or missing key.
    ORVORESULT RemoveEntry(const char16_t* key, Entry& entry);

    const EntryMap& GetEntries() const { return m_entries; }

    // Plain fields: the holders set them; 0 means no language.
    int32_t primaryLanguage = 0;
    int32_t secondaryLanguage = 0;

private:
    const Entry* FindEntry(const char16_t* key) const;
    WString ChooseText(const Entry& entry) const;
    void CollectStrings(const WString& prefix, StringPairs& strings) const;

    EntryMap m_entries;
};

// Every key ever stored in a string table, sorted by code units, without duplicates.
const Array<WString>& StringTableKeys();
// Inserts key into StringTableKeys at its place unless it is there.
void AddStringTableKey(const WString& key);

// Adds the keys of entries to StringTableKeys, stores a new table of the entries in table and returns it.
RCPtr<LStringTable>& MakeStringTable(RCPtr<LStringTable>& table, const LStringTable::EntryMap& entries);

}  // namespace Orvo

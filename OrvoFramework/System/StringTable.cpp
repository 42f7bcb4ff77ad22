/*
 * Stores each table's entries in a std::map keyed by WString, and also keeps one sorted,
 * duplicate-free key list shared by every table in the process. A text lookup finds the entry and
 * then picks a language by fallback through ChooseText. MakeStringTable and SetEntry add new keys
 * to the shared list. RemoveEntry and the constructor leave the list alone, so it only grows.
 */
#include "System/StringTable.h"

#include "Utilities/Storage/ArrayUtils.h"

namespace Orvo {

namespace {

// A function-local static is built on first use, so the list exists whenever table code first
// reaches it, whatever the order of static initialization.
Array<WString>& MutableStringTableKeys() {
    static Array<WString> keys;
    return keys;
}

// The number of keys that do not come after key.
int32_t UpperBound(const Array<WString>& keys, const WString& key) {
    int32_t low = 0;
    int32_t high = keys.GetCount();
    // Binary search over the half-open range [low, high). An element equal to key moves low past
    // it, so equal keys end up before the result. Example with keys {"a","b","d"} and key "b":
    // middle 1 holds "b", which is not greater, so low becomes 2; middle 2 holds "d", which is
    // greater, so high becomes 2; the result is 2.
    while (low < high) {
        // Computed this way instead of (low + high) / 2 so the sum cannot overflow int32_t.
        const int32_t middle = low + (high - low) / 2;
        if (key < keys[static_cast<uint32_t>(middle)]) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

// SetEntry and RemoveEntry reject both null and "". FindEntry treats only null as missing, so ""
// is looked up like any other key.
bool IsEmptyKey(const char16_t* key) { return key == nullptr || key[0] == 0; }

}  // namespace

const Array<WString>& StringTableKeys() { return MutableStringTableKeys(); }

void AddStringTableKey(const WString& key) {
    Array<WString>& keys = MutableStringTableKeys();
    const int32_t position = UpperBound(keys, key);
    // UpperBound places the insertion point after every equal key, so a duplicate can only be the
    // element just before position; checking that one slot keeps the list free of duplicates.
    if (position > 0 && keys[static_cast<uint32_t>(position - 1)] == key) {
        return;
    }
    // Inserting at position keeps the array sorted, but it shifts every later key, so the cost
    // grows with the number of keys after it.
    keys.InsertAt(static_cast<uint32_t>(position), key);
}

RCPtr<LStringTable>& MakeStringTable(RCPtr<LStringTable>& table, const LStringTable::EntryMap& entries) {
    // Keys are added before the table is built. An empty entries map still creates a new table and
    // stores it in table.
    for (const auto& [key, entry] : entries) {
        AddStringTableKey(key);
    }
    table = new LStringTable(entries);
    return table;
}

LStringTable::LStringTable(const EntryMap& entries) : m_entries(entries) {}

LStringTable::~LStringTable() = default;

const LStringTable::Entry* LStringTable::FindEntry(const char16_t* key) const {
    if (key == nullptr) {
        return nullptr;
    }
    auto found = m_entries.find(WString(key));
    return found == m_entries.end() ? nullptr : &found->second;
}

// The first language with a text wins. If none matches, the result is empty, yet GetString still
// returns true because the key exists.
WString LStringTable::ChooseText(const Entry& entry) const {
    auto text = entry.texts.find(primaryLanguage);
    if (text != entry.texts.end()) {
        return text->second;
    }
    // The secondary language is skipped when it equals the primary, which was already tried, or
    // when it is English, which is tried next anyway. Example: with primary 12, secondary 7 and
    // texts for 7 and 9, the lookup for 12 fails and the text for 7 is returned.
    if (secondaryLanguage != primaryLanguage && secondaryLanguage != kLanguageEnglish) {
        text = entry.texts.find(secondaryLanguage);
        if (text != entry.texts.end()) {
            return text->second;
        }
    }
    // When the primary language is English it was already tried first, so no third lookup is made.
    if (primaryLanguage != kLanguageEnglish) {
        text = entry.texts.find(kLanguageEnglish);
        if (text != entry.texts.end()) {
            return text->second;
        }
    }
    return WString();
}

bool LStringTable::GetString(const char16_t* key, WString& text) const {
    const Entry* entry = FindEntry(key);
    if (entry == nullptr) {
        return false;
    }
    text = ChooseText(*entry);
    return true;
}

bool LStringTable::GetEntry(const char16_t* key, Entry& entry) const {
    const Entry* found = FindEntry(key);
    if (found == nullptr) {
        return false;
    }
    entry = *found;
    return true;
}

bool LStringTable::GetHelpText(const char16_t* key, WString& text) const {
    const Entry* found = FindEntry(key);
    if (found == nullptr) {
        return false;
    }
    // The help text is returned as stored, with no language fallback; a present key without help
    // gives an empty text and true.
    text = found->help;
    return true;
}

void LStringTable::CollectStrings(const WString& prefix, StringPairs& strings) const {
    // strings is emptied first, so a prefix that matches nothing leaves it empty. GetAllStrings
    // comes through here with an empty prefix.
    strings.RemoveAll();
    for (const auto& [key, entry] : m_entries) {
        if (key.StartsWith(prefix)) {
            strings.Add({key, ChooseText(entry)});
        }
    }
    // Keys from the map are unique and already ascending under the same < operator, so comparing
    // the texts as a tie-break never decides the order.
    ArrayUtils::Sort(strings, static_cast<uint32_t>(strings.GetCount()),
                     [](const Pair<WString, WString>& a, const Pair<WString, WString>& b) {
                         if (a.first < b.first) {
                             return true;
                         }
                         return a.first == b.first && a.second < b.second;
                     });
}

ORVORESULT LStringTable::GetAllStrings(StringPairs& strings) const {
    CollectStrings(WString(), strings);
    return S_OK;
}

ORVORESULT LStringTable::GetStringsWithPrefix(const WString& prefix, StringPairs& strings) const {
    CollectStrings(prefix, strings);
    return S_OK;
}

ORVORESULT LStringTable::SetEntry(const char16_t* key, const Entry& entry) {
    if (IsEmptyKey(key)) {
        return E_INVALIDARG;
    }
    const WString name(key);
    auto found = m_entries.find(name);
    if (found != m_entries.end()) {
        found->second = entry;
        return S_FALSE;
    }
    // A new key goes into both the map and the shared list. The shared list is never shrunk, so a
    // later RemoveEntry leaves the key there.
    m_entries.emplace(name, entry);
    AddStringTableKey(name);
    return S_OK;
}

ORVORESULT LStringTable::RemoveEntry(const char16_t* key, Entry& entry) {
    if (IsEmptyKey(key)) {
        return E_INVALIDARG;
    }
    auto found = m_entries.find(WString(key));
    if (found == m_entries.end()) {
        return E_INVALIDARG;
    }
    // The entry is moved out before erase, because erase destroys the map node that holds it.
    entry = std::move(found->second);
    m_entries.erase(found);
    return S_OK;
}

}  // namespace Orvo

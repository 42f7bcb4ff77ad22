/*
 * Compares string tables entry by entry and gathers them into a collection keyed by identifier
 * text, reporting when a second, different table object meets a key already taken. Both
 * comparisons check sizes first and then walk two ordered maps in step.
 */
#include "ControlBase/Skin/StringTableCollection.h"

namespace Orvo {

namespace {

bool HaveSameEntries(const StringTableEntry& a, const StringTableEntry& b) {
    if (a.help != b.help || a.texts.size() != b.texts.size()) {
        return false;
    }
    auto itA = a.texts.begin();
    // Ordered maps iterate in key order, so equal maps pair the same keys at each step; the
    // earlier size check keeps itA in range.
    for (auto itB = b.texts.begin(); itB != b.texts.end(); ++itA, ++itB) {
        if (itA->first != itB->first || itA->second != itB->second) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool HaveSameStringTableContents(const LStringTable& a, const LStringTable& b) {
    const LStringTable::EntryMap& entriesA = a.GetEntries();
    const LStringTable::EntryMap& entriesB = b.GetEntries();
    if (entriesA.size() != entriesB.size()) {
        return false;
    }
    auto itA = entriesA.begin();
    for (auto itB = entriesB.begin(); itB != entriesB.end(); ++itA, ++itB) {
        if (itA->first != itB->first || !HaveSameEntries(itA->second, itB->second)) {
            return false;
        }
    }
    return true;
}

RCPtr<LStringTable> CollectStringTable(StringTableCollection& collection, const RCPtr<LControlIdentifier>& key,
                                       const RCPtr<LStringTable>& table) {
    // IdentifierTextLess dereferences both keys, so a null key must not reach the map.
    if (!key) {
        return nullptr;
    }
    // emplace never replaces: on a duplicate text the entry already there is kept and position
    // points at it.
    auto [position, added] = collection.emplace(key, table);
    // Null for a new entry and for the same object met again; a different object is returned even
    // when its contents are equal.
    if (added || position->second.Get() == table.Get()) {
        return nullptr;
    }
    return position->second;
}

}  // namespace Orvo

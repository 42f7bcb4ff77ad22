#pragma once
// The string tables of a skin model collected by owner: for each control identifier (or an application
// skin's own table key) the first table met for it. Keys are ordered and unique by their text forms, so
// two identifiers with one text share an entry.
#include <map>

#include "ControlBase/Skin/ControlIdentifier.h"
#include "System/StringTable.h"

namespace Orvo {

struct IdentifierTextLess {
    bool operator()(const RCPtr<LControlIdentifier>& a, const RCPtr<LControlIdentifier>& b) const {
        return a->GetText() < b->GetText();
    }
};

using StringTableCollection = std::map<RCPtr<LControlIdentifier>, RCPtr<LStringTable>, IdentifierTextLess>;

// True when both tables hold the same keys with the same help texts and language texts.
bool HaveSameStringTableContents(const LStringTable& a, const LStringTable& b);

// Adds (key, table) unless an entry of key's text is there. Returns the table already collected under
// that text when it is another object (a conflict), else null.
RCPtr<LStringTable> CollectStringTable(StringTableCollection& collection, const RCPtr<LControlIdentifier>& key,
                                       const RCPtr<LStringTable>& table);

}  // namespace Orvo

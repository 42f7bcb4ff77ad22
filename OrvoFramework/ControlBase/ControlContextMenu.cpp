// LControl: the menus of a control's "CONTEXT_MENU" string-table entries, and the edit requests.
#include <algorithm>
#include <set>

#include "ControlBase/Control.h"
#include "Controls/MenuDescriptor.h"
#include "ObjectBase/Exception.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {

const char16_t kContextMenuKey[] = u"CONTEXT_MENU";

// The pairs of table whose keys begin with prefix, with the prefix cut off the keys.
MenuEntryPairs EntriesUnder(const LStringTable& table, const std::u16string& prefix) {
    LStringTable::StringPairs found;
    table.GetStringsWithPrefix(WString(prefix.c_str()), found);
    MenuEntryPairs entries;
    for (uint32_t i = 0; i < found.GetCount(); ++i) {
        const Pair<WString, WString>& entry = found.GetAt(i);
        const std::u16string key(entry.first.View());
        // The table's prefix search is the one used everywhere; it must hold exactly here too.
        if (key.compare(0, prefix.size(), prefix) == 0) {
            entries.Add(Pair<WString, WString>{WString(key.substr(prefix.size()).c_str()), entry.second});
        }
    }
    return entries;
}

}  // namespace

ORVORESULT LControl::BuildContextMenu(RCPtrArray<LMenuDescriptor>& out) {
    if (!stringTable) {
        return S_FALSE;
    }
    const std::u16string stem(kContextMenuKey);
    const MenuEntryPairs single = EntriesUnder(*stringTable, stem + u".");
    if (single.GetCount() > 0) {
        out.Add(BuildMenuDescriptor(single));
        return S_FALSE;
    }
    // Numbered menus: one per distinct key text before the first ".", in code-unit order.
    std::set<std::u16string> stems;
    const MenuEntryPairs numbered = EntriesUnder(*stringTable, stem);
    for (uint32_t i = 0; i < numbered.GetCount(); ++i) {
        const std::u16string rest(numbered.GetAt(i).first.View());
        const size_t dot = rest.find(u'.');
        if (dot != std::u16string::npos) {
            stems.insert(stem + rest.substr(0, dot));
        }
    }
    for (const std::u16string& menuStem : stems) {
        out.Add(BuildMenuDescriptor(EntriesUnder(*stringTable, menuStem + u".")));
    }
    return S_FALSE;
}

void LControl::PrepareContextMenu(const RCPtr<LControl>&) {}

// ---- Edit requests ----

bool LControl::IsEditable() const { return false; }

LControl* LControl::GetEditTarget() {
    if (IsEditable()) {
        return this;
    }
    return parent ? parent->GetEditTarget() : nullptr;
}

bool LControl::CanPerformEdit(int32_t) const { return false; }

ORVORESULT LControl::PerformEdit(int32_t) { ORVO_THROW_LOGIC_ERROR("LControl::PerformEdit must be overridden"); }

}  // namespace Orvo

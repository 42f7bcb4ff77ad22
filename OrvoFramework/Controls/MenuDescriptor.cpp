/*
 * Builds and holds menu trees. An LMenuDescriptor keeps an ordered list of LMenuItemDescriptor
 * items, and each item is itself a menu descriptor that can hold a submenu. Every item keeps a
 * counted link to its parent menu, set on insert and cleared on removal, clearing or release.
 * BuildMenuDescriptor sorts "index.name" keys into a top-level list and a table of lists per
 * submenu group. FillMenu then expands these recursively: a trailing dot opens a submenu, "-"
 * makes a separator, and any other name becomes the item's notification name.
 */
#include "Controls/MenuDescriptor.h"

#include <set>

#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

// The parent link is cleared so that the internal reference held on the parent is given back.
LMenuDescriptor::~LMenuDescriptor() { SetParentMenu(nullptr); }

int32_t LMenuDescriptor::InsertItem(int32_t index, const RCPtr<LMenuItemDescriptor>& item) {
    // A null item or a negative index is rejected. The parent link is set only after InsertAt
    // succeeds.
    if (!item || index < 0) {
        return E_INVALIDARG;
    }
    const int32_t result = items.InsertAt(static_cast<uint32_t>(index), item);
    if (result >= 0) {
        item->SetParentMenu(RCPtr<LMenuDescriptor>(this));
    }
    return result;
}

int32_t LMenuDescriptor::InsertNewItem(int32_t index, const WString& text, const WString& notificationName,
                                       bool enabled, bool checked) {
    return InsertItem(index, new LMenuItemDescriptor(text, notificationName, enabled, checked, false));
}

int32_t LMenuDescriptor::InsertSeparator(int32_t index) {
    // A separator has empty text and an empty notification name, and it is created enabled and
    // unchecked.
    return InsertItem(index, new LMenuItemDescriptor(WString(), WString(), true, false, true));
}

ORVORESULT LMenuDescriptor::GetItemState(int32_t index, MenuItemState& state) const {
    // The state is reset first, so an out-of-range index leaves the caller with a default state as
    // well as E_INVALIDARG.
    state = MenuItemState();
    if (index < 0 || index >= items.GetCount()) {
        return E_INVALIDARG;
    }
    const LMenuItemDescriptor& item = *items[static_cast<uint32_t>(index)];
    state.enabled = item.enabled;
    state.checked = item.checked;
    state.text = item.text;
    return S_OK;
}

ORVORESULT LMenuDescriptor::RemoveAllItems() {
    // Each item loses its parent link before it leaves the list, and the menu then drops its own
    // parent link too. FillMenuDescriptor relies on this to reuse a menu after clearing it.
    for (int32_t i = items.GetCount() - 1; i >= 0; --i) {
        RCPtr<LMenuItemDescriptor> removed;
        items[static_cast<uint32_t>(i)]->SetParentMenu(nullptr);
        items.RemoveItem(static_cast<uint32_t>(i), removed);
    }
    SetParentMenu(nullptr);
    return S_OK;
}

RCPtr<LMenuDescriptor> LMenuDescriptor::Clone() const {
    // The copy is deep, because each item's Clone copies its own subitems. The copy has no parent
    // menu.
    RCPtr<LMenuDescriptor> copy(new LMenuDescriptor());
    CloneItemsInto(*copy);
    return copy;
}

void LMenuDescriptor::CloneItemsInto(LMenuDescriptor& target) const {
    for (int32_t i = 0; i < items.GetCount(); ++i) {
        target.InsertItem(target.items.GetCount(), items[static_cast<uint32_t>(i)]->Clone());
    }
}

void LMenuDescriptor::SetParentMenu(const RCPtr<LMenuDescriptor>& parent) {
    // Returning early on the same parent avoids releasing and retaking a reference on one object.
    if (parent == m_parentMenu) {
        return;
    }
    if (m_parentMenu) {
        m_parentMenu->ReleaseInternalRef();
    }
    m_parentMenu = parent;
    if (m_parentMenu) {
        m_parentMenu->AddInternalRef();
    }
}

ORVORESULT LMenuDescriptor::ReleaseInternalReferences() {
    // Clearing the items breaks the links between this menu and its items in both directions
    // before the base release.
    RemoveAllItems();
    return LRefCountedObject::ReleaseInternalReferences();
}

LMenuItemDescriptor::LMenuItemDescriptor(const WString& text, const WString& notificationName, bool enabled,
                                         bool checked, bool separator)
    : text(text), notificationName(notificationName), enabled(enabled), checked(checked), separator(separator) {}

RCPtr<LMenuItemDescriptor> LMenuItemDescriptor::Clone() const {
    // The copy takes the text, notification name, flags, hot-key text, status text and submenu
    // items. The parent link is not copied.
    RCPtr<LMenuItemDescriptor> copy(new LMenuItemDescriptor(text, notificationName, enabled, checked, separator));
    copy->hotKeyText = hotKeyText;
    copy->statusText = statusText;
    CloneItemsInto(*copy);
    return copy;
}

namespace {

const WString kDot(u".");

// Only the first character is read. BuildMenuDescriptor calls this only on a non-empty piece.
bool StartsWithDigit(const WString& text) { return text.GetString()[0] >= u'0' && text.GetString()[0] <= u'9'; }

// The leading decimal number as the C library's wide integer conversion reads it; 0 when there is none.
int32_t ParseIndex(const WString& text) {
    // The parser skips leading space, tab through carriage return and an optional sign. For
    // example, " 12x" gives 12 and "abc" gives 0, while "99999999999" saturates to INT32_MAX, or
    // INT32_MIN when negative.
    const char16_t* p = text.GetString();
    while (*p == u' ' || (*p >= u'\t' && *p <= u'\r')) {
        ++p;
    }
    const bool negative = *p == u'-';
    if (*p == u'-' || *p == u'+') {
        ++p;
    }
    int64_t value = 0;
    // The loop stops once the value passes INT32_MAX, so the int64 accumulator cannot overflow.
    for (; *p >= u'0' && *p <= u'9' && value <= INT32_MAX; ++p) {
        value = value * 10 + (*p - u'0');
    }
    if (value > INT32_MAX) {
        return negative ? INT32_MIN : INT32_MAX;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

// Appends pair to pairs only when index is the next position, so entries out of order are dropped.
void AppendInOrder(MenuEntryPairs& pairs, int32_t index, const WString& name, const WString& text) {
    // With two pairs, index 2 is appended, while index 5, a repeated 1 or any negative index is
    // dropped.
    if (index == pairs.GetCount()) {
        pairs.Add(Pair<WString, WString>{name, text});
    }
}

// For example, "File.." becomes "File", which is the key looked up in the submenu table.
WString WithoutTrailingDots(const WString& name) { return name.TrimRight(kDot); }

void FillMenu(const MenuEntryPairs& pairs, const SubmenuTable& table, LMenuDescriptor& menu,
              std::set<WString>& open) {
    for (int32_t i = 0; i < pairs.GetCount(); ++i) {
        const WString& name = pairs[static_cast<uint32_t>(i)].first;
        const WString& entryText = pairs[static_cast<uint32_t>(i)].second;
        // The entry text splits at its first "|": "Open|Opens a file" gives the item text "Open"
        // and the status text "Opens a file".
        const int32_t bar = entryText.Find(WString(u"|"));
        const WString itemText = bar < 0 ? entryText : entryText.Mid(0, static_cast<uint32_t>(bar));
        const WString statusText = bar < 0 ? WString() : entryText.Mid(bar + 1);
        if (name.EndsWith(kDot)) {
            const WString submenuName = WithoutTrailingDots(name);
            const auto found = table.find(submenuName);
            // A submenu that is missing from the table, or already being expanded higher up, is
            // skipped with no item at all. The open set stops a submenu that refers to itself from
            // recursing forever.
            if (found == table.end() || open.contains(submenuName)) {
                continue;
            }
            RCPtr<LMenuItemDescriptor> item(new LMenuItemDescriptor(itemText, WString(), true, false, false));
            if (!statusText.IsEmpty()) {
                item->statusText = statusText;
            }
            menu.InsertItem(menu.items.GetCount(), item);
            open.insert(submenuName);
            FillMenu(found->second, table, *item, open);
            // The name is removed after expanding, so the same submenu can still appear under
            // sibling branches.
            open.erase(submenuName);
        } else if (name == u"-") {
            // A separator ignores the entry's text, including any status text.
            menu.InsertSeparator(menu.items.GetCount());
        } else {
            RCPtr<LMenuItemDescriptor> item(new LMenuItemDescriptor(itemText, name, true, false, false));
            item->statusText = statusText;
            menu.InsertItem(menu.items.GetCount(), item);
        }
    }
}

}  // namespace

RCPtr<LMenuDescriptor> BuildMenuDescriptor(const MenuEntryPairs& entries) {
    SubmenuTable table;
    MenuEntryPairs topLevel;
    for (int32_t i = 0; i < entries.GetCount(); ++i) {
        const WString& key = entries[static_cast<uint32_t>(i)].first;
        const WString& text = entries[static_cast<uint32_t>(i)].second;
        // Keys take the form "<n>.<name>" for top-level entries or "<group>.<n>.<name>" for
        // submenu entries. For example, "3.Open" is top-level index 3 named "Open", and
        // "File.0.New" is entry 0 of group "File".
        const StringArray pieces = key.Split(kDot, false);
        if (pieces.GetCount() < 2 || pieces[0].IsEmpty()) {
            continue;
        }
        const bool inSubmenu = !StartsWithDigit(pieces[0]);
        const uint32_t indexPiece = inSubmenu ? 1 : 0;
        const int32_t index = ParseIndex(pieces[indexPiece]);
        WString name = static_cast<int32_t>(indexPiece + 1) < pieces.GetCount() ? pieces[indexPiece + 1] : WString();
        // A trailing dot on the key marks the entry as a submenu reference: "1.File." gets the
        // name "File.", which FillMenu later expands from the table entry for "File".
        if (key.EndsWith(kDot)) {
            name += kDot;
        }
        // Entries are kept only in consecutive index order as they arrive. For keys "0.A", "2.B"
        // and "1.C", A is kept, B is dropped and C is kept.
        AppendInOrder(inSubmenu ? table[pieces[0]] : topLevel, index, name, text);
    }
    return FillMenuDescriptor(topLevel, table, nullptr);
}

RCPtr<LMenuDescriptor> FillMenuDescriptor(const MenuEntryPairs& pairs, const SubmenuTable& table,
                                          const RCPtr<LMenuDescriptor>& menu) {
    // A given menu is cleared and refilled; otherwise a new one is made. Each call starts with an
    // empty open set.
    RCPtr<LMenuDescriptor> target = menu ? menu : RCPtr<LMenuDescriptor>(new LMenuDescriptor());
    if (menu) {
        target->RemoveAllItems();
    }
    std::set<WString> open;
    FillMenu(pairs, table, *target, open);
    return target;
}

}  // namespace Orvo

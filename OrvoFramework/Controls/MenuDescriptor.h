#pragma once
// Menus as data, apart from the controls that show them: LMenuDescriptor is a menu (its items in display
// order), LMenuItemDescriptor one item, whose own items form its submenu. Each item refers back to its
// menu; that back reference counts as an internal reference of the menu, so a menu tree falls apart when
// the last outside holder of its top lets go.
#include <map>

#include "ObjectBase/Pair.h"
#include "ObjectBase/TaggableObject.h"
#include "Utilities/Storage/Array.h"
#include "Utilities/Storage/RCPtrArray.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LMenuItemDescriptor;

// What a menu control asks of an item before it shows it, and what the item's owner may change.
struct MenuItemState {
    bool enabled = false;
    bool checked = false;
    WString text;
};

class LMenuDescriptor : public LTaggableObject {
public:
    LMenuDescriptor() = default;
    ~LMenuDescriptor() override;

    // Inserts item at index and makes this menu its parent. The array's result: the index, or
    // E_INVALIDARG for an index past the end or a null item (nothing changes).
    int32_t InsertItem(int32_t index, const RCPtr<LMenuItemDescriptor>& item);
    // A new enabled-or-not, checked-or-not item that is no separator, inserted as InsertItem does.
    int32_t InsertNewItem(int32_t index, const WString& text, const WString& notificationName, bool enabled,
                          bool checked);
    // A new separator item (empty texts, enabled, unchecked), inserted as InsertItem does.
    int32_t InsertSeparator(int32_t index);
    // The item's enabled, checked and text; E_INVALIDARG (state cleared) for an index past the end.
    ORVORESULT GetItemState(int32_t index, MenuItemState& state) const;
    // Removes every item (last first), clearing its back reference, then clears this menu's own. S_OK.
    ORVORESULT RemoveAllItems();
    // A new top-level menu with clones of every item; shares no descriptor with this one.
    RCPtr<LMenuDescriptor> Clone() const;

    const RCPtr<LMenuDescriptor>& GetParentMenu() const { return m_parentMenu; }
    // Moves this menu's back reference (and the internal reference it counts) to parent.
    void SetParentMenu(const RCPtr<LMenuDescriptor>& parent);

    // Breaks the menu-item cycle: RemoveAllItems, then the base's answer.
    ORVORESULT ReleaseInternalReferences() override;

    // The items in display order; the menu controls read them directly.
    RCPtrArray<LMenuItemDescriptor> items;

protected:
    void CloneItemsInto(LMenuDescriptor& target) const;

private:
    RCPtr<LMenuDescriptor> m_parentMenu;
};

class LMenuItemDescriptor : public LMenuDescriptor {
public:
    // An item without hot-key or status text and without sub-items.
    LMenuItemDescriptor(const WString& text, const WString& notificationName, bool enabled, bool checked,
                        bool separator);

    // A new item with every field copied and the sub-items cloned; no parent until it is inserted.
    RCPtr<LMenuItemDescriptor> Clone() const;

    // The shown text.
    WString ToString() const override { return text; }

    WString text;
    // Filled by the popup menu from the key bound to the item's notification.
    WString hotKeyText;
    // Shown in the status bar while the item is hovered.
    WString statusText;
    // Sent to the menu's target when the item is chosen; empty for separators and submenu items.
    WString notificationName;
    bool enabled;
    bool checked;
    bool separator;
};

// (key, text) pairs of a menu's string-table entries, and (notification name, text) pairs of one menu.
using MenuEntryPairs = Array<Pair<WString, WString>>;
// Submenu name -> that submenu's (notification name, text) pairs.
using SubmenuTable = std::map<WString, MenuEntryPairs>;

// Builds a menu from string-table entries whose keys read "index.name", "index.-" (separator),
// "index.submenu." (an item opening submenu) or "submenu.index.name". Indices must come in order without
// gaps: an entry whose index is not the next one of its menu is dropped, as are malformed keys.
RCPtr<LMenuDescriptor> BuildMenuDescriptor(const MenuEntryPairs& entries);
// Fills menu (a new one when null; else emptied first) from (notification name, text) pairs, opening the
// submenus that the table holds. A text "a|b" gives the item text "a" and the status text "b". A submenu
// that refers to itself or to a menu it is inside is left out.
RCPtr<LMenuDescriptor> FillMenuDescriptor(const MenuEntryPairs& pairs, const SubmenuTable& table,
                                          const RCPtr<LMenuDescriptor>& menu);

}  // namespace Orvo

#pragma once
// LMainMenu: the menu bar, one combo menu per top-level menu side by side. It builds itself from its string
// table: the "MENU_LABEL.<n>" entries are the labels, the "CONTEXT_MENU<group>." entries the menus, and its
// child "templateMenu" (taken out of the tree) the look and layout of each drop-down it adds. Each drop-down
// is named by its label. The items of the bar's menus go to the bar's root window, which distributes them in
// its next idle pass; before a menu shows, the bar asks its owner's item updater about the items. While the
// focus is in the bar, edit requests go to the control that had it before, which gets it back when an item
// is chosen.
#include <vector>

#include "ControlBase/Control.h"
#include "ControlBase/MenuItemUpdater.h"
#include "Controls/MenuDescriptor.h"

namespace Orvo {

class LComboMenu;
class LPopupMenu;

class LMainMenu : public LControl {
public:
    LMainMenu(const RCPtr<LControl>& parent, const WString& name);
    ~LMainMenu() override;

    // ---- Drop-downs ----
    // The number of combo menu children.
    int32_t GetMenuCount() const;
    // The index-th combo menu child in creation order; null past the end.
    RCPtr<LComboMenu> GetComboMenu(int32_t index) const;
    // The menu that drop-down index shows; null past the end.
    RCPtr<LMenuDescriptor> GetMenu(int32_t index) const;
    // Drop-down index shows a copy of menu; E_INVALIDARG past the end.
    ORVORESULT SetMenu(int32_t index, const ConstRCPtr<LMenuDescriptor>& menu);
    // The owner's updater, asked about the items before a menu shows; true when it was already the one.
    bool SetMenuItemUpdater(const RCPtr<LMenuItemUpdater>& updater);
    // Appends a drop-down named name after the last one. E_INVALIDARG when a child has the name (letter
    // case aside), E_FAIL without a template.
    ORVORESULT AddMenu(const WString& name);
    // Inserts a drop-down before the added drop-down index (index = their number: at the end).
    // E_INVALIDARG when index is beyond them.
    ORVORESULT InsertMenu(int32_t index, const WString& name, const WString& label,
                          const ConstRCPtr<LMenuDescriptor>& menu);
    // Inserts a drop-down before the added one named before (empty: at the end); the new drop-down's
    // position among the added ones, or E_INVALIDARG when before names no added drop-down. The drop-downs
    // stay where they are; their labels, menus and names move one place on.
    ORVORESULT InsertMenuBefore(const WString& before, const WString& name, const WString& label,
                                const ConstRCPtr<LMenuDescriptor>& menu);
    // The name of the added drop-down index; empty past the end.
    WString GetMenuName(int32_t index) const;
    // The control's child "popupMenu" as a popup menu; null when absent.
    static RCPtr<LPopupMenu> GetComboPopupMenu(const RCPtr<LControl>& control);
    // The control that had the focus before the focus entered the bar.
    const RCPtr<LControl>& GetSavedFocus() const { return savedFocus; }
    int32_t GetSkinMenuCount() const { return skinMenuCount; }

    // ---- Overrides ----
    ORVORESULT Initialize() override;
    ORVORESULT AddChild(const RCPtr<LControl>& child, const ConstRCPtr<LControlDescriptor>& childDescriptor) override;
    ORVORESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) override;
    void ProcessRootWindowAquired() override;
    void ProcessRootWindowLost() override;
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    LControl* GetEditTarget() override;
    ORVORESULT UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>& menu, int32_t itemIndex, const WString& itemIdentifier,
                              MenuItemState& item) override;
    ORVORESULT ReleaseInternalReferences() override;

private:
    // Takes the skin's "templateMenu" child as the template and sets up the skin's own drop-downs.
    void TakeSkinMenus();
    // The labels of the "MENU_LABEL." entries by their number.
    std::vector<WString> ReadLabels() const;
    // A drop-down of the bar takes the focus inside it and asks the bar about its items.
    void SetUpDropDown(LComboMenu& dropDown);
    // Items go to the root window's queue.
    void SendItemsToWindow(LComboMenu& dropDown);
    // A child named name, letter case aside.
    bool HasChildNamed(const WString& childName) const;
    // The index of the drop-down named name among all drop-downs, searched from the last; -1 when none.
    int32_t FindMenuIndex(const WString& menuName) const;

    RCPtr<LControl> savedFocus;
    ConstRCPtr<LControlDescriptor> templateDescriptor;
    RCPtr<LMenuItemUpdater> ownerItemUpdater;
    int32_t skinMenuCount = 0;
    bool hasTemplate = false;
};

}  // namespace Orvo

// LPopupMenu: creation, the menu it shows, the notification target and the rows built from the items.
#include "Controls/PopupMenu.h"

#include <algorithm>
#include <cmath>

#include "Application/RootWindow.h"
#include "ControlBase/ControlConditionNotifications.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Looks/Look.h"
#include "ControlBase/MenuItemUpdater.h"
#include "Controls/Button.h"
#include "Controls/Label.h"
#include "Controls/MenuListBoxItem.h"
#include "Notification/NotificationQueue.h"
#include "System/StringTable.h"

namespace Orvo {

LPopupMenu::LPopupMenu(const RCPtr<LControl>& parent, const WString& name) : LCheckedListBox(parent, name) {}

LPopupMenu::~LPopupMenu() = default;

// ---- Notifications ----

void LPopupMenu::Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification) {
    // A notification that the popup's own handler table does not dispatch goes on to the checked
    // list box's handling.
    if (!DispatchToHandlerTable<LPopupMenu>(popupHandlers, created, sender, notification)) {
        LCheckedListBox::Receive(sender, notification);
    }
}

// The distributor's handlers leave the popup's table before the list box drops its own
// registration, so neither side keeps a handler for it.
ORVORESULT LPopupMenu::RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                          const char16_t* identifier) {
    if (popupHandlers) {
        popupHandlers->UnregisterHandler(distributor.Get(), identifier);
    }
    return LCheckedListBox::RemoveRegistration(distributor, identifier);
}

// Drops the popup's references to its open submenu, the open item, the updater and the target
// before the list box releases what it holds.
ORVORESULT LPopupMenu::ReleaseInternalReferences() {
    openSubmenu = nullptr;
    openItem = nullptr;
    itemUpdater = nullptr;
    notificationTarget = nullptr;
    return LCheckedListBox::ReleaseInternalReferences();
}

// ---- Creation ----

ORVORESULT LPopupMenu::Initialize() {
    // Rows are made while the list initialises: their hover handler needs the table already.
    popupHandlers = LNotificationHandler<LPopupMenu>::Create(this);
    // Any negative result from the list box's initialisation becomes E_FAIL, and the popup's own
    // set-up is skipped.
    if (LCheckedListBox::Initialize() < 0) {
        return E_FAIL;
    }
    ApplyDefaultSizeLimits();
    // A negative padding means the row margin is not measured yet; the next RebuildRows measures
    // it from the last row control.
    rowPaddingWidth = -1;
    // Focusable even inside ancestors that are not, such as a menu bar.
    focusScope = true;
    // Check boxes are read-only because each check mark follows its item's checked flag, which
    // RebuildRows and ApplyItemState set.
    SetDropDownMode(true);
    SetCheckBoxesReadOnly(true);
    // Initialisation ends with the string table's result: S_FALSE without a table, E_INVALIDARG
    // when no menu can be built from it, else SetMenuDescriptor's result.
    return FillFromStringTable();
}

// The list box's result is not checked: completion always reports S_OK.
ORVORESULT LPopupMenu::InitializeComplete() {
    LCheckedListBox::InitializeComplete();
    // The popup stays hidden and unclipped until it is shown, and the size limits are applied
    // again once the control is complete.
    SetClip(false);
    SetVisible(false);
    ApplyDefaultSizeLimits();
    return S_OK;
}

ORVORESULT LPopupMenu::ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) {
    const ORVORESULT result = LCheckedListBox::ApplyDescriptor(controlDescriptor);
    // The rows are rebuilt only once the popup is created and has a menu; before that, ShowMenu
    // builds them.
    if (created && shownMenu) {
        // The new skin's rows may have another margin.
        rowPaddingWidth = -1;
        RebuildRows();
    }
    return result;
}

// Runs once for each of the two axes (0 and 1).
void LPopupMenu::ApplyDefaultSizeLimits() {
    for (int32_t axis = 0; axis < 2; ++axis) {
        LSizeLimitPlacement minimum{};
        LSizeLimitPlacement maximum{};
        // An axis is left alone when its limits cannot be read or when both its minimum and its
        // maximum are already set.
        if (FAILED(GetAxisSizeLimits(axis, minimum, maximum)) || (minimum.absOffset != 0 && maximum.absOffset != 0)) {
            continue;
        }
        // A zero minimum on X becomes the current width without its fraction (143.7 gives 143); on
        // Y it becomes one row height with no relative part.
        if (std::fabs(minimum.absOffset) == 0) {
            if (axis == LLayoutDescriptor::AXIS_X) {
                minimum.absOffset = std::trunc(rect.width);
            } else {
                minimum.absOffset = rowHeight;
                minimum.relOffset = 0.0f;
            }
        }
        // A non-zero minimum with a zero maximum is written back unchanged.
        SetAxisSizeLimits(axis, minimum, maximum);
    }
}

ORVORESULT LPopupMenu::FillFromStringTable() {
    if (!stringTable) {
        return S_FALSE;
    }
    LStringTable::StringPairs entries;
    stringTable->GetAllStrings(entries);
    // Every string pair of the table goes into one menu descriptor.
    const RCPtr<LMenuDescriptor> built = BuildMenuDescriptor(entries);
    if (!built) {
        return E_INVALIDARG;
    }
    return SetMenuDescriptor(ConstRCPtr<LMenuDescriptor>(built));
}

// ---- The menu and the target ----

ORVORESULT LPopupMenu::SetMenuDescriptor(const ConstRCPtr<LMenuDescriptor>& menu) {
    if (!menu) {
        return E_INVALIDARG;
    }
    // The old selection and any open submenu go before the new menu appears. The clone keeps
    // item-state changes out of the caller's descriptor.
    ClearSelection();
    CloseSubmenu();
    return ShowMenu(menu.GetRaw()->Clone());
}

// The menu is stored without a copy. A submenu passes its parent's item here, so state changes on
// the submenu's rows land in that item.
ORVORESULT LPopupMenu::ShowMenu(const RCPtr<LMenuDescriptor>& menu) {
    shownMenu = menu;
    FillHotKeyTexts();
    return RebuildRows();
}

// S_FALSE when there is no parent popup, when index is outside the parent's menu or when that item
// has no items of its own.
ORVORESULT LPopupMenu::SetMenuFromParentItem(int32_t index) {
    const LPopupMenu* parentPopup = GetParentPopup();
    const RCPtr<LMenuItemDescriptor> item = parentPopup ? parentPopup->GetMenuItem(index) : nullptr;
    if (!item || item->items.GetCount() == 0) {
        return S_FALSE;
    }
    // The parent's item itself becomes this popup's menu: its child items are the submenu's rows.
    return ShowMenu(RCPtr<LMenuDescriptor>(item));
}

ORVORESULT LPopupMenu::SetNotificationTarget(const ConstRCPtr<LNotificationQueue>& queue) {
    if (!queue) {
        return E_INVALIDARG;
    }
    // The target can be set only once; a second call fails, whichever overload made the first.
    if (notificationTarget) {
        return E_FAIL;
    }
    // Items of this popup are handed to the queue's posting receiver.
    notificationTarget = ConstRCPtr<LNotificationReceiver>(queue.GetRaw()->GetPostingReceiver());
    // The hot-key texts and rows are redone because the target decides whose key bindings are
    // looked up.
    if (shownMenu) {
        FillHotKeyTexts();
        RebuildRows();
    }
    return S_OK;
}

ORVORESULT LPopupMenu::SetNotificationTarget(const ConstRCPtr<LNotificationReceiver>& receiver) {
    if (!receiver) {
        return E_INVALIDARG;
    }
    if (notificationTarget) {
        return E_FAIL;
    }
    notificationTarget = receiver;
    if (shownMenu) {
        FillHotKeyTexts();
        RebuildRows();
    }
    return S_OK;
}

ConstRCPtr<LNotificationReceiver> LPopupMenu::GetNotificationTarget() const {
    if (notificationTarget) {
        return notificationTarget;
    }
    // Without an explicit target, the popup walks up from its parent and returns the first
    // ancestor that is not a popup menu. For a submenu inside a popup inside a combo menu, that is
    // the combo menu.
    for (const LControl* ancestor = parent.Get(); ancestor != nullptr; ancestor = ancestor->GetParent().Get()) {
        if (dynamic_cast<const LPopupMenu*>(ancestor) == nullptr) {
            return ConstRCPtr<LNotificationReceiver>(ancestor);
        }
    }
    return nullptr;
}

// ---- Items ----

int32_t LPopupMenu::GetMenuItemCount() const { return shownMenu ? shownMenu->items.GetCount() : 0; }

RCPtr<LMenuItemDescriptor> LPopupMenu::GetMenuItem(int32_t index) const {
    // Negative indexes and indexes past the shown menu's items give null, as does having no menu
    // at all.
    if (index < 0 || index >= GetMenuItemCount()) {
        return nullptr;
    }
    return shownMenu->items[static_cast<uint32_t>(index)];
}

int32_t LPopupMenu::IndexOfItem(const LMenuItemDescriptor* item) const {
    // Items are matched by pointer, not by content. A null item or a missing menu gives -1.
    for (int32_t i = 0; item != nullptr && i < GetMenuItemCount(); ++i) {
        if (shownMenu->items[static_cast<uint32_t>(i)].Get() == item) {
            return i;
        }
    }
    return -1;
}

int32_t LPopupMenu::GetSelectedItem() const {
    // The list box's items are scanned, and RebuildRows keeps their count equal to the menu's.
    for (int32_t i = 0; i < GetItemCount(); ++i) {
        if (IsItemSelected(i)) {
            return i;
        }
    }
    return -1;
}

LPopupMenu* LPopupMenu::GetParentPopup() const { return dynamic_cast<LPopupMenu*>(parent.Get()); }

bool LPopupMenu::IsSubmenu() const { return GetParentPopup() != nullptr; }

LPopupMenu* LPopupMenu::GetOutermostPopup() {
    LPopupMenu* outermost = this;
    // Climbs while the parent is a popup menu; a top-level popup returns itself.
    while (LPopupMenu* up = outermost->GetParentPopup()) {
        outermost = up;
    }
    return outermost;
}

RCPtr<LMenuListBoxItem> LPopupMenu::GetRowControl(int32_t slot) const {
    // Null when slot has no control or when its control is not a menu row.
    return RCPtr<LMenuListBoxItem>(dynamic_cast<LMenuListBoxItem*>(GetItemControl(slot).Get()));
}

bool LPopupMenu::IsItemSelectable(int32_t index) const {
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(index);
    // Separators, disabled items and indexes outside the menu cannot be selected.
    return item && item->enabled && !item->separator;
}

int32_t LPopupMenu::GetItemsHeight() const {
    // Separator items take the separator height and all other items a full row. With 5 items, 1
    // separator, a row height of 20 and a separator height of 8, the height is 4 × 20 + 8 = 88.
    return (GetItemCount() - separatorCount) * rowHeight + separatorCount * separatorHeight;
}

ORVORESULT LPopupMenu::SwapItems(int32_t, int32_t) { return E_NOTIMPL; }

// ---- Rows ----

ORVORESULT LPopupMenu::RebuildRows() {
    const int32_t count = GetMenuItemCount();
    // The item count is set first so the row controls exist before the last one is taken as the
    // pattern for measuring.
    SetItemCount(count);
    // S_FALSE when no row control exists; the item records are then left as they are.
    const RCPtr<LMenuListBoxItem> last = GetRowControl(GetRowCount() - 1);
    if (!last) {
        return S_FALSE;
    }
    if (rowPaddingWidth < 0) {
        MeasureRowMargin(*last);
    }
    // The separator height and the fonts used for every width come from the last row control.
    separatorHeight = static_cast<int32_t>(last->GetSeparatorRowHeight());
    separatorCount = 0;
    int32_t widest = 0;
    for (int32_t i = 0; i < count; ++i) {
        const RCPtr<LMenuItemDescriptor> item = GetMenuItem(i);
        // The item is stored as the record's tag. The flags passed here are whether the item has a
        // submenu and whether it is a separator.
        SetItemRecordValues(i, RCPtr<LTaggableObject>(item), 0.0, item->items.GetCount() > 0, item->separator);
        SetItemChecked(i, item->checked);
        SetItemSeparator(i, item->separator);
        separatorCount += item->separator ? 1 : 0;
        // A skin may give fewer rows than items: the missing rows are skipped.
        if (const RCPtr<LListBoxItem> row = GetItemControl(i)) {
            row->UpdatePlacement();
        }
        // The widest item's width decides the popup's width, with room added for the scroll bar.
        widest = std::max(widest, MeasureMenuItemWidth(i));
    }
    FitWidthToContent(widest + static_cast<int32_t>(GetScrollBarThickness().x));
    RefreshRows(0);
    // The separators changed the items' height, which a drop-down list follows.
    RefreshExtentAndHeight();
    return S_OK;
}

void LPopupMenu::MeasureRowMargin(LMenuListBoxItem& row) {
    // The margin is the check box's right edge, plus the hot-key gap, plus the space right of the
    // hot-key label. A check box ending at 20, the gap of 20 and a label ending 10 short of the
    // row's edge give 50.
    const RCPtr<LButton> checkBox = GetRowCheckBox(ConstRCPtr<LControl>(RCPtr<LControl>(&row)));
    const RCPtr<LLabel> label = row.GetHotKeyLabel();
    // Without a check box or a hot-key label, the padding stays negative. It is measured again on
    // the next rebuild, and widths count no margin until then.
    if (!checkBox || !label) {
        return;
    }
    const RectD& box = checkBox->GetRect();
    const RectD& hotKey = label->GetRect();
    rowPaddingWidth = static_cast<int32_t>(box.x + box.width) + kHotKeyGap +
                      static_cast<int32_t>(row.GetRect().width - (hotKey.x + hotKey.width));
}

int32_t LPopupMenu::MeasureMenuItemWidth(int32_t index) {
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(index);
    if (!item) {
        return 0;
    }
    const RCPtr<LMenuListBoxItem> row = GetRowControl(GetRowCount() - 1);
    const RCPtr<LMeasurementRenderer> renderer = GetCurrentMeasurementRenderer();
    double width = 0.0;
    if (row && renderer) {
        // The item text is measured in the row's font and the hot-key text in the label's font.
        // Without a row control or a renderer, only the margin is counted.
        width += renderer->MeasureText(GetItemText(index), row->GetFontRef()).width;
        if (const RCPtr<LLabel> label = row->GetHotKeyLabel(); label && !item->hotKeyText.IsEmpty()) {
            width += renderer->MeasureText(item->hotKeyText, label->GetFontRef()).width;
        }
    }
    // A margin that is not yet measured (-1) counts as 0.
    return static_cast<int32_t>(std::round(width)) + std::max(rowPaddingWidth, 0);
}

void LPopupMenu::CreateRowControl() {
    const int32_t before = GetRowCount();
    LCheckedListBox::CreateRowControl();
    // A handler is registered only when the list box really added a row and the handler table
    // already exists, so each row gets one hover handler.
    if (GetRowCount() == before || !popupHandlers) {
        return;
    }
    popupHandlers->RegisterHandler(&LPopupMenu::OnRowHover,
                                   ConstRCPtr<LNotificationDistributor>(GetItemControl(GetRowCount() - 1)),
                                   NID_HOVER_CONDITION_CHANGE);
}

ORVORESULT LPopupMenu::UpdateRowControl(int32_t index, int32_t& row) {
    const ORVORESULT result = LCheckedListBox::UpdateRowControl(index, row);
    // A failed update, a negative row slot or a row without a hot-key label leaves only the list
    // box's update.
    const RCPtr<LMenuListBoxItem> control = result >= 0 && row >= 0 ? GetRowControl(row) : nullptr;
    const RCPtr<LLabel> label = control ? control->GetHotKeyLabel() : nullptr;
    if (!label) {
        return result;
    }
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(index);
    int32_t checkLook = LButton::BUTTON_OFF;
    if (item) {
        label->SetText(item->hotKeyText);
        control->SetSeparatorState(item->separator);
        // A separator cannot be checked, so it shows no check box.
        if (const RCPtr<LButton> checkBox = GetRowCheckBox(ConstRCPtr<LControl>(control)); checkBox && item->separator) {
            checkBox->SetVisible(false);
        }
        // A separator stays a passive row whatever its item says.
        control->SetItemEnabled(item->enabled && !item->separator);
        const bool hovered = (control->GetConditionFlags() & CONDITION_HOVER_FOR_LOOKS) != 0;
        // An unchecked item shows the off look. A checked one shows the on look, or the on-hover
        // look while the row has the hover condition.
        checkLook = !item->checked ? LButton::BUTTON_OFF : hovered ? LButton::BUTTON_ON_HOVER : LButton::BUTTON_ON;
    } else {
        // A slot with no menu item behind it is blanked, disabled and has its row look 0 hidden.
        label->SetText(WString());
        control->SetItemEnabled(false);
        control->ShowRowLook(0, false);
    }
    control->ShowCheckBoxLook(checkLook);
    // The label's background follows the row's selected or unselected look.
    if (const RCPtr<LLook>& rowLook = control->GetLook(-1); rowLook && rowLook->GetClientPart()) {
        label->SetLookVisualPart(rowLook->GetClientPart(), label->GetActiveLookIndex());
    }
    return result;
}

}  // namespace Orvo

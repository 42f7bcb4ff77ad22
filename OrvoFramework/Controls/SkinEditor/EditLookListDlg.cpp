// LEditLookListDlg: turning a look list into rows and back, the row operations and the context menu.
#include "Controls/SkinEditor/EditLookListDlg.h"

#include <cstdio>
#include <stdexcept>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/RequiredChild.h"
#include "Controls/Button.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/MultiColumnListBox.h"
#include "Notification/MenuActivationParam.h"

namespace Orvo {

namespace {

// Column 0 of each row holds its label text and column 1 its look cell; GetRowLabel and
// GetLookList read the text of these two columns back.
constexpr int32_t kLabelColumn = 0;
constexpr int32_t kLookColumn = 1;

// A row's look cell: the names it offers, and the chosen one as its text.
class LookChoices : public LListBox::ItemArray {
public:
    // With offerNoLook the no-look name is the first option, followed by the definition names in
    // the order given: names {A, B} give none, A, B; without it the options are just A, B.
    LookChoices(const WString& chosen, const StringArray& names, bool offerNoLook) : m_chosen(chosen) {
        if (offerNoLook) {
            Add(MakeStringItem(WString(LEditLookListDlg::kNoLookName)));
        }
        for (int32_t i = 0; i < names.GetCount(); ++i) {
            Add(MakeStringItem(names[static_cast<uint32_t>(i)]));
        }
    }
    // The cell shows the chosen name as its text, whichever options it holds.
    WString ToString() const override { return m_chosen; }

private:
    WString m_chosen;
};

// Label used when no control supplies look index names. %02u pads to at least two digits: row 3
// gives "Look Index 03:", row 12 "Look Index 12:" and row 123 "Look Index 123:", well inside the
// 32-character buffer.
WString DefaultLabel(int32_t row) {
    char text[32];
    std::snprintf(text, sizeof text, "Look Index %02u:", static_cast<unsigned>(row));
    WString label;
    label.AssignNarrow(text);
    return label;
}

// Compares by content, not by pointer, so any name equal to the command's text matches; a
// notification without a name matches no command.
bool IsCommand(const ConstRCPtr<LNotification>& notification, const char16_t* command) {
    return notification->name != nullptr && std::u16string_view(notification->name) == command;
}

}  // namespace

LEditLookListDlg::LEditLookListDlg(const RCPtr<LControl>& parent, const WString& name) : LDialog(parent, name) {}

LEditLookListDlg::~LEditLookListDlg() = default;

ORVORESULT LEditLookListDlg::Initialize() {
    const ORVORESULT base = LDialog::Initialize();
    if (base < 0) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<LEditLookListDlg>::Create(this);
    if (!m_notificationHandler) {
        return base;
    }
    // A missing child makes BindChild throw std::runtime_error, which becomes E_FAIL before
    // RegisterHandlers runs, so handlers are attached only after all three children are bound.
    try {
        BindChildren();
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    RegisterHandlers();
    return S_OK;
}

void LEditLookListDlg::BindChildren() {
    buttonAddLook = BindChild<LButton>(*this, u"buttonAddLook");
    buttonRemoveLook = BindChild<LButton>(*this, u"buttonRemoveLook");
    multiColumnListBoxLooksLookNames =
        BindChild<LMultiColumnListBox>(*this, u"multiColumnListBoxLooksLookNames");
}

void LEditLookListDlg::RegisterHandlers() {
    // Both buttons share one click handler, which tells them apart by sender.
    for (const RCPtr<LButton>& button : {buttonAddLook, buttonRemoveLook}) {
        m_notificationHandler->RegisterHandler(&LEditLookListDlg::OnButtonClick,
                                               ConstRCPtr<LNotificationDistributor>(button), NID_LEFT_CLICK);
    }
    m_notificationHandler->RegisterHandler(&LEditLookListDlg::OnItemRightClick,
                                           ConstRCPtr<LNotificationDistributor>(multiColumnListBoxLooksLookNames),
                                           NID_ITEM_RIGHT_CLICK);
    // The menu commands are registered by name rather than by sender, because no bound child sends
    // them.
    for (const char16_t* command :
         {NID_INSERT_LOOK_REQ, NID_REMOVE_LOOK_REQ, NID_COPY_TO_LOOK_REQ, NID_COPY_FROM_LOOK_REQ}) {
        m_notificationHandler->RegisterHandlerByName(&LEditLookListDlg::OnMenuCommand, command);
    }
}

ORVORESULT LEditLookListDlg::SetLookList(const ConstRCPtr<LookList>& looks, const RCPtr<LControl>& lookOwner) {
    if (!multiColumnListBoxLooksLookNames) {
        return E_FAIL;
    }
    // control is stored before the rows are filled so FillRow can label them with its look index
    // names; a null lookOwner switches the labels to DefaultLabel.
    control = lookOwner;
    multiColumnListBoxLooksLookNames->RemoveAllItems();
    StringArray lookNames;
    LLookDescriptorBase::GetNames(lookNames, false);
    // A null list counts as empty: zero rows, nothing selected and the remove button disabled.
    const int32_t count = looks ? looks->GetCount() : 0;
    multiColumnListBoxLooksLookNames->SetRowCount(count);
    for (int32_t row = count - 1; row >= 0; --row) {
        FillRow(row, (*looks)[static_cast<uint32_t>(row)], lookNames);
    }
    if (count > 0) {
        multiColumnListBoxLooksLookNames->SelectItemRange(0, -1, true);
    }
    // Enabled from two rows up, matching RemoveLook's refusal to drop the last entry.
    buttonRemoveLook->SetEnabled(count > 1);
    return S_OK;
}

// Look index 0 always names a look: its row offers no "none" and shows the first definition for an
// entry without one. Only when there is no definition at all does it show "none".
void LEditLookListDlg::FillRow(int32_t row, const RCPtr<LLookDescriptor>& look, const StringArray& lookNames) {
    // Example: row 0 holding an entry without a look, with names {A, B}, shows A and offers only A
    // and B; row 2 in the same case shows the no-look name and offers it first.
    const bool mustNameALook = row == 0 && lookNames.GetCount() > 0;
    WString chosen = look && look->GetLook() ? look->GetLook()->GetName() : WString(kNoLookName);
    if (mustNameALook && !(look && look->GetLook())) {
        chosen = lookNames[0];
    }
    const WString label = control ? control->GetLookIndexName(static_cast<uint32_t>(row)) : DefaultLabel(row);
    multiColumnListBoxLooksLookNames->SetRow(
        row, {MakeStringItem(label), RCPtr<LTaggableObject>(new LookChoices(chosen, lookNames, !mustNameALook))});
}

ORVORESULT LEditLookListDlg::GetLookList(RCPtr<LookList>& looks) const {
    if (!looks) {
        looks = RCPtr<LookList>(new LookList());
    } else {
        looks->RemoveAll();
    }
    const int32_t count = multiColumnListBoxLooksLookNames ? multiColumnListBoxLooksLookNames->GetItemCount() : 0;
    // Rows are read in order, so entry i comes from row i; the no-look name, and any name that
    // Find does not resolve, become null entries.
    for (int32_t row = 0; row < count; ++row) {
        const WString name = multiColumnListBoxLooksLookNames->GetItemText(kLookColumn, row);
        const RCPtr<LLookDescriptorBase> base =
            name == WString(kNoLookName) ? nullptr : LLookDescriptorBase::Find(name, true);
        looks->Add(base ? LLookDescriptor::Create(base) : nullptr);
    }
    return S_OK;
}

ORVORESULT LEditLookListDlg::InsertLook() {
    const int32_t selected = GetSelectedRow();
    if (selected < 0) {
        return E_FAIL;
    }
    // Every edit reads the rows into a list, changes it and reloads it through SetLookList, so
    // labels, options and the remove button refresh together.
    RCPtr<LookList> looks;
    GetLookList(looks);
    // Inserting a copy of entry s at index s leaves equal entries at s and s+1: rows A, B, C with
    // B selected become A, B, B, C.
    looks->InsertAt(static_cast<uint32_t>(selected), (*looks)[static_cast<uint32_t>(selected)]);
    const ORVORESULT result = SetLookList(ConstRCPtr<LookList>(looks), control);
    // SetLookList resets the selection, so the old index is selected again; it now holds one of
    // the two equal entries.
    multiColumnListBoxLooksLookNames->SelectItemRange(selected, -1, true);
    return result;
}

// The last entry stays: a control skin needs a look for look index 0.
ORVORESULT LEditLookListDlg::RemoveLook() {
    const int32_t selected = GetSelectedRow();
    if (selected < 0 || multiColumnListBoxLooksLookNames->GetItemCount() < 2) {
        return E_FAIL;
    }
    RCPtr<LookList> looks;
    GetLookList(looks);
    // Later entries move up by one.
    looks->RemoveRange(static_cast<uint32_t>(selected), 1);
    const ORVORESULT result = SetLookList(ConstRCPtr<LookList>(looks), control);
    // The row that moved into the removed slot takes the selection; removing row 2 of three leaves
    // two rows, so the selection stays as SetLookList set it.
    if (selected < multiColumnListBoxLooksLookNames->GetItemCount()) {
        multiColumnListBoxLooksLookNames->SelectItemRange(selected, -1, true);
    }
    return result;
}

ORVORESULT LEditLookListDlg::CopyLook(int32_t from, int32_t to) {
    const int32_t count = multiColumnListBoxLooksLookNames ? multiColumnListBoxLooksLookNames->GetItemCount() : 0;
    // A -1 from a missing selection or from a menu notification without an index fails here,
    // before the rows are touched.
    if (from < 0 || to < 0 || from >= count || to >= count) {
        return E_FAIL;
    }
    // Read before the rebuild because SetLookList resets the selection.
    const int32_t selected = GetSelectedRow();
    RCPtr<LookList> looks;
    GetLookList(looks);
    (*looks)[static_cast<uint32_t>(to)] = (*looks)[static_cast<uint32_t>(from)];
    const ORVORESULT result = SetLookList(ConstRCPtr<LookList>(looks), control);
    if (selected >= 0) {
        multiColumnListBoxLooksLookNames->SelectItemRange(selected, -1, true);
    }
    return result;
}

void LEditLookListDlg::BuildLookMenu(RCPtr<LMenuDescriptor>& menu) const {
    // A new descriptor replaces whatever menu held, even when nothing is selected, so the caller
    // always has a menu to show.
    menu = RCPtr<LMenuDescriptor>(new LMenuDescriptor());
    const int32_t selected = GetSelectedRow();
    if (selected < 0) {
        return;
    }
    menu->InsertNewItem(0, WString(u"Insert After"), WString(NID_INSERT_LOOK_REQ), true, false);
    menu->InsertNewItem(1, WString(u"Remove Selected"), WString(NID_REMOVE_LOOK_REQ), true, false);
    const RCPtr<LMenuItemDescriptor> copyTo(
        new LMenuItemDescriptor(WString(u"Copy Look To (Replaces Look)"), WString(), true, false, false));
    const RCPtr<LMenuItemDescriptor> copyFrom(
        new LMenuItemDescriptor(WString(u"Copy Look From (Replaces Look)"), WString(), true, false, false));
    const int32_t count = multiColumnListBoxLooksLookNames->GetItemCount();
    // Each row gets an item at its own index in both submenus, so the index a menu activation
    // reports is the row to copy to or from; only the selected row's item gets false where the
    // others get true.
    for (int32_t row = 0; row < count; ++row) {
        const WString label = GetRowLabel(row);
        copyTo->InsertNewItem(row, label, WString(NID_COPY_TO_LOOK_REQ), row != selected, false);
        copyFrom->InsertNewItem(row, label, WString(NID_COPY_FROM_LOOK_REQ), row != selected, false);
    }
    // The separator and both submenus go at positions 2 to 4, after the two fixed items.
    if (copyTo->items.GetCount() > 0) {
        menu->InsertSeparator(2);
        menu->InsertItem(3, copyTo);
        menu->InsertItem(4, copyFrom);
    }
}

WString LEditLookListDlg::GetRowLabel(int32_t row) const {
    return multiColumnListBoxLooksLookNames->GetItemText(kLabelColumn, row);
}

// The list's current row when it is selected, else the first selected row; -1 when none is.
int32_t LEditLookListDlg::GetSelectedRow() const {
    // Selection is read from the label column's list box; without that list box no row counts as
    // selected.
    const RCPtr<LListBox> rows =
        multiColumnListBoxLooksLookNames ? multiColumnListBoxLooksLookNames->GetColumnListBox(kLabelColumn) : nullptr;
    if (!rows) {
        return -1;
    }
    // The list's selected index is used only when the label column also marks it selected;
    // otherwise the lowest selected row wins.
    const int32_t current = multiColumnListBoxLooksLookNames->GetSelectedIndex();
    if (current >= 0 && rows->IsItemSelected(current)) {
        return current;
    }
    for (int32_t row = 0; row < rows->GetItemCount(); ++row) {
        if (rows->IsItemSelected(row)) {
            return row;
        }
    }
    return -1;
}

int LEditLookListDlg::OnButtonClick(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>&) {
    if (sender.Get() == buttonAddLook.Get()) {
        InsertLook();
    } else if (sender.Get() == buttonRemoveLook.Get()) {
        RemoveLook();
    }
    return 1;
}

int LEditLookListDlg::OnItemRightClick(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    RCPtr<LMenuDescriptor> menu;
    BuildLookMenu(menu);
    ShowContextMenu(ConstRCPtr<LMenuDescriptor>(menu));
    return 1;
}

int LEditLookListDlg::OnMenuCommand(const ConstRCPtr<LNotificationDistributor>&,
                                    const ConstRCPtr<LNotification>& notification) {
    // The payload carries the index of the chosen submenu item; without one the index is -1 and
    // the copy commands fail CopyLook's range check.
    const auto* activation = dynamic_cast<const LMenuActivationParam*>(notification->payload.Get());
    const int32_t item = activation ? activation->index : -1;
    if (IsCommand(notification, NID_INSERT_LOOK_REQ)) {
        InsertLook();
    } else if (IsCommand(notification, NID_REMOVE_LOOK_REQ)) {
        RemoveLook();
    } else if (IsCommand(notification, NID_COPY_TO_LOOK_REQ)) {
        // Copy To writes the selected row's entry over the chosen row; Copy From writes the chosen
        // row's entry over the selected one.
        CopyLook(GetSelectedRow(), item);
    } else if (IsCommand(notification, NID_COPY_FROM_LOOK_REQ)) {
        CopyLook(item, GetSelectedRow());
    }
    return 1;
}

}  // namespace Orvo

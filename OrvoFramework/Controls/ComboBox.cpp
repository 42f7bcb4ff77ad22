// LComboBox: creation, the items, the selection and the text kept in step, and the notifications of the
// list box and the text box.
#include "Controls/ComboBox.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "ControlBase/ControlConditionNotifications.h"
#include "ControlBase/LayoutDescriptor.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/CreateParamTable.h"
#include "Controls/TextBox.h"
#include "ObjectBase/Exception.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {

// Null when the child is missing or of another class than T.
template <class T>
RCPtr<T> FindChildAs(const LControl& control, const char16_t* childName) {
    return RCPtr<T>(dynamic_cast<T*>(control.FindChild(WString(childName)).Get()));
}

// The leading decimal integer of text (white space and a sign allowed), 0 without one, held to 32 bits.
int32_t ReadInteger(const WString& text) {
    // The value is clamped because long may be wider than 32 bits: "99999999999" gives INT32_MAX
    // where long has 64 bits, and "  -12abc" gives -12.
    const long read = std::strtol(text.ToUTF8().GetString(), nullptr, 10);
    if (read > INT32_MAX) {
        return INT32_MAX;
    }
    return read < INT32_MIN ? INT32_MIN : static_cast<int32_t>(read);
}

// Null for a null notification or for a payload of another type.
const LTextValidationParams* ValidationParamsOf(const ConstRCPtr<LNotification>& notification) {
    return notification ? dynamic_cast<const LTextValidationParams*>(notification->payload.Get()) : nullptr;
}

}  // namespace

LComboBox::LComboBox(const RCPtr<LControl>& parent, const WString& name) : LDropDownControl(parent, name) {}

LComboBox::~LComboBox() = default;

// ---- Children ----

RCPtr<LListBox> LComboBox::GetListBox() const { return FindChildAs<LListBox>(*this, u"listBox"); }

RCPtr<LTextBox> LComboBox::GetTextBox() const { return FindChildAs<LTextBox>(*this, u"textBox"); }

bool LComboBox::HasTextBox() const { return static_cast<bool>(GetTextBox()); }

ORVORESULT LComboBox::SetReadOnly(bool readOnly) {
    const RCPtr<LTextBox> box = GetTextBox();
    return box ? box->SetReadOnly(readOnly) : E_FAIL;
}

// ---- Creation ----

ORVORESULT LComboBox::Initialize() {
    // A base failure ends creation before any child is bound.
    if (LDropDownControl::Initialize() < 0) {
        return E_FAIL;
    }
    listBox = GetListBox();
    if (!listBox) {
        // Every operation of the combo box goes through its list.
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    // Both the validating and the text-change notifications of the text box go to OnTextBoxPassOn.
    m_notificationHandler = LNotificationHandler<LComboBox>::Create(this);
    const ConstRCPtr<LNotificationDistributor> list(listBox);
    m_notificationHandler->RegisterHandler(&LComboBox::OnListVisibilityChange, list, NID_VISIBLITY_CONDITION_CHANGE);
    m_notificationHandler->RegisterHandler(&LComboBox::OnItemActivated, list, NID_ITEM_ACTIVATED);
    if (const RCPtr<LTextBox> textBox = GetTextBox()) {
        const ConstRCPtr<LNotificationDistributor> box(textBox);
        m_notificationHandler->RegisterHandler(&LComboBox::OnTextBoxPassOn, box, NID_TEXTBOX_VALIDATING);
        m_notificationHandler->RegisterHandler(&LComboBox::OnTextValidated, box, NID_TEXTBOX_VALIDATED);
        m_notificationHandler->RegisterHandler(&LComboBox::OnTextBoxPassOn, box, NID_TEXTBOX_TEXT_CHANGE);
        m_notificationHandler->RegisterHandler(&LComboBox::OnTextBoxFocusChange, box, NID_HAS_FOCUS_CONDITION_CHANGE);
    }
    listBox->SetDropDownMode(true);
    ShowDropDown(false);
    // The string table's items are loaded before the initial selection, so that the initial index
    // can name one of them.
    if (const RCPtr<LStringTable> table = GetStringTable()) {
        listBox->LoadItemsFromStringTable(ConstRCPtr<LStringTable>(table));
    }
    const int32_t initial = initialSelectedIndex;
    // An index out of range, or one the list refuses, leaves selectedIndex at -1:
    // INITIAL_SELECTED_INDEX 2 with two items selects nothing. LControl::SetText skips this
    // class's typed-text matching, and no NID_SELECTION_CHANGE is distributed.
    if (initial >= 0 && initial < listBox->GetItemCount() && listBox->SelectItemRange(initial, -1, true) >= 0) {
        // The text box is left as it is: it shows what the user types, not the preset.
        LControl::SetText(listBox->GetItemText(initial));
        selectedIndex = initial;
    }
    return S_OK;
}

ORVORESULT LComboBox::ApplyCreateParams() {
    const ORVORESULT base = LDropDownControl::ApplyCreateParams();
    // Reset on every call, so without the parameter the first item is the initial one.
    initialSelectedIndex = 0;
    WString value;
    if (descriptor && descriptor->GetCreateParams() &&
        descriptor->GetCreateParams()->GetValue(u"INITIAL_SELECTED_INDEX", value)) {
        initialSelectedIndex = ReadInteger(value);
    }
    return base;
}

ORVORESULT LComboBox::InitializeComplete() {
    // The base's result is not used.
    LDropDownControl::InitializeComplete();
    ShowDropDown(false);
    if (!listBox) {
        return E_FAIL;
    }
    const LControlDescriptor* listDescriptor = listBox->GetDescriptor().Get();
    const LLayoutDescriptor* skinLayout = listDescriptor ? listDescriptor->GetLayout().Get() : nullptr;
    if (skinLayout == nullptr) {
        return S_OK;
    }
    // With the skin's minimum width at 0 and a combo box 120.7 wide, the minimum becomes 120. The
    // maximum is written back as it was read; each axis reads its limits again before it is
    // changed.
    LSizeLimitPlacement minimum{};
    LSizeLimitPlacement maximum{};
    // Limits the skin leaves open follow the combo box: at least as wide as it, at least one row high.
    if ((skinLayout->xMinSize.absOffset == 0 || skinLayout->xMaxSize.absOffset == 0) &&
        SUCCEEDED(listBox->GetAxisSizeLimits(LLayoutDescriptor::AXIS_X, minimum, maximum))) {
        if (skinLayout->xMinSize.absOffset == 0) {
            minimum.absOffset = std::trunc(rect.width);
        }
        listBox->SetAxisSizeLimits(LLayoutDescriptor::AXIS_X, minimum, maximum);
    }
    if ((skinLayout->yMinSize.absOffset == 0 || skinLayout->yMaxSize.absOffset == 0) &&
        SUCCEEDED(listBox->GetAxisSizeLimits(LLayoutDescriptor::AXIS_Y, minimum, maximum))) {
        if (skinLayout->yMinSize.absOffset == 0) {
            minimum.relOffset = 0;
            minimum.absOffset = listBox->GetRowHeight();
        }
        listBox->SetAxisSizeLimits(LLayoutDescriptor::AXIS_Y, minimum, maximum);
    }
    // Only a list with a positive maximum height snaps its height to whole rows.
    if (SUCCEEDED(listBox->GetAxisSizeLimits(LLayoutDescriptor::AXIS_Y, minimum, maximum)) && maximum.absOffset > 0) {
        listBox->SnapHeightToRows();
    }
    return S_OK;
}

// ---- Items ----

int32_t LComboBox::GetItemCount() const { return listBox ? listBox->GetItemCount() : 0; }

const RCPtr<LTaggableObject>& LComboBox::GetItem(int32_t index) const {
    // The static null pointer lets a reference be returned when there is no list box.
    static const RCPtr<LTaggableObject> none;
    return listBox ? listBox->GetItem(index) : none;
}

int32_t LComboBox::AddItem(const WString& itemText) {
    if (!listBox) {
        return E_FAIL;
    }
    // Appending goes through InsertItem, so the selection is adjusted as for any insertion.
    return InsertItem(listBox->GetItemCount(), MakeStringItem(itemText));
}

int32_t LComboBox::InsertItem(int32_t index, const RCPtr<LTaggableObject>& item) {
    if (!item) {
        return E_INVALIDARG;
    }
    if (!listBox) {
        return E_FAIL;
    }
    // index may equal the count, which appends.
    if (index < 0 || index > listBox->GetItemCount()) {
        return E_INVALIDARG;
    }
    const int32_t inserted = listBox->InsertItem(index, item);
    if (inserted < 0) {
        return inserted;
    }
    // The index the list reports is used, not the requested one.
    AdjustSelectionAfterInsert(inserted);
    return inserted;
}

void LComboBox::AdjustSelectionAfterInsert(int32_t index) {
    // A selection at or after the insertion point moves down one: selected 3, an insert at 1 or at
    // 3 gives 4. With nothing selected, an inserted item whose text equals the control text
    // becomes the selection.
    if (selectedIndex >= index) {
        // The list moved the selected record along with the others; the index follows it.
        ++selectedIndex;
    } else if (selectedIndex < 0 && listBox->GetItem(index) && listBox->GetItemText(index) == text) {
        SetSelectedIndex(index);
    }
}

ORVORESULT LComboBox::SetItems(const ConstRCPtr<LListBox::ItemArray>& items) {
    if (!items) {
        return E_INVALIDARG;
    }
    if (!listBox) {
        return E_FAIL;
    }
    // Keeps a reference to the combo box while SetSelectedIndex may distribute notifications.
    const RCPtr<LControl> self(this);
    listBox->SetItems(items);
    // A negative result from the text search clears the selection through SetSelectedIndex.
    SetSelectedIndex(listBox->SelectItemWithText(items->ToString(), -1, false));
    return S_OK;
}

ORVORESULT LComboBox::AssignItems(const ConstRCPtr<LRefCountedObject>& items) {
    const auto* array = dynamic_cast<const LListBox::ItemArray*>(items.Get());
    if (array == nullptr) {
        return E_INVALIDARG;
    }
    return SetItems(ConstRCPtr<LListBox::ItemArray>(array));
}

ORVORESULT LComboBox::SetItemCount(int32_t count) {
    if (!listBox) {
        return E_FAIL;
    }
    const RCPtr<LControl> self(this);
    const ORVORESULT result = listBox->SetItemCount(count);
    // A selection past the new end is cleared: selected 5 with a new count of 3 gives -1.
    if (selectedIndex >= listBox->GetItemCount()) {
        SetSelectedIndex(-1);
    }
    // An open list is placed again, as its number of items changed.
    if (IsDropDownOpen()) {
        ShowDropDown(true);
    }
    return result;
}

ORVORESULT LComboBox::SetItemText(int32_t index, const WString& itemText) {
    // No list box also gives E_INVALIDARG here, not E_FAIL.
    if (!listBox || index < 0 || index >= listBox->GetItemCount()) {
        return E_INVALIDARG;
    }
    const ORVORESULT result = listBox->SetItem(index, MakeStringItem(itemText));
    // Renaming the selected item carries its new text into the control and the text box.
    if (index == selectedIndex) {
        SetTextAndRelayout(itemText, true);
        if (const RCPtr<LTextBox> box = GetTextBox()) {
            box->SetText(itemText);
        }
    }
    return result;
}

// ---- Selection and text ----

int32_t LComboBox::SetSelectedIndex(int32_t index) {
    if (!listBox) {
        selectedIndex = -1;
        return selectedIndex;
    }
    // A negative index clears the list's selection but leaves the control text and the text box as
    // they are.
    if (index < 0) {
        selectedIndex = -1;
        listBox->ClearSelection();
        return selectedIndex;
    }
    // When the list refuses the index, the text is left untouched and no notification is sent.
    if (listBox->SelectItemRange(index, -1, true) < 0) {
        selectedIndex = -1;
        return selectedIndex;
    }
    const RCPtr<LControl> self(this);
    const int32_t previous = selectedIndex;
    selectedIndex = index;
    const WString itemText = listBox->GetItemText(index);
    SetTextAndRelayout(itemText, true);
    if (const RCPtr<LTextBox> box = GetTextBox()) {
        box->SetText(itemText);
    }
    // Selecting the same index again still rewrites the text but distributes nothing.
    if (selectedIndex != previous) {
        Distribute(LNotification::Create(NID_SELECTION_CHANGE));
    }
    return selectedIndex;
}

void LComboBox::SelectTypedText(const WString& typedText) {
    // A typed text without a match first clears the selection through SetSelectedIndex(-1).
    SetSelectedIndex(listBox ? listBox->SelectItemWithText(typedText, -1, false) : -1);
    // When AddItem's insertion has already selected the new item, the second SetSelectedIndex
    // finds the index unchanged and distributes no further NID_SELECTION_CHANGE.
    if (selectedIndex < 0 && autoAdd && !typedText.IsEmpty()) {
        const int32_t added = AddItem(typedText);
        if (added >= 0) {
            SetSelectedIndex(added);
        }
    }
}

ORVORESULT LComboBox::SetText(const WString& newText) {
    const RCPtr<LControl> self(this);
    if (const RCPtr<LTextBox> box = GetTextBox()) {
        box->SetText(newText);
        SelectTypedText(newText);
    }
    // An unchanged control text gives S_FALSE and keeps the selection that SelectTypedText chose.
    if (!SetTextAndRelayout(newText, true)) {
        return S_FALSE;
    }
    // When the control text changed, FindItem picks the selection again, even when a text box
    // already selected an item above.
    SetSelectedIndex(listBox ? listBox->FindItem(newText, false) : -1);
    return S_OK;
}

// ---- Notifications of the children ----

int LComboBox::OnItemActivated(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    // A caret at or past the item count clears the selection instead of selecting.
    const int32_t caret = listBox->GetCaret();
    SetSelectedIndex(caret < listBox->GetItemCount() ? caret : -1);
    return 1;
}

// The drop-down part's focus is ended only once the list is closed; the look is refreshed in both
// cases.
int LComboBox::OnListVisibilityChange(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    // The list also hides itself when an item is picked.
    if (!IsDropDownOpen()) {
        EndDropDownPartFocus(*listBox);
    }
    UpdateLook();
    return 0;
}

int LComboBox::OnTextValidated(const ConstRCPtr<LNotificationDistributor>&,
                               const ConstRCPtr<LNotification>& notification) {
    const RCPtr<LControl> self(this);
    // The typed text is copied before SelectTypedText, then the validated notification is passed
    // on with the same payload.
    if (const LTextValidationParams* params = ValidationParamsOf(notification)) {
        const WString typed = params->text;
        SelectTypedText(typed);
    }
    if (notification) {
        Distribute(LNotification::Create(NID_TEXTBOX_VALIDATED, notification->payload));
    }
    return 0;
}

int LComboBox::OnTextBoxPassOn(const ConstRCPtr<LNotificationDistributor>&,
                               const ConstRCPtr<LNotification>& notification) {
    // The same payload object goes on, so that a listener that refuses a text refuses it for the text box.
    if (notification) {
        Distribute(LNotification::Create(notification->name, notification->payload));
    }
    return 0;
}

int LComboBox::OnTextBoxFocusChange(const ConstRCPtr<LNotificationDistributor>&,
                                    const ConstRCPtr<LNotification>& notification) {
    // Only gaining the focus, with no focus in the previous conditions, closes the list; keeping
    // or losing it leaves the list as it is.
    const auto* changed = notification ? dynamic_cast<const LConditionsParam*>(notification->payload.Get()) : nullptr;
    if (changed != nullptr && (changed->conditions & CONDITION_HAS_FOCUS) != 0 &&
        (changed->previousConditions & CONDITION_HAS_FOCUS) == 0) {
        ShowDropDown(false);
    }
    return 0;
}

}  // namespace Orvo

// LAddEditCreateParamEntryDlg: binding, the value editor of each type, and showing and reading the parameter.
#include "Controls/SkinEditor/AddEditCreateParamEntryDlg.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "ControlBase/RequiredChild.h"
#include "ControlBase/Skin/CreateParamTable.h"
#include "Controls/ComboBox.h"
#include "Controls/NumericUpDown.h"
#include "Controls/SkinEditor/AddEditStringTableEntryDlg.h"
#include "Controls/TextBox.h"

namespace Orvo {

namespace {

// Both number boxes take any value of a signed 32-bit integer.
constexpr double kNumberBoxMinimum = -2147483648.0;
constexpr double kNumberBoxMaximum = 2147483647.0;
// Passed to both boxes as the third argument of SetValueRange, beside the signed 32-bit bounds.
constexpr int32_t kLinearMapping = 0;
// Only the real box gets decimal places; the integer box keeps its own setting. GetEntry writes
// the held value, not the digits the box shows.
constexpr int32_t kRealDecimalPlaces = 4;

// The leading decimal integer of text (white space and a sign allowed), 0 without one, held to 32 bits.
int32_t ReadInteger(const WString& text) {
    // Base 10 with no end pointer: "  -12abc" reads -12 and "abc" reads 0. Where long is wider
    // than 32 bits, "3000000000" comes back as INT32_MAX. A value beyond long itself is returned
    // by strtol at long's own limit, which the checks then hold to 32 bits too.
    const long read = std::strtol(text.ToUTF8().GetString(), nullptr, 10);
    if (read > INT32_MAX) {
        return INT32_MAX;
    }
    return read < INT32_MIN ? INT32_MIN : static_cast<int32_t>(read);
}

// The box's value goes through NormalizedToRealValue before use; both readers of the number boxes
// take it from here.
double HeldValueOf(const LNumericUpDown& box) { return box.NormalizedToRealValue(box.GetValue()); }

// Truncated toward zero, as the integer the box stands for.
WString IntegerText(const LNumericUpDown& box) {
    // Truncating before the clamp keeps the cast in range: 12.9 gives 12, -7.9 gives -7, and
    // anything past the box bounds is held to them.
    const double whole = std::clamp(std::trunc(HeldValueOf(box)), kNumberBoxMinimum, kNumberBoxMaximum);
    return WString(u"%d", static_cast<int32_t>(whole));
}

}  // namespace

LAddEditCreateParamEntryDlg::LAddEditCreateParamEntryDlg(const RCPtr<LControl>& parent, const WString& name)
    : LDialog(parent, name) {}

LAddEditCreateParamEntryDlg::~LAddEditCreateParamEntryDlg() = default;

ORVORESULT LAddEditCreateParamEntryDlg::Initialize() {
    const ORVORESULT base = LDialog::Initialize();
    // Without a handler nothing is bound, so HasChildren stays false and Setup and GetEntry return
    // E_FAIL; the result returned is LDialog's own.
    m_notificationHandler = LNotificationHandler<LAddEditCreateParamEntryDlg>::Create(this);
    if (!m_notificationHandler) {
        return base;
    }
    try {
        // BindChild throws std::runtime_error for a missing child; members bound before it stay
        // set, and those after it stay null.
        BindChildren();
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    // The type list is filled before its handler is registered and before Boolean is selected.
    EntryDialogId::Prepare(*comboTextBoxParamID);
    ListTypes();
    PrepareNumberBoxes();
    RegisterHandlers();
    comboBoxCreateParamType->SetSelectedIndex(CREATE_PARAM_BOOLEAN);
    // The list may have selected Boolean by itself while it was filled, and then announces no change.
    ShowValueEditorOf(comboBoxCreateParamType->GetSelectedIndex());
    return S_OK;
}

void LAddEditCreateParamEntryDlg::BindChildren() {
    comboTextBoxParamID = BindChild<LComboBox>(*this, u"comboTextBoxParamID");
    comboBoxCreateParamType = BindChild<LComboBox>(*this, u"comboBoxCreateParamType");
    textBoxParamValue = BindChild<LTextBox>(*this, u"textBoxParamValue");
    comboBoxParamValue = BindChild<LComboBox>(*this, u"comboBoxParamValue");
    numericUpDownParamValueInt = BindChild<LNumericUpDown>(*this, u"numericUpDownParamValueInt");
    numericUpDownParamValueReal = BindChild<LNumericUpDown>(*this, u"numericUpDownParamValueReal");
}

// A failed Initialize may have bound only some of them.
bool LAddEditCreateParamEntryDlg::HasChildren() const {
    return comboTextBoxParamID && comboBoxCreateParamType && textBoxParamValue && comboBoxParamValue &&
           numericUpDownParamValueInt && numericUpDownParamValueReal;
}

// Row i names type i, whatever rows the skin gave the list.
void LAddEditCreateParamEntryDlg::ListTypes() {
    // Emptied first so that each row's index is its type number, from CREATE_PARAM_BOOLEAN to
    // CREATE_PARAM_STRING; every reader of the selected index takes it as a type.
    comboBoxCreateParamType->SetItemCount(0);
    for (int32_t type = CREATE_PARAM_BOOLEAN; type <= CREATE_PARAM_STRING; ++type) {
        WString typeName;
        GetCreateParamTypeName(type, typeName);
        comboBoxCreateParamType->AddItem(typeName);
    }
}

void LAddEditCreateParamEntryDlg::PrepareNumberBoxes() {
    // Both boxes span a signed 32-bit integer and start at 0, so a new parameter shows zero in
    // either.
    numericUpDownParamValueReal->SetValueRange(kNumberBoxMinimum, kNumberBoxMaximum, kLinearMapping);
    numericUpDownParamValueReal->SetDecimalPlaces(kRealDecimalPlaces);
    numericUpDownParamValueReal->SetRealValue(0.0);
    numericUpDownParamValueInt->SetValueRange(kNumberBoxMinimum, kNumberBoxMaximum, kLinearMapping);
    numericUpDownParamValueInt->SetRealValue(0.0);
}

void LAddEditCreateParamEntryDlg::RegisterHandlers() {
    m_notificationHandler->RegisterHandler(&LAddEditCreateParamEntryDlg::OnTypeSelectionChange,
                                           ConstRCPtr<LNotificationDistributor>(comboBoxCreateParamType),
                                           NID_SELECTION_CHANGE);
    m_notificationHandler->RegisterHandler(&LAddEditCreateParamEntryDlg::OnIdValidating,
                                           ConstRCPtr<LNotificationDistributor>(comboTextBoxParamID),
                                           NID_TEXTBOX_VALIDATING);
    m_notificationHandler->RegisterHandler(&LAddEditCreateParamEntryDlg::OnDialogClosing,
                                           ConstRCPtr<LNotificationDistributor>(this), NID_DIALOG_CLOSING);
}

void LAddEditCreateParamEntryDlg::ShowValueEditorOf(int32_t type) {
    // No selection (-1), or any other number outside the types, leaves every editor as it was.
    if (type < CREATE_PARAM_BOOLEAN || type > CREATE_PARAM_STRING) {
        return;
    }
    // Exactly one editor is visible for a type in range.
    comboBoxParamValue->SetVisible(type == CREATE_PARAM_BOOLEAN);
    numericUpDownParamValueInt->SetVisible(type == CREATE_PARAM_INTEGER);
    numericUpDownParamValueReal->SetVisible(type == CREATE_PARAM_REAL);
    textBoxParamValue->SetVisible(type == CREATE_PARAM_STRING);
}

ORVORESULT LAddEditCreateParamEntryDlg::Setup(const WString& id, const WString& value, int32_t type) {
    SetText(GetString(WString(u"LABEL_EDIT_CREATE_PARAM")));
    if (id.IsEmpty() || type < CREATE_PARAM_BOOLEAN || type > CREATE_PARAM_STRING || !HasChildren()) {
        return E_FAIL;
    }
    // The value is put in before the type is selected, and the editor is shown directly rather
    // than by waiting for a selection notification.
    ShowValue(value, type);
    comboBoxCreateParamType->SetSelectedIndex(type);
    ShowValueEditorOf(type);
    // An existing parameter keeps its type.
    comboBoxCreateParamType->SetEnabled(false);
    EntryDialogId::SelectOrAdd(*comboTextBoxParamID, id);
    return S_OK;
}

void LAddEditCreateParamEntryDlg::ShowValue(const WString& value, int32_t type) {
    switch (type) {
    case CREATE_PARAM_BOOLEAN:
        // Any letter case of "true" selects row 1; every other text, empty included, selects row
        // 0, the row GetEntry reads as "False".
        comboBoxParamValue->SetSelectedIndex(value.ToUpper() == u"TRUE" ? 1 : 0);
        break;
    case CREATE_PARAM_INTEGER:
        numericUpDownParamValueInt->SetRealValue(ReadInteger(value));
        break;
    case CREATE_PARAM_REAL:
        numericUpDownParamValueReal->SetRealValue(value.ToDouble());
        break;
    default:
        textBoxParamValue->SetText(value);
        break;
    }
}

ORVORESULT LAddEditCreateParamEntryDlg::GetEntry(WString& id, WString& value, int32_t& type) const {
    // The three outputs are written only after the switch, so each failing path leaves them as
    // they were.
    if (!HasChildren() || comboTextBoxParamID->GetText().IsEmpty()) {
        return E_FAIL;
    }
    // The selected row is the type number, as ListTypes built it; with no row selected the default
    // case fails.
    const int32_t selectedType = comboBoxCreateParamType->GetSelectedIndex();
    WString valueText;
    switch (selectedType) {
    case CREATE_PARAM_BOOLEAN:
        // Row 0 reads as "False" and any other row as "True", the inverse of ShowValue.
        valueText = WString(comboBoxParamValue->GetSelectedIndex() == 0 ? u"False" : u"True");
        break;
    case CREATE_PARAM_INTEGER:
        // A held 12.9 gives "12".
        valueText = IntegerText(*numericUpDownParamValueInt);
        break;
    case CREATE_PARAM_REAL:
        // The text is the held real value formatted with "%f", whatever number of decimal places
        // the box shows.
        valueText = WString(u"%f", HeldValueOf(*numericUpDownParamValueReal));
        break;
    case CREATE_PARAM_STRING:
        valueText = textBoxParamValue->GetText();
        break;
    default:
        return E_FAIL;
    }
    id = comboTextBoxParamID->GetText();
    value = valueText;
    type = selectedType;
    return S_OK;
}

int LAddEditCreateParamEntryDlg::OnTypeSelectionChange(const ConstRCPtr<LNotificationDistributor>& sender,
                                                       const ConstRCPtr<LNotification>&) {
    // Ignores other senders, and calls that arrive before the type list was bound.
    if (HasChildren() && sender.Get() == comboBoxCreateParamType.Get()) {
        ShowValueEditorOf(comboBoxCreateParamType->GetSelectedIndex());
    }
    return 1;
}

int LAddEditCreateParamEntryDlg::OnIdValidating(const ConstRCPtr<LNotificationDistributor>& sender,
                                                const ConstRCPtr<LNotification>& notification) {
    // Only the ID list's own validation payload is upper-cased.
    return EntryDialogId::UpperCaseTyped(comboTextBoxParamID.Get(), sender, notification);
}

int LAddEditCreateParamEntryDlg::OnDialogClosing(const ConstRCPtr<LNotificationDistributor>&,
                                                 const ConstRCPtr<LNotification>& notification) {
    return EntryDialogId::RefuseEmptyOnOk(*this, comboTextBoxParamID.Get(), notification);
}

}  // namespace Orvo

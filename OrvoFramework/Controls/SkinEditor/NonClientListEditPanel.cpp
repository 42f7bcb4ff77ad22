// LNonClientListEditPanel: binding the children, showing a list in base or override mode, stepping
// through its docked parts and turning the docking fields and the part panel into a shared list.
#include "Controls/SkinEditor/NonClientListEditPanel.h"

#include <cmath>
#include <stdexcept>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/RequiredChild.h"
#include "ControlBase/Skin/NonClientList.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/Label.h"
#include "Controls/ListBox.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/NumericUpDown.h"
#include "Controls/SkinEditor/PartEditPanel.h"
#include "Controls/SkinEditor/RenameSkinDlg.h"
#include "Controls/SkinEditor/SkinningDialogs.h"
#include "ObjectBase/Exception.h"
#include "Utilities/Storage/RCPtrArray.h"
#include "Utilities/Storage/StringFormat.h"

namespace Orvo {

namespace {

// Axis arguments for folding: the override button folds sideways, sections fold vertically.
constexpr int32_t kHorizontal = 0;
constexpr int32_t kVertical = 1;
// Docking offsets take -9999 to 9999; width and height 1 to 9999.
constexpr double kOffsetLimit = 9999.0;
// Row 0 of the name box: choosing it means no list, or the default list while an allowed override
// is on.
constexpr char16_t kNoListRow[] = u"<No NonClientList defined>";

// Rounds the shown value half away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
int32_t IntegerOf(const LNumericUpDown& box) {
    return static_cast<int32_t>(std::lround(box.NormalizedToRealValue(box.GetValue())));
}

// The inverse of IntegerOf: writes a whole number through the box's normalized scale.
void SetInteger(LNumericUpDown& box, int32_t value) { box.SetValue(box.RealToNormalizedValue(value)); }

void Fold(LControl& section, bool expand) {
    if (expand) {
        section.StartExpand(kVertical);
    } else {
        section.StartCollapse(kVertical);
    }
}

// The list's docked parts as a list can be made from.
void CopyDockedParts(const LNonClientList& list, RCPtrArray<LDockedPart>& copy) {
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        copy.Add(RCPtr<LDockedPart>(const_cast<LDockedPart*>(list.GetAt(i).Get())));
    }
}

}  // namespace

LNonClientListEditPanel::LNonClientListEditPanel(const RCPtr<LControl>& parent, const WString& name)
    : LPanel(parent, name) {}

LNonClientListEditPanel::~LNonClientListEditPanel() = default;

// Binding, handler registration and the rename menu run in that order; each uses members or the
// handler set before it.
ORVORESULT LNonClientListEditPanel::Initialize() {
    const ORVORESULT base = LPanel::Initialize();
    if (base < 0) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<LNonClientListEditPanel>::Create(this);
    // Without a handler the base result comes back with nothing bound.
    if (!m_notificationHandler) {
        return base;
    }
    try {
        BindChildren();
        RegisterHandlers();
        AttachRenameMenu();
    } catch (const std::runtime_error&) {
        return E_FAIL;
    } catch (const FailedResultException&) {
        return E_FAIL;
    }
    return S_OK;
}

void LNonClientListEditPanel::BindChildren() {
    panelHeader = BindChild<LPanel>(*this, u"panelHeader");
    panelNameCollapseButton = BindChild<LPanel>(*this, u"panelNameCollapseButton");
    buttonOverrideNonClientList = BindChild<LButton>(*panelHeader, u"buttonOverrideNonClientList");
    comboTextBoxName = BindChild<LComboBox>(*panelNameCollapseButton, u"comboTextBoxName");
    buttonExpandCollapse = BindChild<LButton>(*panelNameCollapseButton, u"buttonExpandCollapse");
    buttonExpandCollapse->SetAutoValueSet(true);
    panelDockedPartSelection = BindChild<LPanel>(*this, u"panelDockedPartSelection");
    panelEditNonClientList = BindChild<LPanel>(*this, u"panelEditNonClientList");
    buttonAddDockedPart = BindChild<LButton>(*panelDockedPartSelection, u"buttonAddDockedPart");
    comboBoxShowDockedPart = BindChild<LComboBox>(*panelDockedPartSelection, u"comboBoxShowDockedPart");
    labelNumberDockedParts = BindChild<LLabel>(*panelDockedPartSelection, u"labelNumberDockedParts");
    buttonRemoveDockedPart = BindChild<LButton>(*panelDockedPartSelection, u"buttonRemoveDockedPart");
    panelDocking = BindChild<LPanel>(*panelEditNonClientList, u"panelDocking");
    panelPart = BindChild<LPartEditPanel>(*panelEditNonClientList, u"panelPart");
    buttonEnabledBottom = BindChild<LButton>(*panelDocking, u"buttonEnabledBottom");
    buttonEnabledHeight = BindChild<LButton>(*panelDocking, u"buttonEnabledHeight");
    buttonEnabledLeft = BindChild<LButton>(*panelDocking, u"buttonEnabledLeft");
    buttonEnabledRight = BindChild<LButton>(*panelDocking, u"buttonEnabledRight");
    buttonEnabledTop = BindChild<LButton>(*panelDocking, u"buttonEnabledTop");
    buttonEnabledWidth = BindChild<LButton>(*panelDocking, u"buttonEnabledWidth");
    numericUpDownDockingBottom = BindChild<LNumericUpDown>(*panelDocking, u"numericUpDownDockingBottom");
    numericUpDownDockingHeight = BindChild<LNumericUpDown>(*panelDocking, u"numericUpDownDockingHeight");
    numericUpDownDockingLeft = BindChild<LNumericUpDown>(*panelDocking, u"numericUpDownDockingLeft");
    numericUpDownDockingRight = BindChild<LNumericUpDown>(*panelDocking, u"numericUpDownDockingRight");
    numericUpDownDockingTop = BindChild<LNumericUpDown>(*panelDocking, u"numericUpDownDockingTop");
    numericUpDownDockingWidth = BindChild<LNumericUpDown>(*panelDocking, u"numericUpDownDockingWidth");
    for (const RCPtr<LNumericUpDown>* offset : {&numericUpDownDockingTop, &numericUpDownDockingLeft,
                                                &numericUpDownDockingBottom, &numericUpDownDockingRight}) {
        (*offset)->SetValueRange(-kOffsetLimit, kOffsetLimit, 0);
    }
    numericUpDownDockingWidth->SetValueRange(1.0, kOffsetLimit, 0);
    numericUpDownDockingHeight->SetValueRange(1.0, kOffsetLimit, 0);
}

// The override and expand buttons share OnOverrideOrExpand, the two combo boxes have their own
// selection handlers, every docking field and the part panel go to OnDockingChange, and both list
// buttons to OnButtonClick.
void LNonClientListEditPanel::RegisterHandlers() {
    using Self = LNonClientListEditPanel;
    const auto source = [](const RCPtr<LControl>& control) { return ConstRCPtr<LNotificationDistributor>(control); };
    m_notificationHandler->RegisterHandler(&Self::OnOverrideOrExpand, source(buttonOverrideNonClientList),
                                           NID_VALUE_CHANGE);
    m_notificationHandler->RegisterHandler(&Self::OnOverrideOrExpand, source(buttonExpandCollapse), NID_VALUE_CHANGE);
    m_notificationHandler->RegisterHandler(&Self::OnNameSelection, source(comboTextBoxName), NID_SELECTION_CHANGE);
    m_notificationHandler->RegisterHandler(&Self::OnDockedPartSelection, source(comboBoxShowDockedPart),
                                           NID_SELECTION_CHANGE);
    const RCPtr<LControl> dockingSources[] = {
        buttonEnabledBottom,     buttonEnabledHeight,       buttonEnabledLeft,          buttonEnabledRight,
        buttonEnabledTop,        buttonEnabledWidth,        numericUpDownDockingTop,    numericUpDownDockingLeft,
        numericUpDownDockingBottom, numericUpDownDockingRight, numericUpDownDockingWidth, numericUpDownDockingHeight,
        panelPart,
    };
    for (const RCPtr<LControl>& control : dockingSources) {
        m_notificationHandler->RegisterHandler(&Self::OnDockingChange, source(control), NID_VALUE_CHANGE);
    }
    m_notificationHandler->RegisterHandler(&Self::OnButtonClick, source(buttonAddDockedPart), NID_LEFT_CLICK);
    m_notificationHandler->RegisterHandler(&Self::OnButtonClick, source(buttonRemoveDockedPart), NID_LEFT_CLICK);
}

void LNonClientListEditPanel::AttachRenameMenu() {
    // One menu item whose notification name is NID_RENAME_COMPONENT; the name box shows the menu
    // and sends its choice to this panel.
    RCPtr<LMenuDescriptor> menu(new LMenuDescriptor());
    menu->InsertNewItem(0, WString(u"Rename NonClientList..."), WString(NID_RENAME_COMPONENT), true, false);
    comboTextBoxName->SetMenuDescriptor(ConstRCPtr<LMenuDescriptor>(menu));
    comboTextBoxName->SetNotificationReceiver(ConstRCPtr<LNotificationReceiver>(this));
    // The name box now holds the panel: a reference to itself, dropped in ReleaseInternalReferences.
    AddInternalRef();
    // The menu hands its item straight to the panel, from no distributor.
    if (m_notificationHandler->RegisterHandlerByName(&LNonClientListEditPanel::OnRenameComponent,
                                                     NID_RENAME_COMPONENT) < 0) {
        ORVO_THROW_FAILED_RESULT(E_FAIL);
    }
}

int LNonClientListEditPanel::OnRenameComponent(const ConstRCPtr<LNotificationDistributor>&,
                                               const ConstRCPtr<LNotification>& notification) {
    // Acts only for the rename item, with GetDescriptor set and a bound panel; every other
    // notification is ignored.
    if (!GetDescriptor() || !IsBound() || GetActivatedItemName(notification) != WString(NID_RENAME_COMPONENT)) {
        return 0;
    }
    const WString currentName = comboTextBoxName->GetText();
    StringArray namesInUse;
    // The names in use and the current name go to AskForNewName; when it returns false nothing
    // changes.
    LNonClientList::GetNames(namesInUse, true);
    WString newName;
    if (!AskForNewName(WString(u"NonClientList"), currentName, namesInUse, newName)) {
        return 0;
    }
    // The edited list keeps its identity under its new name; a refused name leaves it as it was, and shown.
    const bool renamed = LNonClientList::Rename(currentName, newName) >= 0;
    // Refilling and reselecting under updating keeps OnNameSelection from reloading the list and
    // announcing a change.
    updating = true;
    FillNameRows();
    ShowListName(renamed ? newName : currentName);
    updating = false;
    return 0;
}

// Undoes AttachRenameMenu only while the name box still points at this panel, so the internal
// reference is released once even if this runs twice.
ORVORESULT LNonClientListEditPanel::ReleaseInternalReferences() {
    if (comboTextBoxName && comboTextBoxName->GetNotificationReceiver().Get() == this) {
        comboTextBoxName->SetNotificationReceiver(nullptr);
        ReleaseInternalRef();
    }
    return LPanel::ReleaseInternalReferences();
}

bool LNonClientListEditPanel::IsOverrideOn() const { return buttonOverrideNonClientList->IsOn(); }

// Row 0 is the no-list row, so each name sits one row below its index in names.
void LNonClientListEditPanel::FillNameRows() {
    StringArray names;
    LNonClientList::GetNames(names, false);
    RCPtr<LListBox::ItemArray> items(new LListBox::ItemArray());
    items->Add(MakeStringItem(WString(kNoListRow)));
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        items->Add(MakeStringItem(names[static_cast<uint32_t>(i)]));
    }
    comboTextBoxName->SetItems(ConstRCPtr<LListBox::ItemArray>(items));
}

// Switching the expand button off keeps the docking sections folded through OnOverrideOrExpand.
void LNonClientListEditPanel::ShowNoDockedParts() {
    comboTextBoxName->SetSelectedIndex(0);
    comboBoxShowDockedPart->SetSelectedIndex(-1);
    buttonExpandCollapse->SetOn(false);
    buttonExpandCollapse->SetVisible(false);
}

// A name beginning with '*' is put in the box as text with no row selected; any other name selects
// the row SelectItemWithText finds.
void LNonClientListEditPanel::ShowListName(const WString& name) {
    if (name.StartsWith(WString(u"*"))) {
        comboTextBoxName->SetSelectedIndex(-1);
        comboTextBoxName->SetText(name);
        return;
    }
    const RCPtr<LListBox> rows = comboTextBoxName->GetListBox();
    comboTextBoxName->SetSelectedIndex(rows ? rows->SelectItemWithText(name, -1, true) : -1);
}

// Rows are numbered from 1: three parts give Docked Part 1 to Docked Part 3. Remove is enabled
// only from two parts up.
void LNonClientListEditPanel::ShowDockedPartRows(int32_t count) {
    labelNumberDockedParts->SetText(FormatChecked(labelNumberDockedParts->GetString(WString(u"LABEL")), count));
    comboBoxShowDockedPart->SetItemCount(count);
    buttonRemoveDockedPart->SetEnabled(count > 1);
    const RCPtr<LListBox> rows = comboBoxShowDockedPart->GetListBox();
    const int32_t selected = comboBoxShowDockedPart->GetSelectedIndex();
    for (int32_t i = 0; rows && i < count; ++i) {
        const WString text = FormatChecked(WString(u"Docked Part %d"), i + 1);
        rows->SetItem(i, MakeStringItem(text));
        // The box text of the selected row is refreshed too.
        if (i == selected) {
            comboBoxShowDockedPart->SetText(text);
        }
    }
    // With no selection, the first part is selected.
    if (comboBoxShowDockedPart->GetSelectedIndex() < 0) {
        comboBoxShowDockedPart->SetSelectedIndex(0);
    }
}

// Returns 0 doing nothing on an unbound panel; updating is held while the fields change so the
// selection handlers do not reload in turn.
ORVORESULT LNonClientListEditPanel::LoadNonClientList(const RCPtr<LNonClientList>& list, bool allowed,
                                                      bool overrideOn) {
    if (!IsBound()) {
        return 0;
    }
    updating = true;
    overrideAllowed = allowed;
    // Without an allowed override the button is forced on and folded away, so IsOverrideOn is true
    // in that mode.
    if (!allowed) {
        buttonOverrideNonClientList->SetOn(true);
        buttonOverrideNonClientList->StartCollapse(kHorizontal);
    } else {
        buttonOverrideNonClientList->SetOn(false);
    }
    FillNameRows();
    // Both empty cases show no parts; only an explicit empty list under an allowed override turns
    // the button on, and it then edits the default list.
    if (!list || list->GetCount() == 0) {
        // The explicit empty list, or no list at all.
        ShowNoDockedParts();
        if (allowed && list) {
            buttonOverrideNonClientList->SetOn(true);
            editedList = LNonClientList::GetDefault();
        } else {
            editedList = nullptr;
        }
    } else {
        if (allowed) {
            buttonOverrideNonClientList->SetOn(overrideOn);
        }
        buttonExpandCollapse->SetVisible(true);
        editedList = list;
        ShowListName(list->GetName());
        ShowDockedPartRows(list->GetCount());
    }
    // A null sender only refolds the sections: the name reselection in OnOverrideOrExpand is for
    // the override button alone.
    OnOverrideOrExpand(nullptr, nullptr);
    // Cleared before OnDockedPartSelection, which returns early while updating is set.
    updating = false;
    if (editedList) {
        OnDockedPartSelection(nullptr, nullptr);
    }
    return 0;
}

// The edited list, or null when an allowed override is off; when override is not allowed the list
// is returned as loaded or last rebuilt.
ORVORESULT LNonClientListEditPanel::GetNonClientList(RCPtr<LNonClientList>& list) {
    list = editedList;
    if (overrideAllowed && buttonOverrideNonClientList && !IsOverrideOn()) {
        list = nullptr;
    }
    return 0;
}

int LNonClientListEditPanel::OnOverrideOrExpand(const ConstRCPtr<LNotificationDistributor>& sender,
                                                const ConstRCPtr<LNotification>&) {
    if (!IsBound()) {
        return 1;
    }
    // The part selector, docking fields and part editor open only when the override and the expand
    // button are both on; the name row follows the override alone.
    const bool shown = IsOverrideOn() && buttonExpandCollapse->IsOn();
    Fold(*panelDockedPartSelection, shown);
    Fold(*panelDocking, shown);
    panelPart->SetHidden(!shown);
    Fold(*panelNameCollapseButton, IsOverrideOn());
    // The sender test excludes a null sender matching a missing button. Toggling the override
    // reselects the name: with no edited list and row 0 not selected, row 0 is selected; otherwise
    // OnNameSelection reloads and announces directly.
    if (sender.Get() == buttonOverrideNonClientList.Get() && sender) {
        if (!editedList && comboTextBoxName->GetSelectedIndex() != 0) {
            comboTextBoxName->SetSelectedIndex(0);
        } else {
            OnNameSelection(sender, nullptr);
        }
    }
    return 1;
}

int LNonClientListEditPanel::OnNameSelection(const ConstRCPtr<LNotificationDistributor>&,
                                             const ConstRCPtr<LNotification>&) {
    if (updating || !IsBound()) {
        return 1;
    }
    RCPtr<LNonClientList> list;
    // Row 0 gives the default list while an allowed override is on and null otherwise; another row
    // looks its name up.
    if (comboTextBoxName->GetSelectedIndex() == 0) {
        if (overrideAllowed && IsOverrideOn()) {
            list = LNonClientList::GetDefault();
        }
    } else {
        const WString& name = comboTextBoxName->GetText();
        list = LNonClientList::Find(name, true);
        if (!list && editedList && editedList->GetName() == name) {
            list = editedList;  // a list just made by an edit is shown under its generated name
        }
    }
    // Reloading replaces editedList and refreshes every field before the owner hears of the
    // change.
    LoadNonClientList(list, overrideAllowed, IsOverrideOn());
    Distribute(LNotification::Create(NID_VALUE_CHANGE));
    return 1;
}

// The selected row clamped to the last part: row 5 of a three-part list gives 2; no selection
// stays -1, and no list gives -1.
int32_t LNonClientListEditPanel::ShownDockedPart() const {
    if (!editedList) {
        return -1;
    }
    const int32_t selected = comboBoxShowDockedPart->GetSelectedIndex();
    return selected < editedList->GetCount() ? selected : editedList->GetCount() - 1;
}

int LNonClientListEditPanel::OnDockedPartSelection(const ConstRCPtr<LNotificationDistributor>& sender,
                                                   const ConstRCPtr<LNotification>&) {
    if (!IsBound() || !editedList) {
        return 1;
    }
    const int32_t index = ShownDockedPart();
    // Skipped while updating, so a selection change raised during a load or by this method's own
    // field changes does nothing.
    if (index < 0 || updating) {
        return 1;
    }
    updating = true;
    const ConstRCPtr<LDockedPart>& docked = editedList->GetAt(index);
    const ConstRCPtr<LVisualPartDescriptor>& visualPart = docked->GetVisualPart();
    ConstRCPtr<LVisualPartDescriptor> shownPart;
    // partLoaded keeps the first call from comparing against whatever the part editor held before
    // any load.
    if (partLoaded) {
        panelPart->CreatePartDescriptor(shownPart);
    }
    // Fields that already describe the part keep their expanded sections.
    if (!partLoaded || shownPart.Get() != visualPart.Get()) {
        panelPart->LoadPart(visualPart);
        partLoaded = true;
    }
    // The sections are refolded and the toggles set before the values, so each value lands in a
    // field already shown or hidden.
    OnOverrideOrExpand(sender, nullptr);
    ShowDockingFields(sender);
    const DockingRecord& record = docked->GetRecord();
    SetInteger(*numericUpDownDockingTop, record.top);
    SetInteger(*numericUpDownDockingLeft, record.left);
    SetInteger(*numericUpDownDockingBottom, record.bottom);
    SetInteger(*numericUpDownDockingRight, record.right);
    // Without its own width or height the record shows the part's size, so switching the toggle on
    // starts from that size.
    SetInteger(*numericUpDownDockingWidth, record.hasWidth ? record.width : visualPart->GetWidth());
    SetInteger(*numericUpDownDockingHeight, record.hasHeight ? record.height : visualPart->GetHeight());
    updating = false;
    return 1;
}

void LNonClientListEditPanel::ShowDockingFields(const ConstRCPtr<LNotificationDistributor>&) {
    // Callers reach this only with an edited list and a non-negative shown part; the sender is not
    // used.
    const DockingRecord& record = editedList->GetAt(ShownDockedPart())->GetRecord();
    buttonEnabledTop->SetOn((record.flags & DOCK_TOP) != 0);
    buttonEnabledLeft->SetOn((record.flags & DOCK_LEFT) != 0);
    buttonEnabledBottom->SetOn((record.flags & DOCK_BOTTOM) != 0);
    buttonEnabledRight->SetOn((record.flags & DOCK_RIGHT) != 0);
    buttonEnabledWidth->SetOn(record.hasWidth);
    buttonEnabledHeight->SetOn(record.hasHeight);
    const struct {
        const RCPtr<LNumericUpDown>& field;
        const RCPtr<LButton>& toggle;
        const char16_t* caption;
    } rows[] = {
        {numericUpDownDockingTop, buttonEnabledTop, u"labelTopOffset"},
        {numericUpDownDockingLeft, buttonEnabledLeft, u"labelLeftOffset"},
        {numericUpDownDockingBottom, buttonEnabledBottom, u"labelBottomOffset"},
        {numericUpDownDockingRight, buttonEnabledRight, u"labelRightOffset"},
        {numericUpDownDockingWidth, buttonEnabledWidth, nullptr},
        {numericUpDownDockingHeight, buttonEnabledHeight, nullptr},
    };
    // Each field and its caption show only while its toggle is on; width and height have no
    // caption here, and a caption not found is skipped.
    for (const auto& row : rows) {
        row.field->SetVisible(row.toggle->IsOn());
        if (row.caption) {
            if (const RCPtr<LControl> caption = panelDocking->FindChild(WString(row.caption))) {
                caption->SetVisible(row.toggle->IsOn());
            }
        }
        // autoRepeat is set on both arrows each time the fields are shown.
        for (const RCPtr<LButton>& arrow : {row.field->GetButtonUp(), row.field->GetButtonDown()}) {
            if (arrow) {
                arrow->autoRepeat = true;
            }
        }
    }
}

int LNonClientListEditPanel::OnDockingChange(const ConstRCPtr<LNotificationDistributor>& sender,
                                             const ConstRCPtr<LNotification>&) {
    if (updating || !IsBound() || !editedList) {
        return 1;
    }
    // Uses the raw selection, not ShownDockedPart: a selection past the list's end makes no
    // change.
    const int32_t row = comboBoxShowDockedPart->GetSelectedIndex();
    if (row < 0 || row >= editedList->GetCount()) {
        return 1;
    }
    ConstRCPtr<LVisualPartDescriptor> visualPart;
    panelPart->CreatePartDescriptor(visualPart);
    DockingRecord record;
    // The record is built wholly from the fields; width and height are stored even while their
    // toggle is off.
    record.flags = (buttonEnabledLeft->IsOn() ? DOCK_LEFT : 0) | (buttonEnabledTop->IsOn() ? DOCK_TOP : 0) |
                   (buttonEnabledRight->IsOn() ? DOCK_RIGHT : 0) | (buttonEnabledBottom->IsOn() ? DOCK_BOTTOM : 0);
    record.left = IntegerOf(*numericUpDownDockingLeft);
    record.top = IntegerOf(*numericUpDownDockingTop);
    record.right = IntegerOf(*numericUpDownDockingRight);
    record.bottom = IntegerOf(*numericUpDownDockingBottom);
    record.hasWidth = buttonEnabledWidth->IsOn();
    record.width = IntegerOf(*numericUpDownDockingWidth);
    record.hasHeight = buttonEnabledHeight->IsOn();
    record.height = IntegerOf(*numericUpDownDockingHeight);
    RCPtrArray<LDockedPart> dockedParts;
    CopyDockedParts(*editedList, dockedParts);
    // Only the selected docked part is replaced; the others are the same objects as before.
    dockedParts[static_cast<uint32_t>(row)] = LDockedPart::Create(visualPart, record);
    const RCPtr<LNonClientList> list = LNonClientList::Create(dockedParts);
    // No new list, or Create handing back the list already being edited, ends here without an
    // announcement.
    if (!list || list.Get() == editedList.Get()) {
        return 1;
    }
    editedList = list;
    // The name box is set to the new list's name quietly; OnNameSelection then finds the list by
    // that name, or falls back to editedList, reloads it and announces.
    updating = true;
    comboTextBoxName->SetText(list->GetName());
    const RCPtr<LListBox> rows = comboTextBoxName->GetListBox();
    comboTextBoxName->SetSelectedIndex(rows ? rows->SelectItemWithText(list->GetName(), -1, true) : -1);
    updating = false;
    OnNameSelection(sender, nullptr);
    return 1;
}

int LNonClientListEditPanel::OnButtonClick(const ConstRCPtr<LNotificationDistributor>& sender,
                                           const ConstRCPtr<LNotification>&) {
    // Any sender other than the two list buttons is ignored.
    if (sender.Get() == buttonAddDockedPart.Get()) {
        AddDockedPart();
    } else if (sender.Get() == buttonRemoveDockedPart.Get()) {
        RemoveDockedPart();
    }
    return 1;
}

// Null from Create gives E_FAIL; otherwise the panel reloads in its current mode. The reload
// announces nothing.
ORVORESULT LNonClientListEditPanel::ReloadWith(const RCPtr<LNonClientList>& list) {
    if (!list) {
        return E_FAIL;
    }
    return LoadNonClientList(list, overrideAllowed, IsOverrideOn());
}

// Needs a non-empty list; the last docked part is appended again, so [A, B] becomes [A, B, B].
ORVORESULT LNonClientListEditPanel::AddDockedPart() {
    if (!IsBound() || !editedList || editedList->GetCount() == 0) {
        return E_FAIL;
    }
    RCPtrArray<LDockedPart> dockedParts;
    CopyDockedParts(*editedList, dockedParts);
    // The same shared docked part once more: the list draws it twice.
    dockedParts.Add(dockedParts[static_cast<uint32_t>(dockedParts.GetCount() - 1)]);
    return ReloadWith(LNonClientList::Create(dockedParts));
}

// The selected row is left out: removing row 1 of [A, B, C] gives [A, C].
ORVORESULT LNonClientListEditPanel::RemoveDockedPart() {
    if (!IsBound() || !editedList) {
        return E_FAIL;
    }
    const int32_t row = comboBoxShowDockedPart->GetSelectedIndex();
    if (row < 0 || row >= editedList->GetCount()) {
        return E_FAIL;
    }
    RCPtrArray<LDockedPart> dockedParts;
    for (int32_t i = 0; i < editedList->GetCount(); ++i) {
        if (i != row) {
            dockedParts.Add(RCPtr<LDockedPart>(const_cast<LDockedPart*>(editedList->GetAt(i).Get())));
        }
    }
    return ReloadWith(LNonClientList::Create(dockedParts));
}

}  // namespace Orvo

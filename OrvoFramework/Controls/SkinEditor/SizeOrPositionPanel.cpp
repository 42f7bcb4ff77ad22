// LSizeOrPositionPanel: binding the children, the reference rows of each mode, loading and reading a
// position, a size or a size limit, and folding the sibling-dimension buttons.
#include "Controls/SkinEditor/SizeOrPositionPanel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ControlBase/ControlNotifications.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/NumericUpDown.h"

namespace Orvo {

namespace {

// The axis argument passed to StartExpand and StartCollapse in ShowSiblingDimensions.
constexpr int32_t kVertical = 1;
// Every size list starts with three fixed rows (PARENT, CLIENT, SELF, or SCREEN, ACTIVE_WINDOW,
// SELF when top level). Rows from this index on are siblings.
constexpr int32_t kSizeFixedRows = 3;
// A child's position list starts with PARENT and CLIENT. A reference at or above this count names
// a sibling.
constexpr int32_t kChildPositionFixedRows = 2;

// Returns null when the child is missing or is not a T, because of the dynamic_cast; BindChild
// turns that null into a throw.
template <class T>
RCPtr<T> FindChildAs(const LControl& container, const char16_t* childName) {
    return RCPtr<T>(dynamic_cast<T*>(container.FindChild(WString(childName)).Get()));
}

template <class T>
RCPtr<T> BindChild(const LControl& container, const char16_t* childName) {
    RCPtr<T> child = FindChildAs<T>(container, childName);
    if (!child) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    return child;
}

// The range is symmetric around zero. For example, a limit of 9999 gives -9999..9999. A
// decimalPlaces of 0 leaves the box's own setting alone.
void SetUpBox(LNumericUpDown& box, double limit, int32_t decimalPlaces, double step) {
    box.SetValueRange(-limit, limit, 0);
    if (decimalPlaces > 0) {
        box.SetDecimalPlaces(decimalPlaces);
    }
    box.step = step;
}

// The box stores a normalized value; every read goes through NormalizedToRealValue.
double RealValueOf(const LNumericUpDown& box) { return box.NormalizedToRealValue(box.GetValue()); }

// Compares identities, so this tells which button sent the notification.
bool IsFrom(const ConstRCPtr<LNotificationDistributor>& sender, const RCPtr<LButton>& button) {
    return sender.Get() == static_cast<const LNotificationDistributor*>(button.Get());
}

}  // namespace

LSizeOrPositionPanel::LSizeOrPositionPanel(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

LSizeOrPositionPanel::~LSizeOrPositionPanel() = default;

ORVORESULT LSizeOrPositionPanel::Initialize() {
    const ORVORESULT base = LPanel::Initialize();
    if (base < 0) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<LSizeOrPositionPanel>::Create(this);
    if (!m_notificationHandler) {
        return base;
    }
    // A std::runtime_error from binding becomes E_FAIL. Children bound before the throw stay set,
    // but IsBound stays false, so the getters and setters refuse to run.
    try {
        BindChildren();
        RegisterHandlers();
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    return S_OK;
}

void LSizeOrPositionPanel::BindChildren() {
    // The mode is chosen by which combo the layout has: comboBoxPositionToControl means position,
    // and anything else means size. The size-limit mode is set later, by SetSizeToControl.
    referenceCombo = FindChildAs<LComboBox>(*this, u"comboBoxPositionToControl");
    if (referenceCombo) {
        mode = MODE_POSITION;
        buttonIsDocked = BindChild<LButton>(*this, u"buttonIsDocked");
        numericUpDownAnchor = BindChild<LNumericUpDown>(*this, u"numericUpDownAnchor");
        // The anchor is a fraction from 0 to 1, shown with 4 decimals, stepping by 0.05.
        numericUpDownAnchor->SetValueRange(0.0, 1.0, 0);
        numericUpDownAnchor->SetDecimalPlaces(4);
        numericUpDownAnchor->step = 0.05;
    } else {
        referenceCombo = BindChild<LComboBox>(*this, u"comboBoxSizeToControl");
        mode = MODE_SIZE;
    }
    const RCPtr<LPanel> relativeAbsolute = BindChild<LPanel>(*this, u"relativeAbsolutePanel");
    numericUpDownAbsSize = BindChild<LNumericUpDown>(*relativeAbsolute, u"numericUpDownAbsSize");
    numericUpDownRelativeSize = BindChild<LNumericUpDown>(*relativeAbsolute, u"numericUpDownRelativeSize");
    // Absolute values are whole numbers within ±9999 stepping by 1. Relative values lie within
    // ±999.9999 with 4 decimals, stepping by 0.05.
    SetUpBox(*numericUpDownAbsSize, 9999.0, 0, 1.0);
    SetUpBox(*numericUpDownRelativeSize, 999.9999, 4, 0.05);
    // The sibling-dimension panel is optional. When present, "layout" is the dimension switched on
    // at start.
    sizeToSibTypePanel = FindChildAs<LPanel>(*this, u"sizeToSibTypePanel");
    if (sizeToSibTypePanel) {
        toSibLayout = BindChild<LButton>(*sizeToSibTypePanel, u"toSibLayout");
        toSibWidth = BindChild<LButton>(*sizeToSibTypePanel, u"toSibWidth");
        toSibHeight = BindChild<LButton>(*sizeToSibTypePanel, u"toSibHeight");
        toSibLayout->SetOn(true);
    }
}

void LSizeOrPositionPanel::RegisterHandlers() {
    std::vector<RCPtr<LControl>> valueSources;
    // Docking and the anchor exist only in position mode; in the other modes the list starts
    // empty.
    if (mode == MODE_POSITION) {
        valueSources = {buttonIsDocked, numericUpDownAnchor};
    }
    if (sizeToSibTypePanel) {
        valueSources.insert(valueSources.end(), {toSibLayout, toSibWidth, toSibHeight});
    }
    valueSources.insert(valueSources.end(), {numericUpDownAbsSize, numericUpDownRelativeSize});
    for (const RCPtr<LControl>& source : valueSources) {
        m_notificationHandler->RegisterHandler(&LSizeOrPositionPanel::OnChildChanged,
                                               ConstRCPtr<LNotificationDistributor>(source), NID_VALUE_CHANGE);
    }
    // The reference combo reports selection changes, not value changes, so it is registered on its
    // own.
    m_notificationHandler->RegisterHandler(&LSizeOrPositionPanel::OnChildChanged,
                                           ConstRCPtr<LNotificationDistributor>(referenceCombo),
                                           NID_SELECTION_CHANGE);
}

// The last child bound: a panel whose Initialize failed part-way edits nothing.
bool LSizeOrPositionPanel::IsBound() const { return static_cast<bool>(numericUpDownRelativeSize); }

// The fixed rows come first, then the sibling names, and fixedReferenceRows records how many rows
// are fixed. For example, PARENT and CLIENT with siblings "a" and "b" give four rows, with
// fixedReferenceRows 2.
void LSizeOrPositionPanel::FillReferences(std::initializer_list<const char16_t*> fixedRows, const StringArray& names) {
    fixedReferenceRows = static_cast<int32_t>(fixedRows.size());
    referenceCombo->SetItemCount(fixedReferenceRows + names.GetCount());
    int32_t row = 0;
    for (const char16_t* text : fixedRows) {
        referenceCombo->SetItemText(row++, WString(text));
    }
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        referenceCombo->SetItemText(row++, names.GetAt(i));
    }
}

void LSizeOrPositionPanel::SelectNamedRow(const WString& name) {
    const int32_t row = referenceCombo->GetListBox()->FindItem(name, true);
    // A name with no row (FindItem below 0) selects row 0 instead of leaving no selection.
    referenceCombo->SetSelectedIndex(std::max(row, 0));
}

// The argument order is relative first, then absolute, unlike the order of the boxes written.
void LSizeOrPositionPanel::LoadParts(float relative, double absolute) {
    numericUpDownAbsSize->SetRealValue(absolute);
    numericUpDownRelativeSize->SetRealValue(relative);
}

// The layout keeps whole pixels: halves round away from zero.
double LSizeOrPositionPanel::AbsoluteValue() const { return std::round(RealValueOf(*numericUpDownAbsSize)); }

float LSizeOrPositionPanel::RelativeValue() const {
    return static_cast<float>(RealValueOf(*numericUpDownRelativeSize));
}

void LSizeOrPositionPanel::ShowSiblingDimensions(bool show) {
    if (!sizeToSibTypePanel) {
        return;
    }
    if (show) {
        sizeToSibTypePanel->StartExpand(kVertical);
    } else {
        sizeToSibTypePanel->StartCollapse(kVertical);
    }
}

ORVORESULT LSizeOrPositionPanel::SetPosition(const LPositionPlacement& placement, const StringArray& siblings,
                                             bool topLevel) {
    if (!IsBound() || mode != MODE_POSITION) {
        return E_FAIL;
    }
    // loading makes OnChildChanged ignore the notifications that the writes below raise, so
    // loading announces nothing.
    loading = true;
    LoadParts(placement.relOffset, placement.absOffset);
    if (topLevel) {
        FillReferences({u"SCREEN", u"ACTIVE_WINDOW", u"MOUSE_POSITION"}, StringArray());
    } else {
        FillReferences({u"PARENT", u"CLIENT"}, siblings);
    }
    // A top-level list has no siblings, so any reference selects a fixed row. For a child, a
    // reference of 2 or above is looked up by referenceName instead.
    if (topLevel || placement.reference < kChildPositionFixedRows) {
        // A kind no row stands for shows the first reference rather than none.
        const bool known = placement.reference >= 0 && placement.reference < fixedReferenceRows;
        referenceCombo->SetSelectedIndex(known ? placement.reference : 0);
    } else {
        SelectNamedRow(placement.referenceName);
    }
    // Docking applies only to children: for a top-level placement the button is switched off and
    // disabled.
    buttonIsDocked->SetOn(!topLevel && placement.docked);
    buttonIsDocked->SetEnabled(!topLevel);
    numericUpDownAnchor->SetRealValue(placement.anchor);
    loading = false;
    return S_OK;
}

ORVORESULT LSizeOrPositionPanel::GetPosition(LPositionPlacement& placement) const {
    if (!IsBound() || mode != MODE_POSITION) {
        return E_FAIL;
    }
    placement.anchor = static_cast<float>(RealValueOf(*numericUpDownAnchor));
    // Every row from POSITION_REFERENCE_SIBLING on collapses to that value, and the sibling is
    // then told by the combo's text, not by the row number.
    placement.reference = std::min(referenceCombo->GetSelectedIndex(), int32_t{POSITION_REFERENCE_SIBLING});
    placement.referenceName =
        placement.reference == POSITION_REFERENCE_SIBLING ? referenceCombo->GetText() : WString();
    placement.absOffset = AbsoluteValue();
    placement.relOffset = RelativeValue();
    placement.docked = buttonIsDocked->IsOn();
    return S_OK;
}

ORVORESULT LSizeOrPositionPanel::SetSize(const LSizePlacement& placement, const StringArray& siblings, bool topLevel) {
    // A position panel is refused. A size or size-limit panel is switched to MODE_SIZE, so
    // GetSizeToControl then fails until SetSizeToControl is called again.
    if (!IsBound() || mode == MODE_POSITION) {
        return E_FAIL;
    }
    mode = MODE_SIZE;
    loading = true;
    LoadParts(placement.relOffset, placement.absOffset);
    if (topLevel) {
        FillReferences({u"SCREEN", u"ACTIVE_WINDOW", u"SELF"}, StringArray());
    } else {
        FillReferences({u"PARENT", u"CLIENT", u"SELF"}, siblings);
    }
    // A reference below 3 selects its row directly and folds the dimension buttons away. Anything
    // else is a sibling reference, and its name picks the row.
    if (topLevel || placement.reference < kSizeFixedRows) {
        const bool known = placement.reference >= 0 && placement.reference < kSizeFixedRows;
        referenceCombo->SetSelectedIndex(known ? placement.reference : 0);
        ShowSiblingDimensions(false);
    } else {
        SelectNamedRow(placement.referenceName);
        ShowSiblingDimensions(true);
        const RCPtr<LButton> chosen[] = {toSibLayout, toSibWidth, toSibHeight};
        // A sibling reference is SIZE_REFERENCE_SIBLING plus the dimension: 0 is layout, 1 is
        // width and 2 is height, in the order of chosen. The chosen button is switched on only
        // when the panel has these buttons.
        const int32_t dimension = placement.reference - SIZE_REFERENCE_SIBLING;
        if (sizeToSibTypePanel && dimension < 3) {
            chosen[dimension]->SetOn(true);
        }
    }
    loading = false;
    return S_OK;
}

ORVORESULT LSizeOrPositionPanel::GetSize(LSizePlacement& placement) const {
    if (!IsBound() || mode != MODE_SIZE) {
        return E_FAIL;
    }
    // Every sibling row collapses to SIZE_REFERENCE_SIBLING. The width or height button then
    // refines it; width is checked first, and "layout" keeps the plain value.
    placement.reference = std::min(referenceCombo->GetSelectedIndex(), int32_t{SIZE_REFERENCE_SIBLING});
    placement.referenceName = WString();
    if (placement.reference == SIZE_REFERENCE_SIBLING) {
        placement.referenceName = referenceCombo->GetText();
        if (toSibWidth && toSibWidth->IsOn()) {
            placement.reference = SIZE_REFERENCE_SIBLING_WIDTH;
        } else if (toSibHeight && toSibHeight->IsOn()) {
            placement.reference = SIZE_REFERENCE_SIBLING_HEIGHT;
        }
    }
    placement.absOffset = AbsoluteValue();
    placement.relOffset = RelativeValue();
    return S_OK;
}

// The siblings are ignored: a size limit refers only to the control itself or to its children.
ORVORESULT LSizeOrPositionPanel::SetSizeToControl(const LSizeLimitPlacement& limit, const StringArray&) {
    if (!IsBound() || mode == MODE_POSITION) {
        return E_FAIL;
    }
    mode = MODE_SIZE_LIMIT;
    loading = true;
    LoadParts(limit.relOffset, limit.absOffset);
    FillReferences({u"SELF", u"Children"}, StringArray());
    fixedReferenceRows = 1;  // "Children" is the name the layout stores, not a kind of its own
    if (limit.reference == SIZE_LIMIT_REFERENCE_SELF) {
        referenceCombo->SetSelectedIndex(0);
    } else {
        // Any reference other than SELF is found by name; a name with no row falls back to row 0,
        // SELF.
        SelectNamedRow(limit.referenceName);
    }
    loading = false;
    return S_OK;
}

ORVORESULT LSizeOrPositionPanel::GetSizeToControl(LSizeLimitPlacement& limit) const {
    if (!IsBound() || mode != MODE_SIZE_LIMIT) {
        return E_FAIL;
    }
    // Row 1 and any row after it mean children. The stored name is the combo's text, so it is
    // "Children" for the fixed row.
    const bool toChildren = referenceCombo->GetSelectedIndex() >= 1;
    limit.reference = toChildren ? SIZE_LIMIT_REFERENCE_CHILD : SIZE_LIMIT_REFERENCE_SELF;
    limit.referenceName = toChildren ? referenceCombo->GetText() : WString();
    limit.absOffset = AbsoluteValue();
    limit.relOffset = RelativeValue();
    return S_OK;
}

int LSizeOrPositionPanel::OnChildChanged(const ConstRCPtr<LNotificationDistributor>& sender,
                                         const ConstRCPtr<LNotification>&) {
    if (loading) {
        return 1;
    }
    // Only a size panel folds the dimension buttons. Position and size-limit panels just pass the
    // change on.
    if (mode == MODE_SIZE) {
        for (const RCPtr<LButton>& button : {toSibLayout, toSibWidth, toSibHeight}) {
            // A dimension button switched off is half of a change whose other half switches one on.
            if (button && IsFrom(sender, button) && !button->IsOn()) {
                return 1;
            }
        }
        // Selecting a sibling row (index 3 or above) unfolds the dimension buttons, and any fixed
        // row folds them. A top-level list has only three rows, so the buttons never show there.
        ShowSiblingDimensions(referenceCombo->GetSelectedIndex() >= kSizeFixedRows);
    }
    // Holds a reference to the panel while the listeners run, so that a listener dropping its own
    // reference cannot destroy the panel during Distribute.
    const RCPtr<LControl> self(this);
    Distribute(LNotification::Create(NID_VALUE_CHANGE));
    return 1;
}

}  // namespace Orvo

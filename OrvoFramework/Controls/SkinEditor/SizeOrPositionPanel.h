#pragma once
// LSizeOrPositionPanel: the skin editor's panel for one coordinate of a control's layout on one axis: its
// position, its size, or a minimum or maximum size. A value is a reference (chosen in a combo box of
// reference names), a relative and an absolute part; a position adds an anchor and a docked flag. A skin
// with "comboBoxPositionToControl" makes a position panel, one with "comboBoxSizeToControl" a size panel,
// which SetSizeToControl turns into a size-limit panel. The owner loads a value with a Set operation, hears
// NID_VALUE_CHANGE after each user edit and reads the value back with the matching Get operation.
#include "ControlBase/LayoutPlacement.h"
#include "Controls/Panel.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

class LButton;
class LComboBox;
class LNumericUpDown;

class LSizeOrPositionPanel : public LPanel {
    ORVO_NOTIFICATION_HANDLER_TABLE(LSizeOrPositionPanel, LPanel, created);

public:
    enum Mode : int32_t { MODE_POSITION = 0, MODE_SIZE = 1, MODE_SIZE_LIMIT = 2 };

    LSizeOrPositionPanel(const RCPtr<LControl>& parent, const WString& name);
    ~LSizeOrPositionPanel() override;

    // Binds the children and decides the mode. E_FAIL when a child is missing.
    ORVORESULT Initialize() override;

    // Each Set loads a value without announcing it; siblings are the names a child control may refer to,
    // topLevel tells a control placed against the screen. 0, or E_FAIL with nothing changed in the wrong
    // mode (positions only on a position panel, sizes and size limits only on a size panel).
    ORVORESULT SetPosition(const LPositionPlacement& placement, const StringArray& siblings, bool topLevel);
    ORVORESULT GetPosition(LPositionPlacement& placement) const;
    ORVORESULT SetSize(const LSizePlacement& placement, const StringArray& siblings, bool topLevel);
    ORVORESULT GetSize(LSizePlacement& placement) const;
    ORVORESULT SetSizeToControl(const LSizeLimitPlacement& limit, const StringArray& names);
    ORVORESULT GetSizeToControl(LSizeLimitPlacement& limit) const;

    int32_t GetMode() const { return mode; }

protected:
    // Folds the sibling-dimension buttons to fit the reference, then announces a user edit.
    int OnChildChanged(const ConstRCPtr<LNotificationDistributor>& sender,
                       const ConstRCPtr<LNotification>& notification);

private:
    void BindChildren();
    void RegisterHandlers();
    // The fixed rows, then one row per name; remembers how many rows are fixed.
    void FillReferences(std::initializer_list<const char16_t*> fixedRows, const StringArray& names);
    // The last row showing name (letter case counting), else row 0.
    void SelectNamedRow(const WString& name);
    void LoadParts(float relative, double absolute);
    double AbsoluteValue() const;
    float RelativeValue() const;
    void ShowSiblingDimensions(bool show);
    bool IsBound() const;

    int32_t mode = MODE_POSITION;
    RCPtr<LComboBox> referenceCombo;
    RCPtr<LNumericUpDown> numericUpDownAbsSize;
    RCPtr<LNumericUpDown> numericUpDownRelativeSize;
    RCPtr<LButton> buttonIsDocked;
    RCPtr<LNumericUpDown> numericUpDownAnchor;
    // Set while a Set operation changes the children: their notifications are not user edits.
    bool loading = false;
    int32_t fixedReferenceRows = 0;
    RCPtr<LPanel> sizeToSibTypePanel;
    RCPtr<LButton> toSibLayout;
    RCPtr<LButton> toSibWidth;
    RCPtr<LButton> toSibHeight;
};

}  // namespace Orvo

#pragma once
// LColorizerColorSelectorPanel: the skin editor's colour chooser. One colour shows three ways that always
// agree: a combo box of the named colours with their swatches, eight hexadecimal digits AARRGGBB, and four
// numeric boxes for red, green, blue and alpha (0 to 255). A choice the user makes in any of them is shown
// in the others and announced with NID_VALUE_CHANGE; the owner then reads GetColor.
#include "Controls/Panel.h"
#include "Utilities/Graphics/ColorF.h"

namespace Orvo {

class LCheckedComboBox;
class LNumericUpDown;
class LTextBox;

class LColorizerColorSelectorPanel : public LPanel {
    ORVO_NOTIFICATION_HANDLER_TABLE(LColorizerColorSelectorPanel, LPanel, created);

public:
    LColorizerColorSelectorPanel(const RCPtr<LControl>& parent, const WString& name);
    // Empties the shared named-colour list when nothing but its process-wide reference holds it.
    ~LColorizerColorSelectorPanel() override;

    // Binds the children, fills the shared named-colour list when it is empty, and shows opaque black.
    // E_FAIL when a child is missing or a swatch cannot be made.
    ORVORESULT Initialize() override;

    // The colour of the four numeric boxes. 0.
    ORVORESULT GetColor(ColorF& color) const;
    // Shows color in every child without announcing it. 0.
    ORVORESULT SetColor(const ColorF& color);

protected:
    // A pick in the combo, a numeric box or validated hexadecimal text: shown everywhere, then announced.
    int OnColorInputChanged(const ConstRCPtr<LNotificationDistributor>& sender,
                            const ConstRCPtr<LNotification>& notification);

private:
    // The combo's rows: the shared named-colour items (filled first when empty), each with its swatch.
    void ShowNamedColors();
    void FillNamedColorItems();
    void RegisterHandlers();
    void ShowColorInCombo(const ColorF& color);
    ColorF ColorOfSelectedRow() const;

    RCPtr<LCheckedComboBox> comboBoxColor;
    RCPtr<LTextBox> textBox;
    RCPtr<LControl> hexPanel;
    RCPtr<LControl> rgbPanel;
    RCPtr<LNumericUpDown> numericUpDownR;
    RCPtr<LNumericUpDown> numericUpDownG;
    RCPtr<LNumericUpDown> numericUpDownB;
    RCPtr<LNumericUpDown> numericUpDownA;
    // Set while SetColor runs: the children's notifications it causes are not user choices.
    bool updating = false;
};

}  // namespace Orvo

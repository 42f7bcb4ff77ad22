#pragma once
// LColorizerEditPanel: the skin editor's panel for the colorizer of one visual part: whether the part has
// one, its fill type (solid, linear or radial gradient), its colours, the gradient's start and end points
// and the part's alpha modifier. The owner loads a colorizer, hears NID_VALUE_CHANGE after each user edit
// and then asks GetColorizer for the shared colorizer the panel now describes.
#include "Controls/Panel.h"

namespace Orvo {

class LButton;
class LColorizer;
class LColorizerColorSelectorPanel;
class LComboBox;
class LNumericUpDown;

class LColorizerEditPanel : public LPanel {
    ORVO_NOTIFICATION_HANDLER_TABLE(LColorizerEditPanel, LPanel, created);

public:
    LColorizerEditPanel(const RCPtr<LControl>& parent, const WString& name);
    ~LColorizerEditPanel() override;

    // Binds the children, sets up the numeric boxes and collapses the editing sections. E_FAIL when a
    // child is missing.
    ORVORESULT Initialize() override;

    // Shows a colorizer (null: the part has none) and an alpha modifier without announcing anything. 0.
    ORVORESULT Load(const ConstRCPtr<LColorizer>& colorizer, float alphaModifier);
    // The shared colorizer the panel describes, null while the enable button is off; the alpha modifier is
    // written only while it is on. 0.
    ORVORESULT GetColorizer(ConstRCPtr<LColorizer>& colorizer, float& alphaModifier) const;
    // A part with an image may go without a colorizer; a colour part always has one. 0.
    ORVORESULT SetImageMode(bool usesImage);
    // Folds the whole panel, header included, or unfolds it. 0.
    ORVORESULT SetCollapsed(bool collapsed);

    // The button that says whether the part has a colorizer; the owner reads and switches it.
    const RCPtr<LButton>& GetEnableButton() const { return buttonEnabled; }

protected:
    // The enable button or the fill type changed: the sections follow, and a user edit is announced.
    int OnEnabledOrFillTypeChanged(const ConstRCPtr<LNotificationDistributor>& sender,
                                   const ConstRCPtr<LNotification>& notification);
    // A colour, a gradient point or the alpha modifier changed: a user edit is announced.
    int OnValueChanged(const ConstRCPtr<LNotificationDistributor>& sender,
                       const ConstRCPtr<LNotification>& notification);

private:
    void BindChildren();
    void SetUpNumericBoxes();
    void RegisterHandlers();
    // Expands the colour, fill-type, alpha-modifier and (for a gradient) gradient sections, or collapses them
    // all.
    void UpdateSections(bool show);
    bool IsBound() const;
    bool IsEnableButtonOn() const;
    int32_t GetFillType() const;

    RCPtr<LColorizerColorSelectorPanel> colorSelector;
    RCPtr<LColorizerColorSelectorPanel> colorSelectorPanelGradientEndColor;
    RCPtr<LPanel> panelAlphaMod;
    RCPtr<LNumericUpDown> numericUpDownAlphaMod;
    RCPtr<LNumericUpDown> gradientStartX;
    RCPtr<LNumericUpDown> gradientStartY;
    RCPtr<LNumericUpDown> gradientEndX;
    RCPtr<LNumericUpDown> gradientEndY;
    RCPtr<LComboBox> comboBoxFillType;
    RCPtr<LButton> buttonEnabled;
    RCPtr<LPanel> panelEditColorizer;
    RCPtr<LPanel> gradientEditPanel;
    RCPtr<LPanel> panelHeader;
    RCPtr<LPanel> panelFillType;
    // Set while Load fills the children: their notifications are not user edits.
    bool loading = false;
};

}  // namespace Orvo

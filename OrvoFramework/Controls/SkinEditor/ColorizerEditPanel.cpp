// LColorizerEditPanel: binding the children, folding the sections, loading a colorizer and turning the
// children's values back into a shared colorizer.
#include "Controls/SkinEditor/ColorizerEditPanel.h"

#include <stdexcept>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/RequiredChild.h"
#include "ControlBase/Skin/Colorizer.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/NumericUpDown.h"
#include "Controls/SkinEditor/ColorizerColorSelectorPanel.h"

namespace Orvo {

namespace {

// The direction argument passed to every StartExpand and StartCollapse call in this file.
constexpr int32_t kVertical = 1;
// Gradient points may range from -9999 to 9999.
constexpr double kPointLimit = 9999.0;
constexpr int32_t kDecimalPlaces = 3;
// With this step, 0 to 1 takes 200 steps.
constexpr double kAlphaModifierStep = 0.005;

float RealValueOf(const LNumericUpDown& box) { return static_cast<float>(box.NormalizedToRealValue(box.GetValue())); }

void Expand(const RCPtr<LPanel>& section, bool expand) {
    if (expand) {
        section->StartExpand(kVertical);
    } else {
        section->StartCollapse(kVertical);
    }
}

}  // namespace

LColorizerEditPanel::LColorizerEditPanel(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

LColorizerEditPanel::~LColorizerEditPanel() = default;

// Initialization runs in order: bind, set the boxes' ranges and start values, register handlers,
// then fold the sections. Values set before registration raise nothing that this panel handles.
ORVORESULT LColorizerEditPanel::Initialize() {
    const ORVORESULT base = LPanel::Initialize();
    if (base < 0) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<LColorizerEditPanel>::Create(this);
    if (!m_notificationHandler) {
        // Without a handler, nothing is bound, so IsBound stays false and Load and GetColorizer do
        // nothing.
        return base;
    }
    try {
        BindChildren();
        SetUpNumericBoxes();
        RegisterHandlers();
        UpdateSections(false);
        loading = false;
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    return S_OK;
}

// A missing child throws out of this method. gradientEndY is bound last, so IsBound is true only
// after every child is bound.
void LColorizerEditPanel::BindChildren() {
    panelEditColorizer = BindChild<LPanel>(*this, u"panelEditColorizer");
    panelHeader = BindChild<LPanel>(*this, u"panelHeader");
    buttonEnabled = BindChild<LButton>(*panelHeader, u"buttonEnabled");
    panelFillType = BindChild<LPanel>(*panelEditColorizer, u"panelFillType");
    comboBoxFillType = BindChild<LComboBox>(*panelFillType, u"comboBoxFillType");
    colorSelector = BindChild<LColorizerColorSelectorPanel>(*panelEditColorizer, u"colorSelector");
    gradientEditPanel = BindChild<LPanel>(*panelEditColorizer, u"gradientEditPanel");
    colorSelectorPanelGradientEndColor =
        BindChild<LColorizerColorSelectorPanel>(*gradientEditPanel, u"colorSelectorPanelGradientEndColor");
    panelAlphaMod = BindChild<LPanel>(*panelEditColorizer, u"panelAlphaMod");
    numericUpDownAlphaMod = BindChild<LNumericUpDown>(*panelAlphaMod, u"numericUpDownAlphaMod");
    // The start and end panels both name their boxes numericUpDownX and numericUpDownY, so each
    // pair is looked up inside its own panel.
    const RCPtr<LControl> start = BindChild<LControl>(*gradientEditPanel, u"xyValuesPanelGradientStart");
    gradientStartX = BindChild<LNumericUpDown>(*start, u"numericUpDownX");
    gradientStartY = BindChild<LNumericUpDown>(*start, u"numericUpDownY");
    const RCPtr<LControl> end = BindChild<LControl>(*gradientEditPanel, u"xyValuesPanelGradientEnd");
    gradientEndX = BindChild<LNumericUpDown>(*end, u"numericUpDownX");
    gradientEndY = BindChild<LNumericUpDown>(*end, u"numericUpDownY");
}

void LColorizerEditPanel::SetUpNumericBoxes() {
    numericUpDownAlphaMod->SetValueRange(0.0, 1.0, 0);
    numericUpDownAlphaMod->SetDecimalPlaces(kDecimalPlaces);
    numericUpDownAlphaMod->step = kAlphaModifierStep;
    // A new gradient runs from the top edge to the bottom edge of the filled area.
    const struct {
        const RCPtr<LNumericUpDown>& box;
        double initial;
    } points[] = {{gradientStartX, 0.0}, {gradientStartY, 0.0}, {gradientEndX, 0.0}, {gradientEndY, 1.0}};
    for (const auto& point : points) {
        point.box->SetValueRange(-kPointLimit, kPointLimit, 0);
        point.box->SetDecimalPlaces(kDecimalPlaces);
        point.box->SetRealValue(point.initial);
    }
}

void LColorizerEditPanel::RegisterHandlers() {
    m_notificationHandler->RegisterHandler(&LColorizerEditPanel::OnEnabledOrFillTypeChanged,
                                           ConstRCPtr<LNotificationDistributor>(buttonEnabled), NID_VALUE_CHANGE);
    m_notificationHandler->RegisterHandler(&LColorizerEditPanel::OnEnabledOrFillTypeChanged,
                                           ConstRCPtr<LNotificationDistributor>(comboBoxFillType),
                                           NID_SELECTION_CHANGE);
    // The alpha modifier is the part's, but it is edited here: an edit of it alone is an edit of the part.
    const RCPtr<LControl> valueSources[] = {
        gradientStartX, gradientStartY, gradientEndX, gradientEndY,
        colorSelector,  colorSelectorPanelGradientEndColor, numericUpDownAlphaMod,
    };
    for (const RCPtr<LControl>& source : valueSources) {
        m_notificationHandler->RegisterHandler(&LColorizerEditPanel::OnValueChanged,
                                               ConstRCPtr<LNotificationDistributor>(source), NID_VALUE_CHANGE);
    }
}

// The last child bound: a panel whose Initialize failed part-way keeps what it bound but edits nothing.
bool LColorizerEditPanel::IsBound() const { return static_cast<bool>(gradientEndY); }

// A button value of 0.5 or more counts as on.
bool LColorizerEditPanel::IsEnableButtonOn() const { return buttonEnabled && buttonEnabled->GetValue() >= 0.5; }

int32_t LColorizerEditPanel::GetFillType() const {
    // No row selected reads as a solid fill: it is the only type that needs no gradient values.
    const int32_t type = comboBoxFillType ? comboBoxFillType->GetSelectedIndex() : COLORIZER_SOLID;
    return type < 0 ? COLORIZER_SOLID : type;
}

void LColorizerEditPanel::UpdateSections(bool show) {
    if (!IsBound()) {
        return;
    }
    if (show) {
        colorSelector->StartExpand(kVertical);
        Expand(panelFillType, true);
        // The gradient section opens only for a fill type above 0.
        Expand(gradientEditPanel, GetFillType() > 0);
    } else {
        colorSelector->StartCollapse(kVertical);
        Expand(gradientEditPanel, false);
        Expand(panelFillType, false);
    }
    // The alpha modifier is read only with a colorizer, so it is shown only with the colour.
    Expand(panelAlphaMod, show);
}

// With collapsed false and the enable button on, everything unfolds. With collapsed false and the
// button off, only the header shows. With collapsed true, everything folds.
ORVORESULT LColorizerEditPanel::SetCollapsed(bool collapsed) {
    if (!panelHeader) {
        return 0;
    }
    if (!collapsed && IsEnableButtonOn()) {
        UpdateSections(true);
        Expand(panelHeader, true);
    } else {
        UpdateSections(false);
        Expand(panelHeader, !collapsed);
    }
    return 0;
}

// Without an image, the button is forced on and disabled so a colour part cannot lose its
// colorizer; with an image, the button is re-enabled and keeps its state.
ORVORESULT LColorizerEditPanel::SetImageMode(bool usesImage) {
    if (!buttonEnabled) {
        return 0;
    }
    if (!usesImage) {
        buttonEnabled->SetOn(true);
    }
    buttonEnabled->SetEnabled(usesImage);
    return 0;
}

ORVORESULT LColorizerEditPanel::Load(const ConstRCPtr<LColorizer>& colorizer, float alphaModifier) {
    if (!IsBound()) {
        return 0;
    }
    // The guard keeps the changes below from being announced as user edits.
    loading = true;
    // The alpha modifier is shown even when colorizer is null.
    numericUpDownAlphaMod->SetRealValue(alphaModifier);
    if (colorizer) {
        buttonEnabled->SetOn(true);
        const int32_t type = colorizer->GetType();
        // A type other than solid, linear or radial turns the button on but leaves the fill type,
        // colours and points as they were.
        if (type == COLORIZER_SOLID) {
            comboBoxFillType->SetSelectedIndex(0);
            colorSelector->SetColor(colorizer->GetColor());
        } else if (type == COLORIZER_LINEAR_GRADIENT || type == COLORIZER_RADIAL_GRADIENT) {
            comboBoxFillType->SetSelectedIndex(type);
            colorSelector->SetColor(colorizer->GetColor());
            colorSelectorPanelGradientEndColor->SetColor(colorizer->GetEndColor());
            gradientStartX->SetRealValue(colorizer->GetStartX());
            gradientStartY->SetRealValue(colorizer->GetStartY());
            gradientEndX->SetRealValue(colorizer->GetEndX());
            gradientEndY->SetRealValue(colorizer->GetEndY());
        }
    } else {
        buttonEnabled->SetOn(false);
    }
    // The sections follow the button as Load left it.
    UpdateSections(IsEnableButtonOn());
    loading = false;
    return 0;
}

ORVORESULT LColorizerEditPanel::GetColorizer(ConstRCPtr<LColorizer>& colorizer, float& alphaModifier) const {
    // It is cleared first, so every early return yields null; alphaModifier is written only past
    // this check.
    colorizer = nullptr;
    if (!IsBound() || !IsEnableButtonOn()) {
        return 0;
    }
    ColorF color;
    colorSelector->GetColor(color);
    alphaModifier = RealValueOf(*numericUpDownAlphaMod);
    const int32_t type = GetFillType();
    if (type == COLORIZER_SOLID) {
        // A solid fill carries no end colour and zero gradient points.
        colorizer = LColorizer::Create(color, COLORIZER_SOLID, ColorF(0.0f, 0.0f, 0.0f, 0.0f), 0.0f, 0.0f, 0.0f, 0.0f);
        return 0;
    }
    ColorF endColor;
    colorSelectorPanelGradientEndColor->GetColor(endColor);
    // A gradient takes the start colour from colorSelector, the end colour from the second
    // selector and the four points in start-x, start-y, end-x, end-y order.
    colorizer = LColorizer::Create(color, type, endColor, RealValueOf(*gradientStartX), RealValueOf(*gradientStartY),
                                   RealValueOf(*gradientEndX), RealValueOf(*gradientEndY));
    return 0;
}

int LColorizerEditPanel::OnEnabledOrFillTypeChanged(const ConstRCPtr<LNotificationDistributor>&,
                                                    const ConstRCPtr<LNotification>&) {
    // The sections update even while loading; only the announcement waits for a user edit.
    UpdateSections(IsEnableButtonOn());
    if (!loading) {
        Distribute(LNotification::Create(NID_VALUE_CHANGE));
    }
    return 1;
}

int LColorizerEditPanel::OnValueChanged(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    if (!loading) {
        Distribute(LNotification::Create(NID_VALUE_CHANGE));
    }
    return 1;
}

}  // namespace Orvo

// LLookEditPanel: binding the sections, loading a look entry into the fields and rebuilding the three look
// components from them.
#include "Controls/SkinEditor/LookEditPanel.h"

#include <cmath>
#include <exception>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Skin/Colorizer.h"
#include "ControlBase/Skin/FontDescriptor.h"
#include "Controls/Button.h"
#include "Controls/NumericUpDown.h"
#include "Controls/SkinEditor/ColorizerColorSelectorPanel.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {

// Axis arguments for StartExpand and StartCollapse: override buttons fold sideways, sections fold
// vertically.
constexpr int32_t kHorizontal = 0;
constexpr int32_t kVertical = 1;
constexpr int32_t kLinear = 0;
// Largest magnitude any offset box accepts; the ranges set below use it on one or both sides of
// zero.
constexpr double kOffsetLimit = 9999.0;
// Relative text edges run from -1 to 1 and show four decimals.
constexpr int32_t kRelativeDecimalPlaces = 4;
constexpr int32_t kAlignmentDecimalPlaces = 3;
// Alignment boxes run from 0 to 1 with three decimals; a step of 0.005 crosses that range in 200
// steps, and every step value shows exactly at three decimals.
constexpr double kAlignmentStep = 0.005;
// The text part is a small solid colour square stretched over the text box.
constexpr int32_t kTextPartSize = 4;
constexpr int32_t kStretch = 0;

// Where the text goes when a look has none yet: 2 pixels inside each edge of the control.
struct EdgeDefault {
    // An edge position in pixels plus a fraction of the control's size: the bottom default {-2, 1}
    // in a 100-pixel-high control lands at 100 - 2 = 98.
    double absolute;
    double relative;
};
// Listed in Edge order (kTop, kLeft, kBottom, kRight), so ShowText indexes it with the same edge
// number as textEdges.
constexpr EdgeDefault kTextDefaults[] = {{2, 0}, {2, 0}, {-2, 1}, {-2, 1}};  // top, left, bottom, right

// Throws rather than returning null, so binding stops at the first missing child while the
// children bound before it stay set.
RCPtr<LControl> FindRequired(const LControl& container, const char16_t* childName) {
    RCPtr<LControl> child = container.FindChild(WString(childName));
    if (!child) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    return child;
}

template <class T>
RCPtr<T> BindChild(const LControl& container, const char16_t* childName) {
    // A child that exists but is not a T throws the same way as a missing one.
    RCPtr<T> child(dynamic_cast<T*>(FindRequired(container, childName).Get()));
    if (!child) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    return child;
}

// An embedded editor, reached through the interface its class implements.
template <class Interface>
RCPtr<LControl> BindEditor(const LControl& container, const char16_t* childName, Interface*& editor) {
    // The raw interface pointer owns nothing; the caller keeps the returned control (panelPart,
    // panelNonClientList, font) so the object behind the pointer stays referenced.
    RCPtr<LControl> child = FindRequired(container, childName);
    editor = dynamic_cast<Interface*>(child.Get());
    if (!editor) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    return child;
}

double RealValueOf(const LNumericUpDown& box) { return box.NormalizedToRealValue(box.GetValue()); }
// Halves go away from zero.
int32_t WholeValueOf(const LNumericUpDown& box) { return static_cast<int32_t>(std::lround(RealValueOf(box))); }

// Both directions fold along the vertical axis, so a section opens or closes in height.
void Expand(LControl& section, bool expand) {
    if (expand) {
        section.StartExpand(kVertical);
    } else {
        section.StartCollapse(kVertical);
    }
}

// Null and the descriptor EmptyLookTextDescriptor returns, which BuildText writes for a
// switched-off text override, both count as no text.
bool HasText(const RCPtr<LLookTextDescriptor>& text) { return text && text != EmptyLookTextDescriptor(); }

}  // namespace

LLookEditPanel::LLookEditPanel(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

LLookEditPanel::~LLookEditPanel() = default;

// The steps run in order: base initialise, notification handler, binding, field set-up, handler
// registration; each later step dereferences what an earlier one made.
ORVORESULT LLookEditPanel::Initialize() {
    try {
        const ORVORESULT base = LPanel::Initialize();
        if (base < 0) {
            return base;
        }
        m_notificationHandler = LNotificationHandler<LLookEditPanel>::Create(this);
        // Without a handler the base result is returned and nothing is bound, so IsBound stays
        // false and LoadLook, the change handlers and ApplyToLookDescriptor all return early.
        if (!m_notificationHandler) {
            return base;
        }
        BindChildren();
        SetUpFields();
        RegisterHandlers();
    } catch (const std::exception&) {
        return E_FAIL;
    }
    return S_OK;
}

// Client section first: it binds panelTextDescriptor, which BindTextSection searches in.
void LLookEditPanel::BindChildren() {
    BindClientSection();
    BindTextSection();
}

void LLookEditPanel::BindClientSection() {
    panelClientAreaDefinition = BindChild<LPanel>(*this, u"panelClientAreaDefinition");
    panelClientHeader = BindChild<LPanel>(*panelClientAreaDefinition, u"panelHeader");
    panelClientPosition = BindChild<LPanel>(*panelClientAreaDefinition, u"panelClientPosition");
    // Each embedded editor is held twice: as a control for its notifications and as its interface
    // for loading and reading.
    panelPart = BindEditor(*panelClientAreaDefinition, u"panelPart", partEditor);
    panelNonClientList = BindEditor(*this, u"panelNonClientList", nonClientListEditor);
    panelTextDescriptor = BindChild<LPanel>(*this, u"panelTextDescriptor");

    // Inside a look the part editor edits the client area: its caption says so.
    const RCPtr<LPanel> partHeader = BindChild<LPanel>(*panelPart, u"panelHeader");
    // The caption is looked up in the label's own string table, if it has one.
    const RCPtr<LControl> labelPart = FindRequired(*partHeader, u"labelPart");
    WString caption;
    if (const RCPtr<LStringTable> strings = labelPart->GetStringTable()) {
        strings->GetString(u"LABEL_CLIENT_AREA_DEFINITION", caption);
    }
    labelPart->SetText(caption);

    buttonOverrideClientAreaDefinition = BindChild<LButton>(*panelClientHeader, u"buttonOverrideClientAreaDefinition");
    const RCPtr<LControl> panelEditPosition = FindRequired(*panelClientPosition, u"panelEditPosition");
    numericUpDownClientOffsetBottom = BindChild<LNumericUpDown>(*panelEditPosition, u"numericUpDownClientOffsetBottom");
    numericUpDownClientOffsetLeft = BindChild<LNumericUpDown>(*panelEditPosition, u"numericUpDownClientOffsetLeft");
    numericUpDownClientOffsetRight = BindChild<LNumericUpDown>(*panelEditPosition, u"numericUpDownClientOffsetRight");
    numericUpDownClientOffsetTop = BindChild<LNumericUpDown>(*panelEditPosition, u"numericUpDownClientOffsetTop");
    // Top and left client offsets stay non-negative, bottom and right non-positive.
    numericUpDownClientOffsetTop->SetValueRange(0.0, kOffsetLimit, kLinear);
    numericUpDownClientOffsetLeft->SetValueRange(0.0, kOffsetLimit, kLinear);
    numericUpDownClientOffsetBottom->SetValueRange(-kOffsetLimit, 0.0, kLinear);
    numericUpDownClientOffsetRight->SetValueRange(-kOffsetLimit, 0.0, kLinear);
}

void LLookEditPanel::BindTextSection() {
    panelTextHeader = BindChild<LPanel>(*panelTextDescriptor, u"panelHeader");
    buttonIsEnabled = BindChild<LButton>(*panelTextHeader, u"buttonIsEnabled");
    // The copy request is optional: without the button the panel simply does not offer it.
    buttonCopyToAllOtherLooks =
        RCPtr<LButton>(dynamic_cast<LButton*>(panelTextHeader->FindChild(WString(u"buttonCopyToAllOtherLooks")).Get()));
    buttonOverrideTextDescriptor = BindChild<LButton>(*panelTextHeader, u"buttonOverrideTextDescriptor");
    panelEditTextDescriptor = BindChild<LPanel>(*panelTextDescriptor, u"panelEditTextDescriptor");
    colorSelectorPanelFontPartColorizor =
        BindChild<LColorizerColorSelectorPanel>(*panelEditTextDescriptor, u"colorSelectorPanelFontPartColorizor");
    font = BindEditor(*panelEditTextDescriptor, u"font", fontEditor);
    // Names in Edge order, so edgePanels[kLeft] is the left edge's panel.
    const char16_t* const edgePanels[kEdgeCount] = {u"relativeAbsolutePanelTextTop", u"relativeAbsolutePanelTextLeft",
                                                    u"relativeAbsolutePanelTextBottom",
                                                    u"relativeAbsolutePanelTextRight"};
    RCPtr<LControl> edges[kEdgeCount];
    // The lookup order only decides which missing panel throws first; each result lands at its own
    // edge index.
    for (int edge : {kBottom, kLeft, kRight, kTop}) {
        edges[edge] = FindRequired(*panelEditTextDescriptor, edgePanels[edge]);
    }
    for (int edge = 0; edge < kEdgeCount; ++edge) {
        // Every edge panel has the same two child names, so only the enclosing panel tells the
        // edges apart.
        textEdges[edge].absolute = BindChild<LNumericUpDown>(*edges[edge], u"numericUpDownAbsSize");
        textEdges[edge].relative = BindChild<LNumericUpDown>(*edges[edge], u"numericUpDownRelativeSize");
    }
    numericUpDownHAlignment = BindChild<LNumericUpDown>(*panelEditTextDescriptor, u"numericUpDownHAlignment");
    // Bound last: IsBound tests this box, so it is set only after every earlier required bind
    // succeeded.
    numericUpDownVAlignment = BindChild<LNumericUpDown>(*panelEditTextDescriptor, u"numericUpDownVAlignment");
}

void LLookEditPanel::SetUpFields() {
    for (const TextEdge& edge : textEdges) {
        edge.absolute->SetValueRange(-kOffsetLimit, kOffsetLimit, kLinear);
        edge.relative->SetValueRange(-1.0, 1.0, kLinear);
        edge.relative->SetDecimalPlaces(kRelativeDecimalPlaces);
    }
    for (const RCPtr<LNumericUpDown>& alignment : {numericUpDownHAlignment, numericUpDownVAlignment}) {
        alignment->SetValueRange(0.0, 1.0, kLinear);
        alignment->SetDecimalPlaces(kAlignmentDecimalPlaces);
        alignment->step = kAlignmentStep;
    }
}

// Three routes: the override buttons and the text switch go to OnOverrideChange, every field and
// embedded editor to OnValueChange, and the copy button, when present, to OnCopyToAllLooks on a
// left click.
void LLookEditPanel::RegisterHandlers() {
    for (const RCPtr<LButton>& button :
         {buttonOverrideClientAreaDefinition, buttonOverrideTextDescriptor, buttonIsEnabled}) {
        m_notificationHandler->RegisterHandler(&LLookEditPanel::OnOverrideChange,
                                               ConstRCPtr<LNotificationDistributor>(button), NID_VALUE_CHANGE);
    }
    // Embedded editors count as fields: their own NID_VALUE_CHANGE triggers the same rebuild as a
    // number box.
    const RCPtr<LControl> valueSources[] = {
        panelPart,
        panelNonClientList,
        colorSelectorPanelFontPartColorizor,
        font,
        textEdges[kTop].absolute,
        textEdges[kTop].relative,
        textEdges[kLeft].absolute,
        textEdges[kLeft].relative,
        textEdges[kBottom].absolute,
        textEdges[kBottom].relative,
        textEdges[kRight].absolute,
        textEdges[kRight].relative,
        numericUpDownClientOffsetTop,
        numericUpDownClientOffsetLeft,
        numericUpDownClientOffsetBottom,
        numericUpDownClientOffsetRight,
        numericUpDownHAlignment,
        numericUpDownVAlignment,
    };
    for (const RCPtr<LControl>& source : valueSources) {
        m_notificationHandler->RegisterHandler(&LLookEditPanel::OnValueChange,
                                               ConstRCPtr<LNotificationDistributor>(source), NID_VALUE_CHANGE);
    }
    if (buttonCopyToAllOtherLooks) {
        m_notificationHandler->RegisterHandler(&LLookEditPanel::OnCopyToAllLooks,
                                               ConstRCPtr<LNotificationDistributor>(buttonCopyToAllOtherLooks),
                                               NID_LEFT_CLICK);
    }
}

// The last child bound: a panel whose Initialize failed part-way keeps what it bound but edits nothing.
bool LLookEditPanel::IsBound() const { return static_cast<bool>(numericUpDownVAlignment); }

// Returns 0 without touching anything on an unbound panel.
ORVORESULT LLookEditPanel::LoadLook(const RCPtr<LLookDescriptor>& look, bool asOverrides,
                                    const RCPtr<LFontDescriptor>& fontInEffect) {
    if (!IsBound()) {
        return 0;
    }
    // Held for the whole load: OnValueChange ignores notifications while it is set, so filling the
    // fields neither rebuilds nor announces.
    updating = true;
    // Cleared first so a null look loads as empty rather than keeping the previous look's
    // components.
    clientPart = nullptr;
    nonClientList = nullptr;
    textDescriptor = nullptr;
    overrideMode = asOverrides;
    if (overrideMode) {
        LoadOverrides(look);
    } else {
        LoadBase(look);
    }
    // Offsets and text come after the load because they read clientPart and textDescriptor;
    // UpdateSections comes last because it reads the buttons the load set.
    ShowClientOffsets();
    ShowText(fontInEffect);
    UpdateSections();
    // No Rebuild here: until the first edit the three members hold the loaded components
    // themselves.
    updating = false;
    return 0;
}

void LLookEditPanel::LoadBase(const RCPtr<LLookDescriptor>& look) {
    if (look) {
        // A null look leaves all three components null and the part editor shows its default part.
        look->GetBaseComponents(clientPart, nonClientList, textDescriptor);
    }
    partEditor->LoadPart(clientPart ? clientPart->GetVisualPart() : ConstRCPtr<LVisualPartDescriptor>());
    // A look definition always defines its client area and its text: nothing to override.
    for (const RCPtr<LButton>& button : {buttonOverrideClientAreaDefinition, buttonOverrideTextDescriptor}) {
        button->SetOn(true);
        button->StartCollapse(kHorizontal);
    }
    // Override not allowed, override on: the list editor treats the list as the definition's own.
    nonClientListEditor->LoadNonClientList(nonClientList, false, true);
}

// Starts from the definition's components and swaps in each one the entry overrides; with only
// text overridden, the client part and list shown are the definition's.
void LLookEditPanel::LoadOverrides(const RCPtr<LLookDescriptor>& look) {
    bool clientOverridden = false;
    bool listOverridden = false;
    bool textOverridden = false;
    if (look) {
        look->GetBaseComponents(clientPart, nonClientList, textDescriptor);
        // A null entry component means that component is inherited.
        clientOverridden = static_cast<bool>(look->GetClientPart());
        listOverridden = static_cast<bool>(look->GetNonClientList());
        textOverridden = static_cast<bool>(look->GetTextDescriptor());
        if (clientOverridden) {
            clientPart = look->GetClientPart();
        }
        if (listOverridden) {
            nonClientList = look->GetNonClientList();
        }
        if (textOverridden) {
            textDescriptor = look->GetTextDescriptor();
        }
    }
    partEditor->LoadPart(clientPart ? clientPart->GetVisualPart() : ConstRCPtr<LVisualPartDescriptor>());
    buttonOverrideClientAreaDefinition->SetOn(clientOverridden);
    buttonOverrideTextDescriptor->SetOn(textOverridden);
    nonClientListEditor->LoadNonClientList(nonClientList, true, listOverridden);
    // Only the list is dropped here; clientPart and textDescriptor keep the inherited values, and
    // ApplyToLookDescriptor filters them through their buttons.
    if (!listOverridden) {
        // The list editor shows the inherited list; the entry keeps inheriting it.
        nonClientList = nullptr;
    }
}

void LLookEditPanel::ShowClientOffsets() {
    // Without a client part the offset boxes keep whatever the previous load left in them.
    if (!clientPart) {
        return;
    }
    const DockingRecord& record = clientPart->GetRecord();
    numericUpDownClientOffsetBottom->SetRealValue(record.bottom);
    numericUpDownClientOffsetLeft->SetRealValue(record.left);
    numericUpDownClientOffsetRight->SetRealValue(record.right);
    numericUpDownClientOffsetTop->SetRealValue(record.top);
}

// The font passed here is LoadLook's font in effect; it becomes the font editor's application
// font, with no parent font and no inheritance from a parent.
void LLookEditPanel::ShowText(const RCPtr<LFontDescriptor>& appFont) {
    const bool hasText = HasText(textDescriptor);
    buttonIsEnabled->SetOn(hasText);
    RCPtr<LFontDescriptor> textFont;
    if (hasText) {
        const TextLayoutRecord& layout = textDescriptor->textLayout;
        // Rows in Edge order, absolute then relative, matching textEdges.
        const double values[][2] = {{static_cast<double>(layout.topAbs), layout.topRel},
                                    {static_cast<double>(layout.leftAbs), layout.leftRel},
                                    {static_cast<double>(layout.bottomAbs), layout.bottomRel},
                                    {static_cast<double>(layout.rightAbs), layout.rightRel}};
        for (int edge = 0; edge < kEdgeCount; ++edge) {
            textEdges[edge].absolute->SetRealValue(values[edge][0]);
            textEdges[edge].relative->SetRealValue(values[edge][1]);
        }
        numericUpDownHAlignment->SetRealValue(layout.xAlignment);
        numericUpDownVAlignment->SetRealValue(layout.yAlignment);
        const ConstRCPtr<LVisualPartDescriptor>& part = textDescriptor->part;
        // A part without a colorizer leaves the colour selector showing its previous colour.
        if (part && part->GetColorizer()) {
            colorSelectorPanelFontPartColorizor->SetColor(part->GetColorizer()->GetColor());
        }
        // The font editor gets a copy: the shared text descriptor is never changed in place.
        const ConstRCPtr<LFontDescriptor>& shown = textDescriptor->fontDescriptor;
        textFont = shown ? shown->CopyTo() : LFontDescriptor::Create();
    } else {
        // No text yet: the fields show the inset defaults and alignment 0, so switching the text
        // on starts from these values.
        for (int edge = 0; edge < kEdgeCount; ++edge) {
            textEdges[edge].absolute->SetRealValue(kTextDefaults[edge].absolute);
            textEdges[edge].relative->SetRealValue(kTextDefaults[edge].relative);
        }
        numericUpDownHAlignment->SetRealValue(0.0);
        numericUpDownVAlignment->SetRealValue(0.0);
        textFont = LFontDescriptor::Create();
    }
    fontEditor->LoadFontDescriptor(textFont, appFont, RCPtr<LFontDescriptor>(), false);
}

// The client offsets and part editor follow the client override; the text fields and copy button
// show only when text is both overridden and switched on; the switch itself shows only while text
// is overridden.
void LLookEditPanel::UpdateSections() {
    const bool clientOn = buttonOverrideClientAreaDefinition->IsOn();
    Expand(*panelClientPosition, clientOn);
    partEditor->SetHidden(!clientOn);
    const bool textShown = buttonOverrideTextDescriptor->IsOn() && buttonIsEnabled->IsOn();
    if (buttonCopyToAllOtherLooks) {
        buttonCopyToAllOtherLooks->SetVisible(textShown);
    }
    Expand(*panelEditTextDescriptor, textShown);
    buttonIsEnabled->SetVisible(buttonOverrideTextDescriptor->IsOn());
}

// Every sender registered here is one of the three buttons tested below, so each override change
// refreshes the sections and then rebuilds and announces, unless a load is running.
int LLookEditPanel::OnOverrideChange(const ConstRCPtr<LNotificationDistributor>& sender,
                                     const ConstRCPtr<LNotification>& notification) {
    if (!IsBound()) {
        return 1;
    }
    UpdateSections();
    // The client-area switch rebuilds too: the look entry it shows switched is the one the editor saves.
    const LNotificationDistributor* from = sender.Get();
    if (from == buttonOverrideClientAreaDefinition.Get() || from == buttonOverrideTextDescriptor.Get() ||
        from == buttonIsEnabled.Get()) {
        OnValueChange(sender, notification);
    }
    return 1;
}

int LLookEditPanel::OnValueChange(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    // Ignores the notifications LoadLook causes and any on an unbound panel.
    if (updating || !IsBound()) {
        return 1;
    }
    // Rebuild first so an owner reacting to the announcement reads the new components through
    // CreateLookDescriptor or ApplyToLookDescriptor.
    Rebuild();
    Distribute(LNotification::Create(NID_VALUE_CHANGE));
    return 1;
}

int LLookEditPanel::OnCopyToAllLooks(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    // Announces with no payload; the copying itself is left to whoever listens.
    Distribute(LNotification::Create(NID_COPY_TEXT_DESCRIPTOR_REQ));
    return 0;
}

void LLookEditPanel::Rebuild() {
    clientPart = BuildClientPart();
    // Reset so the list editor's out parameter starts null; it stays null when the entry inherits
    // the list.
    nonClientList = nullptr;
    nonClientListEditor->GetNonClientList(nonClientList);
    textDescriptor = BuildText();
}

RCPtr<LDockedPart> LLookEditPanel::BuildClientPart() const {
    // Client override off: null, meaning the entry inherits the client part.
    if (!buttonOverrideClientAreaDefinition->IsOn()) {
        return nullptr;
    }
    ConstRCPtr<LVisualPartDescriptor> part;
    partEditor->CreatePartDescriptor(part);
    // Argument order is left, top, right, bottom, unlike the top, left, bottom, right order of the
    // fields.
    const DockingRecord record = DockingRecord::ClientPart(
        WholeValueOf(*numericUpDownClientOffsetLeft), WholeValueOf(*numericUpDownClientOffsetTop),
        WholeValueOf(*numericUpDownClientOffsetRight), WholeValueOf(*numericUpDownClientOffsetBottom));
    return LDockedPart::Create(part, record);
}

RCPtr<LLookTextDescriptor> LLookEditPanel::BuildText() const {
    if (!buttonOverrideTextDescriptor->IsOn()) {
        return nullptr;
    }
    // Text overridden but switched off: in override mode the shared empty descriptor, which says
    // this entry has no text; in base mode null, a definition without text.
    if (!buttonIsEnabled->IsOn()) {
        return overrideMode ? EmptyLookTextDescriptor() : nullptr;
    }
    TextLayoutRecord layout;
    // Absolute edges are rounded to whole numbers; relative edges and alignments keep their
    // fractions as floats.
    layout.topAbs = WholeValueOf(*textEdges[kTop].absolute);
    layout.topRel = static_cast<float>(RealValueOf(*textEdges[kTop].relative));
    layout.leftAbs = WholeValueOf(*textEdges[kLeft].absolute);
    layout.leftRel = static_cast<float>(RealValueOf(*textEdges[kLeft].relative));
    layout.bottomAbs = WholeValueOf(*textEdges[kBottom].absolute);
    layout.bottomRel = static_cast<float>(RealValueOf(*textEdges[kBottom].relative));
    layout.rightAbs = WholeValueOf(*textEdges[kRight].absolute);
    layout.rightRel = static_cast<float>(RealValueOf(*textEdges[kRight].relative));
    layout.xAlignment = static_cast<float>(RealValueOf(*numericUpDownHAlignment));
    layout.yAlignment = static_cast<float>(RealValueOf(*numericUpDownVAlignment));

    ColorF color(0, 0, 0, 0);
    colorSelectorPanelFontPartColorizor->GetColor(color);
    const ColorF none(0, 0, 0, 0);
    // A solid colorizer of the chosen colour; the second colour and the remaining arguments are
    // zero.
    const RCPtr<LColorizer> colorizer = LColorizer::Create(color, COLORIZER_SOLID, none, 0, 0, 0, 0);
    const ConstRCPtr<LVisualPartDescriptor> part =
        LVisualPartDescriptor::CreateColorPart(colorizer, kTextPartSize, kTextPartSize, kStretch, 1.0f, NamedRect());
    RCPtr<LFontDescriptor> textFont;
    bool inherits = false;
    // The inherits flag is not used: ShowText loads the font with no parent font.
    fontEditor->ApplyToFontDescriptor(textFont, inherits);
    // The text descriptor takes its own copy of the font.
    return RCPtr<LLookTextDescriptor>(new LLookTextDescriptor(layout, part, textFont));
}

ORVORESULT LLookEditPanel::CreateLookDescriptor(RCPtr<LLookDescriptor>& look) const {
    // Only a definition can be created here; override mode goes through ApplyToLookDescriptor.
    if (overrideMode) {
        return E_INVALIDARG;
    }
    // Uses the components as last loaded or rebuilt, not the fields as they stand.
    RCPtr<LLookDescriptor> made =
        LLookDescriptor::Create(LLookDescriptorBase::Create(clientPart, nonClientList, textDescriptor));
    if (!made) {
        // Without a client part there is no look definition to refer to.
        return E_FAIL;
    }
    look = made;
    return 0;
}

ORVORESULT LLookEditPanel::ApplyToLookDescriptor(const RCPtr<LLookDescriptor>& look) const {
    if (!look || !overrideMode || !IsBound()) {
        return E_INVALIDARG;
    }
    // The buttons filter clientPart and textDescriptor because before the first edit they may
    // still hold inherited components from LoadOverrides; the list member is already null whenever
    // the list is inherited.
    look->SetOverrides(buttonOverrideClientAreaDefinition->IsOn() ? clientPart : RCPtr<LDockedPart>(), nonClientList,
                       buttonOverrideTextDescriptor->IsOn() ? textDescriptor : RCPtr<LLookTextDescriptor>());
    return 0;
}

}  // namespace Orvo

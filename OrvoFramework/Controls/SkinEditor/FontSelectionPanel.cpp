// LFontSelectionPanel: binding the children, the family, style and overflow lists, loading a font with its
// inherited values and reading the edited font back.
#include "Controls/SkinEditor/FontSelectionPanel.h"

#include <iterator>
#include <stdexcept>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/RequiredChild.h"
#include "ControlBase/Skin/FontDescriptor.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/NumericUpDown.h"
#include "Renderer/FontRenderer/Font.h"

namespace Orvo {

namespace {

// The size box spans -10 to 96 with two decimals and steps of 0.5, so one step moves 12.00 to
// 12.50.
constexpr double kMinimumSize = -10.0;
constexpr double kMaximumSize = 96.0;
constexpr int32_t kSizeDecimalPlaces = 2;
constexpr double kSizeStep = 0.5;

// The families the editor offers, in the order shown; only the installed ones reach the list.
const char16_t* const kFontFamilies[] = {
    u"Avenir Medium", u"Abadi MT Condensed Light", u"Aharoni", u"Aharoni Bold", u"Aldhabi", u"AlternateGothic2 BT",
    u"Andale Mono", u"Andalus", u"Angsana New", u"AngsanaUPC", u"Aparajita", u"Apple Chancery",
    u"Arabic Typesetting", u"Arial", u"Arial Black", u"Arial narrow", u"Arial Nova", u"Arial Rounded MT Bold",
    u"Arnoldboecklin", u"Avanta Garde", u"Bahnschrift", u"Bahnschrift Light", u"Bahnschrift SemiBold",
    u"Bahnschrift SemiLight", u"Baskerville", u"Batang", u"BatangChe", u"Big Caslon", u"BIZ UDGothic",
    u"BIZ UDMincho Medium", u"Blippo", u"Bodoni MT", u"Book Antiqua", u"Book Antiqua", u"Bookman", u"Bradley Hand",
    u"Browallia New", u"BrowalliaUPC", u"Brush Script MT", u"Brush Script Std", u"Brushstroke", u"Calibri",
    u"Calibri Light", u"Calisto MT", u"Cambodian", u"Cambria", u"Cambria Math", u"Candara", u"Century Gothic",
    u"Chalkduster", u"Cherokee", u"Comic Sans", u"Comic Sans MS", u"Consolas", u"Constantia", u"Copperplate",
    u"Copperplate Gothic Light", u"Copperplate Gothic Bold", u"Corbel", u"Cordia New", u"CordiaUPC",
    u"Coronetscript", u"Courier", u"Courier New", u"DaunPenh", u"David", u"DengXian", u"DFKai-SB", u"Didot",
    u"DilleniaUPC", u"DokChampa", u"Dotum", u"DotumChe", u"Ebrima", u"Estrangelo Edessa", u"EucrosiaUPC",
    u"Euphemia", u"FangSong", u"Florence", u"Franklin Gothic Medium", u"FrankRuehl", u"FreesiaUPC", u"Futara",
    u"Gabriola", u"Gadugi", u"Garamond", u"Gautami", u"Geneva", u"Georgia", u"Georgia Pro", u"Gill Sans",
    u"Gill Sans Nova", u"Gisha", u"Goudy Old Style", u"Gulim", u"GulimChe", u"Gungsuh", u"GungsuhChe", u"Hebrew",
    u"Hoefler Text", u"HoloLens MDL2 Assets", u"Impact", u"Ink Free", u"IrisUPC", u"Iskoola Pota", u"Japanese",
    u"JasmineUPC", u"Javanese Text", u"Jazz LET", u"KaiTi", u"Kalinga", u"Kartika", u"Khmer UI", u"KodchiangUPC",
    u"Kokila", u"Korean", u"Lao", u"Lao UI", u"Latha", u"Leelawadee", u"Leelawadee UI", u"Leelawadee UI Semilight",
    u"Levenim MT", u"LilyUPC", u"Lucida Bright", u"Lucida Console", u"Lucida Handwriting", u"Lucida Sans",
    u"Lucida Sans Typewriter", u"Lucida Sans Unicode", u"Lucidatypewriter", u"Luminari", u"Malgun Gothic",
    u"Malgun Gothic Semilight", u"Mangal", u"Marker Felt", u"Marlett", u"Meiryo", u"Meiryo UI",
    u"Microsoft Himalaya", u"Microsoft JhengHei", u"Microsoft JhengHei UI", u"Microsoft New Tai Lue",
    u"Microsoft PhagsPa", u"Microsoft Sans Serif", u"Microsoft Tai Le", u"Microsoft Uighur", u"Microsoft YaHei",
    u"Microsoft YaHei UI", u"Microsoft Yi Baiti", u"MingLiU", u"MingLiU_HKSCS", u"MingLiU_HKSCS-ExtB",
    u"MingLiU-ExtB", u"Miriam", u"Monaco", u"Mongolian Baiti", u"Montserrat", u"Montserrat Medium", u"MoolBoran",
    u"MS Gothic", u"MS Mincho", u"MS PGothic", u"MS PMincho", u"MS UI Gothic", u"MV Boli", u"Myanmar Text",
    u"Narkisim", u"Neue Haas Grotesk Text Pro", u"New Century Schoolbook", u"News Gothic MT", u"Nirmala UI",
    u"No automatic language associations", u"Noto", u"NSimSun", u"Nyala", u"Nunito", u"Oldtown", u"Optima",
    u"Palatino", u"Palatino Linotype", u"papyrus", u"Parkavenue", u"Perpetua", u"Plantagenet Cherokee", u"PMingLiU",
    u"Raavi", u"Rockwell", u"Rockwell Extra Bold", u"Rockwell Nova", u"Rockwell Nova Cond",
    u"Rockwell Nova Extra Bold", u"Rod", u"Sakkal Majalla", u"Sanskrit Text", u"Segoe MDL2 Assets", u"Segoe Print",
    u"Segoe Script", u"Segoe UI", u"Segoe UI Emoji", u"Segoe UI Historic", u"Segoe UI Symbol", u"Shonar Bangla",
    u"Shruti", u"SimHei", u"SimKai", u"Simplified Arabic", u"Simplified Chinese", u"SimSun", u"SimSun-ExtB",
    u"Sitka", u"Snell Roundhan", u"Stencil Std", u"Sylfaen", u"Symbol", u"Tahoma", u"Thai", u"Times New Roman",
    u"Traditional Arabic", u"Traditional Chinese", u"Trattatello", u"Trebuchet MS", u"Tunga", u"UD Digi Kyokasho",
    u"UD Digi KyoKasho NK-R", u"UD Digi KyoKasho NP-R", u"UD Digi KyoKasho N-R", u"Urdu Typesetting",
    u"URW Chancery", u"Utsaah", u"Vani", u"Verdana", u"Verdana Pro", u"Vijaya", u"Vrinda", u"Webdings",
    u"Westminster", u"Wingdings", u"Yu Gothic", u"Yu Gothic UI", u"Yu Mincho", u"Zapf Chancery",
};

// The row index is the stored style: bold 1, italic 2, underline 4 and strikeout 8 added up.
const char16_t* const kStyleNames[] = {
    u"REGULAR",   u"BOLD",           u"ITALIC",           u"BOLD_ITALIC",          u"UNDERLINE",
    u"UNDERLINE_BOLD",               u"UNDERLINE_ITALIC", u"UNDERLINE_BOLD_ITALIC", u"STRIKEOUT",
    u"STRIKEOUT_BOLD",               u"STRIKEOUT_ITALIC", u"STRIKEOUT_BOLD_ITALIC", u"STRIKEOUT_UNDERLINE",
    u"STRIKEOUT_UNDERLINE_BOLD",     u"STRIKEOUT_UNDERLINE_ITALIC",                 u"STRIKEOUT_UNDERLINE_BOLD_ITALIC",
};

// Sets the item count first, then the text of each row in order, so row i shows texts[i]; an empty
// array leaves a combo with no items.
void FillCombo(LComboBox& combo, const StringArray& texts) {
    combo.SetItemCount(texts.GetCount());
    for (int32_t row = 0; row < texts.GetCount(); ++row) {
        combo.SetItemText(row, texts.GetAt(row));
    }
}

// True only when the sender is the same object as button, compared as notification distributors.
bool IsFrom(const ConstRCPtr<LNotificationDistributor>& sender, const RCPtr<LButton>& button) {
    return sender.Get() == static_cast<const LNotificationDistributor*>(button.Get());
}

// The first row of the family's name, letter case counting; no such row clears the selection.
void SelectFamilyIn(LComboBox& combo, const WString& family) {
    // A combo without a list box gets -1, which clears the selection.
    const RCPtr<LListBox> list = combo.GetListBox();
    combo.SetSelectedIndex(list ? list->SelectItemWithText(family, -1, true) : -1);
}

// Selects row (a negative one clears the selection) and enables the combo only for an override.
void ShowRow(LComboBox& combo, int32_t row, bool overridden) {
    combo.SetSelectedIndex(row);
    combo.SetEnabled(overridden);
}

}  // namespace

LFontSelectionPanel::LFontSelectionPanel(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

LFontSelectionPanel::~LFontSelectionPanel() = default;

ORVORESULT LFontSelectionPanel::Initialize() {
    const ORVORESULT base = LPanel::Initialize();
    if (base < 0) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<LFontSelectionPanel>::Create(this);
    if (!m_notificationHandler) {
        return base;
    }
    // loading stays true through setup, so selection changes made while the combos are filled
    // after the handlers are registered send no NID_VALUE_CHANGE outward; it is cleared on both
    // the success and failure paths.
    loading = true;
    // BindChild throws std::runtime_error for a missing child; catching it turns a partly bound
    // panel into E_FAIL, a state IsBound reports later.
    try {
        BindChildren();
        RegisterHandlers();
        FillLists();
        LabelForApplicationEditor();
    } catch (const std::runtime_error&) {
        loading = false;
        return E_FAIL;
    }
    loading = false;
    return S_OK;
}

void LFontSelectionPanel::BindChildren() {
    buttonOverrideFontName = BindChild<LButton>(*this, u"buttonOverrideFontName");
    buttonOverrideFontStyle = BindChild<LButton>(*this, u"buttonOverrideFontStyle");
    buttonOverrideFontSize = BindChild<LButton>(*this, u"buttonOverrideFontSize");
    const RCPtr<LPanel> inheritsFrom = BindChild<LPanel>(*this, u"inheritsFromPanel");
    // The two inheritance toggles are looked up inside inheritsFromPanel, the other children on
    // the panel itself.
    buttonFromParent = BindChild<LButton>(*inheritsFrom, u"buttonFromParent");
    buttonFromApp = BindChild<LButton>(*inheritsFrom, u"buttonFromApp");
    buttonIsRelative = BindChild<LButton>(*this, u"buttonIsRelative");
    comboBoxFont = BindChild<LComboBox>(*this, u"comboBoxFont");
    comboBoxStyle = BindChild<LComboBox>(*this, u"comboBoxStyle");
    comboBoxXTextOverflow = BindChild<LComboBox>(*this, u"comboBoxXTextOverflow");
    comboBoxYTextOverflow = BindChild<LComboBox>(*this, u"comboBoxYTextOverflow");
    buttonOverrideXTextOverflow = BindChild<LButton>(*this, u"buttonOverrideXTextOverflow");
    buttonOverrideYTextOverflow = BindChild<LButton>(*this, u"buttonOverrideYTextOverflow");
    // One array serves both axes because GetTextOverflowNames empties it first: x gets Clip,
    // Expand and Wrap as rows 0 to 2, y only Clip and Expand.
    StringArray overflows;
    GetTextOverflowNames(0, overflows);
    FillCombo(*comboBoxXTextOverflow, overflows);
    GetTextOverflowNames(1, overflows);
    FillCombo(*comboBoxYTextOverflow, overflows);
    // Being bound last, this pointer is non-null only when every earlier BindChild succeeded,
    // which is what IsBound relies on.
    numericUpDownFontSize = BindChild<LNumericUpDown>(*this, u"numericUpDownFontSize");
    numericUpDownFontSize->SetValueRange(kMinimumSize, kMaximumSize, 0);
    numericUpDownFontSize->SetDecimalPlaces(kSizeDecimalPlaces);
    numericUpDownFontSize->step = kSizeStep;
}

void LFontSelectionPanel::RegisterHandlers() {
    // The toggles and the size box report NID_VALUE_CHANGE and the combos NID_SELECTION_CHANGE;
    // both feed OnChildChanged, which tells sources apart by pointer.
    const RCPtr<LControl> valueSources[] = {
        buttonFromParent,        buttonIsRelative,       numericUpDownFontSize,       buttonOverrideFontName,
        buttonOverrideFontStyle, buttonOverrideFontSize, buttonOverrideXTextOverflow, buttonOverrideYTextOverflow,
    };
    for (const RCPtr<LControl>& source : valueSources) {
        m_notificationHandler->RegisterHandler(&LFontSelectionPanel::OnChildChanged,
                                               ConstRCPtr<LNotificationDistributor>(source), NID_VALUE_CHANGE);
    }
    const RCPtr<LControl> selectionSources[] = {comboBoxFont, comboBoxStyle, comboBoxXTextOverflow,
                                                comboBoxYTextOverflow};
    for (const RCPtr<LControl>& source : selectionSources) {
        m_notificationHandler->RegisterHandler(&LFontSelectionPanel::OnChildChanged,
                                               ConstRCPtr<LNotificationDistributor>(source), NID_SELECTION_CHANGE);
    }
}

void LFontSelectionPanel::FillLists() {
    StringArray families;
    GetFontFamilyNames(families);  // no installed family leaves the list empty
    FillCombo(*comboBoxFont, families);
    StringArray styles;
    // Rows follow table order, so a style's row index is its stored value: bold plus underline, 1
    // + 4, selects row 5, UNDERLINE_BOLD.
    for (const char16_t* style : kStyleNames) {
        styles.Add(WString(style));
    }
    FillCombo(*comboBoxStyle, styles);
}

// The application editor edits the default font of an application skin and says so on the buttons. Its
// skin places the panel inside a section of the editor, so any ancestor of that name counts.
bool LFontSelectionPanel::IsInApplicationEditor() const {
    // Walks from the direct parent up to the root and stops at the first ancestor with that name;
    // a panel without a parent returns false.
    for (RCPtr<LControl> owner = GetParent(); owner; owner = owner->GetParent()) {
        if (owner->GetName() == WString(u"dialogAppSkinEditor")) {
            return true;
        }
    }
    return false;
}

void LFontSelectionPanel::LabelForApplicationEditor() {
    if (!IsInApplicationEditor()) {
        return;
    }
    // The table holds references to the member pointers, so it uses the buttons BindChildren
    // bound; each button's text is replaced by what its GetString returns for the key.
    const struct {
        const RCPtr<LButton>& button;
        const char16_t* key;
    } labels[] = {{buttonOverrideFontName, u"LABEL_APP_FONT_NAME"},
                  {buttonOverrideFontStyle, u"LABEL_APP_FONT_STYLE"},
                  {buttonOverrideFontSize, u"LABEL_APP_FONT_SIZE"}};
    for (const auto& label : labels) {
        label.button->SetText(label.button->GetString(WString(label.key)));
    }
}

// Copies the whole table, then drops the families LFont reports as not installed. Walking from the
// end means a removal shifts only entries already checked: removing entry 5 moves 6 onward down
// while 0 to 4 are still to be visited. E_FAIL when none is left.
ORVORESULT LFontSelectionPanel::GetFontFamilyNames(StringArray& names) {
    names.RemoveAll();
    for (const char16_t* family : kFontFamilies) {
        names.Add(WString(family));
    }
    for (int32_t index = names.GetCount() - 1; index >= 0; --index) {
        if (!LFont::IsFontInstalled(names.GetAt(index))) {
            names.RemoveRange(static_cast<uint32_t>(index), 1);
        }
    }
    return names.GetCount() > 0 ? S_OK : E_FAIL;
}

void LFontSelectionPanel::GetTextOverflowNames(int32_t axis, StringArray& names) {
    names.RemoveAll();
    names.Add(WString(u"Clip"));
    names.Add(WString(u"Expand"));
    // Only axis 0 gets a third entry; any other value gets Clip and Expand alone, so rows 0 and 1
    // mean the same on both axes.
    if (axis == 0) {
        names.Add(WString(u"Wrap"));  // text wraps into lines only along x
    }
}

// The last child bound: a panel whose Initialize failed part-way edits nothing.
bool LFontSelectionPanel::IsBound() const { return static_cast<bool>(numericUpDownFontSize); }

const LFontSelectionPanel::InheritedFont& LFontSelectionPanel::Inherited() const {
    // Follows the From Parent toggle as it stands now, not the inherits value last loaded, so
    // flipping the toggle changes what a disabled override falls back to.
    return buttonFromParent->IsOn() ? parentFontValues : appFontValues;
}

void LFontSelectionPanel::SelectFamily(const WString& family) { SelectFamilyIn(*comboBoxFont, family); }

void LFontSelectionPanel::ShowInheritedSize() { numericUpDownFontSize->SetRealValue(Inherited().size); }

ORVORESULT LFontSelectionPanel::LoadFontDescriptor(const ConstRCPtr<LFontDescriptor>& font,
                                                   const ConstRCPtr<LFontDescriptor>& appFont,
                                                   const ConstRCPtr<LFontDescriptor>& parent, bool inherits) {
    // A null font or a panel whose Initialize failed returns E_FAIL before any control changes.
    if (!font || !IsBound()) {
        return E_FAIL;
    }
    // Held true throughout, so the SetOn, SetSelectedIndex and SetRealValue calls below send no
    // NID_VALUE_CHANGE to listeners.
    loading = true;
    parentFont = parent;
    buttonFromParent->SetOn(inherits);
    buttonFromApp->SetOn(!inherits);
    buttonIsRelative->SetOn(font->sizeIsRelative);
    // From Parent can be picked only when there is a parent font.
    buttonFromParent->SetEnabled(static_cast<bool>(parent));
    // Without an app font the app values from the previous load stay in use, including the
    // overflows LoadOverflows falls back to.
    if (appFont) {
        appFontValues = {appFont->family, appFont->size, appFont->style, appFont->xOverflow, appFont->yOverflow};
    }
    // Parent values cover only family, size and style, and are copied only when the font inherits
    // from an existing parent; the overflows always fall back to the app font.
    if (parent && inherits) {
        parentFontValues.family = parent->family;
        parentFontValues.size = parent->size;
        parentFontValues.style = parent->style;
    }
    const InheritedFont& inherited = inherits ? parentFontValues : appFontValues;
    // Each step sets an override toggle from whether the font sets that value, then shows either
    // the font's own value or the inherited one.
    LoadFamilyAndStyle(*font, inherited);
    LoadSize(*font, inherited);
    LoadOverflows(*font);
    loading = false;
    return S_OK;
}

void LFontSelectionPanel::LoadFamilyAndStyle(const LFontDescriptor& font, const InheritedFont& inherited) {
    // An empty family means not overridden: the inherited family is selected but the combo is
    // disabled.
    const bool familySet = !font.family.IsEmpty();
    buttonOverrideFontName->SetOn(familySet);
    SelectFamily(familySet ? font.family : inherited.family);
    comboBoxFont->SetEnabled(familySet);
    const bool styleSet = font.style != LFontDescriptor::STYLE_NOT_SET;
    buttonOverrideFontStyle->SetOn(styleSet);
    // An unset style shows the inherited style's row, such as 3 for an inherited BOLD_ITALIC.
    ShowRow(*comboBoxStyle, styleSet ? font.style : inherited.style, styleSet);
}

void LFontSelectionPanel::LoadSize(const LFontDescriptor& font, const InheritedFont& inherited) {
    // Only a size above zero counts as set.
    const bool sizeSet = font.size > 0.0f;
    buttonOverrideFontSize->SetOn(sizeSet);
    numericUpDownFontSize->SetRealValue(font.size);
    numericUpDownFontSize->SetEnabled(sizeSet);
    // The font's size shown above is replaced at once by the inherited size when unset, and the
    // relative toggle is disabled.
    if (!sizeSet) {
        numericUpDownFontSize->SetRealValue(inherited.size);
        buttonIsRelative->SetEnabled(false);
    } else {
        // With a size set, the relative toggle is enabled only when that size is already relative.
        buttonIsRelative->SetEnabled(font.sizeIsRelative);
    }
}

void LFontSelectionPanel::LoadOverflows(const LFontDescriptor& font) {
    const bool xSet = font.xOverflow != LFontDescriptor::OVERFLOW_NOT_SET;
    buttonOverrideXTextOverflow->SetOn(xSet);
    // Unset overflows show the app font's rows, whichever source the font inherits from.
    ShowRow(*comboBoxXTextOverflow, xSet ? font.xOverflow : appFontValues.xOverflow, xSet);
    const bool ySet = font.yOverflow != LFontDescriptor::OVERFLOW_NOT_SET;
    buttonOverrideYTextOverflow->SetOn(ySet);
    ShowRow(*comboBoxYTextOverflow, ySet ? font.yOverflow : appFontValues.yOverflow, ySet);
}

int LFontSelectionPanel::OnChildChanged(const ConstRCPtr<LNotificationDistributor>& sender,
                                        const ConstRCPtr<LNotification>&) {
    // Holds a reference to the panel for the whole handler, including the Distribute call at the
    // end.
    const RCPtr<LControl> self(this);
    // Turning an override off disables its control and puts back the value it would inherit;
    // turning it on only enables the control, so the shown inherited value becomes the override's
    // starting point.
    if (IsFrom(sender, buttonOverrideFontName)) {
        const bool on = buttonOverrideFontName->IsOn();
        comboBoxFont->SetEnabled(on);
        if (!on) {
            SelectFamily(Inherited().family);
        }
    } else if (IsFrom(sender, buttonOverrideFontStyle)) {
        const bool on = buttonOverrideFontStyle->IsOn();
        comboBoxStyle->SetEnabled(on);
        if (!on) {
            comboBoxStyle->SetSelectedIndex(Inherited().style);
        }
    } else if (IsFrom(sender, buttonOverrideFontSize)) {
        const bool on = buttonOverrideFontSize->IsOn();
        numericUpDownFontSize->SetEnabled(on);
        buttonIsRelative->SetEnabled(on);
        if (!on) {
            // Dropping the size override also clears the relative toggle, so no relative flag
            // stays on from the dropped override.
            buttonIsRelative->SetOn(false);
            ShowInheritedSize();
        }
    } else if (IsFrom(sender, buttonIsRelative)) {
        // Switching to relative shows 0 as the change; switching back shows the inherited size in
        // place of the value typed.
        if (buttonIsRelative->IsOn()) {
            numericUpDownFontSize->SetRealValue(0.0);  // a relative size starts as no change
        } else {
            ShowInheritedSize();
        }
    } else if (IsFrom(sender, buttonOverrideXTextOverflow)) {
        const bool on = buttonOverrideXTextOverflow->IsOn();
        comboBoxXTextOverflow->SetEnabled(on);
        if (!on) {
            // Overflow overrides fall back to the app font's rows, not the parent's.
            comboBoxXTextOverflow->SetSelectedIndex(appFontValues.xOverflow);
        }
    } else if (IsFrom(sender, buttonOverrideYTextOverflow)) {
        const bool on = buttonOverrideYTextOverflow->IsOn();
        comboBoxYTextOverflow->SetEnabled(on);
        if (!on) {
            comboBoxYTextOverflow->SetSelectedIndex(appFontValues.yOverflow);
        }
    }
    // Listeners get one NID_VALUE_CHANGE per child change, but none while Initialize or
    // LoadFontDescriptor sets the controls, since both hold loading true.
    if (!loading) {
        Distribute(LNotification::Create(NID_VALUE_CHANGE));
    }
    return 1;
}

ORVORESULT LFontSelectionPanel::ApplyToFontDescriptor(RCPtr<LFontDescriptor>& font, bool& inherits) const {
    // A panel that failed to bind sets font to null and returns E_FAIL without touching inherits.
    if (!IsBound()) {
        font = RCPtr<LFontDescriptor>();
        return E_FAIL;
    }
    // A new descriptor on every call: the caller's previous one in font is replaced, not edited,
    // and only overridden values are filled in.
    font = LFontDescriptor::Create();
    inherits = buttonFromParent->IsOn();
    if (buttonOverrideFontName->IsOn()) {
        font->family = comboBoxFont->GetText();
    }
    if (buttonOverrideFontStyle->IsOn()) {
        // The selected row is the stored style bit sum: row 6 stores 6, UNDERLINE_ITALIC.
        font->style = comboBoxStyle->GetSelectedIndex();
    }
    if (buttonOverrideFontSize->IsOn()) {
        // The up-down's value is passed through NormalizedToRealValue and then narrowed to float;
        // the relative flag is stored only together with a size override.
        font->size =
            static_cast<float>(numericUpDownFontSize->NormalizedToRealValue(numericUpDownFontSize->GetValue()));
        font->sizeIsRelative = buttonIsRelative->IsOn();
    }
    // Overflows are always written: the selected row when overridden, otherwise OVERFLOW_NOT_SET.
    font->xOverflow = buttonOverrideXTextOverflow->IsOn() ? comboBoxXTextOverflow->GetSelectedIndex()
                                                          : LFontDescriptor::OVERFLOW_NOT_SET;
    font->yOverflow = buttonOverrideYTextOverflow->IsOn() ? comboBoxYTextOverflow->GetSelectedIndex()
                                                          : LFontDescriptor::OVERFLOW_NOT_SET;
    return S_OK;
}

}  // namespace Orvo

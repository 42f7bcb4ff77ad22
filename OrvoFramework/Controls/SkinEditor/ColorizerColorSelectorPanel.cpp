// LColorizerColorSelectorPanel: binding the children, the shared named-colour swatches, and keeping the
// combo box, the hexadecimal text and the numeric boxes on one colour.
#include "Controls/SkinEditor/ColorizerColorSelectorPanel.h"

#include <cmath>
#include <stdexcept>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/RequiredChild.h"
#include "ControlBase/Skin/Colorizer.h"
#include "Controls/Button.h"
#include "Controls/CheckedComboBox.h"
#include "Controls/CheckedListBox.h"
#include "Controls/NumericUpDown.h"
#include "Controls/SkinEditor/NamedColors.h"
#include "Controls/SkinEditor/TaggableConstWrapper.h"
#include "Controls/TextBox.h"
#include "Utilities/Graphics/Bitmap.h"

namespace Orvo {

namespace {

// Only these sixteen uppercase digits get through the text box's character filter, so typed text
// is always hexadecimal.
constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
// Eight digits are the AARRGGBB form that SetColor writes with "%08X".
constexpr int32_t kHexLength = 8;
// An all-zero colour, passed as the unused end colour of solid colorizers and used as the fallback
// colour when a row has no swatch.
const ColorF kNoColor(0.0f, 0.0f, 0.0f, 0.0f);

// A solid fill of color, with the zero end colour and the four gradient points all 0.
RCPtr<LColorizer> SolidColorizer(const ColorF& color) {
    return LColorizer::Create(color, COLORIZER_SOLID, kNoColor, 0.0f, 0.0f, 0.0f, 0.0f);
}

// The colorizer registered under the colour's name. A colorizer of other content may already carry the
// name; the row then shows that one, as the skin model knows the name by it.
RCPtr<LColorizer> NamedColorizer(const NamedColor& named) {
    const WString name(named.name);
    const ColorF color(named.argb);
    RCPtr<LColorizer> colorizer =
        LColorizer::CreateNamed(name, color, COLORIZER_SOLID, kNoColor, 0.0f, 0.0f, 0.0f, 0.0f);
    // The registry is searched only when CreateNamed gave nothing back, and the search stops at
    // the first registered colorizer with the same name.
    for (int32_t i = 0; !colorizer && i < LColorizer::Registry::GetCount(); ++i) {
        RCPtr<LColorizer> registered = LColorizer::Registry::GetAt(i);
        if (registered && registered->GetName() == name) {
            colorizer = registered;
        }
    }
    // When neither CreateNamed nor the registry yields one, the row gets an unnamed solid
    // colorizer of the same colour.
    return colorizer ? colorizer : SolidColorizer(color);
}

// The swatch a named-colour row carries; null for any other item.
const LBitmap* SwatchOf(const RCPtr<LTaggableObject>& item) {
    // A null item, an item of another type or a wrapper around something other than a bitmap all
    // give nullptr, because each dynamic_cast yields null.
    const auto* wrapper = dynamic_cast<const LTaggableConstWrapper*>(item.Get());
    return wrapper ? dynamic_cast<const LBitmap*>(wrapper->GetWrapped().Get()) : nullptr;
}

// A box's value in its range, truncated toward zero, low 8 bits.
uint32_t ChannelByte(const LNumericUpDown& box) {
    // For example, a real value of 200.7 becomes 200 (0xC8), and the mask would turn 256 into 0.
    return static_cast<uint32_t>(static_cast<int64_t>(box.NormalizedToRealValue(box.GetValue()))) & 0xFFu;
}

// The colour's 0 to 1 channel is scaled onto the box's 0 to 255 range, so red 1.0 shows as 255 and
// 0.5 as 127.5.
void ShowChannel(LNumericUpDown& box, float channel) {
    const float real = channel * 255.0f;
    box.SetValue(box.RealToNormalizedValue(real));
}

}  // namespace

LColorizerColorSelectorPanel::LColorizerColorSelectorPanel(const RCPtr<LControl>& parent, const WString& name)
    : LPanel(parent, name) {}

// A count of 1 means no other panel still holds the shared array, so its swatch rows are dropped;
// while another panel holds it, the rows stay for that panel.
LColorizerColorSelectorPanel::~LColorizerColorSelectorPanel() {
    RCPtr<LListBox::ItemArray>& shared = NamedColorItems();
    if (shared && shared->GetReferenceCount() == 1) {
        shared->RemoveAll();
    }
}

// The base panel must succeed first, and the notification handler must exist before
// RegisterHandlers uses it.
ORVORESULT LColorizerColorSelectorPanel::Initialize() {
    const ORVORESULT base = LPanel::Initialize();
    if (base < 0) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<LColorizerColorSelectorPanel>::Create(this);
    if (!m_notificationHandler) {
        return base;
    }
    // Any std::runtime_error thrown while binding children or filling the named colours turns into
    // E_FAIL, leaving whatever was bound so far.
    try {
        comboBoxColor = BindChild<LCheckedComboBox>(*this, u"comboBoxColor");
        // This runs right after the combo is bound, because filling the shared rows measures and
        // edits that combo.
        ShowNamedColors();
        hexPanel = BindChild<LControl>(*this, u"hexPanel");
        textBox = BindChild<LTextBox>(*hexPanel, u"textBox");
        textBox->SetCharacterFilter(WString(kHexDigits), true);
        textBox->SetMaxLength(kHexLength);
        rgbPanel = BindChild<LControl>(*this, u"rgbPanel");
        numericUpDownR = BindChild<LNumericUpDown>(*rgbPanel, u"numericUpDownR");
        numericUpDownG = BindChild<LNumericUpDown>(*rgbPanel, u"numericUpDownG");
        numericUpDownB = BindChild<LNumericUpDown>(*rgbPanel, u"numericUpDownB");
        numericUpDownA = BindChild<LNumericUpDown>(*rgbPanel, u"numericUpDownA");
        // All four channel boxes take the same 0 to 255 range that ChannelByte and ShowChannel
        // rely on.
        for (const RCPtr<LNumericUpDown>& box : {numericUpDownR, numericUpDownG, numericUpDownB, numericUpDownA}) {
            box->SetValueRange(0.0, 255.0, 0);
        }
        // Alpha starts at 255 so the first colour read back is opaque.
        numericUpDownA->SetRealValue(255.0);
        RegisterHandlers();
        // The boxes' starting values are read and written back, so the hex text and the combo
        // match them from the start.
        ColorF color;
        GetColor(color);
        SetColor(color);
        updating = false;
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    return S_OK;
}

void LColorizerColorSelectorPanel::ShowNamedColors() {
    // The list may be null; the read-only switch and the icon loop below both check it.
    const RCPtr<LCheckedListBox>& list = comboBoxColor->GetCheckedListBox();
    // The check boxes only display the swatches: clicks must not toggle them.
    if (const RCPtr<LButton> checkBox = comboBoxColor->GetCheckBox()) {
        checkBox->readOnly = true;
    }
    if (list) {
        list->SetCheckBoxesReadOnly(true);
    }
    // The array is shared, so the swatches are built only by the first panel that finds it empty,
    // and later panels reuse them.
    RCPtr<LListBox::ItemArray>& items = NamedColorItems();
    if (items->GetCount() == 0) {
        FillNamedColorItems();
    }
    comboBoxColor->SetItems(ConstRCPtr<LListBox::ItemArray>(items));
    // Each row's icon is its own swatch, and a row that carries no swatch gets a null icon.
    for (int32_t i = 0; list && i < items->GetCount(); ++i) {
        list->SetItemIcon(i, ConstRCPtr<LBitmap>(SwatchOf((*items)[static_cast<uint32_t>(i)])));
    }
}

void LColorizerColorSelectorPanel::RegisterHandlers() {
    // All three kinds of input go to one handler, which tells them apart by sender; the text box
    // reports only validated text, not each keystroke.
    m_notificationHandler->RegisterHandler(&LColorizerColorSelectorPanel::OnColorInputChanged,
                                           ConstRCPtr<LNotificationDistributor>(comboBoxColor), NID_SELECTION_CHANGE);
    for (const RCPtr<LNumericUpDown>& box : {numericUpDownR, numericUpDownG, numericUpDownB, numericUpDownA}) {
        m_notificationHandler->RegisterHandler(&LColorizerColorSelectorPanel::OnColorInputChanged,
                                               ConstRCPtr<LNotificationDistributor>(box), NID_VALUE_CHANGE);
    }
    m_notificationHandler->RegisterHandler(&LColorizerColorSelectorPanel::OnColorInputChanged,
                                           ConstRCPtr<LNotificationDistributor>(textBox), NID_TEXTBOX_VALIDATED);
}

void LColorizerColorSelectorPanel::FillNamedColorItems() {
    // The rows' check boxes, which show the swatches, are measured on a row of the combo's own list.
    comboBoxColor->AddItem(WString());
    // The size is read while the combo holds that one blank row.
    const PointL size = comboBoxColor->GetCheckBoxSize();
    // The measuring row is removed again and the selection cleared, so only swatch rows remain.
    if (comboBoxColor->GetListBox()) {
        comboBoxColor->SetSelectedIndex(-1);
        comboBoxColor->GetListBox()->RemoveAllItems();
    }
    // One swatch row is added per named colour, each drawn at the check-box size, in the order
    // GetNamedColors returns them.
    for (const NamedColor& named : GetNamedColors()) {
        const ConstRCPtr<LBitmap> swatch = LBitmap::ApplyColorizer(ConstRCPtr<LColorizer>(NamedColorizer(named)), 1.0f,
                                                                   {size.x, size.y}, nullptr, nullptr);
        // The swatch is wrapped so that SwatchOf can later find it on the row.
        NamedColorItems()->Add(
            RCPtr<LTaggableObject>(new LTaggableConstWrapper(ConstRCPtr<LRefCountedObject>(swatch))));
    }
}

ORVORESULT LColorizerColorSelectorPanel::GetColor(ColorF& color) const {
    // Alpha is the last box bound, so its presence means all four exist; without it the method
    // returns 0 and leaves color unchanged.
    if (!numericUpDownA) {
        return 0;
    }
    // For example, A=255, R=16, G=32, B=48 pack to 0xFF102030.
    const uint32_t argb = ChannelByte(*numericUpDownA) << 24 | ChannelByte(*numericUpDownR) << 16 |
                          ChannelByte(*numericUpDownG) << 8 | ChannelByte(*numericUpDownB);
    color = ColorF(argb);
    return 0;
}

ORVORESULT LColorizerColorSelectorPanel::SetColor(const ColorF& color) {
    // While this guard is set, the notifications that the children raise from the calls below are
    // ignored by OnColorInputChanged.
    updating = true;
    if (numericUpDownA) {
        ShowChannel(*numericUpDownR, color.red);
        ShowChannel(*numericUpDownG, color.green);
        ShowChannel(*numericUpDownB, color.blue);
        ShowChannel(*numericUpDownA, color.alpha);
    }
    if (textBox) {
        // For example, opaque red is written as "FFFF0000".
        textBox->SetText(WString(u"%08X", color.ToARGB()));
    }
    if (comboBoxColor) {
        ShowColorInCombo(color);
    }
    updating = false;
    return 0;
}

void LColorizerColorSelectorPanel::ShowColorInCombo(const ColorF& color) {
    // When the combo's client area rounds to less than 1 pixel in either direction, for instance
    // before layout, the combo is left as it is.
    const RectD area = comboBoxColor->GetLookClientRect(-1);
    const int32_t width = static_cast<int32_t>(std::lround(area.width));
    const int32_t height = static_cast<int32_t>(std::lround(area.height));
    if (width < 1 || height < 1) {
        return;
    }
    const RCPtr<LColorizer> colorizer = SolidColorizer(color);
    ConstRCPtr<LBitmap> swatch;
    // The first row whose swatch colorizer has the same content as a solid fill of color is
    // selected, and its swatch is shown.
    for (int32_t i = 0; i < comboBoxColor->GetItemCount(); ++i) {
        const LBitmap* rowSwatch = SwatchOf(comboBoxColor->GetItem(i));
        if (rowSwatch != nullptr && colorizer->HasSameContent(rowSwatch->GetColorizer().Get())) {
            comboBoxColor->SetSelectedIndex(i);
            swatch = ConstRCPtr<LBitmap>(rowSwatch);
            break;
        }
    }
    // No named row matches, so a new swatch of the client-area size is drawn, and the selection
    // and text are cleared.
    if (!swatch) {
        swatch = LBitmap::ApplyColorizer(ConstRCPtr<LColorizer>(colorizer), 1.0f, {width, height}, nullptr, nullptr);
        comboBoxColor->SetSelectedIndex(-1);
        comboBoxColor->SetText(WString());
    }
    comboBoxColor->SetBitmapForAllLooks(swatch, 1, false);
}

ColorF LColorizerColorSelectorPanel::ColorOfSelectedRow() const {
    const LBitmap* swatch = SwatchOf(comboBoxColor->GetItem(comboBoxColor->GetSelectedIndex()));
    // A row without a swatch or colorizer gives the all-zero colour.
    ColorF color = swatch && swatch->GetColorizer() ? swatch->GetColorizer()->GetColor() : kNoColor;
    // A named pick keeps the alpha the user set, except that alpha 0 lets the colour bring its own.
    const uint32_t alpha = ChannelByte(*numericUpDownA);
    // For example, an alpha box at 128 gives alpha 128/255 ≈ 0.502, while 0 keeps the named
    // colour's own alpha.
    if (alpha != 0) {
        color.alpha = static_cast<float>(alpha) / 255.0f;
    }
    return color;
}

int LColorizerColorSelectorPanel::OnColorInputChanged(const ConstRCPtr<LNotificationDistributor>& sender,
                                                      const ConstRCPtr<LNotification>&) {
    // Changes caused by SetColor itself are acknowledged but not handled again.
    if (updating) {
        return 1;
    }
    ColorF color = kNoColor;
    const LNotificationDistributor* from = sender.Get();
    // A combo change that leaves no row selected falls through to the last branch and reads the
    // boxes.
    if (from == static_cast<const LNotificationDistributor*>(comboBoxColor.Get()) &&
        comboBoxColor->GetSelectedIndex() >= 0) {
        color = ColorOfSelectedRow();
    } else if (from == static_cast<const LNotificationDistributor*>(textBox.Get())) {
        color.SetFromHex(textBox->GetText().ToUTF8().GetString());
    } else {
        GetColor(color);
    }
    // All three views are rewritten, including the one that sent the change, and only then is the
    // change announced to the owner.
    SetColor(color);
    Distribute(LNotification::Create(NID_VALUE_CHANGE));
    return 1;
}

}  // namespace Orvo

// LColorizerColorSelectorPanel made by the framework's registrations from a skin with real children: the
// three views agreeing, named picks and their alpha, hexadecimal text, what is announced and what is not,
// and the named-colour list that all selectors share.
#include <gtest/gtest.h>

#include <string>

#include "OrvoFramework/Controls/ColorPanelSkin.h"
#include "ControlBase/Skin/Colorizer.h"
#include "ControlBase/Looks/Look.h"
#include "ControlBase/Looks/VisualPart.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/CheckedComboBox.h"
#include "Controls/SkinEditor/ColorizerColorSelectorPanel.h"
#include "Controls/SkinEditor/NamedColors.h"
#include "Controls/NumericUpDown.h"
#include "Controls/SkinEditor/TaggableConstWrapper.h"
#include "Controls/TextBox.h"
#include "Utilities/Graphics/Bitmap.h"

namespace Orvo {
namespace {

using Testing::ColorPanelSkin;
using Testing::ControlKit;
using Testing::KitRecorder;

// Scans the table from GetNamedColors for an exact, case-sensitive name match and returns its
// index, or -1 when no name matches. The combo lists that same table in the same order, so the
// index is also the combo row. -1 doubles as the combo's "no row" index.
int32_t RowOf(const char16_t* name) {
    const auto colors = GetNamedColors();
    for (size_t i = 0; i < colors.size(); ++i) {
        if (std::u16string_view(colors[i].name) == name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// A main panel holding one selector "selector" (or two, "selector" and "second").
class SelectorWindow {
public:
    // comboWidth is handed to ColorPanelSkin, and a width of 0 leaves the combo with no client
    // area. With two set, a second selector named "second" is added 100 units further down.
    explicit SelectorWindow(int comboWidth = 120, bool two = false) : skin(comboWidth) {
        Json children = Json::array({ColorPanelSkin::Selector("selector", 0, 0)});
        if (two) {
            children.push_back(ColorPanelSkin::Selector("second", 0, 100));
        }
        main = skin.Make(kit, children);
        // Children are looked up by slash-separated paths under the selector's name. If the skin
        // yields no selector, every handle stays null and each test stops at
        // ASSERT_TRUE(ui.selector).
        selector = kit.Find<LColorizerColorSelectorPanel>(u"selector");
        if (selector) {
            combo = kit.Find<LCheckedComboBox>(u"selector/comboBoxColor");
            text = kit.Find<LTextBox>(u"selector/hexPanel/textBox");
            for (int i = 0; i < 4; ++i) {
                const char16_t* names[] = {u"selector/rgbPanel/numericUpDownR", u"selector/rgbPanel/numericUpDownG",
                                           u"selector/rgbPanel/numericUpDownB", u"selector/rgbPanel/numericUpDownA"};
                boxes[i] = kit.Find<LNumericUpDown>(names[i]);
            }
            // Only the selector's own NID_VALUE_CHANGE is recorded, so Announced counts what the
            // panel tells its owner, not what its inner controls send.
            recorder->Listen(ConstRCPtr<LNotificationDistributor>(selector), NID_VALUE_CHANGE);
        }
    }
    // Drops every registration the recorder made, and does so in the destructor body, before any
    // member is destroyed.
    ~SelectorWindow() { recorder->UnregisterAllNotifications(); }
    SelectorWindow(const SelectorWindow&) = delete;
    SelectorWindow& operator=(const SelectorWindow&) = delete;

    // GetColor must report 0. The colour comes back packed as ARGB with alpha in the top byte.
    uint32_t Color() const {
        ColorF color;
        EXPECT_EQ(selector->GetColor(color), 0);
        return color.ToARGB();
    }
    // The boxes store normalized values, and NormalizedToRealValue turns them back into the shown
    // 0..255 channel number. Channels 0 to 3 are R, G, B and A, in the order of the names array
    // above.
    double Box(int channel) const { return boxes[channel]->NormalizedToRealValue(boxes[channel]->GetValue()); }
    std::string Text() const { return text->GetText().ToUTF8().GetString(); }
    std::string ComboText() const { return combo->GetText().ToUTF8().GetString(); }
    int Announced() const { return recorder->Count(NID_VALUE_CHANGE); }
    // The user picks a row of the combo box.
    void Pick(const char16_t* name) { combo->SetSelectedIndex(RowOf(name)); }
    // The user types text into the hexadecimal box and validates it.
    void TypeHex(const char* hex) {
        // Validate makes the panel read the text, as a user confirming the entry would.
        text->SetText(WString(hex), false);
        text->Validate();
    }
    // The swatch the combo's face shows.
    const LBitmap* FaceSwatch() const {
        // Look 0 draws the combo's face, and its bitmap part holds the swatch. The result is null
        // when either the look or the part is missing.
        const RCPtr<LLook>& look = combo->GetLook(0);
        const ConstRCPtr<LVisualPart>& part = look ? look->GetBitmapPart() : ConstRCPtr<LVisualPart>();
        return part ? part->GetBitmap().Get() : nullptr;
    }

    ControlKit kit;
    ColorPanelSkin skin;
    RCPtr<LPanel> main;
    RCPtr<LColorizerColorSelectorPanel> selector;
    RCPtr<LCheckedComboBox> combo;
    RCPtr<LTextBox> text;
    RCPtr<LNumericUpDown> boxes[4];
    RCPtr<KitRecorder> recorder = KitRecorder::Make();
};

// The names run in alphabetical order, which is why Transparent sits between Tomato and Turquoise.
// The loop checks that Transparent is the only entry with alpha 0 and that every other entry is
// fully opaque.
TEST(NamedColors, HoldTheFullTableInDisplayOrder) {
    const auto colors = GetNamedColors();
    ASSERT_EQ(colors.size(), 141u);
    EXPECT_EQ(std::u16string_view(colors.front().name), u"AliceBlue");
    EXPECT_EQ(colors.front().argb, 0xFFF0F8FFu);
    EXPECT_EQ(std::u16string_view(colors.back().name), u"YellowGreen");
    EXPECT_EQ(colors.back().argb, 0xFF9ACD32u);
    EXPECT_EQ(RowOf(u"Transparent"), RowOf(u"Tomato") + 1);
    EXPECT_EQ(RowOf(u"Turquoise"), RowOf(u"Transparent") + 1);
    EXPECT_EQ(colors[static_cast<size_t>(RowOf(u"DarkSeaGreen"))].argb, 0xFF8FBC8Bu);
    for (const NamedColor& named : colors) {
        const bool transparent = std::u16string_view(named.name) == u"Transparent";
        EXPECT_EQ(named.argb >> 24, transparent ? 0x00u : 0xFFu) << WString(named.name).ToUTF8().GetString();
    }
}

TEST(TaggableConstWrapper, ShowsTheWrappedObjectsTextOrNothing) {
    // A wrapper around null shows empty text. A wrapper around a string item shows that item's
    // text, which is how a combo row can display a name.
    const RCPtr<LTaggableConstWrapper> empty(new LTaggableConstWrapper(nullptr));
    EXPECT_TRUE(empty->ToString().IsEmpty());
    const RCPtr<LTaggableObject> text = MakeStringItem(WString(u"Teal"));
    const RCPtr<LTaggableConstWrapper> wrapped(new LTaggableConstWrapper(ConstRCPtr<LRefCountedObject>(text)));
    EXPECT_TRUE(wrapped->ToString() == u"Teal");
}

// The defaults come from the panel itself, with nothing set: R box 0, alpha box 255, text
// FF000000, the Black row, and no announcement.
TEST(ColorSelector, ANewPanelShowsOpaqueBlackOnTheBlackRow) {
    SelectorWindow ui;
    ASSERT_TRUE(ui.selector);
    EXPECT_EQ(ui.Color(), 0xFF000000u);
    EXPECT_EQ(ui.Box(0), 0.0);
    EXPECT_EQ(ui.Box(3), 255.0);
    EXPECT_EQ(ui.Text(), "FF000000");
    ASSERT_EQ(ui.combo->GetItemCount(), 141);
    EXPECT_TRUE(ui.combo->GetItem(0)->ToString() == u"AliceBlue");
    // Each row wraps a 14 by 14 swatch (the rows' check-box size) of the colour's named colorizer.
    const auto* row = dynamic_cast<const LTaggableConstWrapper*>(ui.combo->GetItem(RowOf(u"Teal")).Get());
    ASSERT_NE(row, nullptr);
    const auto* swatch = dynamic_cast<const LBitmap*>(row->GetWrapped().Get());
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->GetWidth(), 14);
    EXPECT_EQ(swatch->GetHeight(), 14);
    EXPECT_TRUE(swatch->GetColorizer()->GetName() == u"Teal");
    EXPECT_EQ(swatch->GetPixelColor(3, 3).ToARGB(), 0xFF008080u);
    EXPECT_EQ(ui.combo->GetSelectedIndex(), RowOf(u"Black"));
    EXPECT_EQ(ui.ComboText(), "Black");
    EXPECT_TRUE(ui.combo->GetCheckBox()->readOnly) << "the check box only displays";
    EXPECT_EQ(ui.Announced(), 0);
}

TEST(ColorSelector, SetColorBringsAllThreeViewsInLineWithoutAnnouncing) {
    SelectorWindow ui;
    ASSERT_TRUE(ui.selector);
    struct Case {
        uint32_t argb;
        const char* hex;
        const char* row;  // null: no named colour has it
    };
    // A value equal to a named colour selects that row. Any other value, such as 0x80FF0000 (red
    // at alpha 128), clears the selection and empties the combo text. 0xFF00FFFF shows Aqua, even
    // though Cyan has the same value.
    for (const Case& c : {Case{0xFFF0F8FFu, "FFF0F8FF", "AliceBlue"}, Case{0x80FF0000u, "80FF0000", nullptr},
                          Case{0x12345678u, "12345678", nullptr}, Case{0xFF00FFFFu, "FF00FFFF", "Aqua"},
                          Case{0x00FFFFFFu, "00FFFFFF", "Transparent"}}) {
        ASSERT_EQ(ui.selector->SetColor(ColorF(c.argb)), 0);
        EXPECT_EQ(ui.Color(), c.argb) << c.hex;
        EXPECT_EQ(ui.Text(), c.hex);
        // Trace for 0x12345678: R=0x34=52, G=0x56=86, B=0x78=120, and A=0x12=18.
        EXPECT_EQ(ui.Box(0), (c.argb >> 16) & 0xFF) << c.hex;
        EXPECT_EQ(ui.Box(1), (c.argb >> 8) & 0xFF) << c.hex;
        EXPECT_EQ(ui.Box(2), c.argb & 0xFF) << c.hex;
        EXPECT_EQ(ui.Box(3), c.argb >> 24) << c.hex;
        EXPECT_EQ(ui.ComboText(), c.row ? c.row : "") << c.hex;
        EXPECT_EQ(ui.combo->GetSelectedIndex(), c.row ? RowOf(WString(c.row).GetString()) : -1) << c.hex;
        const LBitmap* face = ui.FaceSwatch();
        ASSERT_NE(face, nullptr) << c.hex;
        // The face swatch is repainted with the exact colour, alpha included, even when no row
        // matches.
        EXPECT_EQ(face->GetPixelColor(1, 1).ToARGB(), c.argb) << c.hex;
    }
    EXPECT_EQ(ui.Announced(), 0);
}

TEST(ColorSelector, NamedPicksKeepTheUsersAlphaUnlessItIsZero) {
    struct Case {
        uint32_t before;  // shown first, so the alpha box holds its alpha
        const char16_t* pick;
        uint32_t argb;
        const char* row;
    };
    // The rule under test: a pick keeps the alpha box's value, but uses the named colour's own
    // alpha when the box holds 0. Picking Transparent at alpha 255 gives 0xFFFFFFFF, which shows
    // as White. Red at alpha 0x80 gives 0x80FF0000, which matches no row, so the combo text is
    // empty.
    for (const Case& c :
         {Case{0xFF000000u, u"Cyan", 0xFF00FFFFu, "Aqua"}, Case{0x00000000u, u"Cyan", 0xFF00FFFFu, "Aqua"},
          Case{0xFF000000u, u"Magenta", 0xFFFF00FFu, "Fuchsia"},
          Case{0xFF000000u, u"Transparent", 0xFFFFFFFFu, "White"},
          Case{0x00000000u, u"Transparent", 0x00FFFFFFu, "Transparent"}, Case{0x80000000u, u"Red", 0x80FF0000u, ""}}) {
        SelectorWindow ui;
        ASSERT_TRUE(ui.selector);
        // The label combines the pick and the decimal starting alpha, for example "Cyan255".
        const std::string label = WString(c.pick).ToUTF8().GetString() + std::to_string(c.before >> 24);
        ui.selector->SetColor(ColorF(c.before));
        ui.Pick(c.pick);
        EXPECT_EQ(ui.Color(), c.argb) << label;
        EXPECT_EQ(ui.ComboText(), c.row) << label;
        EXPECT_EQ(ui.Announced(), 1) << label;
    }
}

TEST(ColorSelector, PickingTheSelectedRowAgainAnnouncesNothing) {
    SelectorWindow ui;
    ASSERT_TRUE(ui.selector);
    // Black is already selected on a new panel, so this pick changes nothing. The second Gold pick
    // likewise adds no announcement.
    ui.Pick(u"Black");
    EXPECT_EQ(ui.Announced(), 0);
    ui.Pick(u"Gold");
    ui.Pick(u"Gold");
    EXPECT_EQ(ui.Announced(), 1);
}

TEST(ColorSelector, ValidatedHexTextIsReadByItsLength) {
    struct Case {
        const char* typed;
        uint32_t argb;
    };
    // The text is read by its length. Eight digits mean AARRGGBB. Six mean RRGGBB with alpha 0, so
    // FF0000 gives 0x00FF0000. Two give the alpha alone, so 80 gives 0x80000000. Any other length,
    // including empty, gives 0.
    for (const Case& c : {Case{"12345678", 0x12345678u}, Case{"FF0000", 0x00FF0000u}, Case{"80", 0x80000000u},
                          Case{"1234567", 0u}, Case{"123", 0u}, Case{"", 0u}}) {
        SelectorWindow ui;
        ASSERT_TRUE(ui.selector);
        ui.TypeHex(c.typed);
        EXPECT_EQ(ui.Color(), c.argb) << c.typed;
        char expected[9];
        // Each result is rewritten as eight upper-case hexadecimal digits; the ninth byte holds
        // the terminator.
        std::snprintf(expected, sizeof expected, "%08X", c.argb);
        EXPECT_EQ(ui.Text(), expected) << c.typed;
        EXPECT_EQ(ui.Announced(), 1) << c.typed;
    }
}

TEST(ColorSelector, TheHexBoxTakesOnlyUpperCaseDigitsAndEightOfThem) {
    SelectorWindow ui;
    ASSERT_TRUE(ui.selector);
    ui.text->SetText(WString());
    ASSERT_GE(ui.text->SetFocus(true), 0);
    // Keys go through the window to the focused box. Lower-case a and b and the '-' are refused, C
    // is kept, and input stops at eight characters: a1bC2-3DEF4567 becomes 1C23DEF4.
    for (const char16_t c : std::u16string(u"a1bC2-3DEF4567")) {
        ui.kit.window->OnKey(KeyCode::FromCharacter(c, 0));
    }
    EXPECT_EQ(ui.Text(), "1C23DEF4");
}

TEST(ColorSelector, ANumericBoxEditIsShownEverywhereAndAnnouncedOnce) {
    SelectorWindow ui;
    ASSERT_TRUE(ui.selector);
    // On the default black, R=255 gives 0xFFFF0000. That equals Red, so the hexadecimal text and
    // the combo row both follow, and only one announcement is made.
    ui.boxes[0]->SetRealValue(255.0);
    EXPECT_EQ(ui.Color(), 0xFFFF0000u);
    EXPECT_EQ(ui.Text(), "FFFF0000");
    EXPECT_EQ(ui.ComboText(), "Red");
    EXPECT_EQ(ui.Announced(), 1);
}

TEST(ColorSelector, AComboWithoutClientAreaKeepsItsRowWhileTheNumbersFollow) {
    // Width 0 gives a combo without client area. Its selected row stays as it was, while the text
    // and the colour still follow SetColor.
    SelectorWindow ui(0);
    ASSERT_TRUE(ui.selector);
    const int32_t before = ui.combo->GetSelectedIndex();
    ui.selector->SetColor(ColorF(0xFFF0F8FFu));
    EXPECT_EQ(ui.combo->GetSelectedIndex(), before);
    EXPECT_EQ(ui.Text(), "FFF0F8FF");
    EXPECT_EQ(ui.Color(), 0xFFF0F8FFu);
}

TEST(ColorSelector, SelectorsShareTheNamedItemsAndTheLastOneGoneEmptiesThem) {
    {
        // Both selectors fill their combos from one shared NamedColorItems list, so row 5 is the
        // same object in each.
        SelectorWindow ui(120, true);
        ASSERT_TRUE(ui.selector);
        RCPtr<LCheckedComboBox> other = ui.kit.Find<LCheckedComboBox>(u"second/comboBoxColor");
        ASSERT_TRUE(other);
        EXPECT_EQ(NamedColorItems()->GetCount(), 141);
        EXPECT_EQ(other->GetItem(5).Get(), ui.combo->GetItem(5).Get());
        // This handle is released so that it does not keep the second selector's combo alive.
        other = nullptr;

        RCPtr<LControl> second = ui.kit.Find(u"second");
        ASSERT_EQ(ui.main->RemoveChild(second), S_OK);
        // RemoveChild only marks the child for removal. ProcessDeferredRemovals, followed by
        // dropping the last handle, is what destroys the second selector.
        ui.main->ProcessDeferredRemovals();
        second = nullptr;
        EXPECT_EQ(NamedColorItems()->GetCount(), 0) << "destroying a selector empties the shared list";
        EXPECT_EQ(ui.combo->GetItemCount(), 141) << "the remaining selector keeps its rows";
        EXPECT_TRUE(ui.combo->GetItem(140)->ToString() == u"YellowGreen");
        ui.Pick(u"Navy");
        EXPECT_EQ(ui.Color(), 0xFF000080u);
    }
    SelectorWindow next;
    ASSERT_TRUE(next.selector);
    // The inner scope ends the first window before this one is built.
    EXPECT_EQ(NamedColorItems()->GetCount(), 141) << "the next selector builds the list again";
}

TEST(ColorSelector, ANameAlreadyTakenInTheSkinModelShowsThatColorizer) {
    // A colorizer named Red is made before any selector exists.
    const RCPtr<LColorizer> red =
        LColorizer::CreateNamed(WString(u"Red"), ColorF(0xFF123456u), COLORIZER_SOLID, ColorF(0, 0, 0, 0), 0, 0, 0, 0);
    ASSERT_TRUE(red);
    // The shared list must be empty here, so the new selector builds its rows after the named
    // colorizer exists. Picking Red then gives that colorizer's 0xFF123456 rather than the table
    // value.
    ASSERT_EQ(NamedColorItems()->GetCount(), 0);
    SelectorWindow ui;
    ASSERT_TRUE(ui.selector);
    ui.Pick(u"Red");
    EXPECT_EQ(ui.Color(), 0xFF123456u);
    EXPECT_EQ(ui.Announced(), 1);
}

TEST(ColorSelector, AMissingChildFailsInitialize) {
    ControlKit kit;
    // This panel is built directly, without skin children, so Initialize cannot find its children
    // and returns E_FAIL. GetColor and SetColor still return 0.
    const RCPtr<LColorizerColorSelectorPanel> bare(new LColorizerColorSelectorPanel(nullptr, WString(u"bare")));
    EXPECT_EQ(bare->Initialize(), E_FAIL);
    ColorF color(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(bare->GetColor(color), 0);
    EXPECT_EQ(bare->SetColor(ColorF(0xFF00FF00u)), 0) << "an unbound panel stays usable";
}

}  // namespace
}  // namespace Orvo

// LFontSelectionPanel made by the framework's registrations: loading a font with its inherited values,
// reading it back (unset fields stay unset), the override, relative and overflow buttons, the family list
// filtered by the installed families, and what the owner hears.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Skin/FontDescriptor.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/NumericUpDown.h"
#include "Controls/SkinEditor/FontSelectionPanel.h"
#include "FontAndLayoutPanelSkin.h"
#include "Renderer/FontRenderer/Font.h"
#include "support/FakeFontFamilySource.h"

namespace Orvo {
namespace {

using Testing::ControlKit;
using Testing::FakeFontFamilySource;
using Testing::FontAndLayoutPanelSkin;
using Testing::KitRecorder;

// Sets all six fields explicitly; the cases below pass -1 for any style or overflow they leave
// unset.
RCPtr<LFontDescriptor> Font(const char16_t* family, int32_t style, float size, bool relative, int32_t x, int32_t y) {
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    font->family = WString(family);
    font->style = style;
    font->size = size;
    font->sizeIsRelative = relative;
    font->xOverflow = x;
    font->yOverflow = y;
    return font;
}

// Makes sure the named families count as installed, whichever family source filled the list first.
void Install(std::initializer_list<const char16_t*> families) {
    // A family is collected only when it is not already reported as installed.
    for (const char16_t* family : families) {
        if (!LFont::IsFontInstalled(WString(family))) {
            LFont::CollectFontFamily(WString(family));
        }
    }
}

// One kit with a single top-level font panel named "font". The panel's children are bound by path,
// and a recorder counts the panel's value-change notifications. If the panel is not found, the
// constructor returns early and every child pointer stays null, so each test asserts on panel
// first.
class FontPanelWindow {
public:
    // kit is declared before skin and is therefore constructed first. The three families are
    // installed before the panel is made because the tests select and expect Arial, Georgia and
    // Verdana in the family list.
    explicit FontPanelWindow(const std::string& leaveOut = "") : skin(leaveOut) {
        Install({u"Arial", u"Georgia", u"Verdana"});
        skin.Make(kit, Json::array({FontAndLayoutPanelSkin::Panel("font", FontAndLayoutPanelSkin::kFontPanelClass)}));
        panel = kit.Find<LFontSelectionPanel>(u"font");
        if (!panel) {
            return;
        }
        overrideName = Button(u"buttonOverrideFontName");
        overrideStyle = Button(u"buttonOverrideFontStyle");
        overrideSize = Button(u"buttonOverrideFontSize");
        overrideX = Button(u"buttonOverrideXTextOverflow");
        overrideY = Button(u"buttonOverrideYTextOverflow");
        relative = Button(u"buttonIsRelative");
        // The two inheritance buttons sit one level deeper, inside "inheritsFromPanel".
        fromParent = Button(u"inheritsFromPanel/buttonFromParent");
        fromApp = Button(u"inheritsFromPanel/buttonFromApp");
        family = kit.Find<LComboBox>(u"font/comboBoxFont");
        style = kit.Find<LComboBox>(u"font/comboBoxStyle");
        xOverflow = kit.Find<LComboBox>(u"font/comboBoxXTextOverflow");
        yOverflow = kit.Find<LComboBox>(u"font/comboBoxYTextOverflow");
        size = kit.Find<LNumericUpDown>(u"font/numericUpDownFontSize");
        // Only the panel itself is listened to, so a child's change is counted only when the panel
        // passes it on.
        recorder->Listen(ConstRCPtr<LNotificationDistributor>(panel), NID_VALUE_CHANGE);
    }
    // Runs before any member is destroyed, so the recorder stops listening while the panel still
    // exists.
    ~FontPanelWindow() { recorder->UnregisterAllNotifications(); }
    FontPanelWindow(const FontPanelWindow&) = delete;
    FontPanelWindow& operator=(const FontPanelWindow&) = delete;

    RCPtr<LButton> Button(const std::u16string& path) const { return kit.Find<LButton>(u"font/" + path); }
    // The box stores a normalised value; this converts it back to a real font size.
    double Size() const { return size->NormalizedToRealValue(size->GetValue()); }
    int Announced() const { return recorder->Count(NID_VALUE_CHANGE); }
    // font starts null, so a non-null result means the panel created the descriptor itself; any
    // result other than 0 is recorded as a test failure.
    RCPtr<LFontDescriptor> Apply(bool& inherits) const {
        RCPtr<LFontDescriptor> font;
        EXPECT_EQ(panel->ApplyToFontDescriptor(font, inherits), 0);
        return font;
    }

    ControlKit kit;
    FontAndLayoutPanelSkin skin;
    RCPtr<LFontSelectionPanel> panel;
    RCPtr<LButton> overrideName, overrideStyle, overrideSize, overrideX, overrideY, relative, fromParent, fromApp;
    RCPtr<LComboBox> family, style, xOverflow, yOverflow;
    RCPtr<LNumericUpDown> size;
    RCPtr<KitRecorder> recorder = KitRecorder::Make();
};

// The application font, used as the final fallback: Verdana, style 1, size 12, x overflow 2
// ("Wrap") and y overflow 1 ("Expand").
const RCPtr<LFontDescriptor> kAppFont = Font(u"Verdana", 1, 12.0f, false, 2, 1);

TEST(FontSelectionPanel, FillsTheStyleAndOverflowListsInStoredOrder) {
    FontPanelWindow window;
    ASSERT_TRUE(window.panel);
    // Sixteen style entries (indices 0 to 15), three x overflow modes and two y overflow modes.
    ASSERT_EQ(window.style->GetItemCount(), 16);
    EXPECT_EQ(window.style->GetListBox()->GetItemText(0), WString(u"REGULAR"));
    EXPECT_EQ(window.style->GetListBox()->GetItemText(5), WString(u"UNDERLINE_BOLD"));
    EXPECT_EQ(window.style->GetListBox()->GetItemText(15), WString(u"STRIKEOUT_UNDERLINE_BOLD_ITALIC"));
    ASSERT_EQ(window.xOverflow->GetItemCount(), 3);
    EXPECT_EQ(window.xOverflow->GetListBox()->GetItemText(2), WString(u"Wrap"));
    ASSERT_EQ(window.yOverflow->GetItemCount(), 2);  // text does not wrap along y
    EXPECT_EQ(window.yOverflow->GetListBox()->GetItemText(1), WString(u"Expand"));
}

// An empty descriptor with no parent shows the application font. Every override is off, every
// field is disabled, "from application" is on, and the load is not announced.
TEST(FontSelectionPanel, NewDescriptorShowsTheApplicationFontWithEveryPropertyDisabled) {
    FontPanelWindow window;
    ASSERT_TRUE(window.panel);
    EXPECT_EQ(window.panel->LoadFontDescriptor(LFontDescriptor::Create(), kAppFont, nullptr, false), 0);
    for (const RCPtr<LButton>& button :
         {window.overrideName, window.overrideStyle, window.overrideSize, window.overrideX, window.overrideY}) {
        EXPECT_FALSE(button->IsOn());
    }
    for (const RCPtr<LControl>& control : {RCPtr<LControl>(window.family), RCPtr<LControl>(window.style),
                                           RCPtr<LControl>(window.size), RCPtr<LControl>(window.xOverflow),
                                           RCPtr<LControl>(window.yOverflow), RCPtr<LControl>(window.relative),
                                           RCPtr<LControl>(window.fromParent)}) {
        // The control's name is streamed so that a failure identifies which control stayed
        // enabled.
        EXPECT_FALSE(control->IsEnabled(false)) << control->GetName().ToUTF8().GetString();
    }
    EXPECT_EQ(window.family->GetText(), WString(u"Verdana"));
    EXPECT_EQ(window.style->GetSelectedIndex(), 1);
    EXPECT_DOUBLE_EQ(window.Size(), 12.0);
    EXPECT_EQ(window.xOverflow->GetSelectedIndex(), 2);
    EXPECT_EQ(window.yOverflow->GetSelectedIndex(), 1);
    EXPECT_TRUE(window.fromApp->IsOn());
    EXPECT_EQ(window.Announced(), 0);
    EXPECT_TRUE(window.overrideName->GetText().IsEmpty());  // labelled only in the application editor
}

// The parent is Georgia, style 2, size 20 with overflows 0. Family, style and size come from the
// parent, while both overflows still show the application's 2 and 1.
TEST(FontSelectionPanel, InheritsFamilyStyleAndSizeFromTheParentButOverflowsFromTheApplication) {
    FontPanelWindow window;
    ASSERT_TRUE(window.panel);
    const RCPtr<LFontDescriptor> parent = Font(u"Georgia", 2, 20.0f, false, 0, 0);
    window.panel->LoadFontDescriptor(LFontDescriptor::Create(), kAppFont, parent, true);
    EXPECT_TRUE(window.fromParent->IsOn());
    EXPECT_TRUE(window.fromParent->IsEnabled(false));
    EXPECT_FALSE(window.fromApp->IsOn());
    EXPECT_EQ(window.family->GetText(), WString(u"Georgia"));
    EXPECT_EQ(window.style->GetSelectedIndex(), 2);
    EXPECT_DOUBLE_EQ(window.Size(), 20.0);
    EXPECT_EQ(window.xOverflow->GetSelectedIndex(), 2);
    EXPECT_EQ(window.yOverflow->GetSelectedIndex(), 1);
    // Switching an override off again shows the value of the inheritance now chosen.
    window.overrideName->SetOn(true);
    // Arial is picked while the override is on. "From parent" is then switched off before the
    // override, so the family shown falls back to the application's Verdana and not the parent's
    // Georgia.
    window.family->SetSelectedIndex(window.family->GetListBox()->FindItem(WString(u"Arial"), true));
    window.fromParent->SetOn(false);
    window.overrideName->SetOn(false);
    EXPECT_EQ(window.family->GetText(), WString(u"Verdana"));
}

TEST(FontSelectionPanel, ApplyGivesBackTheSetFieldsAndLeavesTheOthersUnset) {
    // Each case is loaded with a parent and with "inherits from parent" on, then applied straight
    // back. The result must equal the input field for field, must be a different object, and must
    // report inheritance.
    const struct {
        const char* what;
        RCPtr<LFontDescriptor> font;
    } cases[] = {
        {"nothing set", LFontDescriptor::Create()},
        {"everything set", Font(u"Georgia", 13, 9.5f, false, 1, 0)},
        {"relative size only", Font(u"", -1, 2.5f, true, -1, -1)},
        {"family and y overflow", Font(u"Arial", -1, 0.0f, false, -1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FontPanelWindow window;
        ASSERT_TRUE(window.panel);
        // The parent (Georgia, style 0, size 8) must not leak into the applied result for any
        // field the case leaves unset.
        window.panel->LoadFontDescriptor(c.font, kAppFont, Font(u"Georgia", 0, 8.0f, false, -1, -1), true);
        bool inherits = false;
        const RCPtr<LFontDescriptor> back = window.Apply(inherits);
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->IsEqual(c.font.Get())) << back->ToString().ToUTF8().GetString();
        // sizeIsRelative is also compared on its own, next to IsEqual.
        EXPECT_EQ(back->sizeIsRelative, c.font->sizeIsRelative);
        EXPECT_TRUE(inherits);
        EXPECT_NE(back.Get(), c.font.Get());
    }
}

TEST(FontSelectionPanel, SizeOutsideItsRangeComesBackClamped) {
    // A size of 200 comes back as 96, the upper bound. A size of 0.25 comes back unchanged, so the
    // lower bound is at most 0.25.
    for (const auto& [loaded, expected] : {std::pair{200.0f, 96.0f}, std::pair{0.25f, 0.25f}}) {
        FontPanelWindow window;
        ASSERT_TRUE(window.panel);
        window.panel->LoadFontDescriptor(Font(u"", -1, loaded, false, -1, -1), kAppFont, nullptr, false);
        bool inherits = true;
        EXPECT_FLOAT_EQ(window.Apply(inherits)->size, expected);
        // Loaded with no parent and the flag false, so Apply reports no inheritance even though
        // the flag starts true.
        EXPECT_FALSE(inherits);
    }
}

// Loaded size 14 with the relative button disabled. Override off shows the application's 12.
// Override on enables the relative button. Relative on resets the size to 0 and off shows 12
// again. Override off then also clears and disables the relative button.
TEST(FontSelectionPanel, RelativeButtonFollowsTheSizeOverride) {
    FontPanelWindow window;
    ASSERT_TRUE(window.panel);
    window.panel->LoadFontDescriptor(Font(u"", -1, 14.0f, false, -1, -1), kAppFont, nullptr, false);
    EXPECT_FALSE(window.relative->IsEnabled(false));
    EXPECT_TRUE(window.size->IsEnabled(false));
    window.overrideSize->SetOn(false);
    EXPECT_DOUBLE_EQ(window.Size(), 12.0);  // the application's size
    window.overrideSize->SetOn(true);
    EXPECT_TRUE(window.relative->IsEnabled(false));
    window.relative->SetOn(true);
    EXPECT_DOUBLE_EQ(window.Size(), 0.0);  // a relative size starts as no change
    window.relative->SetOn(false);
    EXPECT_DOUBLE_EQ(window.Size(), 12.0);
    window.relative->SetOn(true);
    window.overrideSize->SetOn(false);
    EXPECT_FALSE(window.relative->IsOn());
    EXPECT_FALSE(window.relative->IsEnabled(false));
}

// Overflows of 0 count as set, so both overrides start on at index 0. Switching them off shows the
// application's 2 and 1, disables the x combo, and makes Apply return -1 for both.
TEST(FontSelectionPanel, OverflowOverrideOffShowsTheApplicationValue) {
    FontPanelWindow window;
    ASSERT_TRUE(window.panel);
    window.panel->LoadFontDescriptor(Font(u"", -1, 0.0f, false, 0, 0), kAppFont, nullptr, false);
    EXPECT_TRUE(window.xOverflow->IsEnabled(false));
    EXPECT_EQ(window.xOverflow->GetSelectedIndex(), 0);
    window.overrideX->SetOn(false);
    EXPECT_EQ(window.xOverflow->GetSelectedIndex(), 2);
    EXPECT_FALSE(window.xOverflow->IsEnabled(false));
    window.overrideY->SetOn(false);
    EXPECT_EQ(window.yOverflow->GetSelectedIndex(), 1);
    bool inherits = false;
    const RCPtr<LFontDescriptor> back = window.Apply(inherits);
    EXPECT_EQ(back->xOverflow, -1);
    EXPECT_EQ(back->yOverflow, -1);
}

TEST(FontSelectionPanel, UserEditsAnnounceOnceEachAndTheHandlersOwnChangesAnnounceAgain) {
    FontPanelWindow window;
    ASSERT_TRUE(window.panel);
    window.panel->LoadFontDescriptor(Font(u"Arial", 0, 10.0f, true, 0, 0), kAppFont, nullptr, false);
    EXPECT_EQ(window.Announced(), 0);
    window.style->SetSelectedIndex(3);
    EXPECT_EQ(window.Announced(), 1);
    window.fromApp->SetOn(false);  // not listened to
    EXPECT_EQ(window.Announced(), 1);
    // Switching the size override off also switches the relative button off and resets the size box.
    window.overrideSize->SetOn(false);
    // Going from 1 to 4 counts the override switch itself plus the two changes its handler makes.
    EXPECT_EQ(window.Announced(), 4);
}

TEST(FontSelectionPanel, FamilyListHoldsOnlyInstalledFamiliesOfTheTable) {
    // Three families are in the panel's table and one is not. enumerations records how often the
    // fake was asked, which shows whether this fake or an earlier source filled the installed
    // list.
    FakeFontFamilySource fonts({u"Arial", u"Book Antiqua", u"Zapf Chancery", u"Not In The Table"});
    Install({u"Arial", u"Book Antiqua", u"Zapf Chancery"});
    StringArray names;
    EXPECT_EQ(LFontSelectionPanel::GetFontFamilyNames(names), 0);
    std::vector<std::u16string> listed;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        listed.emplace_back(names[i].View());
    }
    // When another source filled the list first, only the order and count checks below apply.
    if (fonts.enumerations == 1) {  // the fake filled the installed list: the result is exact
        EXPECT_EQ(listed, (std::vector<std::u16string>{u"Arial", u"Book Antiqua", u"Book Antiqua", u"Zapf Chancery"}));
    }
    // Book Antiqua is expected exactly twice, and the family outside the table never appears.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), u"Book Antiqua"), 2);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), u"Not In The Table"), 0);
    // The table's order is kept: Arial comes before Zapf Chancery.
    EXPECT_LT(std::find(listed.begin(), listed.end(), u"Arial"),
              std::find(listed.begin(), listed.end(), u"Zapf Chancery"));

    FontPanelWindow window;  // installs a few families more
    ASSERT_TRUE(window.panel);
    // The names are read again because the window installed further families, and the combo must
    // match that longer list item for item.
    LFontSelectionPanel::GetFontFamilyNames(names);
    ASSERT_EQ(window.family->GetItemCount(), names.GetCount());
    EXPECT_EQ(window.family->GetListBox()->GetItemText(0), names[0]);
    // A family missing from the list leaves the combo without selection.
    window.panel->LoadFontDescriptor(Font(u"Aharoni", -1, 0.0f, false, -1, -1), kAppFont, nullptr, false);
    EXPECT_EQ(window.family->GetSelectedIndex(), -1);
}

// The editor's skin puts the panel in a section of the application editor, not directly in it.
TEST(FontSelectionPanel, ApplicationEditorLabelsTheOverrideButtons) {
    // The skin is extended with the application editor before Make, so the panel is made three
    // levels below the top-level control.
    ControlKit kit;
    FontAndLayoutPanelSkin skin;
    skin.Make(kit, Json::array({skin.AppEditorHoldingFontPanel()}));
    const auto button = [&](const char16_t* name) {
        return kit.Find<LButton>(std::u16string(u"dialogAppSkinEditor/panelSkinAndFont/font/") + name);
    };
    ASSERT_TRUE(button(u"buttonOverrideFontName"));
    EXPECT_EQ(button(u"buttonOverrideFontName")->GetText(), WString(u"Default name"));
    EXPECT_EQ(button(u"buttonOverrideFontStyle")->GetText(), WString(u"Default style"));
    EXPECT_EQ(button(u"buttonOverrideFontSize")->GetText(), WString(u"Default size"));
    // The overflow buttons get no label even inside the application editor.
    EXPECT_TRUE(button(u"buttonOverrideXTextOverflow")->GetText().IsEmpty());
}

TEST(FontSelectionPanel, MissingChildFailsInitializeAndLeavesThePanelInert) {
    // Leaving out "inheritsFromPanel" means the panel lacks a child it binds. Both Load and Apply
    // then return E_FAIL instead of working on a half-bound panel.
    FontPanelWindow window("inheritsFromPanel");
    const RCPtr<LFontSelectionPanel> panel = window.kit.Find<LFontSelectionPanel>(u"font");
    if (!panel) {
        ADD_FAILURE() << "no panel to check";
        return;
    }
    EXPECT_EQ(panel->LoadFontDescriptor(LFontDescriptor::Create(), kAppFont, nullptr, false), E_FAIL);
    RCPtr<LFontDescriptor> font;
    bool inherits = false;
    EXPECT_EQ(panel->ApplyToFontDescriptor(font, inherits), E_FAIL);
}

}  // namespace
}  // namespace Orvo

// LColorizerEditPanel made by the framework's registrations around two real colour selectors: the folded
// sections, loading without announcing, the colorizer read back (shared, null while disabled), the image
// mode and the user's edits that reach the owner.
#include <gtest/gtest.h>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Skin/Colorizer.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/NumericUpDown.h"
#include "Controls/SkinEditor/ColorizerColorSelectorPanel.h"
#include "Controls/SkinEditor/ColorizerEditPanel.h"
#include "OrvoFramework/Controls/ColorPanelSkin.h"

namespace Orvo {
namespace {

using Testing::ColorPanelSkin;
using Testing::ControlKit;
using Testing::KitRecorder;

// This is the axis value passed to IsExpanding and IsCollapsing when checking vertical folding.
constexpr int32_t kVertical = 1;
// All-zero colour, passed as the end colour when creating solid colorizers.
const ColorF kNoColor(0, 0, 0, 0);

class ColorizerWindow {
public:
    // If the skin yields no panel, the constructor returns early, leaving every handle null for
    // the tests' ASSERT_TRUE(ui.panel).
    ColorizerWindow() {
        skin.Make(kit, Json::array({ColorPanelSkin::ColorizerPanel("colorizer")}));
        panel = kit.Find<LColorizerEditPanel>(u"colorizer");
        if (!panel) {
            return;
        }
        // The editing controls sit under panelEditColorizer, while the enable button sits in
        // panelHeader.
        const std::u16string edit = u"colorizer/panelEditColorizer/";
        enable = kit.Find<LButton>(u"colorizer/panelHeader/buttonEnabled");
        fillType = kit.Find<LComboBox>(edit + u"panelFillType/comboBoxFillType");
        colour = kit.Find<LColorizerColorSelectorPanel>(edit + u"colorSelector");
        endColour =
            kit.Find<LColorizerColorSelectorPanel>(edit + u"gradientEditPanel/colorSelectorPanelGradientEndColor");
        startX = kit.Find<LNumericUpDown>(edit + u"gradientEditPanel/xyValuesPanelGradientStart/numericUpDownX");
        startY = kit.Find<LNumericUpDown>(edit + u"gradientEditPanel/xyValuesPanelGradientStart/numericUpDownY");
        endX = kit.Find<LNumericUpDown>(edit + u"gradientEditPanel/xyValuesPanelGradientEnd/numericUpDownX");
        endY = kit.Find<LNumericUpDown>(edit + u"gradientEditPanel/xyValuesPanelGradientEnd/numericUpDownY");
        alphaMod = kit.Find<LNumericUpDown>(edit + u"panelAlphaMod/numericUpDownAlphaMod");
        // sections[0] is the same control as colour, fetched again as a plain LControl for Motion.
        sections[0] = kit.Find(edit + u"colorSelector");
        sections[1] = kit.Find(edit + u"panelFillType");
        sections[2] = kit.Find(edit + u"gradientEditPanel");
        // Only the panel's own value-change notifications are counted, not those of its inner
        // selectors or boxes.
        recorder->Listen(ConstRCPtr<LNotificationDistributor>(panel), NID_VALUE_CHANGE);
    }
    ~ColorizerWindow() { recorder->UnregisterAllNotifications(); }
    ColorizerWindow(const ColorizerWindow&) = delete;
    ColorizerWindow& operator=(const ColorizerWindow&) = delete;

    static double Real(const RCPtr<LNumericUpDown>& box) { return box->NormalizedToRealValue(box->GetValue()); }
    int Announced() const { return recorder->Count(NID_VALUE_CHANGE); }
    // GetColorizer must return 0. The disabled-panel test shows that alpha is left untouched when
    // no colorizer comes back.
    ConstRCPtr<LColorizer> Read(float& alpha) const {
        ConstRCPtr<LColorizer> colorizer;
        EXPECT_EQ(panel->GetColorizer(colorizer, alpha), 0);
        return colorizer;
    }
    // Colour section, fill-type section, gradient section: +1 growing, -1 shrinking, 0 neither.
    std::vector<int> Motion() const {
        std::vector<int> motion;
        for (const RCPtr<LControl>& section : sections) {
            motion.push_back(section->IsExpanding(kVertical) ? 1 : (section->IsCollapsing(kVertical) ? -1 : 0));
        }
        return motion;
    }

    ControlKit kit;
    ColorPanelSkin skin;
    RCPtr<LColorizerEditPanel> panel;
    RCPtr<LButton> enable;
    RCPtr<LComboBox> fillType;
    RCPtr<LColorizerColorSelectorPanel> colour;
    RCPtr<LColorizerColorSelectorPanel> endColour;
    RCPtr<LNumericUpDown> startX, startY, endX, endY, alphaMod;
    RCPtr<LControl> sections[3];
    RCPtr<KitRecorder> recorder = KitRecorder::Make();
};

// Every section starts folded. The gradient defaults to start (0,0) and end (0,1), the boxes show
// 3 decimals, and the alpha modifier steps by 0.005 up to 1.
TEST(ColorizerEditPanel, StartsFoldedWithAGradientFromTopToBottom) {
    ColorizerWindow ui;
    ASSERT_TRUE(ui.panel);
    EXPECT_EQ(ui.Motion(), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(ColorizerWindow::Real(ui.startX), 0.0);
    EXPECT_EQ(ColorizerWindow::Real(ui.startY), 0.0);
    EXPECT_EQ(ColorizerWindow::Real(ui.endX), 0.0);
    EXPECT_EQ(ColorizerWindow::Real(ui.endY), 1.0);
    EXPECT_EQ(ui.startX->GetDecimalPlaces(), 3);
    EXPECT_EQ(ui.alphaMod->step, 0.005);
    EXPECT_EQ(ui.alphaMod->GetRangeMaximum(), 1.0);
}

TEST(ColorizerEditPanel, LoadingAnnouncesNothingAndReadsBackTheSameSharedColorizer) {
    ColorizerWindow ui;
    ASSERT_TRUE(ui.panel);
    const RCPtr<LColorizer> solid = LColorizer::Create(ColorF(0x80102030u), COLORIZER_SOLID, kNoColor, 0, 0, 0, 0);
    const RCPtr<LColorizer> linear =
        LColorizer::Create(ColorF(0xFF0000FFu), COLORIZER_LINEAR_GRADIENT, ColorF(0xFFFFFF00u), 0.25f, 0.5f, 1, 0.75f);
    const RCPtr<LColorizer> radial =
        LColorizer::Create(ColorF(0xFF00FF00u), COLORIZER_RADIAL_GRADIENT, ColorF(0x40FF0000u), 0.5f, 0.5f, 1, 1);
    for (const RCPtr<LColorizer>& colorizer : {solid, linear, radial}) {
        // Load is silent: the count is checked only after every load, including Load(nullptr), and
        // is still 0.
        ASSERT_EQ(ui.panel->Load(ConstRCPtr<LColorizer>(colorizer), 0.5f), 0);
        float alpha = 1.0f;
        const ConstRCPtr<LColorizer> read = ui.Read(alpha);
        // Read gives back the very object that was loaded, not an equal copy.
        EXPECT_EQ(read.Get(), colorizer.Get()) << colorizer->ToString().ToUTF8().GetString();
        EXPECT_FLOAT_EQ(alpha, 0.5f);
        EXPECT_EQ(ui.Read(alpha).Get(), read.Get()) << "a second read gives the same object";
    }
    ui.panel->Load(nullptr, 1.0f);
    EXPECT_EQ(ui.Announced(), 0);
}

TEST(ColorizerEditPanel, ADisabledPanelGivesNoColorizerAndLeavesTheAlphaModifier) {
    ColorizerWindow ui;
    ASSERT_TRUE(ui.panel);
    // Loading null disables the panel. Read then gives null and leaves alpha at the caller's 1.0
    // rather than the loaded 0.25.
    ui.panel->Load(nullptr, 0.25f);
    float alpha = 1.0f;
    EXPECT_FALSE(ui.Read(alpha));
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(ui.Motion(), (std::vector<int>{-1, -1, -1}));
}

TEST(ColorizerEditPanel, LoadingASolidColorizerKeepsTheGradientValuesShown) {
    ColorizerWindow ui;
    ASSERT_TRUE(ui.panel);
    ui.panel->Load(ConstRCPtr<LColorizer>(LColorizer::Create(ColorF(0xFF0000FFu), COLORIZER_LINEAR_GRADIENT,
                                                             ColorF(0xFFFFFF00u), 0.25f, 0.5f, 1, 0.75f)),
                   1.0f);
    ui.panel->Load(
        ConstRCPtr<LColorizer>(LColorizer::Create(ColorF(0xFF808080u), COLORIZER_SOLID, kNoColor, 0, 0, 0, 0)), 1.0f);
    // The controls keep the earlier gradient's start X of 0.25 and its end colour 0xFFFFFF00, yet
    // Read builds a solid colorizer from the new colour alone.
    EXPECT_EQ(ColorizerWindow::Real(ui.startX), 0.25);
    ColorF end;
    ui.endColour->GetColor(end);
    EXPECT_EQ(end.ToARGB(), 0xFFFFFF00u);
    float alpha = 1.0f;
    const ConstRCPtr<LColorizer> read = ui.Read(alpha);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetType(), COLORIZER_SOLID);
    EXPECT_EQ(read->GetColor().ToARGB(), 0xFF808080u);
}

TEST(ColorizerEditPanel, TheGradientSectionFollowsTheFillTypeOnlyWhileEnabled) {
    ColorizerWindow ui;
    ASSERT_TRUE(ui.panel);
    ui.panel->Load(nullptr, 1.0f);
    // Row 1 is chosen while the panel is disabled, so nothing unfolds.
    ui.fillType->SetSelectedIndex(1);
    EXPECT_EQ(ui.Motion(), (std::vector<int>{-1, -1, -1})) << "disabled: all stay folded";
    ui.enable->SetOn(true);
    // Once enabled, all three sections unfold. Row 1 is a gradient type; the next test reads it
    // back as COLORIZER_LINEAR_GRADIENT.
    EXPECT_EQ(ui.Motion(), (std::vector<int>{1, 1, 1}));
    ui.fillType->SetSelectedIndex(0);
    // Row 0 folds only the gradient section.
    EXPECT_EQ(ui.Motion(), (std::vector<int>{1, 1, -1}));
    ui.fillType->SetSelectedIndex(2);
    EXPECT_EQ(ui.Motion(), (std::vector<int>{1, 1, 1}));
}

TEST(ColorizerEditPanel, EachUserEditIsAnnouncedOnce) {
    ColorizerWindow ui;
    ASSERT_TRUE(ui.panel);
    // After this silent load, each of the following user edits adds exactly one announcement.
    ui.panel->Load(
        ConstRCPtr<LColorizer>(LColorizer::Create(ColorF(0xFF000000u), COLORIZER_SOLID, kNoColor, 0, 0, 0, 0)), 1.0f);
    ui.fillType->SetSelectedIndex(1);
    EXPECT_EQ(ui.Announced(), 1);
    ui.startX->SetRealValue(0.5);
    EXPECT_EQ(ui.Announced(), 2);
    // The G box is reached by child names inside the end selector. Setting 128 on its black start
    // gives the end colour 0xFF008000.
    ui.endColour->FindChild(WString(u"rgbPanel"))->FindChild(WString(u"numericUpDownG"))->SetRealValue(128.0);
    EXPECT_EQ(ui.Announced(), 3) << "a colour picked in a selector reaches the owner";
    float alpha = 1.0f;
    const ConstRCPtr<LColorizer> read = ui.Read(alpha);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetType(), COLORIZER_LINEAR_GRADIENT);
    EXPECT_EQ(read->GetEndColor().ToARGB(), 0xFF008000u);
    EXPECT_FLOAT_EQ(read->GetStartX(), 0.5f);
    // End Y is untouched by the edits and keeps its default of 1.
    EXPECT_FLOAT_EQ(read->GetEndY(), 1.0f);
    ui.enable->SetOn(false);
    // Switching off is itself an edit that gets announced, after which Read yields null.
    EXPECT_EQ(ui.Announced(), 4);
    EXPECT_FALSE(ui.Read(alpha));
}

TEST(ColorizerEditPanel, AColourPartSwitchesTheColorizerOnAndLocksIt) {
    ColorizerWindow ui;
    ASSERT_TRUE(ui.panel);
    ui.panel->Load(nullptr, 1.0f);
    // A colour part forces the enable button on and greys it out, with one announcement.
    ASSERT_EQ(ui.panel->SetImageMode(false), 0);
    // A value of 0.5 or more is taken as on.
    EXPECT_GE(ui.enable->GetValue(), 0.5);
    EXPECT_FALSE(ui.enable->IsEnabled(false));
    EXPECT_EQ(ui.Announced(), 1);
    // An image part re-enables the button without changing its value or announcing.
    ui.panel->SetImageMode(true);
    EXPECT_TRUE(ui.enable->IsEnabled(false));
    EXPECT_EQ(ui.Announced(), 1) << "an image part keeps the button as it is";
}

TEST(ColorizerEditPanel, NoFillTypeRowReadsAsSolid) {
    ColorizerWindow ui;
    ASSERT_TRUE(ui.panel);
    ui.panel->Load(ConstRCPtr<LColorizer>(LColorizer::Create(ColorF(0xFF112233u), COLORIZER_LINEAR_GRADIENT,
                                                             ColorF(0xFF445566u), 0, 0, 0, 1)),
                   1.0f);
    // With no fill-type row selected, Read gives a solid colorizer built from the start colour.
    ui.fillType->SetSelectedIndex(-1);
    float alpha = 1.0f;
    const ConstRCPtr<LColorizer> read = ui.Read(alpha);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetType(), COLORIZER_SOLID);
    EXPECT_EQ(read->GetColor().ToARGB(), 0xFF112233u);
}

TEST(ColorizerEditPanel, CollapsingFoldsTheHeaderToo) {
    ColorizerWindow ui;
    ASSERT_TRUE(ui.panel);
    const RCPtr<LControl> header = ui.kit.Find(u"colorizer/panelHeader");
    ui.panel->Load(
        ConstRCPtr<LColorizer>(LColorizer::Create(ColorF(0xFF000000u), COLORIZER_SOLID, kNoColor, 0, 0, 0, 0)), 1.0f);
    // Collapsing folds the header along with all three sections.
    ui.panel->SetCollapsed(true);
    EXPECT_TRUE(header->IsCollapsing(kVertical));
    EXPECT_EQ(ui.Motion(), (std::vector<int>{-1, -1, -1}));
    // Expanding unfolds the header, colour and fill-type sections. The gradient section stays
    // folded because the loaded colorizer is solid.
    ui.panel->SetCollapsed(false);
    EXPECT_TRUE(header->IsExpanding(kVertical));
    EXPECT_EQ(ui.Motion(), (std::vector<int>{1, 1, -1}));
}

TEST(ColorizerEditPanel, AMissingChildFailsInitialize) {
    ControlKit kit;
    // Built without skin children, Initialize fails. GetColorizer still returns 0 with a null
    // colorizer, and Load still returns 0.
    const RCPtr<LColorizerEditPanel> bare(new LColorizerEditPanel(nullptr, WString(u"bare")));
    EXPECT_EQ(bare->Initialize(), E_FAIL);
    ConstRCPtr<LColorizer> colorizer;
    float alpha = 1.0f;
    EXPECT_EQ(bare->GetColorizer(colorizer, alpha), 0);
    EXPECT_FALSE(colorizer);
    EXPECT_EQ(bare->Load(nullptr, 1.0f), 0);
}

}  // namespace
}  // namespace Orvo

// LLookEditPanel made by the framework's registrations, with stand-ins for the part, non-client list and
// font editors it embeds: loading definitions and entries, the override table, rebuilding after user
// edits, the mode guards and the copy request.
#include <gtest/gtest.h>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Skin/Colorizer.h"
#include "Controls/Button.h"
#include "Controls/NumericUpDown.h"
#include "Controls/SkinEditor/ColorizerColorSelectorPanel.h"
#include "Controls/SkinEditor/LookEditPanel.h"
#include "OrvoFramework/Controls/ColorPanelSkin.h"

namespace Orvo {
namespace {

using Testing::ColorPanelSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;
using Testing::KitRecorder;
using Testing::KitStrings;

// A plain panel standing in for the part editor. It keeps the loaded part, returns that same
// pointer as the created part, and records hide requests, so tests can compare identities and
// visibility.
class StandInPartEditor : public LPanel, public IPartEditor {
public:
    using LPanel::LPanel;
    ORVORESULT LoadPart(const ConstRCPtr<LVisualPartDescriptor>& part) override {
        shown = part;
        return 0;
    }
    ORVORESULT CreatePartDescriptor(ConstRCPtr<LVisualPartDescriptor>& part) override {
        part = shown;
        return 0;
    }
    ORVORESULT SetHidden(bool hide) override {
        hidden = hide;
        return 0;
    }
    // The user picks another part.
    void Pick(const ConstRCPtr<LVisualPartDescriptor>& part) {
        shown = part;
        // Announcing the change is what makes the look panel rebuild from the newly shown part.
        Distribute(LNotification::Create(NID_VALUE_CHANGE));
    }
    ConstRCPtr<LVisualPartDescriptor> shown;
    bool hidden = false;
};

// Stands in for the list editor. GetNonClientList gives null only when an override is allowed but
// switched off, which means the entry inherits the list; in every other case it returns the loaded
// list.
class StandInListEditor : public LPanel, public INonClientListEditor {
public:
    using LPanel::LPanel;
    ORVORESULT LoadNonClientList(const RCPtr<LNonClientList>& list, bool allowed, bool on) override {
        edited = list;
        overrideAllowed = allowed;
        overrideOn = on;
        return 0;
    }
    ORVORESULT GetNonClientList(RCPtr<LNonClientList>& list) override {
        list = overrideAllowed && !overrideOn ? RCPtr<LNonClientList>() : edited;
        return 0;
    }
    RCPtr<LNonClientList> edited;
    bool overrideAllowed = false;
    bool overrideOn = false;
};

// Stands in for the font editor. It records the font and the application font, ignores the parent
// and flag, and applies by returning the shown descriptor unchanged with no inheritance.
class StandInFontEditor : public LPanel, public IFontEditor {
public:
    using LPanel::LPanel;
    ORVORESULT LoadFontDescriptor(const RCPtr<LFontDescriptor>& font, const RCPtr<LFontDescriptor>& appFont,
                                  const RCPtr<LFontDescriptor>&, bool) override {
        shown = font;
        inheritedFrom = appFont;
        return 0;
    }
    ORVORESULT ApplyToFontDescriptor(RCPtr<LFontDescriptor>& font, bool& inherits) override {
        font = shown;
        inherits = false;
        return 0;
    }
    RCPtr<LFontDescriptor> shown;
    RCPtr<LFontDescriptor> inheritedFrom;
};

// The colour selector skin plus the look panel's sections, named as the panel binds them.
class LookPanelSkin : public ColorPanelSkin {
public:
    // Builds the nested section skins under "Test.Look." names; Make registers the classes that
    // make them. The client area holds a header, a foldable position section and the part editor.
    // The text section holds a header and a foldable field section.
    LookPanelSkin() {
        skin.AddControlSkin("Test.Look.ListEditor", "Default", {"plain"});
        skin.AddControlSkin("Test.Look.FontEditor", "Default", {"plain"});
        // The part header's label carries LABEL_CLIENT_AREA_DEFINITION, which the binding test
        // expects to read "Client Area".
        skin.AddControlSkin("Test.Look.PartHeader", "Default", {"plain"},
                            Json::array({Labelled("labelPart")}));
        skin.AddControlSkin("Test.Look.PartEditor", "Default", {"plain"},
                            Json::array({KitControl("panelHeader", "Test.Look.PartHeader", "Default",
                                                    KitLayout(0, 0, 100, 20))}));
        skin.AddControlSkin("Test.Look.ClientHeader", "Default", {"plain"},
                            Json::array({Button("buttonOverrideClientAreaDefinition", 0)}));
        skin.AddControlSkin("Test.Look.EditPosition", "Default", {"plain"},
                            Json::array({UpDown("numericUpDownClientOffsetTop", 0, 0),
                                         UpDown("numericUpDownClientOffsetLeft", 80, 0),
                                         UpDown("numericUpDownClientOffsetBottom", 160, 0),
                                         UpDown("numericUpDownClientOffsetRight", 240, 0)}));
        skin.AddControlSkin("Test.Look.ClientPosition", "Default", {"plain"},
                            Json::array({KitControl("panelEditPosition", "Test.Look.EditPosition", "Default",
                                                    KitLayout(0, 0, 320, 20))}));
        skin.AddControlSkin(
            "Test.Look.ClientArea", "Default", {"plain"},
            Json::array({KitControl("panelHeader", "Test.Look.ClientHeader", "Default", KitLayout(0, 0, 100, 20)),
                         Section("panelClientPosition", "Test.Look.ClientPosition", 0, 20, 320, 20),
                         KitControl("panelPart", "Test.Look.PartEditor", "Default", KitLayout(0, 40, 100, 20))}));
        skin.AddControlSkin("Test.Look.TextHeader", "Default", {"plain"},
                            Json::array({Button("buttonIsEnabled", 0), Button("buttonCopyToAllOtherLooks", 30),
                                         Button("buttonOverrideTextDescriptor", 60)}));
        skin.AddControlSkin("Test.Look.Edge", "Default", {"plain"},
                            Json::array({UpDown("numericUpDownAbsSize", 0, 0),
                                         UpDown("numericUpDownRelativeSize", 80, 0)}));
        // The colour selector, the font editor, four edge panels of two boxes each at y 100 to
        // 160, and the two alignment boxes at y 180.
        skin.AddControlSkin(
            "Test.Look.TextEdit", "Default", {"plain"},
            Json::array({Selector("colorSelectorPanelFontPartColorizor", 0, 0),
                         KitControl("font", "Test.Look.FontEditor", "Default", KitLayout(0, 72, 100, 20)),
                         Edge("relativeAbsolutePanelTextTop", 100), Edge("relativeAbsolutePanelTextLeft", 120),
                         Edge("relativeAbsolutePanelTextBottom", 140), Edge("relativeAbsolutePanelTextRight", 160),
                         UpDown("numericUpDownHAlignment", 0, 180), UpDown("numericUpDownVAlignment", 80, 180)}));
        skin.AddControlSkin(
            "Test.Look.TextSection", "Default", {"plain"},
            Json::array({KitControl("panelHeader", "Test.Look.TextHeader", "Default", KitLayout(0, 0, 100, 20)),
                         Section("panelEditTextDescriptor", "Test.Look.TextEdit", 0, 20, 330, 200)}));
        // The framework class's own skin, holding the three sections under the names the panel
        // binds.
        skin.AddControlSkin(
            "Framework.ControlEditorDialog.LookEditorPanel", "Default", {"plain"},
            Json::array({KitControl("panelClientAreaDefinition", "Test.Look.ClientArea", "Default",
                                    KitLayout(0, 0, 330, 60)),
                         KitControl("panelNonClientList", "Test.Look.ListEditor", "Default", KitLayout(0, 60, 100, 20)),
                         KitControl("panelTextDescriptor", "Test.Look.TextSection", "Default",
                                    KitLayout(0, 80, 330, 220))}));
    }

    // A look panel whose text fields lack the font editor.
    void AddBrokenPanel() {
        // Only the colour selector is given, so the edges and alignment boxes are missing along
        // with the font editor, and the field section is a plain control here, not a Section.
        Json fields = Json::array({Selector("colorSelectorPanelFontPartColorizor", 0, 0)});
        skin.AddControlSkin("Test.Look.BrokenTextEdit", "Default", {"plain"}, fields);
        skin.AddControlSkin(
            "Test.Look.BrokenTextSection", "Default", {"plain"},
            Json::array({KitControl("panelHeader", "Test.Look.TextHeader", "Default", KitLayout(0, 0, 100, 20)),
                         KitControl("panelEditTextDescriptor", "Test.Look.BrokenTextEdit", "Default",
                                    KitLayout(0, 20, 330, 100))}));
        skin.AddControlSkin(
            "Test.Look.Broken", "Default", {"plain"},
            Json::array({KitControl("panelClientAreaDefinition", "Test.Look.ClientArea", "Default",
                                    KitLayout(0, 0, 330, 60)),
                         KitControl("panelNonClientList", "Test.Look.ListEditor", "Default", KitLayout(0, 60, 100, 20)),
                         KitControl("panelTextDescriptor", "Test.Look.BrokenTextSection", "Default",
                                    KitLayout(0, 80, 330, 220))}));
        // Stored so that Make adds it as a third top-level control; it stays null unless this
        // method is called.
        extra = KitControl("broken", "Test.Look.Broken", "Default", KitLayout(0, 0, 330, 300));
    }

    // Registers the test classes before the base Make builds the controls.
    RCPtr<LPanel> Make(ControlKit& kit) {
        kit.Register(u"Test.Look.BrokenTextEdit", &LControl::Create<LPanel>);
        kit.Register(u"Test.Look.BrokenTextSection", &LControl::Create<LPanel>);
        // The broken panel is made by the real look panel class, so only its skin differs from
        // base and over.
        kit.Register(u"Test.Look.Broken", &LControl::Create<LLookEditPanel>);
        for (const char16_t* section : {u"Test.Look.PartHeader", u"Test.Look.ClientHeader", u"Test.Look.EditPosition",
                                        u"Test.Look.ClientPosition", u"Test.Look.ClientArea", u"Test.Look.TextHeader",
                                        u"Test.Look.Edge", u"Test.Look.TextEdit", u"Test.Look.TextSection"}) {
            kit.Register(section, &LControl::Create<LPanel>);
        }
        kit.Register(u"Test.Look.PartEditor", &LControl::Create<StandInPartEditor>);
        kit.Register(u"Test.Look.ListEditor", &LControl::Create<StandInListEditor>);
        kit.Register(u"Test.Look.FontEditor", &LControl::Create<StandInFontEditor>);
        const char* look = "Framework.ControlEditorDialog.LookEditorPanel";
        // "base" and "over" are two identical look panels; the tests use one per loading mode.
        Json panels = Json::array({KitControl("base", look, "Default", KitLayout(0, 0, 330, 300)),
                                   KitControl("over", look, "Default", KitLayout(0, 0, 330, 300))});
        if (!extra.is_null()) {
            panels.push_back(extra);
        }
        // Returns what the base Make returns; the fixture keeps it as main, and the broken-panel
        // test only checks that it is non-null.
        return ColorPanelSkin::Make(kit, panels);
    }

private:
    Json extra;

    static Json UpDown(const char* name, int x, int y) {
        return KitControl(name, "Framework.NumericUpDown", "Default", KitLayout(x, y, 76, 20));
    }
    static Json Button(const char* name, int x) {
        return KitControl(name, "Framework.Button", "Default", KitLayout(x, 0, 20, 20));
    }
    static Json Edge(const char* name, int y) {
        return KitControl(name, "Test.Look.Edge", "Default", KitLayout(0, y, 160, 20));
    }
    static Json Labelled(const char* name) {
        Json label = KitControl(name, "Framework.Label", "Default", KitLayout(0, 0, 80, 20));
        label["stringTable"] = KitStrings({{"LABEL_CLIENT_AREA_DEFINITION", "Client Area"}});
        return label;
    }
};

// One look panel's children, reached by their paths.
struct LookPanelView {
    // Resolves every child by its full path. A missing child leaves its pointer null, and tests
    // assert on the pointers they use.
    LookPanelView(const ControlKit& kit, const std::u16string& name) {
        panel = kit.Find<LLookEditPanel>(name);
        const std::u16string client = name + u"/panelClientAreaDefinition/";
        const std::u16string text = name + u"/panelTextDescriptor/";
        const std::u16string fields = text + u"panelEditTextDescriptor/";
        part = kit.Find<StandInPartEditor>(client + u"panelPart");
        caption = kit.Find(client + u"panelPart/panelHeader/labelPart");
        list = kit.Find<StandInListEditor>(name + u"/panelNonClientList");
        font = kit.Find<StandInFontEditor>(fields + u"font");
        colour = kit.Find<LColorizerColorSelectorPanel>(fields + u"colorSelectorPanelFontPartColorizor");
        overrideClient = kit.Find<LButton>(client + u"panelHeader/buttonOverrideClientAreaDefinition");
        overrideText = kit.Find<LButton>(text + u"panelHeader/buttonOverrideTextDescriptor");
        hasText = kit.Find<LButton>(text + u"panelHeader/buttonIsEnabled");
        copy = kit.Find<LButton>(text + u"panelHeader/buttonCopyToAllOtherLooks");
        const std::u16string position = client + u"panelClientPosition/panelEditPosition/numericUpDownClientOffset";
        for (const char16_t* edge : {u"Top", u"Left", u"Bottom", u"Right"}) {
            clientOffsets.push_back(kit.Find<LNumericUpDown>(position + edge));
        }
        // Edges run in the outer loop, so abs sits at index 2×edge and relative at 2×edge+1. For
        // example, index 1 is the top relative box, and index 8 is the horizontal alignment after
        // the 8 edge boxes.
        for (const char16_t* edge : {u"Top", u"Left", u"Bottom", u"Right"}) {
            for (const char16_t* kind : {u"/numericUpDownAbsSize", u"/numericUpDownRelativeSize"}) {
                textFields.push_back(kit.Find<LNumericUpDown>(fields + u"relativeAbsolutePanelText" + edge + kind));
            }
        }
        textFields.push_back(kit.Find<LNumericUpDown>(fields + u"numericUpDownHAlignment"));
        textFields.push_back(kit.Find<LNumericUpDown>(fields + u"numericUpDownVAlignment"));
    }

    static double Real(const RCPtr<LNumericUpDown>& box) { return box->NormalizedToRealValue(box->GetValue()); }
    std::vector<double> TextValues() const {
        std::vector<double> values;
        for (const RCPtr<LNumericUpDown>& box : textFields) {
            values.push_back(Real(box));
        }
        return values;
    }
    // A new entry on the given definition, filled by the panel; a non-zero result is recorded as a
    // test failure.
    RCPtr<LLookDescriptor> Applied(const RCPtr<LLookDescriptorBase>& base) const {
        RCPtr<LLookDescriptor> entry = LLookDescriptor::Create(base);
        EXPECT_EQ(panel->ApplyToLookDescriptor(entry), 0);
        return entry;
    }

    RCPtr<LLookEditPanel> panel;
    RCPtr<StandInPartEditor> part;
    RCPtr<LControl> caption;
    RCPtr<StandInListEditor> list;
    RCPtr<StandInFontEditor> font;
    RCPtr<LColorizerColorSelectorPanel> colour;
    RCPtr<LButton> overrideClient, overrideText, hasText, copy;
    std::vector<RCPtr<LNumericUpDown>> clientOffsets;  // top, left, bottom, right
    std::vector<RCPtr<LNumericUpDown>> textFields;     // abs, rel per edge (top, left, bottom, right), h, v
};

// The number boxes keep normalised values, so the real values read back may differ in the last bits.
void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        // A tolerance of 1e-9 absorbs the rounding from normalising.
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "field " << i;
    }
}

// An 8 by 8 solid part; the text override test expects a rebuilt text part to be 4 by 4 instead.
ConstRCPtr<LVisualPartDescriptor> ColourPart(const ColorF& colour) {
    return LVisualPartDescriptor::CreateColorPart(LColorizer::Create(colour, COLORIZER_SOLID, ColorF(0, 0, 0, 0), 0, 0,
                                                                     0, 0),
                                                  8, 8, 0, 1.0f, NamedRect());
}

RCPtr<LDockedPart> Client(const ColorF& colour, int32_t inset) {
    // Bottom and right insets are negated, which fits their -9999 to 0 range. Inset 1, for
    // example, shows top 1 and bottom -1.
    return LDockedPart::Create(ColourPart(colour), DockingRecord::ClientPart(inset, inset, -inset, -inset));
}

// A list of one client part with no inset.
RCPtr<LNonClientList> List(const ColorF& colour) {
    LRCPtrArray<LDockedPart> parts;
    parts.Add(Client(colour, 0));
    return LNonClientList::Create(parts);
}

// These values are the ones expected back in order as {3, 0.25, 4, 0.5, -5, 0.75, -6, 1, 0.5,
// 0.25}.
RCPtr<LLookTextDescriptor> Text(const ColorF& colour) {
    TextLayoutRecord layout;
    layout.topAbs = 3;
    layout.topRel = 0.25f;
    layout.leftAbs = 4;
    layout.leftRel = 0.5f;
    layout.bottomAbs = -5;
    layout.bottomRel = 0.75f;
    layout.rightAbs = -6;
    layout.rightRel = 1.0f;
    layout.xAlignment = 0.5f;
    layout.yAlignment = 0.25f;
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    font->family = WString(u"Serif");
    return RCPtr<LLookTextDescriptor>(new LLookTextDescriptor(layout, ColourPart(colour), font));
}

// Members are built in declaration order, so the views look up controls only after main has made
// them. The constructor body, which starts listening, runs after every member exists.
class LookEditPanelTest : public ::testing::Test {
protected:
    LookEditPanelTest() {
        // Only over is watched for copy requests; both panels are watched for value changes.
        recorder->Listen(ConstRCPtr<LNotificationDistributor>(over.panel), NID_VALUE_CHANGE);
        recorder->Listen(ConstRCPtr<LNotificationDistributor>(over.panel), NID_COPY_TEXT_DESCRIPTOR_REQ);
        recorder->Listen(ConstRCPtr<LNotificationDistributor>(base.panel), NID_VALUE_CHANGE);
    }
    ~LookEditPanelTest() override { recorder->UnregisterAllNotifications(); }

    ControlKit kit;
    LookPanelSkin skin;
    RCPtr<LPanel> main = skin.Make(kit);
    LookPanelView base{kit, u"base"};
    LookPanelView over{kit, u"over"};
    RCPtr<KitRecorder> recorder = KitRecorder::Make();
    RCPtr<LFontDescriptor> controlFont = LFontDescriptor::Create();

    const ColorF red{1, 0, 0, 1};
    const ColorF green{0, 1, 0, 1};
    const ColorF blue{0, 0, 1, 1};
    // The definition every test loads from: red client part with inset 1, red list and red text.
    RCPtr<LLookDescriptorBase> definition =
        LLookDescriptorBase::Create(Client(red, 1), List(red), Text(red));
};

TEST_F(LookEditPanelTest, BindsItsSectionsAndSetsUpTheFields) {
    ASSERT_TRUE(base.panel && over.panel);
    ASSERT_TRUE(base.part && base.font && base.copy);
    EXPECT_TRUE(base.caption->GetText() == u"Client Area") << base.caption->GetText().ToUTF8().GetString();
    // Client offsets: top and left 0 to 9999, bottom and right -9999 to 0.
    const double limits[][2] = {{0, 9999}, {0, 9999}, {-9999, 0}, {-9999, 0}};
    for (size_t i = 0; i < 4; ++i) {
        // Both values lie outside every offset range, so each box reads back its own limit.
        base.clientOffsets[i]->SetRealValue(-20000);
        EXPECT_EQ(LookPanelView::Real(base.clientOffsets[i]), limits[i][0]) << i;
        base.clientOffsets[i]->SetRealValue(20000);
        EXPECT_EQ(LookPanelView::Real(base.clientOffsets[i]), limits[i][1]) << i;
    }
    // Relative text offsets -1 to 1; alignments 0 to 1 stepping by 0.005.
    base.textFields[1]->SetRealValue(-3);
    EXPECT_EQ(LookPanelView::Real(base.textFields[1]), -1.0);
    base.textFields[8]->SetRealValue(2);
    EXPECT_EQ(LookPanelView::Real(base.textFields[8]), 1.0);
    EXPECT_DOUBLE_EQ(base.textFields[8]->step, 0.005);
}

// In definition mode the entry's green override with inset 2 is ignored: the panel shows and
// rebuilds the definition itself, both override buttons read on, and nothing is announced.
TEST_F(LookEditPanelTest, DefinitionLoadsQuietlyAndBuildsTheSameLook) {
    RCPtr<LLookDescriptor> entry = LLookDescriptor::Create(definition);
    entry->SetOverrides(Client(green, 2), nullptr, EmptyLookTextDescriptor());
    ASSERT_EQ(base.panel->LoadLook(entry, false, controlFont), 0);

    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE), 0);
    EXPECT_TRUE(base.overrideClient->IsOn() && base.overrideText->IsOn());
    EXPECT_TRUE(base.hasText->IsOn());
    EXPECT_EQ(base.part->shown, definition->GetClientPart()->GetVisualPart());
    EXPECT_EQ(base.list->edited, definition->GetNonClientList());
    EXPECT_FALSE(base.list->overrideAllowed);
    // The inset shown is the definition's 1, not the override's 2.
    EXPECT_EQ(LookPanelView::Real(base.clientOffsets[0]), 1);
    EXPECT_EQ(LookPanelView::Real(base.clientOffsets[2]), -1);
    ExpectValues(base.TextValues(), {3, 0.25, 4, 0.5, -5, 0.75, -6, 1, 0.5, 0.25});
    ColorF shown(0, 0, 0, 0);
    base.colour->GetColor(shown);
    EXPECT_EQ(shown, red);
    // The font editor works on a copy and inherits from the control's font.
    ASSERT_TRUE(base.font->shown);
    EXPECT_NE(base.font->shown.Get(), definition->GetTextDescriptor()->fontDescriptor.Get());
    EXPECT_TRUE(base.font->shown->family == u"Serif");
    EXPECT_EQ(base.font->inheritedFrom, controlFont);

    RCPtr<LLookDescriptor> built;
    ASSERT_EQ(base.panel->CreateLookDescriptor(built), 0);
    ASSERT_TRUE(built);
    // The rebuilt look is the definition object itself, carrying no overrides.
    EXPECT_EQ(built->GetLook(), definition);
    EXPECT_FALSE(built->GetClientPart() || built->GetNonClientList() || built->GetTextDescriptor());
}

// A null entry is accepted in both modes and shows the default text box: abs 2, 2, -2, -2,
// relative 0, 0, 1, 1, and both alignments 0.
TEST_F(LookEditPanelTest, EmptyLoadShowsTheDefaultTextBox) {
    for (LookPanelView* view : {&base, &over}) {
        ASSERT_EQ(view->panel->LoadLook(nullptr, view == &over, controlFont), 0);
        EXPECT_FALSE(view->hasText->IsOn());
        EXPECT_FALSE(view->part->shown);
        EXPECT_FALSE(view->list->edited);
        ExpectValues(view->TextValues(), {2, 0, 2, 0, -2, 1, -2, 1, 0, 0});
        ASSERT_TRUE(view->font->shown);
        EXPECT_TRUE(view->font->shown->IsDefault());
    }
    // Nothing to build a definition from: the caller's reference is left alone.
    RCPtr<LLookDescriptor> kept = LLookDescriptor::Create(definition);
    RCPtr<LLookDescriptor> out = kept;
    // E_FAIL here leaves out pointing at kept.
    EXPECT_EQ(base.panel->CreateLookDescriptor(out), E_FAIL);
    EXPECT_EQ(out, kept);
}

TEST_F(LookEditPanelTest, OverridesLoadAndApplyBackUnchanged) {
    struct Case {
        const char* name;
        RCPtr<LDockedPart> client;
        RCPtr<LNonClientList> list;
        RCPtr<LLookTextDescriptor> text;
    };
    // EmptyLookTextDescriptor is an explicit "no text", distinct from null, which means the entry
    // inherits the text.
    const Case cases[] = {
        {"none", nullptr, nullptr, nullptr},
        {"list only", nullptr, List(blue), nullptr},
        {"client only", Client(green, 3), nullptr, nullptr},
        {"explicitly no text", nullptr, nullptr, EmptyLookTextDescriptor()},
        {"all three", Client(green, 4), List(green), Text(blue)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RCPtr<LLookDescriptor> entry = LLookDescriptor::Create(definition);
        entry->SetOverrides(c.client, c.list, c.text);
        ASSERT_EQ(over.panel->LoadLook(entry, true, controlFont), 0);

        EXPECT_EQ(over.overrideClient->IsOn(), static_cast<bool>(c.client));
        EXPECT_EQ(over.overrideText->IsOn(), static_cast<bool>(c.text));
        EXPECT_TRUE(over.list->overrideAllowed);
        EXPECT_EQ(over.list->overrideOn, static_cast<bool>(c.list));
        // The values in effect are shown: the override, else the definition's.
        EXPECT_EQ(over.list->edited, c.list ? c.list : definition->GetNonClientList());
        EXPECT_EQ(over.part->shown, (c.client ? c.client : definition->GetClientPart())->GetVisualPart());
        // The text switch is hidden when the text is inherited, and off only for the explicit
        // empty marker.
        EXPECT_EQ(over.hasText->IsOn(), c.text != EmptyLookTextDescriptor());
        EXPECT_EQ(over.hasText->IsDisplayed(false), static_cast<bool>(c.text));

        // Applying without edits gives back exactly the pointers that were loaded.
        RCPtr<LLookDescriptor> applied = over.Applied(definition);
        EXPECT_EQ(applied->GetClientPart(), c.client);
        EXPECT_EQ(applied->GetNonClientList(), c.list);
        EXPECT_EQ(applied->GetTextDescriptor(), c.text);
    }
    // None of the five loads is announced.
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE), 0);
}

TEST_F(LookEditPanelTest, TextSwitchesRebuildTheTextOverride) {
    ASSERT_EQ(over.panel->LoadLook(LLookDescriptor::Create(definition), true, controlFont), 0);
    // The copy button is shown only while the text is overridden.
    EXPECT_FALSE(over.copy->IsDisplayed(false));

    // Overriding the text while the definition has text builds the panel's own copy of it.
    over.overrideText->SetOn(true);
    // A single announcement for the switch, even though the panel rebuilds the whole text
    // descriptor from the definition's values.
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE), 1);
    EXPECT_TRUE(over.copy->IsDisplayed(false));
    RCPtr<LLookTextDescriptor> text = over.Applied(definition)->GetTextDescriptor();
    ASSERT_TRUE(text);
    EXPECT_NE(text, definition->GetTextDescriptor());
    EXPECT_EQ(text->textLayout.rightAbs, -6);
    EXPECT_FLOAT_EQ(text->textLayout.bottomRel, 0.75f);
    EXPECT_TRUE(text->fontDescriptor->family == u"Serif");
    // Its part: a 4 by 4 stretched solid part of the chosen colour at full alpha.
    ASSERT_TRUE(text->part && text->part->GetColorizer());
    EXPECT_EQ(text->part->GetColorizer()->GetColor(), red);
    EXPECT_EQ(text->part->GetColorizer()->GetType(), COLORIZER_SOLID);
    EXPECT_EQ(text->part->GetWidth(), 4);
    EXPECT_EQ(text->part->GetHeight(), 4);
    EXPECT_EQ(text->part->GetResizeType(), 0);
    EXPECT_EQ(text->part->GetAlphaModifier(), 1.0f);

    over.colour->SetColor(green);
    // For example, 7.5 is applied as an absolute top of 8.
    over.textFields[0]->SetRealValue(7.5);  // halves go away from zero
    text = over.Applied(definition)->GetTextDescriptor();
    EXPECT_EQ(text->part->GetColorizer()->GetColor(), green);
    // The colour and offset edits show up in the next Apply without any further announcement being
    // checked.
    EXPECT_EQ(text->textLayout.topAbs, 8);

    // Text switched off: explicitly none, which loads again as override on, text off.
    over.hasText->SetOn(false);
    EXPECT_FALSE(over.copy->IsDisplayed(false));
    RCPtr<LLookDescriptor> entry = over.Applied(definition);
    EXPECT_EQ(entry->GetTextDescriptor(), EmptyLookTextDescriptor());
    ASSERT_EQ(over.panel->LoadLook(entry, true, controlFont), 0);
    EXPECT_TRUE(over.overrideText->IsOn());
    EXPECT_FALSE(over.hasText->IsOn());

    // Override off: the entry inherits again.
    const int before = recorder->Count(NID_VALUE_CHANGE);
    over.overrideText->SetOn(false);
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE), before + 1);
    EXPECT_FALSE(over.Applied(definition)->GetTextDescriptor());
    EXPECT_FALSE(over.hasText->IsDisplayed(false));
}

TEST_F(LookEditPanelTest, ClientOverrideFollowsTheButtonAndTheEmbeddedEditors) {
    ASSERT_EQ(over.panel->LoadLook(LLookDescriptor::Create(definition), true, controlFont), 0);
    // The part editor stays hidden while the client area is inherited.
    EXPECT_TRUE(over.part->hidden);

    // The switch alone rebuilds and announces: the entry overrides its client area with what the editor shows.
    over.overrideClient->SetOn(true);
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE), 1);
    EXPECT_FALSE(over.part->hidden);
    EXPECT_TRUE(over.Applied(definition)->GetClientPart());
    over.part->Pick(ColourPart(blue));
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE), 2);
    RCPtr<LDockedPart> client = over.Applied(definition)->GetClientPart();
    ASSERT_TRUE(client);
    EXPECT_EQ(client->GetVisualPart(), ColourPart(blue));
    // Only the visual part is replaced; the docking record keeps the definition's inset of 1.
    EXPECT_EQ(client->GetRecord(), DockingRecord::ClientPart(1, 1, -1, -1));

    // A list chosen in the list editor becomes the list override.
    RCPtr<LNonClientList> chosen = List(green);
    // Loading with override allowed and on, then announcing, acts as if the user chose the list in
    // the editor.
    over.list->LoadNonClientList(chosen, true, true);
    over.list->Distribute(LNotification::Create(NID_VALUE_CHANGE));
    EXPECT_EQ(over.Applied(definition)->GetNonClientList(), chosen);

    // Switching the client override off drops it at once from what is applied.
    over.overrideClient->SetOn(false);
    EXPECT_TRUE(over.part->hidden);
    EXPECT_FALSE(over.Applied(definition)->GetClientPart());
}

// The definition-mode panel only builds, and the override-mode panel only applies. Each call made
// in the wrong mode, and an apply into a null entry, returns E_INVALIDARG without touching its
// argument.
TEST_F(LookEditPanelTest, EachModeRefusesTheOthersResult) {
    ASSERT_EQ(base.panel->LoadLook(LLookDescriptor::Create(definition), false, controlFont), 0);
    ASSERT_EQ(over.panel->LoadLook(LLookDescriptor::Create(definition), true, controlFont), 0);
    RCPtr<LLookDescriptor> entry = LLookDescriptor::Create(definition);
    RCPtr<LLookDescriptor> out = entry;
    EXPECT_EQ(over.panel->CreateLookDescriptor(out), E_INVALIDARG);
    EXPECT_EQ(out, entry);
    entry->SetOverrides(Client(green, 2), nullptr, nullptr);
    EXPECT_EQ(base.panel->ApplyToLookDescriptor(entry), E_INVALIDARG);
    EXPECT_TRUE(entry->GetClientPart());
    EXPECT_EQ(over.panel->ApplyToLookDescriptor(nullptr), E_INVALIDARG);
}

TEST_F(LookEditPanelTest, CopyButtonRequestsTheTextForEveryLook) {
    ASSERT_EQ(over.panel->LoadLook(LLookDescriptor::Create(definition), true, controlFont), 0);
    // A click on the copy button raises only the copy request; it is not counted as a value
    // change.
    over.copy->Distribute(LNotification::Create(NID_LEFT_CLICK));
    EXPECT_EQ(recorder->Count(NID_COPY_TEXT_DESCRIPTOR_REQ), 1);
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE), 0);
}

// The broken panel's Initialize reports E_FAIL. Loading a null entry still returns 0, and applying
// returns E_INVALIDARG even with a full entry.
TEST(LookEditPanelSkinTest, MissingChildFailsInitializeAndLeavesThePanelInert) {
    ControlKit kit;
    LookPanelSkin skin;
    skin.AddBrokenPanel();
    ASSERT_TRUE(skin.Make(kit));
    RCPtr<LLookEditPanel> broken = kit.Find<LLookEditPanel>(u"broken");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->Initialize(), E_FAIL);
    EXPECT_EQ(broken->LoadLook(nullptr, true, LFontDescriptor::Create()), 0);
    EXPECT_EQ(broken->ApplyToLookDescriptor(LLookDescriptor::Create(
                  LLookDescriptorBase::Create(Client(ColorF(1, 1, 1, 1), 0), nullptr, nullptr))),
              E_INVALIDARG);
}

}  // namespace
}  // namespace Orvo

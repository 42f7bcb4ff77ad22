// LSizeOrPositionPanel made by the framework's registrations under its three skin classes: the reference
// rows of a child and a top-level control, values loaded and read back (absolute parts rounded), the
// sibling-dimension buttons and their folding container, the mode rule, and what the owner hears.
#include <gtest/gtest.h>

#include "ControlBase/ControlNotifications.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/NumericUpDown.h"
#include "Controls/SkinEditor/SizeOrPositionPanel.h"
#include "FontAndLayoutPanelSkin.h"

namespace Orvo {
namespace {

using Testing::ControlKit;
using Testing::FontAndLayoutPanelSkin;
using Testing::KitRecorder;

constexpr int32_t kVertical = 1;

// Copies the names in order into a StringArray, keeping duplicates.
StringArray Names(std::initializer_list<const char16_t*> names) {
    StringArray array;
    for (const char16_t* name : names) {
        array.Add(WString(name));
    }
    return array;
}

// knob appears twice, so tests can see duplicate siblings listed twice and which row a repeated
// name selects.
const StringArray kSiblings = Names({u"knob", u"label", u"knob"});

class CoordinateWindow {
public:
    // Builds one panel of the given skin class, and children that a class lacks stay null. The
    // reference combo has one of two names, so the size name is tried when the position name is
    // missing.
    explicit CoordinateWindow(const char* className) {
        skin.Make(kit, Json::array({FontAndLayoutPanelSkin::Panel("coordinate", className)}));
        panel = kit.Find<LSizeOrPositionPanel>(u"coordinate");
        if (!panel) {
            return;
        }
        combo = kit.Find<LComboBox>(u"coordinate/comboBoxPositionToControl");
        if (!combo) {
            combo = kit.Find<LComboBox>(u"coordinate/comboBoxSizeToControl");
        }
        absolute = kit.Find<LNumericUpDown>(u"coordinate/relativeAbsolutePanel/numericUpDownAbsSize");
        relative = kit.Find<LNumericUpDown>(u"coordinate/relativeAbsolutePanel/numericUpDownRelativeSize");
        docked = kit.Find<LButton>(u"coordinate/buttonIsDocked");
        anchor = kit.Find<LNumericUpDown>(u"coordinate/numericUpDownAnchor");
        dimensions = kit.Find(u"coordinate/sizeToSibTypePanel");
        toLayout = kit.Find<LButton>(u"coordinate/sizeToSibTypePanel/toSibLayout");
        toWidth = kit.Find<LButton>(u"coordinate/sizeToSibTypePanel/toSibWidth");
        toHeight = kit.Find<LButton>(u"coordinate/sizeToSibTypePanel/toSibHeight");
        recorder->Listen(ConstRCPtr<LNotificationDistributor>(panel), NID_VALUE_CHANGE);
    }
    ~CoordinateWindow() { recorder->UnregisterAllNotifications(); }
    CoordinateWindow(const CoordinateWindow&) = delete;
    CoordinateWindow& operator=(const CoordinateWindow&) = delete;

    // Returns the texts of the combo's list rows in order, read through its list box.
    std::vector<std::u16string> Rows() const {
        std::vector<std::u16string> rows;
        for (int32_t i = 0; i < combo->GetItemCount(); ++i) {
            rows.emplace_back(combo->GetListBox()->GetItemText(i).View());
        }
        return rows;
    }
    int Announced() const { return recorder->Count(NID_VALUE_CHANGE); }
    // +1 unfolding, -1 folding, 0 neither.
    int DimensionsMotion() const {
        return dimensions->IsExpanding(kVertical) ? 1 : (dimensions->IsCollapsing(kVertical) ? -1 : 0);
    }

    ControlKit kit;
    FontAndLayoutPanelSkin skin;
    RCPtr<LSizeOrPositionPanel> panel;
    RCPtr<LComboBox> combo;
    RCPtr<LNumericUpDown> absolute, relative, anchor;
    RCPtr<LButton> docked, toLayout, toWidth, toHeight;
    RCPtr<LControl> dimensions;
    RCPtr<KitRecorder> recorder = KitRecorder::Make();
};

// Two placements count as the same only when IsEqual holds and their docked flags also match.
bool Same(const LPositionPlacement& a, const LPositionPlacement& b) {
    return a.IsEqual(b) && a.docked == b.docked;
}

TEST(SizeOrPositionPanel, PositionRoundTripsWithReferenceRowsAndRounding) {
    // Each row gives the placement to load, whether the control is top-level, what GetPosition
    // must return and the combo text. Absolute offsets come back rounded: -2.6 to -3, 4.4 to 4 and
    // 7.7 to 8. A sibling name differing only in case (Label) or a kind with no row (7) falls back
    // to kind 0, and top-level loads read back undocked.
    const struct {
        const char* what;
        LPositionPlacement loaded;
        bool topLevel;
        LPositionPlacement expected;
        const char16_t* shown;
    } cases[] = {
        {"parent", {{0.5f, 0, WString(), 0.25f, 10.0}, true}, false, {{0.5f, 0, WString(), 0.25f, 10.0}, true},
         u"PARENT"},
        {"client, rounded", {{0.0f, 1, WString(), 0.0f, -2.6}, false}, false,
         {{0.0f, 1, WString(), 0.0f, -3.0}, false}, u"CLIENT"},
        {"sibling", {{1.0f, 2, WString(u"label"), 1.0f, 4.4}, false}, false,
         {{1.0f, 2, WString(u"label"), 1.0f, 4.0}, false}, u"label"},
        {"unknown sibling", {{0.0f, 2, WString(u"Label"), 0.0f, 0.0}, true}, false,
         {{0.0f, 0, WString(), 0.0f, 0.0}, true}, u"PARENT"},
        {"screen, docked ignored", {{0.5f, 0, WString(), 0.5f, 7.7}, true}, true,
         {{0.5f, 0, WString(), 0.5f, 8.0}, false}, u"SCREEN"},
        {"mouse position", {{0.0f, 2, WString(), 0.0f, 0.0}, false}, true,
         {{0.0f, 2, WString(u"MOUSE_POSITION"), 0.0f, 0.0}, false}, u"MOUSE_POSITION"},
        {"kind no row stands for", {{0.0f, 7, WString(), 0.0f, 0.0}, false}, true,
         {{0.0f, 0, WString(), 0.0f, 0.0}, false}, u"SCREEN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh window per case, so rows and announcement counts never carry over.
        CoordinateWindow window(FontAndLayoutPanelSkin::kPositionClass);
        ASSERT_TRUE(window.panel);
        EXPECT_EQ(window.panel->SetPosition(c.loaded, kSiblings, c.topLevel), 0);
        EXPECT_EQ(window.combo->GetText(), WString(c.shown));
        // The docked button is enabled only for a child and disabled for a top-level control.
        EXPECT_EQ(window.docked->IsEnabled(false), !c.topLevel);
        LPositionPlacement back{};
        EXPECT_EQ(window.panel->GetPosition(back), 0);
        EXPECT_TRUE(Same(back, c.expected)) << back.reference << " " << back.referenceName.ToUTF8().GetString() << " "
                                            << back.absOffset;
        // Loading announces nothing in any case.
        EXPECT_EQ(window.Announced(), 0);
    }
}

TEST(SizeOrPositionPanel, ReferenceRowsOfEachKindOfControl) {
    CoordinateWindow position(FontAndLayoutPanelSkin::kPositionClass);
    ASSERT_TRUE(position.panel);
    // Each Set call rebuilds the rows from the top-level flag and the siblings, duplicates
    // included.
    position.panel->SetPosition({{0.0f, 0, WString(), 0.0f, 0.0}, false}, kSiblings, false);
    EXPECT_EQ(position.Rows(), (std::vector<std::u16string>{u"PARENT", u"CLIENT", u"knob", u"label", u"knob"}));
    position.panel->SetPosition({{0.0f, 0, WString(), 0.0f, 0.0}, false}, kSiblings, true);
    EXPECT_EQ(position.Rows(), (std::vector<std::u16string>{u"SCREEN", u"ACTIVE_WINDOW", u"MOUSE_POSITION"}));

    CoordinateWindow size(FontAndLayoutPanelSkin::kSizeClass);
    ASSERT_TRUE(size.panel);
    size.panel->SetSize({0, WString(), 0.0f, 0.0}, kSiblings, false);
    EXPECT_EQ(size.Rows(), (std::vector<std::u16string>{u"PARENT", u"CLIENT", u"SELF", u"knob", u"label", u"knob"}));
    size.panel->SetSize({0, WString(), 0.0f, 0.0}, kSiblings, true);
    EXPECT_EQ(size.Rows(), (std::vector<std::u16string>{u"SCREEN", u"ACTIVE_WINDOW", u"SELF"}));
    // On the same window, SetSizeToControl switches the combo to the limit rows.
    size.panel->SetSizeToControl({0, WString(), 0.0f, 0.0}, kSiblings);
    EXPECT_EQ(size.Rows(), (std::vector<std::u16string>{u"SELF", u"Children"}));
}

TEST(SizeOrPositionPanel, SizeRoundTripsThroughTheSiblingDimensionButtons) {
    // Each row also gives the expected folding of the sibling-dimension container: -1 for the SELF
    // kind and for a top-level screen reference, and 1 for sibling kinds 3, 4 and 5. Offsets are
    // rounded, 0.6 to 1 and -0.4 to 0. An unknown sibling name comes back as kind 0 with no name,
    // but its other values stay.
    const struct {
        const char* what;
        LSizePlacement loaded;
        bool topLevel;
        LSizePlacement expected;
        int motion;
    } cases[] = {
        {"self", {2, WString(), 1.0f, 0.6}, false, {2, WString(), 1.0f, 1.0}, -1},
        {"sibling along the axis", {3, WString(u"label"), 0.5f, -0.4}, false, {3, WString(u"label"), 0.5f, 0.0}, 1},
        {"sibling's width", {4, WString(u"knob"), 0.5f, 0.0}, false, {4, WString(u"knob"), 0.5f, 0.0}, 1},
        {"sibling's height", {5, WString(u"label"), 1.0f, 3.0}, false, {5, WString(u"label"), 1.0f, 3.0}, 1},
        {"unknown sibling", {5, WString(u"none"), 1.0f, 3.0}, false, {0, WString(), 1.0f, 3.0}, 1},
        {"screen", {0, WString(), 0.5f, 0.0}, true, {0, WString(), 0.5f, 0.0}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CoordinateWindow window(FontAndLayoutPanelSkin::kSizeClass);
        ASSERT_TRUE(window.panel);
        window.toLayout->SetOn(false);  // as a radio group would leave it when width or height is chosen
        EXPECT_EQ(window.panel->SetSize(c.loaded, kSiblings, c.topLevel), 0);
        // Kinds 4 and 5 still read back after toLayout was switched off, so loading itself must
        // set the sibling-dimension buttons.
        EXPECT_EQ(window.DimensionsMotion(), c.motion);
        LSizePlacement back{};
        EXPECT_EQ(window.panel->GetSize(back), 0);
        EXPECT_TRUE(back.IsEqual(c.expected)) << back.reference << " " << back.referenceName.ToUTF8().GetString();
        EXPECT_EQ(window.Announced(), 0);
    }
}

TEST(SizeOrPositionPanel, ChoosingAReferenceFoldsOrUnfoldsTheSiblingDimensions) {
    CoordinateWindow window(FontAndLayoutPanelSkin::kSizeClass);
    ASSERT_TRUE(window.panel);
    // Starting on a sibling reference leaves the container unfolded, so the switch to SELF below
    // shows folding.
    window.panel->SetSize({3, WString(u"label"), 0.0f, 0.0}, kSiblings, false);
    window.combo->SetSelectedIndex(2);  // SELF
    EXPECT_EQ(window.DimensionsMotion(), -1);
    EXPECT_EQ(window.Announced(), 1);
    window.combo->SetSelectedIndex(4);  // a sibling
    EXPECT_EQ(window.DimensionsMotion(), 1);
    EXPECT_EQ(window.Announced(), 2);
    // Choosing the height button is one edit and gives one announcement.
    window.toHeight->SetOn(true);
    EXPECT_EQ(window.Announced(), 3);
    window.toHeight->SetOn(false);  // switching off alone announces nothing
    EXPECT_EQ(window.Announced(), 3);
}

TEST(SizeOrPositionPanel, SizeLimitShowsChildrenOnlyByThatName) {
    // Children is shown only with kind 1. With kind 0 the name is dropped, and a sibling name
    // under kind 1 falls back to SELF with kind 0. The absolute 12.7 rounds to 13.
    const struct {
        LSizeLimitPlacement loaded;
        const char16_t* shown;
        LSizeLimitPlacement expected;
    } cases[] = {
        {{0, WString(u"Children"), 0.0f, 12.7}, u"SELF", {0, WString(), 0.0f, 13.0}},
        {{1, WString(u"Children"), 1.0f, 0.0}, u"Children", {1, WString(u"Children"), 1.0f, 0.0}},
        {{1, WString(u"knob"), 1.0f, 0.0}, u"SELF", {0, WString(), 1.0f, 0.0}},
    };
    for (const auto& c : cases) {
        CoordinateWindow window(FontAndLayoutPanelSkin::kLimitClass);
        ASSERT_TRUE(window.panel);
        EXPECT_EQ(window.panel->SetSizeToControl(c.loaded, kSiblings), 0);
        EXPECT_EQ(window.combo->GetText(), WString(c.shown));
        LSizeLimitPlacement back{};
        EXPECT_EQ(window.panel->GetSizeToControl(back), 0);
        EXPECT_TRUE(back.IsEqual(c.expected)) << back.referenceName.ToUTF8().GetString() << " " << back.absOffset;
    }
}

// The position panel refuses size and limit calls while keeping its CLIENT row, its five rows and
// its absolute value of 9.
TEST(SizeOrPositionPanel, WrongModeFailsAndChangesNothing) {
    CoordinateWindow position(FontAndLayoutPanelSkin::kPositionClass);
    ASSERT_TRUE(position.panel);
    position.panel->SetPosition({{0.5f, 1, WString(), 0.5f, 9.0}, false}, kSiblings, false);
    EXPECT_EQ(position.panel->SetSize({2, WString(), 1.0f, 1.0}, kSiblings, false), E_FAIL);
    EXPECT_EQ(position.panel->SetSizeToControl({1, WString(u"Children"), 1.0f, 1.0}, kSiblings), E_FAIL);
    LSizePlacement size{};
    LSizeLimitPlacement limit{};
    EXPECT_EQ(position.panel->GetSize(size), E_FAIL);
    EXPECT_EQ(position.panel->GetSizeToControl(limit), E_FAIL);
    EXPECT_EQ(position.panel->GetMode(), LSizeOrPositionPanel::MODE_POSITION);
    EXPECT_EQ(position.combo->GetText(), WString(u"CLIENT"));
    EXPECT_EQ(position.Rows().size(), 5u);
    EXPECT_DOUBLE_EQ(position.absolute->NormalizedToRealValue(position.absolute->GetValue()), 9.0);

    // A size-class panel serves both size and limit calls, and the last Set decides which Get
    // succeeds.
    CoordinateWindow sized(FontAndLayoutPanelSkin::kSizeClass);
    ASSERT_TRUE(sized.panel);
    LPositionPlacement placement{};
    EXPECT_EQ(sized.panel->SetPosition(placement, kSiblings, false), E_FAIL);
    EXPECT_EQ(sized.panel->GetPosition(placement), E_FAIL);
    sized.panel->SetSizeToControl({1, WString(u"Children"), 1.0f, 1.0}, kSiblings);
    EXPECT_EQ(sized.panel->GetSize(size), E_FAIL);
    sized.panel->SetSize({2, WString(), 1.0f, 1.0}, kSiblings, false);
    EXPECT_EQ(sized.panel->GetSizeToControl(limit), E_FAIL);
    EXPECT_EQ(sized.panel->GetSize(size), 0);
}

TEST(SizeOrPositionPanel, UserEditsOfAPositionAnnounceOnce) {
    CoordinateWindow window(FontAndLayoutPanelSkin::kPositionClass);
    ASSERT_TRUE(window.panel);
    // The rows are PARENT, CLIENT, knob, label, knob, so knob selects index 4 and index 3 below is
    // label.
    window.panel->SetPosition({{0.0f, 2, WString(u"knob"), 0.0f, 0.0}, false}, kSiblings, false);
    EXPECT_EQ(window.combo->GetSelectedIndex(), 4);  // the last row of that name
    // Three user edits (docking, anchor and reference row) give one announcement each.
    window.docked->SetOn(true);
    window.anchor->SetRealValue(0.75);
    window.combo->SetSelectedIndex(3);
    EXPECT_EQ(window.Announced(), 3);
    LPositionPlacement back{};
    window.panel->GetPosition(back);
    EXPECT_FLOAT_EQ(back.anchor, 0.75f);
    EXPECT_TRUE(back.docked);
    EXPECT_EQ(back.referenceName, WString(u"label"));
}

}  // namespace
}  // namespace Orvo

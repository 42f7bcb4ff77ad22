// The condition word of a control and the notifications its changes send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlBase/Control.h"
#include "ControlBase/ControlConditionNotifications.h"
#include "OrvoFramework/ControlBase/NotificationRecorder.h"

namespace Orvo {
namespace {

using Testing::NotificationRecorder;
using Names = std::vector<std::u16string>;

// A created, displayed control whose condition sources a test sets directly, as input and focus would.
class ConditionProbe : public LControl {
public:
    // Gives the control a layout and a 20 by 10 rectangle and marks it created, so
    // UpdateConditions yields the enabled and displayed bits.
    ConditionProbe(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {
        layout = RCPtr<LLayoutDescriptor>(new LLayoutDescriptor());
        rect = {0, 0, 20, 10};
        created = true;
    }
    static RCPtr<ConditionProbe> Make(const RCPtr<LControl>& parent, const char16_t* name) {
        return RCPtr<ConditionProbe>(new ConditionProbe(parent, WString(name)));
    }

    // The source of one condition bit.
    bool& Source(int32_t bit) {
        // A bit not listed here falls to the right-drag source.
        switch (bit) {
            case CONDITION_HAS_FOCUS: return hasFocus;
            case CONDITION_CONTAINS_FOCUS: return containsFocus;
            case CONDITION_HOVER: return hover;
            case CONDITION_CAPTURE: return captured;
            case CONDITION_LEFT_DOWN: return leftDown;
            case CONDITION_MIDDLE_DOWN: return middleDown;
            case CONDITION_RIGHT_DOWN: return rightDown;
            case CONDITION_LEFT_DRAG: return leftDrag;
            case CONDITION_MIDDLE_DRAG: return middleDrag;
            default: return rightDrag;
        }
    }
    // A width of 0 makes the control not displayed, as the last test shows.
    void SetWidth(double width) { rect.width = width; }

    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override {
        seen.emplace_back(changed->previousConditions, changed->conditions);
    }

    // (previous, current) words as ProcessConditionChange saw them.
    std::vector<std::pair<int, int>> seen;
};

// Every condition notification, so a recorder listening to all of them shows the full sequence a
// change sends, in order.
constexpr const char16_t* kAllConditionNotifications[] = {
    NID_CONDITION_CHANGE,          NID_HAS_FOCUS_CONDITION_CHANGE,  NID_CONTAINS_FOCUS_CONDITION_CHANGE,
    NID_HOVER_CONDITION_CHANGE,    NID_CAPTURE_CONDITION_CHANGE,    NID_LEFT_DRAG_CONDITION_CHANGE,
    NID_MIDDLE_DRAG_CONDITION_CHANGE, NID_RIGHT_DRAG_CONDITION_CHANGE, NID_ENABLED_CONDITION_CHANGE,
    NID_VISIBLITY_CONDITION_CHANGE};

RCPtr<NotificationRecorder> ListenToConditions(const RCPtr<LControl>& control) {
    const RCPtr<NotificationRecorder> recorder = NotificationRecorder::Make();
    for (const char16_t* name : kAllConditionNotifications) {
        recorder->Listen(ConstRCPtr<LNotificationDistributor>(control), name);
    }
    return recorder;
}

// The word of a created, enabled, visible control with no input or focus source set.
constexpr int32_t kShown = LControl::CONDITION_ENABLED | LControl::CONDITION_DISPLAYED;

// bit picks the source to set; word is what that source adds to kShown, which may be more than one
// bit.
struct SourceCase {
    int32_t bit;
    const char16_t* notification;
    int32_t word;
};

class ConditionSources : public ::testing::TestWithParam<SourceCase> {};

TEST_P(ConditionSources, EachSourceSetsItsBitAndSendsItsNotification) {
    const SourceCase& sample = GetParam();
    const RCPtr<ConditionProbe> control = ConditionProbe::Make(nullptr, u"control");
    // The first update happens before listening, so only the change under test is recorded. That
    // first update still reaches ProcessConditionChange, which is why seen holds two pairs.
    control->UpdateConditions();
    const RCPtr<NotificationRecorder> recorder = ListenToConditions(control);

    control->Source(sample.bit) = true;
    control->UpdateConditions();
    EXPECT_EQ(control->GetConditionFlags(), kShown | sample.word);
    // The general notification comes before the specific one.
    EXPECT_EQ(recorder->names, (Names{NID_CONDITION_CHANGE, sample.notification}));
    ASSERT_EQ(control->seen.size(), 2u);
    EXPECT_EQ(control->seen.back(), std::make_pair(kShown, kShown | sample.word));

    // An unchanged word tells nobody.
    control->UpdateConditions();
    EXPECT_EQ(recorder->names.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConditionSources,
    ::testing::Values(SourceCase{LControl::CONDITION_HAS_FOCUS, NID_HAS_FOCUS_CONDITION_CHANGE, 0x1},
                      SourceCase{LControl::CONDITION_CONTAINS_FOCUS, NID_CONTAINS_FOCUS_CONDITION_CHANGE, 0x2},
                      // The mouse over the control also sets the looks' hover bit.
                      SourceCase{LControl::CONDITION_HOVER, NID_HOVER_CONDITION_CHANGE, 0x4 | 0x1000},
                      SourceCase{LControl::CONDITION_CAPTURE, NID_CAPTURE_CONDITION_CHANGE, 0x8},
                      SourceCase{LControl::CONDITION_LEFT_DOWN, NID_LEFT_DRAG_CONDITION_CHANGE, 0x10},
                      SourceCase{LControl::CONDITION_MIDDLE_DOWN, NID_MIDDLE_DRAG_CONDITION_CHANGE, 0x20},
                      SourceCase{LControl::CONDITION_RIGHT_DOWN, NID_RIGHT_DRAG_CONDITION_CHANGE, 0x40},
                      SourceCase{LControl::CONDITION_LEFT_DRAG, NID_LEFT_DRAG_CONDITION_CHANGE, 0x80},
                      SourceCase{LControl::CONDITION_MIDDLE_DRAG, NID_MIDDLE_DRAG_CONDITION_CHANGE, 0x100},
                      SourceCase{LControl::CONDITION_RIGHT_DRAG, NID_RIGHT_DRAG_CONDITION_CHANGE, 0x200}));

TEST(ControlConditions, AForcedHoverKeepsTheLooksHoveredWhileTheMouseComesAndGoes) {
    const RCPtr<ConditionProbe> control = ConditionProbe::Make(nullptr, u"row");
    control->UpdateConditions();
    const RCPtr<NotificationRecorder> recorder = ListenToConditions(control);

    // Forcing hover sends the hover notification once. Afterwards the mouse entering and leaving
    // still changes the word, so each update sends the general notification but no hover one, and
    // forcing again sends nothing.
    control->SetForcedHover(true);
    EXPECT_EQ(recorder->names, (Names{NID_CONDITION_CHANGE, NID_HOVER_CONDITION_CHANGE}));
    recorder->names.clear();
    for (const bool over : {true, false}) {
        control->Source(LControl::CONDITION_HOVER) = over;
        control->UpdateConditions();
    }
    EXPECT_EQ(recorder->names, (Names{NID_CONDITION_CHANGE, NID_CONDITION_CHANGE}));
    control->SetForcedHover(true);
    EXPECT_EQ(recorder->names.size(), 2u);
}

TEST(ControlConditions, DisablingOrHidingAContainerReachesTheDescendantsWhoseBitChanged) {
    const RCPtr<ConditionProbe> panel = ConditionProbe::Make(nullptr, u"panel");
    const RCPtr<ConditionProbe> button = ConditionProbe::Make(panel, u"button");
    const RCPtr<ConditionProbe> label = ConditionProbe::Make(panel, u"label");
    label->SetEnabled(false);
    for (const RCPtr<ConditionProbe>& control : {panel, button, label}) {
        control->UpdateConditions();
    }
    const RCPtr<NotificationRecorder> onPanel = ListenToConditions(panel);
    const RCPtr<NotificationRecorder> onButton = ListenToConditions(button);
    const RCPtr<NotificationRecorder> onLabel = ListenToConditions(label);

    // Disabling the panel reaches button as well: its enabled bit clears, and it gets the same
    // pair of notifications as the panel.
    panel->SetEnabled(false);
    const Names enabledChange{NID_CONDITION_CHANGE, NID_ENABLED_CONDITION_CHANGE};
    EXPECT_EQ(onPanel->names, enabledChange);
    EXPECT_EQ(onButton->names, enabledChange);
    // Already disabled on its own: its word does not change.
    EXPECT_TRUE(onLabel->names.empty());
    EXPECT_EQ(button->GetConditionFlags() & LControl::CONDITION_ENABLED, 0);

    // Hiding the panel changes the label's word even though the label is disabled, since the
    // displayed bit is separate from the enabled bit.
    EXPECT_FALSE(panel->SetVisible(false));
    const Names visibilityChange{NID_CONDITION_CHANGE, NID_VISIBLITY_CONDITION_CHANGE};
    EXPECT_EQ(onLabel->names, visibilityChange);
    // With true the hidden panel counts and the button reads as not displayed; with false the
    // button reads as displayed.
    EXPECT_FALSE(button->IsDisplayed(true));
    EXPECT_TRUE(button->IsDisplayed(false));
}

TEST(ControlConditions, AControlWithoutWidthIsNotDisplayed) {
    const RCPtr<ConditionProbe> control = ConditionProbe::Make(nullptr, u"control");
    control->SetWidth(0);
    // The layout still says visible; the zero width alone removes the displayed bit, leaving only
    // enabled in the word.
    EXPECT_TRUE(control->GetLayout()->visible);
    EXPECT_FALSE(control->IsDisplayed(false));
    EXPECT_EQ(control->GetConditionFlags(), LControl::CONDITION_ENABLED);
}

}  // namespace
}  // namespace Orvo

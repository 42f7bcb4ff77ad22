// What a change of the condition word sets off once input drives it: drags begun by a control that sets
// its drag mode as it reacts, the control's cursor, hover moving on from a hidden control, and the focus
// leaving a control that is disabled or hidden.
#include <gtest/gtest.h>

#include <algorithm>

#include "OrvoFramework/ControlBase/InputProbe.h"

namespace Orvo {
namespace {

using Testing::InputProbe;
using Testing::InputWindow;

// Turns a left press into a move drag from the condition pass, as a splitter-like control does.
class DragOnPress : public InputProbe {
public:
    using InputProbe::InputProbe;
    // Sets a drag mode only while none is set, so later condition passes that still carry
    // left-down do not set it again.
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override {
        if ((changed->conditions & CONDITION_LEFT_DOWN) != 0 && GetDragMode() == 0) {
            SetDragMode(2, 3);
        }
    }
    // Logged under the control's name, as begin-drag:item, before the base behaviour runs.
    void BeginDrag() override {
        Note("begin-drag");
        InputProbe::BeginDrag();
    }
    void EndDrag() override {
        Note("end-drag");
        InputProbe::EndDrag();
    }
};

// Matches a whole log entry, not a prefix.
bool Logged(const InputWindow& ui, const std::string& entry) {
    return std::find(ui.log.begin(), ui.log.end(), entry) != ui.log.end();
}

TEST(ConditionsFromInput, ADragModeSetWhileReactingBeginsTheDragInTheSamePass) {
    InputWindow ui;
    const RCPtr<DragOnPress> item(new DragOnPress(ui.root, WString(u"item"), &ui.log));
    // The layout and the placed rectangle agree, so the press at (20, 20) lands inside the item.
    item->GiveLayout().xPosition.absOffset = 10;
    item->GiveLayout().yPosition.absOffset = 10;
    item->GiveLayout().xSize.absOffset = 40;
    item->GiveLayout().ySize.absOffset = 20;
    item->Place({10, 10, 40, 20});
    item->SetWeights({1.0f});
    item->color = 0xFF000000u;
    item->MarkCreated();

    ui.Press(1, {20, 20});
    EXPECT_EQ(item->GetDragMode(), 2);
    EXPECT_FALSE(Logged(ui, "begin-drag:item")) << "a press alone is no drag";
    // The mode set during the press is already in force here, so the first move starts the drag
    // and the release ends it.
    ui.Move({40, 30});
    EXPECT_TRUE(Logged(ui, "begin-drag:item"));
    ui.Release(1, {40, 30});
    EXPECT_TRUE(Logged(ui, "end-drag:item"));
}

TEST(ConditionsFromInput, TheControlsCursorShowsWhileTheMouseIsOverIt) {
    InputWindow ui;
    const RCPtr<InputProbe> a = ui.Add(ui.root, u"a", {10, 10, 50, 50});
    // 7 is the cursor shown before the mouse enters; leaving brings it back rather than some
    // default.
    ui.services.cursorShown = 7;
    a->SetCursor(42);
    ui.Move({20, 20});
    EXPECT_EQ(ui.services.cursorShown, 42);
    ui.Move({200, 200});
    EXPECT_EQ(ui.services.cursorShown, 7) << "the cursor shown before comes back";
}

TEST(ConditionsFromInput, HidingTheHoveredControlMovesHoverToTheControlUnderTheMouse) {
    InputWindow ui;
    const RCPtr<InputProbe> a = ui.Add(ui.root, u"a", {10, 10, 50, 50});
    ui.Move({20, 20});
    ASSERT_TRUE(a->IsHovered());
    // The services cursor must sit at the mouse position, since after the hide the hover is found
    // again from it, not from a mouse event.
    ui.services.cursor = {20, 20};
    a->SetVisible(false);
    EXPECT_FALSE(a->IsHovered());
    EXPECT_EQ(ui.window->GetMouseOverControl(), ui.root);
    EXPECT_TRUE(ui.root->IsHovered());
}

TEST(ConditionsFromInput, ScrollingUnderARestingMouseGivesTheHoverToTheControlNowUnderIt) {
    InputWindow ui;
    const RCPtr<InputProbe> list = ui.Add(ui.root, u"list", {0, 0, 200, 100});
    const RCPtr<InputProbe> a = ui.Add(list, u"a", {0, 0, 200, 20});
    const RCPtr<InputProbe> b = ui.Add(list, u"b", {0, 20, 200, 20});
    ui.Move({50, 5});
    ui.services.cursor = {50, 5};
    ASSERT_TRUE(a->IsHovered());

    // Scrolling by 20 moves b under the resting cursor at (50, 5), so hover passes from a to b
    // with no mouse event.
    list->SetScrollOffset({0, 20});
    EXPECT_FALSE(a->IsHovered());
    EXPECT_TRUE(b->IsHovered());
    EXPECT_EQ(ui.window->GetMouseOverControl(), b);
}

// form holds a and b, both focusable.
class FocusOnStateChange : public ::testing::Test {
protected:
    // Tab stops run from 0 to 3 in the order root, form, a, b, so the focus handed on from a goes
    // to b.
    FocusOnStateChange() {
        int32_t tabStop = 0;
        for (const RCPtr<InputProbe>& control : {ui.root, form, a, b}) {
            control->GiveLayout().tabStop = tabStop++;
            control->SetFocusable();
        }
    }
    InputWindow ui;
    const RCPtr<InputProbe> form = ui.Add(ui.root, u"form", {10, 10, 200, 100});
    const RCPtr<InputProbe> a = ui.Add(form, u"a", {0, 0, 20, 10});
    const RCPtr<InputProbe> b = ui.Add(form, u"b", {0, 20, 20, 10});
};

TEST_F(FocusOnStateChange, ADisabledOrHiddenControlHandsTheFocusOn) {
    ASSERT_GE(a->SetFocus(true), 0);
    a->SetEnabled(false);
    EXPECT_FALSE(a->HasFocus());
    EXPECT_EQ(ui.window->GetFocusControl(), b);

    b->SetVisible(false);
    EXPECT_FALSE(b->HasFocus());
    // Where the focus goes after b is left open; the test pins down only that it leaves b.
    EXPECT_NE(ui.window->GetFocusControl(), b);
}

TEST_F(FocusOnStateChange, AFocusedControlShrunkToNothingHandsTheFocusOn) {
    ASSERT_GE(a->SetFocus(true), 0);
    // A height of 0 is enough to hand the focus on, even with a width of 20.
    a->SetRect({0, 0}, {20, 0});
    EXPECT_FALSE(a->HasFocus());
    EXPECT_EQ(ui.window->GetFocusControl(), b);

    // A size that stays above 0 keeps the focus where it is.
    b->SetRect({0, 20}, {5, 5});
    EXPECT_TRUE(b->HasFocus());
}

TEST_F(FocusOnStateChange, AControlShownUnderAFocusedParentTakesTheFocus) {
    // With a and b hidden, the form itself takes the focus. Showing a then moves the focus down to
    // a, and the form still contains it.
    form->SetNotFocusable(false);
    b->SetVisible(false);
    a->SetVisible(false);
    ASSERT_GE(form->SetFocus(true), 0);
    ASSERT_TRUE(form->HasFocus());
    a->SetVisible(true);
    EXPECT_TRUE(a->HasFocus());
    EXPECT_TRUE(form->ContainsFocus());
}

}  // namespace
}  // namespace Orvo

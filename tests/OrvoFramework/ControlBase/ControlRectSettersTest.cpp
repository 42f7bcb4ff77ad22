// Setting a control's rectangle and font: what is repainted, who is told, and how a font is derived from a
// base font with the parts the caller leaves open.
#include <gtest/gtest.h>

#include "Application/RootWindow.h"
#include "ControlBase/Skin/FontResolution.h"
#include "OrvoFramework/ControlBase/PlacedControl.h"
#include "Renderer/FontRenderer/Font.h"
#include "support/FakeWindowServices.h"

namespace Orvo {
namespace {

using Testing::FakeWindowServices;
using Testing::PlacedControl;
using Rects = std::vector<RectL>;

// Each test gets a root window on fake native services that are 800 by 600, holding the tree top,
// then panel, then child. Members start in declaration order, so native exists before the window
// is pointed at it, and each parent exists before its child.
class RectOnScreen : public ::testing::Test {
protected:
    RectOnScreen() {
        window->SetWindowServices(&native);
        window->SetRootControl(top);
        // Attaching the root records repaints of its own, so they are cleared here and each test
        // sees only what it caused.
        native.invalidated.clear();
    }
    // The root is detached while the window and controls still exist. Members then go in reverse
    // order, so native outlives the window.
    ~RectOnScreen() override { window->SetRootControl(nullptr); }

    FakeWindowServices native{800, 600};
    const RCPtr<LRootWindow> window{new LRootWindow()};
    const RCPtr<PlacedControl> top = PlacedControl::Make(nullptr, u"top", {0, 0, 800, 600});
    const RCPtr<PlacedControl> panel = PlacedControl::Make(top, u"panel", {10, 10, 100, 100});
    const RCPtr<PlacedControl> child = PlacedControl::Make(panel, u"child", {0, 0, 20, 20});
};

TEST_F(RectOnScreen, TheSameRectangleChangesNothing) {
    // An unchanged rectangle returns S_FALSE, repaints nothing and sends nothing to the children.
    EXPECT_EQ(panel->SetRect({10, 10}, {100, 100}), S_FALSE);
    EXPECT_EQ(native.invalidated, Rects{});
    EXPECT_EQ(child->parentSizeChanges, 0);
}

TEST_F(RectOnScreen, AMoveRepaintsBothPlacesWithoutTellingTheChildren) {
    EXPECT_EQ(panel->SetRect({50, 10}, {100, 100}), S_OK);
    // Each repainted area is the control's rectangle grown by one pixel on every side. The old
    // place 10,10,100,100 becomes 9,9,102,102, and the new x of 50 gives 49.
    EXPECT_EQ(native.invalidated, (Rects{{9, 9, 102, 102}, {49, 9, 102, 102}}));
    EXPECT_EQ(child->parentSizeChanges, 0);
}

TEST_F(RectOnScreen, OnlyASizeChangeAboveRoundingNoiseReachesTheChildren) {
    // A width change of 1e-15 is expected to count as unchanged. The next call moves the width by
    // 1.1e-14 in all and reaches the child once.
    panel->SetRect({10, 10}, {100 + 1e-15, 100});
    EXPECT_EQ(child->parentSizeChanges, 0);
    panel->SetRect({10, 10}, {100 + 1e-15 + 1e-14, 100});
    EXPECT_EQ(child->parentSizeChanges, 1);
}

TEST_F(RectOnScreen, AChangedChildReplacesAParentThatFollowsItsChildren) {
    // The panel's minimum width follows its children with factor 1, while its own width on the x
    // axis is given as 100.
    panel->GiveLayout().xMinSize = {SIZE_LIMIT_REFERENCE_CHILD, WString(u"Children"), 1.0f, 0.0};
    panel->SetHasSizeLimits(true);
    panel->GiveLayout().SetAxisPlacement(LLayoutDescriptor::AXIS_X, {}, {SIZE_REFERENCE_SELF, WString(), 0, 100});
    // Placed by hand, not against the panel, so that the panel's growth does not move it back.
    child->SetPlacedAgainstParent(false);
    // The child's right edge lands at 150 + 30 = 180, which is the width the panel is expected to
    // reach.
    child->SetRect({150, 0}, {30, 20});
    // Queued on the root window, then run in its idle pass.
    EXPECT_EQ(panel->GetRect().width, 100);
    window->RunQueuedPlacementUpdates();
    EXPECT_EQ(panel->GetRect().width, 180);
}

// Passing an empty face, size 0 and style -1 leaves every part open. The control then holds the
// parent's font object itself, and all three inheritance flags stay set.
TEST(ControlFont, AnEqualFontStillReachesTheLooksButKeepsTheInheritance) {
    const RCPtr<PlacedControl> parent = PlacedControl::Make(nullptr, u"parent");
    const RCPtr<PlacedControl> control = PlacedControl::Make(parent, u"control");
    control->SetFontInheritsFromParent(true);
    ASSERT_EQ(parent->SetFont(LFont::Create(WString(u"Liberation Sans"), 10.0f, 0)), S_OK);

    EXPECT_EQ(control->ApplyFont(WString(), 0.0f, -1, false), S_OK);
    EXPECT_EQ(control->GetFontRef(), parent->GetFontRef()) << "the parent's font unchanged, not scaled";
    EXPECT_TRUE(control->InheritsFamily());
    EXPECT_TRUE(control->InheritsSize());
    EXPECT_TRUE(control->InheritsStyle());

    // Setting a font equal to the current one returns S_FALSE and leaves size inheritance in
    // place. A null font is refused.
    EXPECT_EQ(control->SetFont(LFont::Create(WString(u"Liberation Sans"), 10.0f, 0)), S_FALSE);
    EXPECT_TRUE(control->InheritsSize());
    EXPECT_EQ(control->SetFont(nullptr), E_INVALIDARG);
}

TEST(ControlFont, AnInheritedSizeFollowsTheParentsNewFont) {
    const RCPtr<PlacedControl> parent = PlacedControl::Make(nullptr, u"parent");
    const RCPtr<PlacedControl> control = PlacedControl::Make(parent, u"control");
    control->SetFontInheritsFromParent(true);
    parent->SetFont(LFont::Create(WString(u"Liberation Sans"), 10.0f, 0));
    // The size is relative: 1.2 × the parent's 10 gives 12. A face is given, so the family stops
    // following the parent, while style -1 keeps following it.
    control->ApplyFont(WString(u"Liberation Serif"), 1.2f, -1, true);
    EXPECT_FLOAT_EQ(control->GetFontRef()->GetSize(), 12.0f);
    EXPECT_FLOAT_EQ(control->GetRelativeFontSize(), 1.2f);
    EXPECT_FALSE(control->InheritsFamily());

    // The control keeps its own face and factor: 1.2 × 20 gives 24, and the bold style comes from
    // the parent. The count of 2 covers both of the parent's SetFont calls.
    parent->SetFont(LFont::Create(WString(u"Liberation Sans"), 20.0f, LFont::STYLE_BOLD));
    EXPECT_EQ(parent->fontChanges, 2);
    EXPECT_FLOAT_EQ(control->GetFontRef()->GetSize(), 24.0f);
    EXPECT_EQ(control->GetFontRef()->GetFace(), WString(u"Liberation Serif"));
    EXPECT_EQ(control->GetFontRef()->GetStyle(), LFont::STYLE_BOLD);
}

TEST(ControlFont, AGivenSizeIsScaledToTheWindowsDisplay) {
    FakeWindowServices native;
    // The given dpi scales sizes by 1.5: 12 points become 18.
    native.dpi = {144.0f, 144.0f};
    const RCPtr<LRootWindow> window(new LRootWindow());
    window->SetWindowServices(&native);
    const RCPtr<PlacedControl> top = PlacedControl::Make(nullptr, u"top");
    window->SetRootControl(top);

    EXPECT_EQ(top->ApplyFont(WString(u"Liberation Sans"), 12.0f, 0, false), S_OK);
    EXPECT_FLOAT_EQ(top->GetFontRef()->GetSize(), 18.0f);
    // A size left open comes from the default font, made for the window's display already: 9 points times 1.5.
    top->ApplyFont(WString(u"Liberation Sans"), 0.0f, 0, false);
    EXPECT_FLOAT_EQ(top->GetFontRef()->GetSize(), 13.5f);
    // The root is detached before the window and native go out of scope.
    window->SetRootControl(nullptr);
}

}  // namespace
}  // namespace Orvo

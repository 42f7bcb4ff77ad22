// Invalidation: the area a control asks to repaint travels up the tree, cut by each clipping ancestor, to
// the root window's update region and the native window; scrolling and the clip flag invalidate on the way.
#include <gtest/gtest.h>

#include "Application/RootWindow.h"
#include "ControlBase/ControlNotifications.h"
#include "OrvoFramework/ControlBase/NotificationRecorder.h"
#include "OrvoFramework/ControlBase/PlacedControl.h"
#include "support/FakeWindowServices.h"

namespace Orvo {
namespace {

using Testing::FakeWindowServices;
using Testing::NotificationRecorder;
using Testing::PlacedControl;
using Rects = std::vector<RectL>;

// top (800 by 600) is the root control of a root window on a fake native window of that client size; panel
// (100 by 100 at (0, 0)) holds child.
class WindowedTree : public ::testing::Test {
protected:
    WindowedTree() {
        window->SetWindowServices(&native);
        window->SetRootControl(top);
        // Attaching the tree repaints the whole window; the tests look at what comes after.
        UpdateRegion();
        native.invalidated.clear();
    }
    ~WindowedTree() override { window->SetRootControl(nullptr); }

    Rects UpdateRegion() {
        RectRegion region;
        window->TakeUpdateRegion(region);
        Rects rects;
        for (const RectRegion::Node* node = region.GetHead(); node != nullptr; node = node->next) {
            rects.push_back({node->left, node->top, node->right - node->left, node->bottom - node->top});
        }
        return rects;
    }

    FakeWindowServices native{800, 600};
    const RCPtr<LRootWindow> window{new LRootWindow()};
    const RCPtr<PlacedControl> top = PlacedControl::Make(nullptr, u"top", {0, 0, 800, 600});
    const RCPtr<PlacedControl> panel = PlacedControl::Make(top, u"panel", {0, 0, 100, 100});
};

TEST_F(WindowedTree, AnAreaIsGrownByAPixelAndMovedIntoWindowCoordinates) {
    const RCPtr<PlacedControl> child = PlacedControl::Make(top, u"child", {5, 5, 50, 50});
    EXPECT_EQ(child->Invalidate({0, 0, 10, 10}, true), S_OK);
    EXPECT_EQ(native.invalidated, (Rects{{4, 4, 12, 12}}));
    EXPECT_EQ(UpdateRegion(), (Rects{{4, 4, 12, 12}}));
    EXPECT_EQ(UpdateRegion(), Rects{}) << "taking the region empties it";
}

TEST_F(WindowedTree, ClippingAncestorsCutTheAreaAndANonClippingOneStopsTheCutting) {
    const RCPtr<PlacedControl> child = PlacedControl::Make(panel, u"child", {95, 5, 20, 10});
    child->Invalidate({0, 0, 20, 10}, true);
    // Only what lies inside the panel.
    EXPECT_EQ(native.invalidated, (Rects{{94, 4, 6, 12}}));

    native.invalidated.clear();
    child->Invalidate({0, 0, 20, 10}, false);
    EXPECT_EQ(native.invalidated, (Rects{{94, 4, 22, 12}}));

    // Above a control that draws outside its parent nothing cuts the area.
    native.invalidated.clear();
    const RCPtr<PlacedControl> inner = PlacedControl::Make(child, u"inner", {10, 0, 40, 10});
    child->SetClip(false);
    native.invalidated.clear();
    inner->Invalidate({0, 0, 40, 10}, true);
    EXPECT_EQ(native.invalidated, (Rects{{104, 4, 42, 12}}));
}

TEST_F(WindowedTree, TheWindowTakesOnlyWhatLiesInItsClientArea) {
    top->Invalidate({790, 590, 20, 20}, false);
    EXPECT_EQ(native.invalidated, (Rects{{789, 589, 11, 11}}));
    native.invalidated.clear();
    top->Invalidate({900, 0, 20, 20}, false);
    EXPECT_EQ(native.invalidated, Rects{});
}

TEST_F(WindowedTree, AHiddenOrEmptyControlInvalidatesNothing) {
    panel->SetVisible(false);
    native.invalidated.clear();
    EXPECT_EQ(panel->Invalidate({0, 0, 10, 10}, true), S_FALSE);
    const RCPtr<PlacedControl> flat = PlacedControl::Make(top, u"flat", {0, 0, 30, 0});
    EXPECT_EQ(flat->Invalidate({0, 0, 10, 10}, true), S_FALSE);
    EXPECT_EQ(native.invalidated, Rects{});
}

TEST_F(WindowedTree, ScrollingRoundsTheOffsetRepaintsAndTellsTheClients) {
    const RCPtr<NotificationRecorder> recorder = NotificationRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(panel), NID_SCROLL_OFFSET_CHANGE);

    EXPECT_EQ(panel->SetScrollOffset({2.5, -2.5}), (PointD{3, -3}));
    EXPECT_EQ(recorder->names, (std::vector<std::u16string>{NID_SCROLL_OFFSET_CHANGE}));
    EXPECT_EQ(native.invalidated, (Rects{{0, 0, 101, 101}}));

    native.invalidated.clear();
    EXPECT_EQ(panel->SetScrollOffset({3.4, -3}), (PointD{3, -3}));
    EXPECT_EQ(recorder->names.size(), 1u) << "the same offset sends nothing";
    EXPECT_EQ(native.invalidated, Rects{});

    // A scrolled parent moves its children's areas with it.
    const RCPtr<PlacedControl> child = PlacedControl::Make(panel, u"child", {10, 10, 10, 10});
    child->Invalidate({0, 0, 10, 10}, true);
    EXPECT_EQ(native.invalidated, (Rects{{6, 12, 12, 12}}));
}

TEST_F(WindowedTree, SwitchingTheClipFlagTwiceRestoresTheCountsAndRepaintsOutsideTheParent) {
    const RCPtr<PlacedControl> child = PlacedControl::Make(panel, u"child", {90, 0, 30, 10});
    EXPECT_EQ(child->SetClip(true), true);
    EXPECT_EQ(native.invalidated, Rects{}) << "the current value changes nothing";

    EXPECT_EQ(child->SetClip(false), false);
    EXPECT_EQ(panel->GetNonClippingDescendants(), 1);
    EXPECT_EQ(top->GetNonClippingDescendants(), 1);
    // Repainted whole, past the panel's edge.
    EXPECT_EQ(native.invalidated, (Rects{{89, 0, 32, 11}}));

    native.invalidated.clear();
    EXPECT_EQ(child->SetClip(true), true);
    EXPECT_EQ(panel->GetNonClippingDescendants(), 0);
    EXPECT_EQ(top->GetNonClippingDescendants(), 0);
    EXPECT_EQ(native.invalidated, (Rects{{89, 0, 32, 11}}));
}

}  // namespace
}  // namespace Orvo

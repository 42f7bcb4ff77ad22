// The root window's update region and paint pass, its root control, and the queues its idle pass drains.
#include <gtest/gtest.h>

#include "Application/RootWindow.h"
#include "ControlBase/Dialog.h"
#include "OrvoFramework/Application/RootWindowProbe.h"
#include "OrvoFramework/ControlBase/PlacedControl.h"
#include "System/GlobalHotKeyManager.h"
#include "System/KeyCode.h"
#include "support/RecordingRenderer.h"

namespace Orvo {
namespace {

using Testing::FakeWindowServices;
using Testing::PlacedControl;
using Testing::ProbeWindow;
using Testing::WindowProbe;
using Log = PlacedControl::Log;
using Rects = std::vector<RectL>;

// Walks the region's node list in its stored order and turns each node's edges into x, y, width
// and height, so the expected tables must list rectangles in the order the region keeps them. For
// example, a node with left 0, top 0, right 20 and bottom 20 becomes {0, 0, 20, 20}. An empty
// region gives an empty vector.
Rects RectsOf(const RectRegion& region) {
    Rects rects;
    for (const RectRegion::Node* node = region.GetHead(); node != nullptr; node = node->next) {
        rects.push_back({node->left, node->top, node->right - node->left, node->bottom - node->top});
    }
    return rects;
}

// ---- Invalidation ----

struct ClipCase {
    // Both fields are in x, y, width and height form: the rectangle passed to InvalidateRect, and
    // the rectangles expected in the update region once it is clipped to the 400 by 300 client
    // area.
    RectL invalidated;
    Rects added;
};

class InvalidateClipping : public ::testing::TestWithParam<ClipCase> {};

// Each case invalidates one rectangle and then takes the update region. Both the region and the
// rectangles recorded by the fake native window must equal the same expected list.
TEST_P(InvalidateClipping, AddsOnlyWhatLiesInTheClientArea) {
    FakeWindowServices native{400, 300};
    const RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, &native);
    window->InvalidateRect(GetParam().invalidated);
    RectRegion region;
    window->TakeUpdateRegion(region);
    EXPECT_EQ(RectsOf(region), GetParam().added);
    EXPECT_EQ(native.invalidated, GetParam().added) << "the native window is asked for the same";
}

// From the first case on: {-10,-10,30,30} spans -10 to 20, so clipping to 0 leaves {0,0,20,20}.
// {395,0,10,10} reaches 405 and is cut at 400 to width 5. A rectangle starting at x 400, or ending
// at x 0, adds nothing. So does a width of 0. In the last case x plus width goes past the 32-bit
// range, and nothing may be added.
INSTANTIATE_TEST_SUITE_P(Table, InvalidateClipping,
                         ::testing::Values(ClipCase{{-10, -10, 30, 30}, {{0, 0, 20, 20}}},
                                           ClipCase{{395, 0, 10, 10}, {{395, 0, 5, 10}}},
                                           ClipCase{{400, 0, 10, 10}, {}}, ClipCase{{-20, 5, 20, 5}, {}},
                                           ClipCase{{10, 10, 0, 5}, {}},
                                           ClipCase{{2147483600, 0, 2147483600, 10}, {}}));

// SetRepaintAll makes the next take hand back the whole 400 by 300 client area.
TEST(RootWindowRepaint, ARepaintOfEverythingIsTakenWithTheNextRegion) {
    FakeWindowServices native{400, 300};
    const RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, &native);
    window->SetRepaintAll();
    RectRegion region;
    window->TakeUpdateRegion(region);
    EXPECT_EQ(RectsOf(region), (Rects{{0, 0, 400, 300}}));
    // A second take right after the first finds nothing pending, so the first take cleared the
    // repaint-all state.
    window->TakeUpdateRegion(region);
    EXPECT_EQ(RectsOf(region), Rects{});
}

// ---- Paint pass ----

class RootWindowPaint : public ::testing::Test {
protected:
    // Starts a render pass on a 400 by 300 context, so Paint has a current context to draw into.
    // It also fills region with the whole client area, which every paint test reuses.
    RootWindowPaint() {
        window->SetRenderer(renderer);
        renderer->RenderStart(context);
        region.AddRect({0, 0, 400, 300});
        top->SetWeights({1.0f});
    }
    // Closes the render pass opened in the constructor and detaches any root control a test set,
    // so the window lets go of the control tree before the members are destroyed.
    ~RootWindowPaint() override {
        renderer->RenderFinish(context);
        window->SetRootControl(nullptr);
    }
    // Each child logs to the shared log under its name, with the given z order and clip flag. The
    // tests pass clip false for children that are expected after their parent's whole clipped
    // tree.
    RCPtr<PlacedControl> Child(const RCPtr<LControl>& parent, const char16_t* name, RectD at, int32_t zOrder = 0,
                               bool clip = true) {
        const RCPtr<PlacedControl> child = PlacedControl::Make(parent, name, at, &log);
        child->SetWeights({1.0f});
        child->GiveLayout().zOrder = zOrder;
        child->SetClip(clip);
        return child;
    }

    Log log;
    FakeWindowServices native{400, 300};
    // Members are built in declaration order, so renderer exists before context is made from it.
    // Everything the constructor body uses is built before that body runs.
    const RCPtr<RecordingRenderer> renderer{new RecordingRenderer()};
    const ConstRCPtr<LRenderContextInfo> context = renderer->CreateContext({0, 0, 400, 300});
    const RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, &native);
    RectRegion region;
    const RCPtr<PlacedControl> top = PlacedControl::Make(nullptr, u"top", {0, 0, 400, 300}, &log);
};

// Clipped controls paint depth first: content, then their children, then overlay. Only after that
// do the unclipped children of panel follow, sorted by ascending z order (1, 3, 3, 5). firstEqual
// and secondEqual share z order 3 and keep the order in which they were created.
TEST_F(RootWindowPaint, ControlsDrawnOutsideTheirParentsFollowInAscendingZOrder) {
    const RCPtr<PlacedControl> panel = Child(top, u"panel", {10, 10, 100, 100});
    Child(panel, u"high", {5, 5, 20, 20}, 5, false);
    Child(panel, u"low", {30, 5, 20, 20}, 1, false);
    Child(panel, u"firstEqual", {5, 40, 20, 20}, 3, false);
    Child(panel, u"secondEqual", {30, 40, 20, 20}, 3, false);

    window->Paint(top, region, false);
    EXPECT_EQ(log, (Log{"top:content", "panel:content", "panel:overlay", "top:overlay", "low:content", "low:overlay",
                        "firstEqual:content", "firstEqual:overlay", "secondEqual:content", "secondEqual:overlay",
                        "high:content", "high:overlay"}));
    EXPECT_EQ(renderer->GetCurrentContext()->savedStates.size(), 0u) << "every push is popped";
}

// top's opacity of 0.5 shows as "@0.50" on top's own entries only. The unclipped popup, painted
// after top, carries no suffix. inner shows 0.50 from its own opacity, not a product with any
// ancestor's value.
TEST_F(RootWindowPaint, ANestedOutsideControlFollowsItsParentWithItsOwnOpacity) {
    top->SetOpacity(0.5f);
    const RCPtr<PlacedControl> popup = Child(top, u"popup", {10, 10, 100, 100}, 0, false);
    const RCPtr<PlacedControl> inner = Child(popup, u"inner", {5, 5, 20, 20}, 0, false);
    inner->SetOpacity(0.5f);

    window->Paint(top, region, false);
    EXPECT_EQ(log, (Log{"top:content@0.50", "top:overlay@0.50", "popup:content", "popup:overlay",
                        "inner:content@0.50", "inner:overlay@0.50"}));
}

TEST_F(RootWindowPaint, APaintPassMeetingAPassUnderWayInvalidatesTheWindowInstead) {
    // The log is cleared after SetRootControl, so only what PaintRegion draws is checked.
    window->SetRootControl(top);
    log.clear();
    // An extra render state pushed on the renderer stands for a paint pass already under way.
    // PaintRegion then draws nothing and asks the native window to invalidate itself once, as a
    // whole.
    renderer->PushRenderState();
    window->PaintRegion(region);
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(native.wholeInvalidations, 1);

    // Once the state is popped, the same call paints top, and the saved-state stack ends empty.
    renderer->PopRenderState();
    window->PaintRegion(region);
    EXPECT_EQ(log, (Log{"top:content", "top:overlay"}));
    EXPECT_EQ(renderer->GetCurrentContext()->savedStates.size(), 0u);
}

// ---- Root control ----

TEST(RootWindowRootControl, ANewRootControlStartsTheWindowAfresh) {
    // The child is focused and, after a mouse move to (20, 20) inside it, is the mouse-over
    // control. Both must be reset later.
    ProbeWindow ui;
    const RCPtr<WindowProbe> child = ui.Add(ui.root, u"child", {10, 10, 50, 50});
    child->SetFocusable();
    child->SetFocus(true);
    ui.window->DispatchMouseMove({20, 20}, 0, 0);
    ASSERT_EQ(ui.window->GetMouseOverControl(), child);
    // The root is set afresh (null, then root) after GiveStrings, so the "GHK." string is read and
    // F5 gets bound.
    ui.root->GiveStrings({{u"GHK.NID_OLD", u"VKEY_F5"}});
    ui.window->SetRootControl(nullptr);
    ui.window->SetRootControl(ui.root);
    ASSERT_FALSE(ui.window->GetHotKeyManager()->hotKeys.FindNotification(KeyCode::FromText(WString(u"VKEY_F5"))).IsEmpty());

    const RCPtr<WindowProbe> next = WindowProbe::Make(nullptr, u"next", {0, 0, 20, 20}, &ui.log);
    next->GiveStrings({{u"GHK.NID_NEW", u"VKEY_F6"}});
    // Drops the update region built up so far, so the later take shows only what setting next
    // invalidated.
    RectRegion discarded;
    ui.window->TakeUpdateRegion(discarded);
    // next was made 20 by 20 with no root window. The checks below show that the switch clears
    // focus, mouse-over, capture and drop target, and detaches the old root. It also replaces the
    // old root's hot keys with next's: "GHK.NID_NEW" is bound as "NID_NEW", without the prefix.
    // Finally it resizes next to the client area and invalidates all of it.
    ASSERT_EQ(ui.window->SetRootControl(next), S_OK);

    EXPECT_FALSE(ui.window->GetFocusControl());
    EXPECT_FALSE(ui.window->GetMouseOverControl());
    EXPECT_FALSE(ui.window->GetCaptureControl());
    EXPECT_FALSE(ui.window->GetDropTargetControl());
    EXPECT_FALSE(ui.root->GetRootWindowRef()) << "the old root control is detached";
    const HotKeyMap& keys = ui.window->GetHotKeyManager()->hotKeys;
    EXPECT_TRUE(keys.FindNotification(KeyCode::FromText(WString(u"VKEY_F5"))).IsEmpty());
    EXPECT_EQ(keys.FindNotification(KeyCode::FromText(WString(u"VKEY_F6"))), WString(u"NID_NEW"));
    EXPECT_EQ(next->GetRect(), (RectD{0, 0, 400, 300})) << "the root control fills the client area";
    RectRegion region;
    ui.window->TakeUpdateRegion(region);
    EXPECT_EQ(RectsOf(region), (Rects{{0, 0, 400, 300}}));
    // Detaches next before ui's destructor sets the root to null again.
    ui.window->SetRootControl(nullptr);
}

// ---- Queues ----

TEST(RootWindowQueues, AControlQueuedTwiceInARowIsPlacedOnce) {
    ProbeWindow ui;
    const RCPtr<WindowProbe> a = ui.Add(ui.root, u"a", {0, 0, 10, 10});
    const RCPtr<WindowProbe> b = ui.Add(ui.root, u"b", {20, 0, 10, 10});
    // A null control is refused with E_INVALIDARG, and processing empty queues reports false.
    EXPECT_EQ(ui.window->QueuePlacementUpdate(nullptr), E_INVALIDARG);
    EXPECT_FALSE(ui.window->ProcessQueues(false)) << "nothing to do";
    for (int i = 0; i < 3; ++i) {
        // The return value is the queue length. Queueing a three times in a row leaves it at 1,
        // because a control equal to the last one queued is not added again.
        EXPECT_EQ(ui.window->QueuePlacementUpdate(a), 1);
    }
    EXPECT_TRUE(ui.window->ProcessQueues(false)) << "a placed control asks for another pass";
    EXPECT_EQ(ui.window->GetQueuedPlacementCount(), 0);

    // a, b, a: the second a does not follow the first directly, so it is queued and the count is
    // 3. ProcessPlacementQueue(2) then handles two entries and leaves one.
    ui.window->QueuePlacementUpdate(a);
    ui.window->QueuePlacementUpdate(b);
    EXPECT_EQ(ui.window->QueuePlacementUpdate(a), 3);
    EXPECT_EQ(ui.window->ProcessPlacementQueue(2), 2);
    EXPECT_EQ(ui.window->GetQueuedPlacementCount(), 1);
}

TEST(RootWindowQueues, TheKeyQueueCountsAndDeliversEveryKeyAfterItGrowsAndWraps) {
    ProbeWindow ui;
    const RCPtr<WindowProbe> focus = ui.Add(ui.root, u"focus", {0, 0, 10, 10});
    focus->SetFocusable();
    focus->SetFocus(true);
    const KeyCode f2 = KeyCode::FromText(WString(u"VKEY_F2"));
    focus->handledKeys = {f2.GetVirtualKey()};
    // The log is cleared after focusing, so each entry left is one delivery of F2 to focus, which
    // handles that key.
    ui.log.clear();

    // The first round moves the ring's read position; the second wraps round it and grows it.
    for (int32_t round = 0; round < 2; ++round) {
        const int32_t count = round == 0 ? 200 : 300;
        for (int32_t i = 1; i <= count; ++i) {
            // QueueKey returns the new queue length, so each push in a round must return 1, 2 and
            // so on up to count.
            ASSERT_EQ(ui.window->QueueKey(ConstRCPtr<LKeyParam>(LKeyParam::Create(f2, true))), i);
        }
        EXPECT_EQ(ui.window->GetQueuedKeyCount(), count);
        ui.window->ProcessQueues(false);
        EXPECT_EQ(ui.window->GetQueuedKeyCount(), 0);
        EXPECT_EQ(ui.log.size(), static_cast<size_t>(count));
        ui.log.clear();
    }
}

TEST(RootWindowQueues, AHotKeyOfTheWindowIsDistributedByItOnTheNextPass) {
    ProbeWindow ui;
    // The root's handler for "NID_SAVE" is registered with the window as the notification
    // distributor. That is how a notification the window posts can reach the root.
    ui.root->GetHandlers().RegisterHandler(
        static_cast<LNotificationHandler<LControl>::Handler>(&WindowProbe::OnNamedNotification),
        ConstRCPtr<LNotificationDistributor>(ui.window), u"NID_SAVE");
    ui.window->GetHotKeyManager()->hotKeys.Bind(KeyCode::FromText(WString(u"Ctrl+VKEY_S")), WString(u"NID_SAVE"));

    // ProcessKey only posts the bound notification to the window's queue, so the count is 1 and
    // the log stays empty until ProcessQueues(true) delivers it as "NID_SAVE:root".
    EXPECT_EQ(ui.window->GetHotKeyManager()->ProcessKey(KeyCode::FromText(WString(u"Ctrl+VKEY_S"))), S_OK);
    EXPECT_EQ(ui.window->GetQueuedCount(), 1);
    EXPECT_EQ(ui.log, Log{}) << "posted, not delivered yet";
    ui.window->ProcessQueues(true);
    EXPECT_EQ(ui.log, (Log{"NID_SAVE:root"}));
}

TEST(RootWindowQueues, ACloseRequestedInAModalLoopEndsItWithTheResultOnTheNextIdlePass) {
    ProbeWindow ui;
    // The first modal step requests a close with result 7. The idle pass drains the window's
    // queues, and that ends the loop with 7. Afterwards the close-requested flag is cleared.
    ui.services.modalSteps = {[&] { EXPECT_EQ(ui.window->RequestClose(7), S_OK); }, [] {}};
    ui.services.idlePass = [&] { ui.window->ProcessQueues(true); };
    EXPECT_EQ(ui.services.RunModalLoop(), 7);
    EXPECT_FALSE(ui.window->IsCloseRequested());

    // Built with the default constructor, this window has no native window, so RequestClose fails
    // with E_FAIL.
    const RCPtr<LRootWindow> offScreen(new LRootWindow());
    EXPECT_EQ(offScreen->RequestClose(3), E_FAIL) << "without a native window there is nothing to close";
}

TEST(RootWindowQueues, ClosingEndsADialogWithTheCancelResultAndAnyOtherWindowWithZero) {
    FakeWindowServices native;
    const RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, &native);
    // With an LDialog as root control, the close taken by ProcessQueues(true) ends the modal loop
    // with 2. With no root control the result is 0. endModalResults keeps every result in order.
    const RCPtr<LDialog> dialog(new LDialog(nullptr, WString(u"dialog")));
    window->SetRootControl(dialog);
    window->Close();
    EXPECT_TRUE(window->IsCloseRequested());
    window->ProcessQueues(true);
    EXPECT_EQ(native.endModalResults, (std::vector<int32_t>{2}));

    window->SetRootControl(nullptr);
    window->Close();
    window->ProcessQueues(true);
    EXPECT_EQ(native.endModalResults, (std::vector<int32_t>{2, 0}));
}

}  // namespace
}  // namespace Orvo

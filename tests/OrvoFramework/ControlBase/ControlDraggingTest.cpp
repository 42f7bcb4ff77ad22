// Drags through the root window's entry points: moving a control onto drop targets, a splitter held in its
// parent, resizing by an edge, dragging content to scroll it, the flick that keeps it scrolling, and the
// automatic scrolling near edges.
#include <gtest/gtest.h>

#include "OrvoFramework/ControlBase/InputProbe.h"

namespace Orvo {
namespace {

using Testing::InputProbe;
using Testing::InputWindow;
using Strings = std::vector<std::string>;

// Mouse button number that every Press and Release in this file uses.
constexpr int32_t kLeft = 1;
// The fake shell's cursors.
constexpr int32_t kArrow = 1;
// Cursors the fake shell shows while the dragged item is over a target that accepts drops
// (kDropMove) or refuses them (kNoDrop); tests read them back from services.cursorShown.
constexpr int32_t kDropMove = 2;
constexpr int32_t kNoDrop = 3;

// Fixture with three probes on the root: item is the one dragged, wall sits at 100..150 and bin at
// 200..300 on both axes.
class MoveDrag : public ::testing::Test {
protected:
    // Only bin accepts drops, so the cursor over wall is kNoDrop and over bin is kDropMove.
    MoveDrag() { bin->acceptsDrops = true; }

    // Presses on item and makes the press a move drag once the mouse moves.
    void Grab() {
        // The press lands 5 pixels inside item's corner (10,10), and that offset holds through the
        // drag: moving the mouse to 120,120 puts item at 115,115.
        ui.Press(kLeft, {15, 15});
        item->SetDragMode(1, 3);
        // Clearing here leaves only the events of the drag itself in the log.
        ui.log.clear();
    }

    InputWindow ui;
    const RCPtr<InputProbe> item = ui.Add(ui.root, u"item", {10, 10, 20, 20});
    const RCPtr<InputProbe> wall = ui.Add(ui.root, u"wall", {100, 100, 50, 50});
    const RCPtr<InputProbe> bin = ui.Add(ui.root, u"bin", {200, 100, 100, 100});
};

// The release events (left-up, capture-end) come before drop and leave, and there is one drag-over
// per move over bin. The final x of 255 is the 260 release point minus the 5 pixel grab offset.
TEST_F(MoveDrag, TheDropTargetIsEnteredOnceOfferedEveryMoveAndGetsTheDropThenTheLeave) {
    Grab();
    ui.Move({120, 120});
    EXPECT_EQ(ui.services.cursorShown, kNoDrop) << "wall takes no drop";
    EXPECT_EQ(item->GetRect().x, 115);
    EXPECT_EQ(item->GetRect().y, 115);
    ui.Move({250, 150});
    EXPECT_EQ(ui.services.cursorShown, kDropMove);
    ui.Move({260, 160});
    ui.Release(kLeft, {260, 160});

    EXPECT_EQ(ui.log, (Strings{"drag-enter:bin", "drag-over:bin", "drag-over:bin", "left-up:item", "capture-end:item",
                               "drop:bin", "drag-leave:bin"}));
    EXPECT_EQ(ui.services.cursorShown, kArrow);
    EXPECT_TRUE(item->GetLayout()->clip) << "clipping comes back after the drag";
    EXPECT_FALSE(item->GetLayout()->xDocked);
    EXPECT_EQ(item->GetRect().x, 255);
}

// A drag that leaves bin before the release gives bin a drag-leave and no drop.
TEST_F(MoveDrag, LeavingTheDropTargetTellsIt) {
    Grab();
    ui.Move({250, 150});
    ui.Move({120, 120});
    ui.Release(kLeft, {120, 120});
    EXPECT_EQ(ui.log, (Strings{"drag-enter:bin", "drag-over:bin", "drag-leave:bin", "left-up:item", "capture-end:item"}));
}

TEST_F(MoveDrag, AControlDrawnOverTheTargetThatTakesNoDropIsLookedUnder) {
    // veil sits at wall-relative 100,0, which is absolute 200,100 and exactly over bin; unclipped,
    // it draws outside wall.
    const RCPtr<InputProbe> veil = ui.Add(wall, u"veil", {100, 0, 100, 100});
    veil->SetClip(false);
    Grab();
    ui.Move({250, 150});
    EXPECT_EQ(ui.log, (Strings{"drag-enter:bin", "drag-over:bin"}));
    ui.Release(kLeft, {250, 150});
}

// Expected speeds are 15 times one more than the depth past x 270: 270 gives 15, 271 gives 30, 275
// gives 6 times 15, which is 90.
TEST_F(MoveDrag, TheTargetScrollsFifteenPixelsPerSecondPerPixelOfDepthIntoItsEdgeStrip) {
    bin->dragScrollFlags = 0x4;
    Grab();
    // bin's right strip begins 30 pixels inside its right edge, at x 270.
    const std::vector<std::pair<int32_t, double>> cases{{270, 15.0}, {271, 30.0}, {275, 90.0}};
    for (const auto& [x, speed] : cases) {
        ui.Move({x, 150});
        EXPECT_TRUE(bin->IsAutoScrolling(0));
        EXPECT_EQ(bin->GetAutoScrollSpeed(0), speed) << x;
    }
    // Moving back to 250, out of the strip, stops the scrolling, and the release does not restart
    // it.
    ui.Move({250, 150});
    EXPECT_FALSE(bin->IsAutoScrolling(0));
    ui.Release(kLeft, {250, 150});
    EXPECT_FALSE(bin->IsAutoScrolling(0));
}

// ---- Within the parent ----

class ParentDrag : public ::testing::Test {
protected:
    InputWindow ui;
    // panel starts at 50,50, so a panel-local x is the screen x minus 50.
    const RCPtr<InputProbe> panel = ui.Add(ui.root, u"panel", {50, 50, 200, 100});
};

TEST_F(ParentDrag, ASplitterStopsAtItsLimitAndThenDoesNotScrollTheParent) {
    const RCPtr<InputProbe> splitter = ui.Add(panel, u"splitter", {10, 10, 20, 20});
    // Press at 65,65 is 5,5 inside splitter, which is at screen 60,60.
    ui.Press(kLeft, {65, 65});
    splitter->SetDragMode(3, 1);

    // Near the right edge within the limit the parent scrolls: 10 pixels into the strip.
    ui.Move({65 + 165, 65});
    EXPECT_EQ(splitter->GetRect().x, 175);
    EXPECT_TRUE(panel->IsAutoScrolling(0));
    EXPECT_EQ(panel->GetAutoScrollSpeed(0), 165.0);

    ui.Move({65 + 300, 65});
    // 180 is the panel width 200 minus the splitter width 20.
    EXPECT_EQ(splitter->GetRect().x, 180) << "the splitter's right edge stops at the parent's";
    EXPECT_FALSE(panel->IsAutoScrolling(0));
    EXPECT_EQ(splitter->GetRect().y, 10) << "only the x axis moves";
    ui.Release(kLeft, {65 + 300, 65});
}

// box spans screen x 150..170, so the press at 169 grabs its right edge. Moving to 180 adds 11,
// giving a width of 31. A move far left would make the width negative, and it is held at 1 while x
// stays at 100.
TEST_F(ParentDrag, ResizingByTheRightEdgeLeavesAtLeastOnePixel) {
    const RCPtr<InputProbe> box = ui.Add(panel, u"box", {100, 10, 20, 20});
    ui.Press(kLeft, {169, 65});
    box->SetDragMode(4, 0x4);
    ui.Move({180, 65});
    EXPECT_EQ(box->GetRect().width, 31);
    ui.Move({-400, 65});
    EXPECT_EQ(box->GetRect().width, 1);
    EXPECT_EQ(box->GetRect().x, 100);
    ui.Release(kLeft, {-400, 65});
}

// ---- Dragging content ----

TEST_F(ParentDrag, DraggingTheContentTenPixelsRightScrollsItTenPixelsBack) {
    // list sits at screen 60,60. The mouse moves 15 pixels right in total (70 to 85), so the x
    // offset drops from 50 to 35. The y offset stays at 30 despite the 2 pixel vertical move.
    // Move's second argument is the event time in milliseconds.
    const RCPtr<InputProbe> list = ui.Add(panel, u"list", {10, 10, 100, 80});
    list->SetScrollOffset({50, 30});
    ui.Move({70, 70}, 1000);
    ui.Press(kLeft, {70, 70});
    list->SetDragMode(6, 1);
    ui.Move({75, 70}, 1010);
    ui.Move({85, 72}, 1020);
    EXPECT_EQ(list->GetScrollOffset().x, 35);
    EXPECT_EQ(list->GetScrollOffset().y, 30) << "the y axis is not dragged";
    ui.Release(kLeft, {85, 72});
}

// distance is the pixels moved in the one second between press and move, releaseDelay is the
// milliseconds from that move to the release, and flicks says whether scrolling goes on.
struct FlickCase {
    int32_t distance;
    uint32_t releaseDelay;
    bool flicks;
};

class Flick : public ::testing::TestWithParam<FlickCase> {};

TEST_P(Flick, AFastReleaseKeepsTheContentScrolling) {
    InputWindow ui;
    const RCPtr<InputProbe> list = ui.Add(ui.root, u"list", {0, 0, 400, 300});
    list->SetScrollOffset({5000, 0});
    // A zero threshold makes the first move already drag.
    ASSERT_EQ(list->SetDragThreshold(0), S_OK);
    ui.shell.milliseconds = 1000;
    ui.Press(kLeft, {100, 100});
    list->SetDragMode(6, 1);
    // One second for the distance: the speed is distance pixels per second.
    ui.Move({100 + GetParam().distance, 100}, 2000);
    ui.shell.milliseconds = 2000 + GetParam().releaseDelay;
    ui.Release(kLeft, {100 + GetParam().distance, 100});

    EXPECT_EQ(list->IsAutoScrolling(0), GetParam().flicks);
    if (GetParam().flicks) {
        // The speed has the opposite sign to the mouse motion, as in the content drag above.
        EXPECT_EQ(list->GetAutoScrollSpeed(0), -GetParam().distance);
        // A press stops the flick.
        ui.Press(kLeft, {100, 100});
        EXPECT_FALSE(list->IsAutoScrolling(0));
        ui.Release(kLeft, {100, 100});
    }
}

// At 1000 pixels per second a release after 99 ms flicks and one after 100 ms does not; 999 pixels
// per second does not flick even at 99 ms.
INSTANTIATE_TEST_SUITE_P(Table, Flick,
                         ::testing::Values(FlickCase{1000, 99, true}, FlickCase{1000, 100, false},
                                           FlickCase{999, 99, false}, FlickCase{3000, 0, true}));

// Starting axis 1 again keeps one idle registration, and the second speed replaces the first. A
// second stop returns S_FALSE, the last stop drops the registration, and axis 2 is rejected with
// E_INVALIDARG.
TEST(AutoScroll, StartingTwiceRegistersOnceAndStoppingAnIdleAxisSaysSo) {
    InputWindow ui;
    EXPECT_EQ(ui.root->StartAutoScroll(1, 20, 100, 0, nullptr), S_OK);
    EXPECT_EQ(ui.root->StartAutoScroll(1, -20, 100, 0, nullptr), S_OK);
    EXPECT_EQ(ui.root->GetIdleRegistrations(), 1);
    EXPECT_EQ(ui.root->GetAutoScrollSpeed(1), -20);
    EXPECT_EQ(ui.root->StopAutoScroll(1), S_OK);
    EXPECT_EQ(ui.root->StopAutoScroll(1), S_FALSE);
    EXPECT_EQ(ui.root->GetIdleRegistrations(), 0);
    EXPECT_EQ(ui.root->StartAutoScroll(2, 20, 100, 0, nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace Orvo

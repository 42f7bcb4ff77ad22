// Finding the control under a point: children before their parent, transparent looks letting the point
// through, controls drawn outside their parents winning by z order; and the look weights that decide which
// looks are asked.
#include <limits>

#include <gtest/gtest.h>

#include "Application/RootWindow.h"
#include "OrvoFramework/ControlBase/PlacedControl.h"
#include "support/FakeWindowServices.h"

namespace Orvo {
namespace {

using Testing::FakeWindowServices;
using Testing::PlacedControl;

constexpr uint32_t kOpaque = 0xFF336699;
constexpr int32_t kNoOverlay = std::numeric_limits<int32_t>::min();

// top (400 by 300) holds panel (100 by 100 at (50, 50)), which holds button (20 by 10 at (10, 10)); all
// opaque with one look shown.
class HitTest : public ::testing::Test {
protected:
    HitTest() {
        for (const RCPtr<PlacedControl>& control : {top, panel, button}) {
            control->SetWeights({1.0f});
            control->color = kOpaque;
        }
    }

    // The control at point (top's coordinates) as the root window asks; the found point in found.
    ConstRCPtr<LControl> At(PointL point) {
        int32_t zOrder = kNoOverlay;
        return top->FindControlAtPoint(point, true, found, zOrder);
    }
    RCPtr<PlacedControl> Overlay(const char16_t* name, RectD at, int32_t zOrder) {
        const RCPtr<PlacedControl> control = PlacedControl::Make(panel, name, at);
        control->SetWeights({1.0f});
        control->color = kOpaque;
        control->GiveLayout().zOrder = zOrder;
        control->SetClip(false);
        return control;
    }

    PointL found;
    const RCPtr<PlacedControl> top = PlacedControl::Make(nullptr, u"top", {0, 0, 400, 300});
    const RCPtr<PlacedControl> panel = PlacedControl::Make(top, u"panel", {50, 50, 100, 100});
    const RCPtr<PlacedControl> button = PlacedControl::Make(panel, u"button", {10, 10, 20, 10});
};

TEST_F(HitTest, TheDeepestControlUnderThePointAnswersWithThePointInItsCoordinates) {
    EXPECT_EQ(At({65, 65}), button);
    EXPECT_EQ(found, (PointL{5, 5}));
    EXPECT_EQ(At({90, 90}), panel);
    EXPECT_EQ(found, (PointL{40, 40}));
    EXPECT_EQ(At({5, 5}), top);
    EXPECT_FALSE(At({400, 0})) << "the right edge is outside";
}

TEST_F(HitTest, TransparentLooksLetThePointThrough) {
    button->color = 0x00FFFFFF;
    EXPECT_EQ(At({65, 65}), panel);
    panel->color = 0x00000000;
    top->color = 0x00000000;
    EXPECT_FALSE(At({65, 65}));
    // No look shown counts as transparent.
    button->color = kOpaque;
    button->SetWeights({0.0f});
    EXPECT_FALSE(At({65, 65}));
}

TEST_F(HitTest, AnExcludedControlPassesThePointToWhatLiesBelowButItsChildrenStillTakeIt) {
    panel->SetHitTestExcluded(true);
    EXPECT_EQ(At({65, 65}), button);
    EXPECT_EQ(At({90, 90}), top);
}

TEST_F(HitTest, AControlThatHandsPressesToItsChildAnswersItselfAndRecordsTheChild) {
    panel->SetHandsPressToChild(true);
    EXPECT_EQ(At({65, 65}), panel);
    EXPECT_EQ(found, (PointL{15, 15}));
    EXPECT_EQ(panel->GetHitChild(), button);
    EXPECT_EQ(panel->GetHitPoint(), (PointL{5, 5}));
    At({90, 90});
    EXPECT_FALSE(panel->GetHitChild()) << "each hit test starts afresh";
}

TEST_F(HitTest, AClippedPartOutsideTheParentIsNotHit) {
    button->Place({90, 10, 20, 10});
    // The button's right half lies past the panel's edge, where it is not drawn.
    EXPECT_EQ(At({145, 65}), button);
    EXPECT_EQ(At({155, 65}), top);
}

TEST_F(HitTest, ControlsDrawnOutsideTheirParentsWinByZOrderEvenBeyondTheParent) {
    const RCPtr<PlacedControl> low = Overlay(u"low", {80, 0, 60, 40}, 1);
    const RCPtr<PlacedControl> high = Overlay(u"high", {90, 5, 60, 40}, 3);
    EXPECT_EQ(At({145, 60}), high);
    EXPECT_EQ(At({175, 60}), high) << "past the panel's right edge";
    EXPECT_EQ(At({135, 50}), low);

    // Equal z order: the one later in drawing order, drawn on top, wins.
    high->GiveLayout().zOrder = 1;
    EXPECT_EQ(At({145, 60}), high);
    // A clipping control under an overlay does not win against it.
    EXPECT_EQ(At({62, 62}), button);
    const RCPtr<PlacedControl> cover = Overlay(u"cover", {0, 0, 40, 40}, 0);
    EXPECT_EQ(At({62, 62}), cover);
    EXPECT_EQ(high->GetOverlayZOrder(), 1);
    EXPECT_EQ(button->GetOverlayZOrder(), kNoOverlay);
}

TEST(LookWeights, ShowingALookClearsTheOthersAndRepaintsOnlyWhenSomethingChanged) {
    FakeWindowServices native{800, 600};
    const RCPtr<LRootWindow> window(new LRootWindow());
    window->SetWindowServices(&native);
    const RCPtr<PlacedControl> top = PlacedControl::Make(nullptr, u"top", {0, 0, 100, 50});
    window->SetRootControl(top);
    native.invalidated.clear();
    top->SetWeights({1.0f, 0.5f, 0.0f});

    EXPECT_EQ(top->ShowLook(2), S_OK);
    EXPECT_EQ(top->GetLookWeight(0), 0.0f);
    EXPECT_EQ(top->GetLookWeight(1), 0.0f);
    EXPECT_EQ(top->GetLookWeight(2), 1.0f);
    EXPECT_EQ(native.invalidated.size(), 1u);

    EXPECT_EQ(top->ShowLook(2), S_OK);
    EXPECT_EQ(top->SetLookWeight(1, 1.5f, false), S_OK);
    EXPECT_EQ(top->GetLookWeight(1), 0.0f) << "a weight outside 0..1 is ignored";
    EXPECT_EQ(native.invalidated.size(), 1u);
    EXPECT_EQ(top->SetLookWeight(3, 1.0f, false), E_INVALIDARG);
    window->SetRootControl(nullptr);
}

}  // namespace
}  // namespace Orvo

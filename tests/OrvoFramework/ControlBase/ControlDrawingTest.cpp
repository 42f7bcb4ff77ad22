// Painting a control tree: layers and children in drawing order, weighted looks, the overlay pass for
// controls that draw outside their parents, and the scoped renderer states the drawing uses.
#include <gtest/gtest.h>

#include "Application/RootWindow.h"
#include "ControlBase/AutoClip.h"
#include "OrvoFramework/ControlBase/PlacedControl.h"
#include "support/RecordingRenderer.h"
#include "support/ThrownMessage.h"

namespace Orvo {
namespace {

using Testing::PlacedControl;
using Log = PlacedControl::Log;

// A paint pass on a recording renderer over the whole 400 by 300 window, with a root window that paints the
// tree "top" (400 by 300, one look shown) the test builds.
class PaintPass : public ::testing::Test {
protected:
    // The renderer is attached and a render started before any test draws, and the destructor
    // finishes it, so each test runs inside one start/finish pair on context.
    PaintPass() {
        window->SetRenderer(renderer);
        renderer->RenderStart(context);
        // The region covers the whole window; only tests that reset it cull anything.
        region.AddRect({0, 0, 400, 300});
        // At full weight the expected log entries carry no weight suffix.
        top->SetWeights({1.0f});
    }
    ~PaintPass() override { renderer->RenderFinish(context); }

    // A child of parent with one look shown.
    RCPtr<PlacedControl> Child(const RCPtr<LControl>& parent, const char16_t* name, RectD at) {
        const RCPtr<PlacedControl> child = PlacedControl::Make(parent, name, at, &log);
        child->SetWeights({1.0f});
        return child;
    }
    // false marks the normal pass; controls drawing outside their parents are left in overlays for
    // the overlay pass.
    ORVORESULT RenderTop() { return top->Render(ConstRCPtr<LRenderer>(renderer), region, overlays, false); }

    Log log;
    const RCPtr<RecordingRenderer> renderer{new RecordingRenderer()};
    const ConstRCPtr<LRenderContextInfo> context = renderer->CreateContext({0, 0, 400, 300});
    const RCPtr<LRootWindow> window{new LRootWindow()};
    RectRegion region;
    RCPtrArray<LControl> overlays;
    const RCPtr<PlacedControl> top = PlacedControl::Make(nullptr, u"top", {0, 0, 400, 300}, &log);
};

// In the expected log, the undocked children come first by zOrder (lower 1, upper 2), then one,
// docked on x, then both, docked on both axes. outside appears only in overlays.
TEST_F(PaintPass, ChildrenAreDrawnBetweenContentAndOverlayInDrawingOrder) {
    const RCPtr<PlacedControl> both = Child(top, u"both", {0, 0, 50, 50});
    both->GiveLayout().xDocked = true;
    both->GiveLayout().yDocked = true;
    const RCPtr<PlacedControl> outside = Child(top, u"outside", {0, 0, 50, 50});
    outside->SetClip(false);
    const RCPtr<PlacedControl> upper = Child(top, u"upper", {0, 0, 50, 50});
    upper->GiveLayout().zOrder = 2;
    const RCPtr<PlacedControl> one = Child(top, u"one", {0, 0, 50, 50});
    one->GiveLayout().xDocked = true;
    const RCPtr<PlacedControl> lower = Child(top, u"lower", {0, 0, 50, 50});
    lower->GiveLayout().zOrder = 1;
    top->GetChildren().IncrementChangeCount();

    ASSERT_EQ(RenderTop(), S_OK);
    EXPECT_EQ(log, (Log{"top:content", "lower:content", "lower:overlay", "upper:content", "upper:overlay",
                        "one:content", "one:overlay", "both:content", "both:overlay", "top:overlay"}));
    // The one drawing outside its parent waits for the overlay pass.
    ASSERT_EQ(overlays.GetCount(), 1);
    EXPECT_EQ(overlays[0], outside);
    EXPECT_EQ(renderer->GetCurrentContext()->savedStates.size(), 0u) << "every push is popped";
}

// The zero-weight look draws nothing, so the child is drawn twice. The expected 0.25 equals the
// 0.5 opacity times a 0.5 weight, and top itself logs the 0.5 opacity.
TEST_F(PaintPass, EachWeightedLookDrawsTheChildrenUnderItsWeight) {
    top->SetWeights({0.5f, 0.0f, 0.5f});
    top->SetOpacity(0.5f);
    Child(top, u"child", {10, 10, 50, 50});

    ASSERT_EQ(RenderTop(), S_OK);
    // The looks do not exist: their weights still draw the children, once per look.
    EXPECT_EQ(log, (Log{"top:content@0.50", "child:content@0.25", "child:overlay@0.25", "child:content@0.25",
                        "child:overlay@0.25", "top:overlay@0.50"}));
}

// panel starts at x 350 in the 400-wide top, so only 50 of its 100 pixels fit; the clip rectangle
// is local to the origin at panel's corner.
TEST_F(PaintPass, ContentIsClippedToTheControlAndPlacedAtItsCorner) {
    const RCPtr<PlacedControl> panel = Child(top, u"panel", {350, 20, 100, 50});
    ASSERT_EQ(RenderTop(), S_OK);
    ASSERT_EQ(panel->contentStates.size(), 1u);
    const RenderState& state = panel->contentStates[0];
    EXPECT_EQ(state.origin, (PointD{350, 20}));
    // Cut at the parent's right edge.
    EXPECT_EQ(state.clipRect, (RectD{0, 0, 50, 50}));
}

// The 10 by 10 region misses the child at 100,100, while top, which overlaps it, still draws.
TEST_F(PaintPass, AControlOutsideTheRegionIsNotDrawn) {
    region.Clear();
    region.AddRect({0, 0, 10, 10});
    Child(top, u"away", {100, 100, 20, 20});
    ASSERT_EQ(RenderTop(), S_OK);
    EXPECT_EQ(log, (Log{"top:content", "top:overlay"}));
}

// A zero width culls the control, and its unclipped child is neither drawn nor collected.
TEST_F(PaintPass, AnEmptyControlDrawsAndCollectsNothing) {
    const RCPtr<PlacedControl> empty = Child(top, u"empty", {10, 10, 0, 50});
    Child(empty, u"inner", {0, 0, 10, 10})->SetClip(false);
    ASSERT_EQ(RenderTop(), S_OK);
    EXPECT_EQ(log, (Log{"top:content", "top:overlay"}));
    EXPECT_EQ(overlays.GetCount(), 0);
}

// away at x 500 lies past top's 400 width and is not drawn, yet its unclipped child still reaches
// overlays.
TEST_F(PaintPass, AControlOutsideItsParentStillHandsOnItsOverlayDescendants) {
    const RCPtr<PlacedControl> away = Child(top, u"away", {500, 0, 50, 50});
    const RCPtr<PlacedControl> inner = Child(away, u"inner", {0, 0, 10, 10});
    inner->SetClip(false);
    ASSERT_EQ(RenderTop(), S_OK);
    EXPECT_EQ(log, (Log{"top:content", "top:overlay"}));
    ASSERT_EQ(overlays.GetCount(), 1);
    EXPECT_EQ(overlays[0], inner);
}

// An unclipped control in the normal pass and a clipped one in the overlay pass both return
// E_INVALIDARG before drawing anything.
TEST_F(PaintPass, AControlBelongsToOnePassOnly) {
    const RCPtr<PlacedControl> outside = Child(top, u"outside", {0, 0, 10, 10});
    outside->SetClip(false);
    EXPECT_EQ(outside->Render(ConstRCPtr<LRenderer>(renderer), region, overlays, false), E_INVALIDARG);
    EXPECT_EQ(top->Render(ConstRCPtr<LRenderer>(renderer), region, overlays, true), E_INVALIDARG);
    EXPECT_TRUE(log.empty());
}

// high sits at panel x 80, which is absolute 380. The overlay pass runs after the tree and draws
// low (zOrder 1) before high (zOrder 5). high's clip width of 20 is the window's right edge 400
// minus 380, though high is 60 wide.
TEST_F(PaintPass, TheRootWindowPaintsOverlaysAfterTheTreeInZOrderUnclippedByTheirParents) {
    const RCPtr<PlacedControl> panel = Child(top, u"panel", {300, 0, 100, 100});
    const RCPtr<PlacedControl> high = Child(panel, u"high", {80, 10, 60, 20});
    high->GiveLayout().zOrder = 5;
    high->SetClip(false);
    const RCPtr<PlacedControl> low = Child(top, u"low", {0, 0, 10, 10});
    low->GiveLayout().zOrder = 1;
    low->SetClip(false);

    window->Paint(top, region, false);
    EXPECT_EQ(log, (Log{"top:content", "panel:content", "panel:overlay", "top:overlay", "low:content", "low:overlay",
                        "high:content", "high:overlay"}));
    // Drawn past the right edge of its parent, up to the window's.
    ASSERT_EQ(high->contentStates.size(), 1u);
    EXPECT_EQ(high->contentStates[0].origin, (PointD{380, 10}));
    EXPECT_EQ(high->contentStates[0].clipRect, (RectD{0, 0, 20, 20}));
    EXPECT_EQ(renderer->GetCurrentContext()->savedStates.size(), 0u);
}

// The translate flavor moves the origin only while the scope lives, and leaving the scope restores
// 0,0 with nothing left saved.
TEST_F(PaintPass, AScopedClipPopsWhatItPushedAndRefusesAnUnknownFlavor) {
    ClipRequest request;
    request.flavor = ClipRequest::FLAVOR_TRANSLATE;
    request.translation = {7, 9};
    {
        const CAutoClip scope(ConstRCPtr<LRenderer>(renderer), request);
        EXPECT_EQ(renderer->GetCurrentContext()->state.origin, (PointD{7, 9}));
    }
    EXPECT_EQ(renderer->GetCurrentContext()->state.origin, (PointD{0, 0}));
    EXPECT_EQ(renderer->GetCurrentContext()->savedStates.size(), 0u);

    // With flavor 3 the constructor throws, and the saved-state stack is still empty afterwards.
    request.flavor = 3;
    EXPECT_EQ(OrvoTest::ThrownMessage([&] { CAutoClip scope(ConstRCPtr<LRenderer>(renderer), request); }),
              "Runtime Error : Unknown PushClip flavor : Orvo::CAutoClip::CAutoClip : "
              "OrvoFramework\\Renderer\\Renderer : Line 405");
    EXPECT_EQ(renderer->GetCurrentContext()->savedStates.size(), 0u);
}

}  // namespace
}  // namespace Orvo

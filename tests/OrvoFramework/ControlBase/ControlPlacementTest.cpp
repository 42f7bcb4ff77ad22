// Placement: turning a layout into a rectangle against the parent, a sibling, the screen or the root
// window's client area; the size limits; the display scale; and the coordinate operations.
#include <gtest/gtest.h>

#include "Application/RootWindow.h"
#include "OrvoFramework/ControlBase/PlacedControl.h"
#include "support/FakeControlShell.h"
#include "support/FakeWindowServices.h"

namespace Orvo {
namespace {

using Testing::FakeControlShell;
using Testing::FakeWindowServices;
using Testing::PlacedControl;

// The x axis of a layout, as the table and the tests below place it.
constexpr int32_t kX = LLayoutDescriptor::AXIS_X;

LPositionPlacement Position(int32_t reference, float relOffset, double absOffset, float anchor = 0.0f,
                            const char16_t* name = u"", bool docked = false) {
    LPositionPlacement position{};
    position.anchor = anchor;
    position.reference = reference;
    position.referenceName = WString(name);
    position.relOffset = relOffset;
    position.absOffset = absOffset;
    // docked defaults to false; only the docked test sets a docked axis, and it does so through
    // the layout.
    position.docked = docked;
    return position;
}

LSizePlacement Size(int32_t reference, float relOffset, double absOffset, const char16_t* name = u"") {
    // Brace-initialized in field order: reference, reference name, relative share, absolute
    // offset.
    return {reference, WString(name), relOffset, absOffset};
}

LSizeLimitPlacement Limit(uint8_t reference, float relOffset, double absOffset, const char16_t* name = u"") {
    return {reference, WString(name), relOffset, absOffset};
}

// One x-axis layout (plain values: the table outlives the string allocator) and where it puts the control in
// a parent 200 by 100 holding "bar" at (30, 0, 80, 20).
struct AxisCase {
    // A label printed with a failing expectation to show which row failed.
    const char* what;
    int32_t positionReference;
    float positionRel;
    double positionAbs;
    float anchor;
    const char16_t* positionName;
    int32_t sizeReference;
    float sizeRel;
    double sizeAbs;
    const char16_t* sizeName;
    double x;
    double width;
};

class XAxisPlacement : public ::testing::TestWithParam<AxisCase> {};

TEST_P(XAxisPlacement, PlacesTheControlWhereTheLayoutSays) {
    const AxisCase& c = GetParam();
    const RCPtr<PlacedControl> parent = PlacedControl::Make(nullptr, u"parent", {0, 0, 200, 100});
    // No RCPtr is kept: the parent's child list keeps bar alive, and it is found by its name
    // "bar".
    PlacedControl::Make(parent, u"bar", {30, 0, 80, 20});
    LLayoutDescriptor layout;
    layout.SetAxisPlacement(kX, Position(c.positionReference, c.positionRel, c.positionAbs, c.anchor, c.positionName),
                            Size(c.sizeReference, c.sizeRel, c.sizeAbs, c.sizeName));

    RectD out;
    // Only the parent matters here; screen, client area and cursor are empty, and the scale is 1.
    ASSERT_EQ(LControl::CalculatePlacement(&layout, parent.Get(), {}, {}, {}, 1.0f, out), S_OK);
    EXPECT_EQ(out.x, c.x) << c.what;
    EXPECT_EQ(out.width, c.width) << c.what;
    // The default y axis: top of the client area, 40 high.
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(out.height, 40);
}

// Worked rows: right-anchored, the anchor sits at 200 - 10 = 190, so a 20 px control starts at
// 170; stretched from 10 to the far edge is 190 wide; with anchor 1 at 10 nothing can grow past
// it, so the width is 0; half of bar's 80 plus 3 is 43; after bar, which ends at 30 + 80 = 110,
// plus 5 is 115; half the 200 px parent is 100; a size of -7 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Table, XAxisPlacement,
    ::testing::Values(
        AxisCase{"default layout", 1, 0, 0, 0, u"", 2, 0, 16, u"", 0, 16},
        AxisCase{"right-anchored at the far edge", 1, 1.0f, -10, 1.0f, u"", 2, 0, 20, u"", 170, 20},
        AxisCase{"stretched to the client's far edge", 1, 0, 10, 0, u"", 1, 1.0f, 0, u"", 10, 190},
        AxisCase{"anchor 1 allows no growth past the anchor", 1, 0, 10, 1.0f, u"", 1, 1.0f, 0, u"", 10, 0},
        AxisCase{"centred on the anchor", 1, 0, 100, 0.5f, u"", 1, 0, 160, u"", 40, 120},
        AxisCase{"half a sibling's width plus 3", 1, 0, 0, 0, u"", 4, 0.5f, 3, u"bar", 0, 43},
        AxisCase{"far edge of a missing sibling", 1, 0, 10, 0, u"", 3, 1.0f, 30, u"nobody", 10, 20},
        AxisCase{"after a sibling", 2, 1.0f, 5, 0, u"bar", 2, 0, 10, u"", 115, 10},
        AxisCase{"half the parent", 0, 0, 0, 0, u"", 0, 0.5f, 0, u"", 0, 100},
        AxisCase{"a negative own size is none", 1, 0, 5, 0, u"", 2, 0, -7, u"", 5, 0}));

TEST(TopLevelPlacement, PlacesAgainstTheScreenTheClientAreaAndTheCursor) {
    LLayoutDescriptor layout;
    layout.SetAxisPlacement(kX, Position(0, 0, 0), Size(1, 1.0f, 0));
    layout.SetAxisPlacement(LLayoutDescriptor::AXIS_Y, Position(2, 0, 3), Size(2, 0, 10));

    RectD out;
    // No parent: the screen rect, client size and cursor point are what the placement can refer
    // to.
    ASSERT_EQ(LControl::CalculatePlacement(&layout, nullptr, {-100, -50, 1920, 1080}, {800, 600}, {7, 9}, 1.0f, out),
              S_OK);
    // x from the screen's left edge in client coordinates; the width reaches the client area's right edge.
    EXPECT_EQ(out.x, -100);
    // The client area's right edge is at 800 and x starts at -100, so 800 - (-100) = 900.
    EXPECT_EQ(out.width, 900);
    // y at the cursor.
    EXPECT_EQ(out.y, 12);
    // A null layout is refused.
    EXPECT_EQ(LControl::CalculatePlacement(nullptr, nullptr, {}, {}, {}, 1.0f, out), E_INVALIDARG);
}

TEST(ControlPlacement, ADockedControlKeepsItsVisiblePlaceWhenTheParentScrolls) {
    const RCPtr<PlacedControl> parent = PlacedControl::Make(nullptr, u"parent", {0, 0, 200, 100});
    const RCPtr<PlacedControl> docked = PlacedControl::Make(parent, u"docked");
    docked->GiveLayout().yDocked = true;
    ASSERT_EQ(docked->UpdatePlacement(), S_OK);
    EXPECT_EQ(docked->GetRect().y, 0);

    // A docked axis follows the scroll offset, so the control moves down 50 and stays where it
    // shows in the parent.
    parent->SetScrollOffset({0, 50});
    EXPECT_EQ(docked->GetRect().y, 50);
}

TEST(ControlPlacement, ALaterSiblingFollowsTheSiblingItIsPlacedAfter) {
    const RCPtr<PlacedControl> parent = PlacedControl::Make(nullptr, u"parent", {0, 0, 300, 100});
    const RCPtr<PlacedControl> first = PlacedControl::Make(parent, u"first");
    const RCPtr<PlacedControl> second = PlacedControl::Make(parent, u"second");
    second->GiveLayout().SetAxisPlacement(kX, Position(2, 1.0f, 4, 0.0f, u"first"), Size(2, 0, 10));
    ASSERT_EQ(first->UpdatePlacement(), S_OK);
    // first keeps the default 16 px width at x 0, so second starts at 16 + 4 = 20.
    ASSERT_EQ(second->GetRect().x, 20);

    first->SetAxisPlacement(kX, Position(1, 0, 0), Size(2, 0, 50));
    EXPECT_EQ(first->GetRect().width, 50);
    // Changing first's placement places second again without a call of its own: 50 + 4 = 54.
    EXPECT_EQ(second->GetRect().x, 54);
}

TEST(ControlPlacement, ChildrenOfAResizedParentArePlacedAgain) {
    const RCPtr<PlacedControl> parent = PlacedControl::Make(nullptr, u"parent", {0, 0, 200, 100});
    // Created first, so that no earlier sibling's change re-places it.
    const RCPtr<PlacedControl> fixed = PlacedControl::Make(parent, u"fixed", {3, 4, 5, 6});
    // Taken out of placement against the parent, so it keeps the rect it was made with.
    fixed->SetPlacedAgainstParent(false);
    const RCPtr<PlacedControl> fill = PlacedControl::Make(parent, u"fill");
    fill->GiveLayout().SetAxisPlacement(kX, Position(1, 0, 0), Size(1, 1.0f, -10));

    EXPECT_EQ(parent->SetRect({0, 0}, {300, 100}), S_OK);
    EXPECT_EQ(fill->parentSizeChanges, 1);
    // The new 300 px width less 10.
    EXPECT_EQ(fill->GetRect().width, 290);
    // Told, but not placed against the parent: it stays.
    EXPECT_EQ(fixed->parentSizeChanges, 1);
    EXPECT_EQ(fixed->GetRect(), (RectD{3, 4, 5, 6}));
}

TEST(ControlSizeLimits, AMaximumShrinksAroundTheAnchor) {
    const RCPtr<PlacedControl> parent = PlacedControl::Make(nullptr, u"parent", {0, 0, 400, 100});
    const RCPtr<PlacedControl> control = PlacedControl::Make(parent, u"control");
    LLayoutDescriptor& layout = control->GiveLayout();
    // Anchor 0.5 at 75 with a 150 px width puts x at 75 - 75 = 0.
    layout.SetAxisPlacement(kX, Position(1, 0, 75, 0.5f), Size(2, 0, 150));
    layout.xMaxSize = Limit(0, 0, 100);

    ASSERT_EQ(control->UpdatePlacement(), S_OK);
    // Calculated at x 0, 150 wide; held to 100 about the centre.
    EXPECT_EQ(control->GetRect().x, 25);
    // The 100 px maximum is kept centred on the anchor at 75, spanning 25 to 125.
    EXPECT_EQ(control->GetRect().width, 100);
}

TEST(ControlSizeLimits, AMinimumOfTheChildrenGrowsThePanelToThem) {
    const RCPtr<PlacedControl> top = PlacedControl::Make(nullptr, u"top", {0, 0, 1000, 500});
    const RCPtr<PlacedControl> panel = PlacedControl::Make(top, u"panel");
    panel->GiveLayout().SetAxisPlacement(kX, Position(1, 0, 0), Size(2, 0, 100));
    const RCPtr<PlacedControl> inner = PlacedControl::Make(panel, u"inner");
    inner->GiveLayout().SetAxisPlacement(kX, Position(1, 0, 250), Size(2, 0, 50));
    const RCPtr<PlacedControl> outside = PlacedControl::Make(panel, u"outside");
    outside->GiveLayout().SetAxisPlacement(kX, Position(1, 0, 350), Size(2, 0, 50));
    // Unclipped, so it counts as drawn outside the panel.
    outside->SetClip(false);
    inner->UpdatePlacement();
    outside->UpdatePlacement();

    panel->GiveLayout().xMinSize = Limit(1, 0.0f, 0, u"Children");
    ASSERT_EQ(panel->UpdatePlacement(), S_OK);
    // The named reference makes no difference while its share is 0.
    EXPECT_EQ(panel->GetRect().width, 100) << "a relative share of 0 has no effect";

    // The child drawn outside the panel does not count among all children...
    panel->GiveLayout().xMinSize = Limit(1, 1.0f, 0, u"Children");
    panel->UpdatePlacement();
    EXPECT_EQ(panel->GetRect().x, 0);
    // inner ends at 250 + 50 = 300, so the panel grows from 0 to 300; outside, at 350 to 400, is
    // left out.
    EXPECT_EQ(panel->GetRect().width, 300);

    // ...but does when it is the one named.
    panel->GiveLayout().xMinSize = Limit(1, 1.0f, 0, u"outside");
    panel->UpdatePlacement();
    // Named directly, outside's far edge at 400 counts.
    EXPECT_EQ(panel->GetRect().width, 400);
}

TEST(ControlSizeLimits, AGrowthTheAnchorCannotTakeIsRefused) {
    const RCPtr<PlacedControl> panel = PlacedControl::Make(nullptr, u"panel", {0, 0, 100, 40});
    // The minimum reaches left of the panel, which an anchor of 0 cannot grow towards.
    panel->GiveLayout().xMinSize = Limit(1, 1.0f, -400, u"Children");
    const RCPtr<PlacedControl> child = PlacedControl::Make(panel, u"child", {250, 0, 50, 10});

    PointD position{0, 0};
    PointD size{100, 40};
    // On refusal both position and size come back as they went in.
    EXPECT_EQ(panel->ApplyMinSize(position, size), E_FAIL);
    EXPECT_EQ(size.x, 100);
    EXPECT_EQ(position.x, 0);
}

TEST(ControlPlacement, WithoutALayoutNothingIsPlaced) {
    const RCPtr<LControl> bare(new LControl(nullptr, WString(u"bare")));
    // A bare LControl has no layout, so placement answers E_FAIL.
    EXPECT_EQ(bare->UpdatePlacement(), E_FAIL);
    LPositionPlacement position{};
    LSizePlacement size{};
    // Axis index 2 is refused; these tests place only the x and y axes.
    EXPECT_EQ(bare->GetAxisPlacement(2, position, size), E_INVALIDARG);
}

// A tree shown in a root window whose native window is a fake at dpi.
class TreeAtDpi : public ::testing::Test {
protected:
    // Each control gets a descriptor with a default layout; the scaled flag of an ancestor's
    // layout decides the scale factor, as the unscaled-ancestor test shows.
    explicit TreeAtDpi(float dpi) {
        native.dpi = {dpi, dpi};
        window->SetWindowServices(&native);
        for (const RCPtr<PlacedControl>& control : {top, child}) {
            const RCPtr<LControlDescriptor> described(
                new LControlDescriptor(WString(u"LControl"), control->GetName(), WString(u"Test"), WString(u"Skin")));
            described->SetLayout(RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()));
            control->SetDescriptor(described);
        }
        window->SetRootControl(top);
    }
    // Detaches the tree from the window before the members go.
    ~TreeAtDpi() override { window->SetRootControl(nullptr); }

    // Declared before window, so the window, which was given its address, is destroyed first.
    FakeWindowServices native{800, 600};
    const RCPtr<LRootWindow> window{new LRootWindow()};
    const RCPtr<PlacedControl> top = PlacedControl::Make(nullptr, u"top", {0, 0, 400, 300});
    const RCPtr<PlacedControl> child = PlacedControl::Make(top, u"child");
};

class ScaledTree : public TreeAtDpi {
protected:
    // 144 DPI over the 96 base gives a factor of 1.5.
    ScaledTree() : TreeAtDpi(144.0f) {}
};

TEST_F(ScaledTree, AbsoluteValuesAreStoredUnscaledAndPlacedScaled) {
    EXPECT_EQ(child->GetScaleFactor(), 1.5f);
    child->GiveLayout().xPosition.absOffset = 10;
    child->UpdatePlacement();
    // The stored 10 is placed scaled: 10 × 1.5 = 15.
    EXPECT_EQ(child->GetRect().x, 15);

    // Values passed in are scaled ones: 15 and 30 are stored as 10 and 20, and a successful set
    // answers S_FALSE.
    EXPECT_EQ(child->SetAxisPlacement(kX, Position(1, 0, 15), Size(2, 0, 30)), S_FALSE);
    EXPECT_EQ(child->GetLayout()->xPosition.absOffset, 10);
    EXPECT_EQ(child->GetLayout()->xSize.absOffset, 20);
    LPositionPlacement position{};
    LSizePlacement size{};
    ASSERT_EQ(child->GetAxisPlacement(kX, position, size), S_OK);
    // Reading back returns scaled values again.
    EXPECT_EQ(position.absOffset, 15);
    EXPECT_EQ(size.absOffset, 30);
    EXPECT_EQ(child->GetRect().width, 30);
}

TEST_F(ScaledTree, SizeLimitsAndBothAxesAtOnceAreStoredUnscaledToo) {
    // 30 / 1.5 = 20 and 45 / 1.5 = 30 are stored.
    EXPECT_EQ(child->SetAxisSizeLimits(kX, Limit(0, 0, 30), Limit(0, 0, 45)), S_FALSE);
    EXPECT_EQ(child->GetLayout()->xMinSize.absOffset, 20);
    EXPECT_EQ(child->GetLayout()->xMaxSize.absOffset, 30);
    LSizeLimitPlacement minimum{};
    LSizeLimitPlacement maximum{};
    ASSERT_EQ(child->GetAxisSizeLimits(kX, minimum, maximum), S_OK);
    EXPECT_EQ(minimum.absOffset, 30);
    EXPECT_EQ(maximum.absOffset, 45);
    // The default 16 wide, scaled to 24, is held to the scaled minimum.
    EXPECT_EQ(child->GetRect().width, 30);
    EXPECT_EQ(child->GetAxisSizeLimits(2, minimum, maximum), E_INVALIDARG);

    // Both axes at once: y 30 and height 6 are stored as 20 and 4, and the 60 px width is held to
    // the scaled maximum of 45.
    EXPECT_EQ(child->SetPlacement(Position(1, 0, 15), Size(2, 0, 60), Position(1, 0, 30), Size(2, 0, 6)), S_FALSE);
    EXPECT_EQ(child->GetLayout()->yPosition.absOffset, 20);
    EXPECT_EQ(child->GetLayout()->ySize.absOffset, 4);
    EXPECT_EQ(child->GetRect(), (RectD{15, 30, 45, 6})) << "the scaled maximum holds the width";
}

TEST_F(ScaledTree, AnUnscaledAncestorKeepsTheFactorAtOne) {
    RCPtr<LLayoutDescriptor> unscaled(new LLayoutDescriptor());
    unscaled->scaled = false;
    RCPtr<LControlDescriptor> described(new LControlDescriptor(WString(u"LControl"), WString(u"top"), WString(u"Test"),
                                                               WString(u"Skin")));
    described->SetLayout(unscaled);
    top->SetDescriptor(described);
    // With top's layout marked unscaled, the child gets no DPI factor although the window is at
    // 144 DPI.
    EXPECT_EQ(child->GetScaleFactor(), 1.0f);
}

// A child whose font is 1.2 times its parent's, in a root window at the DPI of the parameter: the factor
// holds through any number of parent font changes.
class RelativeFontAtDpi : public TreeAtDpi, public ::testing::WithParamInterface<float> {
protected:
    // GetParam is already available in the constructor, so the base class can be built at the
    // parameter's DPI.
    RelativeFontAtDpi() : TreeAtDpi(GetParam()) {}
};

TEST_P(RelativeFontAtDpi, FollowsEachParentFontChange) {
    // The scale factor is the DPI over 96.
    const float scale = GetParam() / 96.0f;
    ASSERT_EQ(top->ApplyFont(WString(u"Arial"), 15.0f, 0, false), S_OK);
    child->SetFontInheritsFromParent(true);
    // 1.2 is read as a share of the parent's size because the last argument marks it relative: 15
    // × 1.2 = 18, then scaled.
    ASSERT_EQ(child->ApplyFont(WString(), 1.2f, -1, true), S_OK);
    ASSERT_FLOAT_EQ(child->GetFontRef()->GetSize(), 18.0f * scale);

    for (const float parentSize : {10.0f, 15.0f, 20.0f, 15.0f}) {
        ASSERT_EQ(top->ApplyFont(WString(u"Arial"), parentSize, 0, false), S_OK);
        EXPECT_FLOAT_EQ(top->GetFontRef()->GetSize(), parentSize * scale);
        // Each change gives 1.2 times the new parent size, never 1.2 times the child's previous
        // size, so the factor does not compound over the four changes.
        EXPECT_FLOAT_EQ(child->GetFontRef()->GetSize(), 1.2f * parentSize * scale) << parentSize;
        EXPECT_FLOAT_EQ(child->GetRelativeFontSize(), 1.2f);
    }
}

// 96, 120, 144 and 192 DPI give factors of 1, 1.25, 1.5 and 2.
INSTANTIATE_TEST_SUITE_P(Table, RelativeFontAtDpi, ::testing::Values(96.0f, 120.0f, 144.0f, 192.0f));

TEST(TopLevelPlacement, TheRootControlSizesItsNativeWindow) {
    // An 800 by 600 client area with the window at (100, 50).
    FakeWindowServices native(800, 600, {100, 50});
    const RCPtr<LRootWindow> window(new LRootWindow());
    window->SetWindowServices(&native);
    const RCPtr<PlacedControl> top = PlacedControl::Make(nullptr, u"top", {0, 0, 0, 0});
    // The y placement is saved before attaching, because attaching makes the root control fill the
    // client area, and is put back afterwards.
    const LAxisPosition yPosition = top->GiveLayout().yPosition;
    const LSizePlacement ySize = top->GiveLayout().ySize;
    window->SetRootControl(top);
    // Attached, the root control fills the client area; a placement of its own given afterwards sizes the window.
    top->GiveLayout().SetAxisPlacement(kX, Position(1, 0, 0), Size(2, 0, 300));
    top->GiveLayout().yPosition = yPosition;
    top->GiveLayout().ySize = ySize;

    ASSERT_EQ(top->UpdatePlacement(), S_OK);
    ASSERT_EQ(native.windowRects.size(), 1u);
    // The window keeps its position and takes the control's 300 px width and default 40 px height.
    EXPECT_EQ(native.windowRects[0], (RectL{100, 50, 300, 40}));

    // The window is dragged to another size: a control of fixed size sets it back.
    native.SetClientSize(500, 400);
    // After the native window was resized to 500 by 400, the fixed-size root control sets it back
    // to 300 by 40.
    top->ProcessWindowPlacementChange({500, 400});
    ASSERT_EQ(native.windowRects.size(), 2u);
    EXPECT_EQ(native.windowRects[1], (RectL{100, 50, 300, 40}));
    window->SetRootControl(nullptr);
}

TEST(TopLevelPlacement, ACreatedControlWithoutRootWindowIsNotPlaced) {
    FakeControlShell shell;
    FakeWindowServices native(640, 480);
    // Stands in as the application's first root window, which a control with no root window of its
    // own is placed against until it is created.
    shell.firstRootWindow = RCPtr<LRootWindow>(new LRootWindow());
    shell.firstRootWindow->SetWindowServices(&native);
    const RCPtr<PlacedControl> top = PlacedControl::Make(nullptr, u"top", {1, 2, 3, 4});
    top->GiveLayout().SetAxisPlacement(kX, Position(1, 0, 0), Size(1, 0.5f, 0));

    // Before creation ends, the application's first root window stands in.
    EXPECT_EQ(top->UpdatePlacement(), S_OK);
    // Half of the first root window's 640 px client width.
    EXPECT_EQ(top->GetRect().width, 320);

    top->MarkCreated();
    // Sets the rect directly, so the refused placement below can be seen to leave it alone.
    top->Place({1, 2, 3, 4});
    EXPECT_EQ(top->UpdatePlacement(), E_FAIL);
    EXPECT_EQ(top->GetRect(), (RectD{1, 2, 3, 4}));
}

TEST(ControlCoordinates, PointsConvertThroughTheTreeAndEdgesAreExclusive) {
    const RCPtr<PlacedControl> top = PlacedControl::Make(nullptr, u"top", {0, 0, 400, 300});
    const RCPtr<PlacedControl> panel = PlacedControl::Make(top, u"panel", {10, 20, 200, 100});
    const RCPtr<PlacedControl> button = PlacedControl::Make(panel, u"button", {5, 6, 30, 10});
    panel->SetScrollOffset({0, 4});

    // x: 10 + 5 = 15; y: 20 + 6 less the panel's scroll of 4 = 22.
    EXPECT_EQ(button->GetPositionInRoot(), (PointD{15, 22}));
    // Converting from top subtracts the button's position in the root: (20 - 15, 30 - 22) = (5,
    // 8); the reverse call adds it back.
    EXPECT_EQ(button->ConvertPointFrom(top.Get(), {20, 30}), (PointD{5, 8}));
    EXPECT_EQ(top->ConvertPointFrom(button.Get(), {5, 8}), (PointD{20, 30}));

    EXPECT_TRUE(button->ContainsPoint({0, 0}));
    EXPECT_TRUE(button->ContainsPoint({29, 9}));
    // x 30 is one past the last column of a 30 px wide control, so the right and bottom edges are
    // outside.
    EXPECT_FALSE(button->ContainsPoint({30, 0}));
    EXPECT_FALSE(button->ContainsPoint({0, 10}));
}

TEST(ControlSizeQueries, AFixedMinimumIsAnsweredAndAMaximumOfSelfIsScaled) {
    const RCPtr<PlacedControl> control = PlacedControl::Make(nullptr, u"control", {0, 0, 70, 30});
    control->GiveLayout().xMinSize = Limit(0, 0, 12);
    control->GiveLayout().yMaxSize = Limit(1, 0, 0, u"Children");
    // A fixed minimum with no relative share is answered as it is.
    EXPECT_EQ(control->GetMinSizeOnAxis(kX), 12);
    // A maximum of the children: the current height.
    EXPECT_EQ(control->GetMaxSizeOnAxis(LLayoutDescriptor::AXIS_Y), 30);
}

}  // namespace
}  // namespace Orvo

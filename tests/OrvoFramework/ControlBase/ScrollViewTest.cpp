// The scroll view: which bars it shows, how it keeps them in step with the extent and the offset, paging
// by rows, the wheel, and the extent that follows the children.
#include <gtest/gtest.h>

#include <cmath>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Skin/CreateParamTable.h"
#include "OrvoFramework/ControlBase/NotificationRecorder.h"
#include "OrvoFramework/ControlBase/ScrollViewFixture.h"

namespace Orvo::Testing {
namespace {

constexpr double kThickness = 16;

// A 200 by 200 view with both bars, 16 pixels thick, created.
struct BarredView {
    explicit BarredView(double width = 200, double height = 200) {
        view = TestScrollView::Make(width, height);
        vBar = ProbeScrollBar::Make(view, u"vBar", RightEdgeLayout(kThickness));
        hBar = ProbeScrollBar::Make(view, u"hBar", BottomEdgeLayout(kThickness));
        view->Create();
        view->visibilityChanges.clear();
        view->clientRectChanges = 0;
    }
    ~BarredView() { view->GetChildren().RemoveAll(); }

    bool VShown() const { return vBar->IsDisplayed(false); }
    bool HShown() const { return hBar->IsDisplayed(false); }

    RCPtr<TestScrollView> view;
    RCPtr<ProbeScrollBar> vBar;
    RCPtr<ProbeScrollBar> hBar;
};

RCPtr<LMouseWheelParam> Wheel(int direction, int modifiers = 0) {
    return LMouseWheelParam::Create(10, 10, modifiers, direction);
}

struct BarCase {
    double contentWidth;
    double contentHeight;
    bool vertical;
    bool horizontal;
};

class ScrollBarDecision : public ::testing::TestWithParam<BarCase> {};

TEST_P(ScrollBarDecision, ShowsTheBarsTheContentNeedsAndNarrowsTheClientArea) {
    const BarCase& c = GetParam();
    BarredView fixture;
    fixture.view->SetClientExtent({c.contentWidth, c.contentHeight});
    EXPECT_EQ(fixture.VShown(), c.vertical);
    EXPECT_EQ(fixture.HShown(), c.horizontal);
    const RectD client = fixture.view->GetClientRect();
    EXPECT_EQ(client.width, c.vertical ? 200 - kThickness : 200);
    EXPECT_EQ(client.height, c.horizontal ? 200 - kThickness : 200);
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollBarDecision,
                         ::testing::Values(BarCase{100, 100, false, false}, BarCase{200, 200, false, false},
                                           BarCase{100, 300, true, false}, BarCase{300, 100, false, true},
                                           // The vertical bar leaves 184 for 190: the horizontal one follows.
                                           BarCase{190, 300, true, true},
                                           // The horizontal bar leaves 184 for 195: the vertical one follows.
                                           BarCase{210, 195, true, true}));

TEST(ScrollView, ReportsEachBarThatAppearsOrGoes) {
    BarredView fixture;
    fixture.view->SetClientExtent({100, 400});
    fixture.view->SetClientExtent({100, 100});
    EXPECT_EQ(fixture.view->visibilityChanges, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(fixture.view->clientRectChanges, 2);
}

TEST(ScrollView, KeepsAPixelBarInStepWithTheExtent) {
    BarredView fixture;
    fixture.view->SetClientExtent({100, 800});
    // 200 of 800 pixels in view: the thumb is a quarter, a page is 200 / 600.
    EXPECT_FLOAT_EQ(fixture.vBar->thumbSize, 0.25f);
    EXPECT_FLOAT_EQ(fixture.vBar->pageStep, 200.0f / 600.0f);
    EXPECT_FLOAT_EQ(fixture.vBar->smallStep, 200.0f / 600.0f / 10.0f);
    EXPECT_EQ(fixture.vBar->RangeMax(), 600);
    EXPECT_GT(fixture.vBar->thumbUpdates, 0);
}

TEST(ScrollView, ScrollsToTheBarsValueAndMovesTheBarWithTheOffset) {
    BarredView fixture;
    fixture.view->SetClientExtent({100, 800});
    auto recorder = NotificationRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(fixture.vBar), NID_VALUE_CHANGE);

    fixture.vBar->SetValue(0.25);
    EXPECT_EQ(fixture.view->GetScrollOffset().y, 150);

    // The bar follows an offset set in code without its change scrolling the view again.
    fixture.view->SetScrollOffset({0, 300});
    EXPECT_DOUBLE_EQ(fixture.vBar->GetValue(), 0.5);
    EXPECT_EQ(fixture.view->GetScrollOffset().y, 300);
    EXPECT_EQ(recorder->names.size(), 2u);

    // And the bar's handler is back in place afterwards.
    fixture.vBar->SetValue(0.0);
    EXPECT_EQ(fixture.view->GetScrollOffset().y, 0);
}

TEST(ScrollView, ScrollsBackWhenTheContentNoLongerOverflows) {
    BarredView fixture;
    fixture.view->SetClientExtent({100, 800});
    fixture.vBar->SetValue(1.0);
    ASSERT_EQ(fixture.view->GetScrollOffset().y, 600);
    fixture.view->SetClientExtent({100, 150});
    EXPECT_EQ(fixture.view->GetScrollOffset().y, 0);
    EXPECT_FLOAT_EQ(fixture.vBar->thumbSize, 1.0f);
    EXPECT_FLOAT_EQ(fixture.vBar->pageStep, 1.0f);
}

TEST(ScrollView, PagesByRowsInRowMode) {
    BarredView fixture(200, 100);
    fixture.view->CountRows(20);
    fixture.view->SetClientExtent({100, 200});
    // 10 rows of 20 pixels, 5 in view.
    EXPECT_DOUBLE_EQ(fixture.vBar->smallStep, 0.2);
    EXPECT_DOUBLE_EQ(fixture.vBar->pageStep, 1.0);
    EXPECT_DOUBLE_EQ(fixture.vBar->thumbSize, 0.5);
    EXPECT_EQ(fixture.vBar->RangeMax(), 5);
    fixture.vBar->SetValue(0.4);
    EXPECT_EQ(fixture.view->GetScrollOffset().y, 40);
    // A page down with Shift goes to the last page.
    EXPECT_EQ(fixture.view->ProcessMouseWheel(Wheel(0, 0x8)), S_OK);
    EXPECT_EQ(fixture.view->GetScrollOffset().y, 100);
}

TEST(ScrollView, ScrollsByPixelsWhenRowsHaveNoHeight) {
    for (const int32_t rowHeight : {0, -5}) {
        BarredView fixture(200, 100);
        fixture.view->CountRows(rowHeight);
        fixture.view->SetClientExtent({100, 300});
        EXPECT_EQ(fixture.vBar->RangeMax(), 200) << rowHeight;
        fixture.vBar->SetValue(0.5);
        EXPECT_EQ(fixture.view->GetScrollOffset().y, 100) << rowHeight;
    }
}

TEST(ScrollView, WheelMovesTheShownBar) {
    BarredView fixture;
    EXPECT_EQ(fixture.view->ProcessMouseWheel(Wheel(1)), S_FALSE);
    EXPECT_EQ(fixture.view->ProcessMouseHWheel(Wheel(2)), S_FALSE);

    fixture.view->SetClientExtent({600, 800});
    ASSERT_TRUE(fixture.VShown() && fixture.HShown());
    // 184 by 184 in view: the offset moves by the bar's step of the scrollable 616 or 416 pixels (the bar
    // then follows the whole-pixel offset).
    const auto scrolled = [](double step, double range) { return std::round(step * range); };
    EXPECT_EQ(fixture.view->ProcessMouseWheel(Wheel(0)), S_OK);
    EXPECT_EQ(fixture.view->GetScrollOffset().y, scrolled(fixture.vBar->smallStep, 616));
    fixture.view->ProcessMouseWheel(Wheel(1));
    EXPECT_EQ(fixture.view->GetScrollOffset().y, 0);
    // The second modifier turns the wheel to the horizontal bar, as the second wheel does.
    fixture.view->ProcessMouseWheel(Wheel(0, 0x10));
    EXPECT_EQ(fixture.view->GetScrollOffset(), (PointD{scrolled(fixture.hBar->smallStep, 416), 0}));
    // A tilt to the left moves the view back to the left, one to the right moves it on to the right.
    fixture.view->ProcessMouseHWheel(Wheel(2));
    EXPECT_EQ(fixture.view->GetScrollOffset().x, 0);
    fixture.view->ProcessMouseHWheel(Wheel(3, 0x8));
    EXPECT_EQ(fixture.view->GetScrollOffset().x, scrolled(fixture.hBar->pageStep, 416));
}

TEST(ScrollView, ExtentChangeIsSentOnlyForARealChange) {
    BarredView fixture;
    auto recorder = NotificationRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(fixture.view), NID_CLIENT_EXTENT_CHANGE);
    EXPECT_EQ(fixture.view->SetClientExtent({100, 100}), S_OK);
    EXPECT_EQ(fixture.view->SetClientExtent({100 + 1e-15, 100 - 1e-15}), S_FALSE);
    EXPECT_EQ(recorder->names.size(), 1u);
}

TEST(ScrollView, ScrollRangeIsUnboundedOnAnAxisWithoutExtent) {
    BarredView fixture;
    fixture.view->SetClientExtent({0, 800});
    const Pair<PointD, PointD> range = fixture.view->GetMaxScrollOffset(nullptr);
    EXPECT_EQ(range.first.x, 0);
    EXPECT_EQ(range.second.x, 4503599627370496.0);
    EXPECT_EQ(range.second.y, 600);
}

TEST(ScrollView, ExtentFollowsTheChildrenOnTheChosenAxes) {
    BarredView fixture;
    auto content = ContentControl::Make(fixture.view, u"content", AbsoluteLayout(10, 20, 150, 400));
    // Docked on x, the strip counts only on y.
    auto strip = ContentControl::Make(fixture.view, u"strip", AbsoluteLayout(500, 0, 30, 450, true, false));

    EXPECT_EQ(fixture.view->RecalcAutoClientExtent(), S_FALSE);
    EXPECT_EQ(fixture.view->GetClientExtent(), (PointD{0, 0}));
    fixture.view->SetAutoClientExtent(LScrollView::AUTO_EXTENT_Y, 5, 7);
    EXPECT_EQ(fixture.view->GetClientExtent(), (PointD{0, 457}));
    fixture.view->SetAutoClientExtent(LScrollView::AUTO_EXTENT_X, 5, 7);
    EXPECT_EQ(fixture.view->GetClientExtent(), (PointD{165, 457}));
    EXPECT_TRUE(fixture.VShown());
    EXPECT_FALSE(fixture.HShown());
    fixture.view->SetAutoClientExtent(4, 0, 0);
    EXPECT_EQ(fixture.view->RecalcAutoClientExtent(), S_OK);
}

TEST(ScrollView, FollowsAChildThatGrowsAndItsOwnResize) {
    BarredView fixture;
    fixture.view->SetSizeLimited(true);
    auto content = ContentControl::Make(fixture.view, u"content", AbsoluteLayout(0, 0, 100, 100));
    fixture.view->SetAutoClientExtent(LScrollView::AUTO_EXTENT_X | LScrollView::AUTO_EXTENT_Y, 0, 0);
    ASSERT_FALSE(fixture.VShown());

    LPositionPlacement position{};
    LSizePlacement size{};
    content->GetAxisPlacement(LLayoutDescriptor::AXIS_Y, position, size);
    size.absOffset = 300;
    content->SetAxisPlacement(LLayoutDescriptor::AXIS_Y, position, size);
    EXPECT_EQ(fixture.view->GetClientExtent(), (PointD{100, 300}));
    EXPECT_TRUE(fixture.VShown());

    // Grown past the content, the view needs no bar any more.
    fixture.view->Resize(400, 400);
    EXPECT_FALSE(fixture.VShown());
    EXPECT_EQ(fixture.view->GetClientRect().width, 400);
}

TEST(ScrollView, FollowsAChildThatMovesWhenItsOwnSizeFollowsNothing) {
    BarredView fixture;
    auto content = ContentControl::Make(fixture.view, u"content", AbsoluteLayout(0, 0, 100, 100));
    fixture.view->SetAutoClientExtent(LScrollView::AUTO_EXTENT_X | LScrollView::AUTO_EXTENT_Y, 0, 0);
    ASSERT_EQ(fixture.view->GetClientExtent(), (PointD{100, 100}));

    LPositionPlacement position{};
    LSizePlacement size{};
    content->GetAxisPlacement(LLayoutDescriptor::AXIS_Y, position, size);
    position.absOffset = 250;
    content->SetAxisPlacement(LLayoutDescriptor::AXIS_Y, position, size);
    EXPECT_EQ(fixture.view->GetClientExtent(), (PointD{100, 350}));
    EXPECT_TRUE(fixture.VShown());
}

// Pages stacked in one holder, one shown at a time as a tab control shows them: the view scrolls over the
// shown page only, so a short page never scrolls into the blank height of a long hidden one.
TEST(ScrollView, ExtentFollowsOnlyTheShownChildren) {
    BarredView fixture;
    auto longPage = ContentControl::Make(fixture.view, u"longPage", AbsoluteLayout(0, 0, 100, 900));
    auto shortPage = ContentControl::Make(fixture.view, u"shortPage", AbsoluteLayout(0, 0, 100, 150));
    fixture.view->SetAutoClientExtent(LScrollView::AUTO_EXTENT_X | LScrollView::AUTO_EXTENT_Y, 0, 0);
    ASSERT_EQ(fixture.view->GetClientExtent(), (PointD{100, 900}));

    longPage->SetVisible(false);
    EXPECT_EQ(fixture.view->GetClientExtent(), (PointD{100, 150}));
    EXPECT_FALSE(fixture.VShown());
    shortPage->SetVisible(false);
    longPage->SetVisible(true);
    EXPECT_EQ(fixture.view->GetClientExtent(), (PointD{100, 900}));
    EXPECT_TRUE(fixture.VShown());
}

TEST(ScrollView, CreateParametersTurnOnTheAutomaticExtent) {
    auto view = TestScrollView::Make(200, 200);
    auto content = ContentControl::Make(view, u"content", AbsoluteLayout(0, 0, 300, 50));
    RCPtr<LControlDescriptor> made(
        new LControlDescriptor(WString(u"Test.View"), WString(u"view"), WString(u"Test.Owner"), WString(u"skin")));
    made->SetCreateParams(RCPtr<LCreateParamTable>(new LCreateParamTable(LCreateParamTable::Entries())));
    made->GetCreateParams()->SetParamFromText(u"AUTO_CLIENT_EXTENT_X", WString(u" True\n"), CREATE_PARAM_STRING);
    made->GetCreateParams()->SetParamFromText(u"AUTO_CLIENT_EXTENT_Y", WString(u"yes"), CREATE_PARAM_STRING);
    view->SetDescriptor(ConstRCPtr<LControlDescriptor>(made));
    view->Create();
    EXPECT_EQ(view->GetClientExtent(), (PointD{300, 0}));
    view->GetChildren().RemoveAll();
}

TEST(ScrollView, BarsWithoutHandlersAreSetDirectly) {
    // A corner sized against the parent is no thickness: the view gets no handlers for its bars.
    auto view = TestScrollView::Make(200, 200);
    RCPtr<LLayoutDescriptor> cornerLayout = AbsoluteLayout(0, 0, 16, 16, true, true);
    cornerLayout->xSize = {SIZE_REFERENCE_PARENT, WString(), 0.1f, 0.0};
    auto corner = ContentControl::Make(view, u"corner", cornerLayout);
    auto vBar = ProbeScrollBar::Make(view, u"vBar", RightEdgeLayout(kThickness));
    EXPECT_EQ(view->Create(), E_FAIL);
    view->SetClientExtent({100, 800});

    view->SetScrollOffset({0, 100});
    EXPECT_EQ(view->GetScrollOffset().y, 100);
    EXPECT_DOUBLE_EQ(vBar->GetValue(), 100.0 / 600.0);
    vBar->SetValue(0.0);
    EXPECT_EQ(view->GetScrollOffset().y, 100);
    view->GetChildren().RemoveAll();
}

TEST(ScrollView, CornerCarriesTheThicknessOfBothBars) {
    auto view = TestScrollView::Make(200, 200);
    auto corner = ContentControl::Make(view, u"corner", AbsoluteLayout(184, 184, 16, 12, true, true));
    // The vertical bar is as wide as the corner, the horizontal one as high.
    RCPtr<LLayoutDescriptor> vLayout = RightEdgeLayout(0);
    vLayout->xSize = {SIZE_REFERENCE_SIBLING_WIDTH, WString(u"corner"), 1.0f, 0.0};
    RCPtr<LLayoutDescriptor> hLayout = BottomEdgeLayout(0);
    hLayout->ySize = {SIZE_REFERENCE_SIBLING_HEIGHT, WString(u"corner"), 1.0f, 0.0};
    auto vBar = ProbeScrollBar::Make(view, u"vBar", vLayout);
    auto hBar = ProbeScrollBar::Make(view, u"hBar", hLayout);
    view->Create();
    EXPECT_EQ(view->GetScrollBarThickness(), (PointD{0, 0}));

    view->SetClientExtent({100, 800});
    EXPECT_EQ(view->GetScrollBarThickness(), (PointD{16, 0}));
    EXPECT_EQ(vBar->GetRect().width, 16);
    EXPECT_EQ(view->GetClientRect().width, 184);
    view->SetClientExtent({800, 800});
    EXPECT_EQ(hBar->GetRect().height, 12);
    EXPECT_EQ(view->GetClientRect().height, 188);
    view->GetChildren().RemoveAll();
}

TEST(ScrollView, MaximumSizeIsTheContentUnlessTheLayoutFixesIt) {
    auto view = TestScrollView::Make(200, 200);
    RCPtr<LLayoutDescriptor> own = AbsoluteLayout(0, 0, 200, 200);
    own->xMaxSize = {SIZE_LIMIT_REFERENCE_SELF, WString(), 0.0f, 250};
    own->yMaxSize = {SIZE_LIMIT_REFERENCE_CHILD, WString(u"Children"), 1.0f, 0};
    // Applying a descriptor starts the control's children afresh, so the content comes after it.
    Adopt(*view, own);
    auto content = ContentControl::Make(view, u"content", AbsoluteLayout(0, 0, 300, 50));
    EXPECT_EQ(view->GetMaxSize(), (PointD{250, 50}));
    view->GetChildren().RemoveAll();
}

}  // namespace
}  // namespace Orvo::Testing

#pragma once
// A scroll view for tests, with a small probe scroll bar: the view exposes what creation and list
// controls set, the bar records what the view writes to it. Layout helpers place children by absolute
// values so that the tests read in pixels.
#include "ControlBase/ScrollView.h"
#include "ControlBase/Skin/ControlDescriptor.h"

namespace Orvo::Testing {

// Absolute placement against the parent's client area; docked axes stay put when the parent scrolls.
inline RCPtr<LLayoutDescriptor> AbsoluteLayout(double x, double y, double width, double height, bool xDocked = false,
                                               bool yDocked = false) {
    RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
    layout->xPosition = {0.0f, POSITION_REFERENCE_PARENT_CLIENT, WString(), 0.0f, x};
    layout->yPosition = {0.0f, POSITION_REFERENCE_PARENT_CLIENT, WString(), 0.0f, y};
    layout->xSize = {SIZE_REFERENCE_SELF, WString(), 0.0f, width};
    layout->ySize = {SIZE_REFERENCE_SELF, WString(), 0.0f, height};
    layout->xDocked = xDocked;
    layout->yDocked = yDocked;
    return layout;
}

// A vertical bar along the right edge of the parent, thickness wide, docked on both axes.
inline RCPtr<LLayoutDescriptor> RightEdgeLayout(double thickness) {
    RCPtr<LLayoutDescriptor> layout = AbsoluteLayout(0, 0, thickness, 0, true, true);
    layout->xPosition = {1.0f, POSITION_REFERENCE_PARENT, WString(), 1.0f, 0.0};
    layout->ySize = {SIZE_REFERENCE_PARENT, WString(), 1.0f, 0.0};
    return layout;
}

// A horizontal bar along the bottom edge of the parent, thickness high, docked on both axes.
inline RCPtr<LLayoutDescriptor> BottomEdgeLayout(double thickness) {
    RCPtr<LLayoutDescriptor> layout = AbsoluteLayout(0, 0, 0, thickness, true, true);
    layout->yPosition = {1.0f, POSITION_REFERENCE_PARENT, WString(), 1.0f, 0.0};
    layout->xSize = {SIZE_REFERENCE_PARENT, WString(), 1.0f, 0.0};
    return layout;
}

// Gives control the descriptor it is "made from" (with layout) and a clone of layout as its own, as
// creation would, then places it.
template <class T>
void Adopt(T& control, const RCPtr<LLayoutDescriptor>& layout) {
    RCPtr<LControlDescriptor> made(
        new LControlDescriptor(WString(u"Test.Control"), control.GetName(), WString(u"Test.Owner"), WString(u"skin")));
    made->SetLayout(layout);
    control.ApplyDescriptor(ConstRCPtr<LControlDescriptor>(made));
    control.TakeLayout(layout->Clone());
    control.UpdatePlacement();
}

// A new T under parent, adopted with layout.
template <class T>
RCPtr<T> MakeAdopted(const RCPtr<LControl>& parent, const char16_t* name, const RCPtr<LLayoutDescriptor>& layout) {
    RCPtr<T> control(new T(parent, WString(name)));
    Adopt(*control, layout);
    return control;
}

class ProbeScrollBar : public LControl, public IScrollBar {
public:
    ProbeScrollBar(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

    static RCPtr<ProbeScrollBar> Make(const RCPtr<LControl>& parent, const char16_t* name,
                                      const RCPtr<LLayoutDescriptor>& layout) {
        return MakeAdopted<ProbeScrollBar>(parent, name, layout);
    }

    double GetSmallStep() const override { return smallStep; }
    void SetSmallStep(double step) override { smallStep = step; }
    double GetPageStep() const override { return pageStep; }
    void SetPageStep(double step) override { pageStep = step; }
    double GetThumbSize() const override { return thumbSize; }
    void SetThumbSize(double size) override { thumbSize = size; }
    void UpdateThumb() override { ++thumbUpdates; }

    void TakeLayout(const RCPtr<LLayoutDescriptor>& own) { layout = own; }
    double RangeMax() const { return rangeMax; }

    double smallStep = 0.02;
    double pageStep = 0.2;
    double thumbSize = 0.1;
    int thumbUpdates = 0;
};

// A plain child: content the view scrolls, or a corner.
class ContentControl : public LControl {
public:
    ContentControl(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

    static RCPtr<ContentControl> Make(const RCPtr<LControl>& parent, const char16_t* name,
                                      const RCPtr<LLayoutDescriptor>& layout) {
        return MakeAdopted<ContentControl>(parent, name, layout);
    }
    void TakeLayout(const RCPtr<LLayoutDescriptor>& own) { layout = own; }
};

class TestScrollView : public LScrollView {
public:
    TestScrollView(const RCPtr<LControl>& parent, const WString& name) : LScrollView(parent, name) {
        // Only the scroll view's own limits are read in these tests.
        hasSizeLimits = false;
    }

    // A top-level view of width by height (it places nothing itself: it has no window).
    static RCPtr<TestScrollView> Make(double width, double height) {
        RCPtr<TestScrollView> view(new TestScrollView(nullptr, WString(u"view")));
        view->layout = AbsoluteLayout(0, 0, width, height);
        view->SetRect({0, 0}, {width, height});
        return view;
    }

    // The creation phases that the scroll view adds to, then created.
    ORVORESULT Create() {
        const ORVORESULT result = Initialize();
        ApplyCreateParams();
        created = true;
        return result;
    }
    void SetDescriptor(const ConstRCPtr<LControlDescriptor>& made) { descriptor = made; }
    void TakeLayout(const RCPtr<LLayoutDescriptor>& own) { layout = own; }
    // What a list control sets: rows of height pixels on the vertical bar.
    void CountRows(int32_t height) {
        vStepping = 1;
        vStep = height;
    }
    void SetSizeLimited(bool limited) { hasSizeLimits = limited; }
    void Resize(double width, double height) { SetRect({rect.x, rect.y}, {width, height}); }

    void ProcessScrollBarVisibilityChange(int32_t axis) override { visibilityChanges.push_back(axis); }
    void ProcessClientRectChange() override { ++clientRectChanges; }

    std::vector<int32_t> visibilityChanges;
    int clientRectChanges = 0;
};

}  // namespace Orvo::Testing

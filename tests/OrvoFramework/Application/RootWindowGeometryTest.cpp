// The root window's geometry (client rectangle, moves, size limits, DPI scale, owner window) and its teardown.
#include <gtest/gtest.h>

#include "Application/RootWindow.h"
#include "OrvoFramework/Application/RootWindowProbe.h"

namespace Orvo {
namespace {

using Testing::FakeControlShell;
using Testing::FakeWindowServices;
using Testing::PlacedControl;
using Testing::ProbeWindow;
using Testing::WindowProbe;

// ---- Scale ----

struct DpiCase {
    // The horizontal and vertical DPI the fake native window reports.
    PointF dpi;
    // The scale factor the root window is expected to derive from that DPI.
    float scale;
};

class ScaleFactor : public ::testing::TestWithParam<DpiCase> {};

// The scale is the mean of the two DPI values over 96: {96, 120} gives (96 + 120) / 2 = 108, and
// 108 / 96 = 1.125. A DPI of {0, 0} is expected to give 1.0, not zero.
TEST_P(ScaleFactor, IsTheMeanDpiOverTheDesignDpi) {
    FakeWindowServices native;
    native.dpi = GetParam().dpi;
    const RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, &native);
    EXPECT_FLOAT_EQ(window->GetScaleFactor(), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Table, ScaleFactor,
                         ::testing::Values(DpiCase{{96, 96}, 1.0f}, DpiCase{{144, 144}, 1.5f},
                                           DpiCase{{96, 120}, 1.125f}, DpiCase{{0, 0}, 1.0f}));

// Without window services the scale is 1.0 and nothing is stored. After SetWindowServices the
// first read takes 144 DPI, giving 1.5. A later change to the fake DPI is not seen, because the
// value is kept from that first read.
TEST(RootWindowScale, IsReadOnceAndNotCachedBeforeTheNativeWindowExists) {
    FakeWindowServices native;
    native.dpi = {144, 144};
    const RCPtr<LRootWindow> window(new LRootWindow());
    EXPECT_EQ(window->GetScaleFactor(), 1.0f);
    window->SetWindowServices(&native);
    EXPECT_EQ(window->GetScaleFactor(), 1.5f) << "nothing was cached without the native window";
    native.dpi = {96, 96};
    EXPECT_EQ(window->GetScaleFactor(), 1.5f) << "the DPI is read once";
}

// The probe window starts at 96 DPI, so setting 96 again records nothing. A change records one
// (old, new) scale pair, and repeating 144 adds no second pair.
TEST(RootWindowScale, ADpiChangeTellsTheRootControlOnlyWhenTheValuesDiffer) {
    ProbeWindow ui;
    ui.window->SetDpi(96, 96);
    EXPECT_TRUE(ui.root->scaleChanges.empty());
    ui.window->SetDpi(144, 144);
    EXPECT_EQ(ui.root->scaleChanges, (std::vector<std::pair<float, float>>{{1.0f, 1.5f}}));
    ui.window->SetDpi(144, 144);
    EXPECT_EQ(ui.root->scaleChanges.size(), 1u);
}

// ---- Client rectangle and moves ----

TEST(RootWindowGeometry, WithoutANativeWindowTheLastRectangleStandsAndNothingMoves) {
    // A root window with no native window reports a 1024 by 768 screen rectangle. It ignores
    // SetWindowRect, returns 0 from SetCursor and has no parent root window.
    const RCPtr<LRootWindow> window(new LRootWindow());
    EXPECT_EQ(window->GetScreenRect(), (RectL{0, 0, 1024, 768}));
    window->SetWindowRect({5, 5, 100, 100});
    EXPECT_EQ(window->GetScreenRect(), (RectL{0, 0, 1024, 768}));
    EXPECT_EQ(window->SetCursor(0), 0);
    EXPECT_FALSE(window->GetParentRootWindow());
}

TEST(RootWindowGeometry, AMoveToTheCurrentRectangleMovesAndRepaintsNothing) {
    ProbeWindow ui;
    RectRegion region;
    // Taking the pending update region and clearing the log leaves only the invalidations caused
    // by the moves below.
    ui.window->TakeUpdateRegion(region);
    ui.services.invalidated.clear();

    // The probe window already stands at this rectangle, so no native move and no invalidation are
    // expected.
    ui.window->SetWindowRect({100, 50, 400, 300});
    EXPECT_TRUE(ui.services.windowRects.empty());
    EXPECT_TRUE(ui.services.invalidated.empty());

    // A different rectangle is passed to the native window once, becomes the screen rectangle and
    // repaints the root control.
    ui.window->SetWindowRect({120, 60, 300, 200});
    EXPECT_EQ(ui.services.windowRects, (std::vector<RectL>{{120, 60, 300, 200}}));
    EXPECT_EQ(ui.window->GetScreenRect(), (RectL{120, 60, 300, 200}));
    EXPECT_FALSE(ui.services.invalidated.empty()) << "the root control is repainted";
}

// ConstrainSize returns true only when it changed the size: 0 by 0 is raised to 1 by 1, while 300
// by 200 is left as it is.
TEST(RootWindowGeometry, AProposedSizeIsNeverBelowOnePixel) {
    const RCPtr<LRootWindow> window(new LRootWindow());
    PointL size{0, 0};
    EXPECT_TRUE(window->ConstrainSize(size));
    EXPECT_EQ(size, (PointL{1, 1}));
    size = {300, 200};
    EXPECT_FALSE(window->ConstrainSize(size));
}

// With limits turned on, a width minimum of 200 raises the width from 100 to 200, and a height
// maximum of 150 lowers the height from 400 to 150.
TEST(RootWindowGeometry, TheRootControlsSizeLimitsBoundTheWindow) {
    ProbeWindow ui;
    LLayoutDescriptor& layout = ui.root->GiveLayout();
    layout.xMinSize = {0, WString(), 0.0f, 200.0};
    layout.yMaxSize = {0, WString(), 0.0f, 150.0};
    ui.root->SetHasSizeLimits(true);
    PointL size{100, 400};
    EXPECT_TRUE(ui.window->ConstrainSize(size));
    EXPECT_EQ(size, (PointL{200, 150}));
}

TEST(RootWindowGeometry, TheParentRootWindowIsTheOneWhoseNativeWindowOwnsThisOne) {
    // A shell listing the main window and a dialog.
    class Shell : public FakeControlShell {
    public:
        void GetRootWindows(RCPtrArray<LRootWindow>& list) override {
            for (const RCPtr<LRootWindow>& window : windows) {
                list.Add(window);
            }
        }
        std::vector<RCPtr<LRootWindow>> windows;
    } shell;
    FakeWindowServices mainNative;
    FakeWindowServices dialogNative;
    const RCPtr<LRootWindow> main = LRootWindow::Create(nullptr, &mainNative);
    const RCPtr<LRootWindow> dialog = LRootWindow::Create(nullptr, &dialogNative);
    shell.windows = {main, dialog};

    EXPECT_FALSE(dialog->GetParentRootWindow());
    // The shell's address matches no root window's native handle, so no parent is found.
    dialogNative.parentHandle = &shell;
    EXPECT_FALSE(dialog->GetParentRootWindow()) << "owned by a window that is no root window";
    // The dialog's native window names the main window's handle, which the shell's list resolves
    // to main.
    dialogNative.parentHandle = mainNative.GetNativeHandle();
    EXPECT_EQ(dialog->GetParentRootWindow(), main);
    // Clearing the list releases the windows while their fake services still exist; the locals are
    // destroyed in reverse order, so the shell would otherwise outlive them holding windows whose
    // services were gone.
    shell.windows.clear();
}

// A request from a control without the focus is dropped. Once edit has the focus, both its request
// to turn text input on and a request to turn it off with no control reach the native window with
// their identifiers.
TEST(RootWindowGeometry, TextInputIsAskedForOnlyByTheFocusControl) {
    ProbeWindow ui;
    const RCPtr<WindowProbe> edit = ui.Add(ui.root, u"edit", {0, 0, 10, 10});
    ui.window->SetTextInputState(true, edit, 1);
    EXPECT_TRUE(ui.services.textInputStates.empty());
    edit->SetFocusable();
    edit->SetFocus(true);
    ui.window->SetTextInputState(true, edit, 1);
    ui.window->SetTextInputState(false, nullptr, 2);
    EXPECT_EQ(ui.services.textInputStates, (std::vector<std::pair<bool, int32_t>>{{true, 1}, {false, 2}}));
}

// ---- Teardown ----

TEST(RootWindowTeardown, AttachingAndLettingGoOfATreeLeavesTheCountsAtTheirBaseline) {
    FakeWindowServices native;
    const RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, &native);
    const int32_t countBefore = window->GetReferenceCount();
    const int32_t internalBefore = window->GetInternalReferenceCount();
    PlacedControl::Log log;
    {
        const RCPtr<WindowProbe> root = WindowProbe::Make(nullptr, u"root", {0, 0, 50, 50}, &log);
        const RCPtr<WindowProbe> child = WindowProbe::Make(root, u"child", {0, 0, 10, 10}, &log);
        child->SetFocusable();
        window->SetRootControl(root);
        child->SetFocus(true);
        child->RegisterForIdle();
        window->DispatchMouseMove({5, 5}, 0, 0);
        window->QueuePlacementUpdate(child);
        window->SetRootControl(nullptr);
    }
    EXPECT_EQ(window->GetReferenceCount(), countBefore);
    EXPECT_EQ(window->GetInternalReferenceCount(), internalBefore);
}

TEST(RootWindowTeardown, ReleasingTheInternalReferencesCutsTheWindowLoose) {
    FakeWindowServices native;
    PlacedControl::Log log;
    const RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, &native);
    const RCPtr<WindowProbe> root = WindowProbe::Make(nullptr, u"root", {0, 0, 50, 50}, &log);
    window->SetRootControl(root);
    root->RegisterForIdle();
    native.invalidated.clear();

    // Afterwards only the test's own reference remains, and the window has no root control and no
    // services.
    EXPECT_EQ(window->ReleaseInternalReferences(), S_OK);
    EXPECT_EQ(window->GetReferenceCount(), 1);
    EXPECT_EQ(window->GetInternalReferenceCount(), 0);
    EXPECT_FALSE(window->GetRootControl());
    EXPECT_FALSE(root->GetRootWindowRef());
    EXPECT_FALSE(window->GetWindowServices());
    // With the services gone, closing fails, and mouse and invalidation calls reach neither the
    // native window nor the control.
    EXPECT_EQ(window->RequestClose(1), E_FAIL);
    window->OnMouseDown(1, {5, 5}, 0, false);
    window->InvalidateRect({0, 0, 10, 10});
    EXPECT_TRUE(native.invalidated.empty()) << "nothing reaches the native window any more";
    EXPECT_EQ(log, PlacedControl::Log{});
}

TEST(RootWindowTeardown, TheLastOutsideReferenceLetsGoOfTheTree) {
    FakeWindowServices native;
    PlacedControl::Log log;
    RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, &native);
    const RCPtr<WindowProbe> root = WindowProbe::Make(nullptr, u"root", {0, 0, 50, 50}, &log);
    window->SetRootControl(root);
    root->RegisterForIdle();
    // Dropping the only outside reference destroys the window, which detaches the root control and
    // leaves just the test's reference on it.
    window = nullptr;
    EXPECT_FALSE(root->GetRootWindowRef());
    EXPECT_EQ(root->GetReferenceCount(), 1) << "the window, gone, holds the root control no more";
}

TEST(RootWindowTeardown, AttachingTheRootControlAgainChangesNothing) {
    ProbeWindow ui;
    const int32_t internalBefore = ui.window->GetInternalReferenceCount();
    // Setting the same root control again takes no extra internal reference and does not hide or
    // detach the control.
    EXPECT_EQ(ui.window->SetRootControl(ui.root), S_OK);
    EXPECT_EQ(ui.window->GetInternalReferenceCount(), internalBefore);
    EXPECT_TRUE(ui.root->GetLayout()->visible) << "it is not detached, which would hide it";
    EXPECT_EQ(ui.root->GetRootWindowRef(), ui.window);
}

TEST(RootWindowTeardown, ARootControlDetachedOnItsOwnDoesNotTakeTheWindowDown) {
    ProbeWindow ui;
    // Detaching the root control by itself only empties the window's root slot; the services stay
    // attached.
    ui.root->Detach();
    EXPECT_FALSE(ui.window->GetRootControl());
    EXPECT_TRUE(ui.window->GetWindowServices()) << "the window lives on for its holders";
}

}  // namespace
}  // namespace Orvo

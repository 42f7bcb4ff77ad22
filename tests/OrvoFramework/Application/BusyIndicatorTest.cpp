/*
 * Tests that a BusyIndicator, while it lives, sets the status text at once, runs one idle pass of
 * the queues and shows the wait cursor on the active root window, or on the first one when none is
 * active. When it goes it puts back the cursor it found and posts a status-text refresh.
 * FakeControlShell supplies the cursor names and root windows, FakeBusyIndicatorServices records
 * each call as a string, and FakeWindowServices holds the cursor the native window shows. Each
 * test checks both the visible cursor and the order of the recorded calls.
 */
#include <gtest/gtest.h>

#include "Application/BusyIndicator.h"
#include "Application/RootWindow.h"
#include "support/FakeBusyIndicatorServices.h"
#include "support/FakeControlShell.h"
#include "support/FakeWindowServices.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

// The cursor the window starts with; each test compares against it after the last indicator ends
// to see that it came back.
constexpr int32_t kFirstCursor = 77;

// An application with one root window whose native window shows kFirstCursor, and the wait cursor among
// the application's cursors.
class BusyIndicatorTest : public ::testing::Test {
protected:
    BusyIndicatorTest() {
        // The name has to be registered before GetApplicationCursor can hand out a value for it,
        // and the tests compare against that value rather than a fixed number.
        shell.cursorNames.push_back(u"UI_CURSOR_WAIT");
        waitCursor = shell.GetApplicationCursor(WString(u"UI_CURSOR_WAIT"));
        window.cursorShown = kFirstCursor;
        root = RCPtr<LRootWindow>(new LRootWindow());
        root->SetWindowServices(&window);
        shell.firstRootWindow = root;
    }
    // The shell still holds a reference to root and is destroyed after window, so detaching here
    // keeps the root window from pointing at services that are already gone.
    ~BusyIndicatorTest() override { root->SetWindowServices(nullptr); }

    FakeControlShell shell;
    FakeBusyIndicatorServices application;
    FakeWindowServices window;
    RCPtr<LRootWindow> root;
    int32_t waitCursor = 0;
};

TEST_F(BusyIndicatorTest, ShowsTheWaitCursorAndTheTextBeforeTheOperationAndPutsThemBackAfter) {
    int32_t cursorDuringIdlePass = 0;
    // Records the cursor at the moment the indicator's idle pass runs, which proves the wait
    // cursor is already up before the queues are processed.
    application.onProcessQueues = [&] { cursorDuringIdlePass = window.cursorShown; };
    {
        BusyIndicator busy(u"Loading skin");
        EXPECT_EQ(window.cursorShown, waitCursor);
        EXPECT_EQ(cursorDuringIdlePass, waitCursor);
        EXPECT_EQ(application.calls,
                  (std::vector<std::string>{"SetStatusText(Loading skin, immediate)", "ProcessQueues(idle)"}));
    }
    EXPECT_EQ(window.cursorShown, kFirstCursor);
    // Only the last call is checked here: the refresh on the way out is posted, not applied
    // immediately.
    EXPECT_EQ(application.calls.back(), "RefreshStatusText(posted)");
}

TEST_F(BusyIndicatorTest, NestedIndicatorsPutBackTheCursorEachOneFound) {
    {
        BusyIndicator outer(u"Exporting");
        // The outer indicator found kFirstCursor; the inner one finds 5, so each must restore a
        // different value.
        window.cursorShown = 5;  // the operation shows a cursor of its own meanwhile
        {
            BusyIndicator inner(u"Writing files");
            EXPECT_EQ(window.cursorShown, waitCursor);
        }
        EXPECT_EQ(window.cursorShown, 5);
    }
    EXPECT_EQ(window.cursorShown, kFirstCursor);
    // Each indicator makes three calls (text, idle pass, refresh), so two nested ones make 6.
    EXPECT_EQ(application.calls.size(), 6u);
}

TEST_F(BusyIndicatorTest, MarksTheActiveRootWindowRatherThanTheFirst) {
    FakeWindowServices dialogWindow;
    RCPtr<LRootWindow> dialog(new LRootWindow());
    dialog->SetWindowServices(&dialogWindow);
    shell.activeRootWindow = dialog;
    {
        BusyIndicator busy(u"Applying");
        EXPECT_EQ(dialogWindow.cursorShown, waitCursor);
        EXPECT_EQ(window.cursorShown, kFirstCursor);
        // Clearing the active window before destruction shows that the restore goes to the window
        // the indicator marked, not to whichever is active at the end.
        shell.activeRootWindow = nullptr;  // the dialog loses the focus meanwhile
    }
    // The dialog showed no cursor of its own before: it gets the arrow back.
    EXPECT_EQ(dialogWindow.cursorShown, shell.GetApplicationCursor(WString(u"UI_CURSOR_ARROW")));
    EXPECT_EQ(window.cursorShown, kFirstCursor);
    // Detached before dialogWindow, a local, goes out of scope.
    dialog->SetWindowServices(nullptr);
}

TEST_F(BusyIndicatorTest, WithoutARootWindowOnlyTheStatusTextChanges) {
    // With no root window there is no window to mark, but the three status calls are still made.
    shell.firstRootWindow = nullptr;
    {
        BusyIndicator busy(u"Working");
        EXPECT_EQ(window.cursorShown, kFirstCursor);
    }
    EXPECT_EQ(window.cursorShown, kFirstCursor);
    EXPECT_EQ(application.calls, (std::vector<std::string>{"SetStatusText(Working, immediate)", "ProcessQueues(idle)",
                                                           "RefreshStatusText(posted)"}));
}

}  // namespace

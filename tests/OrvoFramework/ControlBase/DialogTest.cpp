// The dialog: its standard buttons, ending with a veto, the modal loop (scripted by the window double) and
// keeping the window on the work area, creation by skin name.
#include <gtest/gtest.h>

#include "Application/RootWindow.h"
#include "ControlBase/Dialog.h"
#include "OrvoFramework/ControlBase/NotificationRecorder.h"
#include "OrvoFramework/ControlBase/ScrollViewFixture.h"
#include "support/FakeControlShell.h"
#include "support/FakeWindowServices.h"

namespace Orvo::Testing {
namespace {

// A dialog with no parent, whose Create runs Initialize and counts the calls to the closed hook.
class TestDialog : public LDialog {
public:
    TestDialog() : LDialog(nullptr, WString(u"dialog")) {}

    ORVORESULT Create() {
        const ORVORESULT result = Initialize();
        created = true;
        return result;
    }
    // Called once for each dialog run that actually closed.
    void ProcessDialogClosed() override { ++closedHooks; }
    void TakeLayout(const RCPtr<LLayoutDescriptor>& own) { layout = own; }

    int closedHooks = 0;
};

// A listener that keeps the dialog open while veto is set.
class ClosingListener : public LNotificationClient {
public:
    // Sets cancel on a payload that is LCancelArgs to the current veto; any other payload is left
    // alone. The const_cast is there because the notification hands its payload out as const.
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        if (auto* args = dynamic_cast<LCancelArgs*>(const_cast<LRefCountedObject*>(notification->payload.Get()))) {
            args->cancel = veto;
        }
    }
    bool veto = true;
};

// The shell as the dialog meets it: the root windows it keeps, and the window it makes by name.
class DialogShell : public FakeControlShell {
public:
    void GetRootWindows(RCPtrArray<LRootWindow>& out) override {
        for (const RCPtr<LRootWindow>& window : windows) {
            out.Add(window);
        }
    }
    // Records the name and the four window options, then returns made, which is null unless a test
    // has set it.
    RCPtr<LRootWindow> CreateRootWindowByName(const WString& name, bool sizable, bool systemMenu, bool minimizeBox,
                                              bool maximizeBox) override {
        requested.emplace_back(name.View());
        options = {sizable, systemMenu, minimizeBox, maximizeBox};
        return made;
    }

    std::vector<RCPtr<LRootWindow>> windows;
    RCPtr<LRootWindow> made;
    std::vector<std::u16string> requested;
    std::vector<bool> options;
};

// A dialog in its own root window, owned by the main window, over a work area of 1000 by 700 at (0, 0).
class ShownDialog : public ::testing::Test {
protected:
    // The dialog's native parent is the owner's handle, which makes the owner window its owner.
    // The fake's idle pass runs the window's requested close, so an ending takes effect only at
    // that pass. "ButtonOk" is among the buttons to prove that names match case-sensitively.
    ShownDialog() {
        ownerWindow->SetWindowServices(&ownerServices);
        ownerWindow->SetWorkArea({0, 0, 1000, 700});
        dialogServices.parentHandle = ownerServices.GetNativeHandle();
        dialogServices.idlePass = [this] { dialogWindow->RunRequestedClose(); };
        dialogWindow->SetWindowServices(&dialogServices);
        shell.windows = {ownerWindow, dialogWindow};
        dialog->TakeLayout(AbsoluteLayout(0, 0, 300, 200));
        for (const char16_t* name : {u"buttonOK", u"buttonCancel", u"buttonYes", u"buttonNo", u"ButtonOk"}) {
            buttons.push_back(ContentControl::Make(dialog, name, AbsoluteLayout(0, 0, 80, 24)));
        }
        dialogWindow->SetRootControl(dialog);
        dialog->Create();
        closed->Listen(ConstRCPtr<LNotificationDistributor>(dialog), NID_DIALOG_CLOSED);
        closed->Listen(ConstRCPtr<LNotificationDistributor>(dialog), NID_DIALOG_CLOSING);
    }
    // Detaches the dialog and clears the root control so the window and dialog let go of each
    // other. Removing the buttons releases the children.
    ~ShownDialog() override {
        dialog->Detach();
        dialogWindow->SetRootControl(nullptr);
        dialog->GetChildren().RemoveAll();
    }

    // Clicks the child named name, as the mouse input does after a press and release.
    std::function<void()> Click(const char16_t* name) {
        // Takes effect when called: it finds the child and sends NID_LEFT_CLICK from it.
        return [this, name] {
            dialog->FindChild(WString(name))->Distribute(LNotification::Create(u"NID_LEFT_CLICK"));
        };
    }

    DialogShell shell;
    FakeWindowServices ownerServices{1000, 700, {0, 0}};
    FakeWindowServices dialogServices{300, 200, {350, 250}};
    RCPtr<LRootWindow> ownerWindow{new LRootWindow()};
    RCPtr<LRootWindow> dialogWindow{new LRootWindow()};
    RCPtr<TestDialog> dialog{new TestDialog()};
    std::vector<RCPtr<ContentControl>> buttons;
    RCPtr<NotificationRecorder> closed = NotificationRecorder::Make();
};

TEST_F(ShownDialog, AStandardButtonEndsTheModalLoopWithItsResult) {
    // Cancel ends with 2, Yes with 6, No with 7 and OK with 1.
    const std::pair<const char16_t*, int32_t> cases[] = {
        {u"buttonCancel", 2}, {u"buttonYes", 6}, {u"buttonNo", 7}, {u"buttonOK", 1}};
    for (const auto& [name, result] : cases) {
        // The click in the second step ends the loop at its idle pass, so the third step must
        // never run.
        dialogServices.modalSteps = {[] {}, Click(name), [] { ADD_FAILURE() << "the loop ran on"; }};
        EXPECT_EQ(dialog->ShowModal(), result);
        EXPECT_EQ(dialog->GetDialogResult(), result);
    }
    // Four runs, each sending NID_DIALOG_CLOSING and NID_DIALOG_CLOSED: 4 x 2 = 8 notifications,
    // and the closed hook runs 4 times.
    EXPECT_EQ(closed->names.size(), 8u);
    EXPECT_EQ(dialog->closedHooks, 4);
}

// Two buttons clicked before the idle pass that closes the window: the first ending wins.
TEST_F(ShownDialog, TheFirstEndingWinsUntilTheDialogIsShownAgain) {
    dialogServices.modalSteps = {[&] {
        Click(u"buttonNo")();
        Click(u"buttonYes")();
        // An ending is already pending from No, so Yes and a direct EndDialog(1) are both refused
        // and the result stays 7.
        EXPECT_FALSE(dialog->EndDialog(1));
    }};
    EXPECT_EQ(dialog->ShowModal(), 7);
    EXPECT_EQ(dialog->GetDialogResult(), 7);
    EXPECT_EQ(closed->names, (std::vector<std::u16string>{u"NID_DIALOG_CLOSING", u"NID_DIALOG_CLOSED"}));
    EXPECT_EQ(dialog->closedHooks, 1);

    dialogServices.modalSteps = {Click(u"buttonCancel")};
    EXPECT_EQ(dialog->ShowModal(), 2) << "shown again, it ends again";
}

// The owner has the dialog window as its modal child during the loop, and no modal child once
// ShowModal returns.
TEST_F(ShownDialog, OwnerHoldsTheDialogAsItsModalChildOnlyWhileItRuns) {
    RCPtr<LRootWindow> childDuringLoop;
    dialogServices.modalSteps = {[&] { childDuringLoop = ownerWindow->GetModalChild(); }, Click(u"buttonCancel")};
    dialog->ShowModal();
    EXPECT_EQ(childDuringLoop, dialogWindow);
    EXPECT_FALSE(ownerWindow->GetModalChild());
}

TEST_F(ShownDialog, NameThatDiffersOnlyInCaseIsNoStandardButton) {
    dialogServices.modalSteps = {Click(u"ButtonOk")};
    // No standard button was clicked, so the loop runs out of steps and ShowModal returns -1 with
    // no notification sent.
    EXPECT_EQ(dialog->ShowModal(), -1);
    EXPECT_TRUE(closed->names.empty());
}

// A text box whose text is invalid: it keeps the keyboard focus.
class StubbornTextBox : public ContentControl {
public:
    using ContentControl::ContentControl;
    bool CanLoseFocus() override { return false; }
};

// OK does not end the dialog while the focused text box refuses to give up the focus: no closing
// notification is sent and the box keeps the focus.
TEST_F(ShownDialog, OkLeavesTheDialogOpenWhileATextBoxRefusesTheFocus) {
    const RCPtr<StubbornTextBox> box = MakeAdopted<StubbornTextBox>(dialog, u"text", AbsoluteLayout(0, 40, 80, 24));
    box->SetNotFocusable(false);
    // The fixture's dialog has no size of its own yet; a control must be displayed to take the focus.
    dialog->SetRect({0, 0}, {300, 200});
    dialogServices.modalSteps = {[&] { ASSERT_TRUE(box->SetFocus(true) >= 0 && box->HasFocus()); }, Click(u"buttonOK")};
    EXPECT_EQ(dialog->ShowModal(), -1) << "the loop ran out of steps: the dialog did not end";
    EXPECT_TRUE(closed->names.empty());
    EXPECT_TRUE(box->HasFocus());
}

TEST_F(ShownDialog, AListenerCanKeepTheDialogOpen) {
    RCPtr<ClosingListener> listener(new ClosingListener());
    listener->RegisterNotification(ConstRCPtr<LNotificationDistributor>(dialog), NID_DIALOG_CLOSING);
    // The first click is vetoed and sends CLOSING only. The veto is then lifted, and Cancel sends
    // CLOSING and CLOSED and ends with 2.
    dialogServices.modalSteps = {Click(u"buttonNo"), [&] { listener->veto = false; }, Click(u"buttonCancel")};
    EXPECT_EQ(dialog->ShowModal(), 2);
    EXPECT_EQ(closed->names, (std::vector<std::u16string>{u"NID_DIALOG_CLOSING", u"NID_DIALOG_CLOSING",
                                                           u"NID_DIALOG_CLOSED"}));
    listener->UnregisterAllNotifications();

    listener->veto = true;
    listener->RegisterNotification(ConstRCPtr<LNotificationDistributor>(dialog), NID_DIALOG_CLOSING);
    // A vetoed EndDialog returns false but still stores 4 as the result; no close is requested
    // from the window.
    EXPECT_FALSE(dialog->EndDialog(4));
    EXPECT_EQ(dialog->GetDialogResult(), 4);
    EXPECT_FALSE(dialogWindow->IsCloseRequested());
    listener->UnregisterAllNotifications();
}

struct PlacementCase {
    RectL window;
    RectL expected;
};

class DialogPlacement : public ShownDialog, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(DialogPlacement, KeepsTheWindowOnTheOwnersWorkArea) {
    const PlacementCase& c = GetParam();
    // Clearing windowRects drops the rect set just now, so only rects set while the dialog is
    // shown remain.
    dialogServices.SetWindowRect(c.window);
    dialogServices.windowRects.clear();
    dialogServices.modalSteps = {Click(u"buttonCancel")};
    dialog->ShowModal();
    EXPECT_EQ(dialogWindow->GetScreenRect(), c.expected);
}

// A window inside the area stays. A left edge of -50 moves to 0. The case at 900, 600 would end at
// 1200, 800, so it moves to 1000 - 300 = 700 and 700 - 200 = 500.
INSTANTIATE_TEST_SUITE_P(Table, DialogPlacement,
                         ::testing::Values(PlacementCase{{350, 250, 300, 200}, {350, 250, 300, 200}},
                                           PlacementCase{{-50, 100, 300, 200}, {0, 100, 300, 200}},
                                           PlacementCase{{900, 600, 300, 200}, {700, 500, 300, 200}},
                                           // 20 wider than the work area: its right edge on the area's.
                                           PlacementCase{{10, 10, 1020, 200}, {-20, 10, 1020, 200}}));

// With no owner the dialog's own work area is used. x = 350 lies left of the area at 2000, so it
// moves to 2000; y = 250 fits, since 250 + 200 = 450 is within 600.
TEST_F(ShownDialog, WithoutAnOwnerTheDialogStaysOnItsOwnMonitor) {
    dialogServices.parentHandle = nullptr;
    dialogWindow->SetWorkArea({2000, 0, 800, 600});
    dialogServices.modalSteps = {Click(u"buttonCancel")};
    EXPECT_EQ(dialog->ShowModal(), 2);
    EXPECT_EQ(dialogWindow->GetScreenRect(), (RectL{2000, 250, 300, 200}));
    EXPECT_FALSE(ownerWindow->GetModalChild());
}

// A dialog that is not a window's root control fails with E_FAIL. So does a root dialog whose
// window has no native services, and there no modal loop runs.
TEST_F(ShownDialog, OnlyTheRootControlOfANativeWindowIsShown) {
    const RCPtr<TestDialog> inner(new TestDialog());
    inner->SetParent(dialog);
    EXPECT_EQ(inner->ShowModal(), E_FAIL);
    inner->SetParent(nullptr);

    dialogWindow->SetWindowServices(nullptr);
    EXPECT_EQ(dialog->ShowModal(), E_FAIL);
    EXPECT_EQ(dialogServices.modalLoopsRun, 0);
}

// RequestClose fails without a native window. With one, the close waits for RunRequestedClose, and
// a second run ends the modal loop no second time: 3 is recorded once.
TEST(Dialog, ACloseRequestWaitsForTheIdlePassAndANativeWindow) {
    const RCPtr<LRootWindow> window(new LRootWindow());
    EXPECT_EQ(window->RequestClose(3), E_FAIL);
    EXPECT_FALSE(window->GetParentRootWindow());

    FakeWindowServices native;
    window->SetWindowServices(&native);
    EXPECT_EQ(window->RequestClose(3), S_OK);
    EXPECT_TRUE(native.endModalResults.empty());
    window->RunRequestedClose();
    window->RunRequestedClose();
    EXPECT_EQ(native.endModalResults, (std::vector<int32_t>{3}));
}

// With no root window the ending is refused before any notification is sent and before the closed
// hook runs.
TEST(Dialog, EndingADialogWithoutAWindowDoesNothing) {
    const RCPtr<TestDialog> dialog(new TestDialog());
    dialog->Create();
    auto recorder = NotificationRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(dialog), NID_DIALOG_CLOSING);
    EXPECT_FALSE(dialog->EndDialog(1));
    EXPECT_TRUE(recorder->names.empty());
    EXPECT_EQ(dialog->closedHooks, 0);
}

// CreateFromSkin asks the shell for a window by name and returns that window's root control only
// when it is a dialog; a null window or a non-dialog root gives null. Only the system menu is
// requested among the window options.
TEST(Dialog, IsCreatedFromTheSkinAsTheRootControlOfANewWindow) {
    DialogShell shell;
    EXPECT_FALSE(LDialog::CreateFromSkin(WString(u"AboutDlg")));

    const RCPtr<LRootWindow> window(new LRootWindow());
    const RCPtr<TestDialog> dialog(new TestDialog());
    window->SetRootControl(dialog);
    shell.made = window;
    EXPECT_EQ(LDialog::CreateFromSkin(WString(u"AboutDlg")).Get(), dialog.Get());
    EXPECT_EQ(shell.requested.back(), u"AboutDlg");
    EXPECT_EQ(shell.options, (std::vector<bool>{false, true, false, false}));

    // A window whose root control is no dialog gives none.
    const RCPtr<LRootWindow> other(new LRootWindow());
    const RCPtr<ContentControl> panel = ContentControl::Make(nullptr, u"panel", AbsoluteLayout(0, 0, 10, 10));
    other->SetRootControl(panel);
    shell.made = other;
    EXPECT_FALSE(LDialog::CreateFromSkin(WString(u"Panel")));

    // Breaks the window-root links made above so the objects can be released.
    dialog->Detach();
    window->SetRootControl(nullptr);
    panel->Detach();
    other->SetRootControl(nullptr);
}

}  // namespace
}  // namespace Orvo::Testing

// Joining and leaving parents, removals deferred to the idle pass, the root window reaching the tree,
// notification dispatch, dropped files and children made through the control factory.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Notification/NotificationQueue.h"
#include "OrvoFramework/Application/RootWindowProbe.h"
#include "OrvoFramework/ControlBase/ProbeControl.h"
#include "System/FrameworkStringTable.h"

namespace Orvo {
namespace {

using Testing::ChildNames;
using Testing::ProbeControl;
using Testing::Names;

constexpr int32_t kCreation = LControl::CHILD_ORDER_CREATION;

// A move between parents: the child leaves the old parent's list and joins the new one's, and the
// old parent's internal reference count follows its child count from 1 to 0.
TEST(ControlParent, AMoveLeavesTheOldParentAndJoinsTheNewOne) {
    const RCPtr<ProbeControl> from = ProbeControl::Make(nullptr, u"from");
    const RCPtr<ProbeControl> to = ProbeControl::Make(nullptr, u"to");
    const RCPtr<ProbeControl> child = ProbeControl::Make(from, u"child");
    // from holds one internal reference while it has the child; the move must hand that reference
    // over to `to`.
    EXPECT_EQ(from->GetInternalReferenceCount(), 1);

    EXPECT_EQ(child->SetParent(to), S_OK);
    EXPECT_EQ(child->GetParent(), to);
    EXPECT_EQ(from->GetChildren().GetCount(), 0);
    EXPECT_EQ(from->GetInternalReferenceCount(), 0);
    EXPECT_EQ(to->GetInternalReferenceCount(), 1);
    EXPECT_EQ(to->FindChild(WString(u"child")), child);

    // Setting the parent the child already has reports S_FALSE and does not add the child to the
    // list a second time.
    EXPECT_EQ(child->SetParent(to), S_FALSE);
    EXPECT_EQ(to->GetChildren().GetCount(), 1);
}

// A move refused because the new parent already has a child of the same name must leave both
// parents exactly as they were.
TEST(ControlParent, ARefusedMoveChangesNothingAndDestroysNothing) {
    // Counts the probes still alive: six are made, so any count other than 6 afterwards means a
    // control was destroyed or leaked.
    int live = 0;
    const RCPtr<ProbeControl> from = ProbeControl::Make(nullptr, u"from", &live);
    const RCPtr<ProbeControl> to = ProbeControl::Make(nullptr, u"to", &live);
    ProbeControl::Make(from, u"first", &live);
    // Held by its parent only: a move that dropped it on the way would destroy it.
    ProbeControl::Make(from, u"x", &live);
    ProbeControl::Make(from, u"last", &live);
    const RCPtr<ProbeControl> taken = ProbeControl::Make(to, u"x", &live);
    ASSERT_EQ(live, 6);
    // Kept so the test can show the list was never changed, not even by a removal followed by a
    // re-insertion in the same place.
    const int32_t changes = from->GetChildren().GetChangeCount();

    const RCPtr<LControl> x = from->FindChild(WString(u"x"));
    // `to` already holds a child named x, so the move is refused with E_FAIL and x stays under
    // from.
    EXPECT_EQ(x->SetParent(to), E_FAIL);
    EXPECT_EQ(x->GetParent(), from);
    EXPECT_EQ(ChildNames(*from, kCreation), (Names{u"first", u"x", u"last"}));
    EXPECT_EQ(from->GetChildren().GetChangeCount(), changes);
    EXPECT_EQ(ChildNames(*to, kCreation), (Names{u"x"}));
    EXPECT_EQ(to->FindChild(WString(u"x")), taken);
    // Three children under from, three internal references, as before the attempt.
    EXPECT_EQ(from->GetInternalReferenceCount(), 3);
    EXPECT_EQ(live, 6);
}

// A parent that is the control itself or one of its descendants would close a cycle, so SetParent
// refuses it with E_INVALIDARG.
TEST(ControlParent, AControlCannotMoveUnderItselfOrItsDescendants) {
    const RCPtr<ProbeControl> top = ProbeControl::Make(nullptr, u"top");
    const RCPtr<ProbeControl> middle = ProbeControl::Make(top, u"middle");
    const RCPtr<ProbeControl> leaf = ProbeControl::Make(middle, u"leaf");

    // Here top -> middle -> leaf -> top would loop, and at 71 middle would be its own parent.
    EXPECT_EQ(top->SetParent(leaf), E_INVALIDARG);
    EXPECT_EQ(middle->SetParent(middle), E_INVALIDARG);
    EXPECT_FALSE(top->GetParent());
    EXPECT_EQ(middle->GetParent(), top);
    EXPECT_EQ(leaf->GetChildren().GetCount(), 0);
}

// A root window whose native window records the titles it is given.
class TitleRecorder : public IWindowOSServices {
public:
    // Keeps every title in order, so a test can see that the title was given exactly once.
    void SetTitle(const WString& text) override { titles.push_back(std::u16string(text.View())); }
    std::vector<std::u16string> titles;
};

// A tree shown in a root window: top holds panel, panel holds button. The root window and its root control
// hold each other until the fixture lets go.
class ShownTree : public ::testing::Test {
protected:
    // Each control is marked created and given a layout, so the tests can read the layout's
    // visible flag after a removal or a detach.
    ShownTree() {
        window->SetWindowServices(&native);
        for (const RCPtr<ProbeControl>& control : {top, panel, button}) {
            control->MarkCreated();
            control->GiveLayout();
        }
    }
    // Detaching top and clearing the root control breaks the hold that the window and its root
    // control keep on each other, so both can be released.
    ~ShownTree() override {
        top->Detach();
        window->SetRootControl(nullptr);
    }

    // Distributes NID_IDLE from the window; only controls registered for idle through the root
    // window receive it.
    void IdlePass() { window->Distribute(LNotification::Create(NID_IDLE)); }
    // The control's registrations as a notification client. This differs from
    // GetIdleRegistrations, which counts idle requests even while no root window can take them
    // (see the test at 172).
    static int32_t Registrations(const LControl& control) { return control.LNotificationClient::GetRegistrationCount(); }

    int live = 0;
    TitleRecorder native;
    RCPtr<LRootWindow> window{new LRootWindow()};
    RCPtr<ProbeControl> top = ProbeControl::Make(nullptr, u"top", &live);
    RCPtr<ProbeControl> panel = ProbeControl::Make(top, u"panel", &live);
    RCPtr<ProbeControl> button = ProbeControl::Make(panel, u"button", &live);
};

TEST_F(ShownTree, TheRootWindowReachesEveryControlAndTakesTheTitle) {
    top->SetText(WString(u"Converter"));
    // panel is not the window's root control, so it cannot take the window itself and gets E_FAIL.
    EXPECT_EQ(panel->SetRootWindow(window), E_FAIL);
    // Setting top as root control passes the window down to every descendant and gives the native
    // window top's text as its title.
    ASSERT_EQ(window->SetRootControl(top), S_OK);

    EXPECT_EQ(native.titles, (std::vector<std::u16string>{u"Converter"}));
    EXPECT_EQ(button->GetRootWindowRef(), window);
    for (const RCPtr<ProbeControl>& control : {top, panel, button}) {
        EXPECT_EQ(control->rootWindowAquired, 1);
    }

    // Detaching the root control takes the window from the whole subtree, each control once, and
    // hides top.
    EXPECT_EQ(top->Detach(), S_OK);
    EXPECT_FALSE(button->GetRootWindowRef());
    for (const RCPtr<ProbeControl>& control : {top, panel, button}) {
        EXPECT_EQ(control->rootWindowLost, 1);
    }
    EXPECT_FALSE(top->GetLayout()->visible);
}

// RemoveChild hides the child at once but keeps it in the list; panel asks for one idle pass and
// removes the child there.
TEST_F(ShownTree, ARemovedChildIsHiddenAtOnceAndLeavesOnTheNextIdlePass) {
    window->SetRootControl(top);
    ASSERT_EQ(panel->RemoveChild(button), S_OK);
    EXPECT_FALSE(button->GetLayout()->visible);
    EXPECT_EQ(button->GetParent(), panel);
    EXPECT_EQ(panel->GetIdleRegistrations(), 1);
    EXPECT_EQ(Registrations(*panel), 1);

    IdlePass();
    EXPECT_FALSE(button->GetParent());
    EXPECT_EQ(panel->GetChildren().GetCount(), 0);
    EXPECT_EQ(panel->GetIdleRegistrations(), 0);
    EXPECT_EQ(Registrations(*panel), 0);
    // The pass that removed the child also dropped panel's registration, so panel saw that one
    // pass only.
    EXPECT_EQ(panel->idlePasses, 1);
    // No longer registered: later passes do not reach it.
    IdlePass();
    EXPECT_EQ(panel->idlePasses, 1);
}

// button is top's grandchild and null is no child at all: both are refused with nothing hidden and
// no idle request made.
TEST_F(ShownTree, OnlyChildrenCanBeRemoved) {
    EXPECT_EQ(top->RemoveChild(button), E_INVALIDARG);
    EXPECT_EQ(top->RemoveChild(nullptr), E_INVALIDARG);
    EXPECT_TRUE(button->GetLayout()->visible);
    EXPECT_EQ(top->GetIdleRegistrations(), 0);
    EXPECT_EQ(button->GetParent(), panel);
}

// A second removal before the idle pass adds no second request. The pass then detaches button as a
// top-level control, so button and its own child lose the root window once each, while label stays
// under button.
TEST_F(ShownTree, AChildRemovedTwiceLeavesOnceAndIsThenDetachedAsATopLevelControl) {
    window->SetRootControl(top);
    const RCPtr<ProbeControl> label = ProbeControl::Make(button, u"label", &live);
    ASSERT_EQ(panel->RemoveChild(button), S_OK);
    ASSERT_EQ(panel->RemoveChild(button), S_OK);
    EXPECT_EQ(panel->GetIdleRegistrations(), 1);

    IdlePass();
    EXPECT_FALSE(button->GetParent());
    EXPECT_EQ(button->rootWindowLost, 1);
    EXPECT_EQ(label->rootWindowLost, 1);
    EXPECT_EQ(label->GetParent(), button);
    EXPECT_EQ(panel->GetIdleRegistrations(), 0);
}

// Without a root window the request is counted (1) but not registered (0). Setting the root
// control then makes the registration.
TEST_F(ShownTree, AnIdleRegistrationMadeWithoutRootWindowIsMadeWhenTheTreeGainsOne) {
    ASSERT_EQ(panel->RemoveChild(button), S_OK);
    EXPECT_EQ(panel->GetIdleRegistrations(), 1);
    EXPECT_EQ(Registrations(*panel), 0);

    window->SetRootControl(top);
    EXPECT_EQ(Registrations(*panel), 1);
    IdlePass();
    EXPECT_FALSE(button->GetParent());
}

// Detach drops the control's registration and attaching it again restores it. Two requests give a
// single registration, and after two releases none is left.
TEST_F(ShownTree, ADetachedControlGivesUpItsIdleRegistrationUntilItIsAttachedAgain) {
    window->SetRootControl(top);
    ASSERT_EQ(button->RegisterForIdle(), S_OK);
    ASSERT_EQ(button->RegisterForIdle(), S_OK);
    EXPECT_EQ(Registrations(*button), 1);

    EXPECT_EQ(button->Detach(), S_OK);
    EXPECT_EQ(Registrations(*button), 0);
    EXPECT_FALSE(button->GetParent());
    IdlePass();
    EXPECT_EQ(button->idlePasses, 0);

    ASSERT_EQ(button->SetParent(top), S_OK);
    EXPECT_EQ(Registrations(*button), 1);
    IdlePass();
    EXPECT_EQ(button->idlePasses, 1);
    EXPECT_EQ(button->UnregisterForIdle(), S_OK);
    EXPECT_EQ(button->UnregisterForIdle(), S_OK);
    EXPECT_EQ(Registrations(*button), 0) << "the two registrations were kept, not more";
}

// panel's pending removal survives panel leaving the tree and coming back: the idle pass still
// removes button and then drops panel's registration.
TEST_F(ShownTree, AContainerDetachedAndAttachedAgainStillRemovesItsChildOnTheIdlePass) {
    window->SetRootControl(top);
    ASSERT_EQ(panel->RemoveChild(button), S_OK);
    ASSERT_EQ(panel->Detach(), S_OK);
    ASSERT_EQ(panel->SetParent(top), S_OK);

    IdlePass();
    EXPECT_FALSE(button->GetParent());
    EXPECT_EQ(panel->GetChildren().GetCount(), 0);
    EXPECT_EQ(panel->GetIdleRegistrations(), 0);
    EXPECT_EQ(Registrations(*panel), 0);
}

// A move between parents in the same tree neither drops the registration nor doubles it: one pass
// gives one call.
TEST_F(ShownTree, AControlMovedToAnotherParentKeepsOneIdleRegistration) {
    window->SetRootControl(top);
    ASSERT_EQ(button->RegisterForIdle(), S_OK);
    ASSERT_EQ(button->SetParent(top), S_OK);
    EXPECT_EQ(Registrations(*button), 1);
    IdlePass();
    EXPECT_EQ(button->idlePasses, 1);
}

TEST_F(ShownTree, NotificationsReachTheHandlersOnlyOnceTheControlIsCreated) {
    struct Counting : ProbeControl {
        using ProbeControl::ProbeControl;
        // Counts each NID_PING that reaches the handler.
        int OnPing(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
            ++pings;
            return 1;
        }
        int pings = 0;
    };
    const RCPtr<Counting> listener(new Counting(nullptr, WString(u"listener")));
    // The cast gives the handler the type the control's handler table stores.
    const auto handler = static_cast<LNotificationHandler<LControl>::Handler>(&Counting::OnPing);
    ASSERT_EQ(listener->GetHandlers().RegisterHandler(handler, ConstRCPtr<LNotificationDistributor>(top), u"NID_PING"),
              S_OK);

    // listener is not created yet, so the ping is not handed to its handler.
    top->Distribute(LNotification::Create(u"NID_PING"));
    EXPECT_EQ(listener->pings, 0);
    listener->MarkCreated();
    top->Distribute(LNotification::Create(u"NID_PING"));
    EXPECT_EQ(listener->pings, 1);

    // A distributor that goes away takes the handler entry with the registration.
    top->NotifyClientsOfRemoval();
    // The registration on top is gone and FindHandler no longer finds an entry for top and
    // NID_PING.
    EXPECT_EQ(Registrations(*listener), 0);
    EXPECT_EQ(listener->GetHandlers().FindHandler(top.Get(), u"NID_PING"), nullptr);
}

// A press on a button inside a panel of a root window: whatever takes the panel out of the tree takes the
// button's capture along, and the window's next press goes where it is pressed.
class CaptureInsideALeavingSubtree : public ::testing::Test {
protected:
    // The fake native window is given the cursor and the held button before the press is
    // dispatched, so the window sees the same state it would read from the system.
    void Press(PointL point) {
        ui.services.cursor = point;
        ui.services.buttons |= kLeft;
        ui.window->DispatchMouseButton(LRootWindow::MOUSE_PRESS, kLeft, 0, point, 0);
    }
    // Clears the left-button bit before dispatching the release.
    void Release(PointL point) {
        ui.services.buttons &= ~static_cast<uint32_t>(kLeft);
        ui.window->DispatchMouseButton(LRootWindow::MOUSE_RELEASE, kLeft, 0, point, 0);
    }

    // The button code passed to the window and the bit used in the fake's button mask.
    static constexpr int32_t kLeft = 1;
    Testing::ProbeWindow ui;
    const RCPtr<Testing::WindowProbe> panel = ui.Add(ui.root, u"panel", {20, 20, 200, 100});
    // button covers panel-relative 10..50 by 10..40, which is root 30..70 by 30..60, so a press at
    // (40, 40) lands on it.
    const RCPtr<Testing::WindowProbe> button = ui.Add(panel, u"button", {10, 10, 40, 30});
    // (260, 60) falls inside 250..290 by 50..80, so the second press lands on other.
    const RCPtr<Testing::WindowProbe> other = ui.Add(ui.root, u"other", {250, 50, 40, 30});
};

class CaptureInsideARemovedOrDetachedSubtree : public CaptureInsideALeavingSubtree,
                                               public ::testing::WithParamInterface<bool> {};

// With true the panel is removed through RemoveChild, whose removal waits for the idle pass; with
// false it is detached at once. The capture must end in both cases, right away.
TEST_P(CaptureInsideARemovedOrDetachedSubtree, EndsAndTheNextPressReachesTheControlUnderIt) {
    const bool removed = GetParam();
    Press({40, 40});
    ASSERT_EQ(ui.window->GetCaptureControl(), button);

    if (removed) {
        ASSERT_EQ(ui.root->RemoveChild(panel), S_OK);
    } else {
        ASSERT_EQ(panel->Detach(), S_OK);
    }
    EXPECT_FALSE(ui.window->GetCaptureControl());
    EXPECT_FALSE(button->IsCaptured());
    Release({40, 40});

    // Cleared so the search below sees only the entries from the second press.
    ui.log.clear();
    Press({260, 60});
    EXPECT_EQ(ui.window->GetCaptureControl(), other);
    EXPECT_NE(std::find(ui.log.begin(), ui.log.end(), "left-down:other"), ui.log.end());
    Release({260, 60});
}

// Runs the test once with true and once with false.
INSTANTIATE_TEST_SUITE_P(Table, CaptureInsideARemovedOrDetachedSubtree, ::testing::Bool());

// After SetParent(nullptr) the button's tree no longer reaches the root window, so ending the
// capture from the button fails.
TEST_F(CaptureInsideALeavingSubtree, AnEndThatCannotReachTheRootWindowIsReportedAsFailed) {
    Press({40, 40});
    ASSERT_EQ(ui.window->GetCaptureControl(), button);
    // Leaving the parent directly keeps the capture: a dragged control moves between parents while it holds it.
    ASSERT_EQ(panel->SetParent(nullptr), S_OK);
    EXPECT_TRUE(FAILED(button->EndMouseCapture()));
    Release({40, 40});
}

// The file drop goes up the parent chain until a control accepts it, and once row has no parent
// nothing takes it.
TEST(ControlFiles, DroppedFilesGoUpToTheFirstControlThatTakesThem) {
    struct Target : ProbeControl {
        using ProbeControl::ProbeControl;
        // Accepts exactly one path, so a single dropped file is enough.
        bool CanAcceptFiles(const StringArray& paths) override { return paths.GetCount() == 1; }
        ORVORESULT DropFiles(const StringArray& paths) override {
            dropped += paths.GetCount();
            return S_OK;
        }
        int dropped = 0;
    };
    const RCPtr<Target> top(new Target(nullptr, WString(u"top")));
    const RCPtr<ProbeControl> list = ProbeControl::Make(top, u"list");
    const RCPtr<ProbeControl> row = ProbeControl::Make(list, u"row");
    StringArray paths;
    paths.Add(WString(u"/music/a.flac"));

    // The single path is accepted by top, which row reaches through list.
    EXPECT_TRUE(row->CanAcceptFiles(paths));
    EXPECT_EQ(row->DropFiles(paths), S_OK);
    EXPECT_EQ(top->dropped, 1);
    // With no parent above row there is no control that accepts, so the answer is false and the
    // drop reports S_FALSE.
    row->SetParent(nullptr);
    EXPECT_FALSE(row->CanAcceptFiles(paths));
    EXPECT_EQ(row->DropFiles(paths), S_FALSE);
}

// The current application with a real control factory behind it.
class ApplicationWithFactory : public IFrameworkAppServices {
public:
    // Installs itself as the current application and keeps the one it replaced; the destructor
    // puts that one back, so tests do not leak their application.
    ApplicationWithFactory() : m_previous(SetCurrentFrameworkApp(this)) {}
    ~ApplicationWithFactory() override { SetCurrentFrameworkApp(m_previous); }
    IControlFactoryServices* GetControlFactory() override { return factory.Get(); }
    ConstRCPtr<LStringTable> GetFrameworkStringTable() override { return Orvo::GetFrameworkStringTable(); }

    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));

private:
    IFrameworkAppServices* m_previous;
};

// Creator registered for the class name "Test.Probe": it builds a probe named after the descriptor
// under parent and applies the descriptor to it.
RCPtr<LControl> MakeProbe(const RCPtr<LControl>& parent, const RCPtr<LControlDescriptor>& descriptor,
                          const RCPtr<LRootWindow>&) {
    const RCPtr<ProbeControl> probe(new ProbeControl(parent, descriptor->GetName()));
    probe->ApplyDescriptor(ConstRCPtr<LControlDescriptor>(descriptor));
    return probe;
}

// AddChild with a given child attaches it only when a descriptor comes along, and applies the
// descriptor to it. With no child, the factory builds one from the descriptor.
TEST(ControlAddChild, AttachesAChildOrHasTheFactoryMakeOne) {
    ApplicationWithFactory application;
    application.factory->RegisterControlClass(WString(u"Test.Probe"), MakeProbe);
    const ConstRCPtr<LControlDescriptor> descriptor(
        new LControlDescriptor(WString(u"Test.Probe"), WString(u"made"), WString(u"Owner"), WString(u"Skin")));
    const RCPtr<ProbeControl> parent = ProbeControl::Make(nullptr, u"parent");
    const RCPtr<ProbeControl> given = ProbeControl::Make(nullptr, u"given");

    // A given child with no descriptor is neither attached nor changed: S_FALSE.
    EXPECT_EQ(parent->AddChild(given, nullptr), S_FALSE);
    EXPECT_FALSE(given->GetParent());
    EXPECT_EQ(parent->AddChild(given, descriptor), S_OK);
    EXPECT_EQ(given->GetParent(), parent);
    EXPECT_EQ(given->applied, descriptor);

    // With neither a child nor a descriptor there is nothing to attach or make: E_FAIL.
    EXPECT_EQ(parent->AddChild(nullptr, nullptr), E_FAIL);
    EXPECT_EQ(parent->AddChild(nullptr, descriptor), S_OK);
    // The factory names the made control after the descriptor and appends it after given.
    const RCPtr<LControl>& made = parent->FindChild(WString(u"made"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetParent(), parent);
    EXPECT_EQ(ChildNames(*parent, kCreation), (Names{u"given", u"made"}));
}

// With no current application there is no factory to ask, so AddChild with a descriptor alone
// fails and adds nothing. The previous application is put back at the end.
TEST(ControlAddChild, WithoutAFactoryNothingIsMade) {
    IFrameworkAppServices* previous = SetCurrentFrameworkApp(nullptr);
    const RCPtr<ProbeControl> parent = ProbeControl::Make(nullptr, u"parent");
    const ConstRCPtr<LControlDescriptor> descriptor(
        new LControlDescriptor(WString(u"Test.Probe"), WString(u"made"), WString(u"Owner"), WString(u"Skin")));
    EXPECT_EQ(parent->AddChild(nullptr, descriptor), E_FAIL);
    EXPECT_EQ(parent->GetChildren().GetCount(), 0);
    SetCurrentFrameworkApp(previous);
}

}  // namespace
}  // namespace Orvo

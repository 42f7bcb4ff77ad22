// Keys from the root window's entry point: the focus control's own local hot keys, ProcessKey, the local
// hot keys of its siblings in their order, the window's and the application's hot keys, and the Tab keys
// moving the focus through the tab order.
#include <gtest/gtest.h>

#include "OrvoFramework/ControlBase/InputProbe.h"
#include "System/GlobalHotKeyManager.h"

namespace Orvo {
namespace {

using Testing::InputProbe;
using Testing::InputWindow;
using Testing::NotificationRecorder;
using Strings = std::vector<std::string>;
using Names = std::vector<std::u16string>;

KeyCode Key(const char16_t* text) { return KeyCode::FromText(WString(text)); }

// root holds form (a, b, c in tab order) and then other; everything may take the focus.
class Keyboard : public ::testing::Test {
protected:
    // Gives each control, the root included, a rising tab stop in the order listed: root 0, form
    // 1, a 2, b 3, c 4, other 5. So a, b and c come in that order inside form, and form comes
    // before other. Every control is made focusable, so only a test's own changes take a control
    // out of the search.
    Keyboard() {
        int32_t tabStop = 0;
        for (const RCPtr<InputProbe>& control : {ui.root, form, a, b, c, other}) {
            control->GiveLayout().tabStop = tabStop++;
            control->SetFocusable();
        }
    }
    // Reads the window's record of the focus holder, not the controls' own flags, so it checks
    // what the window will route keys to.
    RCPtr<LControl> Focus() const { return ui.window->GetFocusControl(); }

    InputWindow ui;
    // Form sits at (10, 10) in the root's coordinates; a, b and c are stacked inside it at y 0, 20
    // and 40, which is what the press test below relies on.
    const RCPtr<InputProbe> form = ui.Add(ui.root, u"form", {10, 10, 200, 100});
    const RCPtr<InputProbe> a = ui.Add(form, u"a", {0, 0, 20, 10});
    const RCPtr<InputProbe> b = ui.Add(form, u"b", {0, 20, 20, 10});
    const RCPtr<InputProbe> c = ui.Add(form, u"c", {0, 40, 20, 10});
    const RCPtr<InputProbe> other = ui.Add(ui.root, u"other", {250, 10, 20, 10});
};

TEST_F(Keyboard, TheFocusSitsOnOneControlAndEveryAncestorContainsIt) {
    ASSERT_GE(a->SetFocus(true), 0);
    EXPECT_EQ(Focus(), a);
    EXPECT_TRUE(a->HasFocus());
    EXPECT_TRUE(form->ContainsFocus());
    EXPECT_TRUE(ui.root->ContainsFocus());

    // Moving the focus out of form clears both a's and form's flags, while the window remembers a
    // as the previous holder.
    ASSERT_GE(other->SetFocus(true), 0);
    EXPECT_FALSE(a->HasOrContainsFocus());
    EXPECT_FALSE(form->HasOrContainsFocus());
    EXPECT_TRUE(other->HasFocus());
    EXPECT_TRUE(ui.root->ContainsFocus());
    EXPECT_EQ(ui.window->GetLastFocusControl(), a);
}

// SetFocus(true) on a container lands on its first focusable descendant and SetFocus(false) on its
// last, but only when the focus is outside it.
TEST_F(Keyboard, AContainerGivesTheFocusToItsFirstOrLastDescendant) {
    EXPECT_GE(form->SetFocus(true), 0);
    EXPECT_EQ(Focus(), a);
    EXPECT_GE(form->SetFocus(false), 0) << "a container that contains the focus keeps it where it is";
    EXPECT_EQ(Focus(), a);
    EXPECT_GE(ui.root->SetFocus(false), 0);
    EXPECT_EQ(Focus(), a);
    other->SetFocus(true);
    EXPECT_GE(form->SetFocus(false), 0);
    EXPECT_EQ(Focus(), c);
}

// Tab wraps from c back to a rather than going on to other, because form is the innermost
// container around the focus.
TEST_F(Keyboard, TabAndShiftTabCycleInsideTheInnermostContainer) {
    a->SetFocus(true);
    const std::vector<std::pair<const char16_t*, RCPtr<InputProbe>>> steps{
        {u"VKEY_TAB", b}, {u"VKEY_TAB", c}, {u"VKEY_TAB", a}, {u"Shift+VKEY_TAB", c}, {u"Shift+VKEY_TAB", b}};
    for (const auto& [key, expected] : steps) {
        ui.window->OnKey(Key(key));
        // Names the expected control in the failure message, copying its characters one by one
        // into a std::string.
        EXPECT_EQ(Focus(), expected) << std::string(expected->GetName().View().begin(), expected->GetName().View().end());
    }
}

TEST_F(Keyboard, TabSkipsDisabledControls) {
    b->SetEnabledFlag(false);
    a->SetFocus(true);
    ui.window->OnKey(Key(u"VKEY_TAB"));
    EXPECT_EQ(Focus(), c);
}

TEST_F(Keyboard, AContainerWhoseFirstChildIsDisabledAndTheRestUnfocusableFindsNoFocusChild) {
    // The walk from the disabled first child circles among the others without coming back to it.
    a->SetEnabledFlag(false);
    b->SetNotFocusable(true);
    c->SetNotFocusable(true);
    EXPECT_FALSE(form->GetFirstFocusChild());
    EXPECT_FALSE(form->GetLastFocusChild());
}

// A container that counts how often the focus search asks whether it can pass the focus on.
class CountingContainer : public InputProbe {
public:
    // Each level is 20 by 10 at its parent's origin and marked created. All levels share one
    // counter, so the test reads a single total for the whole chain.
    CountingContainer(const RCPtr<LControl>& parent, int* asked) : InputProbe(parent, WString(u"level"), nullptr),
        m_asked(asked) {
        GiveLayout().xSize.absOffset = 20;
        GiveLayout().ySize.absOffset = 10;
        Place({0, 0, 20, 10});
        MarkCreated();
    }
    // Counts the question and then answers as InputProbe does, so counting changes no behaviour.
    bool CanReceiveFocus() override {
        ++*m_asked;
        return InputProbe::CanReceiveFocus();
    }

private:
    int* m_asked;
};

TEST_F(Keyboard, TheFocusSearchAsksEachContainerOnceHoweverDeepTheTree) {
    // Sixteen nested containers around a text-box-like control, as in the editor's panels: a search asking each
    // child both whether it takes the focus and whether it passes it on would ask 2^16 times.
    constexpr int depth = 16;
    int asked = 0;
    RCPtr<LControl> parent = ui.root;
    RCPtr<CountingContainer> top;
    for (int level = 0; level < depth; ++level) {
        const RCPtr<CountingContainer> container(new CountingContainer(parent, &asked));
        container->SetFocusable();
        // Keeps the first container made, the outermost one.
        top = top ? top : container;
        parent = container;
    }
    ui.Add(parent, u"leaf", {0, 0, 10, 10})->SetFocusable();

    // Resets the counter, since building the tree may already have asked.
    asked = 0;
    EXPECT_TRUE(top->CanReceiveFocus());
    // The outermost container reports that the focus can reach it, yet it is not where the focus
    // lands; the leaf is, as the SetFocus step shows.
    EXPECT_FALSE(top->IsFocusTarget());
    // The bounds are 2 × 16 = 32 questions here and 16 × 16 = 256 for SetFocus, both far below the
    // 65536 a doubling search would make.
    EXPECT_LE(asked, 2 * depth);
    asked = 0;
    ASSERT_GE(top->SetFocus(true), 0);
    EXPECT_EQ(Focus()->GetName(), WString(u"leaf"));
    EXPECT_LE(asked, depth * depth);
}

// With b and c unfocusable, Tab has nowhere else to go inside form. Ctrl+Tab instead moves on in
// the parent's tab order.
TEST_F(Keyboard, CtrlTabLeavesTheContainerForTheNextControlOfItsParent) {
    b->SetNotFocusable(true);
    c->SetNotFocusable(true);
    a->SetFocus(true);
    ui.window->OnKey(Key(u"VKEY_TAB"));
    EXPECT_EQ(Focus(), a) << "a is the only focusable control of form";
    ui.window->OnKey(Key(u"Ctrl+VKEY_TAB"));
    EXPECT_EQ(Focus(), other);
    ui.window->OnKey(Key(u"Ctrl+VKEY_TAB"));
    EXPECT_EQ(Focus(), a) << "past the top the window starts again at its first control";
}

TEST_F(Keyboard, AControlThatWantsTabKeepsTheFocus) {
    // A control that wants Tab gets the key itself instead of the window moving the focus.
    a->SetWantsTab(true);
    a->SetFocus(true);
    ui.window->OnKey(Key(u"VKEY_TAB"));
    EXPECT_EQ(Focus(), a);
}

TEST_F(Keyboard, ThePreviousHolderCanRefuseToLetGo) {
    // A control whose content does not validate keeps the focus.
    class Stubborn : public InputProbe {
    public:
        using InputProbe::InputProbe;
        bool CanLoseFocus() override { return false; }
    };
    // Tab stop 10 puts this control after c, and y 60 places it below c inside form.
    const RCPtr<Stubborn> stubborn(new Stubborn(form, WString(u"stubborn"), nullptr));
    stubborn->GiveLayout().tabStop = 10;
    stubborn->Place({0, 60, 20, 10});
    stubborn->SetFocusable();
    ASSERT_GE(stubborn->SetFocus(true), 0);
    EXPECT_EQ(a->SetFocus(true), E_FAIL);
    EXPECT_EQ(Focus(), stubborn);
    EXPECT_FALSE(a->HasFocus());
}

// Trace: b's tab stop of 3 becomes -3, and the focus falls back to a, the control before b. A stop
// of 0 becomes -1 and comes back as 1, since zero has no negative. A control that is already
// focusable keeps its 0.
TEST_F(Keyboard, NotFocusableMovesTheFocusAndKeepsTheTabStopSignInStep) {
    b->SetFocus(true);
    b->SetNotFocusable(true);
    EXPECT_EQ(b->GetLayout()->tabStop, -3);
    EXPECT_EQ(Focus(), a);

    a->GiveLayout().tabStop = 0;
    a->SetNotFocusable(true);
    EXPECT_EQ(a->GetLayout()->tabStop, -1);
    a->SetNotFocusable(false);
    EXPECT_EQ(a->GetLayout()->tabStop, 1);
    c->GiveLayout().tabStop = 0;
    c->SetNotFocusable(false);
    EXPECT_EQ(c->GetLayout()->tabStop, 0);
}

TEST_F(Keyboard, APressGivesTheControlTheFocus) {
    // The point (15, 35) is (5, 25) in form's coordinates, which lies inside b's rectangle (0, 20,
    // 20, 10). The release ends the press with button 1.
    ui.Press(1, {15, 35});
    EXPECT_EQ(Focus(), b);
    ui.Release(1, {15, 35});
}

// ---- Hot keys ----

TEST_F(Keyboard, TheFocusControlsOwnHotKeyWinsOverProcessKey) {
    // The string LHK.NID_OWN_KEY binds the key, and HandleByName makes the probe log that
    // notification. With handledKeys, ProcessKey would also take the key, so a log holding only
    // the notification shows the hot key is tried first.
    a->GiveStrings({{u"LHK.NID_OWN_KEY", u"VKEY_F2"}});
    a->LoadLocalHotKeys();
    a->HandleByName(u"NID_OWN_KEY");
    a->handledKeys.insert(0x71);
    a->SetFocus(true);
    ui.window->OnKey(Key(u"VKEY_F2"));
    EXPECT_EQ(ui.log, (Strings{"NID_OWN_KEY:a"}));
    EXPECT_TRUE(a->payloadWasSiblingKey);
}

// Binds key to NID_<NAME>_KEY as a local hot key of each control.
void BindLocalKey(const std::vector<std::pair<RCPtr<InputProbe>, const char16_t*>>& bindings, const char16_t* key) {
    // Prefixing LHK. to the notification name forms the string from which LoadLocalHotKeys reads
    // the binding.
    for (const auto& [control, notificationName] : bindings) {
        control->GiveStrings({{(std::u16string(u"LHK.") + notificationName).c_str(), key}});
        control->LoadLocalHotKeys();
        control->HandleByName(notificationName);
    }
}

TEST_F(Keyboard, TheNearestSiblingBeforeTheFocusControlTakesTheKeyFirst) {
    // Both a and c bind F3, and the focus is on b. Only a, the sibling just before b, is logged.
    BindLocalKey({{a, u"NID_A_KEY"}, {c, u"NID_C_KEY"}}, u"VKEY_F3");
    b->SetFocus(true);
    ui.window->OnKey(Key(u"VKEY_F3"));
    EXPECT_EQ(ui.log, Strings{"NID_A_KEY:a"});
}

TEST_F(Keyboard, WithNoSiblingBeforeTheFocusControlTheOfferWrapsToTheLast) {
    // With a focused, no sibling comes before it, so the offer starts at the last sibling, c, and
    // b is never reached.
    BindLocalKey({{b, u"NID_B_KEY"}, {c, u"NID_C_KEY"}}, u"VKEY_F3");
    a->SetFocus(true);
    ui.window->OnKey(Key(u"VKEY_F3"));
    EXPECT_EQ(ui.log, Strings{"NID_C_KEY:c"});
}

TEST_F(Keyboard, AKeyThatTheFocusControlTakesReachesNoSibling) {
    BindLocalKey({{b, u"NID_B_KEY"}}, u"VKEY_F3");
    // The focus control's ProcessKey takes the key, which is logged as key:a, so b's binding never
    // fires.
    a->handledKeys.insert(0x72);
    a->SetFocus(true);
    ui.window->OnKey(Key(u"VKEY_F3"));
    EXPECT_EQ(ui.log, Strings{"key:a"});
}

TEST_F(Keyboard, AKeyNobodyTakesGoesToTheWindowsAndThenTheApplicationsHotKeys) {
    const RCPtr<NotificationRecorder> windowKeys = NotificationRecorder::Make();
    const RCPtr<NotificationRecorder> applicationKeys = NotificationRecorder::Make();
    const RCPtr<LGlobalHotKeyManager> windowManager(
        new LGlobalHotKeyManager(ConstRCPtr<LNotificationReceiver>(windowKeys)));
    windowManager->hotKeys.Bind(Key(u"VKEY_F5"), WString(u"NID_WINDOW_KEY"));
    ui.window->SetHotKeyManager(windowManager);
    ui.shell.globalHotKeys = RCPtr<LGlobalHotKeyManager>(
        new LGlobalHotKeyManager(ConstRCPtr<LNotificationReceiver>(applicationKeys)));
    ui.shell.globalHotKeys->hotKeys.Bind(Key(u"VKEY_F5"), WString(u"NID_APP_KEY"));
    ui.shell.globalHotKeys->hotKeys.Bind(Key(u"VKEY_F6"), WString(u"NID_APP_KEY"));

    a->SetFocus(true);
    // F5 is bound by both managers and reaches only the window's. F6 reaches the application's. F7
    // is bound nowhere and is recorded by neither.
    ui.window->OnKey(Key(u"VKEY_F5"));
    ui.window->OnKey(Key(u"VKEY_F6"));
    ui.window->OnKey(Key(u"VKEY_F7"));
    EXPECT_EQ(windowKeys->names, (Names{u"NID_WINDOW_KEY"}));
    EXPECT_EQ(applicationKeys->names, (Names{u"NID_APP_KEY"}));
    ui.window->SetHotKeyManager(nullptr);
}

// A button that starts a run keeps the focus when the run disables it; the application's keys (Alt+F4 to
// close) must still work then.
TEST_F(Keyboard, ADisabledFocusControlTakesNoKeysButTheApplicationsHotKeysStillWork) {
    const RCPtr<NotificationRecorder> applicationKeys = NotificationRecorder::Make();
    ui.shell.globalHotKeys = RCPtr<LGlobalHotKeyManager>(
        new LGlobalHotKeyManager(ConstRCPtr<LNotificationReceiver>(applicationKeys)));
    ui.shell.globalHotKeys->hotKeys.Bind(Key(u"Alt+VKEY_F4"), WString(u"NID_APP_EXIT_REQ"));
    a->handledKeys.insert(0x71);
    a->SetFocus(true);
    // Disabling form rather than a leaves a holding the focus, yet a key that a would take in
    // ProcessKey is not logged.
    form->SetEnabledFlag(false);
    ui.window->OnKey(Key(u"VKEY_F2"));
    EXPECT_EQ(ui.log, Strings{});
    ui.window->OnKey(Key(u"Alt+VKEY_F4"));
    EXPECT_EQ(applicationKeys->names, (Names{u"NID_APP_EXIT_REQ"}));
    EXPECT_EQ(ui.log, Strings{}) << "the control itself still takes nothing";
}

TEST(LocalHotKeys, AnUnboundNameHasNoKey) {
    Testing::PlacedControl::Log log;
    const RCPtr<InputProbe> control = InputProbe::Make(nullptr, u"control", {0, 0, 10, 10}, &log);
    control->GiveStrings({{u"LHK.NID_BOUND", u"Ctrl+VKEY_C"}});
    EXPECT_EQ(control->LoadLocalHotKeys(), S_OK);
    // A name with no binding gives KEYCODE_NONE, and an empty name queries as unbound.
    EXPECT_EQ(control->GetLocalHotKey(WString(u"NID_UNBOUND")).code, KEYCODE_NONE);
    EXPECT_EQ(control->GetLocalHotKey(WString(u"NID_BOUND")).code, Key(u"Ctrl+VKEY_C").code);
    EXPECT_TRUE(control->QueryLocalHotKey(WString(u"NID_BOUND")));
    EXPECT_FALSE(control->QueryLocalHotKey(WString(u"")));
    control->ReleaseInternalReferences();
}

}  // namespace
}  // namespace Orvo

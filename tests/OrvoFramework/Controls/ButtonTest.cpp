// LButton made from a skin and driven through the root window: its looks per state, clicks that toggle
// and radio groups, Enter and simulated clicks on the clock, and auto-repeat timings.
#include <gtest/gtest.h>

#include "BasicControlSkin.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Dialog.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitCreateParams;
using Testing::KitLayout;
using Testing::KitRecorder;

// The key code that kit.Key delivers to the focused control; the Enter tests below expect it to
// start a simulated click, and with Shift held to do nothing.
constexpr uint8_t kReturnKey = 0x0D;

// Buttons 40 by 20 at x = 10, 60, 110, ... along y = 10.
Json ButtonAt(int index, int tabStop = -1, const Json& params = Json()) {
    // Names run "b0", "b1", ...; Button() below rebuilds them with a single digit, so a test makes
    // at most ten buttons.
    const std::string name = "b" + std::to_string(index);
    // Each button sits 50 pixels right of the one before: index 2 gives "b2" spanning x 110 to
    // 150. A tabStop of 0 lets a press give the button focus, as
    // AFocusedButtonShowsTheFocusedLooks checks; with the default -1 the press in the first test
    // leaves it unfocused.
    Json button = KitControl(name.c_str(), "Framework.Button", "Default", KitLayout(10 + 50 * index, 10, 40, 20, tabStop));
    // A null params leaves the button's create parameters as the skin gives them, so
    // AUTO_VALUE_SET and IS_RADIO stay off unless a test passes them.
    if (!params.is_null()) {
        button["createParams"] = params;
    }
    return button;
}

// A point inside button index, not its centre: for index 1, (70, 20) lies within x 60 to 100 and y
// 10 to 30.
PointL Over(int index) { return {20 + 50 * index, 20}; }
// Lies beyond every button the tests make; the fourth, b3, ends at x 200 and every button ends at
// y 30.
constexpr PointL kOutside{300, 200};

class ButtonTest : public ::testing::Test {
protected:
    // Makes main with buttons; b0 is returned.
    RCPtr<LButton> Make(const Json& buttons) {
        // MakeMain yields null when the skin can't be built; b0 is then not looked up and null
        // comes back, so each test's ASSERT_TRUE stops it.
        main = skin.MakeMain(kit, buttons);
        return main ? kit.Find<LButton>(u"b0") : nullptr;
    }
    // u'0' + index makes one character, so only indices 0 to 9 find their button.
    RCPtr<LButton> Button(int index) { return kit.Find<LButton>(u"b" + std::u16string(1, u'0' + index)); }
    // Listens on button to the notifications a button sends.
    void Listen(const RCPtr<LButton>& button) {
        for (const char16_t* name : {NID_VALUE_CHANGE, NID_LEFT_CLICK, NID_BUTTON_AUTOREPEAT}) {
            // All three names go to the one recorder, so recorder->names keeps them in the order
            // they arrived across the button's notifications.
            recorder->Listen(ConstRCPtr<LNotificationDistributor>(button), name);
        }
    }

    // Owns the root window, the simulated mouse and keyboard, and the clock that Step advances and
    // Now reads.
    ControlKit kit;
    BasicControlSkin skin;
    // Keeps the root panel alive for the test; disabling it disables every button beneath it.
    RCPtr<LPanel> main;
    // Shared by all tests in the fixture; Listen attaches it to whichever buttons a test picks.
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
};

// ---- Looks ----

TEST_F(ButtonTest, ShowsTheLookItsStatePicksAndPaintsIt) {
    const RCPtr<LButton> button = Make(Json::array({ButtonAt(0)}));
    ASSERT_TRUE(button);
    // Neither hovered nor pressed, and off, so the first look.
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF);
    kit.MoveTo(Over(0));
    // Hover comes from the pointer alone; no button is down yet.
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_HOVER);
    kit.Press(Over(0));
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_PRESSED);

    // Counts paint records drawn in the colour the skin gives the pressed look, showing that
    // painting uses the active look and not just the index.
    int painted = 0;
    for (const auto& record : kit.Paint()) {
        painted += record.color.ToARGB() == Testing::ButtonLookColor(LButton::BUTTON_OFF_PRESSED) ? 1 : 0;
    }
    EXPECT_GT(painted, 0);

    // Held and dragged outside, the button looks hovered only; back over it, pressed again.
    kit.MoveTo(kOutside);
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_HOVER);
    kit.MoveTo(Over(0));
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_PRESSED);
    kit.MoveTo(kOutside);
    // Released outside, the button is neither hovered nor pressed, so plain off again.
    kit.Release(kOutside);
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF);
}

TEST_F(ButtonTest, AFocusedButtonShowsTheFocusedLooks) {
    // Tab stop 0, so the press below also gives focus and the looks switch to their focused
    // variants.
    const RCPtr<LButton> button = Make(Json::array({ButtonAt(0, 0)}));
    ASSERT_TRUE(button);
    kit.MoveTo(Over(0));
    kit.Press(Over(0));
    ASSERT_TRUE(button->HasFocus());
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_FOCUSED_PRESSED);
    kit.MoveTo(kOutside);
    // Focus stays while held and dragged outside, so the hover-only look is the focused one.
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_FOCUSED_HOVER);
    kit.Release(kOutside);
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_FOCUSED);
    // Set by code with the pointer still outside: the on value with focus and no hover.
    button->SetOn(true);
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_ON_FOCUSED);
    kit.MoveTo(Over(0));
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_ON_FOCUSED_HOVER);
}

TEST_F(ButtonTest, AThumbKeepsItsPressedLookOutsideWhileHeld) {
    const RCPtr<LButton> button = Make(Json::array({ButtonAt(0)}));
    ASSERT_TRUE(button);
    // Set after the button is made; without it the drag outside would show BUTTON_OFF_HOVER as in
    // the first test.
    button->keepPressedLook = true;
    kit.MoveTo(Over(0));
    kit.Press(Over(0));
    kit.MoveTo(kOutside);
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_PRESSED);
}

TEST_F(ButtonTest, ADisabledButtonOrAncestorShowsTheDisabledLookAndIgnoresSimulatedClicks) {
    const RCPtr<LButton> button = Make(Json::array({ButtonAt(0)}));
    ASSERT_TRUE(button);
    button->SetEnabled(false);
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_DISABLED);
    button->SetEnabled(true);
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF);

    // Re-enabled itself, the button still shows the disabled look once its ancestor is disabled.
    main->SetEnabled(false);
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_DISABLED);
    button->SetOn(true);
    // Value changes still show while disabled, in the on half of the disabled looks.
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_ON_DISABLED);
    LControl::SendNotificationTo(ConstRCPtr<LNotificationReceiver>(button), NID_SIMULATE_CLICK, nullptr);
    EXPECT_FALSE(button->IsShowingSimulatedClick());
    // No idle registration means no press timer was started; compare the single registration after
    // Enter in the enabled case below.
    EXPECT_EQ(button->GetIdleRegistrations(), 0);
}

TEST_F(ButtonTest, AReadOnlyButtonLetsTheMouseThroughAndShowsOnlyItsValue) {
    // AUTO_VALUE_SET is on, so a click would normally toggle the value; the read-only flag must
    // stop that.
    const RCPtr<LButton> button = Make(Json::array({ButtonAt(0, -1, KitCreateParams({{"AUTO_VALUE_SET", "True"}}))}));
    ASSERT_TRUE(button);
    button->readOnly = true;
    Listen(button);
    // No hover or pressed look and no click notification follow, because the mouse never reaches
    // the button.
    kit.Click(Over(0));
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF);
    EXPECT_EQ(recorder->Count(NID_LEFT_CLICK), 0);
    PointL found;
    // Hit testing over the button finds main instead, so the mouse events go to the panel beneath
    // it.
    EXPECT_EQ(kit.window->FindControlAt(Over(0), found, false).Get(), static_cast<LControl*>(main.Get()));
    button->SetOn(true);
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_ON);
}

TEST_F(ButtonTest, LookNamesFollowTheLookTable) {
    const RCPtr<LButton> button = Make(Json::array({ButtonAt(0)}));
    ASSERT_TRUE(button);
    // Indices 0 to 13 name the fourteen looks; the first index past them gives the fallback text
    // with the number in it.
    EXPECT_EQ(button->GetLookIndexName(0), u"BUTTON_OFF");
    EXPECT_EQ(button->GetLookIndexName(5), u"BUTTON_OFF_FOCUSED_PRESSED");
    EXPECT_EQ(button->GetLookIndexName(13), u"BUTTON_ON_DISABLED");
    EXPECT_EQ(button->GetLookIndexName(14), u"Undefined Look Index 14:");
}

TEST_F(ButtonTest, ACutOffCaptionIsTheToolTip) {
    Json button = ButtonAt(0);
    button["stringTable"] = Testing::KitStrings({{"LABEL", "A long caption"}, {"TOOLTIP", "Saves the list"}});
    ASSERT_TRUE(Make(Json::array({button})));
    // The 40-pixel button can't show "A long caption", so the whole caption becomes the tool tip
    // rather than the TOOLTIP string.
    EXPECT_EQ(Button(0)->GetToolTipText(), u"A long caption");
    Button(0)->SetText(WString(u"Save"));
    // "Save" fits, so the tool tip falls back to the skin's TOOLTIP string.
    EXPECT_EQ(Button(0)->GetToolTipText(), u"Saves the list");
}

// ---- Clicks and radio groups ----

TEST_F(ButtonTest, AToggleButtonGoesOnAndOffWithEachClick) {
    // With AUTO_VALUE_SET each click flips the value itself; without it only code sets the value.
    const RCPtr<LButton> button = Make(Json::array({ButtonAt(0, -1, KitCreateParams({{"AUTO_VALUE_SET", "True"}}))}));
    ASSERT_TRUE(button);
    Listen(button);
    kit.Click(Over(0));
    EXPECT_TRUE(button->IsOn());
    // The pointer is still over the button after the click, so the on value shows its hover look.
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_ON_HOVER);
    kit.Click(Over(0));
    EXPECT_FALSE(button->IsOn());
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_HOVER);
    // The value changes before the click is told.
    EXPECT_EQ(recorder->names, (std::vector<std::u16string>{NID_VALUE_CHANGE, NID_LEFT_CLICK, NID_VALUE_CHANGE,
                                                             NID_LEFT_CLICK}));
}

TEST_F(ButtonTest, ARadioButtonStaysOnWhenClickedAgain) {
    const RCPtr<LButton> button = Make(Json::array(
        {ButtonAt(0, -1, KitCreateParams({{"AUTO_VALUE_SET", "True"}, {"IS_RADIO", "True"}}))}));
    ASSERT_TRUE(button);
    Listen(button);
    kit.Click(Over(0));
    // A radio button never turns itself off on a click: only the first click changes the value,
    // yet both clicks are reported.
    kit.Click(Over(0));
    EXPECT_TRUE(button->IsOn());
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE), 1);
    EXPECT_EQ(recorder->Count(NID_LEFT_CLICK), 2);
}

TEST_F(ButtonTest, SwitchingOneRadioOnSwitchesItsRadioSiblingsOffFirst) {
    const Json radio = KitCreateParams({{"IS_RADIO", "True"}});
    // b0 to b2 form the radio group; b3 has no IS_RADIO and sits beside them only to prove it is
    // left alone.
    ASSERT_TRUE(Make(Json::array({ButtonAt(0, -1, radio), ButtonAt(1, -1, radio), ButtonAt(2, -1, radio), ButtonAt(3)})));
    Button(3)->SetOn(true);
    // Listening starts after these calls, so the recorder sees only what switching b1 on causes.
    Button(0)->SetOn(true);
    Listen(Button(0));
    Listen(Button(1));
    Button(1)->SetOn(true);
    EXPECT_FALSE(Button(0)->IsOn());
    EXPECT_TRUE(Button(1)->IsOn());
    EXPECT_FALSE(Button(2)->IsOn());
    EXPECT_TRUE(Button(3)->IsOn()) << "a button that is no radio button keeps its value";
    // b0's switch to 0.0 arrives before b1's switch to 1.0, so listeners never see two radio
    // buttons on at once.
    EXPECT_EQ(recorder->values, (std::vector<double>{0.0, 1.0}));
}

// One IS_RADIO text and the IsRadio result it should give.
struct FlagText {
    const char* text;
    bool expected;
};

class ButtonRadioParam : public ButtonTest, public ::testing::WithParamInterface<FlagText> {};

TEST_P(ButtonRadioParam, CountsAsTrueOnlyWhenItReadsTrue) {
    const RCPtr<LButton> button = Make(Json::array({ButtonAt(0, -1, KitCreateParams({{"IS_RADIO", GetParam().text}}))}));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->IsRadio(), GetParam().expected);
}

// Only the exact word true counts, in any letter case; "1", "yes" and a trailing space all read as
// false.
INSTANTIATE_TEST_SUITE_P(Texts, ButtonRadioParam,
                         ::testing::Values(FlagText{"True", true}, FlagText{"TRUE", true}, FlagText{"true", true},
                                           FlagText{"1", false}, FlagText{"yes", false}, FlagText{"True ", false}));

// ---- Enter and simulated clicks ----

TEST_F(ButtonTest, EnterShowsThePressedLookThenClicksAfterTheSimulatedPressTime) {
    const RCPtr<LButton> button = Make(Json::array({ButtonAt(0, 0, KitCreateParams({{"AUTO_VALUE_SET", "True"}}))}));
    ASSERT_TRUE(button);
    // Focus is needed for the Enter key to reach the button; a negative result would mean it was
    // refused.
    ASSERT_GE(button->SetFocus(true), 0);
    Listen(button);
    kit.Key(kReturnKey);
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_PRESSED);
    // The pressed look is held by one idle registration that waits out the simulated press time.
    EXPECT_EQ(button->GetIdleRegistrations(), 1);
    kit.Step(100);
    // After 100 ms the click is still pending; it arrives between 100 and 160 ms.
    EXPECT_EQ(recorder->Count(NID_LEFT_CLICK), 0);
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_PRESSED);
    kit.Step(60);
    EXPECT_TRUE(button->IsOn());
    EXPECT_EQ(recorder->Count(NID_LEFT_CLICK), 1);
    // The pointer is not over the button, so after the click only focus and the new on value show.
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_ON_FOCUSED);
    // The registration is dropped once the click is done, so the button no longer runs on idle
    // ticks.
    EXPECT_EQ(button->GetIdleRegistrations(), 0);
}

TEST_F(ButtonTest, EnterWithAModifierIsNotAClick) {
    const RCPtr<LButton> button = Make(Json::array({ButtonAt(0, 0)}));
    ASSERT_TRUE(button);
    ASSERT_GE(button->SetFocus(true), 0);
    kit.Key(kReturnKey, KEYCODE_SHIFT);
    // No simulated click starts with Shift held, so Enter with a modifier is left for others.
    EXPECT_FALSE(button->IsShowingSimulatedClick());
}

TEST_F(ButtonTest, ASecondSimulatedClickPerformsTheFirstAtOnce) {
    const RCPtr<LButton> button = Make(Json::array({ButtonAt(0, 0, KitCreateParams({{"AUTO_VALUE_SET", "True"}}))}));
    ASSERT_TRUE(button);
    // Auto-repeat only adds the NID_BUTTON_AUTOREPEAT notifications checked at the end; the timing
    // follows the simulated press as without it.
    button->autoRepeat = true;
    Listen(button);
    const ConstRCPtr<LNotificationReceiver> receiver(button);
    LControl::SendNotificationTo(receiver, NID_SIMULATE_CLICK, nullptr);
    // The first simulated press is 50 ms along, short of its full time.
    kit.Step(50);
    LControl::SendNotificationTo(receiver, NID_SIMULATE_CLICK, nullptr);
    // The pending click is done at once, before the second press begins.
    EXPECT_EQ(recorder->Count(NID_LEFT_CLICK), 1);
    EXPECT_TRUE(button->IsOn());
    // The new press shows the pressed look of the new value for its own full time.
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_ON_PRESSED);
    // 140 ms into the second press no click yet; 20 ms more, 160 in all, brings it, so the press
    // time lies between 140 and 160 ms.
    kit.Step(140);
    EXPECT_EQ(recorder->Count(NID_LEFT_CLICK), 1);
    kit.Step(20);
    EXPECT_EQ(recorder->Count(NID_LEFT_CLICK), 2);
    EXPECT_FALSE(button->IsOn());
    // An auto-repeat button repeats before each click.
    EXPECT_EQ(recorder->names, (std::vector<std::u16string>{NID_BUTTON_AUTOREPEAT, NID_VALUE_CHANGE, NID_LEFT_CLICK,
                                                             NID_BUTTON_AUTOREPEAT, NID_VALUE_CHANGE,
                                                             NID_LEFT_CLICK}));
    EXPECT_EQ(button->GetIdleRegistrations(), 0);
}

// ---- Auto-repeat ----

TEST_F(ButtonTest, AutoRepeatFiresAtThePressAfterTheDelayAndThenEveryInterval) {
    const RCPtr<LButton> button = Make(Json::array({ButtonAt(0)}));
    ASSERT_TRUE(button);
    button->autoRepeat = true;
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(button), NID_BUTTON_AUTOREPEAT);
    kit.MoveTo(Over(0));
    // Repeat times are measured from this moment, just before the press.
    const double pressed = kit.Now();
    kit.Press(Over(0));
    // 57 ticks of 10 ms reach 0.57 s: past the fourth repeat at 0.5 s even with its three ticks of
    // slip, and before a fifth near 0.6 s.
    for (int i = 0; i < 57; ++i) {
        kit.Step(10);
    }
    ASSERT_EQ(recorder->times.size(), 4u);
    // A repeat at the press itself, one after a 0.3 s delay, then one every 0.1 s.
    const double expected[] = {0.0, 0.3, 0.4, 0.5};
    for (size_t i = 0; i < 4; ++i) {
        // A repeat comes on the first idle tick at or after its time; the interval counts from the tick
        // that fired, so each may slip by a tick more than the one before.
        EXPECT_GE(recorder->times[i] - pressed, expected[i] - 1e-9) << i;
        // The allowed slip grows by 10 ms, one tick, per repeat: the fourth at index 3 may come up
        // to 0.53 s.
        EXPECT_LT(recorder->times[i] - pressed, expected[i] + 0.01 * static_cast<double>(i) + 1e-9) << i;
    }
    kit.Release(Over(0));
    // Release stops the repeating and drops the idle registration, so the 500 ms after it add no
    // repeat.
    EXPECT_FALSE(button->IsRepeating());
    EXPECT_EQ(button->GetIdleRegistrations(), 0);
    kit.Step(500);
    EXPECT_EQ(recorder->times.size(), 4u);
}

TEST_F(ButtonTest, TimeOutsideTheButtonDoesNotCountTowardsTheNextRepeat) {
    const RCPtr<LButton> button = Make(Json::array({ButtonAt(0)}));
    ASSERT_TRUE(button);
    button->autoRepeat = true;
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(button), NID_BUTTON_AUTOREPEAT);
    kit.MoveTo(Over(0));
    kit.Press(Over(0));
    // 100 ms of the 0.3 s delay pass over the button; the repeat at the press has already come.
    kit.Step(100);
    kit.MoveTo(kOutside);
    for (int i = 0; i < 10; ++i) {
        kit.Step(100);
    }
    // Only the repeat fired at the press: a full second outside neither repeats nor uses up the
    // delay.
    EXPECT_EQ(recorder->times.size(), 1u);
    kit.MoveTo(Over(0));
    kit.Step(150);
    EXPECT_EQ(recorder->times.size(), 1u) << "0.2 s of the delay were left";
    // 210 ms back over the button passes the 200 ms that were left, so the second repeat comes.
    kit.Step(60);
    EXPECT_EQ(recorder->times.size(), 2u);
}

TEST_F(ButtonTest, ADisabledButtonDoesNotStartRepeating) {
    const RCPtr<LButton> button = Make(Json::array({ButtonAt(0)}));
    ASSERT_TRUE(button);
    button->autoRepeat = true;
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(button), NID_BUTTON_AUTOREPEAT);
    // The ancestor is disabled before the press, so not even the repeat at the press time fires.
    main->SetEnabled(false);
    kit.MoveTo(Over(0));
    kit.Press(Over(0));
    kit.Step(400);
    EXPECT_EQ(recorder->times.size(), 0u);
    EXPECT_FALSE(button->IsRepeating());
}

// ---- With a real dialog ----

TEST(ButtonInDialog, EnterOnTheOkButtonEndsTheDialogOnceTheSimulatedClickIsDone) {
    ControlKit kit;
    BasicControlSkin skin;
    // The dialog's skin holds the two buttons that the dialog works with; only buttonOK is used
    // here.
    skin.skin.AddControlSkin("Test.Dialog", "Default", {"plain"},
                             Json::array({KitControl("buttonOK", "Framework.Button", "Default", KitLayout(10, 10, 60, 20)),
                                          KitControl("buttonCancel", "Framework.Button", "Default",
                                                     KitLayout(80, 10, 60, 20))}));
    skin.skin.AddTopLevel(KitControl("dialog", "Test.Dialog", "Default", KitLayout(0, 0, 200, 60)));
    // The basic controls go in before the dialog class, and both before Load builds anything from
    // the skin.
    BasicControlSkin::RegisterBasicControls(kit);
    kit.Register(u"Test.Dialog", &LControl::Create<LDialog>);
    ASSERT_EQ(kit.Load(skin.skin), S_OK);
    // Made from the top-level entry; the dynamic_cast leaves dialog null if the class made is not
    // an LDialog.
    const RCPtr<LDialog> dialog(dynamic_cast<LDialog*>(kit.Create(u"dialog").Get()));
    ASSERT_TRUE(dialog);
    ASSERT_GE(kit.Find(u"buttonOK")->SetFocus(true), 0);
    kit.Key(kReturnKey);
    // Enter only starts the simulated press, so the dialog must not close yet.
    EXPECT_FALSE(kit.window->IsCloseRequested());
    // 200 ms passes the press time of at most 160 ms, so the click is done and the dialog ends
    // with result 1.
    kit.Step(200);
    EXPECT_TRUE(kit.window->IsCloseRequested());
    EXPECT_EQ(dialog->GetDialogResult(), 1);
}

}  // namespace
}  // namespace Orvo

// LNumericUpDown made from a skin with a real text box and real arrow buttons: the text form and the
// filter, the range and its create parameters, stepping with the arrows and the keys, and the repair and
// clamping of typed text when the box validates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Application/ControlRegistrations.h"
#include "BasicControlSkin.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/NumericUpDown.h"
#include "Controls/TextBox.h"
#include "Platform/Window/VirtualKeys.h"
#include "support/ThrownMessage.h"

namespace Orvo {
namespace {

using namespace Platform;
using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitCreateParams;
using Testing::KitLayout;
using Testing::KitRecorder;

// The up-down at (10, 10): a text box 60 by 20, the up arrow right of it in the upper half and the down
// arrow in the lower half; a second text box below to take the focus away.
constexpr PointL kUpArrow{10 + 60 + 8, 10 + 5};
constexpr PointL kDownArrow{10 + 60 + 8, 10 + 15};

Json UpDownChildren() {
    return Json::array({KitControl("textBox", "Framework.TextBox", "Default", KitLayout(0, 0, 60, 20)),
                        KitControl("buttonUp", "Framework.Button", "Default", KitLayout(60, 0, 16, 10)),
                        KitControl("buttonDown", "Framework.Button", "Default", KitLayout(60, 10, 16, 10))});
}

class UpDownSkin : public BasicControlSkin {
public:
    explicit UpDownSkin(const Json& children = UpDownChildren()) {
        std::vector<std::string> boxLooks;
        for (int32_t i = 0; i < 12; ++i) {
            boxLooks.push_back("plain");
        }
        skin.AddControlSkin("Framework.TextBox", "Default", boxLooks);
        skin.AddControlSkin("Framework.NumericUpDown", "Default", {"plain"}, children);
    }

    // Makes main holding the up-down (with createParams when given) and a text box "other".
    RCPtr<LNumericUpDown> Make(ControlKit& kit, const Json& createParams = Json(), bool realRegistrations = false) {
        Json upDown = KitControl("updown", "Framework.NumericUpDown", "Default", KitLayout(10, 10, 76, 20));
        if (!createParams.is_null()) {
            upDown["createParams"] = createParams;
        }
        const Json other = KitControl("other", "Framework.TextBox", "Default", KitLayout(10, 100, 60, 20));
        if (realRegistrations) {
            for (const ControlRegistration& registration : GetFrameworkControlRegistrations()) {
                kit.Register(registration.skinClassName, registration.create);
            }
        } else {
            kit.Register(u"Framework.TextBox", &LControl::Create<LTextBox>);
            kit.Register(u"Framework.NumericUpDown", &LControl::Create<LNumericUpDown>);
        }
        if (!MakeMain(kit, Json::array({upDown, other}))) {
            return nullptr;
        }
        return kit.Find<LNumericUpDown>(u"updown");
    }
};

// A validation handler on the up-down that refuses every text, and counts the passes it saw.
class OwnerValidator : public LNotificationClient {
public:
    static RCPtr<OwnerValidator> Make() { return RCPtr<OwnerValidator>(new OwnerValidator()); }
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        auto* params = dynamic_cast<LTextValidationParams*>(const_cast<LRefCountedObject*>(notification->payload.Get()));
        if (params != nullptr && refuse) {
            params->valid = false;
        }
    }
    bool refuse = false;
};

class NumericUpDownTest : public ::testing::Test {
protected:
    RCPtr<LNumericUpDown> Make(const Json& createParams = Json()) {
        upDown = skin.Make(kit, createParams);
        if (upDown) {
            box = upDown->GetTextBox();
        }
        return upDown;
    }
    // An up-down over min..max with decimals, at real value start, the text box focused.
    RCPtr<LNumericUpDown> MakeRange(double min, double max, int32_t decimals, double start) {
        if (!Make() || upDown->SetValueRange(min, max, 0) != S_OK) {
            return nullptr;
        }
        upDown->SetDecimalPlaces(decimals);
        upDown->SetRealValue(start);
        upDown->UpdateText();
        if (box->SetFocus(true) < 0) {
            return nullptr;
        }
        return upDown;
    }
    double Real() const { return upDown->NormalizedToRealValue(upDown->GetValue()); }
    // Replaces the box's text as the user would: select all, then type.
    void TypeOver(const std::u16string& characters) {
        kit.Key(0x41, KEYCODE_CTRL);
        for (const char16_t c : characters) {
            kit.window->OnKey(KeyCode::FromCharacter(c, 0));
        }
    }
    std::u16string BoxText() const { return std::u16string(box->GetText().View()); }

    ControlKit kit;
    UpDownSkin skin;
    RCPtr<LNumericUpDown> upDown;
    RCPtr<LTextBox> box;
};

// ---- Creation ----

TEST_F(NumericUpDownTest, BindsItsChildrenAndTakesTheFocusInsteadOfItsArrows) {
    ASSERT_TRUE(Make());
    ASSERT_TRUE(box);
    EXPECT_TRUE(upDown->GetButtonUp()->autoRepeat);
    EXPECT_TRUE(upDown->GetButtonDown()->autoRepeat);
    EXPECT_FALSE(upDown->IsNotFocusableFlag());
    EXPECT_TRUE(upDown->GetButtonUp()->IsNotFocusableFlag());
    EXPECT_TRUE(upDown->GetButtonDown()->IsNotFocusableFlag());
    // The focus given to the up-down goes on to where the typing is.
    EXPECT_GE(upDown->SetFocus(true), 0);
    EXPECT_EQ(kit.window->GetFocusControl().Get(), static_cast<LControl*>(box.Get()));
    // The range was never set: the value shows the minimum, 0, once anything asks for the text.
    EXPECT_EQ(upDown->UpdateText(), S_OK);
    EXPECT_EQ(BoxText(), u"0");
}

TEST_F(NumericUpDownTest, TheRegisteredClassIsMadeFromItsSkinClassName) {
    upDown = skin.Make(kit, Json(), true);
    ASSERT_TRUE(upDown);
    EXPECT_EQ(upDown->SetValueRange(0, 10, 0), S_OK);
    upDown->SetRealValue(4);
    EXPECT_EQ(upDown->GetTextBox()->GetText(), u"4");
}

TEST_F(NumericUpDownTest, AMissingOrMistypedChildFailsTheCreation) {
    struct Case {
        const char* what;
        int dropped;         // index of the child left out, or -1
        const char* retype;  // class the text box is made of instead, or null
    };
    for (const Case& c : {Case{"no text box", 0, nullptr}, Case{"no up arrow", 1, nullptr},
                          Case{"no down arrow", 2, nullptr}, Case{"text box of another class", -1, "Framework.Label"}}) {
        Json children = UpDownChildren();
        if (c.dropped >= 0) {
            children.erase(static_cast<size_t>(c.dropped));
        }
        if (c.retype != nullptr) {
            children[0]["class"] = c.retype;
            children[0]["skin"] = "Default";
        }
        ControlKit caseKit;
        UpDownSkin caseSkin(children);
        const std::string message = OrvoTest::ThrownMessage([&] { caseSkin.Make(caseKit); });
        EXPECT_NE(message.find("Runtime Error"), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("Null Pointer : Child Control Not Found"), std::string::npos) << c.what;
    }
}

// ---- Text form, filter and range ----

TEST_F(NumericUpDownTest, FormatsTheValueWithItsDecimalsAndFiltersTyping) {
    ASSERT_TRUE(MakeRange(-5, 5, 1, 2.25));
    EXPECT_EQ(BoxText(), u"2.2");  // printf rounding of 2.25 to one decimal
    EXPECT_EQ(box->GetLastValidText(), u"2.2");
    for (const char16_t allowed : std::u16string(u"0123456789.-")) {
        EXPECT_TRUE(box->AcceptsCharacter(allowed)) << static_cast<int>(allowed);
    }
    EXPECT_FALSE(box->AcceptsCharacter(u'e'));
    EXPECT_FALSE(box->AcceptsCharacter(u'+'));
    // Without decimals the point goes; with a range from 0 the minus goes.
    upDown->SetDecimalPlaces(0);
    EXPECT_EQ(BoxText(), u"2");
    EXPECT_FALSE(box->AcceptsCharacter(u'.'));
    EXPECT_EQ(upDown->SetValueRange(0, 5, 0), S_OK);
    EXPECT_FALSE(box->AcceptsCharacter(u'-'));
    // A negative count is ignored.
    upDown->SetDecimalPlaces(-1);
    EXPECT_EQ(upDown->GetDecimalPlaces(), 0);
    TypeOver(u"3x.-4");
    EXPECT_EQ(BoxText(), u"34");
}

TEST_F(NumericUpDownTest, SetValueRangeRefusesImpossibleRangesAndKeepsTheOldOne) {
    ASSERT_TRUE(MakeRange(0, 10, 0, 5));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double min;
        double max;
        int32_t mapping;
        ORVORESULT expected;
    };
    for (const Case& c : {Case{3, 2, 0, E_FAIL}, Case{nan, 2, 0, E_FAIL}, Case{0, nan, 0, E_FAIL},
                          Case{0, inf, 0, E_FAIL}, Case{-inf, 0, 0, E_FAIL}, Case{0, 10, 2, E_INVALIDARG},
                          Case{0, 10, 1, E_INVALIDARG}, Case{-1, 10, 1, E_INVALIDARG}}) {
        EXPECT_EQ(upDown->SetValueRange(c.min, c.max, c.mapping), c.expected) << c.min << ".." << c.max;
        EXPECT_EQ(upDown->GetRangeMinimum(), 0.0);
        EXPECT_EQ(upDown->GetRangeMaximum(), 10.0);
    }
    // A new range keeps the value's position and shows what it now stands for.
    EXPECT_EQ(upDown->SetValueRange(0, 100, 0), S_OK);
    EXPECT_EQ(BoxText(), u"50");
    EXPECT_EQ(upDown->SetValueRange(1, 100, 1), S_OK);
    EXPECT_EQ(BoxText(), u"10");
}

TEST_F(NumericUpDownTest, CreateParametersApplyInOrderAgainstTheCurrentBounds) {
    // RANGE_MIN comes first: 2 above the starting maximum 0 is refused, then RANGE_MAX raises the maximum.
    ASSERT_TRUE(Make(KitCreateParams({{"DECIMAL_PLACES", "2"},
                                      {"INCREMENT", "0.25"},
                                      {"RANGE_MIN", "2"},
                                      {"RANGE_MAX", "8"},
                                      {"RANGE_TYPE", "7"}})));
    EXPECT_EQ(upDown->GetDecimalPlaces(), 2);
    EXPECT_EQ(upDown->step, 0.25);
    EXPECT_EQ(upDown->GetRangeMinimum(), 0.0);
    EXPECT_EQ(upDown->GetRangeMaximum(), 8.0);
    EXPECT_EQ(upDown->GetValueMapping(), 0);
    // The text box hears of the settings at the first change after creation.
    upDown->SetRealValue(2);
    EXPECT_EQ(BoxText(), u"2.00");
    EXPECT_TRUE(box->AcceptsCharacter(u'.'));

    // A minimum above 0 is applied while the maximum is still 0 and refused, whatever order the skin lists
    // the parameters in; the logarithmic mapping then finds the minimum at 0 and is refused too.
    ControlKit logKit;
    UpDownSkin logSkin;
    const RCPtr<LNumericUpDown> logarithmic = logSkin.Make(
        logKit, KitCreateParams({{"RANGE_MAX", "1000"}, {"RANGE_MIN", "10"}, {"RANGE_TYPE", "1"}}));
    ASSERT_TRUE(logarithmic);
    EXPECT_EQ(logarithmic->GetRangeMinimum(), 0.0);
    EXPECT_EQ(logarithmic->GetRangeMaximum(), 1000.0);
    EXPECT_EQ(logarithmic->GetValueMapping(), 0);
    ASSERT_EQ(logarithmic->SetValueRange(10, 1000, 1), S_OK);
    logarithmic->SetValue(0.5);
    EXPECT_EQ(logarithmic->GetTextBox()->GetText(), u"100");
    // No table to read is reported as such.
    EXPECT_TRUE(ApplyNumericUpDownParams(nullptr, *logarithmic));
}

TEST_F(NumericUpDownTest, SetTextReadsANumberIntoTheValueAndLeavesItsOwnTextAlone) {
    ASSERT_TRUE(MakeRange(0, 10, 0, 5));
    const WString ownText = upDown->GetText();
    struct Case {
        const char16_t* text;
        double expected;
    };
    for (const Case& c : {Case{u"7", 7}, Case{u"12", 10}, Case{u"-3", 0}, Case{u"inf", 10},
                          Case{u"abc", 0}}) {
        upDown->SetRealValue(5);
        EXPECT_EQ(upDown->SetText(WString(c.text)), S_OK);
        EXPECT_EQ(Real(), c.expected) << std::string(WString(c.text).ToUTF8().GetString());
        EXPECT_FALSE(std::isnan(upDown->GetValue()));
    }
    // "nan" leaves the value where it was: 5, not 0.
    upDown->SetRealValue(5);
    upDown->SetText(WString(u"nan"));
    EXPECT_EQ(Real(), 5.0);
    EXPECT_EQ(upDown->GetText(), ownText);
}

// ---- Stepping ----

TEST_F(NumericUpDownTest, TheArrowsStepOnceAtThePressAndRepeatWhileHeld) {
    ASSERT_TRUE(MakeRange(0, 10, 0, 3));
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(upDown), NID_VALUE_CHANGE);
    kit.MoveTo(kUpArrow);
    kit.Press(kUpArrow);
    EXPECT_EQ(Real(), 4.0);
    EXPECT_EQ(BoxText(), u"4");
    kit.Step(290);
    EXPECT_EQ(Real(), 4.0);
    kit.Step(20);  // the repeat delay, 0.3 s
    EXPECT_EQ(Real(), 5.0);
    kit.Step(110);  // then every 0.1 s
    EXPECT_EQ(Real(), 6.0);
    kit.Release(kUpArrow);
    kit.Step(500);
    EXPECT_EQ(Real(), 6.0);
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE), 3);
    kit.MoveTo(kDownArrow);
    kit.Press(kDownArrow);
    kit.Release(kDownArrow);
    EXPECT_EQ(Real(), 5.0);
    EXPECT_EQ(BoxText(), u"5");
}

TEST_F(NumericUpDownTest, SteppingStopsAtTheEndsOfTheRange) {
    struct Case {
        double start;
        double step;
        PointL arrow;
        double expected;
        const char16_t* text;
    };
    for (const Case& c : {Case{10, 1, kUpArrow, 10, u"10"}, Case{9.5, 1, kUpArrow, 10, u"10.0"},
                          Case{0, 1, kDownArrow, 0, u"0"}, Case{0.5, 0.25, kDownArrow, 0.25, u"0.25"}}) {
        ControlKit caseKit;
        UpDownSkin caseSkin;
        const RCPtr<LNumericUpDown> control = caseSkin.Make(caseKit);
        ASSERT_TRUE(control);
        control->SetValueRange(0, 10, 0);
        control->SetDecimalPlaces(c.step < 1 ? 2 : (c.start == 9.5 ? 1 : 0));
        control->step = c.step;
        control->SetRealValue(c.start);
        control->UpdateText();
        caseKit.Click(c.arrow);
        EXPECT_EQ(control->NormalizedToRealValue(control->GetValue()), c.expected) << c.start;
        EXPECT_EQ(control->GetTextBox()->GetText(), c.text) << c.start;
    }
}

TEST_F(NumericUpDownTest, UpAndDownKeysInTheTextBoxClickTheArrows) {
    ASSERT_TRUE(MakeRange(0, 10, 0, 3));
    const RCPtr<LButton> up = upDown->GetButtonUp();
    kit.Key(VK_UP);
    // The arrow shows itself pressed for 0.15 s, then the click steps the value once.
    EXPECT_TRUE(up->IsShowingSimulatedClick());
    EXPECT_EQ(up->GetActiveLookIndex(), LButton::BUTTON_OFF_PRESSED);
    kit.Step(140);
    EXPECT_EQ(Real(), 3.0);
    kit.Step(20);
    EXPECT_EQ(Real(), 4.0);
    EXPECT_FALSE(up->IsShowingSimulatedClick());
    kit.Step(500);
    EXPECT_EQ(Real(), 4.0);
    kit.Key(VK_DOWN);
    kit.Step(200);
    kit.Key(VK_DOWN);
    kit.Step(200);
    EXPECT_EQ(Real(), 2.0);
    EXPECT_EQ(BoxText(), u"2");
    // With a modifier the keys are not the arrows'.
    kit.Key(VK_UP, KEYCODE_SHIFT);
    kit.Key(VK_DOWN, KEYCODE_CTRL);
    kit.Step(200);
    EXPECT_EQ(Real(), 2.0);
    EXPECT_FALSE(up->IsShowingSimulatedClick());
    EXPECT_FALSE(upDown->GetButtonDown()->IsShowingSimulatedClick());
}

// ---- Validation of typed text ----

struct TypedCase {
    const char16_t* typed;
    double expectedValue;
    const char16_t* expectedText;
};

class NumericUpDownTyping : public NumericUpDownTest, public ::testing::WithParamInterface<TypedCase> {};

// Range -5..10 with one decimal, value 7, then the text typed and Enter.
TEST_P(NumericUpDownTyping, EnterRepairsOrClampsWhatWasTyped) {
    ASSERT_TRUE(MakeRange(-5, 10, 1, 7));
    const TypedCase& c = GetParam();
    TypeOver(c.typed);
    kit.Key(VK_RETURN);
    EXPECT_EQ(Real(), c.expectedValue);
    EXPECT_EQ(BoxText(), c.expectedText);
    EXPECT_EQ(box->GetLastValidText(), c.expectedText);
    EXPECT_LE(box->GetCaretPosition(), box->GetTextLength());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumericUpDownTyping,
    ::testing::Values(TypedCase{u"1-2", 7, u"7.0"}, TypedCase{u"-", 7, u"7.0"}, TypedCase{u"1.2.3", 7, u"7.0"},
                      TypedCase{u".", 7, u"7.0"}, TypedCase{u"", 7, u"7.0"}, TypedCase{u"12", 10, u"10.0"},
                      TypedCase{u"-9", -5, u"-5.0"}, TypedCase{u"3.5", 3.5, u"3.5"},
                      TypedCase{u"07", 7, u"07"}, TypedCase{u"-.", 0, u"0.0"}, TypedCase{u"10", 10, u"10.0"}));

TEST_F(NumericUpDownTest, AnUnchangedValueKeepsItsTypedFormExceptAtTheBoundsAndZero) {
    ASSERT_TRUE(MakeRange(0, 10, 0, 7));
    TypeOver(u"007");
    kit.Key(VK_RETURN);
    EXPECT_EQ(BoxText(), u"007");
    EXPECT_EQ(Real(), 7.0);
    upDown->SetRealValue(0);
    TypeOver(u"00");
    kit.Key(VK_RETURN);
    EXPECT_EQ(BoxText(), u"0");
}

TEST_F(NumericUpDownTest, LosingTheFocusValidatesAndTheOwnerHearsBothPasses) {
    ASSERT_TRUE(MakeRange(0, 10, 0, 4));
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
    for (const char16_t* name : {NID_TEXTBOX_VALIDATING, NID_TEXTBOX_VALIDATED, NID_VALUE_CHANGE}) {
        recorder->Listen(ConstRCPtr<LNotificationDistributor>(upDown), name);
    }
    TypeOver(u"25");
    ASSERT_TRUE(kit.Find<LTextBox>(u"other")->SetFocus(true) >= 0);
    EXPECT_EQ(Real(), 10.0);
    EXPECT_EQ(BoxText(), u"10");
    EXPECT_GE(recorder->Count(NID_TEXTBOX_VALIDATING), 1);
    EXPECT_GE(recorder->Count(NID_TEXTBOX_VALIDATED), 1);
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE), 1);
    // The owner is asked before the up-down repairs anything.
    EXPECT_EQ(recorder->names.front(), std::u16string(NID_TEXTBOX_VALIDATING));
}

TEST_F(NumericUpDownTest, AnOwnerThatRefusesTheTextStopsTheRepair) {
    ASSERT_TRUE(MakeRange(-10, 10, 0, 4));
    const RCPtr<OwnerValidator> owner = OwnerValidator::Make();
    owner->refuse = true;
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(upDown), NID_TEXTBOX_VALIDATED);
    ASSERT_NE(owner->RegisterNotification(ConstRCPtr<LNotificationDistributor>(upDown), NID_TEXTBOX_VALIDATING), nullptr);
    TypeOver(u"1-2");
    kit.Key(VK_RETURN);
    EXPECT_EQ(BoxText(), u"1-2");
    EXPECT_EQ(Real(), 4.0);
    EXPECT_EQ(recorder->Count(NID_TEXTBOX_VALIDATED), 0);
    EXPECT_EQ(box->GetLastValidText(), u"4");
}

TEST_F(NumericUpDownTest, TextThatReadsAsNoNumberIsRepairedNeverStored) {
    ASSERT_TRUE(MakeRange(-5, 5, 0, 2));
    struct Case {
        const char16_t* text;
        double expected;
        const char16_t* shown;
    };
    // Text the filter would refuse, put in the box directly (as an owner's rewrite could).
    for (const Case& c : {Case{u"nan", 2, u"2"}, Case{u"-nan", 2, u"2"}, Case{u"inf", 5, u"5"},
                          Case{u"1e9", 5, u"5"}, Case{u"abc", 0, u"0"}}) {
        upDown->SetRealValue(2);
        box->SetText(WString(c.text), false);
        box->Validate();
        EXPECT_FALSE(std::isnan(upDown->GetValue())) << std::string(WString(c.text).ToUTF8().GetString());
        EXPECT_EQ(Real(), c.expected) << std::string(WString(c.text).ToUTF8().GetString());
        EXPECT_EQ(BoxText(), c.shown) << std::string(WString(c.text).ToUTF8().GetString());
    }
}

}  // namespace
}  // namespace Orvo

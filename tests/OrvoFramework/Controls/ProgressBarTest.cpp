// LProgressBar made from a skin: the overlay and percentage that follow the value, the time-left text in
// the framework's English words, the estimate over a run driven by the manual clock, and the children the
// bar cannot do without.
#include <gtest/gtest.h>

#include <climits>

#include "BasicControlSkin.h"
#include "Controls/ProgressBar.h"
#include "support/ThrownMessage.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;

// Builds the children a progress bar skin lists: the overlay, the time label and, unless
// withPercent is false, the percentage label. Leaving the percentage label out, or giving the
// overlay another class, is how the creation-failure test makes a skin the bar rejects.
Json ProgressChildren(const char* overlayClass = "Framework.Panel", bool withPercent = true) {
    // The overlay's skin width of 10 is not what the tests see: once a value is set, its width
    // becomes the fraction times the bar's 300 pixels, for example 150 at 50 %.
    Json children = Json::array({KitControl("activeOverlay", overlayClass, "Overlay", KitLayout(0, 0, 10, 20)),
                                 KitControl("timeRemainingLabel", "Framework.Label", "Default",
                                            KitLayout(0, 20, 300, 20))});
    if (withPercent) {
        children.push_back(KitControl("percentCompleteLabel", "Framework.Label", "Default", KitLayout(0, 40, 40, 20)));
    }
    return children;
}

class ProgressBarTest : public ::testing::Test {
protected:
    // The bar "progress" at (10, 10), 300 by 60, in main.
    RCPtr<LProgressBar> Make(const Json& children = ProgressChildren()) {
        // Gives the overlay child's "Overlay" style a panel skin, so the bar's skin can create
        // that child.
        skin.skin.AddControlSkin("Framework.Panel", "Overlay", {"framed"});
        skin.skin.AddControlSkin("Framework.ProgressBar", "Default", {"plain"}, children);
        kit.Register(u"Framework.ProgressBar", &LControl::Create<LProgressBar>);
        // MakeMain can return null; Find is then skipped and Make returns null, which each test's
        // ASSERT_TRUE reports.
        main = skin.MakeMain(kit, Json::array({KitControl("progress", "Framework.ProgressBar", "Default",
                                                          KitLayout(10, 10, 300, 60))}));
        return main ? kit.Find<LProgressBar>(u"progress") : nullptr;
    }

    // Children are found by the path "progress/<name>" below the bar.
    RCPtr<LControl> Overlay() { return kit.Find(u"progress/activeOverlay"); }
    RCPtr<LControl> TimeLabel() { return kit.Find(u"progress/timeRemainingLabel"); }
    // Copies the label's text view into a std::u16string so EXPECT_EQ can compare it with a
    // literal.
    std::u16string TimeText() { return std::u16string(TimeLabel()->GetText().View()); }

    ControlKit kit;
    BasicControlSkin skin;
    RCPtr<LPanel> main;
};

TEST_F(ProgressBarTest, StartsAtZeroInAPercentRangeWithTheOverlayAndTimeLabelHidden) {
    const RCPtr<LProgressBar> bar = Make();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetValue(), 0.0);
    // A normalized 1.0 mapping to 100 shows the default range is 0 to 100, so SetRealValue takes
    // percentages.
    EXPECT_EQ(bar->NormalizedToRealValue(1.0), 100.0);
    EXPECT_FALSE(Overlay()->GetLayout()->visible);
    EXPECT_FALSE(TimeLabel()->GetLayout()->visible);
    EXPECT_EQ(std::u16string(kit.Find(u"progress/percentCompleteLabel")->GetText().View()), u"0");
    EXPECT_FALSE(bar->IsFocusTarget());
    EXPECT_FALSE(bar->IsEstimating());
}

struct OverlayCase {
    double percent;
    bool shown;
    double width;
    const char16_t* text;
};

TEST_F(ProgressBarTest, TheOverlayIsAsWideAsThePercentageOfTheBarAndHiddenBelowOnePixel) {
    const RCPtr<LProgressBar> bar = Make();
    ASSERT_TRUE(bar);
    // Width is 300 × percent / 100, rounded: 0.3 % gives 0.9, so 1 pixel and shown; 0.1 % gives
    // 0.3, so 0 and hidden; 33.4 % gives 100.2, so 100. The percentage text drops the fraction, so
    // 33.4 shows "33" and 0.3 shows "0".
    for (const OverlayCase& c : {OverlayCase{50, true, 150, u"50"}, OverlayCase{0.3, true, 1, u"0"},
                                 OverlayCase{0.1, false, 0, u"0"}, OverlayCase{100, true, 300, u"100"},
                                 OverlayCase{33.4, true, 100, u"33"}, OverlayCase{0, false, 0, u"0"}}) {
        bar->SetRealValue(c.percent);
        kit.IdlePass();
        EXPECT_EQ(Overlay()->GetLayout()->visible, c.shown) << c.percent;
        if (c.shown) {
            EXPECT_EQ(Overlay()->GetRect().width, c.width) << c.percent;
            // The overlay keeps the place the skin gives it.
            EXPECT_EQ(Overlay()->GetRect().x, 0.0) << c.percent;
        }
        EXPECT_EQ(std::u16string(kit.Find(u"progress/percentCompleteLabel")->GetText().View()), c.text) << c.percent;
    }
}

TEST_F(ProgressBarTest, TheTimeLeftIsWrittenInHoursMinutesAndSeconds) {
    const RCPtr<LProgressBar> bar = Make();
    ASSERT_TRUE(bar);
    struct Case {
        int32_t seconds;
        const char16_t* text;
    };
    // Negative counts, INT32_MIN among them, are written as 0 seconds. A count of exactly 1 takes
    // the singular word. INT32_MAX is 2147483647 s, which is 596523 × 3600 + 14 × 60 + 7, so even
    // the largest count is split without overflow.
    for (const Case& c : {Case{0, u"0 Seconds Remaining"}, Case{-5, u"0 Seconds Remaining"},
                          Case{1, u"1 Second Remaining"}, Case{59, u"59 Seconds Remaining"},
                          Case{61, u"1 Minute 1 Second Remaining"}, Case{120, u"2 Minutes 0 Seconds Remaining"},
                          Case{3600, u"1 Hour 0 Minutes 0 Seconds Remaining"},
                          Case{3725, u"1 Hour 2 Minutes 5 Seconds Remaining"},
                          Case{7260, u"2 Hours 1 Minute 0 Seconds Remaining"},
                          Case{INT32_MIN, u"0 Seconds Remaining"},
                          Case{INT32_MAX, u"596523 Hours 14 Minutes 7 Seconds Remaining"}}) {
        bar->SetTimeRemaining(c.seconds);
        EXPECT_EQ(TimeText(), c.text) << c.seconds;
    }
    EXPECT_TRUE(TimeLabel()->GetLayout()->visible);
}

TEST(ProgressBarWords, MissingWordsStillGetTheirSpaces) {
    // With every word empty, each of the hour, minute and second counts still keeps the spaces
    // around its word: 3661 s is 1 h 1 min 1 s, giving "1  1  1  ".
    const WString none[LProgressBar::TIME_WORD_COUNT];
    EXPECT_EQ(std::u16string(LProgressBar::FormatTimeRemaining(3661, none).View()), u"1  1  1  ");
}

TEST_F(ProgressBarTest, TheEstimateExtrapolatesTheAverageRateOverARun) {
    const RCPtr<LProgressBar> bar = Make();
    ASSERT_TRUE(bar);
    // Switching the estimate on sets the run's start to the current value and clock time. The
    // label stays hidden until a first estimate is written.
    bar->SetShowTimeRemaining(true);
    EXPECT_FALSE(TimeLabel()->GetLayout()->visible);

    // 10 % in 2 s: 18 s for the other 90 %. The mark moves, as more than a second has passed.
    kit.Advance(2000);
    bar->SetRealValue(10);
    EXPECT_TRUE(TimeLabel()->GetLayout()->visible);
    EXPECT_EQ(TimeText(), u"18 Seconds Remaining");

    // 12 % in 2.5 s: 0.88 / 0.048 = 18.33, within a second of the mark, above its value.
    kit.Advance(500);
    bar->SetRealValue(12);
    EXPECT_EQ(TimeText(), u"18 Seconds Remaining");

    // Back below the mark (10 %): nothing is written, however the rate has changed.
    kit.Advance(20000);
    bar->SetRealValue(5);
    EXPECT_EQ(TimeText(), u"18 Seconds Remaining");

    // 20 % in 24.5 s: 0.8 / (0.2 / 24.5) = 98.
    kit.Advance(2000);
    bar->SetRealValue(20);
    EXPECT_EQ(TimeText(), u"1 Minute 38 Seconds Remaining");

    // The end, later than the last mark: one last estimate of nothing left, and the estimate stops.
    kit.Advance(1500);
    bar->SetRealValue(100);
    EXPECT_EQ(TimeText(), u"0 Seconds Remaining");
    EXPECT_FALSE(bar->IsEstimating());
    // Once estimating has stopped, later values leave the text as it is, and the label stays
    // shown.
    bar->SetRealValue(50);
    EXPECT_EQ(TimeText(), u"0 Seconds Remaining");
    EXPECT_TRUE(TimeLabel()->GetLayout()->visible);
}

TEST_F(ProgressBarTest, NoTimeIsWrittenWithoutTheClockMoving) {
    const RCPtr<LProgressBar> bar = Make();
    ASSERT_TRUE(bar);
    // No time has passed since the start, so no estimate is written and the label stays hidden,
    // even though estimating is on.
    bar->SetShowTimeRemaining(true);
    bar->SetRealValue(30);
    EXPECT_FALSE(TimeLabel()->GetLayout()->visible);
    EXPECT_TRUE(bar->IsEstimating());
}

TEST_F(ProgressBarTest, SwitchingTheEstimateOnAgainKeepsTheFirstStart) {
    const RCPtr<LProgressBar> bar = Make();
    ASSERT_TRUE(bar);
    bar->SetShowTimeRemaining(true);
    kit.Advance(1000);
    bar->SetRealValue(10);
    // Switching on while already on keeps the start at value 0 and time 0.
    bar->SetShowTimeRemaining(true);
    kit.Advance(3000);
    bar->SetRealValue(20);
    // From the first start: 20 % in 4 s, 16 s left (a restart would give 24).
    EXPECT_EQ(TimeText(), u"16 Seconds Remaining");

    // Off and on restarts from the current value and time: 10 % more in 1 s.
    bar->SetShowTimeRemaining(false);
    // The new start is 20 % at 4 s. At 5 s the bar is at 30 %, a rate of 10 % per second, with 70
    // % left, which gives 7 s.
    bar->SetShowTimeRemaining(true);
    kit.Advance(1000);
    bar->SetRealValue(30);
    EXPECT_EQ(TimeText(), u"7 Seconds Remaining");
}

TEST_F(ProgressBarTest, ACrawlingRateGivesTheLongestTimeInsteadOfOverflowing) {
    const RCPtr<LProgressBar> bar = Make();
    ASSERT_TRUE(bar);
    bar->SetShowTimeRemaining(true);
    // 0.00001 % in 1000 s: 10^10 s left, past the 32-bit range.
    kit.Advance(1000000);
    bar->SetRealValue(0.00001);
    EXPECT_EQ(TimeText(), u"596523 Hours 14 Minutes 7 Seconds Remaining");
    // A rate of 1e-300 gives a quotient far past the 32-bit range, and the result is held at
    // INT32_MAX.
    EXPECT_EQ(LProgressBar::EstimateSecondsRemaining(0.5, 1e-300), INT32_MAX);
    // The first argument is the fraction done and the second the rate per second: (1 − 0.5) / 0.25
    // = 2.
    EXPECT_EQ(LProgressBar::EstimateSecondsRemaining(0.5, 0.25), 2);
    // Here (1 − 0.6875) / 0.125 = 2.5.
    EXPECT_EQ(LProgressBar::EstimateSecondsRemaining(0.6875, 0.125), 3);  // 2.5 rounds away from zero
}

TEST_F(ProgressBarTest, AMissingOrMistypedChildFailsTheCreation) {
    struct Case {
        const char* what;
        Json children;
    };
    for (const Case& c : {Case{"no percent label", ProgressChildren("Framework.Panel", false)},
                          Case{"overlay of another class", ProgressChildren("Framework.Label")}}) {
        // Each case gets its own kit and skin, so a failed creation leaves nothing behind for the
        // next case.
        ControlKit caseKit;
        BasicControlSkin caseSkin;
        caseSkin.skin.AddControlSkin("Framework.Panel", "Overlay", {"framed"});
        // A Label "Overlay" skin lets the mistyped overlay be created as a label. The error
        // message then shows that the bar treats a child of the wrong class as a missing child.
        caseSkin.skin.AddControlSkin("Framework.Label", "Overlay", {"framed"});
        caseSkin.skin.AddControlSkin("Framework.ProgressBar", "Default", {"plain"}, c.children);
        caseKit.Register(u"Framework.ProgressBar", &LControl::Create<LProgressBar>);
        // The creation is expected to throw; ThrownMessage returns the text of what it threw.
        const std::string message = OrvoTest::ThrownMessage([&] {
            caseSkin.MakeMain(caseKit, Json::array({KitControl("progress", "Framework.ProgressBar", "Default",
                                                              KitLayout(10, 10, 300, 60))}));
        });
        EXPECT_NE(message.find("Runtime Error"), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("Null Pointer : Child Control Not Found"), std::string::npos) << c.what;
    }
}

}  // namespace
}  // namespace Orvo

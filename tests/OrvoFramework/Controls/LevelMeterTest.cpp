// LLevelMeter made from a skin: the overlay drawn for the level on horizontal and vertical meters, the
// peak marker between its two positions, the clip light following or latching, and the required overlay.
#include <gtest/gtest.h>

#include <algorithm>

#include "BasicControlSkin.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/LevelMeter.h"
#include "Controls/ToolTip.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;
using Testing::KitRecorder;

// Colour of the overlay look, which PaintedLength uses to pick the overlay's draws from everything
// else painted.
constexpr uint32_t kOverlayColor = 0xFF10C010u;

// The meter "meter" of width by height at (10, 10) with the parts its skin lists, made in kit; with a
// tool tip text, the meter has it and the application skin has a tool tip.
RCPtr<LLevelMeter> MakeMeterIn(ControlKit& kit, BasicControlSkin& skin, int width, int height,
                               const std::vector<const char*>& parts, const char* toolTip = nullptr) {
    skin.skin.AddLook("overlay", kOverlayColor);
    // Every MeterPart child draws with the overlay look, peak markers included. The length test
    // lists only activeOverlay, so only the overlay adds to the painted length.
    skin.skin.AddControlSkin("Framework.MeterPart", "Default", {"overlay"});
    Json children = Json::array();
    // The orientation follows the shape: width greater than or equal to height counts as
    // horizontal, so a square meter is horizontal.
    const bool horizontal = width >= height;
    // Part names that match nothing below are skipped. Children are added in the order the parts
    // are listed.
    for (const std::string part : parts) {
        if (part == "activeOverlay") {
            children.push_back(KitControl("activeOverlay", "Framework.MeterPart", "Default",
                                          KitLayout(0, 0, width, height, -1)));
        } else if (part == "peakLo") {
            children.push_back(KitControl("peakLo", "Framework.MeterPart", "Default", KitLayout(0, 0, 4, 14, -1)));
        } else if (part == "peakHi") {
            // The high peak position is at the far end of the meter: x width - 4 when horizontal,
            // y height - 14 when vertical.
            children.push_back(KitControl("peakHi", "Framework.MeterPart", "Default",
                                          horizontal ? KitLayout(width - 4, 0, 4, 14, -1)
                                                     : KitLayout(0, height - 14, 4, 14, -1)));
        } else if (part == "clipButton") {
            children.push_back(KitControl("clipButton", "Framework.Button", "Default", KitLayout(0, 0, 16, 14, -1)));
        }
    }
    skin.skin.AddControlSkin("Framework.LevelMeter", "Default", {"plain"}, children);
    kit.Register(u"Framework.LevelMeter", &LControl::Create<LLevelMeter>);
    kit.Register(u"Framework.MeterPart", &LControl::Create<LPanel>);
    Json meter = KitControl("meter", "Framework.LevelMeter", "Default", KitLayout(10, 10, width, height));
    // A tool tip needs three things: the TOOLTIP string on the meter, a tool tip control skin, and
    // a top-level tool tip control.
    if (toolTip != nullptr) {
        meter["stringTable"] = Testing::KitStrings({{"TOOLTIP", toolTip}});
        skin.skin.AddControlSkin("Framework.ToolTip", "Default", {"plain"});
        skin.skin.AddTopLevel(KitControl("toolTip", "Framework.ToolTip", "Default", KitLayout(0, 0, 100, 20)));
        kit.Register(u"Framework.ToolTip", &LControl::Create<LToolTip>);
    }
    skin.MakeMain(kit, Json::array({meter}));
    return kit.Find<LLevelMeter>(u"meter");
}

// The extent of what the last paint drew in the overlay's colour, along x or y; 0 when nothing.
int PaintedLength(ControlKit& kit, int32_t axis) {
    // low and high start at plus and minus 2^30, so the first matching rect replaces both. high >
    // low only when something matched.
    int low = 1 << 30, high = -(1 << 30);
    for (const auto& record : kit.Paint()) {
        // Only non-empty rects in the overlay colour count. The result spans from the lowest start
        // to the highest end, so a gap between rects is counted too.
        if (record.color.ToARGB() == kOverlayColor && record.rect.width > 0 && record.rect.height > 0) {
            low = std::min(low, axis == 0 ? record.rect.x : record.rect.y);
            high = std::max(high, axis == 0 ? record.rect.x + record.rect.width : record.rect.y + record.rect.height);
        }
    }
    return high > low ? high - low : 0;
}

const std::vector<const char*> kAllParts = {"activeOverlay", "peakLo", "peakHi", "clipButton"};

TEST(LevelMeter, TheOverlayLengthFollowsTheLevelAndIsDrawn) {
    struct Case {
        int width, height;
        double level;
        bool shown;
        int length;
    };
    // A vertical meter's overlay is the unlit part, which shrinks as the level rises.
    for (const Case& c : {Case{200, 20, 0.5, true, 100}, Case{200, 20, 0.002, false, 0}, Case{200, 20, 1.0, true, 200},
                          Case{30, 100, 0.25, true, 75}, Case{30, 100, 1.0, false, 0}}) {
        ControlKit kit;
        BasicControlSkin skin;
        const RCPtr<LLevelMeter> meter = MakeMeterIn(kit, skin, c.width, c.height, {"activeOverlay"});
        ASSERT_TRUE(meter);
        // The orientation is 1 only when the meter is taller than it is wide.
        EXPECT_EQ(meter->GetOrientation(), c.height > c.width ? 1 : 0);
        meter->SetLevel(c.level, 0.0);
        const RCPtr<LControl> overlay = kit.Find(u"meter/activeOverlay");
        EXPECT_EQ(overlay->IsDisplayed(false), c.shown) << c.level;
        const int32_t axis = meter->GetOrientation() == 0 ? 0 : 1;
        if (c.shown) {
            EXPECT_EQ(axis == 0 ? overlay->GetRect().width : overlay->GetRect().height, c.length) << c.level;
        }
        EXPECT_EQ(PaintedLength(kit, axis), c.length) << c.width << "x" << c.height << " at " << c.level;
        // The value reads back as the level just set.
        EXPECT_EQ(meter->GetValue(), c.level);
    }
}

TEST(LevelMeter, TheOverlayAndThePeakMarkerShowTheMetersToolTip) {
    ControlKit kit;
    BasicControlSkin skin;
    const RCPtr<LLevelMeter> meter = MakeMeterIn(kit, skin, 200, 20, kAllParts, "Input level");
    ASSERT_TRUE(meter);
    // A level of 1.0 makes the overlay span the whole meter. A peak of 0.5 puts the marker at x
    // 98, which is 108 to 112 and 10 to 24 in the window.
    meter->SetLevel(1.0, 0.5);
    for (const char16_t* part : {u"meter/activeOverlay", u"meter/peakLo"}) {
        EXPECT_TRUE(kit.Find(part)->UsesParentToolTip());
    }
    // (110, 20) lies on the peak marker, over the overlay.
    kit.MoveTo({110, 20});
    const RCPtr<LToolTip> tip = kit.Find<LToolTip>(u"meter/toolTip");
    ASSERT_TRUE(tip);
    EXPECT_EQ(std::u16string(tip->GetText().View()), u"Input level");
}

TEST(LevelMeter, APlainValueIsALevelWithoutPeak) {
    ControlKit kit;
    BasicControlSkin skin;
    const RCPtr<LLevelMeter> meter = MakeMeterIn(kit, skin, 200, 20, kAllParts);
    ASSERT_TRUE(meter);
    // SetLevel with a peak of 0.5 shows the marker.
    meter->SetLevel(0.2, 0.5);
    EXPECT_TRUE(kit.Find(u"meter/peakLo")->IsDisplayed(false));
    meter->SetValue(0.7);
    // A plain value sets the overlay to 0.7 × 200 = 140 and hides the peak marker.
    EXPECT_EQ(kit.Find(u"meter/activeOverlay")->GetRect().width, 140);
    EXPECT_FALSE(kit.Find(u"meter/peakLo")->IsDisplayed(false));
}

TEST(LevelMeter, ThePeakMarkerSlidesBetweenItsTwoPositions) {
    ControlKit kit;
    BasicControlSkin skin;
    const RCPtr<LLevelMeter> meter = MakeMeterIn(kit, skin, 200, 20, kAllParts);
    ASSERT_TRUE(meter);
    ASSERT_TRUE(meter->HasPeakMarker());
    // peakHi only marks the high position and is never shown; peakLo is the marker that moves.
    EXPECT_FALSE(kit.Find(u"meter/peakHi")->IsDisplayed(false));
    const RCPtr<LControl> marker = kit.Find(u"meter/peakLo");
    struct Case {
        double peak;
        bool shown;
        double x;
    };
    // The marker slides from x 0 to peakHi's x 196: a peak of 0.5 gives 0.5 × 196 = 98. A peak of
    // 0 or 0.001 hides it.
    for (const Case& c : {Case{1.0, true, 196}, Case{0.5, true, 98}, Case{0.0, false, 0}, Case{0.001, false, 0}}) {
        meter->SetLevel(0.3, c.peak);
        EXPECT_EQ(marker->IsDisplayed(false), c.shown) << c.peak;
        if (c.shown) {
            EXPECT_EQ(marker->GetRect().x, c.x) << c.peak;
        }
    }
}

TEST(LevelMeter, WithoutTheHighPeakPositionNoPeakIsShown) {
    ControlKit kit;
    BasicControlSkin skin;
    const RCPtr<LLevelMeter> meter = MakeMeterIn(kit, skin, 200, 20, {"activeOverlay", "peakLo"});
    ASSERT_TRUE(meter);
    // Without peakHi the meter has no peak marker. Without a clip button, latching cannot be
    // turned on.
    EXPECT_FALSE(meter->HasPeakMarker());
    meter->SetLevel(0.3, 1.0);
    EXPECT_FALSE(kit.Find(u"meter/peakLo")->IsDisplayed(false));
    EXPECT_EQ(meter->SetClipLatching(true), E_FAIL) << "no clip button";
    EXPECT_FALSE(meter->IsClipLit());
}

TEST(LevelMeter, TheClipLightFollowsTheCountOrLatchesUntilClicked) {
    ControlKit kit;
    BasicControlSkin skin;
    const RCPtr<LLevelMeter> meter = MakeMeterIn(kit, skin, 200, 20, kAllParts);
    ASSERT_TRUE(meter);
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(meter), NID_CLIPLIGHT_UNLATCHED);
    // A following light is lit when the count differs from the last one: going to 1 lights it, and
    // 1 again turns it off. Setting the counter directly to 5 does not light it.
    meter->SetLevelAndClip(0.5, 0.0, 1);
    EXPECT_TRUE(meter->IsClipLit());
    meter->SetLevelAndClip(0.5, 0.0, 1);
    EXPECT_FALSE(meter->IsClipLit()) << "an unchanged count turns a following light off";
    meter->SetClipCounter(5);
    meter->SetLevel(0.5, 0.0);
    EXPECT_FALSE(meter->IsClipLit());

    EXPECT_EQ(meter->SetClipLatching(true), S_OK);
    // Going from 5 to 6 lights the latched light, and it stays lit when the same count comes
    // again.
    meter->SetLevelAndClip(0.5, 0.0, 6);
    meter->SetLevelAndClip(0.5, 0.0, 6);
    EXPECT_TRUE(meter->IsClipLit()) << "a latched light stays on";
    EXPECT_EQ(meter->GetClipCounter(), 6);
    // (18, 17) falls on the clip button, 16 by 14 at the meter's corner (10, 10). Clicking a lit,
    // latched light clears it and sends one unlatch notification.
    kit.Click({18, 17});
    EXPECT_FALSE(meter->IsClipLit());
    EXPECT_EQ(recorder->Count(NID_CLIPLIGHT_UNLATCHED), 1);
    kit.Click({18, 17});
    EXPECT_EQ(recorder->Count(NID_CLIPLIGHT_UNLATCHED), 1) << "an unlit light is not unlatched again";

    // The count 7 lights the latched light, and turning latching off then clears it.
    meter->SetLevelAndClip(0.5, 0.0, 7);
    EXPECT_EQ(meter->SetClipLatching(false), S_OK);
    EXPECT_FALSE(meter->IsClipLit());
}

TEST(LevelMeter, AMeterWithoutItsOverlayFailsWithChildControlNotFound) {
    ControlKit kit;
    BasicControlSkin skin;
    try {
        // Leaves out activeOverlay, so building the meter must throw. The check looks for the
        // message by substring.
        MakeMeterIn(kit, skin, 200, 20, {"peakLo", "peakHi"});
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Null Pointer : Child Control Not Found"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace Orvo

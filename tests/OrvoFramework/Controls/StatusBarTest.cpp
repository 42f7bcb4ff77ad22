// LStatusBar made from a skin: texts set at once with a repaint of the window, texts posted from any
// thread and applied in the next idle pass (latest only), the idle text, and the label it cannot do without.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "BasicControlSkin.h"
#include "Controls/StatusBar.h"
#include "support/ThrownMessage.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;
using Testing::KitStrings;

// Gives the status bar its single child, "label1", whose string table sets LABEL to "Ready". The
// tests below see "Ready" as the text shown right after creation.
Json StatusChildren() {
    Json label = KitControl("label1", "Framework.Label", "Default", KitLayout(0, 0, 380, 20));
    label["stringTable"] = KitStrings({{"LABEL", "Ready"}});
    return Json::array({label});
}

// A label that keeps every text it is given.
class RecordingLabel : public LLabel {
public:
    using LLabel::LLabel;
    ORVORESULT SetText(const WString& newText) override {
        // Recorded before the base call, so texts lists every SetText call in the order it was
        // made, whatever the base class returns.
        texts.emplace_back(newText.View());
        return LLabel::SetText(newText);
    }
    // Cleared by tests right after creation, so only texts applied after that point are compared.
    std::vector<std::u16string> texts;
};

class StatusBarTest : public ::testing::Test {
protected:
    // Returns null when MakeMain gives no main panel, so each caller's ASSERT_TRUE stops the test
    // before any Find runs on a tree that was never built.
    RCPtr<LStatusBar> Make(const Json& children = StatusChildren()) {
        skin.skin.AddControlSkin("Framework.StatusBar", "Default", {"plain"}, children);
        kit.Register(u"Framework.StatusBar", &LControl::Create<LStatusBar>);
        // Registered first, so the basic label class does not replace it.
        kit.Register(u"Framework.Label", &LControl::Create<RecordingLabel>);
        // Kept so that a test can detach the whole tree from its root window.
        main = skin.MakeMain(kit, Json::array({KitControl("statusBar", "Framework.StatusBar", "Default",
                                                          KitLayout(0, 280, 400, 20))}));
        return main ? kit.Find<LStatusBar>(u"statusBar") : nullptr;
    }

    // Reads the label's own text rather than the bar's status text, because GetStatusText keeps
    // reporting the idle text.
    std::u16string Shown() { return std::u16string(kit.Find(u"statusBar/label1")->GetText().View()); }
    // Relies on the registration in Make having created label1 as a RecordingLabel.
    std::vector<std::u16string>& Applied() { return kit.Find<RecordingLabel>(u"statusBar/label1")->texts; }

    ControlKit kit;
    BasicControlSkin skin;
    RCPtr<LPanel> main;
};

TEST_F(StatusBarTest, ATextSetAtOnceShowsAndRepaintsTheWholeWindowWhileTheIdleTextStays) {
    const RCPtr<LStatusBar> bar = Make();
    ASSERT_TRUE(bar);
    EXPECT_EQ(Shown(), u"Ready");
    EXPECT_FALSE(bar->IsFocusTarget());
    // Invalidations from creation are dropped, so only those caused by SetStatusText are checked.
    // The new 500 by 350 client size differs from the 400 wide layout, so the expected rectangle
    // can only come from the window's current size.
    kit.services.invalidated.clear();
    kit.services.SetClientSize(500, 350);
    const int32_t redrawsBefore = kit.services.redraws;

    EXPECT_EQ(bar->SetStatusText(WString(u"Loading")), S_OK);
    // Painted before the call returns, not at the next paint.
    EXPECT_EQ(kit.services.redraws, redrawsBefore + 1);
    EXPECT_EQ(Shown(), u"Loading");
    ASSERT_FALSE(kit.services.invalidated.empty());
    // The window's size is read again first, so the whole of the new client area is repainted.
    EXPECT_EQ(kit.services.invalidated.back(), (RectL{0, 0, 500, 350}));
    // After "Loading" is set, GetStatusText still gives "Ready": it reports the idle text, which
    // SetStatusText leaves alone.
    EXPECT_EQ(std::u16string(bar->GetStatusText().View()), u"Ready");
}

TEST_F(StatusBarTest, WithoutANativeOrARootWindowTheTextIsTakenWithoutARepaint) {
    const RCPtr<LStatusBar> bar = Make();
    ASSERT_TRUE(bar);
    // With no window services, nothing can be invalidated. The services are restored afterwards,
    // so the detached case below is tested on its own.
    kit.window->SetWindowServices(nullptr);
    kit.services.invalidated.clear();
    EXPECT_EQ(bar->SetStatusText(WString(u"Saving")), S_OK);
    EXPECT_EQ(Shown(), u"Saving");
    EXPECT_TRUE(kit.services.invalidated.empty());
    kit.window->SetWindowServices(&kit.services);

    // A tree without a root window at all.
    main->Detach();
    ASSERT_FALSE(bar->GetRootWindowRef());
    kit.services.invalidated.clear();
    EXPECT_EQ(bar->SetStatusText(WString(u"Detached")), S_OK);
    EXPECT_EQ(Shown(), u"Detached");
    EXPECT_TRUE(kit.services.invalidated.empty());
}

TEST_F(StatusBarTest, OfTextsPostedBetweenTwoPassesOnlyTheLatestShows) {
    const RCPtr<LStatusBar> bar = Make();
    ASSERT_TRUE(bar);
    // Drops the texts the label received while the bar was created.
    Applied().clear();
    // A successful post returns a positive value. The two posts come with no idle pass between
    // them.
    EXPECT_GT(bar->PostStatusText(WString(u"First")), 0);
    EXPECT_GT(bar->PostStatusText(WString(u"Second")), 0);
    EXPECT_EQ(Shown(), u"Ready");
    kit.IdlePass();
    // Only "Second" reached SetText, so "First" was dropped rather than applied and then
    // overwritten.
    EXPECT_EQ(Applied(), (std::vector<std::u16string>{u"Second"}));
    EXPECT_EQ(bar->GetQueuedCount(), 0);
}

TEST_F(StatusBarTest, ATextSetAtOnceIsNotOverwrittenByOnePostedBefore) {
    const RCPtr<LStatusBar> bar = Make();
    ASSERT_TRUE(bar);
    Applied().clear();
    bar->PostStatusText(WString(u"Posted"));
    bar->SetStatusText(WString(u"Immediate"));
    kit.IdlePass();
    // The posted text reaches the label before the immediate one, so the later call decides what
    // stays shown. The idle pass applies nothing further.
    EXPECT_EQ(Applied(), (std::vector<std::u16string>{u"Posted", u"Immediate"}));
    EXPECT_EQ(Shown(), u"Immediate");
}

TEST_F(StatusBarTest, TextsPostedFromOtherThreadsArriveOnTheNextPass) {
    const RCPtr<LStatusBar> bar = Make();
    ASSERT_TRUE(bar);
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        // Four threads post 50 texts each, 200 in all, with no idle pass running meanwhile.
        posters.emplace_back([bar, t] {
            for (int i = 0; i < 50; ++i) {
                bar->PostStatusText(WString(u"Worker ") + WString::FromInt64(t, 0));
            }
        });
    }
    for (std::thread& poster : posters) {
        // Joining all threads first makes "Done" the latest post, and so the only text the pass
        // may show.
        poster.join();
    }
    bar->PostStatusText(WString(u"Done"));
    kit.IdlePass();
    EXPECT_EQ(Shown(), u"Done");
}

TEST(StatusBarQueue, ABarNotYetInitialisedRefusesPostedTexts) {
    // Built directly, with no parent and no skin, so it never goes through the creation the other
    // tests use.
    const RCPtr<LStatusBar> bar(new LStatusBar(nullptr, WString(u"statusBar")));
    EXPECT_EQ(bar->PostStatusText(WString(u"Early")), E_FAIL);
    EXPECT_EQ(std::u16string(bar->GetStatusText().View()), u"");
}

TEST(StatusBarSkin, ABarWithoutItsLabelFailsTheCreation) {
    ControlKit kit;
    BasicControlSkin skin;
    // The only child is named label2, so the bar cannot find the label1 it needs. Creation is
    // expected to throw, and the message names the missing child.
    skin.skin.AddControlSkin("Framework.StatusBar", "Default", {"plain"},
                             Json::array({KitControl("label2", "Framework.Label", "Default", KitLayout(0, 0, 10, 10))}));
    kit.Register(u"Framework.StatusBar", &LControl::Create<LStatusBar>);
    const std::string message = OrvoTest::ThrownMessage([&] {
        skin.MakeMain(kit, Json::array({KitControl("statusBar", "Framework.StatusBar", "Default",
                                                   KitLayout(0, 280, 400, 20))}));
    });
    EXPECT_NE(message.find("Null Pointer : Child Control Not Found"), std::string::npos) << message;
}

}  // namespace
}  // namespace Orvo

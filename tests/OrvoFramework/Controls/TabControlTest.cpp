// LTabControl made from a skin through the framework's own registration: the first tab selected at
// creation, clicks on tab buttons with the listeners' veto and redirection, names and indices that are no
// tab, deferred pages, and skins that lack a holder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Application/ControlRegistrations.h"
#include "BasicControlSkin.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/TabControl.h"
#include "ControlBase/LayoutDescriptor.h"
#include "Notification/TabBecomingUnselectedParams.h"
#include "support/ThrownMessage.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitCreateParams;
using Testing::KitLayout;

// Finds the creator the framework registers for a skin class name by scanning
// GetFrameworkControlRegistrations with an exact comparison. It returns null when nothing matches,
// which Make flags with EXPECT_NE.
ControlCreateFunction RegisteredCreator(const char16_t* className) {
    for (const ControlRegistration& registration : GetFrameworkControlRegistrations()) {
        if (std::u16string_view(registration.skinClassName) == className) {
            return registration.create;
        }
    }
    return nullptr;
}

// Each UTF-16 unit becomes one char, which keeps the ASCII control names used here as they are.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Writes what the tab control tells as short lines: "clicked b", "leaving 0 for 1", "selected b" (or
// "selected -" without a page). A redirection, when set, replaces newTab once where it equals from.
class TabRecorder : public LNotificationClient {
public:
    // For clicked and selected the payload is a control, and any other payload gives "-". The
    // third branch is chosen by payload type, not by name, so any notification carrying
    // LTabBecomingUnselectedParams is written as "leaving".
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        const std::u16string name(notification->name);
        const auto* control = dynamic_cast<const LControl*>(notification->payload.Get());
        const std::string controlName = control ? Narrow(control->GetName().GetString()) : "-";
        if (name == NID_TAB_BUTTON_CLICKED) {
            lines.push_back("clicked " + controlName);
        } else if (name == NID_TAB_SELECTED) {
            lines.push_back("selected " + controlName);
        } else if (auto* asked = dynamic_cast<LTabBecomingUnselectedParams*>(notification->payload.GetRaw())) {
            lines.push_back("leaving " + std::to_string(asked->currentTab) + " for " + std::to_string(asked->newTab));
            if (redirect && asked->newTab == redirectFrom) {
                // Disarmed before writing, so the second "leaving" notification that a redirection
                // causes is recorded but not changed again.
                redirect = false;
                asked->newTab = redirectTo == kKeepCurrent ? asked->currentTab : redirectTo;
            }
        }
    }
    // Arms one redirection: the next "leaving" notification whose newTab equals from gets to, or
    // its own currentTab when to is kKeepCurrent, which acts as a veto.
    void Redirect(int from, int to) {
        redirect = true;
        redirectFrom = from;
        redirectTo = to;
    }
    // Lies outside any tab index, so it cannot be mistaken for a real redirection target.
    static constexpr int kKeepCurrent = -100;

    std::vector<std::string> lines;
    bool redirect = false;
    int redirectFrom = 0;
    int redirectTo = 0;
};

// Tab buttons a, b, c along y = 25 of the window, 50 apart.
PointL OverTab(int index) { return {40 + 50 * index, 25}; }

// Options for Make: tab stops per button in creation order, deferring page c, leaving out either
// holder, making tab a a label, and loading the tab control as the skin's top-level control
// instead of inside main.
struct TabSkin {
    std::vector<int> tabStops{1, 2, 3};
    bool deferLastPage = false;
    bool withButtonHolder = true;
    bool withPageHolder = true;
    bool labelFirst = false;
    bool topLevel = false;
};

class TabControlTest : public ::testing::Test {
protected:
    // main holds "tabs" at (10, 10); its button holder spans its top 30 pixels, its page holder the rest.
    RCPtr<LTabControl> Make(const TabSkin& shape = TabSkin()) {
        // Taken from the framework's own table, so the tests exercise the creator the application
        // registers.
        const ControlCreateFunction create = RegisteredCreator(u"Framework.TabControl");
        EXPECT_NE(create, nullptr);
        kit.Register(u"Framework.TabControl", create);
        const Json tabButton = KitCreateParams({{"IS_RADIO", "True"}, {"AUTO_VALUE_SET", "True"}});
        Json buttons = Json::array();
        Json pages = Json::array();
        // A button and its page share a name (a, b or c). Selecting by name then shows the page of
        // that name, as GetSelectedPage and VisiblePages confirm.
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            // With labelFirst, tab a is a label instead of a button; see the last test.
            const bool label = shape.labelFirst && i == 0;
            Json button = KitControl(names[i], label ? "Framework.Label" : "Framework.Button", "Default",
                                     KitLayout(10 + 50 * i, 5, 40, 20, shape.tabStops[static_cast<size_t>(i)]));
            button["createParams"] = tabButton;
            buttons.push_back(button);
            Json page = KitControl(names[i], "Framework.Panel", "Page", KitLayout(0, 0, 300, 150));
            // Only page c can be deferred.
            if (shape.deferLastPage && i == 2) {
                page["createParams"] = KitCreateParams({{"DEFER_CREATE", "true"}});
            }
            pages.push_back(page);
        }
        skin.skin.AddControlSkin("Framework.Panel", "Buttons", {"plain"}, buttons);
        skin.skin.AddControlSkin("Framework.Panel", "Pages", {"plain"}, pages);
        skin.skin.AddControlSkin("Framework.Panel", "Page", {"plain"},
                                 Json::array({KitControl("field", "Framework.Button", "Default",
                                                         KitLayout(10, 10, 40, 20, 1))}));
        Json holders = Json::array();
        if (shape.withButtonHolder) {
            holders.push_back(KitControl("buttonHolder", "Framework.Panel", "Buttons", KitLayout(0, 0, 300, 30)));
        }
        if (shape.withPageHolder) {
            holders.push_back(KitControl("pageHolder", "Framework.Panel", "Pages", KitLayout(0, 40, 300, 150)));
        }
        skin.skin.AddControlSkin("Framework.TabControl", "Default", {"plain"}, holders);
        const Json control = KitControl("tabs", "Framework.TabControl", "Default", KitLayout(10, 10, 300, 200));
        // Here the skin is loaded and "tabs" is created directly, so it becomes kit.root and Below
        // drops the "tabs/" prefix. The dynamic_cast gives null if the created control is not a
        // tab control.
        if (shape.topLevel) {
            skin.skin.AddTopLevel(control);
            BasicControlSkin::RegisterBasicControls(kit);
            tabs = SUCCEEDED(kit.Load(skin.skin)) ? RCPtr<LTabControl>(dynamic_cast<LTabControl*>(kit.Create(u"tabs").Get()))
                                                  : nullptr;
        } else {
            skin.MakeMain(kit, Json::array({control}));
            tabs = kit.Find<LTabControl>(u"tabs");
        }
        // The recorder is subscribed only after creation, so the selection made during creation is
        // never recorded. Each test's lines start with its own first action.
        if (tabs) {
            for (const char16_t* name : {NID_TAB_BUTTON_CLICKED, NID_TAB_BECOMING_UNSELECTED, NID_TAB_SELECTED}) {
                recorder->RegisterNotification(ConstRCPtr<LNotificationDistributor>(tabs), name);
            }
        }
        return tabs;
    }
    // The path of a control below the tab control.
    std::u16string Below(const std::u16string& path) const { return tabs == kit.root ? path : u"tabs/" + path; }
    RCPtr<LButton> TabButton(const char16_t* name) { return kit.Find<LButton>(Below(u"buttonHolder/" + std::u16string(name))); }
    RCPtr<LControl> Page(const char16_t* name) { return kit.Find(Below(u"pageHolder/" + std::u16string(name))); }
    // Which of the pages a, b, c are visible.
    std::vector<bool> VisiblePages() {
        std::vector<bool> visible;
        for (const char16_t* name : {u"a", u"b", u"c"}) {
            const RCPtr<LControl> page = Page(name);
            // A missing page, or one without a layout, counts as hidden.
            visible.push_back(page && page->GetLayout() && page->GetLayout()->visible);
        }
        return visible;
    }
    std::vector<bool> LitButtons() { return {TabButton(u"a")->IsOn(), TabButton(u"b")->IsOn(), TabButton(u"c")->IsOn()}; }
    // The page that holds the focus, or "none".
    std::string FocusedPage() {
        // Walks up from the focused control to the ancestor whose parent is pageHolder. Focus on a
        // page's inner "field" button therefore counts for that page.
        for (RCPtr<LControl> control = kit.window->GetFocusControl(); control; control = control->GetParent()) {
            if (control->GetParent() && control->GetParent()->GetName() == u"pageHolder") {
                return Narrow(control->GetName().GetString());
            }
        }
        return "none";
    }

    ControlKit kit;
    BasicControlSkin skin;
    RCPtr<LTabControl> tabs;
    const RCPtr<TabRecorder> recorder{new TabRecorder()};
};

using Lines = std::vector<std::string>;

TEST_F(TabControlTest, IsRegisteredUnderItsThreeSkinNames) {
    const ControlCreateFunction create = RegisteredCreator(u"Framework.TabControl");
    ASSERT_NE(create, nullptr);
    // The dialog skin names resolve to the very same create function.
    EXPECT_EQ(RegisteredCreator(u"Framework.ControlEditorDialog.TabControl"), create);
    EXPECT_EQ(RegisteredCreator(u"Framework.ControlEditorDialog.LookListEditorPanel.TabControl"), create);
}

TEST_F(TabControlTest, StartsOnTheFirstTabWithItsPageAloneVisible) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(tabs->GetTabCount(), 3);
    EXPECT_EQ(tabs->GetSelectedTabName(), WString(u"a"));
    EXPECT_EQ(tabs->GetSelectedTabIndex(), 0);
    EXPECT_EQ(tabs->GetSelectedPage(), Page(u"a"));
    EXPECT_EQ(VisiblePages(), (std::vector<bool>{true, false, false}));
    // Button and page lookups by index count in creation order.
    EXPECT_EQ(tabs->GetTabButtonAt(2), RCPtr<LControl>(TabButton(u"c")));
    EXPECT_EQ(tabs->GetTabButton(WString(u"b")), RCPtr<LControl>(TabButton(u"b")));
    EXPECT_EQ(tabs->GetPageAt(1), Page(u"b"));
}

TEST_F(TabControlTest, AClickTellsItAsksTheListenersSwitchesThePagesAndFocusesTheNewPage) {
    ASSERT_TRUE(Make());
    kit.Click(OverTab(1));
    // The click is told first, then the listeners are asked, and the selection is told last.
    EXPECT_EQ(recorder->lines, (Lines{"clicked b", "leaving 0 for 1", "selected b"}));
    EXPECT_EQ(tabs->GetSelectedTabName(), WString(u"b"));
    EXPECT_EQ(VisiblePages(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(LitButtons(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(FocusedPage(), "b");
}

TEST_F(TabControlTest, AVetoKeepsTheTabLightsItsButtonAgainAndFocusesItsPage) {
    ASSERT_TRUE(Make());
    recorder->Redirect(1, TabRecorder::kKeepCurrent);
    kit.Click(OverTab(1));
    // A veto still ends in a "selected" notification, naming the kept tab a.
    EXPECT_EQ(recorder->lines, (Lines{"clicked b", "leaving 0 for 1", "selected a"}));
    EXPECT_EQ(tabs->GetSelectedTabName(), WString(u"a"));
    EXPECT_EQ(VisiblePages(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(LitButtons(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(FocusedPage(), "a");
}

TEST_F(TabControlTest, ARedirectionSelectsTheTabTheListenerNames) {
    ASSERT_TRUE(Make());
    recorder->Redirect(1, 2);
    kit.Click(OverTab(1));
    // A changed newTab makes the control ask the listeners again with the new target before
    // selecting it. Because the redirection is one-shot, the second ask passes unchanged.
    EXPECT_EQ(recorder->lines, (Lines{"clicked b", "leaving 0 for 1", "leaving 0 for 2", "selected c"}));
    EXPECT_EQ(VisiblePages(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(LitButtons(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(FocusedPage(), "c");
}

TEST_F(TabControlTest, SelectingTheSelectedTabAsksNobodyButSwitchesThePagesAgain) {
    ASSERT_TRUE(Make());
    // Page c is shown by hand. Reselecting a asks nobody (no "leaving" line) yet hides c again.
    Page(u"c")->SetVisible(true);
    EXPECT_EQ(tabs->SelectTab(WString(u"a")), S_OK);
    EXPECT_EQ(recorder->lines, (Lines{"selected a"}));
    EXPECT_EQ(VisiblePages(), (std::vector<bool>{true, false, false}));
}

TEST_F(TabControlTest, ANewDescriptorSelectsTheSelectedTabAgain) {
    ASSERT_TRUE(Make());
    ASSERT_EQ(tabs->SelectTab(WString(u"b")), S_OK);
    // Page a is shown by hand so that the re-selection caused by ApplyDescriptor can be seen
    // hiding it again.
    Page(u"a")->SetVisible(true);
    recorder->lines.clear();
    EXPECT_GE(tabs->ApplyDescriptor(tabs->GetDescriptor()), 0);
    EXPECT_EQ(recorder->lines, (Lines{"selected b"}));
    EXPECT_EQ(VisiblePages(), (std::vector<bool>{false, true, false}));
}

TEST_F(TabControlTest, ATopLevelTabControlThatIsShownFocusesTheSelectedPage) {
    TabSkin shape;
    shape.topLevel = true;
    ASSERT_TRUE(Make(shape));
    ASSERT_EQ(tabs, kit.root);
    ASSERT_EQ(tabs->SelectTab(WString(u"c")), S_OK);
    // Focus goes to button a and the control is hidden, so page c does not hold the focus when the
    // control is shown again.
    ASSERT_GE(TabButton(u"a")->SetFocus(true), 0);
    tabs->SetVisible(false);
    ASSERT_NE(FocusedPage(), "c");
    tabs->SetVisible(true);
    EXPECT_EQ(FocusedPage(), "c");
}

TEST_F(TabControlTest, NamesAndIndicesThatAreNoTabAreRefusedAndChangeNothing) {
    ASSERT_TRUE(Make());
    ASSERT_EQ(tabs->SelectTabAt(1), S_OK);
    recorder->lines.clear();
    struct Case {
        const char* what;
        std::function<ORVORESULT()> call;
    };
    const Case cases[] = {
        {"a name in other letter case", [&] { return tabs->SelectTab(WString(u"A")); }},
        {"an unknown name", [&] { return tabs->SelectTab(WString(u"zz")); }},
        {"an empty name", [&] { return tabs->SelectTab(WString()); }},
        {"a negative index", [&] { return tabs->SelectTabAt(-1); }},
        {"the index past the last tab", [&] { return tabs->SelectTabAt(3); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), E_INVALIDARG) << c.what;
        EXPECT_EQ(tabs->GetSelectedTabName(), WString(u"b")) << c.what;
        EXPECT_EQ(VisiblePages(), (std::vector<bool>{false, true, false})) << c.what;
    }
    // No refused call sent any notification.
    EXPECT_TRUE(recorder->lines.empty());
    // Lookups that match no tab give -1, an empty name or null rather than failing.
    EXPECT_EQ(tabs->FindTab(WString(u"A")), -1);
    EXPECT_EQ(tabs->GetTabName(3), WString());
    EXPECT_EQ(tabs->GetTabName(-1), WString());
    EXPECT_FALSE(tabs->GetPageAt(7));
    EXPECT_FALSE(tabs->GetPage(WString(u"zz")));
    EXPECT_FALSE(tabs->GetTabButtonAt(-2));

    // A listener that redirects to no tab is refused the same way, and the tab stays.
    recorder->Redirect(2, 9);
    EXPECT_EQ(tabs->SelectTab(WString(u"c")), E_INVALIDARG);
    // Asked once only: the bad target is refused without a second ask and without a "selected"
    // notification.
    EXPECT_EQ(recorder->lines, (Lines{"leaving 1 for 2"}));
    EXPECT_EQ(tabs->GetSelectedTabName(), WString(u"b"));
    EXPECT_EQ(VisiblePages(), (std::vector<bool>{false, true, false}));
}

TEST_F(TabControlTest, TheFirstTabInTabOrderIsSelectedWhileIndicesCountInCreationOrder) {
    TabSkin shape;
    // Tab stops 3, 1, 2 give b the lowest stop, so b is selected first although a was created
    // first.
    shape.tabStops = {3, 1, 2};
    ASSERT_TRUE(Make(shape));
    EXPECT_EQ(tabs->GetSelectedTabName(), WString(u"b"));
    EXPECT_EQ(tabs->GetSelectedTabIndex(), 1);
    // A listener's redirection to index 0 means tab a, as its indices do.
    recorder->Redirect(2, 0);
    EXPECT_EQ(tabs->SelectTabAt(2), S_OK);
    // Index 0 from the listener is taken in creation order, so it selects a.
    EXPECT_EQ(recorder->lines, (Lines{"leaving 1 for 2", "leaving 1 for 0", "selected a"}));
    EXPECT_EQ(VisiblePages(), (std::vector<bool>{true, false, false}));
}

TEST_F(TabControlTest, DeferredPagesAreCreatedByTheFirstSelectionAndHidden) {
    TabSkin shape;
    shape.deferLastPage = true;
    ASSERT_TRUE(Make(shape));
    // Page c exists right after creation despite DEFER_CREATE, and it stays hidden until the click
    // on its tab.
    ASSERT_TRUE(Page(u"c"));
    EXPECT_EQ(VisiblePages(), (std::vector<bool>{true, false, false}));
    kit.Click(OverTab(2));
    EXPECT_EQ(VisiblePages(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(FocusedPage(), "c");
}

TEST_F(TabControlTest, ASkinWithoutAHolderFailsWithTheMissingChild) {
    // When buttons is true only the button holder exists; when false only the page holder does.
    for (const bool buttons : {false, true}) {
        // A fresh kit and skin for each case, so nothing registered in one case carries over to
        // the next.
        ControlKit caseKit;
        TabSkin shape;
        shape.withButtonHolder = buttons;
        shape.withPageHolder = !buttons;
        BasicControlSkin caseSkin;
        const std::string message = OrvoTest::ThrownMessage([&] {
            caseKit.Register(u"Framework.TabControl", RegisteredCreator(u"Framework.TabControl"));
            caseSkin.skin.AddControlSkin("Framework.Panel", "Holder", {"plain"});
            caseSkin.skin.AddControlSkin("Framework.TabControl", "Default", {"plain"},
                                         Json::array({KitControl(buttons ? "buttonHolder" : "pageHolder",
                                                                 "Framework.Panel", "Holder", KitLayout(0, 0, 300, 30))}));
            caseSkin.MakeMain(caseKit, Json::array({KitControl("tabs", "Framework.TabControl", "Default",
                                                              KitLayout(10, 10, 300, 200))}));
        });
        EXPECT_NE(message.find("Null Pointer : Child Control Not Found"), std::string::npos)
            << (buttons ? "no page holder" : "no button holder") << ": " << message;
    }
}

TEST_F(TabControlTest, ATabControlWhoseFirstTabIsNoButtonSelectsNothing) {
    TabSkin shape;
    shape.labelFirst = true;
    ASSERT_TRUE(Make(shape));
    // Although b and c are buttons, nothing is selected when the first tab in tab order is not a
    // button.
    EXPECT_EQ(tabs->GetSelectedTabIndex(), -1);
    EXPECT_FALSE(tabs->GetSelectedPage());
    // The label is a tab by name, but only a button can be selected by index.
    EXPECT_EQ(tabs->SelectTabAt(0), E_FAIL);
    EXPECT_TRUE(recorder->lines.empty());
}

}  // namespace
}  // namespace Orvo

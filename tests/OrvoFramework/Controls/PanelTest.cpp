// LPanel made from a skin: Tab through nested panels and out of them, Ctrl+Tab, keys offered into nested
// panels and keys that climb out of them.
#include <gtest/gtest.h>

#include "BasicControlSkin.h"
#include "System/GlobalHotKeyManager.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;
using Testing::KitRecorder;
using Testing::KitStrings;

constexpr uint8_t kTab = 0x09;
constexpr uint8_t kF5 = 0x74;

// Makes a 30-by-20 default button at (x, y) in its parent; tabStop is passed to KitLayout as its
// place in the parent's tab order, so the numbers given below set which control Tab reaches next.
Json ButtonAt(const char* name, int x, int y, int tabStop) {
    return KitControl(name, "Framework.Button", "Default", KitLayout(x, y, 30, 20, tabStop));
}

// main (top-level): panel "first" (x0, x1), button b0, panel "inner" (i0, a label, i1), button b1, in this
// tab order.
class PanelTest : public ::testing::Test {
protected:
    PanelTest() {
        // The skins for both nested panels are added before MakeMain, which builds "first" and
        // "inner" from them with these children.
        skin.skin.AddControlSkin("Framework.Panel", "First", {"plain"},
                                 Json::array({ButtonAt("x0", 0, 0, 1), ButtonAt("x1", 40, 0, 2)}));
        // The label sits between i0 and i1 in the tab order so the tests can show Tab passing over
        // a control that cannot take the focus.
        skin.skin.AddControlSkin(
            "Framework.Panel", "Inner", {"plain"},
            Json::array({ButtonAt("i0", 0, 0, 1),
                         KitControl("note", "Framework.Label", "Default", KitLayout(40, 0, 30, 20, 2)),
                         ButtonAt("i1", 80, 0, 3)}));
        // Tab stops 1 to 4 give main the order first, b0, inner, b1; main stays null if the tree
        // could not be made, which is why each test asserts it first.
        main = skin.MakeMain(kit, Json::array({KitControl("first", "Framework.Panel", "First", KitLayout(0, 0, 100, 30, 1)),
                                               ButtonAt("b0", 0, 40, 2),
                                               KitControl("inner", "Framework.Panel", "Inner", KitLayout(0, 80, 150, 30, 3)),
                                               ButtonAt("b1", 0, 120, 4)}));
    }
    RCPtr<LControl> Focused() const { return kit.window->GetFocusControl(); }
    // Paths name nested children with "/", as in "inner/i0".
    RCPtr<LControl> At(const char16_t* path) const { return kit.Find(path); }
    // A fatal assertion in a void helper only returns from the helper, so a focus that fails here
    // does not stop the calling test.
    void Focus(const char16_t* path) { ASSERT_GE(At(path)->SetFocus(true), 0); }

    ControlKit kit;
    BasicControlSkin skin;
    RCPtr<LPanel> main;
};

TEST_F(PanelTest, TabOnTheLastChildOfANestedPanelGoesToTheControlAfterIt) {
    ASSERT_TRUE(main);
    Focus(u"inner/i0");
    kit.Key(kTab);
    EXPECT_EQ(Focused(), At(u"inner/i1")) << "the label between cannot take the focus";
    // i1 is the last child of inner, so this Tab must leave the panel rather than wrap inside it.
    kit.Key(kTab);
    EXPECT_EQ(Focused(), At(u"b1"));
}

TEST_F(PanelTest, ShiftTabOnTheFirstChildGoesToTheLastDescendantOfTheControlBefore) {
    ASSERT_TRUE(main);
    Focus(u"b0");
    // Shift+Tab from b0 goes into "first" and lands on its last child, x1, not on the panel
    // itself.
    kit.Key(kTab, KEYCODE_SHIFT);
    EXPECT_EQ(Focused(), At(u"first/x1"));
    Focus(u"inner/i0");
    kit.Key(kTab, KEYCODE_SHIFT);
    EXPECT_EQ(Focused(), At(u"b0"));
}

TEST_F(PanelTest, TabCirclesInsideATopLevelPanel) {
    ASSERT_TRUE(main);
    Focus(u"b1");
    // b1 is last in main's tab order, so Tab wraps to the first child of the first panel.
    kit.Key(kTab);
    EXPECT_EQ(Focused(), At(u"first/x0"));
    kit.Key(kTab, KEYCODE_SHIFT);
    EXPECT_EQ(Focused(), At(u"b1"));
}

TEST_F(PanelTest, APanelWhoseOtherChildrenCannotTakeTheFocusPassesTabOn) {
    ASSERT_TRUE(main);
    // With i1 disabled and the label unable to take the focus, i0 is inner's only candidate, so
    // Tab from it has to leave inner; Shift+Tab from b1 comes back to i0.
    At(u"inner/i1")->SetEnabled(false);
    Focus(u"inner/i0");
    kit.Key(kTab);
    EXPECT_EQ(Focused(), At(u"b1"));
    kit.Key(kTab, KEYCODE_SHIFT);
    EXPECT_EQ(Focused(), At(u"inner/i0"));
}

TEST_F(PanelTest, CtrlTabLeavesThePanelWithoutLookingAtItsChildren) {
    ASSERT_TRUE(main);
    Focus(u"inner/i0");
    kit.Key(kTab, KEYCODE_CTRL);
    // The top-level panel ends it: nothing inside the panel took the focus.
    EXPECT_EQ(Focused(), At(u"inner/i0"));
}

TEST(PanelKeys, ALocalHotKeyDeepInNestedPanelsIsFoundFromASiblingOfTheOuterPanel) {
    ControlKit deepKit;
    BasicControlSkin skin;
    skin.skin.AddControlSkin("Framework.Panel", "Deep", {"plain"},
                             Json::array({KitControl("middle", "Framework.Panel", "Middle", KitLayout(0, 0, 100, 30))}));
    Json target = ButtonAt("target", 0, 0, 1);
    // The button's string table binds F5 to NID_SIMULATE_CLICK as a local hot key two panels deep.
    target["stringTable"] = KitStrings({{"LHK.NID_SIMULATE_CLICK", "VKEY_F5"}});
    skin.skin.AddControlSkin("Framework.Panel", "Middle", {"plain"}, Json::array({target}));
    const RCPtr<LPanel> main = skin.MakeMain(deepKit, Json::array({ButtonAt("b0", 0, 200, 1),
                                               KitControl("outer", "Framework.Panel", "Deep", KitLayout(0, 240, 100, 30, 2))}));
    ASSERT_TRUE(main);
    const RCPtr<LButton> button = deepKit.Find<LButton>(u"outer/middle/target");
    ASSERT_TRUE(button);
    // The focus is on b0, outside "outer", so the key has to be offered down through outer and
    // middle to reach target.
    ASSERT_GE(deepKit.Find(u"b0")->SetFocus(true), 0);
    deepKit.Key(kF5);
    EXPECT_TRUE(button->IsShowingSimulatedClick());
}

TEST_F(PanelTest, AKeyNobodyTakesInATopLevelPanelGoesToTheApplicationsHotKeysOnly) {
    ASSERT_TRUE(main);
    const RCPtr<KitRecorder> windowKeys = KitRecorder::Make();
    const RCPtr<KitRecorder> applicationKeys = KitRecorder::Make();
    // The window's manager and the shell's global manager both bind F5, each reporting to its own
    // recorder, so the recorders tell which one handled the key.
    const RCPtr<LGlobalHotKeyManager> windowManager(new LGlobalHotKeyManager(ConstRCPtr<LNotificationReceiver>(windowKeys)));
    windowManager->hotKeys.Bind(ControlKit::PressedKey(kF5), WString(u"NID_WINDOW_KEY"));
    kit.window->SetHotKeyManager(windowManager);
    kit.shell.globalHotKeys =
        RCPtr<LGlobalHotKeyManager>(new LGlobalHotKeyManager(ConstRCPtr<LNotificationReceiver>(applicationKeys)));
    kit.shell.globalHotKeys->hotKeys.Bind(ControlKit::PressedKey(kF5), WString(u"NID_APP_KEY"));

    Focus(u"inner/i0");
    kit.Key(kF5);
    EXPECT_EQ(applicationKeys->names, (std::vector<std::u16string>{u"NID_APP_KEY"}));
    EXPECT_TRUE(windowKeys->names.empty());
    // Detaches the window's manager, which reports to this test's local recorder, before the test
    // ends.
    kit.window->SetHotKeyManager(nullptr);
}

// A panel made without a parent listens to nothing and answers what the scroll view answered.
class ParentlessPanel : public LPanel {
public:
    ParentlessPanel() : LPanel(nullptr, WString(u"alone")) {}
    // Converts the handler member to bool, so it is true only when a handler table was made.
    bool HasHandlerTable() const { return static_cast<bool>(m_notificationHandler); }
};

TEST(PanelAlone, APanelWithoutAParentMakesNoHandlerTable) {
    ControlKit kit;
    const RCPtr<ParentlessPanel> panel(new ParentlessPanel());
    // Initialize still succeeds with no parent; the next check shows it made no handler table.
    EXPECT_EQ(panel->Initialize(), S_OK);
    EXPECT_FALSE(panel->HasHandlerTable());
}

}  // namespace
}  // namespace Orvo

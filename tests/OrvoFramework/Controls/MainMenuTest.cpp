// The menu bar and its combo menus: drop-downs built from the string table, opening and choosing with the
// mouse (click, press-drag-release, moving along the bar), items queued to the root window, the owner's
// item updates, the focus given back, inserting menus and re-applying the skin, and the combo menus' looks.
#include <gtest/gtest.h>

#include "Notification/MenuActivationParam.h"
#include "OrvoFramework/Controls/MenuSkin.h"

namespace Orvo::Testing {
namespace {

// The converter's menu bar entries.
const std::vector<std::pair<std::string, std::string>> kConverterMenus = {
    {"CONTEXT_MENU0.00.NID_MENU_FILE_CONVERT_REQ", "Convert..."},
    {"CONTEXT_MENU0.01.-", "-"},
    {"CONTEXT_MENU0.02.NID_MENU_FILE_EXIT_REQ", "Exit | Exit"},
    {"CONTEXT_MENU1.00.NID_MENU_HELP_ABOUT_REQ", "About | About"},
    {"MENU_LABEL.00", "File"},
    {"MENU_LABEL.01", "Help"}};

// A focusable control that owns the bar: it disables "Convert..." while converting.
class BarOwner : public LPanel {
public:
    using LPanel::LPanel;
    ORVORESULT UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>&, int32_t, const WString& name,
                              MenuItemState& item) override {
        if (!(name == u"NID_MENU_FILE_CONVERT_REQ")) {
            return S_FALSE;
        }
        item.enabled = !converting;
        return S_OK;
    }
    bool converting = false;
};

// Records the items the window distributes, with their payloads.
class ItemRecorder : public LNotificationClient {
public:
    static RCPtr<ItemRecorder> Make() { return RCPtr<ItemRecorder>(new ItemRecorder()); }
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        names.emplace_back(notification->name);
        const auto* param = dynamic_cast<const LMenuActivationParam*>(notification->payload.Get());
        indices.push_back(param ? param->index : -2);
    }
    std::vector<std::u16string> names;
    std::vector<int> indices;
};

class MainMenuTest : public ::testing::Test {
protected:
    // main holds the bar "mainMenu" (400 by 24 at the top, with strings) and the owner below it.
    void Make(const std::vector<std::pair<std::string, std::string>>& strings = kConverterMenus) {
        AddMenuBarSkins(skin.skin);
        skin.skin.AddControlSkin("Test.Owner", "Default", {"plain"});
        RegisterMenuControls(kit);
        kit.Register(u"Test.Owner", &LControl::Create<BarOwner>);
        Json bar = KitControl("mainMenu", "Framework.MainMenu", "Bar", KitLayout(0, 0, 400, 24));
        bar["stringTable"] = KitStrings(strings);
        skin.MakeMain(kit, Json::array({bar, KitControl("owner", "Test.Owner", "Default", KitLayout(0, 100, 100, 30))}));
        // What the window distributes goes to a distributor of the test's.
        ASSERT_EQ(kit.window->SetTargetDistributor(ConstRCPtr<LNotificationDistributor>(windowTarget)), S_OK);
        for (const char16_t* name : {u"NID_MENU_FILE_CONVERT_REQ", u"NID_MENU_FILE_EXIT_REQ", u"NID_MENU_HELP_ABOUT_REQ"}) {
            items->RegisterNotification(ConstRCPtr<LNotificationDistributor>(windowTarget), name);
        }
        menuBar = kit.Find<LMainMenu>(u"mainMenu");
        owner = kit.Find<BarOwner>(u"owner");
        ASSERT_TRUE(menuBar);
        ASSERT_TRUE(owner);
        menuBar->SetMenuItemUpdater(owner->GetMenuItemUpdater());
    }

    RCPtr<LComboMenu> DropDown(int32_t index) const { return menuBar->GetComboMenu(index); }
    static PointL Middle(const LControl& control) {
        const PointD at = control.GetPositionInRoot();
        return {static_cast<int32_t>(at.x + control.GetRect().width / 2), static_cast<int32_t>(at.y + control.GetRect().height / 2)};
    }
    // The middle of row slot of a drop-down's popup, in window coordinates.
    PointL RowPoint(int32_t dropDown, int32_t slot) const {
        const PointD at = DropDown(dropDown)->GetPopupMenu()->GetPositionInRoot();
        return {static_cast<int32_t>(at.x) + 10, static_cast<int32_t>(at.y) + 14 * slot + 7};
    }
    bool IsOpen(int32_t index) const { return DropDown(index)->IsDropDownOpen(); }
    // The application's idle pass drains the window's queue.
    void DrainWindow() { kit.window->LNotificationQueue::ProcessQueue(false); }

    ControlKit kit;
    MenuSkin skin;
    RCPtr<LNotificationDistributor> windowTarget{new LNotificationDistributor()};
    RCPtr<ItemRecorder> items = ItemRecorder::Make();
    RCPtr<LMainMenu> menuBar;
    RCPtr<BarOwner> owner;
};

TEST_F(MainMenuTest, TheConvertersStringsMakeFileThenHelpSideBySide) {
    Make();
    ASSERT_EQ(menuBar->GetMenuCount(), 2);
    EXPECT_EQ(DropDown(0)->GetName(), u"File");
    EXPECT_EQ(DropDown(0)->GetText(), u"File");
    EXPECT_EQ(DropDown(1)->GetName(), u"Help");
    EXPECT_EQ(menuBar->GetMenuName(1), u"Help");
    EXPECT_EQ(DropDown(0)->GetRect().x, 0);
    EXPECT_EQ(DropDown(1)->GetRect().x, DropDown(0)->GetRect().x + DropDown(0)->GetRect().width);
    const RCPtr<LMenuDescriptor> file = menuBar->GetMenu(0);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->items.GetCount(), 3);
    EXPECT_EQ(file->items[0]->notificationName, u"NID_MENU_FILE_CONVERT_REQ");
    EXPECT_TRUE(file->items[1]->separator);
    EXPECT_EQ(file->items[2]->statusText, u" Exit");
    ASSERT_TRUE(menuBar->GetMenu(1));
    EXPECT_EQ(menuBar->GetMenu(1)->items[0]->notificationName, u"NID_MENU_HELP_ABOUT_REQ");
    // The template left the tree; the bar itself never takes the focus.
    EXPECT_FALSE(menuBar->FindChild(WString(u"templateMenu")));
    EXPECT_TRUE(menuBar->IsNotFocusableFlag());
}

TEST_F(MainMenuTest, PressingDraggingAndReleasingOnExitQueuesItForTheNextIdlePass) {
    Make();
    ASSERT_GE(owner->SetFocus(true), 0);
    const PointL file = Middle(*DropDown(0));
    kit.MoveTo(file);
    kit.Press(file);
    ASSERT_TRUE(IsOpen(0));
    EXPECT_EQ(DropDown(0)->GetActiveLookIndex(), LComboMenu::COMBO_MENU_OPEN);
    // The popup hangs below the drop-down.
    EXPECT_EQ(DropDown(0)->GetPopupMenu()->GetPositionInRoot().y, 20);
    EXPECT_EQ(menuBar->GetSavedFocus().Get(), owner.Get());
    kit.MoveTo(RowPoint(0, 2));
    kit.Release(RowPoint(0, 2));
    // Closed, the focus back with its owner, and nothing handled yet.
    EXPECT_FALSE(IsOpen(0));
    EXPECT_TRUE(owner->HasFocus());
    EXPECT_TRUE(items->names.empty());
    DrainWindow();
    EXPECT_EQ(items->names, (std::vector<std::u16string>{u"NID_MENU_FILE_EXIT_REQ"}));
    EXPECT_EQ(items->indices, (std::vector<int>{2}));
}

TEST_F(MainMenuTest, AClickOpensAMenuAndMovingOverTheNextOneMovesIt) {
    Make();
    kit.Click(Middle(*DropDown(0)));
    ASSERT_TRUE(IsOpen(0));
    kit.MoveTo(Middle(*DropDown(1)));
    EXPECT_FALSE(IsOpen(0));
    EXPECT_TRUE(IsOpen(1));
    EXPECT_EQ(DropDown(0)->GetActiveLookIndex(), LComboMenu::COMBO_MENU_NORMAL);
    // A second press on the open menu closes it.
    kit.Press(Middle(*DropDown(1)));
    kit.Release(Middle(*DropDown(1)));
    EXPECT_FALSE(IsOpen(1));
    EXPECT_EQ(DropDown(1)->GetActiveLookIndex(), LComboMenu::COMBO_MENU_HOVER);
}

TEST_F(MainMenuTest, DraggingSidewaysFromAnOpenMenuOpensTheNextOne) {
    Make();
    const PointL file = Middle(*DropDown(0));
    kit.MoveTo(file);
    kit.Press(file);
    ASSERT_TRUE(IsOpen(0));
    kit.MoveTo(RowPoint(0, 0));
    kit.MoveTo(Middle(*DropDown(1)));
    EXPECT_FALSE(IsOpen(0));
    EXPECT_TRUE(IsOpen(1));
    kit.MoveTo(RowPoint(1, 0));
    kit.Release(RowPoint(1, 0));
    DrainWindow();
    EXPECT_EQ(items->names, (std::vector<std::u16string>{u"NID_MENU_HELP_ABOUT_REQ"}));
}

TEST_F(MainMenuTest, TheOwnerDisablesConvertWhileItConverts) {
    Make();
    owner->converting = true;
    kit.Click(Middle(*DropDown(0)));
    const RCPtr<LPopupMenu> popup = DropDown(0)->GetPopupMenu();
    EXPECT_FALSE(popup->IsItemSelectable(0));
    EXPECT_TRUE(popup->IsItemSelectable(2));
    kit.Click(Middle(*DropDown(0)));
    owner->converting = false;
    kit.Click(Middle(*DropDown(0)));
    EXPECT_TRUE(popup->IsItemSelectable(0));
}

TEST_F(MainMenuTest, ChoosingLeavesTheMenuLookingHoveredWhileThePointerStaysOnIt) {
    Make();
    const RCPtr<LComboMenu> help = DropDown(1);
    kit.Click(Middle(*help));
    help->GetPopupMenu()->SelectItemRange(0, 0, true);
    kit.Key(0x0D);
    EXPECT_FALSE(help->IsDropDownOpen());
    EXPECT_EQ(help->GetActiveLookIndex(), LComboMenu::COMBO_MENU_HOVER);
    DrainWindow();
    EXPECT_EQ(items->names, (std::vector<std::u16string>{u"NID_MENU_HELP_ABOUT_REQ"}));
}

TEST_F(MainMenuTest, ADisabledDropDownShowsItsLookAndDoesNotOpen) {
    Make();
    const RCPtr<LComboMenu> file = DropDown(0);
    file->SetEnabled(false);
    EXPECT_EQ(file->GetActiveLookIndex(), LComboMenu::COMBO_MENU_DISABLED);
    kit.Click(Middle(*file));
    EXPECT_FALSE(file->IsDropDownOpen());
}

TEST_F(MainMenuTest, InsertingBeforeHelpShiftsItsContentsRightAndKeepsTheControls) {
    Make();
    const RCPtr<LComboMenu> second = DropDown(1);
    EXPECT_EQ(menuBar->InsertMenuBefore(WString(u"Help"), WString(u"Edit"), WString(u"Edit"),
                                        ConstRCPtr<LMenuDescriptor>(MakeMenu({{u"Undo", u"NID_UNDO"}}))),
              1);
    ASSERT_EQ(menuBar->GetMenuCount(), 3);
    EXPECT_EQ(DropDown(1).Get(), second.Get());
    EXPECT_EQ(DropDown(1)->GetName(), u"Edit");
    EXPECT_EQ(DropDown(1)->GetText(), u"Edit");
    EXPECT_EQ(menuBar->GetMenu(1)->items[0]->text, u"Undo");
    EXPECT_EQ(DropDown(2)->GetName(), u"Help");
    EXPECT_EQ(menuBar->GetMenu(2)->items[0]->notificationName, u"NID_MENU_HELP_ABOUT_REQ");
    EXPECT_EQ(DropDown(2)->GetRect().x, DropDown(1)->GetRect().x + DropDown(1)->GetRect().width);
    // Names no added drop-down has, and indices past them, are refused.
    EXPECT_EQ(menuBar->InsertMenuBefore(WString(u"Tools"), WString(u"X"), WString(u"X"), nullptr), E_INVALIDARG);
    EXPECT_EQ(menuBar->InsertMenu(4, WString(u"X"), WString(u"X"), nullptr), E_INVALIDARG);
    EXPECT_EQ(menuBar->SetMenu(3, ConstRCPtr<LMenuDescriptor>(MakeMenu({}))), E_INVALIDARG);
    EXPECT_EQ(menuBar->AddMenu(WString(u"help")), E_INVALIDARG);
    EXPECT_EQ(menuBar->GetMenuCount(), 3);
}

TEST_F(MainMenuTest, ReapplyingTheSkinKeepsTheMenusFromTheStrings) {
    Make();
    menuBar->ApplyDescriptor(menuBar->GetDescriptor());
    ASSERT_EQ(menuBar->GetMenuCount(), 2);
    EXPECT_EQ(DropDown(0)->GetName(), u"File");
    EXPECT_EQ(DropDown(1)->GetText(), u"Help");
    ASSERT_TRUE(menuBar->GetMenu(0));
    EXPECT_EQ(menuBar->GetMenu(0)->items.GetCount(), 3);
    EXPECT_FALSE(menuBar->FindChild(WString(u"templateMenu")));
}

// Labels and menus pair up only when their numbers agree.
struct LabelCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> strings;
    std::vector<std::u16string> names;
};

class MainMenuLabels : public MainMenuTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(MainMenuLabels, AddOneDropDownPerLabelWhenTheMenusMatchThem) {
    Make(GetParam().strings);
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < menuBar->GetMenuCount(); ++i) {
        names.emplace_back(DropDown(i)->GetName().View());
    }
    EXPECT_EQ(names, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MainMenuLabels,
    ::testing::Values(
        // 00 and 02 make three labels, the middle one empty: two menus are not enough.
        LabelCase{"Gap",
                  {{"CONTEXT_MENU0.00.NID_A", "A"}, {"CONTEXT_MENU1.00.NID_B", "B"}, {"MENU_LABEL.00", "One"},
                   {"MENU_LABEL.02", "Three"}},
                  {}},
        // Keys whose number is no whole number, or too large, are not labels.
        LabelCase{"Malformed",
                  {{"CONTEXT_MENU0.00.NID_A", "A"}, {"CONTEXT_MENU1.00.NID_B", "B"}, {"MENU_LABEL.00", "One"},
                   {"MENU_LABEL.01", "Two"}, {"MENU_LABEL.1x", "Bad"}, {"MENU_LABEL.-1", "Bad"},
                   {"MENU_LABEL.99999999999", "Huge"}},
                  {u"One", u"Two"}},
        // Two equal labels: the second is refused and the third takes its place.
        LabelCase{"Duplicate",
                  {{"CONTEXT_MENU0.00.NID_A", "A"}, {"CONTEXT_MENU1.00.NID_B", "B"}, {"CONTEXT_MENU2.00.NID_C", "C"},
                   {"MENU_LABEL.00", "One"}, {"MENU_LABEL.01", "One"}, {"MENU_LABEL.02", "Three"}},
                  {u"One", u"Three"}}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvo::Testing

// The combo menu on its own: its popup kept inside the window when it opens, and its required popup child.
// (Opening, choosing and moving along a menu bar are tested with the bar.)
#include <gtest/gtest.h>

#include "OrvoFramework/Controls/MenuSkin.h"
#include "support/ThrownMessage.h"

namespace Orvo::Testing {
namespace {

// A lone combo menu in main at x, whose popup shows a menu with an item text of width characters.
class ComboMenuTest : public ::testing::Test {
protected:
    void Make(int x) {
        AddMenuBarSkins(skin.skin);
        RegisterMenuControls(kit);
        skin.MakeMain(kit, Json::array({KitControl("combo", "Framework.ComboMenu", "BarItem", KitLayout(x, 100, 50, 24))}));
        combo = kit.Find<LComboMenu>(u"combo");
        ASSERT_TRUE(combo);
    }
    void ShowItemOf(int width) {
        combo->GetPopupMenu()->SetMenuDescriptor(
            ConstRCPtr<LMenuDescriptor>(MakeMenu({{std::u16string(static_cast<size_t>(width), u'x'), u"NID_X"}})));
    }
    double PopupLeft() const { return combo->GetPopupMenu()->GetPositionInRoot().x; }

    ControlKit kit;
    MenuSkin skin;
    RCPtr<LComboMenu> combo;
};

TEST_F(ComboMenuTest, APopupPastTheWindowsRightEdgeIsPushedLeftAndComesBackWhenThereIsRoom) {
    Make(380);
    ShowItemOf(10);
    ASSERT_EQ(combo->ShowDropDown(true), S_OK);
    const RCPtr<LPopupMenu> popup = combo->GetPopupMenu();
    EXPECT_EQ(PopupLeft() + popup->GetRect().width, 400);
    combo->ShowDropDown(false);
    // Wider than the window: it starts at the window's left edge.
    ShowItemOf(60);
    combo->ShowDropDown(true);
    EXPECT_EQ(PopupLeft(), 0);
    combo->ShowDropDown(false);
    // With room again, the skin's offset comes back.
    ShowItemOf(3);
    LPositionPlacement position{};
    LSizePlacement size{};
    ASSERT_EQ(combo->GetAxisPlacement(0, position, size), S_OK);
    position.absOffset = 10;
    combo->SetAxisPlacement(0, position, size);
    combo->ShowDropDown(true);
    EXPECT_EQ(PopupLeft(), 10 + combo->GetPopupOffsetX());
}

TEST(ComboMenuSkin, AComboMenuWithoutItsPopupIsAMissingChild) {
    ControlKit kit;
    MenuSkin skin;
    RegisterMenuControls(kit);
    skin.skin.AddControlSkin("Framework.ComboMenu", "Bare", {"plain"});
    const std::string message = OrvoTest::ThrownMessage([&] {
        skin.MakeMain(kit, Json::array({KitControl("combo", "Framework.ComboMenu", "Bare", KitLayout(0, 0, 50, 24))}));
    });
    EXPECT_NE(message.find("Null Pointer : Child Control Not Found"), std::string::npos) << message;
}

}  // namespace
}  // namespace Orvo::Testing

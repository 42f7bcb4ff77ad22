// The popup menu as a control's context menu: rows built from the menu (separators, check marks, disabled
// items, hot-key texts), the owner's item updates, placement at the mouse, keys, the submenu delay on the
// manual clock, submenu placement, status texts and the chosen item's notification.
#include <gtest/gtest.h>

#include "Controls/Label.h"
#include "Notification/MenuActivationParam.h"
#include "ObjectBase/Exception.h"
#include "OrvoFramework/Controls/MenuSkin.h"
#include "support/FakeBusyIndicatorServices.h"
#include "support/RecordingRenderer.h"
#include "support/ThrownMessage.h"
#include "System/GlobalHotKeyManager.h"

namespace Orvo::Testing {
namespace {

constexpr uint8_t kVkReturn = 0x0D;
constexpr uint8_t kVkEscape = 0x1B;
constexpr uint8_t kVkLeft = 0x25;
constexpr uint8_t kVkRight = 0x27;
constexpr uint8_t kVkDown = 0x28;

// A control that owns context menus: it disables "NID_TEST_OFF", checks "NID_TEST_ON" and renames
// "NID_TEST_RENAME" before a menu shows, and records the items handed to it.
class MenuOwner : public LPanel {
public:
    struct Chosen {
        std::u16string name;
        ConstRCPtr<LMenuDescriptor> menu;
        int index;
    };
    using LPanel::LPanel;

    ORVORESULT UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>&, int32_t, const WString& name,
                              MenuItemState& item) override {
        if (name == u"NID_TEST_OFF") {
            item.enabled = false;
        } else if (name == u"NID_TEST_ON") {
            item.checked = true;
        } else if (name == u"NID_TEST_RENAME") {
            item.text = WString(u"Renamed item");
        } else {
            return S_FALSE;
        }
        return S_OK;
    }
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override {
        if (const auto* param = dynamic_cast<const LMenuActivationParam*>(notification->payload.Get()); param && !sender) {
            chosen.push_back({notification->name, param->GetItem<LMenuDescriptor>(), param->index});
            return;
        }
        LPanel::Receive(sender, notification);
    }

    // Records how many rows the popup holds when the owner may prepare them.
    void PrepareContextMenu(const RCPtr<LControl>& popup) override {
        auto* menu = dynamic_cast<LPopupMenu*>(popup.Get());
        rowsWhenPrepared = menu != nullptr ? menu->GetItemCount() : -1;
    }

    std::vector<Chosen> chosen;
    int32_t rowsWhenPrepared = -1;
};

class PopupMenuTest : public ::testing::Test {
protected:
    // main holds the owner (a framed panel, client area inset 2 pixels) filling the window.
    void SetUp() override {
        skin.skin.AddControlSkin("Test.Owner", "Default", {"framed"});
        RegisterMenuControls(kit);
        kit.Register(u"Test.Owner", &LControl::Create<MenuOwner>);
        kit.shell.globalHotKeys = RCPtr<LGlobalHotKeyManager>(new LGlobalHotKeyManager(nullptr));
        skin.MakeMain(kit, Json::array({KitControl("owner", "Test.Owner", "Default", KitLayout(0, 0, 400, 300))}));
        owner = kit.Find<MenuOwner>(u"owner");
        ASSERT_TRUE(owner);
    }

    // Opens menu as the owner's context menu with the pointer at point.
    RCPtr<LPopupMenu> Open(const RCPtr<LMenuDescriptor>& menu, PointL point = {50, 50}) {
        kit.MoveTo(point);
        owner->ShowContextMenu(ConstRCPtr<LMenuDescriptor>(menu));
        return Popup();
    }
    RCPtr<LPopupMenu> Popup() const { return kit.Find<LPopupMenu>(u"owner/contextMenu"); }
    // The middle of the popup's row slot, in window coordinates.
    static PointL RowPoint(const LControl& popup, int32_t slot) {
        const PointD at = popup.GetPositionInRoot();
        return {static_cast<int32_t>(at.x) + 20, static_cast<int32_t>(at.y) + 14 * slot + 7};
    }
    static std::u16string HotKeyText(const LPopupMenu& popup, int32_t slot) {
        const RCPtr<LMenuListBoxItem> row = popup.GetRowControl(slot);
        return row && row->GetHotKeyLabel() ? std::u16string(row->GetHotKeyLabel()->GetText().View()) : u"<none>";
    }
    // A submenu "More" at index 2 of Alpha, a separator, More; the submenu holds count items.
    static RCPtr<LMenuDescriptor> MenuWithSubmenu(int count = 2) {
        RCPtr<LMenuDescriptor> menu = MakeMenu({{u"Alpha", u"NID_TEST_A"}, {u"", u"-"}});
        RCPtr<LMenuItemDescriptor> more(new LMenuItemDescriptor(WString(u"More"), WString(), true, false, false));
        for (int i = 0; i < count; ++i) {
            more->InsertNewItem(i, WString(i == 0 ? u"Gamma" : u"Delta"), WString(i == 0 ? u"NID_TEST_C" : u"NID_TEST_D"),
                                true, false);
        }
        menu->InsertItem(2, more);
        return menu;
    }

    ControlKit kit;
    MenuSkin skin;
    RCPtr<MenuOwner> owner;
};

TEST_F(PopupMenuTest, RowsShowSeparatorsOwnerStatesAndBoundKeys) {
    kit.shell.globalHotKeys->hotKeys.Bind(ControlKit::PressedKey(0x42, KEYCODE_CTRL), WString(u"NID_TEST_A"));
    RCPtr<LMenuDescriptor> menu = MakeMenu({{u"Alpha", u"NID_TEST_A"}, {u"", u"-"}, {u"Off", u"NID_TEST_OFF"},
                                            {u"On", u"NID_TEST_ON"}, {u"Old", u"NID_TEST_RENAME"}});
    menu->items[3]->hotKeyText = WString(u"Mine");
    const RCPtr<LPopupMenu> popup = Open(menu);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsDisplayed(false));
    ASSERT_EQ(popup->GetItemCount(), 5);
    EXPECT_EQ(popup->GetItemText(0), u"Alpha");
    EXPECT_EQ(popup->GetItemText(4), u"Renamed item");
    // The bound key shows beside its item; a text given by the menu stays; an unbound item shows none.
    EXPECT_EQ(HotKeyText(*popup, 0), std::u16string(KeyCode::ToDisplayText(ControlKit::PressedKey(0x42, KEYCODE_CTRL)).View()));
    EXPECT_NE(HotKeyText(*popup, 0), u"");
    EXPECT_EQ(HotKeyText(*popup, 3), u"Mine");
    EXPECT_EQ(HotKeyText(*popup, 2), u"");
    // The separator and the owner's disabled item cannot be chosen; the checked item shows look 7.
    EXPECT_FALSE(popup->IsItemSelectable(1));
    EXPECT_FALSE(popup->IsItemSelectable(2));
    EXPECT_FALSE(popup->GetShownMenu()->items[2]->enabled);
    EXPECT_FALSE(popup->GetRowControl(2)->IsEnabled(false));
    EXPECT_TRUE(popup->IsItemChecked(3));
    EXPECT_EQ(LCheckedListBox::GetRowCheckBox(ConstRCPtr<LControl>(popup->GetRowControl(3)))->GetActiveLookIndex(),
              LButton::BUTTON_ON);
    EXPECT_EQ(LCheckedListBox::GetRowCheckBox(ConstRCPtr<LControl>(popup->GetRowControl(0)))->GetActiveLookIndex(),
              LButton::BUTTON_OFF);
    EXPECT_EQ(popup->GetSeparatorCount(), 1);
    EXPECT_EQ(popup->GetItemsHeight(), 4 * 14 + popup->GetSeparatorHeight());
    // The popup is as wide as the widest text ("Renamed item", 12 characters) plus the row's margin.
    EXPECT_EQ(popup->GetRect().width, 12 * 7 + 14 + LPopupMenu::kHotKeyGap);
    // The owner's own menu is a copy the popup never changes.
    EXPECT_TRUE(menu->items[2]->enabled);
    EXPECT_EQ(menu->items[4]->text, u"Old");
}

// A separator is a line across a plain row: no check box, not the look of a selected item, and the rows of
// other items draw no line.
TEST_F(PopupMenuTest, ASeparatorRowDrawsALineWithoutACheckBox) {
    const RCPtr<LPopupMenu> popup = Open(MakeMenu({{u"Alpha", u"NID_TEST_A"}, {u"", u"-"}, {u"Beta", u"NID_TEST_B"}}));
    ASSERT_TRUE(popup);
    const auto lines = [](const RCPtr<LMenuListBoxItem>& row) {
        const RCPtr<RecordingRenderer> renderer(new RecordingRenderer());
        row->RenderContent(ConstRCPtr<LRenderer>(renderer));
        return renderer->RecordsOf(RecordingRenderer::Op::DrawLine);
    };
    const RCPtr<LMenuListBoxItem> separator = popup->GetRowControl(1);
    ASSERT_TRUE(separator);
    EXPECT_FALSE(LCheckedListBox::GetRowCheckBox(ConstRCPtr<LControl>(separator))->IsDisplayed(false));
    EXPECT_EQ(separator->GetActiveLookIndex(), LListBoxItem::LB_ITEM_UNSELECTED_DISABLED);
    const auto drawn = lines(separator);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].from.y, drawn[0].to.y) << "across the row";
    EXPECT_GT(drawn[0].to.x - drawn[0].from.x, separator->GetRect().width / 2);
    for (int32_t slot : {0, 2}) {
        EXPECT_TRUE(LCheckedListBox::GetRowCheckBox(ConstRCPtr<LControl>(popup->GetRowControl(slot)))->IsDisplayed(false));
        EXPECT_TRUE(lines(popup->GetRowControl(slot)).empty()) << slot;
    }
}

TEST_F(PopupMenuTest, TheOwnerPreparesThePopupOnceItHoldsTheMenusRows) {
    ASSERT_TRUE(Open(MakeMenu({{u"Alpha", u"NID_TEST_A"}, {u"", u"-"}, {u"Off", u"NID_TEST_OFF"}})));
    EXPECT_EQ(owner->rowsWhenPrepared, 3);
}

TEST_F(PopupMenuTest, OpensAtThePointerInsideTheWindow) {
    const RCPtr<LMenuDescriptor> menu = MakeMenu({{u"Alpha", u"NID_TEST_A"}, {u"Beta", u"NID_TEST_B"}});
    RCPtr<LPopupMenu> popup = Open(menu, {100, 120});
    ASSERT_TRUE(popup);
    // The owner's client area starts 2 pixels in: the popup still sits at the pointer.
    EXPECT_EQ(popup->GetPositionInRoot().x, 100);
    EXPECT_EQ(popup->GetPositionInRoot().y, 120);
    EXPECT_TRUE(popup->HasFocus());

    popup = Open(menu, {395, 295});
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetPositionInRoot().x + popup->GetRect().width, 400);
    EXPECT_EQ(popup->GetPositionInRoot().y + popup->GetRect().height, 300);
}

TEST_F(PopupMenuTest, AMenuTallerThanTheWindowStartsAtItsTopAndSkipsTheRowsItLacks) {
    std::vector<std::pair<std::u16string, std::u16string>> items;
    for (int i = 0; i < 30; ++i) {
        items.emplace_back(u"Item", u"NID_TEST_A");
    }
    const RCPtr<LPopupMenu> popup = Open(MakeMenu(items), {10, 200});
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetItemCount(), 30);
    EXPECT_LT(popup->GetRowCount(), 30);
    EXPECT_EQ(popup->GetPositionInRoot().y, 0);
}

TEST_F(PopupMenuTest, KeysSkipSeparatorsAndDisabledItemsAndReturnChoosesForTheOwner) {
    const RCPtr<LPopupMenu> popup = Open(MakeMenu({{u"Alpha", u"NID_TEST_A"}, {u"", u"-"}, {u"Off", u"NID_TEST_OFF"},
                                                   {u"Beta", u"NID_TEST_B"}}));
    ASSERT_TRUE(popup);
    kit.Key(kVkDown);
    EXPECT_EQ(popup->GetCaret(), 0);
    kit.Key(kVkDown);
    EXPECT_EQ(popup->GetCaret(), 3);
    kit.Key(kVkReturn);
    ASSERT_EQ(owner->chosen.size(), 1u);
    EXPECT_EQ(owner->chosen[0].name, u"NID_TEST_B");
    EXPECT_EQ(owner->chosen[0].index, 3);
    EXPECT_EQ(owner->chosen[0].menu.Get(), popup->GetShownMenu().Get());
    // Chosen: the popup hides and leaves its owner in the next idle pass.
    EXPECT_FALSE(popup->IsDisplayed(false));
    kit.IdlePass();
    EXPECT_FALSE(Popup());
}

TEST_F(PopupMenuTest, ReturnOnADisabledItemDoesNothing) {
    const RCPtr<LPopupMenu> popup = Open(MakeMenu({{u"Off", u"NID_TEST_OFF"}}));
    ASSERT_TRUE(popup);
    popup->SelectItemRange(0, 0, true);
    kit.Key(kVkReturn);
    EXPECT_TRUE(owner->chosen.empty());
    EXPECT_TRUE(popup->IsDisplayed(false));
}

TEST_F(PopupMenuTest, EscapeClosesTheMenuUnlessItStaysOpenForItsOwner) {
    RCPtr<LPopupMenu> popup = Open(MakeMenu({{u"Alpha", u"NID_TEST_A"}}));
    ASSERT_TRUE(popup);
    popup->SetAutoClose(false);
    EXPECT_EQ(popup->ProcessKey(LKeyParam::Create(ControlKit::PressedKey(kVkEscape), true)), S_OK);
    EXPECT_TRUE(popup->IsDisplayed(false));
    popup->SetAutoClose(true);
    kit.Key(kVkEscape);
    EXPECT_TRUE(popup->IsClosing());
    kit.IdlePass();
    EXPECT_FALSE(Popup());
    EXPECT_TRUE(owner->chosen.empty());
}

TEST_F(PopupMenuTest, ASubmenuOpensAfterThePointerRestsMoreThanTheDelayAndClosesTheSameWay) {
    const RCPtr<LPopupMenu> popup = Open(MenuWithSubmenu(), {50, 50});
    ASSERT_TRUE(popup);
    kit.MoveTo(RowPoint(*popup, 2));
    EXPECT_TRUE(popup->IsHoverTimerRunning());
    kit.Step(LPopupMenu::kSubmenuDelayMs);
    EXPECT_FALSE(popup->GetOpenSubmenu());
    kit.Step(1);
    const RCPtr<LPopupMenu> submenu = popup->GetOpenSubmenu();
    ASSERT_TRUE(submenu);
    EXPECT_TRUE(submenu->IsDisplayed(true));
    EXPECT_EQ(submenu->GetItemText(0), u"Gamma");
    // Beside the row, at its top.
    EXPECT_EQ(submenu->GetPositionInRoot().x, popup->GetPositionInRoot().x + popup->GetRect().width);
    EXPECT_EQ(submenu->GetPositionInRoot().y, popup->GetPositionInRoot().y + 28);
    // Resting on a plain item closes the submenu after the same delay.
    kit.MoveTo(RowPoint(*popup, 0));
    kit.Step(LPopupMenu::kSubmenuDelayMs);
    EXPECT_TRUE(popup->GetOpenSubmenu());
    kit.Step(1);
    EXPECT_FALSE(popup->GetOpenSubmenu());
    EXPECT_FALSE(popup->IsHoverTimerRunning());
}

TEST_F(PopupMenuTest, ASubmenuItemSendsTheSubmenusOwnMenuAndIndexAndClosesTheChain) {
    const RCPtr<LPopupMenu> popup = Open(MenuWithSubmenu());
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->OpenSubmenu(2), S_OK);
    const RCPtr<LPopupMenu> submenu = popup->GetOpenSubmenu();
    ASSERT_TRUE(submenu);
    kit.Click(RowPoint(*submenu, 1));
    ASSERT_EQ(owner->chosen.size(), 1u);
    EXPECT_EQ(owner->chosen[0].name, u"NID_TEST_D");
    EXPECT_EQ(owner->chosen[0].index, 1);
    // The submenu's menu is the parent's item itself.
    EXPECT_EQ(owner->chosen[0].menu.Get(), popup->GetShownMenu()->items[2].Get());
    kit.IdlePass();
    EXPECT_FALSE(Popup());
}

TEST_F(PopupMenuTest, APressHeldInAPopupCarriesIntoItsSubmenuAndChoosesThere) {
    const RCPtr<LPopupMenu> popup = Open(MenuWithSubmenu());
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->OpenSubmenu(2), S_OK);
    const RCPtr<LPopupMenu> submenu = popup->GetOpenSubmenu();
    const PointL pressed = RowPoint(*popup, 2);
    kit.Press(pressed);
    kit.MoveTo({pressed.x, pressed.y + 3});
    kit.MoveTo(RowPoint(*submenu, 1));
    EXPECT_TRUE(submenu->IsCaptured());
    EXPECT_TRUE(submenu->IsItemSelected(1));
    kit.Release(RowPoint(*submenu, 1));
    ASSERT_EQ(owner->chosen.size(), 1u);
    EXPECT_EQ(owner->chosen[0].name, u"NID_TEST_D");
}

TEST_F(PopupMenuTest, ReturnOnASubmenuItemOpensItAndRightAndLeftMoveBetweenTheMenus) {
    const RCPtr<LPopupMenu> popup = Open(MenuWithSubmenu());
    ASSERT_TRUE(popup);
    popup->SelectItemRange(2, 2, true);
    kit.Key(kVkReturn);
    // Nothing is chosen and the menu stays up with the submenu open.
    EXPECT_TRUE(popup->IsDisplayed(false));
    ASSERT_TRUE(popup->GetOpenSubmenu());
    EXPECT_TRUE(popup->GetOpenSubmenu()->IsDisplayed(true));
    EXPECT_TRUE(owner->chosen.empty());
    popup->CloseSubmenu();

    kit.Key(kVkRight);
    const RCPtr<LPopupMenu> submenu = popup->GetOpenSubmenu();
    ASSERT_TRUE(submenu);
    EXPECT_TRUE(submenu->IsItemSelected(0));
    kit.Key(kVkDown);
    EXPECT_TRUE(submenu->IsItemSelected(1));
    kit.Key(kVkLeft);
    EXPECT_FALSE(popup->GetOpenSubmenu());
    EXPECT_TRUE(popup->IsDisplayed(false));
}

TEST_F(PopupMenuTest, AnItemWithASubmenuAndANotificationIsChosenByReturnAndOpenedByRight) {
    RCPtr<LMenuDescriptor> menu = MenuWithSubmenu();
    menu->items[2]->notificationName = WString(u"NID_TEST_MORE");
    const RCPtr<LPopupMenu> popup = Open(menu);
    ASSERT_TRUE(popup);
    popup->SelectItemRange(2, 2, true);
    kit.Key(kVkRight);
    EXPECT_TRUE(popup->GetOpenSubmenu());
    popup->CloseSubmenu();
    kit.Key(kVkReturn);
    ASSERT_EQ(owner->chosen.size(), 1u);
    EXPECT_EQ(owner->chosen[0].name, u"NID_TEST_MORE");
}

TEST_F(PopupMenuTest, SubmenusStayInsideTheWindow) {
    // Near the right edge the submenu opens to the left of its popup.
    RCPtr<LPopupMenu> popup = Open(MenuWithSubmenu(), {399, 10});
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->OpenSubmenu(2), S_OK);
    RCPtr<LPopupMenu> submenu = popup->GetOpenSubmenu();
    EXPECT_EQ(submenu->GetPositionInRoot().x + submenu->GetRect().width, popup->GetPositionInRoot().x);
    // Near the bottom it moves up until its bottom meets the window's.
    popup = Open(MenuWithSubmenu(6), {10, 200});
    ASSERT_EQ(popup->OpenSubmenu(2), S_OK);
    submenu = popup->GetOpenSubmenu();
    EXPECT_EQ(submenu->GetPositionInRoot().y + submenu->GetRect().height, 300);
}

TEST_F(PopupMenuTest, HoveringAnItemShowsItsStatusTextAndLeavingItRestoresTheBars) {
    FakeBusyIndicatorServices status;
    RCPtr<LMenuDescriptor> menu = MakeMenu({{u"Alpha", u"NID_TEST_A"}, {u"Beta", u"NID_TEST_B"}});
    menu->items[0]->statusText = WString(u"Does alpha");
    const RCPtr<LPopupMenu> popup = Open(menu, {200, 200});
    ASSERT_TRUE(popup);
    kit.MoveTo(RowPoint(*popup, 0));
    kit.MoveTo(RowPoint(*popup, 1));
    EXPECT_EQ(status.calls, (std::vector<std::string>{"SetStatusText(Does alpha, posted)", "RefreshStatusText(posted)"}));
    kit.MoveTo({10, 10});
    EXPECT_EQ(status.calls.back(), "RefreshStatusText(posted)");
    EXPECT_EQ(status.calls.size(), 3u);
}

TEST_F(PopupMenuTest, APopupBuildsItsMenuFromItsStringTable) {
    ControlKit other;
    MenuSkin menuSkin;
    RegisterMenuControls(other);
    menuSkin.MakeMain(other, Json::array({PopupControl("popup", 0, 0,
                                                       {{"00.NID_TEST_A", "Alpha | Does alpha"},
                                                        {"01.-", "-"},
                                                        {"02.More.", "More"},
                                                        {"More.00.NID_TEST_C", "Gamma"}})}));
    const RCPtr<LPopupMenu> popup = other.Find<LPopupMenu>(u"popup");
    ASSERT_TRUE(popup);
    // Made hidden, with a row per item.
    EXPECT_FALSE(popup->IsDisplayed(false));
    ASSERT_EQ(popup->GetItemCount(), 3);
    EXPECT_EQ(popup->GetItemText(0), u"Alpha ");
    EXPECT_EQ(popup->GetShownMenu()->items[0]->statusText, u" Does alpha");
    EXPECT_TRUE(popup->GetItemRecord(1)->separator);
    // The submenu arrow is the alternate look.
    EXPECT_TRUE(popup->IsItemAlternate(2));
    EXPECT_FALSE(popup->IsItemAlternate(0));
}

TEST(PopupMenuSkin, ARowWithoutItsHotKeyLabelIsAMissingChild) {
    ControlKit kit;
    MenuSkin skin(false);
    RegisterMenuControls(kit);
    const std::string message = OrvoTest::ThrownMessage(
        [&] { skin.MakeMain(kit, Json::array({PopupControl("popup", 0, 0)})); });
    EXPECT_NE(message.find("Null Pointer : Child Control Not Found"), std::string::npos) << message;
}

}  // namespace
}  // namespace Orvo::Testing

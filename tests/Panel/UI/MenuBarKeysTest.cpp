// The menu bar of the shipped skin closes its drop-downs the ways a person expects: Escape, and a press on a
// menu title dragged off and released where no item is.
#include <gtest/gtest.h>

#include "Controls/ComboMenu.h"
#include "Controls/MainMenu.h"
#include "Controls/PopupMenu.h"
#include "tests/Panel/UI/ShippedSkinKit.h"

namespace Orvo::Testing {
namespace {

constexpr uint8_t kEscape = 0x1B;

class MenuBar {
public:
    MenuBar() {
        created = static_cast<bool>(kit.Create(u"mainControl"));
        const RCPtr<LMainMenu> bar = kit.Find<LMainMenu>(u"mainMenu");
        file = bar ? bar->GetComboMenu(0) : nullptr;
    }
    PointL Title() const { return ShippedSkinKit::CentreInWindow(*file); }

    ShippedSkinKit kit{780, 560};
    bool created = false;
    RCPtr<LComboMenu> file;
};

TEST(MenuBarKeys, EscapeClosesTheOpenDropDown) {
    MenuBar ui;
    ASSERT_TRUE(ui.created && ui.file);
    ui.kit.Click(ui.Title());
    ASSERT_TRUE(ui.file->IsDropDownOpen());
    ui.kit.Key(kEscape);
    EXPECT_FALSE(ui.file->IsDropDownOpen());
    EXPECT_FALSE(ui.file->GetPopupMenu()->IsDisplayed(true));
    ui.kit.Click(ui.Title());
    EXPECT_TRUE(ui.file->IsDropDownOpen()) << "the next click opens it again";
}

// A press on "File" opens the menu and hands the held press to it; released over no item, the menu closes
// and chooses nothing.
TEST(MenuBarKeys, APressDraggedOffTheMenuAndReleasedOutsideClosesIt) {
    MenuBar ui;
    ASSERT_TRUE(ui.created && ui.file);
    const RCPtr<KitRecorder> chosen = KitRecorder::Make();
    chosen->Listen(ConstRCPtr<LNotificationDistributor>(ui.file->GetPopupMenu().Get()), u"NID_ITEM_ACTIVATED");
    const PointL outside{ui.Title().x + 400, ui.Title().y + 400};
    ui.kit.MoveTo(ui.Title());
    ui.kit.Press(ui.Title());
    ASSERT_TRUE(ui.file->IsDropDownOpen());
    ui.kit.MoveTo(outside);
    ui.kit.Release(outside);
    EXPECT_FALSE(ui.file->IsDropDownOpen());
    EXPECT_TRUE(chosen->names.empty());
    ui.kit.Click(ui.Title());
    EXPECT_TRUE(ui.file->IsDropDownOpen()) << "the next click opens it again";
}

}  // namespace
}  // namespace Orvo::Testing

// A text box's context menu, end to end: a right click opens the real popup with the box's edit items, and
// choosing one travels as the program sends it (the box's menu hot-key handler, the application's hot keys,
// the application center's queue, the clipboard) to the box, over an in-memory system clipboard.
#include <gtest/gtest.h>

#include "Notification/NotificationCenter.h"
#include "OrvoFramework/Controls/MenuSkin.h"
#include "OrvoFramework/Controls/TextBoxSkin.h"
#include "System/GlobalHotKeyManager.h"
#include "support/FakeClipboardService.h"

namespace Orvo::Testing {
namespace {

using Platform::ScopedClipboardService;
using Platform::Testing::FakeClipboardService;

constexpr int32_t kRightButton = 4;

class PopupMenuTextBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(clipboard->Initialize(ConstRCPtr<LNotificationDistributor>(center)), S_OK);
        // The shipped global hot keys bind the edit requests; their notifications go to the application center.
        kit.shell.globalHotKeys = RCPtr<LGlobalHotKeyManager>(
            new LGlobalHotKeyManager(ConstRCPtr<LNotificationReceiver>(center->GetPostingReceiver())));
        const std::pair<uint8_t, const char16_t*> bindings[] = {
            {0x58, NID_EDIT_CUT_REQ}, {0x43, NID_EDIT_COPY_REQ}, {0x56, NID_EDIT_PASTE_REQ}};
        for (const auto& [key, name] : bindings) {
            kit.shell.globalHotKeys->hotKeys.Bind(ControlKit::PressedKey(key, KEYCODE_CTRL), WString(name));
        }
        kit.shell.globalHotKeys->hotKeys.Bind(ControlKit::PressedKey(0x2E), WString(NID_EDIT_DELETE_REQ));
        AddButtonAndLabelSkins(skin.skin);
        AddMenuSkins(skin.skin);
        RegisterMenuControls(kit);
        kit.Register(u"Framework.Button", &LControl::Create<LButton>);
        kit.Register(u"Framework.Label", &LControl::Create<LLabel>);
        box = skin.MakeBox(kit);
        ASSERT_TRUE(box);
        box->SetClipboard(clipboard);
    }

    // Right-clicks the box and clicks the item of the menu that opens; the application's next idle pass.
    void Choose(int32_t item) {
        const PointL at = CharacterPoint(1);
        kit.MoveTo(at);
        kit.Press(at, kRightButton);
        kit.Release(at, kRightButton);
        const RCPtr<LPopupMenu> popup = kit.Find<LPopupMenu>(u"box/contextMenu");
        ASSERT_TRUE(popup);
        ASSERT_TRUE(popup->IsDisplayed(true));
        const PointD origin = popup->GetPositionInRoot();
        kit.Click({static_cast<int32_t>(origin.x) + 10, static_cast<int32_t>(origin.y) + 14 * item + 7});
        center->ProcessQueue(false);
        kit.IdlePass();
    }

    FakeClipboardService system;
    ScopedClipboardService useFake{system};
    ControlKit kit;
    TextBoxSkin skin;
    WindowEditFocus focus{kit.window};
    RCPtr<LNotificationCenter> center = LNotificationCenter::Create(WString(u"application"));
    RCPtr<LClipboard> clipboard = LClipboard::Create();
    RCPtr<LTextBox> box;
};

TEST_F(PopupMenuTextBoxTest, CutAndPasteFromTheContextMenuGoThroughTheClipboard) {
    box->SetText(WString(u"hello world"));
    ASSERT_GE(box->SetFocus(true), 0);
    box->SetSelection(6, 10);
    Choose(0);
    std::u16string copied;
    EXPECT_EQ(system.GetText(copied), S_OK);
    EXPECT_EQ(copied, u"world");
    EXPECT_EQ(box->GetText(), u"hello ");
    EXPECT_FALSE(kit.Find<LPopupMenu>(u"box/contextMenu"));
    // The box has the focus back, and the menu's Paste puts the text in again at the caret.
    EXPECT_TRUE(box->HasFocus());
    Choose(2);
    EXPECT_EQ(box->GetText(), u"hello world");
}

TEST_F(PopupMenuTextBoxTest, TheMenuShowsTheBoxsEditItemsWithTheirKeysAndWhatTheyCanDoNow) {
    box->SetText(WString(u"abc"));
    ASSERT_GE(box->SetFocus(true), 0);
    kit.MoveTo(CharacterPoint(1));
    box->ShowContextMenu(box->GetMenuDescriptor());
    const RCPtr<LPopupMenu> popup = kit.Find<LPopupMenu>(u"box/contextMenu");
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->GetItemCount(), 4);
    EXPECT_EQ(popup->GetItemText(0), u"Cut");
    EXPECT_EQ(popup->GetItemText(3), u"Delete");
    EXPECT_EQ(popup->GetShownMenu()->items[0]->hotKeyText,
              KeyCode::ToDisplayText(ControlKit::PressedKey(0x58, KEYCODE_CTRL)));
    // Nothing selected and an empty clipboard: nothing to cut, copy, paste or delete.
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(popup->IsItemSelectable(i)) << i;
    }
}

}  // namespace
}  // namespace Orvo::Testing

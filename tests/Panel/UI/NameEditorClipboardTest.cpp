// The clipboard in the file table's name editor, through the real framework application started on the
// shipped skin: its hot keys, the clipboard, and the editor's context menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Application/RootWindow.h"
#include "Controls/ListBoxItem.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/PopupMenu.h"
#include "Controls/TextBox.h"
#include "ObjectBase/Holder.h"
#include "Panel/Engine/ApplicationSampleConverter.h"
#include "Panel/Engine/LJuceSampleFormatAndSampleRateConverter.h"
#include "Panel/UI/Application.h"
#include "Panel/UI/MainControl.h"
#include "System/ClipBoard.h"
#include "System/KeyCode.h"
#include "System/StringWrapper.h"
#include "support/FakeWindowServices.h"
#include "support/StandInApplication.h"

namespace Orvo::Testing {
namespace {

// Virtual key codes as the native window reports them.
constexpr uint8_t kEnter = 0x0D;
constexpr uint8_t kHome = 0x24;

// The program's start-up on the skin it ships, with rows f0.wav, f1.wav, f2.wav.
class ShippedApplication {
public:
    // The converter is set before the application is loaded, and the control classes are
    // registered on the factory before the application is made from it. Test.Field is added as a
    // class of the application's own.
    ShippedApplication() {
        SetApplicationSampleConverter(ConstRCPtr<LSampleFormatAndSampleRateConverter>(
            LJuceSampleFormatAndSampleRateConverter::Create().Get()));
        EXPECT_GE(factory->LoadApplication(WString(u"::"), 9), 0);
        factory->SelectSavedSkin(0);
        LApplication::RegisterControlClasses(factory);
        app = StandInApplication::Create(factory);
        app->ownClasses = {{u"Test.Field", &LControl::Create<LControl>}};
        EXPECT_EQ(app->RunApplicationStartup(), S_OK);
        EXPECT_EQ(app->CreateMainWindow(1), S_OK);
        window = app->GetFirstRootWindow();
        // An early return leaves main null, which each test's ASSERT_TRUE(ui.main) turns into a
        // failure rather than a crash.
        if (!window) {
            return;
        }
        // The fake services must be in place before placement runs, since they supply the window's
        // size and the cursor and button state.
        window->SetWindowServices(&windowServices);
        main = RCPtr<LMainControl>(dynamic_cast<LMainControl*>(window->GetRootControl().Get()));
        if (!main) {
            return;
        }
        // Placement is run twice, once for the skin and once after the rows are inserted, so that
        // each row has a position for NameCell to read.
        main->UpdatePlacement();
        window->RunQueuedPlacementUpdates();
        for (int32_t i = 0; i < 3; ++i) {
            const std::string name = "f" + std::to_string(i) + ".wav";
            // Each row holds the source path in column 0 and the output name in column 1.
            main->GetFileList()->InsertStringRow(i, {WString(("/in/" + name).c_str()), WString(name.c_str())});
        }
        window->RunQueuedPlacementUpdates();
    }
    // The test's references are dropped before the root windows and the application shut down. The
    // converter is reset last, so the next test starts without one.
    ~ShippedApplication() {
        main = nullptr;
        window = nullptr;
        app->DropRootWindows();
        app->Shutdown();
        app = nullptr;
        SetApplicationSampleConverter(nullptr);
    }
    ShippedApplication(const ShippedApplication&) = delete;
    ShippedApplication& operator=(const ShippedApplication&) = delete;

    // Column 1 is the name column; slot is the row index.
    RCPtr<LListBoxItem> NameRow(int32_t slot) const {
        return main->GetFileList()->GetColumnListBox(1)->GetItemControl(slot);
    }
    // The row's editor cast to a text box; this is null when the editor is not a text box.
    RCPtr<LTextBox> Editor(int32_t slot) const {
        return RCPtr<LTextBox>(dynamic_cast<LTextBox*>(NameRow(slot)->GetEditor().Get()));
    }
    // A point 20 right and 5 down from the cell's top-left corner, so it lands inside the cell.
    PointL NameCell(int32_t slot) const {
        const PointD corner = NameRow(slot)->GetPositionInRoot();
        return {static_cast<int32_t>(corner.x) + 20, static_cast<int32_t>(corner.y) + 5};
    }
    // The button bit is set in the fake services only while the button is down, so code that reads
    // the held buttons during OnMouseDown sees the press. The tests pass 4 for a right click.
    void Click(PointL point, int32_t button = 1) {
        windowServices.cursor = point;
        window->OnMouseMove(point, 0);
        windowServices.buttons |= static_cast<uint32_t>(button);
        window->OnMouseDown(button, point, 0, false);
        windowServices.buttons &= ~static_cast<uint32_t>(button);
        window->OnMouseUp(button, point, 0);
    }
    // A key as the native window reports it, then the idle pass in which the hot keys' requests arrive.
    void Key(uint8_t virtualKey, uint32_t modifiers = 0) {
        KeyCode key;
        // The virtual key sits from bit 16 up, beside the KEYCODE_DOWN flag and the modifier bits;
        // 'A' (0x41) becomes 0x410000 with those flags.
        key.code = KEYCODE_DOWN | modifiers | (static_cast<uint32_t>(virtualKey) << 16);
        window->OnKey(key);
        app->ProcessQueues(true);
    }
    std::u16string Clipboard() const {
        const ConstRCPtr<LRefCountedObject> held = app->GetClipboard()->GetText();
        const auto* text = dynamic_cast<const LStringWrapper*>(held.Get());
        return text ? std::u16string(text->GetValue().View()) : u"<none>";
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int32_t row = 0; row < main->GetFileList()->GetItemCount(); ++row) {
            names.emplace_back(main->GetFileList()->GetItemText(1, row).ToUTF8().GetString());
        }
        return names;
    }

    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<StandInApplication> app;
    FakeWindowServices windowServices{780, 560, PointL{0, 0}};
    RCPtr<LRootWindow> window;
    RCPtr<LMainControl> main;
};

// Ctrl+C, Ctrl+X and Ctrl+V of the shipped skin reach the open name editor through the clipboard.
TEST(NameEditorClipboard, HotKeysCopyCutAndPaste) {
    ShippedApplication ui;
    ASSERT_TRUE(ui.main);
    // Row 1's editor opens, Ctrl+A selects all of "f1.wav", and Ctrl+C copies it.
    ui.Click(ui.NameCell(1));
    ui.Key('A', KEYCODE_CTRL);
    ui.Key('C', KEYCODE_CTRL);
    EXPECT_EQ(ui.Clipboard(), u"f1.wav");
    ui.Click(ui.NameCell(2));
    // Home puts the caret at the start with nothing selected, so the paste lands before "f2.wav",
    // and Enter commits the joined name.
    ui.Key(kHome);
    ui.Key('V', KEYCODE_CTRL);
    EXPECT_EQ(ui.Editor(2)->GetText(), WString(u"f1.wavf2.wav"));
    ui.Key(kEnter);

    ui.Click(ui.NameCell(0));
    ui.Key('A', KEYCODE_CTRL);
    // The cut empties row 0's editor, and two pastes put "f0.wav" in twice.
    ui.Key('X', KEYCODE_CTRL);
    EXPECT_EQ(ui.Editor(0)->GetText(), WString(u""));
    EXPECT_EQ(ui.Clipboard(), u"f0.wav");
    ui.Key('V', KEYCODE_CTRL);
    ui.Key('V', KEYCODE_CTRL);
    ui.Key(kEnter);
    EXPECT_EQ(ui.Names(), (std::vector<std::string>{"f0.wavf0.wav", "f1.wav", "f1.wavf2.wav"}));
}

struct MenuCase {
    bool selected;
    bool clipboardHoldsText;
    // Cut, Copy, Paste, Delete.
    std::vector<bool> enabled;
};

class NameEditorContextMenu : public ::testing::TestWithParam<MenuCase> {};

// A right-click keeps the selection, and the menu offers what can be done with it and the clipboard.
TEST_P(NameEditorContextMenu, OffersWhatCanBeDone) {
    ShippedApplication ui;
    ASSERT_TRUE(ui.main);
    // Without text the clipboard holds another object of the program's.
    ui.app->GetClipboard()->SetText(GetParam().clipboardHoldsText
                                        ? MakeStringWrapper(WString(u"x"))
                                        : ConstRCPtr<LRefCountedObject>(LHolder<int>::Create(1)));
    ui.Click(ui.NameCell(1));
    // Home clears any selection; Ctrl+A then selects all six characters of "f1.wav" when the case
    // asks for a selection.
    ui.Key(kHome);
    if (GetParam().selected) {
        ui.Key('A', KEYCODE_CTRL);
    }
    const RCPtr<LTextBox> editor = ui.Editor(1);
    ui.Click(ui.NameCell(1), 4);
    EXPECT_EQ(editor->GetSelectionLength(), GetParam().selected ? 6 : 0);
    // Either look counts, since the pointer may rest over the selection while the menu shows.
    const float shown = std::max(editor->GetLookWeight(LTextBox::LOOK_SELECTION),
                                 editor->GetLookWeight(LTextBox::LOOK_SELECTION_HOVER));
    EXPECT_EQ(shown, GetParam().selected ? 1.0f : 0.0f) << "the selection stays in sight while the menu shows";
    const RCPtr<LPopupMenu> menu(dynamic_cast<LPopupMenu*>(editor->FindChild(WString(u"contextMenu")).Get()));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->IsDisplayed(true));
    std::vector<bool> enabled;
    for (int32_t i = 0; i < menu->GetItemCount(); ++i) {
        enabled.push_back(menu->IsItemSelectable(i));
    }
    EXPECT_EQ(enabled, GetParam().enabled);
}

// Cut, Copy and Delete follow the selection; Paste follows whether the clipboard holds text.
INSTANTIATE_TEST_SUITE_P(Table, NameEditorContextMenu,
                         ::testing::Values(MenuCase{true, true, {true, true, true, true}},
                                           MenuCase{false, true, {false, false, true, false}},
                                           MenuCase{true, false, {true, true, false, true}},
                                           MenuCase{false, false, {false, false, false, false}}));

TEST(NameEditorClipboard, TheContextMenuCopiesTheSelection) {
    ShippedApplication ui;
    ASSERT_TRUE(ui.main);
    ui.Click(ui.NameCell(1));
    ui.Key('A', KEYCODE_CTRL);
    const RCPtr<LTextBox> editor = ui.Editor(1);
    ui.Click(ui.NameCell(1), 4);
    const RCPtr<LPopupMenu> menu(dynamic_cast<LPopupMenu*>(editor->FindChild(WString(u"contextMenu")).Get()));
    ASSERT_TRUE(menu);
    // Item 1 is Copy, in the order Cut, Copy, Paste, Delete.
    const PointD copy = menu->GetItemControl(1)->GetPositionInRoot();
    ui.Click({static_cast<int32_t>(copy.x) + 10, static_cast<int32_t>(copy.y) + 5});
    // An extra idle pass lets the menu's request reach the clipboard before it is read.
    ui.app->ProcessQueues(true);
    EXPECT_EQ(ui.Clipboard(), u"f1.wav");
    EXPECT_FALSE(menu->IsDisplayed(true));
    EXPECT_EQ(ui.window->GetFocusControl().Get(), editor.Get()) << "typing goes on in the editor";
}

}  // namespace
}  // namespace Orvo::Testing

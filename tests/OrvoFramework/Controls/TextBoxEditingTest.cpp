// LTextBox edit requests: cut, copy, paste and delete sent on the application center, carried out by the
// clipboard on the focused box, over an in-memory system clipboard; and the box's edit context menu.
#include <gtest/gtest.h>

#include "Controls/MenuDescriptor.h"
#include "Notification/NotificationCenter.h"
#include "Platform/Window/VirtualKeys.h"
#include "System/StringWrapper.h"
#include "TextBoxSkin.h"
#include "support/FakeClipboardService.h"

namespace Orvo {
namespace {

using Platform::ScopedClipboardService;
using Platform::Testing::FakeClipboardService;
using Testing::ControlKit;
using Testing::TextBoxSkin;
using Testing::WindowEditFocus;

// Members are built in declaration order, so the fake clipboard exists before useFake installs it
// as the system clipboard, and, destroyed in reverse order, it outlives that installation; focus
// comes after kit because it takes kit.window.
class TextBoxEditingTest : public ::testing::Test {
protected:
    // The box holds text, has the focus and has first..last selected (no selection for first -1).
    RCPtr<LTextBox> Make(const char16_t* text, int32_t first = -1, int32_t last = -1) {
        box = skin.MakeBox(kit);
        // Initializing the clipboard with the application center is what lets it receive the
        // requests sent by Request; a box that did not load or a failed initialization gives null,
        // which ASSERT_TRUE(Make(...)) turns into a stop.
        if (!box || clipboard->Initialize(ConstRCPtr<LNotificationDistributor>(center)) != S_OK) {
            return nullptr;
        }
        box->SetText(WString(text));
        // Focus is needed because WindowEditFocus finds the edit target through the window's focus
        // control; a negative result counts as failure.
        if (box->SetFocus(true) < 0) {
            return nullptr;
        }
        box->SetClipboard(clipboard);
        // last is inclusive: (6, 10) in "hello world" selects the five characters "world", and (1,
        // 1) selects a single character.
        if (first >= 0) {
            box->SetSelection(first, last);
        }
        return box;
    }
    // What the hot keys and menus do: the request goes to the application center.
    void Request(const char16_t* name) { center->Distribute(LNotification::Create(name)); }
    std::u16string SystemText() {
        std::u16string text;
        return system.GetText(text) == S_OK ? text : u"<none>";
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

TEST_F(TextBoxEditingTest, CopyThenPasteElsewhereRoundTripsThroughTheSystemClipboard) {
    ASSERT_TRUE(Make(u"hello world", 6, 10));
    // Copy leaves the box text as it is and puts only the selected "world" on the system
    // clipboard.
    Request(NID_EDIT_COPY_REQ);
    EXPECT_EQ(SystemText(), u"world");
    EXPECT_EQ(box->GetText(), u"hello world");
    box->SetCaretPosition(0, false);
    // Clearing the selection makes the paste a pure insertion: the five characters go in front at
    // 0 and the caret ends at 0 + 5 = 5.
    box->ClearSelection();
    Request(NID_EDIT_PASTE_REQ);
    EXPECT_EQ(box->GetText(), u"worldhello world");
    EXPECT_EQ(box->GetCaretPosition(), 5);
}

TEST_F(TextBoxEditingTest, CutRemovesTheSelectionAndDeleteLeavesTheClipboardAlone) {
    ASSERT_TRUE(Make(u"abcdef", 1, 2));
    // Selection 1..2 of "abcdef" is "bc": cut leaves "adef" with the caret where the selection
    // began, and the system clipboard holds "bc".
    Request(NID_EDIT_CUT_REQ);
    EXPECT_EQ(box->GetText(), u"adef");
    EXPECT_EQ(box->GetCaretPosition(), 1);
    EXPECT_EQ(SystemText(), u"bc");
    box->SetSelection(2, 3);
    // In "adef", 2..3 is "ef"; deleting it gives "ad" and the earlier "bc" stays on the system
    // clipboard.
    Request(NID_EDIT_DELETE_REQ);
    EXPECT_EQ(box->GetText(), u"ad");
    EXPECT_EQ(SystemText(), u"bc");
    // Nothing selected: nothing to cut, copy or delete.
    Request(NID_EDIT_CUT_REQ);
    Request(NID_EDIT_DELETE_REQ);
    EXPECT_EQ(box->GetText(), u"ad");
    // With nothing selected copy fails with E_FAIL, just as the cut and delete requests above left
    // the text alone.
    EXPECT_EQ(box->PerformEdit(EDIT_COPY), E_FAIL);
}

TEST_F(TextBoxEditingTest, PasteReplacesTheSelectionAndPlacesTheCaretAfterIt) {
    ASSERT_TRUE(Make(u"abcd", 1, 2));
    system.SimulateOtherProgramCopy(u"XY");
    // 1..2 of "abcd" is "bc", replaced by "XY": the caret ends at 1 + 2 = 3 with nothing left
    // selected.
    EXPECT_EQ(box->PerformEdit(EDIT_PASTE), S_OK);
    EXPECT_EQ(box->GetText(), u"aXYd");
    EXPECT_EQ(box->GetCaretPosition(), 3);
    EXPECT_EQ(box->GetSelectionLength(), 0);
}

TEST_F(TextBoxEditingTest, PasteKeepsToTheMaximumLength) {
    ASSERT_TRUE(Make(u"abc", 1, 1));
    box->SetMaxLength(3);
    system.SimulateOtherProgramCopy(u"xy");
    // Replacing the one selected character with two makes 3 - 1 + 2 = 4 characters, over the limit
    // of 3, so the paste is refused beforehand and fails when forced.
    EXPECT_FALSE(box->CanPerformEdit(EDIT_PASTE));
    EXPECT_EQ(box->PerformEdit(EDIT_PASTE), E_FAIL);
    EXPECT_EQ(box->GetText(), u"abc");
    box->SetMaxLength(4);
    // At a limit of 4 the same paste fits and gives "axyc".
    EXPECT_TRUE(box->CanPerformEdit(EDIT_PASTE));
    Request(NID_EDIT_PASTE_REQ);
    EXPECT_EQ(box->GetText(), u"axyc");
}

TEST_F(TextBoxEditingTest, PastedTextPassesTheSameFilterAsTypedText) {
    ASSERT_TRUE(Make(u"ab"));
    box->SetCaretPosition(1, false);
    // With false the listed characters are kept out rather than being the only ones let in.
    box->SetCharacterFilter(WString(u"/\\:*?\"<>|"), false);
    system.SimulateOtherProgramCopy(u"x/y:z\r\n");
    // Only "xyz" of the pasted text survives, inserted at caret 1, so the caret ends at 1 + 3 = 4.
    Request(NID_EDIT_PASTE_REQ);
    EXPECT_EQ(box->GetText(), u"axyzb");
    EXPECT_EQ(box->GetCaretPosition(), 4);
    // Nothing left to paste once filtered: the paste is refused.
    system.SimulateOtherProgramCopy(u"//");
    EXPECT_FALSE(box->CanPerformEdit(EDIT_PASTE));
    EXPECT_EQ(box->PerformEdit(EDIT_PASTE), E_FAIL);
    EXPECT_EQ(box->GetText(), u"axyzb");
    // The limit counts what is left after the filter.
    box->SetMaxLength(7);
    // "1/2" filters to "12": 5 + 2 = 7 fits the limit, where the unfiltered three characters would
    // make 8.
    system.SimulateOtherProgramCopy(u"1/2");
    EXPECT_EQ(box->PerformEdit(EDIT_PASTE), S_OK);
    EXPECT_EQ(box->GetText(), u"axyz12b");
}

TEST_F(TextBoxEditingTest, AnEmptyClipboardOrAnotherProgramsNonTextHasNothingToPaste) {
    ASSERT_TRUE(Make(u"ab"));
    // The fake starts with nothing copied.
    EXPECT_FALSE(box->CanPerformEdit(EDIT_PASTE));
    EXPECT_EQ(box->PerformEdit(EDIT_PASTE), E_FAIL);
    // A copy holding no text, as another program might make.
    system.SimulateOtherProgramCopy(std::nullopt);
    EXPECT_EQ(box->PerformEdit(EDIT_PASTE), E_FAIL);
    EXPECT_EQ(box->GetText(), u"ab");
}

TEST_F(TextBoxEditingTest, AReadOnlyBoxCopiesButRefusesCutPasteAndDelete) {
    ASSERT_TRUE(Make(u"abcdef", 1, 2));
    box->SetReadOnly(true);
    system.SimulateOtherProgramCopy(u"zz");
    // Read-only refuses every edit that changes the text, both when asked beforehand and when
    // performed.
    EXPECT_FALSE(box->CanPerformEdit(EDIT_CUT));
    EXPECT_FALSE(box->CanPerformEdit(EDIT_DELETE));
    EXPECT_FALSE(box->CanPerformEdit(EDIT_PASTE));
    EXPECT_EQ(box->PerformEdit(EDIT_CUT), E_FAIL);
    EXPECT_EQ(box->PerformEdit(EDIT_DELETE), E_FAIL);
    EXPECT_EQ(box->PerformEdit(EDIT_PASTE), E_FAIL);
    EXPECT_EQ(box->GetText(), u"abcdef");
    Request(NID_EDIT_COPY_REQ);
    // Copy still works and puts the selected "bc" on the system clipboard.
    EXPECT_EQ(SystemText(), u"bc");
    EXPECT_EQ(box->PerformEdit(7), E_FAIL);
}

TEST_F(TextBoxEditingTest, RequestsGoOnlyToTheFocusedBox) {
    ASSERT_TRUE(Make(u"abcdef", 0, 5));
    const RCPtr<LTextBox> other = kit.Find<LTextBox>(u"other");
    // Focus moves to "other", so the delete request goes to its edit target and box keeps all its
    // text although all of it is selected.
    ASSERT_GE(other->SetFocus(true), 0);
    Request(NID_EDIT_DELETE_REQ);
    EXPECT_EQ(box->GetText(), u"abcdef");
}

TEST_F(TextBoxEditingTest, TheBoxCarriesTheEditMenuInOrderWithItsBuiltInTexts) {
    ASSERT_TRUE(Make(u"abc"));
    const ConstRCPtr<LMenuDescriptor>& menu = box->GetMenuDescriptor();
    ASSERT_TRUE(menu);
    // Whether an item can run now is asked separately through UpdateMenuItem; in the descriptor
    // itself every item is enabled.
    ASSERT_EQ(menu->items.GetCount(), 4);
    const char16_t* texts[] = {u"Cut", u"Copy", u"Paste", u"Delete"};
    const char16_t* names[] = {NID_EDIT_CUT_REQ, NID_EDIT_COPY_REQ, NID_EDIT_PASTE_REQ, NID_EDIT_DELETE_REQ};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(menu->items[i]->text, texts[i]);
        EXPECT_EQ(menu->items[i]->notificationName, names[i]);
        EXPECT_TRUE(menu->items[i]->enabled);
    }
}

TEST_F(TextBoxEditingTest, ABoxMadeInsideAWindowedTreeGetsTheEditMenuToo) {
    ASSERT_TRUE(Make(u"abc"));
    // The skin defers "late", so it does not exist until FindOrCreateChild makes it inside a tree
    // that already has its window.
    ASSERT_FALSE(kit.Find<LTextBox>(u"late"));
    const RCPtr<LTextBox> late(dynamic_cast<LTextBox*>(kit.root->FindOrCreateChild(WString(u"late")).Get()));
    ASSERT_TRUE(late);
    ASSERT_TRUE(late->GetMenuDescriptor());
    EXPECT_EQ(late->GetMenuDescriptor()->items.GetCount(), 4);
}

TEST_F(TextBoxEditingTest, MenuItemsAreEnabledWhenTheirEditCanRunNow) {
    ASSERT_TRUE(Make(u"abc"));
    const ConstRCPtr<LMenuDescriptor> menu = box->GetMenuDescriptor();
    ASSERT_TRUE(menu);
    // Each state starts enabled, so a false result shows the box cleared it for that request.
    const auto enabled = [&](const char16_t* name) {
        MenuItemState state;
        state.enabled = true;
        EXPECT_EQ(box->UpdateMenuItem(menu, 0, WString(name), state), S_OK);
        return state.enabled;
    };
    // No selection and an empty system clipboard: no edit can run.
    EXPECT_FALSE(enabled(NID_EDIT_CUT_REQ));
    EXPECT_FALSE(enabled(NID_EDIT_COPY_REQ));
    EXPECT_FALSE(enabled(NID_EDIT_PASTE_REQ));
    EXPECT_FALSE(enabled(NID_EDIT_DELETE_REQ));
    box->SetSelection(0, 1);
    system.SimulateOtherProgramCopy(u"x");
    EXPECT_TRUE(enabled(NID_EDIT_CUT_REQ));
    EXPECT_TRUE(enabled(NID_EDIT_COPY_REQ));
    EXPECT_TRUE(enabled(NID_EDIT_PASTE_REQ));
    EXPECT_TRUE(enabled(NID_EDIT_DELETE_REQ));
    // Read-only leaves only copy enabled.
    box->SetReadOnly(true);
    EXPECT_FALSE(enabled(NID_EDIT_CUT_REQ));
    EXPECT_TRUE(enabled(NID_EDIT_COPY_REQ));
    EXPECT_FALSE(enabled(NID_EDIT_PASTE_REQ));
    // Other items are left to others.
    MenuItemState other;
    // A name that is not an edit request gets S_FALSE and its state is left as it came.
    other.enabled = true;
    EXPECT_EQ(box->UpdateMenuItem(menu, 0, WString(u"NID_SOMETHING"), other), S_FALSE);
    EXPECT_TRUE(other.enabled);
}

TEST_F(TextBoxEditingTest, CtrlVTravelsOnToTheHotKeysWhoseRequestPastes) {
    ASSERT_TRUE(Make(u"ab"));
    box->SetCaretPosition(2, false);
    system.SimulateOtherProgramCopy(u"cd");
    // Ctrl+V is not the box's own: it travels on to the hot keys, which send the request.
    EXPECT_EQ(box->ProcessKey(LKeyParam::Create(ControlKit::PressedKey(0x56, KEYCODE_CTRL), true)), S_FALSE);
    // The request pastes "cd" at caret 2, the end of "ab".
    Request(NID_EDIT_PASTE_REQ);
    EXPECT_EQ(box->GetText(), u"abcd");
}

}  // namespace
}  // namespace Orvo

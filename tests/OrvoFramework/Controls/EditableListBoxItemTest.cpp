// Editable list rows with a real text box as the editor: opening on focus, committing on Enter and on focus
// loss, cancelling with Escape, and the committed text reaching the list's item intact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controls/TextBox.h"
#include "OrvoFramework/Controls/ListBoxFixture.h"

namespace Orvo::Testing {
namespace {

// The list box of ListBoxWindow whose rows carry a text box "editable", plus a text box "other" beside the
// list to take the focus away.
class EditableListWindow {
public:
    // Each Test.Editor entry gets twelve looks, and a further Test.Editor named "other" is placed
    // in main at (250, 10), 100 by 20, beside the list.
    EditableListWindow() {
        ListSkin listSkin;
        listSkin.editableRows = true;
        Json document = ListBoxKit::ListBoxSkin(listSkin);
        for (Json& control : document["controls"]) {
            if (control["class"] == "Test.Editor") {
                control["lookList"] = Json::array();
                for (int i = 0; i < 12; ++i) {
                    control["lookList"].push_back("rowLook");
                }
            }
        }
        Json& mainChildren = document["controls"][0]["subControls"];
        mainChildren.push_back({{"name", "other"}, {"class", "Test.Editor"}, {"skin", "Default"},
                                {"layout", ListBoxKit::Layout(ListBoxKit::Axis("client", 250, "self", 0, 100),
                                                              ListBoxKit::Axis("client", 10, "self", 0, 20))}});
        folder.Write("Application.dsc", document.dump());
        application.factory->LoadApplication(folder.Text(), 9);
        application.factory->SelectSavedSkin(0);
        RegisterListBoxClasses(*application.factory);
        // Test.Editor is created as LTextBox, so the rows' editors and "other" are all real text
        // boxes.
        RegisterListTestStandIns(*application.factory, &LControl::Create<LTextBox>);
        main = ShowMainControl(*application.factory, window, services);
        if (main) {
            list = RCPtr<LListBox>(dynamic_cast<LListBox*>(main->FindChild(WString(u"list")).Get()));
            other = main->FindChild(WString(u"other"));
        }
        if (list) {
            // Three items fill slots 0 to 2; rowEdits then listens only to row 1.
            for (const char16_t* text : {u"kick.wav", u"snare.wav", u"hat.wav"}) {
                list->AddTextItem(WString(text));
            }
            rowEdits->Listen(ConstRCPtr<LNotificationDistributor>(Row(1)), NID_ITEM_EDITED);
            listEdits->Listen(ConstRCPtr<LNotificationDistributor>(list), NID_ITEM_EDITED);
        }
    }
    ~EditableListWindow() {
        rowEdits->UnregisterAllNotifications();
        listEdits->UnregisterAllNotifications();
        window->SetRootControl(nullptr);
    }
    EditableListWindow(const EditableListWindow&) = delete;
    EditableListWindow& operator=(const EditableListWindow&) = delete;

    RCPtr<LListBoxItem> Row(int32_t slot) const { return list->GetItemControl(slot); }
    RCPtr<LTextBox> Editor(int32_t slot) const {
        return RCPtr<LTextBox>(dynamic_cast<LTextBox*>(Row(slot)->GetEditor().Get()));
    }
    // An editor counts as open exactly while it is displayed.
    bool EditorOpen(int32_t slot) const { return Editor(slot)->IsDisplayed(false); }
    // A key with the KEYCODE_SHIFT / KEYCODE_CTRL bits of modifiers, as the window hands it to the focus control.
    void Key(uint8_t virtualKey, uint32_t modifiers = 0) {
        const RCPtr<LControl> focus = window->GetFocusControl();
        ASSERT_TRUE(focus);
        KeyCode code = KeyCode::FromVirtualKey(virtualKey, 0);
        // The modifier bits are ORed into the key code, so Shift+Tab reaches the focus control as
        // one key.
        code.code |= modifiers;
        focus->DispatchKey(ConstRCPtr<LKeyParam>(LKeyParam::Create(code, true)));
    }
    // Replaces the editor's text as typing would leave it.
    void Type(int32_t slot, const char16_t* text) { Editor(slot)->SetText(WString(text)); }

    ScratchFolder folder{"editablelist"};
    FakeControlShell shell;
    ListApplication application;
    FakeWindowServices services{400, 300, PointL{0, 0}};
    const RCPtr<LRootWindow> window{new LRootWindow()};
    RCPtr<LControl> main;
    RCPtr<LListBox> list;
    RCPtr<LControl> other;
    const RCPtr<NotificationRecorder> rowEdits = NotificationRecorder::Make();
    const RCPtr<NotificationRecorder> listEdits = NotificationRecorder::Make();
};

TEST(EditableListBoxItem, ARowLoadsItsItemIntoAHiddenEditorWithoutCommitting) {
    EditableListWindow ui;
    ASSERT_TRUE(ui.list);
    // The list must report itself editable, or the rows would have no editors to check.
    ASSERT_TRUE(ui.list->IsEditable());
    ASSERT_TRUE(ui.Editor(1)) << "the editor is the real text box";
    EXPECT_EQ(ui.Editor(1)->GetText(), WString(u"snare.wav"));
    EXPECT_FALSE(ui.EditorOpen(1));
    // Rows carry the focus themselves, which is how focus reaches the editor in the following
    // tests.
    EXPECT_FALSE(ui.Row(1)->IsNotFocusableFlag()) << "a row with an editor takes the focus";
    EXPECT_TRUE(ui.rowEdits->names.empty());
    EXPECT_TRUE(ui.listEdits->names.empty());
}

TEST(EditableListBoxItem, FocusOpensTheEditorAndEnterCommitsOnceIntoTheItem) {
    EditableListWindow ui;
    ASSERT_TRUE(ui.list);
    // Focusing the row opens its editor and moves the focus into it, but commits nothing.
    ASSERT_GE(ui.Row(1)->SetFocus(true), 0);
    EXPECT_TRUE(ui.rowEdits->names.empty()) << "opening commits nothing";
    EXPECT_TRUE(ui.EditorOpen(1));
    EXPECT_EQ(ui.window->GetFocusControl().Get(), ui.Editor(1).Get()) << "typing goes into the editor";
    // Output names may hold any characters: they must arrive exactly as typed.
    const char16_t* renamed = u"Snäre – 名前 (v2).wav";
    ui.Type(1, renamed);
    EXPECT_TRUE(ui.rowEdits->names.empty()) << "typing alone commits nothing";
    // Enter commits the typed text exactly once, to row 1 and to the list, and leaves the
    // neighbouring items unchanged.
    ui.Key(0x0D);
    EXPECT_EQ(ui.rowEdits->names.size(), 1u);
    EXPECT_EQ(ui.listEdits->names.size(), 1u);
    EXPECT_EQ(ui.list->GetItemText(1), WString(renamed));
    EXPECT_EQ(ui.Row(1)->GetText(), WString(renamed));
    EXPECT_FALSE(ui.EditorOpen(1)) << "Enter closes the editor";
    EXPECT_EQ(ui.window->GetFocusControl().Get(), ui.Row(1).Get());
    EXPECT_EQ(ui.list->GetItemText(0), WString(u"kick.wav"));
    EXPECT_EQ(ui.list->GetItemText(2), WString(u"hat.wav"));
}

TEST(EditableListBoxItem, EscapeClosesWithoutCommittingAndForgetsTheAbandonedText) {
    EditableListWindow ui;
    ASSERT_TRUE(ui.list);
    ASSERT_GE(ui.Row(1)->SetFocus(true), 0);
    ui.Type(1, u"abandoned");
    // After Escape the editor is reloaded from the item, so "abandoned" is gone from the editor
    // too.
    ui.Key(0x1B);
    EXPECT_FALSE(ui.EditorOpen(1));
    EXPECT_TRUE(ui.rowEdits->names.empty());
    EXPECT_TRUE(ui.listEdits->names.empty());
    EXPECT_EQ(ui.list->GetItemText(1), WString(u"snare.wav"));
    EXPECT_EQ(ui.Editor(1)->GetText(), WString(u"snare.wav"));
}

TEST(EditableListBoxItem, LosingTheFocusCommitsAndCloses) {
    EditableListWindow ui;
    ASSERT_TRUE(ui.list);
    ASSERT_TRUE(ui.other);
    ASSERT_GE(ui.Row(2)->SetFocus(true), 0);
    ui.Type(2, u"hihat.wav");
    // Moving the focus to "other" commits row 2's typed text and closes its editor.
    ASSERT_GE(ui.other->SetFocus(true), 0);
    EXPECT_FALSE(ui.EditorOpen(2));
    EXPECT_EQ(ui.listEdits->names.size(), 1u);
    EXPECT_EQ(ui.list->GetItemText(2), WString(u"hihat.wav"));
}

TEST(EditableListBoxItem, APressOnTheFocusedRowOpensItsEditorAgain) {
    EditableListWindow ui;
    ASSERT_TRUE(ui.list);
    ASSERT_GE(ui.Row(0)->SetFocus(true), 0);
    ui.Key(0x1B);
    ASSERT_FALSE(ui.EditorOpen(0));
    ASSERT_EQ(ui.window->GetFocusControl().Get(), ui.Row(0).Get());
    // A capture begun and ended on the focused row acts as a press on it and reopens the editor,
    // without a commit.
    ui.Row(0)->BeginMouseCapture(1, PointL{5, 5});
    ui.Row(0)->EndMouseCapture();
    EXPECT_TRUE(ui.EditorOpen(0));
    EXPECT_TRUE(ui.listEdits->names.empty());
}

TEST(EditableListBoxItem, TabCommitsAndMovesToTheNextRowThenLeavesTheListAfterTheLast) {
    EditableListWindow ui;
    ASSERT_TRUE(ui.list);
    ASSERT_TRUE(ui.other);
    ASSERT_GE(ui.Row(1)->SetFocus(true), 0);
    ui.Type(1, u"snare2.wav");
    // Tab commits row 1, closes its editor and opens row 2's editor with the focus inside it.
    ui.Key(0x09);
    EXPECT_EQ(ui.list->GetItemText(1), WString(u"snare2.wav"));
    EXPECT_EQ(ui.listEdits->names.size(), 1u);
    EXPECT_FALSE(ui.EditorOpen(1));
    EXPECT_TRUE(ui.EditorOpen(2));
    EXPECT_EQ(ui.window->GetFocusControl().Get(), ui.Editor(2).Get());
    // Tab in the last row passes the focus to "other" and opens no other row.
    ui.Key(0x09);
    EXPECT_FALSE(ui.EditorOpen(2));
    EXPECT_FALSE(ui.EditorOpen(0)) << "Tab at the last row does not wrap to the first";
    EXPECT_EQ(ui.window->GetFocusControl().Get(), ui.other.Get()) << "Tab at the last row leaves the list";
}

TEST(EditableListBoxItem, ShiftTabInTheFirstRowLeavesTheListBackwards) {
    EditableListWindow ui;
    ASSERT_TRUE(ui.list);
    ASSERT_GE(ui.Row(1)->SetFocus(true), 0);
    // Shift+Tab from row 1 opens row 0; a second one leaves the list without wrapping to row 2.
    ui.Key(0x09, KEYCODE_SHIFT);
    EXPECT_TRUE(ui.EditorOpen(0));
    ui.Key(0x09, KEYCODE_SHIFT);
    EXPECT_FALSE(ui.EditorOpen(0));
    EXPECT_FALSE(ui.EditorOpen(2)) << "Shift+Tab at the first row does not wrap to the last";
    const RCPtr<LControl> focus = ui.window->GetFocusControl();
    // Leaving the list may leave no control focused at all, so a null focus passes as well.
    EXPECT_TRUE(!focus || (focus.Get() != ui.Row(0).Get() && focus.Get() != ui.Editor(0).Get() &&
                           focus.Get() != ui.Row(2).Get()));
}

}  // namespace
}  // namespace Orvo::Testing

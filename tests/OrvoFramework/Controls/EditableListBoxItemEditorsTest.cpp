// Editable list rows whose editor is a real combo box or a real numeric up-down: loading an item never
// commits, lists of choices load on the first focus, and each editor commits its value as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/NumericUpDown.h"
#include "Controls/TextBox.h"
#include "OrvoFramework/Controls/ListBoxFixture.h"
#include "support/FakeBusyIndicatorServices.h"

namespace Orvo::Testing {
namespace {

enum class EditorKind { Combo, UpDown };

// A choice list whose own text names the current choice.
class ChoiceList : public LListBox::ItemArray {
public:
    // The list's own text is the current choice and its items are the choices; in these tests
    // "snare" is choice 1, so the combo selects index 1 on load.
    ChoiceList(const char16_t* current, std::initializer_list<const char16_t*> choices) {
        SetText(WString(current));
        for (const char16_t* choice : choices) {
            Add(MakeStringItem(WString(choice)));
        }
    }
};

// A JSON array of count copies of "rowLook", sized to the look count each class is given here: 1,
// 3, 7, 12 or 14.
Json Looks(int count) { return Json(std::vector<std::string>(static_cast<size_t>(count), "rowLook")); }

// Builds a sub-control entry whose layout places it at x and y in its parent's client area with
// the given width and height; note that the arguments come in the order x, width, y, height.
Json Placed(const char* name, const char* className, const char* skinName, int x, int width, int y, int height) {
    using ListBoxKit::Axis;
    return {{"name", name}, {"class", className}, {"skin", skinName},
            {"layout", ListBoxKit::Layout(Axis("client", x, "self", 0, width), Axis("client", y, "self", 0, height))}};
}

// The list box of ListBoxWindow (rows 14 high at (10, 10), 184 wide beside the bar) whose rows carry a combo
// box or a numeric up-down "editable", with the list's create parameters when given.
class EditorListWindow {
public:
    // The skin is written and loaded first, then the classes are registered, and only then is the
    // main control shown, since ShowMainControl creates the controls the skin names.
    explicit EditorListWindow(EditorKind kind, const Json& listParams = Json()) {
        ListSkin listSkin;
        listSkin.editableRows = true;
        Json document = ListBoxKit::ListBoxSkin(listSkin);
        // Every Test.Editor entry in the generated skin is swapped for the skin of the chosen
        // editor kind.
        for (Json& control : document["controls"]) {
            if (control["class"] == "Test.Editor") {
                control = EditorSkin(kind);
            }
        }
        // The combo box's own list has plain rows: rows with editors inside would nest without end.
        Json plainList = {{"class", "Framework.ListBox"}, {"skin", "Plain"}, {"lookList", Looks(3)}};
        plainList["subControls"] =
            Json::array({Placed("templateItem", "Framework.ListBoxItem", "Default", 0, 180, 0, 14)});
        // A tab stop of -1 on the template item of the plain list.
        plainList["subControls"][0]["layout"]["tabStop"] = -1;
        document["controls"].push_back(plainList);
        // Skins for the text box and buttons that the up-down's sub-controls and the other
        // controls are built from.
        document["controls"].push_back({{"class", "Framework.TextBox"}, {"skin", "Default"}, {"lookList", Looks(12)}});
        document["controls"].push_back({{"class", "Framework.Button"}, {"skin", "Default"}, {"lookList", Looks(14)}});
        // Given parameters are attached as createParams of the first sub-control of the first
        // control.
        if (!listParams.is_null()) {
            document["controls"][0]["subControls"][0]["createParams"] = listParams;
        }
        folder.Write("Application.dsc", document.dump());
        application.factory->LoadApplication(folder.Text(), 9);
        application.factory->SelectSavedSkin(0);
        RegisterListBoxClasses(*application.factory);
        // Test.Editor is created as the real combo box or numeric up-down, so the rows' editors
        // are the framework's own controls.
        RegisterListTestStandIns(*application.factory, kind == EditorKind::Combo ? &LControl::Create<LComboBox>
                                                                                  : &LControl::Create<LNumericUpDown>);
        application.factory->RegisterControlClass(WString(u"Framework.TextBox"), &LControl::Create<LTextBox>);
        application.factory->RegisterControlClass(WString(u"Framework.Button"), &LControl::Create<LButton>);
        main = ShowMainControl(*application.factory, window, services);
        // main or list may stay null here; each test checks ui.list with ASSERT_TRUE before using
        // it.
        if (main) {
            list = RCPtr<LListBox>(dynamic_cast<LListBox*>(main->FindChild(WString(u"list")).Get()));
        }
        if (list) {
            // rowEdits hears only row 1 and listEdits hears the whole list, so each test can tell
            // a row's commit from the list's.
            rowEdits->Listen(ConstRCPtr<LNotificationDistributor>(Row(1)), NID_ITEM_EDITED);
            listEdits->Listen(ConstRCPtr<LNotificationDistributor>(list), NID_ITEM_EDITED);
        }
    }
    // The recorders stop listening before the root control is removed from the window.
    ~EditorListWindow() {
        rowEdits->UnregisterAllNotifications();
        listEdits->UnregisterAllNotifications();
        window->SetRootControl(nullptr);
    }
    EditorListWindow(const EditorListWindow&) = delete;
    EditorListWindow& operator=(const EditorListWindow&) = delete;

    static Json EditorSkin(EditorKind kind) {
        if (kind == EditorKind::Combo) {
            // The drop list sits just below the row, at y 14, and is 42 high, three 14-high rows;
            // clip is false so it can draw outside the row.
            Json listBox = Placed("listBox", "Framework.ListBox", "Plain", 0, 184, 14, 42);
            listBox["layout"]["clip"] = false;
            return {{"class", "Test.Editor"}, {"skin", "Default"}, {"lookList", Looks(7)},
                    {"subControls", Json::array({listBox})}};
        }
        // The up-down fills one 14-high row: a text box 150 wide, then at x 150 two 16-wide
        // buttons stacked 7 high each, up on top.
        return {{"class", "Test.Editor"},
                {"skin", "Default"},
                {"lookList", Looks(1)},
                {"subControls", Json::array({Placed("textBox", "Framework.TextBox", "Default", 0, 150, 0, 14),
                                             Placed("buttonUp", "Framework.Button", "Default", 150, 16, 0, 7),
                                             Placed("buttonDown", "Framework.Button", "Default", 150, 16, 7, 7)})}};
    }

    // Returns the row control in the given slot, not the item at that index.
    RCPtr<LListBoxItem> Row(int32_t slot) const { return list->GetItemControl(slot); }
    template <class T>
    RCPtr<T> Editor(int32_t slot) const {
        // Yields a null pointer when the row's editor is not a T, which the tests catch with
        // ASSERT_TRUE.
        return RCPtr<T>(dynamic_cast<T*>(Row(slot)->GetEditor().Get()));
    }
    std::u16string ItemText(int32_t index) const { return std::u16string(list->GetItemText(index).View()); }
    void Key(uint8_t virtualKey) {
        // The key goes to whatever control holds the focus, as typing would, so an open editor
        // receives it before its row does.
        const RCPtr<LControl> focus = window->GetFocusControl();
        ASSERT_TRUE(focus);
        focus->DispatchKey(ConstRCPtr<LKeyParam>(LKeyParam::Create(KeyCode::FromVirtualKey(virtualKey, 0), true)));
    }
    void Press(PointL point) {
        // Bit 0 of services.buttons is set before OnMouseDown and cleared before OnMouseUp, so the
        // state the window queries matches the event.
        services.buttons |= 1u;
        window->OnMouseDown(1, point, 0, false);
    }
    void Release(PointL point) {
        services.buttons &= ~1u;
        window->OnMouseUp(1, point, 0);
    }

    FakeBusyIndicatorServices busy;
    ScratchFolder folder{"editorlist"};
    FakeControlShell shell;
    ListApplication application;
    FakeWindowServices services{400, 300, PointL{0, 0}};
    const RCPtr<LRootWindow> window{new LRootWindow()};
    RCPtr<LControl> main;
    RCPtr<LListBox> list;
    const RCPtr<NotificationRecorder> rowEdits = NotificationRecorder::Make();
    const RCPtr<NotificationRecorder> listEdits = NotificationRecorder::Make();
};

// Searches the fake busy indicator's call log for the exact string "SetStatusText(<text>,
// immediate)"; any other wording or mode does not match.
bool BusyShowed(const EditorListWindow& ui, const std::string& text) {
    for (const std::string& call : ui.busy.calls) {
        if (call == "SetStatusText(" + text + ", immediate)") {
            return true;
        }
    }
    return false;
}

// ---- Combo-box editors ----

TEST(EditableListBoxItemCombo, ChoicesLoadOnTheFirstFocusUnderTheBusyIndicatorWithoutCommitting) {
    EditorListWindow ui(EditorKind::Combo);
    ASSERT_TRUE(ui.list);
    ui.list->AddTextItem(WString(u"kick"));
    // Row 1 holds choices, while row 0 holds plain text.
    ui.list->InsertItem(1, RCPtr<LTaggableObject>(new ChoiceList(u"snare", {u"kick", u"snare", u"hat"})));
    const RCPtr<LComboBox> combo = ui.Editor<LComboBox>(1);
    ASSERT_TRUE(combo);
    EXPECT_TRUE(ui.Row(1)->HasComboEditor());
    // Before any focus the combo holds no items, and the busy indicator has not yet been shown.
    EXPECT_EQ(combo->GetItemCount(), 0) << "the choices wait for the focus";
    EXPECT_FALSE(BusyShowed(ui, "Loading Editable List Item..."));

    // Focusing the row loads the three choices, selects "snare" at index 1 and shows the busy
    // text, all without an edit notification.
    ASSERT_GE(ui.Row(1)->SetFocus(true), 0);
    EXPECT_TRUE(combo->IsDisplayed(false));
    EXPECT_EQ(combo->GetItemCount(), 3);
    EXPECT_EQ(combo->GetSelectedIndex(), 1);
    EXPECT_EQ(combo->GetText(), WString(u"snare"));
    EXPECT_TRUE(BusyShowed(ui, "Loading Editable List Item..."));
    EXPECT_TRUE(ui.listEdits->names.empty()) << "showing the current choice is no edit";
    EXPECT_NE(dynamic_cast<const ChoiceList*>(ui.list->GetItem(1).Get()), nullptr) << "the choices stay the item";
}

TEST(EditableListBoxItemCombo, PickingAChoiceCommitsItsTextIntoTheItem) {
    EditorListWindow ui(EditorKind::Combo);
    ASSERT_TRUE(ui.list);
    ui.list->AddTextItem(WString(u"kick"));
    ui.list->InsertItem(1, RCPtr<LTaggableObject>(new ChoiceList(u"snare", {u"kick", u"snare", u"hat"})));
    ASSERT_GE(ui.Row(1)->SetFocus(true), 0);
    const RCPtr<LComboBox> combo = ui.Editor<LComboBox>(1);
    // Selecting "hat" commits once, to the row and to the list, and the item's text becomes "hat".
    combo->SetSelectedIndex(2);
    EXPECT_EQ(ui.rowEdits->names.size(), 1u);
    EXPECT_EQ(ui.listEdits->names.size(), 1u);
    EXPECT_EQ(ui.ItemText(1), u"hat");
}

// An edit changes the choice the item names and keeps its choices: the editor offers them all again.
TEST(EditableListBoxItemCombo, AnEditKeepsTheItemsChoices) {
    EditorListWindow ui(EditorKind::Combo);
    ASSERT_TRUE(ui.list);
    ui.list->AddTextItem(WString(u"kick"));
    const RCPtr<LTaggableObject> choices(new ChoiceList(u"snare", {u"kick", u"snare", u"hat"}));
    ui.list->InsertItem(1, choices);
    ASSERT_GE(ui.Row(1)->SetFocus(true), 0);
    ui.Editor<LComboBox>(1)->SetSelectedIndex(2);
    // The committed choice changes the item's text but not the item itself: the same ChoiceList
    // object stays in the list.
    EXPECT_EQ(ui.list->GetItem(1).Get(), choices.Get()) << "the choices stay the item";
    EXPECT_EQ(ui.ItemText(1), u"hat");
    // Focusing the list closes the row's editor, so the next row focus loads the choices again,
    // now with "hat" at index 2 selected.
    ui.list->SetFocus(true);
    ASSERT_GE(ui.Row(1)->SetFocus(true), 0);
    const RCPtr<LComboBox> combo = ui.Editor<LComboBox>(1);
    EXPECT_EQ(combo->GetItemCount(), 3);
    EXPECT_EQ(combo->GetSelectedIndex(), 2);
    combo->SetSelectedIndex(0);
    EXPECT_EQ(ui.ItemText(1), u"kick");
    EXPECT_EQ(ui.listEdits->names.size(), 2u);
}

TEST(EditableListBoxItemCombo, APlainItemShowsItsTextOverAnEmptyList) {
    EditorListWindow ui(EditorKind::Combo);
    ASSERT_TRUE(ui.list);
    ui.list->AddTextItem(WString(u"kick"));
    ui.list->InsertItem(1, RCPtr<LTaggableObject>(new ChoiceList(u"snare", {u"kick", u"snare"})));
    ASSERT_GE(ui.Row(1)->SetFocus(true), 0);
    ASSERT_EQ(ui.Editor<LComboBox>(1)->GetItemCount(), 2);
    ui.list->SetFocus(true);

    // The row gets a plain text item: its choices go, the text shows, and nothing is committed.
    ui.list->SetItem(1, MakeStringItem(WString(u"ride")));
    const RCPtr<LComboBox> combo = ui.Editor<LComboBox>(1);
    EXPECT_EQ(combo->GetItemCount(), 0);
    EXPECT_EQ(combo->GetSelectedIndex(), -1);
    EXPECT_EQ(combo->GetText(), WString(u"ride"));
    EXPECT_TRUE(ui.listEdits->names.empty());
}

TEST(EditableListBoxItemCombo, EscapeClosesWithoutCommitting) {
    EditorListWindow ui(EditorKind::Combo);
    ASSERT_TRUE(ui.list);
    ui.list->AddTextItem(WString(u"kick"));
    ui.list->InsertItem(1, RCPtr<LTaggableObject>(new ChoiceList(u"snare", {u"kick", u"snare"})));
    ASSERT_GE(ui.Row(1)->SetFocus(true), 0);
    const RCPtr<LComboBox> combo = ui.Editor<LComboBox>(1);
    ASSERT_TRUE(combo->HasOrContainsFocus());
    // Escape closes the combo and gives the focus back to the row, with no edit notification.
    ui.Key(0x1B);
    EXPECT_FALSE(combo->IsDisplayed(false));
    EXPECT_TRUE(ui.Row(1)->HasFocus());
    EXPECT_TRUE(ui.listEdits->names.empty());
}

// ---- Numeric up-down editors ----

Json RowParams(const char* increment = "0.5") {
    // Only the LIST_ITEM_ parameters reach the editor: it takes 2 decimal places, a step of 0.5
    // and the range 0 to 10, while the unprefixed DECIMAL_PLACES of 5 is not applied to it.
    return Json::array({{{"id", "LIST_ITEM_DECIMAL_PLACES"}, {"type", "integer"}, {"value", "2"}},
                        {{"id", "LIST_ITEM_INCREMENT"}, {"type", "real"}, {"value", increment}},
                        {{"id", "LIST_ITEM_RANGE_MIN"}, {"type", "real"}, {"value", "0"}},
                        {{"id", "LIST_ITEM_RANGE_MAX"}, {"type", "real"}, {"value", "10"}},
                        {{"id", "DECIMAL_PLACES"}, {"type", "integer"}, {"value", "5"}}});
}

TEST(EditableListBoxItemUpDown, TheEditorTakesTheListsRowParametersAndLoadsWithoutCommitting) {
    EditorListWindow ui(EditorKind::UpDown, RowParams());
    ASSERT_TRUE(ui.list);
    ui.list->AddTextItem(WString(u"1"));
    ui.list->AddTextItem(WString(u"2.6"));
    const RCPtr<LNumericUpDown> upDown = ui.Editor<LNumericUpDown>(1);
    ASSERT_TRUE(upDown);
    EXPECT_EQ(upDown->GetDecimalPlaces(), 2) << "only the prefixed parameters reach the editor";
    EXPECT_EQ(upDown->step, 0.5);
    EXPECT_EQ(upDown->GetRangeMinimum(), 0.0);
    EXPECT_EQ(upDown->GetRangeMaximum(), 10.0);
    // The item text "2.6" loads as the value 2.6 and shows as "2.60" with two decimal places,
    // without any commit.
    EXPECT_DOUBLE_EQ(upDown->NormalizedToRealValue(upDown->GetValue()), 2.6);
    EXPECT_EQ(upDown->GetTextBox()->GetText(), WString(u"2.60"));
    EXPECT_TRUE(ui.listEdits->names.empty());
}

TEST(EditableListBoxItemUpDown, ACommittedValueIsAWholeNumber) {
    EditorListWindow ui(EditorKind::UpDown, RowParams());
    ASSERT_TRUE(ui.list);
    ui.list->AddTextItem(WString(u"1"));
    ui.list->AddTextItem(WString(u"1"));
    ASSERT_GE(ui.Row(1)->SetFocus(true), 0);
    const RCPtr<LNumericUpDown> upDown = ui.Editor<LNumericUpDown>(1);
    // Setting 2.6 commits once, and the item receives the whole number "3" even though the editor
    // shows two decimal places.
    upDown->SetRealValue(2.6);
    EXPECT_EQ(ui.listEdits->names.size(), 1u);
    EXPECT_EQ(ui.ItemText(1), u"3");
}

TEST(EditableListBoxItemUpDown, TheArrowsStepWithinTheRangeAndEachStepCommits) {
    EditorListWindow ui(EditorKind::UpDown, RowParams("1"));
    ASSERT_TRUE(ui.list);
    ui.list->AddTextItem(WString(u"1"));
    ui.list->AddTextItem(WString(u"8"));
    ASSERT_GE(ui.Row(1)->SetFocus(true), 0);
    const RCPtr<LNumericUpDown> upDown = ui.Editor<LNumericUpDown>(1);
    ASSERT_TRUE(upDown->IsDisplayed(false));
    // The up arrow of row 1: the list at (10, 10), the arrow at (150, 0) of the row, 16 by 7.
    const PointL upArrow{10 + 158, 10 + 14 + 3};
    // With a step of 1 the value goes from 8 to 9 to 10; the third and fourth presses are at the
    // maximum and change nothing, which gives two commits.
    for (int press = 0; press < 4; ++press) {
        ui.Press(upArrow);
        ui.Release(upArrow);
    }
    EXPECT_EQ(upDown->NormalizedToRealValue(upDown->GetValue()), 10.0);
    EXPECT_EQ(ui.ItemText(1), u"10");
    EXPECT_EQ(ui.listEdits->names.size(), 2u) << "9 and 10; the presses at the limit change nothing";
}

TEST(EditableListBoxItemUpDown, EscapeClosesWithoutCommittingATypedNumber) {
    EditorListWindow ui(EditorKind::UpDown, RowParams());
    ASSERT_TRUE(ui.list);
    ui.list->AddTextItem(WString(u"1"));
    ui.list->AddTextItem(WString(u"4"));
    ASSERT_GE(ui.Row(1)->SetFocus(true), 0);
    const RCPtr<LNumericUpDown> upDown = ui.Editor<LNumericUpDown>(1);
    ASSERT_TRUE(upDown->GetTextBox()->HasFocus());
    // The typed "7" only replaces the text box's text; Escape then drops it, and the item keeps
    // "4".
    upDown->GetTextBox()->SetText(WString(u"7"), false);
    ui.Key(0x1B);
    EXPECT_FALSE(upDown->IsDisplayed(false));
    EXPECT_TRUE(ui.listEdits->names.empty());
    EXPECT_EQ(ui.ItemText(1), u"4");
}

}  // namespace
}  // namespace Orvo::Testing

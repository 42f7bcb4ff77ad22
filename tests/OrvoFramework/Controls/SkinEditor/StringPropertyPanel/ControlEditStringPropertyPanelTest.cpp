// LControlEditStringPropertyPanel in its three modes, made from the editor's own skin: what each load
// lists and selects, the language box, the children list's reloads, and the edits made in the list.
#include "Controls/SkinEditor/ControlEditStringPropertyPanel.h"

#include <gtest/gtest.h>

#include "ControlBase/ControlNotifications.h"
#include "Controls/Button.h"
#include "Controls/CheckedComboBox.h"
#include "Controls/CheckedListBox.h"
#include "Controls/ListBoxItem.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/NumericUpDown.h"
#include "Controls/TextBox.h"
#include "StringPanelFixtures.h"
#include "StringPanelHarness.h"
#include "support/ControlKit.h"

namespace Orvo::Testing {
namespace {

using Panel = LControlEditStringPropertyPanel;
using Texts = std::vector<std::string>;

// Helpers for reading the language box and the edit and remove buttons, for replacing the running
// application's languages, and for sending the list's cell edits.
class StringPanelTest : public StringPanelHarness {
protected:
    RCPtr<LCheckedComboBox> Languages(const Panel& panel) const {
        return Child<LCheckedComboBox>(panel, u"checkedComboBoxLanguage");
    }
    // Display names of every language item, in the box's order.
    static std::vector<std::string> LanguageNames(const LCheckedComboBox& box) {
        std::vector<std::string> names;
        for (int32_t n = 0; n < box.GetItemCount(); ++n) {
            names.emplace_back(box.GetItem(n)->ToString().ToUTF8().View());
        }
        return names;
    }
    // Names of the items whose check boxes are checked, in the box's order.
    static std::vector<std::string> CheckedNames(const LCheckedComboBox& box) {
        std::vector<std::string> names;
        for (int32_t n = 0; n < box.GetItemCount(); ++n) {
            if (box.GetCheckedListBox()->IsItemChecked(n)) {
                names.emplace_back(box.GetItem(n)->ToString().ToUTF8().View());
            }
        }
        return names;
    }
    // True only when both named buttons are enabled.
    static bool CanEditAndRemove(const Panel& panel, const char16_t* edit, const char16_t* remove) {
        return Child<LButton>(panel, edit)->IsEnabled(false) && Child<LButton>(panel, remove)->IsEnabled(false);
    }
    // The running application (the factory's descriptor) in these languages, the first the default.
    void SetRunningLanguages(const std::vector<unsigned long>& languages) {
        // Replaces the locales of the factory's application descriptor, which is where the
        // control-strings panel takes its language list from. The list must not be empty, because
        // front() is read for the default.
        const RCPtr<LApplicationDescriptor> running = factory->GetApplicationDescriptor();
        running->GetLocales().RemoveAll();
        for (unsigned long language : languages) {
            running->GetLocales().Add(language);
        }
        running->SetLanguages(static_cast<int32_t>(languages.front()), 9);
    }
    // The user edits a cell: the column's item changes and the table reports the edit of that row.
    static void EditCell(LMultiColumnListBox& table, int32_t column, int32_t row, const char* text) {
        // The item is replaced first, so when the panel handles the edit notification the cell
        // already holds the new text. The notification carries the edited (column, row) as an
        // IndexPair.
        table.GetColumnListBox(column)->SetItem(row, MakeStringItem(W(text)));
        table.Distribute(LNotification::Create(
            NID_ITEM_EDITED,
            ConstRCPtr<LRefCountedObject>(RCPtr<LMultiColumnListBox::IndexPair>(new LMultiColumnListBox::IndexPair(column, row)))));
    }
};

TEST_F(StringPanelTest, EachPanelTakesTheModeItsChildrenNameAndItsDefaultHeaders) {
    const struct {
        const char16_t* name;
        Panel::Mode mode;
        const char16_t* left;
        const char16_t* right;
    } kCases[] = {
        {u"createParams", Panel::MODE_CREATE_PARAMS, u"CREATE PARAM ID", u"VALUE"},
        {u"strings", Panel::MODE_STRING_TABLE, u"STRING ID", u"VALUE"},
        {u"appStrings", Panel::MODE_STRING_TABLE, u"STRING ID", u"VALUE"},
        {u"children", Panel::MODE_CHILDREN, u"CHILD CLASS", u"CHILD NAME"},
    };
    // The string-table mode covers two panel names, "strings" and "appStrings"; both show the same
    // headers.
    for (const auto& each : kCases) {
        // Labels any failure with the panel name it came from.
        SCOPED_TRACE(std::string(WString(each.name).ToUTF8().View()));
        const RCPtr<Panel> panel = OpenPanel(each.name);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->GetMode(), each.mode);
        const RCPtr<LMultiColumnListBox> table = Table(*panel);
        ASSERT_TRUE(table);
        // The header buttons sit inside the list itself, not on the panel.
        EXPECT_EQ(Child<LButton>(*table, u"buttonColumnHeader1")->GetText(), WString(each.left));
        EXPECT_EQ(Child<LButton>(*table, u"buttonColumnHeader2")->GetText(), WString(each.right));
    }
}

// The create-parameter add button decides, even beside a string-table add button.
TEST_F(StringPanelTest, APanelWithBothAddButtonsEditsCreateParameters) {
    // Both descriptors are taken from the editor's own skin, along the path of children below
    // dialogControlEditor.
    const RCPtr<LControlDescriptor> createParams = Find(
        {u"dialogControlEditor", u"tabControl", u"pageHolder", u"class", u"createParamsEditPanel"});
    const RCPtr<LControlDescriptor> strings =
        Find({u"dialogControlEditor", u"tabControl", u"pageHolder", u"class", u"strings"});
    ASSERT_TRUE(createParams && strings);
    // The clone gets a fresh skin, so copying children into it leaves the create-parameter panel's
    // own skin untouched.
    const RCPtr<LControlDescriptor> both = createParams->Clone(WString(u"both"));
    both->SetSkin(LSkinDescriptor::Create(WString(u"Both"), createParams->GetClassName(), WString(), WString(),
                                          WString()));
    const LSkinDescriptor::SubControlList& own = *createParams->GetSkin()->GetSubControls();
    // Copies every child of the create-parameter panel, then adds the string table's add button as
    // well.
    for (int32_t i = 0; i < own.GetCount(); ++i) {
        both->InsertSubControlCopy(own[static_cast<uint32_t>(i)]);
    }
    const LSkinDescriptor::SubControlList& other = *strings->GetSkin()->GetSubControls();
    both->InsertSubControlCopy(other[static_cast<uint32_t>(strings->GetSkin()->FindSubControl(WString(u"buttonAddStringTableEntry")))]);
    // The panel is placed under the host so that OpenPanel can find it by name.
    ASSERT_GE(host->InsertSubControlCopy(both), 0);

    const RCPtr<Panel> panel = OpenPanel(u"both");
    ASSERT_TRUE(panel);
    // Even with a string-table add button present, the panel takes create-parameter mode, and a
    // load in that mode succeeds.
    EXPECT_EQ(panel->GetMode(), Panel::MODE_CREATE_PARAMS);
    EXPECT_EQ(panel->LoadCreateParams(MakeParams({{"ID", {"1", 1}}})), S_OK);
}

TEST_F(StringPanelTest, APanelWithoutItsListFailsToInitialize) {
    // A panel with no parent and no children has no list, so Initialize returns E_FAIL.
    const RCPtr<Panel> bare(new Panel(nullptr, WString(u"bare")));
    EXPECT_EQ(bare->Initialize(), E_FAIL);
}

TEST_F(StringPanelTest, LoadsRefuseNullAndTheOtherModesTables) {
    const RCPtr<Panel> strings = OpenPanel(u"strings");
    const RCPtr<Panel> params = OpenPanel(u"createParams");
    const RCPtr<Panel> children = OpenPanel(u"children");
    ASSERT_TRUE(strings && params && children);
    ASSERT_EQ(strings->LoadStringTable(MakeTable({{"KEY", "", {{9, "text"}}}})), S_OK);
    const Texts before = Rows(*Table(*strings));

    // A load meant for another mode returns E_FAIL; the rows already loaded into "strings" stay as
    // they were.
    EXPECT_EQ(strings->LoadChildControls(MakeParent({{"Framework.Button", "ok", 1}})), E_FAIL);
    EXPECT_EQ(strings->LoadCreateParams(MakeParams({{"ID", {"1", 1}}})), E_FAIL);
    EXPECT_EQ(params->LoadStringTable(MakeTable({})), E_FAIL);
    EXPECT_EQ(children->LoadCreateParams(MakeParams({})), E_FAIL);
    EXPECT_EQ(Rows(*Table(*strings)), before);

    // Null input returns E_INVALIDARG in every mode.
    EXPECT_EQ(strings->LoadStringTable(nullptr), E_INVALIDARG);
    EXPECT_EQ(strings->LoadAppStringTable(nullptr, AppSkinName()), E_INVALIDARG);
    EXPECT_EQ(params->LoadCreateParams(nullptr), E_INVALIDARG);
    EXPECT_EQ(children->LoadChildControls(nullptr), E_INVALIDARG);
    const RCPtr<LApplicationDescriptor> application = MakeApplication(MakeTable({}), {9});
    // A skin name the application has no skin for, unlike the "Main" used elsewhere, is also
    // refused with E_INVALIDARG.
    EXPECT_EQ(strings->LoadAppStringTable(application, AppSkinName(WString(u"Other"), StringArray())), E_INVALIDARG);
    EXPECT_EQ(Rows(*Table(*strings)), before);
}

TEST_F(StringPanelTest, CreateParametersAreListedInCodeUnitOrderWithTheirTypes) {
    const RCPtr<Panel> panel = OpenPanel(u"createParams");
    ASSERT_TRUE(panel);
    // An empty table loads fine, but with no row to select, edit and remove stay disabled.
    EXPECT_EQ(panel->LoadCreateParams(MakeParams({})), S_OK);
    EXPECT_FALSE(CanEditAndRemove(*panel, u"buttonEditCreateParam", u"buttonRemoveCreateParam"));

    ASSERT_EQ(panel->LoadCreateParams(MakeParams({{"b", {"2.5", 2}}, {"A", {"True", 0}}, {"a", {"text", 3}}})), S_OK);
    const RCPtr<LMultiColumnListBox> table = Table(*panel);
    // Sorting is by code unit: "A" (0x41) comes before "a" (0x61), which comes before "b" (0x62),
    // regardless of the order given.
    EXPECT_EQ(Rows(*table), (Texts{"A|True", "a|text", "b|2.5"}));
    // GetItem takes column then row, as GetItemText(1, 1) does below. Column 1 row 2 is b's value;
    // its item is a pair whose second half names the type, "Real" for b's type 2.
    const auto* value = dynamic_cast<const LPair<WString, WString>*>(table->GetItem(1, 2).Get());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->second, WString(u"Real"));
    // After a load the first row is selected, so edit and remove are enabled.
    EXPECT_EQ(table->GetSelectedIndex(), 0);
    EXPECT_TRUE(CanEditAndRemove(*panel, u"buttonEditCreateParam", u"buttonRemoveCreateParam"));

    // The user clears the selection.
    table->GetColumnListBox(0)->ClearSelection();
    // Clears the selection and then sends the change notification, as the list itself would, so
    // the panel updates its buttons.
    table->GetColumnListBox(0)->Distribute(LNotification::Create(NID_SELECTION_CHANGE));
    EXPECT_FALSE(CanEditAndRemove(*panel, u"buttonEditCreateParam", u"buttonRemoveCreateParam"));
}

TEST_F(StringPanelTest, ControlStringsOfferOnlyTheRunningApplicationsLanguagesReadOnly) {
    // The running application offers languages 9 and 7, with 9 as the default.
    SetRunningLanguages({9, 7});
    const RCPtr<Panel> panel = OpenPanel(u"strings");
    ASSERT_TRUE(panel);
    const RCPtr<LStringTable> table =
        MakeTable({{"GREETING", "", {{9, "Hello"}, {7, "Hallo"}}}, {"NAME", "", {{9, "Name"}}}});
    ASSERT_EQ(panel->LoadStringTable(table), S_OK);

    const RCPtr<LCheckedComboBox> languages = Languages(*panel);
    EXPECT_EQ(LanguageNames(*languages), (std::vector<std::string>{"English", "German"}));
    EXPECT_EQ(CheckedNames(*languages), (std::vector<std::string>{"English", "German"}));
    // In control-strings mode the checks only show the application's languages; they cannot be
    // changed.
    EXPECT_TRUE(languages->GetCheckedListBox()->AreCheckBoxesReadOnly());
    EXPECT_TRUE(languages->GetCheckBox()->readOnly);
    EXPECT_EQ(languages->GetSelectedIndex(), 0);
    EXPECT_EQ(Rows(*Table(*panel)), (Texts{"GREETING|Hello", "NAME|Name"}));
    EXPECT_TRUE(CanEditAndRemove(*panel, u"buttonEditStringTableEntry", u"buttonRemoveStringTableEntry"));

    // German, with English where a key has no German text.
    languages->SetSelectedIndex(1);
    EXPECT_EQ(Rows(*Table(*panel)), (Texts{"GREETING|Hallo", "NAME|Name"}));
    // Choosing a language writes it into the table as primary language, with 9 kept as secondary.
    EXPECT_EQ(table->primaryLanguage, 7);
    EXPECT_EQ(table->secondaryLanguage, 9);
}

// The box opens on the application's default language, wherever that stands in its list.
TEST_F(StringPanelTest, TheDefaultLanguageIsShownFirst) {
    // Default 0x12 is listed third of three, while its items come in name order.
    SetRunningLanguages({0x12, 9, 7});
    const RCPtr<Panel> strings = OpenPanel(u"strings");
    ASSERT_TRUE(strings);
    ASSERT_EQ(strings->LoadStringTable(MakeTable({{"KEY", "", {{9, "Key"}, {0x12, "Korean key"}}}})), S_OK);
    const RCPtr<LCheckedComboBox> languages = Languages(*strings);
    EXPECT_EQ(LanguageNames(*languages), (std::vector<std::string>{"English", "German", "Korean"}));
    // The selection opens on the default language's item, index 2, and the rows show that
    // language's texts.
    EXPECT_EQ(languages->GetSelectedIndex(), 2);
    EXPECT_EQ(Rows(*Table(*strings)), (Texts{"KEY|Korean key"}));

    const RCPtr<Panel> appStrings = OpenPanel(u"appStrings");
    ASSERT_TRUE(appStrings);
    // The application's first language, 7, is its default.
    const RCPtr<LApplicationDescriptor> application = MakeApplication(MakeTable({}), {7, 9});
    ASSERT_EQ(appStrings->LoadAppStringTable(application, AppSkinName(WString(u"Main"), StringArray())), S_OK);
    // The application-strings box offers a fixed list of 15 languages, and opens on German, the
    // application's default.
    EXPECT_EQ(Languages(*appStrings)->GetItemCount(), 15);
    EXPECT_EQ(LanguageNames(*Languages(*appStrings))[static_cast<size_t>(Languages(*appStrings)->GetSelectedIndex())],
              "German");
}

TEST_F(StringPanelTest, CheckedLanguagesBecomeTheApplicationsLanguages) {
    const RCPtr<Panel> panel = OpenPanel(u"appStrings");
    ASSERT_TRUE(panel);
    const RCPtr<LApplicationDescriptor> application = MakeApplication(MakeTable({{"KEY", "", {{9, "Key"}}}}), {9, 7});
    ASSERT_EQ(panel->LoadAppStringTable(application, AppSkinName(WString(u"Main"), StringArray())), S_OK);
    const RCPtr<LCheckedComboBox> languages = Languages(*panel);
    EXPECT_EQ(CheckedNames(*languages), (std::vector<std::string>{"English", "German"}));
    // In application-strings mode the checks are editable.
    EXPECT_FALSE(languages->GetCheckedListBox()->AreCheckBoxesReadOnly());
    EXPECT_EQ(Rows(*Table(*panel)), (Texts{"KEY|Key"}));

    // Sets exactly the listed items as checked, sends the check-change notification, and returns
    // the application's locales as they are now stored.
    const auto userChecks = [&](std::initializer_list<int32_t> checked) {
        for (int32_t n = 0; n < languages->GetItemCount(); ++n) {
            languages->SetItemChecked(n, std::find(checked.begin(), checked.end(), n) != checked.end());
        }
        languages->Distribute(LNotification::Create(NID_ITEM_CHECK_CHANGE));
        std::vector<unsigned long> stored;
        for (int32_t i = 0; i < application->GetLocales().GetCount(); ++i) {
            stored.push_back(application->GetLocales().GetAt(static_cast<uint32_t>(i)));
        }
        return stored;
    };
    // Checking items 0 and 1 stores 0x0C and then 9, in that order.
    EXPECT_EQ(userChecks({0, 1}), (std::vector<unsigned long>{0x0C, 9}));
    // With nothing checked, the application still ends up holding language 9.
    EXPECT_EQ(userChecks({}), (std::vector<unsigned long>{9}));
}

TEST_F(StringPanelTest, ChildrenAreListedWithTheirOrders) {
    const RCPtr<Panel> panel = OpenPanel(u"children");
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->LoadChildControls(MakeParent({{"Framework.Button", "ok", 2}, {"Framework.Label", "title", 1}})),
              S_OK);
    // Children are listed by order, so "title" (1) comes before "ok" (2), even though "ok" was
    // given first.
    EXPECT_EQ(Rows(*Table(*panel)), (Texts{"Framework.Label|title|1|1|1", "Framework.Button|ok|2|2|2"}));
    EXPECT_EQ(Table(*panel)->GetSelectedIndex(), 0);
    EXPECT_TRUE(CanEditAndRemove(*panel, u"buttonEditChild", u"buttonRemoveChild"));

    // Reloading with no children empties the list and disables edit and remove.
    ASSERT_EQ(panel->LoadChildControls(MakeParent({})), S_OK);
    EXPECT_TRUE(Rows(*Table(*panel)).empty());
    EXPECT_FALSE(CanEditAndRemove(*panel, u"buttonEditChild", u"buttonRemoveChild"));
}

TEST_F(StringPanelTest, AChildReloadKeepsTheSelectedChildAndTheUsersSort) {
    const RCPtr<Panel> panel = OpenPanel(u"children");
    ASSERT_TRUE(panel);
    const RCPtr<LControlDescriptor> parent = MakeParent(
        {{"Framework.Button", "c", 1}, {"Framework.Button", "a", 2}, {"Framework.Button", "b", 3}});
    ASSERT_EQ(panel->LoadChildControls(parent), S_OK);
    const RCPtr<LMultiColumnListBox> table = Table(*panel);
    // The user sorts by name twice (ascending, then descending) and picks "b".
    table->PerformSort(1);
    table->PerformSort(1);
    table->SelectItemRange(1, -1, true);
    ASSERT_EQ(table->GetItemText(1, 1), WString(u"b"));

    // "b" moves to the front of the skin's order; the list stays sorted by name, descending.
    parent->SetSubControlOrders(WString(u"b"), 0, 0, 0);
    ASSERT_EQ(panel->LoadChildControls(parent), S_OK);
    // The user's descending name sort survives the reload, and "b" now shows orders 0|0|0.
    EXPECT_EQ(Rows(*table), (Texts{"Framework.Button|c|1|1|1", "Framework.Button|b|0|0|0", "Framework.Button|a|2|2|2"}));
    // The selection stays on "b".
    EXPECT_EQ(table->GetSelectedIndex(), 1);
}

TEST_F(StringPanelTest, AGoneChildLeavesTheSelectionOnItsRowOrTheLastRow) {
    const RCPtr<Panel> panel = OpenPanel(u"children");
    ASSERT_TRUE(panel);
    const RCPtr<LControlDescriptor> parent = MakeParent(
        {{"Framework.Button", "a", 1}, {"Framework.Button", "b", 2}, {"Framework.Button", "c", 3}});
    ASSERT_EQ(panel->LoadChildControls(parent), S_OK);
    const RCPtr<LMultiColumnListBox> table = Table(*panel);

    // Selects the last row, "c", then removes that child from the parent and reloads.
    table->SelectItemRange(2, -1, true);
    parent->RemoveSubControlAt(2, nullptr);
    ASSERT_EQ(panel->LoadChildControls(parent), S_OK);
    // The selected row is gone, so the selection falls to the new last row, index 1.
    EXPECT_EQ(table->GetSelectedIndex(), 1);

    // Selecting "a" and removing it leaves the selection at index 0, which now holds "b".
    table->SelectItemRange(0, -1, true);
    parent->RemoveSubControlAt(0, nullptr);
    ASSERT_EQ(panel->LoadChildControls(parent), S_OK);
    EXPECT_EQ(table->GetSelectedIndex(), 0);
    EXPECT_EQ(table->GetItemText(1, 0), WString(u"b"));
}

TEST_F(StringPanelTest, EditedOrderCellsAreStoredInTheChildAndAnnounced) {
    const RCPtr<Panel> panel = OpenPanel(u"children");
    ASSERT_TRUE(panel);
    const RCPtr<LControlDescriptor> parent = MakeParent({{"Framework.Button", "ok", 1}});
    ASSERT_EQ(panel->LoadChildControls(parent), S_OK);
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(panel), NID_VALUE_CHANGE);
    const RCPtr<LControlDescriptor> child = (*parent->GetSkin()->GetSubControls())[0];

    const struct {
        const char* text;
        int32_t stored;
    } kCases[] = {{"-5", -5}, {"12", 12}, {"x", 0}, {"7up", 7}};
    int announced = 0;
    for (const auto& each : kCases) {
        SCOPED_TRACE(each.text);
        // Column 3 holds the tab stop: each edit changes tabStop while lOrder stays at 1.
        EditCell(*Table(*panel), 3, 0, each.text);
        EXPECT_EQ(child->GetLayout()->tabStop, each.stored);
        EXPECT_EQ(child->GetLayout()->lOrder, 1);
        // Every edit is announced, one announcement each.
        EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE), ++announced);
    }
    // Unsubscribes the recorder before the test's objects go away.
    recorder->UnregisterAllNotifications();
}

// The children panel's menu comes from its "CONTEXT_MENU" entries; a right-click picks the row it hit.
TEST_F(StringPanelTest, ARightClickSelectsItsRowUnderTheChildrenMenu) {
    const RCPtr<Panel> panel = OpenPanel(u"children");
    ASSERT_TRUE(panel);
    // The menu has one entry, and its notification is NID_MENU_GOTO_CHILD.
    const ConstRCPtr<LMenuDescriptor>& menu = panel->GetMenuDescriptor();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.GetCount(), 1);
    EXPECT_EQ(menu->items[0]->notificationName, WString(u"NID_MENU_GOTO_CHILD"));

    ASSERT_EQ(panel->LoadChildControls(MakeParent({{"Framework.Button", "a", 1}, {"Framework.Button", "b", 2}})), S_OK);
    const RCPtr<LMultiColumnListBox> table = Table(*panel);
    // Right-clicks at column 0, row 1; the panel selects that row and only that row.
    table->Distribute(LNotification::Create(
        NID_ITEM_RIGHT_CLICK,
        ConstRCPtr<LRefCountedObject>(RCPtr<LMultiColumnListBox::IndexPair>(new LMultiColumnListBox::IndexPair(0, 1)))));
    EXPECT_EQ(table->GetSelectedIndex(), 1);
    EXPECT_EQ(table->GetSelectedIndices().GetCount(), 1);
}

// A row of an order column whose editor is a numeric box, as a skin with editable orders makes it.
class NumericRow {
public:
    // Builds a numeric box, with its text box and up and down buttons, as the editor of a row that
    // has no parent, then initializes the box and completes the row.
    NumericRow() {
        box = RCPtr<LNumericUpDown>(new LNumericUpDown(row, WString(u"editable")));
        RCPtr<LTextBox>(new LTextBox(RCPtr<LControl>(box), WString(u"textBox")));
        RCPtr<LButton>(new LButton(RCPtr<LControl>(box), WString(u"buttonUp")));
        RCPtr<LButton>(new LButton(RCPtr<LControl>(box), WString(u"buttonDown")));
        box->Initialize();
        row->InitializeComplete();
    }
    // Drops the box first, then releases the row's internal references.
    ~NumericRow() {
        box = nullptr;
        row->ReleaseInternalReferences();
    }
    NumericRow(const NumericRow&) = delete;
    NumericRow& operator=(const NumericRow&) = delete;

    // The real values at normalized 0 and 1 are the box's range ends.
    double Minimum() const { return box->NormalizedToRealValue(0.0); }
    double Maximum() const { return box->NormalizedToRealValue(1.0); }
    // True if either button auto-repeats; freshly made boxes do, as the precondition in the test
    // shows.
    bool Repeats() const { return box->GetButtonUp()->autoRepeat || box->GetButtonDown()->autoRepeat; }

    const RCPtr<LListBoxItem> row{new LListBoxItem(nullptr, WString(u"row"))};
    RCPtr<LNumericUpDown> box;
};

TEST_F(StringPanelTest, TheOrderEditorsTakeTheirRangesAndDoNotRepeat) {
    const RCPtr<Panel> panel = OpenPanel(u"children");
    ASSERT_TRUE(panel);
    const struct {
        int32_t column;
        double minimum;
    } kCases[] = {{2, 0.0}, {3, -999.0}, {4, -999.0}};
    for (const auto& each : kCases) {
        SCOPED_TRACE(each.column);
        NumericRow made;
        ASSERT_TRUE(made.row->GetEditor());
        ASSERT_TRUE(made.Repeats());
        // Announces the new editor to the column's list box as it is created; the panel then sets
        // the range and turns off auto-repeat.
        Table(*panel)->GetColumnListBox(each.column)->Distribute(
            LNotification::Create(NID_ITEM_CONTROL_CREATED, ConstRCPtr<LRefCountedObject>(made.row)));
        EXPECT_EQ(made.Minimum(), each.minimum);
        EXPECT_EQ(made.Maximum(), 999.0);
        EXPECT_FALSE(made.Repeats());
    }
}

TEST_F(StringPanelTest, AnEditInAStringListIsAnnouncedOnly) {
    const RCPtr<Panel> panel = OpenPanel(u"createParams");
    ASSERT_TRUE(panel);
    // A create-parameter list with a single row, "ID".
    ASSERT_EQ(panel->LoadCreateParams(MakeParams({{"ID", {"1", 1}}})), S_OK);
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(panel), NID_VALUE_CHANGE);
    // Edits the value cell of row 0; the only thing checked is that the panel announces the edit
    // once.
    EditCell(*Table(*panel), 1, 0, "2");
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE), 1);
    recorder->UnregisterAllNotifications();
}

}  // namespace
}  // namespace Orvo::Testing

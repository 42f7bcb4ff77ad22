// The multi-column list box: rows kept in step across the columns (insertion, removal, replacement),
// the selection of one column mirrored into the others, the columns scrolling together with the box, and
// the columns' item notifications passed on with the column index.
#include <gtest/gtest.h>

#include "Application/ControlRegistrations.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/Button.h"
#include "Controls/CheckedListBox.h"
#include "Controls/CheckedListBoxItem.h"
#include "Controls/MultiColumnListBox.h"
#include "OrvoFramework/Controls/ListBoxFixture.h"

namespace Orvo::Testing {
namespace {

// The list box tests' skin with a two-column table "table" at (10, 10) in place of the list: columns of
// 100 by 140 pixels side by side (ten rows of 14 each), the box's vertical test bar 16 wide at its right.
// With headers: header buttons 100 by 14 above the columns, which then start 14 pixels lower, and a
// stray column "listboxNoScroll4" after the gap where a third would be.
// With checked: column 1 is a checked list box whose rows carry their "checkBox".
Json TableSkin(bool headers, bool checked = false) {
    using namespace ListBoxKit;
    // Starts from the list box tests' skin and copies the list class at controls[1] as the column
    // class, keeping only its "templateItem" sub-controls so a column has rows and no parts of its
    // own.
    Json document = ListBoxSkin({});
    Json& controls = document["controls"];
    Json column = controls[1];
    column["class"] = "Framework.listboxNoScroll";
    Json rows = Json::array();
    for (const Json& child : column["subControls"]) {
        if (child["name"] == "templateItem") {
            rows.push_back(child);
        }
    }
    column["subControls"] = rows;
    controls.push_back(column);
    // The checked column class is a copy of the plain one whose rows are
    // "Framework.CheckedListBoxItem"; only the first column of the table is switched to it further
    // down.
    if (checked) {
        Json checkedColumn = column;
        checkedColumn["class"] = "Framework.CheckedListBox";
        for (Json& child : checkedColumn["subControls"]) {
            child["class"] = "Framework.CheckedListBoxItem";
        }
        controls.push_back(checkedColumn);
        // The checked row's own skin gives one "rowLook" per list box item look, so every look
        // index the row asks for resolves, and it adds a 14 by 14 "checkBox" button at the row's
        // top-left.
        Json row = {{"class", "Framework.CheckedListBoxItem"}, {"skin", "Default"}, {"lookList", Json::array()}};
        for (int i = 0; i < LListBoxItem::LB_ITEM_LOOK_COUNT; ++i) {
            row["lookList"].push_back("rowLook");
        }
        row["subControls"] = Json::array({{{"name", "checkBox"}, {"class", "Framework.Button"}, {"skin", "Default"},
                                           {"layout", Layout(Axis("client", 0, "self", 0, 14), Axis("client", 0, "self", 0, 14))}}});
        controls.push_back(row);
    }
    // The header buttons and the checked rows' "checkBox" both need a "Framework.Button" skin, so
    // it is added whenever either is in use.
    if (checked || headers) {
        Json button = {{"class", "Framework.Button"}, {"skin", "Default"}, {"lookList", Json::array()}};
        for (int i = 0; i < LListBoxItem::LB_ITEM_LOOK_COUNT; ++i) {
            button["lookList"].push_back("rowLook");
        }
        controls.push_back(button);
    }
    // Column n sits 100 * (n - 1) across the table's client: column 1 at x 0 and column 2 at x
    // 100, each 100 wide and 140 high, and 14 lower when headers take the top row.
    Json columns = Json::array();
    for (int n = 1; n <= 2; ++n) {
        columns.push_back({{"name", "listboxNoScroll" + std::to_string(n)}, {"class", "Framework.listboxNoScroll"},
                           {"skin", "Default"},
                           {"layout", Layout(Axis("client", 100 * (n - 1), "self", 0, 100),
                                             Axis("client", headers ? 14 : 0, "self", 0, 140))}});
    }
    // Only the first column becomes a checked list box, so GetColumnListBox(0) is the one that can
    // be cast to LCheckedListBox.
    if (checked) {
        columns[0]["class"] = "Framework.CheckedListBox";
    }
    if (headers) {
        for (int n = 1; n <= 2; ++n) {
            columns.push_back({{"name", "buttonColumnHeader" + std::to_string(n)}, {"class", "Framework.Button"},
                               {"skin", "Default"},
                               {"layout", Layout(Axis("client", 100 * (n - 1), "self", 0, 100), Axis("client", 0, "self", 0, 14))}});
        }
        // The stray column copies the second column's entry, layout included, and differs only in
        // its numbered name.
        Json stray = columns[1];
        stray["name"] = "listboxNoScroll4";
        columns.push_back(stray);
    }
    columns.push_back({{"name", "vBar"}, {"class", "Test.ScrollBar"}, {"skin", "Default"},
                       {"layout", Layout(Axis("parent", 0, "self", 0, 16, true, 1.0f, 1.0f),
                                         Axis("parent", 0, "parent", 1, 0, true), -1)}});
    // The table class holds the columns, the headers and the bar as sub-controls, with one look.
    controls.push_back({{"class", "Framework.listbox2ColumnSortable"}, {"skin", "Default"},
                        {"lookList", Json::array({"rowLook"})}, {"subControls", columns}});
    // The main control holds only "table", 216 wide so that it fits the two 100-pixel columns plus
    // the 16-pixel bar (2 * 100 + 16), and 140 high at (10, 10).
    controls[0]["subControls"] = Json::array(
        {{{"name", "table"}, {"class", "Framework.listbox2ColumnSortable"}, {"skin", "Default"},
          {"layout", Layout(Axis("client", 10, "self", 0, 216), Axis("client", 10, "self", 0, 140))}}});
    return document;
}

// Records the box's notifications with the pair payloads.
class TableRecorder : public LNotificationClient {
public:
    static RCPtr<TableRecorder> Make() { return RCPtr<TableRecorder>(new TableRecorder()); }
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        names.emplace_back(notification->name);
        // Notifications without an IndexPair payload still push (-2, -2) and an empty text, so
        // names, pairs and texts always stay the same length and one index reads all three.
        const auto* pair = dynamic_cast<const LMultiColumnListBox::IndexPair*>(notification->payload.Get());
        pairs.push_back(pair ? std::pair<int, int>(pair->first, pair->second) : std::pair<int, int>(-2, -2));
        texts.emplace_back(pair ? pair->ToString().ToUTF8().View() : "");
    }
    // Counts the received notifications whose name equals name, repeats included.
    int Count(const char16_t* name) const {
        int count = 0;
        for (const std::u16string& received : names) {
            count += received == name ? 1 : 0;
        }
        return count;
    }
    std::vector<std::u16string> names;
    std::vector<std::pair<int, int>> pairs;
    std::vector<std::string> texts;
};

// The skin class names the program makes tables under.
const std::vector<std::u16string> kTableClassNames = {
    u"Framework.listbox2ColumnSortable", u"Framework.ListBox2ColumnSortableEditable",
    u"Framework.ControlEditorDialog.ChildViewPanel.ChildViewMultiColumnListBox",
    u"Framework.AppChildrenPanel.MultiColumnListBox2ndColumnTextBoxEditable",
    u"Framework.AppChildrenPanel.MultiColumnListBox2ndColumnComboBoxEditable"};

// Builds a root window whose main control holds the table from TableSkin and keeps every object
// the table needs alive for the length of one test.
class TableWindow {
public:
    // The skin must be written and loaded, and a saved skin selected, before the classes are
    // registered; the window is shown only after all registrations.
    explicit TableWindow(bool headers = false, bool checked = false) {
        folder.Write("Application.dsc", TableSkin(headers, checked).dump());
        application.factory->LoadApplication(folder.Text(), 9);
        application.factory->SelectSavedSkin(0);
        RegisterListBoxClasses(*application.factory);
        // The table comes from the program's own registrations.
        for (const ControlRegistration& registration : GetFrameworkControlRegistrations()) {
            for (const std::u16string& name : kTableClassNames) {
                if (name == registration.skinClassName) {
                    application.factory->RegisterControlClass(WString(registration.skinClassName), registration.create);
                    // Counts matches, not distinct names: a class name registered twice by the
                    // program would be counted twice.
                    ++tableRegistrations;
                }
            }
        }
        RegisterListTestStandIns(*application.factory);
        application.factory->RegisterControlClass(WString(u"Framework.Button"), &LControl::Create<LButton>);
        application.factory->RegisterControlClass(WString(u"Framework.CheckedListBox"), &LControl::Create<LCheckedListBox>);
        application.factory->RegisterControlClass(WString(u"Framework.CheckedListBoxItem"),
                                                  &LControl::Create<LCheckedListBoxItem>);
        // main can be null if the skin fails to load or show; table stays null when "table" is
        // missing or is not an LMultiColumnListBox, which the tests check first.
        main = ShowMainControl(*application.factory, window, services);
        if (main) {
            table = RCPtr<LMultiColumnListBox>(dynamic_cast<LMultiColumnListBox*>(main->FindChild(WString(u"table")).Get()));
        }
    }
    // Clears the window's root control first, so the control tree is released while application
    // and services, destroyed later in reverse declaration order, still exist.
    ~TableWindow() { window->SetRootControl(nullptr); }

    // Rows ("a<n>", "b<n>") for n = 0 .. count - 1.
    void AddRows(int count) {
        for (int n = 0; n < count; ++n) {
            const std::string suffix = std::to_string(n);
            // Inserting at GetItemCount() appends, so row n ends at index n when the table started
            // empty.
            table->InsertStringRow(table->GetItemCount(), {WString(("a" + suffix).c_str()), WString(("b" + suffix).c_str())});
        }
    }
    // Each row as "<column 0 text>|<column 1 text>".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        // GetItemText takes the column first and the row second.
        for (int32_t r = 0; r < table->GetItemCount(); ++r) {
            rows.push_back(std::string(table->GetItemText(0, r).ToUTF8().View()) + "|" +
                           std::string(table->GetItemText(1, r).ToUTF8().View()));
        }
        return rows;
    }
    // Reads the selection straight from one column's list box rather than from the table, so the
    // tests can see whether the columns agree.
    std::vector<int> Selected(int32_t column) const {
        std::vector<int> selected;
        const RCPtr<LListBox> list = table->GetColumnListBox(column);
        for (int32_t i = 0; i < list->GetItemCount(); ++i) {
            if (list->IsItemSelected(i)) {
                selected.push_back(i);
            }
        }
        return selected;
    }
    // The middle of row slot of a column, in window coordinates.
    PointL RowPoint(int32_t column, int32_t slot) const { return {10 + 100 * column + 50, 10 + 14 * slot + 7}; }
    void Press(int32_t button, PointL point, bool doubleClick = false) {
        // services.buttons mirrors the held buttons and is updated before the event is delivered;
        // Release clears the bit the same way.
        services.buttons |= static_cast<uint32_t>(button);
        window->OnMouseDown(button, point, 0, doubleClick);
    }
    void Release(int32_t button, PointL point) {
        services.buttons &= ~static_cast<uint32_t>(button);
        window->OnMouseUp(button, point, 0);
    }
    // Listens on the table itself for selection changes, item right clicks and item double clicks.
    RCPtr<TableRecorder> Listen() {
        RCPtr<TableRecorder> recorder = TableRecorder::Make();
        for (const char16_t* name : {NID_SELECTION_CHANGE, NID_ITEM_RIGHT_CLICK, NID_ITEM_DOUBLE_CLICKED}) {
            recorder->RegisterNotification(ConstRCPtr<LNotificationDistributor>(table.Get()), name);
        }
        return recorder;
    }

    // Members are built in declaration order, so the scratch folder exists before the application
    // loads from it and services exist before the window is shown.
    ScratchFolder folder{"multicolumn"};
    FakeControlShell shell;
    ListApplication application;
    FakeWindowServices services{400, 300, PointL{0, 0}};
    const RCPtr<LRootWindow> window{new LRootWindow()};
    RCPtr<LControl> main;
    RCPtr<LMultiColumnListBox> table;
    int tableRegistrations = 0;
};

using Rows = std::vector<std::string>;

TEST(MultiColumnListBoxTest, FindsItsColumnsAndKeepsRowsInStepThroughInsertionAndRemoval) {
    TableWindow w;
    // Each of the five names in kTableClassNames is matched once among the program's
    // registrations.
    EXPECT_EQ(w.tableRegistrations, 5);
    ASSERT_TRUE(w.table);
    ASSERT_EQ(w.table->GetColumnCount(), 2);
    // Index 2 is past the two columns and gives a null list box.
    EXPECT_FALSE(w.table->GetColumnListBox(2));
    // The skin leaves the columns' limits at zero: at least one row high.
    LSizeLimitPlacement minimum{};
    LSizeLimitPlacement maximum{};
    ASSERT_EQ(w.table->GetColumnListBox(1)->GetAxisSizeLimits(1, minimum, maximum), S_OK);
    EXPECT_DOUBLE_EQ(minimum.absOffset, 14.0);
    EXPECT_DOUBLE_EQ(maximum.absOffset, 0.0);
    w.AddRows(3);
    EXPECT_EQ(w.Rows(), (Rows{"a0|b0", "a1|b1", "a2|b2"}));

    // A row in the middle, then a row of the wrong width that changes nothing.
    EXPECT_EQ(w.table->InsertStringRow(1, {WString(u"x"), WString(u"y")}), 1);
    EXPECT_EQ(w.table->InsertStringRow(0, {WString(u"lonely")}), E_INVALIDARG);
    // Index 9 is past the four rows and is refused like the short row.
    EXPECT_EQ(w.table->InsertStringRow(9, {WString(u"p"), WString(u"q")}), E_INVALIDARG);
    EXPECT_EQ(w.Rows(), (Rows{"a0|b0", "x|y", "a1|b1", "a2|b2"}));

    // RemoveRow returns the number of rows left: 4 - 1 = 3. Index 3 is then equal to the count and
    // is refused.
    EXPECT_EQ(w.table->RemoveRow(2), 3);
    EXPECT_EQ(w.table->RemoveRow(3), E_INVALIDARG);
    EXPECT_EQ(w.Rows(), (Rows{"a0|b0", "x|y", "a2|b2"}));
    EXPECT_EQ(w.table->GetColumnListBox(1)->GetItemCount(), 3);

    EXPECT_EQ(w.table->SetRow(1, {MakeStringItem(WString(u"m")), MakeStringItem(WString(u"n"))}), S_OK);
    // After the removal only rows 0 to 2 exist, so row 3 is refused.
    EXPECT_EQ(w.table->SetRow(3, {MakeStringItem(WString(u"m")), MakeStringItem(WString(u"n"))}), E_INVALIDARG);
    EXPECT_EQ(w.Rows(), (Rows{"a0|b0", "m|n", "a2|b2"}));
    // FindItem searches the given column: "n" is at row 1 of column 1, and the missing column 2
    // gives -1.
    EXPECT_EQ(w.table->FindItem(WString(u"n"), 1, true), 1);
    EXPECT_EQ(w.table->FindItem(WString(u"n"), 2, true), -1);
    // A column past the last gives an empty text rather than a failure.
    EXPECT_EQ(w.table->GetItemText(2, 0), WString());

    EXPECT_EQ(w.table->RemoveRow(0), 2);
    EXPECT_EQ(w.table->RemoveRow(0), 1);
    EXPECT_EQ(w.table->RemoveRow(0), 0);
    EXPECT_TRUE(w.Rows().empty());
}

// The rows ("a<n>", "b<n>") for n = 0 .. count - 1 as one batch, column by column.
std::vector<std::vector<RCPtr<LTaggableObject>>> RowBatch(int count) {
    std::vector<std::vector<RCPtr<LTaggableObject>>> columns(2);
    for (int n = 0; n < count; ++n) {
        const std::string suffix = std::to_string(n);
        columns[0].push_back(MakeStringItem(WString(("a" + suffix).c_str())));
        columns[1].push_back(MakeStringItem(WString(("b" + suffix).c_str())));
    }
    return columns;
}

// What a table holds after count rows were appended in one batch or one by one, and how many extent changes
// the box told its listeners about.
struct TableAppendOutcome {
    Rows rows;
    std::vector<std::string> shown;
    int32_t secondColumnCount = 0;
    double extentHeight = 0;
    // The number of NID_CLIENT_EXTENT_CHANGE notifications the table sent while the rows were
    // appended.
    int extentChanges = 0;
    bool operator==(const TableAppendOutcome&) const = default;
};

// Uses EXPECT_TRUE plus an early return because a gtest ASSERT can only be used in a function
// returning void.
TableAppendOutcome AppendToTable(int count, bool batch) {
    TableWindow w;
    EXPECT_TRUE(w.table);
    if (!w.table) {
        return {};
    }
    auto recorder = TableRecorder::Make();
    // Registering before the rows go in counts only the extent changes the append causes.
    recorder->RegisterNotification(ConstRCPtr<LNotificationDistributor>(w.table.Get()), NID_CLIENT_EXTENT_CHANGE);
    if (batch) {
        EXPECT_EQ(w.table->AppendRows(RowBatch(count)), 0) << "the index of the first new row";
    } else {
        w.AddRows(count);
    }
    // The aggregate initialiser follows the field order: rows, shown (filled below), second column
    // count, extent height, extent changes.
    TableAppendOutcome outcome{w.Rows(), {}, w.table->GetColumnListBox(1)->GetItemCount(), w.table->GetClientExtent().y,
                               recorder->Count(NID_CLIENT_EXTENT_CHANGE)};
    for (int32_t column = 0; column < 2; ++column) {
        for (int32_t slot = 0; slot < 3; ++slot) {
            const RCPtr<LListBoxItem> row = w.table->GetColumnListBox(column)->GetItemControl(slot);
            // Records "<no row>" for a slot with no row control, so both paths can be compared
            // even when they have fewer than three rows.
            outcome.shown.push_back(row ? std::string(row->GetText().ToUTF8().View()) : "<no row>");
        }
    }
    // Unregisters while the table still exists, before the window goes out of scope.
    recorder->UnregisterAllNotifications();
    return outcome;
}

class MultiColumnAppend : public ::testing::TestWithParam<int> {};

TEST_P(MultiColumnAppend, ABatchOfRowsReachesEveryColumnWithOneExtentChange) {
    const int count = GetParam();
    TableAppendOutcome single = AppendToTable(count, false);
    // The one-by-one path may send an extent change per row, so only the batch path's count is
    // checked. It is then copied over, so that the comparison covers everything else.
    const TableAppendOutcome batch = AppendToTable(count, true);
    EXPECT_EQ(batch.extentChanges, count == 0 ? 0 : 1);
    single.extentChanges = batch.extentChanges;
    EXPECT_EQ(batch, single);
    EXPECT_EQ(batch.secondColumnCount, count);
    // Each row is 14 high: 30 rows give an extent of 420.
    EXPECT_DOUBLE_EQ(batch.extentHeight, count * 14);
}

// The values cover empty, a single row, a few rows and 30 rows, more than the ten rows a 140-pixel
// column shows.
INSTANTIATE_TEST_SUITE_P(Table, MultiColumnAppend, ::testing::Values(0, 1, 3, 30));

TEST(MultiColumnListBoxTest, ABatchOfTheWrongShapeAppendsNothing) {
    TableWindow w;
    ASSERT_TRUE(w.table);
    w.AddRows(1);
    std::vector<std::vector<RCPtr<LTaggableObject>>> uneven = RowBatch(3);
    // The first batch has three rows in column 0 and two in column 1; the second has a single
    // column. Both are refused and change nothing.
    uneven[1].pop_back();
    EXPECT_EQ(w.table->AppendRows(uneven), E_INVALIDARG);
    std::vector<std::vector<RCPtr<LTaggableObject>>> oneColumn = RowBatch(3);
    oneColumn.pop_back();
    EXPECT_EQ(w.table->AppendRows(oneColumn), E_INVALIDARG);
    EXPECT_EQ(w.Rows(), (Rows{"a0|b0"}));
    EXPECT_EQ(w.table->GetColumnListBox(1)->GetItemCount(), 1);
    // With one row already present, the first appended row lands at index 1. RowBatch numbers from
    // 0 again, so "a0|b0" appears twice.
    EXPECT_EQ(w.table->AppendRows(RowBatch(2)), 1) << "the index of the first new row";
    EXPECT_EQ(w.Rows(), (Rows{"a0|b0", "a0|b0", "a1|b1"}));
}

TEST(MultiColumnListBoxTest, AClickInOneColumnSelectsTheRowInEveryColumnWithOneNotification) {
    TableWindow w;
    ASSERT_TRUE(w.table);
    w.AddRows(5);
    const RCPtr<TableRecorder> recorder = w.Listen();

    // Clicks the middle of slot 3 in column 1, at (160, 59).
    w.Press(1, w.RowPoint(1, 3));
    w.Release(1, w.RowPoint(1, 3));
    EXPECT_EQ(w.Selected(0), std::vector<int>{3});
    EXPECT_EQ(w.Selected(1), std::vector<int>{3});
    EXPECT_EQ(w.table->GetSelectedIndex(), 3);
    // Both columns changed their selection, yet the table sends a single notification.
    EXPECT_EQ(recorder->Count(NID_SELECTION_CHANGE), 1);

    // Another row in the other column moves the selection in both.
    w.Press(1, w.RowPoint(0, 1));
    w.Release(1, w.RowPoint(0, 1));
    EXPECT_EQ(w.Selected(0), std::vector<int>{1});
    EXPECT_EQ(w.Selected(1), std::vector<int>{1});
    EXPECT_EQ(recorder->Count(NID_SELECTION_CHANGE), 2);

    // Removing a row above the selection keeps the selected row together.
    w.table->RemoveRow(0);
    EXPECT_EQ(w.Selected(0), std::vector<int>{0});
    EXPECT_EQ(w.Selected(1), std::vector<int>{0});
}

TEST(MultiColumnListBoxTest, PassesItemNotificationsOnWithTheColumnIndex) {
    TableWindow w;
    ASSERT_TRUE(w.table);
    w.AddRows(5);
    const RCPtr<TableRecorder> recorder = w.Listen();

    // The press with button 4 on column 1, slot 3 is recorded as the pair (1, 3). The double click
    // on column 0, slot 2 is recorded as (0, -1).
    w.Press(4, w.RowPoint(1, 3));
    w.Release(4, w.RowPoint(1, 3));
    w.Press(1, w.RowPoint(0, 2), true);
    w.Release(1, w.RowPoint(0, 2));
    std::vector<std::pair<int, int>> passedOn;
    std::vector<std::string> texts;
    // Skips selection changes; the recorder's placeholders keep the pairs and texts lined up with
    // the names by index.
    for (size_t i = 0; i < recorder->names.size(); ++i) {
        if (recorder->names[i] != std::u16string(NID_SELECTION_CHANGE)) {
            passedOn.push_back(recorder->pairs[i]);
            texts.push_back(recorder->texts[i]);
        }
    }
    EXPECT_EQ(passedOn, (std::vector<std::pair<int, int>>{{1, 3}, {0, -1}}));
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "0"}));
}

TEST(MultiColumnListBoxTest, ColumnsScrollTogetherWithTheBoxAndTheBoxFollowsTheFirstColumn) {
    TableWindow w;
    ASSERT_TRUE(w.table);
    w.AddRows(30);
    EXPECT_DOUBLE_EQ(w.table->GetClientExtent().y, 30 * 14);

    // The box's own scrolling moves every column by the same rows.
    w.table->SetScrollOffset(PointD{0, 42});
    EXPECT_EQ(w.table->GetColumnListBox(0)->GetTopItemIndex(), 3);
    EXPECT_EQ(w.table->GetColumnListBox(1)->GetTopItemIndex(), 3);

    // Column 0 scrolling by itself takes the box and the other column along.
    ASSERT_EQ(w.table->GetColumnListBox(0)->EnsureItemVisible(25), S_OK);
    const int32_t top = w.table->GetColumnListBox(0)->GetTopItemIndex();
    EXPECT_GT(top, 3);
    EXPECT_EQ(w.table->GetColumnListBox(1)->GetTopItemIndex(), top);
    EXPECT_DOUBLE_EQ(w.table->GetScrollOffset().y, w.table->GetColumnListBox(0)->GetScrollOffset().y);

    // The rows shown stay side by side.
    for (int32_t slot = 0; slot < 3; ++slot) {
        const RCPtr<LListBoxItem> left = w.table->GetColumnListBox(0)->GetItemControl(slot);
        const RCPtr<LListBoxItem> right = w.table->GetColumnListBox(1)->GetItemControl(slot);
        ASSERT_TRUE(left && right);
        // substr(1) drops the "a" or "b" prefix, so the rows match when their numbers match, for
        // example "a17" and "b17".
        EXPECT_EQ(std::string(left->GetText().ToUTF8().View()).substr(1), std::string(right->GetText().ToUTF8().View()).substr(1));
    }
}

TEST(MultiColumnListBoxTest, HoveringARowHighlightsItInEveryColumnAndLeavingClearsIt) {
    TableWindow w;
    ASSERT_TRUE(w.table);
    w.AddRows(5);
    const auto hovered = [&](int32_t column) {
        const RCPtr<LListBoxItem> row = w.table->GetColumnListBox(column)->GetItemControl(2);
        // Checks bit 0x1000 of the conditions of the row control in slot 2 of the given column.
        return row && (row->GetConditions()->conditions & 0x1000) != 0;
    };
    // The mouse is over column 1, slot 2, at (160, 45).
    w.window->OnMouseMove(w.RowPoint(1, 2), 0);
    EXPECT_TRUE(hovered(0));
    EXPECT_TRUE(hovered(1));
    // The mirrored hover must not come back as a forced hover of the row under the mouse.
    w.window->OnMouseMove(PointL{350, 250}, 0);
    EXPECT_FALSE(hovered(0));
    EXPECT_FALSE(hovered(1));
}


// Whichever column moves first, once the table has scrolled the row under the mouse is lit in every column
// and no other row is: a column that scrolls itself under the mouse, and the wheel over either column.
TEST(MultiColumnListBoxTest, AfterAScrollEveryColumnLightsTheRowUnderTheMouse) {
    const auto hoveredSlots = [](const TableWindow& w, int32_t column) {
        std::vector<int32_t> slots;
        const RCPtr<LListBox> list = w.table->GetColumnListBox(column);
        // Checks every row slot of the column and returns the slots whose conditions carry bit
        // 0x1000.
        for (int32_t slot = 0; slot < list->GetRowCount(); ++slot) {
            if ((list->GetItemControl(slot)->GetConditions()->conditions & 0x1000) != 0) {
                slots.push_back(slot);
            }
        }
        return slots;
    };
    for (const int32_t mouseColumn : {0, 1}) {
        for (const bool byWheel : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mouse over column " << mouseColumn << ", by wheel " << byWheel);
            TableWindow w;
            ASSERT_TRUE(w.table);
            w.AddRows(30);
            // Sets the services' cursor as well as sending the move, so the cursor stays over slot
            // 2 when the columns update after the scroll.
            w.services.cursor = w.RowPoint(mouseColumn, 2);
            w.window->OnMouseMove(w.services.cursor, 0);
            if (byWheel) {
                w.window->OnMouseWheel(w.RowPoint(mouseColumn, 2), 0, 0);
            } else {
                // Row 10 lies just past the ten visible rows (0 to 9), so the column has to
                // scroll.
                ASSERT_EQ(w.table->GetColumnListBox(mouseColumn)->EnsureItemVisible(10), S_OK);
            }
            // A top index above 0 shows that a scroll took place before the highlights are
            // checked.
            ASSERT_GT(w.table->GetColumnListBox(0)->GetTopItemIndex(), 0);
            EXPECT_EQ(hoveredSlots(w, 0), std::vector<int32_t>{2});
            EXPECT_EQ(hoveredSlots(w, 1), std::vector<int32_t>{2});
        }
    }
}

TEST(MultiColumnListBoxTest, SortingAColumnMovesWholeRowsWithTheirSelectionAndTurnsDirection) {
    TableWindow w;
    ASSERT_TRUE(w.table);
    for (const auto& [left, right] : std::vector<std::pair<const char16_t*, const char16_t*>>{
             {u"cherry", u"3"}, {u"apple", u"1"}, {u"Banana", u"2"}}) {
        w.table->InsertStringRow(w.table->GetItemCount(), {WString(left), WString(right)});
    }
    // Flags cherry's row, at index 0, as alternate in both columns; after the sort the flag is
    // expected at cherry's new index 2.
    w.table->GetColumnListBox(0)->SetItemAlternate(0, true);
    w.table->GetColumnListBox(1)->SetItemAlternate(0, true);
    w.table->SelectItemRange(0, -1, true);
    const RCPtr<TableRecorder> recorder = w.Listen();

    EXPECT_EQ(w.table->PerformSort(0), S_OK);
    // "Banana" sorts between "apple" and "cherry", so the comparison ignores case. In plain
    // code-unit order the capital B would come first.
    EXPECT_EQ(w.Rows(), (Rows{"apple|1", "Banana|2", "cherry|3"}));
    EXPECT_EQ(w.Selected(0), std::vector<int>{2});
    EXPECT_EQ(w.Selected(1), std::vector<int>{2});
    EXPECT_TRUE(w.table->GetColumnListBox(1)->IsItemAlternate(2));
    EXPECT_FALSE(w.table->GetColumnListBox(1)->IsItemAlternate(0));
    // Reordering moves the selection with its row but sends no selection change.
    EXPECT_EQ(recorder->Count(NID_SELECTION_CHANGE), 0);

    // The same column again: descending; another column has its own direction.
    w.table->PerformSort(0);
    EXPECT_EQ(w.Rows(), (Rows{"cherry|3", "Banana|2", "apple|1"}));
    // Column 1 is sorted for the first time here, so it goes ascending even though column 0's last
    // sort was descending.
    w.table->PerformSort(1);
    EXPECT_EQ(w.Rows(), (Rows{"apple|1", "Banana|2", "cherry|3"}));
    w.table->SortByColumn(1, false);
    EXPECT_EQ(w.Rows(), (Rows{"cherry|3", "Banana|2", "apple|1"}));
    // cherry's row, the selected one, is back at index 0 after the descending sort.
    EXPECT_EQ(w.Selected(0), std::vector<int>{0});

    // A column the table does not have is refused and changes nothing.
    EXPECT_EQ(w.table->PerformSort(2), E_INVALIDARG);
    EXPECT_EQ(w.table->SortByColumn(-1, true), E_INVALIDARG);
    EXPECT_EQ(w.Rows(), (Rows{"cherry|3", "Banana|2", "apple|1"}));
}

TEST(MultiColumnListBoxTest, SortingMovesRowFlagsThatTheColumnsKeepWithTheirRecords) {
    TableWindow w;
    ASSERT_TRUE(w.table);
    w.table->InsertStringRow(0, {WString(u"b"), WString(u"second")});
    w.table->InsertStringRow(1, {WString(u"a"), WString(u"first")});
    // Flags the first row, "b", as a separator in both columns; after the ascending sort "b" is at
    // index 1, and the flag must follow it in every column.
    w.table->GetColumnListBox(0)->SetItemSeparator(0, true);
    w.table->GetColumnListBox(1)->SetItemSeparator(0, true);

    w.table->SortByColumn(0, true);
    EXPECT_EQ(w.Rows(), (Rows{"a|first", "b|second"}));
    for (int32_t column = 0; column < 2; ++column) {
        EXPECT_FALSE(w.table->GetColumnListBox(column)->GetItemRecord(0)->separator);
        EXPECT_TRUE(w.table->GetColumnListBox(column)->GetItemRecord(1)->separator);
    }
}

TEST(MultiColumnListBoxTest, AHeaderClickSortsByItsColumnAscendingThenDescending) {
    TableWindow w(true);
    ASSERT_TRUE(w.table);
    // Columns 1 and 2 only: the search stops at the missing third.
    EXPECT_EQ(w.table->GetColumnCount(), 2);
    for (const char16_t* right : {u"b", u"c", u"a"}) {
        w.table->InsertStringRow(w.table->GetItemCount(), {WString(right), WString(right)});
    }
    EXPECT_EQ(w.table->SetColumnHeaderText(1, WString(u"Name")), S_OK);
    // Header indices start at 0, so 2 is past the two columns.
    EXPECT_EQ(w.table->SetColumnHeaderText(2, WString(u"Size")), E_INVALIDARG);
    // (160, 17) is in the middle of the second header: x 150 inside the table falls in 100 to 200,
    // and y 7 is halfway down the 14-pixel header row.
    const PointL header{10 + 150, 10 + 7};
    w.Press(1, header);
    w.Release(1, header);
    EXPECT_EQ(w.Rows(), (Rows{"a|a", "b|b", "c|c"}));
    w.Press(1, header);
    w.Release(1, header);
    EXPECT_EQ(w.Rows(), (Rows{"c|c", "b|b", "a|a"}));
}

TEST(MultiColumnListBoxTest, ACheckedColumnsMarksTravelWithTheirRowsWhenSorted) {
    TableWindow w(false, true);
    ASSERT_TRUE(w.table);
    const RCPtr<LCheckedListBox> paths(dynamic_cast<LCheckedListBox*>(w.table->GetColumnListBox(0).Get()));
    ASSERT_TRUE(paths);
    for (const char16_t* path : {u"c.wav", u"a.wav", u"b.wav"}) {
        w.table->InsertStringRow(w.table->GetItemCount(), {WString(path), WString(path)});
    }
    // Marked for removal: c.wav.
    paths->SetItemChecked(0, true);

    w.table->SortByColumn(1, true);
    EXPECT_EQ(w.Rows(), (Rows{"a.wav|a.wav", "b.wav|b.wav", "c.wav|c.wav"}));
    // The check goes with c.wav from index 0 to index 2, and only one row stays checked.
    EXPECT_FALSE(paths->IsItemChecked(0));
    EXPECT_TRUE(paths->IsItemChecked(2));
    EXPECT_EQ(paths->GetCheckedCount(), 1);
}

}  // namespace
}  // namespace Orvo::Testing

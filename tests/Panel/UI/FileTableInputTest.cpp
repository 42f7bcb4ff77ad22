// The converter's file table driven as a person drives it, through the real main control and the shipped
// skin: the wheel, the keys that move through the table, and the name editors of its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controls/ListBox.h"
#include "Controls/ListBoxItem.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/TextBox.h"
#include "Panel/UI/MainControl.h"
#include "tests/Panel/UI/ShippedSkinKit.h"

namespace Orvo::Testing {
namespace {

constexpr uint8_t kTab = 0x09;
constexpr uint8_t kEnter = 0x0D;
constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kPageUp = 0x21;
constexpr uint8_t kPageDown = 0x22;
constexpr uint8_t kEnd = 0x23;
constexpr uint8_t kHome = 0x24;
constexpr uint8_t kRight = 0x27;
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kDelete = 0x2E;
constexpr int32_t kWheelDown = 0;
constexpr int32_t kWheelUp = 1;

// The main window of the shipped skin with rows f0.wav .. f<n-1>.wav.
class FileTable {
public:
    explicit FileTable(int32_t rows) {
        main = RCPtr<LMainControl>(dynamic_cast<LMainControl*>(kit.Create(u"mainControl").Get()));
        if (!main) {
            return;
        }
        table = main->GetFileList();
        names = table->GetColumnListBox(1);
        for (int32_t i = 0; i < rows; ++i) {
            const std::string name = "f" + std::to_string(i) + ".wav";
            table->InsertStringRow(i, {WString(("/in/" + name).c_str()), WString(name.c_str())});
        }
        kit.IdlePass();
    }

    // The names a table of count rows starts with.
    static std::vector<std::string> Listed(int32_t count) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < count; ++i) {
            names.push_back("f" + std::to_string(i) + ".wav");
        }
        return names;
    }
    RCPtr<LListBoxItem> NameRow(int32_t slot) const { return names->GetItemControl(slot); }
    RCPtr<LTextBox> Editor(int32_t slot) const {
        const RCPtr<LListBoxItem> row = NameRow(slot);
        return row ? RCPtr<LTextBox>(dynamic_cast<LTextBox*>(row->GetEditor().Get())) : nullptr;
    }
    // A point inside the name cell of the row in slot.
    PointL NameCell(int32_t slot) const {
        const PointD corner = NameRow(slot)->GetPositionInRoot();
        return {static_cast<int32_t>(corner.x) + 20, static_cast<int32_t>(corner.y) + 5};
    }
    void Type(const std::u16string& text) {
        for (const char16_t c : text) {
            kit.window->OnKey(KeyCode::FromCharacter(c, 0));
        }
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> texts;
        for (int32_t row = 0; row < table->GetItemCount(); ++row) {
            texts.emplace_back(table->GetItemText(1, row).ToUTF8().GetString());
        }
        return texts;
    }
    // The slot of the row whose editor has the focus, -1 when none.
    int32_t OpenEditorSlot() const {
        const RCPtr<LControl> focus = kit.window->GetFocusControl();
        for (int32_t slot = 0; slot < names->GetRowCount(); ++slot) {
            if (focus && Editor(slot).Get() == focus.Get()) {
                return slot;
            }
        }
        return -1;
    }

    ShippedSkinKit kit{780, 560};
    RCPtr<LMainControl> main;
    RCPtr<LMultiColumnListBox> table;
    RCPtr<LListBox> names;
};

// After a name is committed or abandoned the focus rests on its row; the wheel over that row must leave it
// there, or the next key would open and fill another file's name.
TEST(FileTableInput, AWheelStepOverTheRowLeavesTheFocusWhereItIs) {
    for (const uint8_t closingKey : {kEnter, kEscape}) {
        FileTable ui(40);
        ASSERT_TRUE(ui.main);
        const PointL cell = ui.NameCell(1);
        ui.kit.Click(cell);
        ASSERT_EQ(ui.OpenEditorSlot(), 1);
        ui.kit.Key(closingKey);
        const RCPtr<LControl> resting = ui.kit.window->GetFocusControl();
        ASSERT_EQ(resting.Get(), ui.NameRow(1).Get());

        ui.kit.window->OnMouseWheel(cell, 0, kWheelDown);
        ASSERT_EQ(ui.names->GetTopItemIndex(), 1);
        EXPECT_EQ(ui.kit.window->GetFocusControl().Get(), resting.Get()) << "closing key " << int(closingKey);
        EXPECT_EQ(ui.OpenEditorSlot(), -1);
        EXPECT_EQ(ui.kit.window->GetMouseOverControl().Get(), ui.NameRow(1).Get()) << "the hover follows the mouse";
        ui.Type(u"x");
        ui.kit.Key(kEnter);
        EXPECT_EQ(ui.Names(), FileTable::Listed(40));
    }
}

// The look each row of a column shows, top to bottom, as "<slot>:<look>" for the rows that show a file.
std::vector<std::string> ColumnLooks(const LListBox& column) {
    std::vector<std::string> looks;
    for (int32_t slot = 0; slot < column.GetRowCount(); ++slot) {
        const RCPtr<LListBoxItem> row = column.GetItemControl(slot);
        if (row && row->GetItemRecordCopy().data) {
            looks.push_back(std::to_string(slot) + ":" + std::to_string(row->GetActiveLookIndex()));
        }
    }
    return looks;
}

struct WheelOver {
    int32_t column;
    // Select the row first, so the selected look has to travel with its file as well.
    bool selectFirst;
};

class FileTableWheel : public ::testing::TestWithParam<WheelOver> {};

// Both columns light the same rows after every wheel step, down and back up, wherever the mouse rests: the
// row under it hovered, the selected file's row selected, and no other row in either column.
TEST_P(FileTableWheel, BothColumnsHighlightTheSameRows) {
    FileTable ui(40);
    ASSERT_TRUE(ui.main);
    const RCPtr<LListBox> paths = ui.table->GetColumnListBox(0);
    const PointD corner = paths->GetItemControl(2)->GetPositionInRoot();
    const PointL overPath{static_cast<int32_t>(corner.x) + 60, static_cast<int32_t>(corner.y) + 5};
    const PointL over = GetParam().column == 0 ? overPath : ui.NameCell(2);
    if (GetParam().selectFirst) {
        ui.kit.Click(overPath);
        ASSERT_EQ(ui.table->GetSelectedIndex(), 2);
    }
    ui.kit.MoveTo(over);
    for (const int32_t direction : {kWheelDown, kWheelDown, kWheelDown, kWheelUp, kWheelUp}) {
        ui.kit.window->OnMouseWheel(over, 0, direction);
        ui.kit.IdlePass();
        const std::vector<std::string> looks = ColumnLooks(*paths);
        SCOPED_TRACE(testing::Message() << "top " << paths->GetTopItemIndex());
        EXPECT_EQ(ui.names->GetTopItemIndex(), paths->GetTopItemIndex());
        EXPECT_EQ(ColumnLooks(*ui.names), looks);
        for (const std::string& look : looks) {
            const int32_t slot = std::stoi(look);
            const int32_t index = std::stoi(look.substr(look.find(':') + 1));
            const bool hovered = index == LListBoxItem::LB_ITEM_UNSELECTED_HOVER ||
                                 index == LListBoxItem::LB_ITEM_UNSELECTED_ALT_HOVER ||
                                 index == LListBoxItem::LB_ITEM_SELECTED_HOVER ||
                                 index == LListBoxItem::LB_ITEM_SELECTED_ALT_HOVER;
            const bool selected = index >= LListBoxItem::LB_ITEM_SELECTED;
            EXPECT_EQ(hovered, slot == 2) << look;
            EXPECT_EQ(selected, GetParam().selectFirst && paths->GetTopItemIndex() + slot == 2) << look;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FileTableWheel,
                         ::testing::Values(WheelOver{0, false}, WheelOver{1, false}, WheelOver{0, true},
                                           WheelOver{1, true}));

struct ScrolledEdit {
    const char16_t* typed;
    // What the edited file (row 1) is called after the scroll.
    const char* name;
};

class FileTableScrolledEdit : public ::testing::TestWithParam<ScrolledEdit> {};

// A wheel step while a name is typed: the name goes to the file it was typed for when its check accepts it,
// else it is dropped; either way the editor closes and nothing reaches the file scrolled under the row.
TEST_P(FileTableScrolledEdit, GoesToItsOwnFileOrNowhere) {
    FileTable ui(40);
    ASSERT_TRUE(ui.main);
    const PointL cell = ui.NameCell(1);
    ui.kit.Click(cell);
    ui.kit.Key('A', KEYCODE_CTRL);
    ui.Type(GetParam().typed);
    ui.kit.window->OnMouseWheel(cell, 0, kWheelDown);
    ASSERT_EQ(ui.names->GetTopItemIndex(), 1);
    EXPECT_EQ(ui.OpenEditorSlot(), -1);
    std::vector<std::string> expected = FileTable::Listed(40);
    expected[1] = GetParam().name;
    EXPECT_EQ(ui.Names(), expected);
    EXPECT_EQ(ui.Editor(1)->GetText(), WString(u"f2.wav")) << "the row's editor holds the file now under it";
    ui.kit.Key(kEnter);
    ui.Type(u"x");
    ui.kit.Key(kEnter);
    EXPECT_EQ(ui.Names(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FileTableScrolledEdit,
                         ::testing::Values(ScrolledEdit{u"renamed.wav", "renamed.wav"},
                                           ScrolledEdit{u"f3.wav", "f1.wav"}, ScrolledEdit{u"half", "f1.wav"}));

// A row removed above the edited one gives the edited row another file: the typed name never goes there.
TEST(FileTableInput, RemovingARowAboveAnOpenEditorNeverRenamesAnotherFile) {
    FileTable ui(5);
    ASSERT_TRUE(ui.main);
    ui.kit.Click(ui.NameCell(3));
    ui.kit.Key('A', KEYCODE_CTRL);
    ui.Type(u"typed.wav");
    const RCPtr<LControl> removeBox = ui.kit.Find(u"filesListMultiColumnListBox/listboxNoScroll1/ItemControl1/checkBox");
    ASSERT_TRUE(removeBox);
    const PointD box = removeBox->GetPositionInRoot();
    ui.kit.Click({static_cast<int32_t>(box.x) + 3, static_cast<int32_t>(box.y) + 3});
    ui.kit.IdlePass();
    EXPECT_EQ(ui.OpenEditorSlot(), -1);
    const std::vector<std::string> expected = {"f1.wav", "f2.wav", "typed.wav", "f4.wav"};
    EXPECT_EQ(ui.Names(), expected);
    ui.kit.Key(kEnter);
    ui.Type(u"x");
    ui.kit.Key(kEnter);
    EXPECT_EQ(ui.Names(), expected);
}

// A press on the name of the last row, which the table shows only in part, scrolls that file into view with
// its editor open: what is typed goes to the file that was clicked.
TEST(FileTableInput, ThePartlyVisibleLastRowScrollsIntoViewAndKeepsItsEditor) {
    FileTable ui(40);
    ASSERT_TRUE(ui.main);
    const int32_t partly = ui.names->GetFullyVisibleRowCount();
    ASSERT_LT(partly, ui.names->GetRowCount()) << "the skin shows a last row in part";
    ui.kit.Click(ui.NameCell(partly));
    EXPECT_EQ(ui.names->GetTopItemIndex(), 1);
    EXPECT_EQ(ui.table->GetSelectedIndex(), partly);
    ASSERT_EQ(ui.OpenEditorSlot(), partly - 1) << "the editor opens in the row that now shows the file";
    EXPECT_EQ(ui.Editor(partly - 1)->GetText(), WString(("f" + std::to_string(partly) + ".wav").c_str()));
    ui.kit.Key('A', KEYCODE_CTRL);
    ui.Type(u"clicked.wav");
    ui.kit.Key(kEnter);
    std::vector<std::string> expected = FileTable::Listed(40);
    expected[static_cast<size_t>(partly)] = "clicked.wav";
    EXPECT_EQ(ui.Names(), expected);
}

struct LeavingEdit {
    const char16_t* typed;
    const char* name;
};

class FileTableRowLeavesAnEdit : public ::testing::TestWithParam<LeavingEdit> {};

// A run takes the row of each file that starts out of the table, and the rows below move up under an open
// editor without any focus change: the name typed there goes to its own file as a focus loss would commit it,
// and a name the check refuses is dropped.
TEST_P(FileTableRowLeavesAnEdit, GoesToItsOwnFileByTheFocusLossRule) {
    FileTable ui(5);
    ASSERT_TRUE(ui.main);
    ui.kit.Click(ui.NameCell(3));
    ui.kit.Key('A', KEYCODE_CTRL);
    ui.Type(GetParam().typed);
    ui.table->RemoveRow(1);
    ui.kit.IdlePass();
    EXPECT_EQ(ui.OpenEditorSlot(), -1);
    const std::vector<std::string> expected = {"f0.wav", "f2.wav", GetParam().name, "f4.wav"};
    EXPECT_EQ(ui.Names(), expected);
    ui.kit.Key(kEnter);
    ui.Type(u"x");
    ui.kit.Key(kEnter);
    EXPECT_EQ(ui.Names(), expected) << "nothing typed later reaches another file";
}

INSTANTIATE_TEST_SUITE_P(Table, FileTableRowLeavesAnEdit,
                         ::testing::Values(LeavingEdit{u"typed.wav", "typed.wav"}, LeavingEdit{u"half", "f3.wav"},
                                           LeavingEdit{u"f4.wav", "f3.wav"}));

struct MoveKey {
    uint8_t key;
    int32_t selected;
    int32_t top;
};

// The columns have no scroll bar of their own: the paging keys move the selection, and the whole table
// follows it, from the path column as from a name row whose editor was closed.
TEST(FileTableInput, PageKeysHomeAndEndMoveThroughTheTable) {
    const std::vector<MoveKey> steps = {{kPageDown, 10, 1}, {kPageDown, 19, 10}, {kEnd, 39, 30},
                                        {kPageUp, 30, 30},  {kPageUp, 21, 21},   {kHome, 0, 0}};
    for (const bool fromNameRow : {false, true}) {
        FileTable ui(40);
        ASSERT_TRUE(ui.main);
        if (fromNameRow) {
            ui.kit.Click(ui.NameCell(1));
            ui.kit.Key(kEscape);
        } else {
            const PointD path = ui.table->GetColumnListBox(0)->GetItemControl(1)->GetPositionInRoot();
            ui.kit.Click({static_cast<int32_t>(path.x) + 60, static_cast<int32_t>(path.y) + 5});
        }
        ASSERT_EQ(ui.table->GetSelectedIndex(), 1);
        for (const MoveKey& step : steps) {
            ui.kit.Key(step.key);
            SCOPED_TRACE(testing::Message() << "from the name row " << fromNameRow << ", key " << int(step.key));
            EXPECT_EQ(ui.table->GetSelectedIndex(), step.selected);
            EXPECT_EQ(ui.table->GetColumnListBox(0)->GetTopItemIndex(), step.top);
            EXPECT_EQ(ui.names->GetTopItemIndex(), step.top) << "the columns stay in step";
        }
        EXPECT_EQ(ui.Names(), FileTable::Listed(40));
    }
}

// Tab commits the name and opens the next row's editor; past the last row in view the table scrolls, and
// Shift+Tab comes back the same way.
TEST(FileTableInput, TabGoesOnPastTheLastVisibleNameRow) {
    FileTable ui(40);
    ASSERT_TRUE(ui.main);
    const int32_t lastInView = ui.names->GetFullyVisibleRowCount() - 1;
    ui.kit.Click(ui.NameCell(lastInView));
    ui.kit.Key('A', KEYCODE_CTRL);
    ui.Type(u"nine.wav");
    ui.kit.Key(kTab);
    EXPECT_EQ(ui.names->GetTopItemIndex(), 1);
    EXPECT_EQ(ui.table->GetColumnListBox(0)->GetTopItemIndex(), 1);
    ASSERT_EQ(ui.OpenEditorSlot(), lastInView);
    EXPECT_EQ(ui.Editor(lastInView)->GetText(), WString(("f" + std::to_string(lastInView + 1) + ".wav").c_str()));
    std::vector<std::string> expected = FileTable::Listed(40);
    expected[static_cast<size_t>(lastInView)] = "nine.wav";
    EXPECT_EQ(ui.Names(), expected);

    for (int32_t i = 0; i < lastInView + 1; ++i) {
        ui.kit.Key(kTab, KEYCODE_SHIFT);
    }
    EXPECT_EQ(ui.names->GetTopItemIndex(), 0);
    EXPECT_EQ(ui.OpenEditorSlot(), 0);
    EXPECT_EQ(ui.Names(), expected);
}

// One Escape closes the editor and drops what was typed, also a text that the name check refuses.
TEST(FileTableInput, OneEscapeClosesTheNameEditorWithoutACommit) {
    for (const char16_t* typed : {u"other.wav", u"half", u"f2.wav"}) {
        FileTable ui(5);
        ASSERT_TRUE(ui.main);
        ui.kit.Click(ui.NameCell(1));
        ui.kit.Key('A', KEYCODE_CTRL);
        ui.Type(typed);
        ui.kit.window->OnKey(KeyCode::FromKeyEvent(kEscape, true, 0, 0));
        // The native window types the Escape character after the key, and reports the release.
        ui.kit.window->OnKey(KeyCode::FromCharacter(27, 0));
        ui.kit.window->OnKey(KeyCode::FromKeyEvent(kEscape, false, 1, 0));
        EXPECT_EQ(ui.OpenEditorSlot(), -1) << WString(typed).ToUTF8().GetString();
        EXPECT_EQ(ui.kit.window->GetFocusControl().Get(), ui.NameRow(1).Get());
        EXPECT_EQ(ui.Names(), FileTable::Listed(5));
        ui.kit.Click(ui.NameCell(1));
        EXPECT_EQ(ui.Editor(1)->GetText(), WString(u"f1.wav")) << "the abandoned text does not come back";
    }
}

// Output names keep the letters of the source names, those beyond the first plane too: the name editor
// treats each as one character, so no edit leaves half of one behind.
TEST(FileTableInput, TheNameEditorKeepsCharactersWhole) {
    FileTable ui(0);
    ASSERT_TRUE(ui.main);
    const std::u16string smile = u"\U0001F600";
    ui.table->InsertStringRow(0, {WString(u"/in/a.wav"), WString((u"a" + smile + u"b.wav").c_str())});
    ui.table->InsertStringRow(1, {WString(u"/in/c.wav"), WString((u"c" + smile + u"d.wav").c_str())});
    ui.kit.IdlePass();
    ui.kit.Click(ui.NameCell(0));
    ASSERT_EQ(ui.OpenEditorSlot(), 0);
    ui.kit.Key(kHome);
    ui.kit.Key(kRight);
    ui.kit.Key(kRight);
    ui.kit.Key(kBackspace);
    ui.kit.Key(kEnter);
    ui.kit.Click(ui.NameCell(1));
    ui.kit.Key(kHome);
    ui.kit.Key(kRight);
    ui.kit.Key(kDelete);
    ui.kit.Key(kEnter);
    EXPECT_EQ(ui.Names(), (std::vector<std::string>{"ab.wav", "cd.wav"}));

    // A press anywhere over the character puts the caret beside it, never between its halves.
    ui.table->InsertStringRow(2, {WString(u"/in/e.wav"), WString((smile + smile + u".wav").c_str())});
    ui.kit.IdlePass();
    ui.kit.Click(ui.NameCell(2));
    const RCPtr<LTextBox> editor = ui.Editor(2);
    const PointD origin = editor->GetPositionInRoot();
    const int32_t y = static_cast<int32_t>(origin.y) + 5;
    const RectD secondHalf = editor->GetCharacterRect(3);
    ASSERT_GT(secondHalf.x, 0);
    for (int32_t x = 0; x < static_cast<int32_t>(secondHalf.x + secondHalf.width); ++x) {
        ui.kit.Click({static_cast<int32_t>(origin.x) + x, y});
        EXPECT_EQ(editor->GetCaretPosition() % 2, 0) << "x " << x;
    }

    // A name longer than the editor takes is cut before a pair, not through it.
    const std::u16string longName = std::u16string(254, u'k') + smile + u".wav";
    ui.table->InsertStringRow(3, {WString(u"/in/long.wav"), WString(longName.c_str())});
    ui.kit.IdlePass();
    EXPECT_EQ(ui.Editor(3)->GetText(), WString(std::u16string(254, u'k').c_str()));
}

}  // namespace
}  // namespace Orvo::Testing

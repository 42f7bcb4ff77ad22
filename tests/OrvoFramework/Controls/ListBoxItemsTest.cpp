// The list box's item store: insertion and removal with what they do to the anchor and the caret, counts,
// replacing all items, the "ITEM." entries of the string table (bad keys included), search and sorting.
#include <gtest/gtest.h>

#include "OrvoFramework/Controls/ListBoxFixture.h"

namespace Orvo::Testing {
namespace {

using Texts = std::vector<std::string>;

// The default skin: a row template, no fixed rows and a list ten rows high. Add appends the texts
// in the given order.
class ListBoxItems : public ::testing::Test {
protected:
    void Add(std::initializer_list<const char*> texts) {
        for (const char* text : texts) {
            ui.list->AddTextItem(WString(text));
        }
    }
    ListBoxWindow ui;
};

TEST_F(ListBoxItems, InsertsAtTheIndexAndShowsTheItemsInTheirRows) {
    Add({"a", "c"});
    EXPECT_EQ(ui.list->InsertItem(1, MakeStringItem(WString(u"b"))), 1);
    // A null item inserted at index 0 pushes a, b and c to indices 1 to 3. Its text reads as
    // empty.
    EXPECT_EQ(ui.list->InsertItem(0, nullptr), 0);
    EXPECT_EQ(ui.Texts(), (Texts{"", "a", "b", "c"}));
    EXPECT_EQ(ui.RowText(0), "");
    EXPECT_EQ(ui.RowText(2), "b");
    EXPECT_EQ(ui.RowText(3), "c");
    // A null item's row is disabled; rows past the items show nothing and are disabled too.
    EXPECT_FALSE(ui.list->GetItemControl(0)->IsEnabled(false));
    EXPECT_TRUE(ui.list->GetItemControl(1)->IsEnabled(false));
    EXPECT_FALSE(ui.list->GetItemControl(5)->IsEnabled(false));
    // Four items of 14 pixels each give an extent of 56.
    EXPECT_EQ(ui.list->GetClientExtent().y, 4 * 14);
}

// Removal with anchor 2 and caret 4 (a range selected from 2 to 4).
struct RemovalCase {
    // removed is the index taken out. anchor, caret and texts are what must remain after the
    // removal.
    int removed;
    int anchor;
    int caret;
    Texts texts;
};

class ListBoxRemoval : public ListBoxItems, public ::testing::WithParamInterface<RemovalCase> {};

// The six items a to f get a range selected from 2 to 4. Every case removes one item, so five
// remain and RemoveItem is expected to return 5.
TEST_P(ListBoxRemoval, FixesTheAnchorAndTheCaret) {
    const RemovalCase& c = GetParam();
    Add({"a", "b", "c", "d", "e", "f"});
    ASSERT_EQ(ui.list->SelectItemRange(2, 4, false), 2);
    EXPECT_EQ(ui.list->RemoveItem(c.removed), 5);
    EXPECT_EQ(ui.list->GetAnchor(), c.anchor);
    EXPECT_EQ(ui.list->GetCaret(), c.caret);
    EXPECT_EQ(ui.Texts(), c.texts);
    // Slot 4 holds the fifth and last item; slot 5 is past the items and is empty.
    EXPECT_EQ(ui.RowText(4), c.texts[4]) << "the rows follow the records";
    EXPECT_EQ(ui.RowText(5), "");
}

// In the anchor case, removing c at index 2 sends the anchor to d at index 3. d then moves down to
// index 2, and the caret on e goes from 4 to 3.
INSTANTIATE_TEST_SUITE_P(Table, ListBoxRemoval,
                         ::testing::Values(
                             // Below both: both move down with their items.
                             RemovalCase{0, 1, 3, {"b", "c", "d", "e", "f"}},
                             // Between them: neither can be trusted.
                             RemovalCase{3, -1, -1, {"a", "b", "c", "e", "f"}},
                             // The anchor item itself: the anchor first moves on to its selected neighbour.
                             RemovalCase{2, 2, 3, {"a", "b", "d", "e", "f"}},
                             // After both: nothing moves.
                             RemovalCase{5, 2, 4, {"a", "b", "c", "d", "e"}}));

TEST_F(ListBoxItems, RemovingOutOfRangeIsRefusedAndChangesNothing) {
    Add({"a", "b"});
    // Index 2 equals the item count, and -1 is negative.
    EXPECT_EQ(ui.list->RemoveItem(2), E_INVALIDARG);
    EXPECT_EQ(ui.list->RemoveItem(-1), E_INVALIDARG);
    EXPECT_EQ(ui.Texts(), (Texts{"a", "b"}));
}

TEST_F(ListBoxItems, RemovingASelectedItemTellsTheSelectionChanged) {
    Add({"a", "b", "c"});
    ui.list->SelectItemRange(1, 1, true);
    auto recorder = NotificationRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.list), NID_SELECTION_CHANGE);
    ui.list->RemoveItem(1);
    EXPECT_EQ(recorder->names.size(), 1u);
    EXPECT_EQ(ui.list->GetSelectedCount(), 0);
    // After b is gone the items are a and c; a at index 0 was never selected.
    ui.list->RemoveItem(0);
    EXPECT_EQ(recorder->names.size(), 1u) << "an unselected item goes quietly";
    recorder->UnregisterAllNotifications();
}

TEST_F(ListBoxItems, RemoveAllEmptiesTheRowsAndTheExtentOnce) {
    EXPECT_EQ(ui.list->RemoveAllItems(), S_FALSE) << "an empty list has nothing to remove";
    ui.AddItems(30);
    // With thirty items in ten rows, showing item 29 scrolls the list, so the top item is above 0
    // before the removal.
    ui.list->EnsureItemVisible(29);
    ASSERT_GT(ui.list->GetTopItemIndex(), 0);
    ui.list->SelectItemRange(25, 25, true);
    EXPECT_EQ(ui.list->RemoveAllItems(), S_OK);
    EXPECT_EQ(ui.list->GetItemCount(), 0);
    EXPECT_EQ(ui.list->GetTopItemIndex(), 0);
    EXPECT_EQ(ui.list->GetScrollOffset().y, 0);
    EXPECT_EQ(ui.list->GetCaret(), -1);
    EXPECT_EQ(ui.list->GetClientExtent().y, 0);
    EXPECT_EQ(ui.RowText(0), "");
    // After the removal there is no item 0 to measure, and its width reads 0.
    EXPECT_EQ(ui.list->MeasureItemWidth(0), 0);
}

TEST_F(ListBoxItems, SetItemCountGrowsWithEmptyItemsAndShrinksFromTheEnd) {
    Add({"a", "b", "c"});
    EXPECT_EQ(ui.list->SetItemCount(5), 5);
    EXPECT_EQ(ui.Texts(), (Texts{"a", "b", "c", "", ""}));
    EXPECT_EQ(ui.list->SetItemCount(2), 2);
    EXPECT_EQ(ui.Texts(), (Texts{"a", "b"}));
    // A negative count is refused and the two items stay; the extent is 2 × 14 = 28.
    EXPECT_EQ(ui.list->SetItemCount(-1), E_INVALIDARG);
    EXPECT_EQ(ui.list->GetItemCount(), 2);
    EXPECT_EQ(ui.list->GetClientExtent().y, 2 * 14);
}

TEST_F(ListBoxItems, AssignItemsReplacesEveryItem) {
    Add({"old"});
    StringArray texts;
    for (const char16_t* text : {u"one", u"two", u"three"}) {
        texts.Add(WString(text));
    }
    EXPECT_GE(ui.list->AssignItems(texts), 0);
    EXPECT_EQ(ui.Texts(), (Texts{"one", "two", "three"}));
    EXPECT_EQ(ui.RowText(2), "three");
    EXPECT_EQ(ui.list->SetItems(nullptr), E_INVALIDARG);
    // The widest item decides the width: padding plus 7 pixels a character.
    EXPECT_EQ(ui.list->GetWidestItemWidth(), ui.list->GetRowPaddingWidth() + 5 * 7);
}

// The first widest is "abcdef", at 42 pixels. Replacing it with "a" leaves "abc" widest, at 21.
// Removing "abc" at index 2 leaves "ab", at 14.
TEST_F(ListBoxItems, WidestWidthIsMeasuredAgainOnlyWhenTheWidestGoes) {
    Add({"ab", "abcdef", "abc"});
    const int32_t padding = ui.list->GetRowPaddingWidth();
    EXPECT_EQ(ui.list->GetWidestItemWidth(), padding + 42);
    ui.list->SetItem(1, MakeStringItem(WString(u"a")));
    EXPECT_EQ(ui.list->GetWidestItemWidth(), padding + 21);
    ui.list->RemoveItem(2);
    EXPECT_EQ(ui.list->GetWidestItemWidth(), padding + 14);
}

// ---- Appending a batch ----

// What a batch append must leave as the same appends one by one would, with how many extent changes it took.
struct AppendOutcome {
    Texts texts;
    std::vector<std::string> rows;
    std::vector<int> selected;
    int anchor = 0;
    int caret = 0;
    int top = 0;
    PointD extent;
    int32_t widest = 0;
    int extentChanges = 0;
    // extentChanges is compared along with the rest, so the test copies the batch count into the
    // one-by-one outcome before comparing the two.
    bool operator==(const AppendOutcome& other) const {
        return texts == other.texts && rows == other.rows && selected == other.selected && anchor == other.anchor &&
               caret == other.caret && top == other.top && extent.x == other.extent.x && extent.y == other.extent.y &&
               widest == other.widest && extentChanges == other.extentChanges;
    }
};

struct AppendCase {
    int count;
    bool contentWidth;
};

// Two items, the second selected, then count more ("appended 0", ...: wider than both) in one batch or one by one.
AppendOutcome AppendToList(const AppendCase& c, bool batch) {
    // contentWidth makes the rows as wide as the widest item, so appending wider texts changes the
    // width of the extent as well as its height.
    ListSkin skin;
    skin.contentWidth = c.contentWidth;
    ListBoxWindow ui(skin);
    ui.list->AddTextItem(WString(u"first"));
    ui.list->AddTextItem(WString(u"second"));
    // Selecting the second item gives an anchor, a caret and a selection that the appends must
    // leave the same in both ways.
    ui.list->SelectItemRange(1, 1, true);
    auto recorder = NotificationRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.list), NID_CLIENT_EXTENT_CHANGE);
    std::vector<RCPtr<LTaggableObject>> items;
    for (int i = 0; i < c.count; ++i) {
        items.push_back(MakeStringItem(WString(("appended " + std::to_string(i)).c_str())));
    }
    if (batch) {
        EXPECT_EQ(ui.list->AppendItems(items), 2) << "the index of the first new item";
    } else {
        for (const RCPtr<LTaggableObject>& item : items) {
            // An insert at the item count appends one item at a time.
            ui.list->InsertItem(ui.list->GetItemCount(), item);
        }
    }
    // The fields are filled in their declared order; rows stays empty here and is filled from
    // every row slot below.
    AppendOutcome outcome{ui.Texts(), {}, ui.Selected(), ui.list->GetAnchor(), ui.list->GetCaret(),
                          ui.list->GetTopItemIndex(), ui.list->GetClientExtent(), ui.list->GetWidestItemWidth(),
                          static_cast<int>(recorder->names.size())};
    for (int32_t slot = 0; slot < ui.list->GetRowCount(); ++slot) {
        outcome.rows.push_back(ui.RowText(slot));
    }
    recorder->UnregisterAllNotifications();
    return outcome;
}

class ListBoxAppend : public ::testing::TestWithParam<AppendCase> {};

TEST_P(ListBoxAppend, ABatchEndsAsSingleAppendsDoWithOneExtentChange) {
    const AppendCase& c = GetParam();
    AppendOutcome single = AppendToList(c, false);
    const AppendOutcome batch = AppendToList(c, true);
    // Appending no items must send no extent change at all.
    EXPECT_EQ(batch.extentChanges, c.count == 0 ? 0 : 1);
    EXPECT_GE(single.extentChanges, c.count) << "one by one, every item changes the extent";
    single.extentChanges = batch.extentChanges;
    EXPECT_EQ(batch, single);
    EXPECT_EQ(batch.texts.size(), static_cast<size_t>(c.count + 2));
    // For example, 25 appended items make 27 rows of 14 pixels: 378.
    EXPECT_EQ(batch.extent.y, (c.count + 2) * 14);
}

// None, one, a few within the ten rows shown and more than the rows show; in a list whose rows are as wide as
// its widest item the batch brings the width and the height in one change.
INSTANTIATE_TEST_SUITE_P(Table, ListBoxAppend,
                         ::testing::Values(AppendCase{0, false}, AppendCase{1, false}, AppendCase{3, false},
                                           AppendCase{25, false}, AppendCase{0, true}, AppendCase{1, true},
                                           AppendCase{25, true}));

// ---- The string table ----

struct TableCase {
    std::vector<std::pair<std::string, std::string>> strings;
    Texts texts;
};

class ListBoxStringTable : public ::testing::TestWithParam<TableCase> {};

// The pairs go into the list's own string table in the skin. An empty set of pairs adds no table
// at all.
TEST_P(ListBoxStringTable, MakesTheItemsOfTheItemKeys) {
    ListSkin skin;
    skin.strings = GetParam().strings;
    ListBoxWindow ui(skin);
    ASSERT_TRUE(ui.list);
    EXPECT_EQ(ui.Texts(), GetParam().texts);
}

// In the second case only ITEM.1 is a usable key, so the list gets two items with index 0 empty.
// The lower-case "item.0" is not read as an item key.
INSTANTIATE_TEST_SUITE_P(
    Table, ListBoxStringTable,
    ::testing::Values(
        // A missing number leaves an empty item in its place.
        TableCase{{{"ITEM.2", "two"}, {"ITEM.0", "zero"}, {"LABEL", "not an item"}}, {"zero", "", "two"}},
        // Keys that do not read as a number, negative ones and absurd ones are ignored, never used to size the list.
        TableCase{{{"ITEM.1", "one"}, {"ITEM.-3", "minus"}, {"ITEM.x", "letters"}, {"ITEM.", "nothing"},
                   {"ITEM.2x", "trailing"}, {"ITEM. 4", "blank"}, {"ITEM.999999999", "huge"},
                   {"ITEM.99999999999999999999", "overflow"}, {"item.0", "lower case"}},
                  {"", "one"}},
        TableCase{{}, {}}));

TEST(ListBoxStringTableLoad, RefusesANullTable) {
    ListBoxWindow ui;
    EXPECT_EQ(ui.list->LoadItemsFromStringTable(nullptr), E_INVALIDARG);
}

// ---- Search and sorting ----

TEST_F(ListBoxItems, FindsTheLastItemWithTheTextInEitherCase) {
    // A null item sits at index 3. With true only the exact case matches. With false case is
    // ignored, and of "Apple" at 0 and "apple" at 2 the later one, 2, is returned.
    Add({"Apple", "pear", "apple"});
    ui.list->InsertItem(3, nullptr);
    EXPECT_EQ(ui.list->FindItem(WString(u"apple"), true), 2);
    EXPECT_EQ(ui.list->FindItem(WString(u"APPLE"), false), 2);
    EXPECT_EQ(ui.list->FindItem(WString(u"APPLE"), true), -1);
    EXPECT_EQ(ui.list->FindItem(WString(u"Pear"), false), 1);
    EXPECT_EQ(ui.list->FindItem(WString(), true), -1) << "a null item never matches";
}

// "x" is at 0, 2 and 4. A search from 2 finds 4; a search from 4 wraps round to 0. Each found item
// becomes the selection.
TEST_F(ListBoxItems, SelectsTextSearchingOnFromThePreviousItemAndRoundToIt) {
    Add({"x", "y", "x", "z", "x"});
    EXPECT_EQ(ui.list->SelectItemWithText(WString(u"x"), 2, true), 4);
    EXPECT_EQ(ui.Selected(), (std::vector<int>{4}));
    EXPECT_EQ(ui.list->SelectItemWithText(WString(u"x"), 4, true), 0);
    EXPECT_EQ(ui.list->SelectItemWithText(WString(u"y"), 1, true), 1) << "the previous item is searched last";
    EXPECT_EQ(ui.list->SelectItemWithText(WString(u"x"), 99, true), 0) << "a previous past the items counts as none";
    EXPECT_EQ(ui.list->SelectItemWithText(WString(u"w"), -1, true), -1);
}

// The caret is on "c" at index 2. After sorting, "c" is last, at index 4, and the caret and the
// selection follow it. The order among texts that differ only in case is not checked.
TEST_F(ListBoxItems, SortsByTextIgnoringCaseAndKeepsTheCaretOnItsItem) {
    Add({"b", "A", "c", "a", "B"});
    ui.list->SelectItemRange(2, 2, true);
    EXPECT_TRUE(ui.list->Sort());
    const Texts texts = ui.Texts();
    EXPECT_EQ(texts[4], "c");
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(texts[i] == "a" || texts[i] == "A") << i;
        EXPECT_TRUE(texts[i + 2] == "b" || texts[i + 2] == "B") << i;
    }
    EXPECT_EQ(ui.list->GetCaret(), 4);
    EXPECT_EQ(ui.Selected(), (std::vector<int>{4}));
    EXPECT_EQ(ui.RowText(4), "c");
    EXPECT_EQ(ui.list->SortItems(0, 0), S_FALSE);
    EXPECT_EQ(ui.list->SortItems(3, 3), E_INVALIDARG);
}

TEST_F(ListBoxItems, SortsARangeOnly) {
    Add({"z", "d", "c", "b", "a"});
    // Only d, c and b at indices 1 to 3 are reordered; z and a stay where they are.
    EXPECT_EQ(ui.list->SortItems(1, 3), S_OK);
    EXPECT_EQ(ui.Texts(), (Texts{"z", "b", "c", "d", "a"}));
}

// Zero-padding to three digits makes text order the same as number order, so "099" down to "000"
// must come out ascending.
TEST_F(ListBoxItems, SortsALongReversedListIntoOrder) {
    for (int i = 99; i >= 0; --i) {
        char text[8];
        std::snprintf(text, sizeof text, "%03d", i);
        ui.list->AddTextItem(WString(text));
    }
    ui.list->Sort();
    const Texts texts = ui.Texts();
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
}

}  // namespace
}  // namespace Orvo::Testing

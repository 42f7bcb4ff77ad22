// The list box's keys: Up and Down move the selection over the items that can be selected, Shift extends
// it with multiple selection, the paging keys go to the scroll bar and move the view, not the selection.
#include <gtest/gtest.h>

#include "OrvoFramework/Controls/ListBoxFixture.h"

namespace Orvo::Testing {
namespace {

using Selection = std::vector<int>;

constexpr uint8_t kUp = 0x26;
constexpr uint8_t kDown = 0x28;
constexpr uint8_t kPageDown = 0x22;
constexpr uint8_t kPageUp = 0x21;
constexpr uint8_t kEnd = 0x23;
constexpr uint32_t kShift = 0x008;

// A list whose items 2 and 3 cannot be stopped at.
class GappedListBox : public LListBox {
public:
    GappedListBox(const RCPtr<LControl>& parent, const WString& name) : LListBox(parent, name) {}
    bool IsItemSelectable(int32_t index) const override { return index != 2 && index != 3; }
};

struct MoveCase {
    int caret;  // -1: nothing selected
    uint8_t key;
    int selected;  // -1: nothing selected afterwards
};

class ListBoxKeys : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ListBoxKeys, MoveTheSelectionToTheNextSelectableItem) {
    const MoveCase& c = GetParam();
    ListBoxWindow ui;
    ui.AddItems(6);
    if (c.caret >= 0) {
        ui.list->SelectItemRange(c.caret, c.caret, true);
    }
    EXPECT_EQ(ui.list->ProcessKey(ConstRCPtr<LKeyParam>(LKeyParam::Create(KeyCode::FromVirtualKey(c.key, 0), true))), S_OK);
    EXPECT_EQ(ui.Selected(), c.selected < 0 ? Selection{} : Selection{c.selected});
}

INSTANTIATE_TEST_SUITE_P(Table, ListBoxKeys,
                         ::testing::Values(MoveCase{2, kDown, 3}, MoveCase{2, kUp, 1},
                                           // Down without a caret starts at the first item; Up has nowhere to start.
                                           MoveCase{-1, kDown, 0}, MoveCase{-1, kUp, -1},
                                           // At the ends nothing moves.
                                           MoveCase{5, kDown, 5}, MoveCase{0, kUp, 0}));

TEST(ListBoxKeysSkip, UpAndDownSkipItemsThatCannotBeSelectedAndHiddenItems) {
    ListBoxWindow ui;
    ui.application.factory->RegisterControlClass(WString(u"Test.GappedList"), &LControl::Create<GappedListBox>);
    RCPtr<GappedListBox> list(new GappedListBox(nullptr, WString(u"gapped")));
    for (int i = 0; i < 7; ++i) {
        list->AddTextItem(WString(u"x"));
    }
    list->SetItemHidden(5, true);
    list->SelectItemRange(1, 1, true);
    const auto press = [&](uint8_t key) {
        list->ProcessKey(ConstRCPtr<LKeyParam>(LKeyParam::Create(KeyCode::FromVirtualKey(key, 0), true)));
        return list->GetCaret();
    };
    EXPECT_EQ(press(kDown), 4);
    EXPECT_EQ(press(kDown), 6);
    EXPECT_EQ(press(kUp), 4);
    EXPECT_EQ(press(kUp), 1);
}

TEST(ListBoxKeysExtend, ShiftDownExtendsFromTheAnchorOnlyWithMultipleSelection) {
    ListBoxWindow ui;
    ui.AddItems(6);
    ui.list->SelectItemRange(1, 1, true);
    ui.Key(kDown, kShift);
    EXPECT_EQ(ui.Selected(), (Selection{2}));
    ui.list->SetMultipleSelection(true);
    ui.Key(kDown, kShift);
    ui.Key(kDown, kShift);
    EXPECT_EQ(ui.Selected(), (Selection{2, 3, 4}));
    EXPECT_EQ(ui.list->GetAnchor(), 2);
    EXPECT_EQ(ui.list->GetCaret(), 4);
    ui.Key(kUp, kShift);
    EXPECT_EQ(ui.list->GetCaret(), 3);
}

TEST(ListBoxKeysPaging, PageDownMovesTheViewNotTheSelection) {
    ListBoxWindow ui;
    ui.AddItems(100);
    ui.list->SelectItemRange(0, 0, true);
    // 100 rows, 10 in view: a page is 10 of the 90 rows the bar can move over.
    ui.Key(kPageDown);
    EXPECT_EQ(ui.list->GetTopItemIndex(), 10);
    EXPECT_EQ(ui.RowText(0), "item 10");
    EXPECT_EQ(ui.Selected(), (Selection{0}));
    ui.Key(kPageUp);
    EXPECT_EQ(ui.list->GetTopItemIndex(), 0);
    ui.Key(kEnd);
    EXPECT_EQ(ui.list->GetTopItemIndex(), 90);
    EXPECT_EQ(ui.RowText(9), "item 99");
    // Other keys are left to the parent.
    EXPECT_EQ(ui.list->ProcessKey(ConstRCPtr<LKeyParam>(LKeyParam::Create(KeyCode::FromVirtualKey(0x41, 0), true))),
              S_FALSE);
}

TEST(ListBoxKeysScroll, MovingPastTheLastVisibleRowScrollsByOne) {
    ListBoxWindow ui;
    ui.AddItems(50);
    ui.list->SelectItemRange(9, 9, true);
    EXPECT_EQ(ui.list->GetTopItemIndex(), 0);
    ui.Key(kDown);
    EXPECT_EQ(ui.list->GetTopItemIndex(), 1);
    EXPECT_EQ(ui.RowText(9), "item 10");
    EXPECT_EQ(ui.list->GetItemControl(9)->GetValue(), 1.0) << "the selected item's row shows it selected";
    EXPECT_EQ(ui.list->GetItemControl(8)->GetValue(), 0.0);
}

}  // namespace
}  // namespace Orvo::Testing

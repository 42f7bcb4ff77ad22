// The list box's selection: ranges with and without exclusion, deselection and where the caret goes, the
// notifications, activation, the drop-down mode, and the mouse on the rows (Shift and Ctrl with multiple
// selection, right and double clicks).
#include <gtest/gtest.h>

#include "ObjectBase/Holder.h"
#include "OrvoFramework/Controls/ListBoxFixture.h"

namespace Orvo::Testing {
namespace {

using Selection = std::vector<int>;
using Names = std::vector<std::u16string>;

// Modifier bits passed to Click along with a row point.
constexpr int32_t kCtrl = 0x01;
constexpr int32_t kShift = 0x08;

// Records the notifications of the list and the item index of those that carry one.
class IndexRecorder : public NotificationRecorder {
public:
    // The recorder is made through RCPtr, like the base recorder's Make.
    static RCPtr<IndexRecorder> Make() { return RCPtr<IndexRecorder>(new IndexRecorder()); }
    // The base records the name first; an index is kept only when the payload is an LHolder<int>.
    // onReceive then runs inside delivery, so a test can look at the list's state at the moment
    // the notification is sent.
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification) override {
        NotificationRecorder::Receive(sender, notification);
        if (const auto* index = dynamic_cast<const LHolder<int>*>(notification->payload.Get())) {
            indices.push_back(index->Get());
        }
        if (onReceive) {
            onReceive();
        }
    }
    std::vector<int> indices;
    std::function<void()> onReceive;
};

class ListBoxSelection : public ::testing::Test {
protected:
    ListBoxSelection() {
        ui.AddItems(6);
        // The fixture starts with 6 items and listens for the four notifications the tests below
        // check.
        for (const char16_t* name : {NID_SELECTION_CHANGE, NID_ITEM_ACTIVATED, NID_ITEM_DOUBLE_CLICKED,
                                     NID_ITEM_RIGHT_CLICK}) {
            recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.list), name);
        }
    }
    // Listening stops before the members, ui among them, are destroyed.
    ~ListBoxSelection() override { recorder->UnregisterAllNotifications(); }

    ListBoxWindow ui;
    const RCPtr<IndexRecorder> recorder = IndexRecorder::Make();
};

TEST_F(ListBoxSelection, SelectingTheOnlySelectedItemAgainSendsNothing) {
    // A last index of -1 selects just the first item. Both calls return 2, but only the first one
    // changes anything, so there is a single notification.
    EXPECT_EQ(ui.list->SelectItemRange(2, -1, true), 2);
    EXPECT_EQ(ui.list->SelectItemRange(2, 2, true), 2);
    EXPECT_EQ(recorder->names.size(), 1u);
    EXPECT_EQ(ui.Selected(), (Selection{2}));
    EXPECT_EQ(ui.list->GetItemControl(2)->GetValue(), 1.0) << "the row shows the level";
}

TEST_F(ListBoxSelection, AnExclusiveSelectionDeselectsTheOthersWithOneNotification) {
    // Items 1 to 3 are selected without exclusion, and the notifications from that are cleared.
    ui.list->SelectItemRange(1, 3, false);
    recorder->names.clear();
    // Keeping 2 and dropping 1 and 3 is a single change, so it sends one notification.
    ui.list->SelectItemRange(2, 2, true);
    EXPECT_EQ(ui.Selected(), (Selection{2}));
    EXPECT_EQ(recorder->names, (Names{NID_SELECTION_CHANGE}));
    EXPECT_EQ(ui.list->GetSelectedCount(), 1);
    const ArrayBuffer<uint32_t>& indices = ui.list->GetSelectedIndices();
    ASSERT_EQ(indices.GetCount(), 1);
    EXPECT_EQ(indices[0], 2u);
}

TEST_F(ListBoxSelection, ANonExclusiveRangeAddsAndMovesTheCaretToItsEnd) {
    ui.list->SelectItemRange(0, -1, true);
    // The range may run backwards: it adds 2 to 4 to the existing 0, with the anchor at the first
    // argument, 4, and the caret at the last, 2.
    ui.list->SelectItemRange(4, 2, false);
    EXPECT_EQ(ui.Selected(), (Selection{0, 2, 3, 4}));
    EXPECT_EQ(ui.list->GetAnchor(), 4);
    EXPECT_EQ(ui.list->GetCaret(), 2);
}

TEST_F(ListBoxSelection, AFirstIndexOutsideTheItemsIsRefused) {
    // A first index below 0 or at or past the 6 items is refused, and it leaves the selection
    // unchanged and sends nothing.
    for (const int first : {-1, -100, 6, 1000}) {
        EXPECT_EQ(ui.list->SelectItemRange(first, 2, true), E_INVALIDARG) << first;
    }
    EXPECT_TRUE(ui.Selected().empty());
    EXPECT_TRUE(recorder->names.empty());
    // A last past the items stops at the last item.
    EXPECT_EQ(ui.list->SelectItemRange(4, 100, true), 4);
    EXPECT_EQ(ui.Selected(), (Selection{4, 5}));
    EXPECT_EQ(ui.list->GetCaret(), 5);
}

// Items 1 to 4 selected with the anchor at 1; deselecting one item.
struct DeselectCase {
    // The item that is deselected.
    int deselected;
    // Where the caret is before the deselection, always in the run 1 to 4.
    int caretBefore;
    // The anchor expected afterwards.
    int anchor;
    // The caret expected afterwards.
    int caret;
};

// Uses the 6-item fixture with its recorder, and takes one case from the table.
class ListBoxDeselect : public ListBoxSelection, public ::testing::WithParamInterface<DeselectCase> {};

TEST_P(ListBoxDeselect, MovesTheAnchorAndTheCaretToSelectedNeighbours) {
    const DeselectCase& c = GetParam();
    // Items 1 to 4, the caret at caretBefore.
    ui.list->SelectItemRange(1, 4, false);
    ui.list->SelectItemRange(1, c.caretBefore, false);
    ASSERT_EQ(ui.list->GetCaret(), c.caretBefore);
    ASSERT_EQ(ui.list->DeselectItem(c.deselected), S_OK);
    EXPECT_EQ(ui.list->GetAnchor(), c.anchor);
    EXPECT_EQ(ui.list->GetCaret(), c.caret);
    EXPECT_EQ(recorder->names.back(), NID_SELECTION_CHANGE);
}

// For example, {3, 3, 1, 4}: with the caret on 3, deselecting 3 moves the caret to the next
// selected item, 4, and leaves the anchor at 1.
INSTANTIATE_TEST_SUITE_P(Table, ListBoxDeselect,
                         ::testing::Values(
                             // The caret goes to the next selected item.
                             DeselectCase{3, 3, 1, 4},
                             // At the end of the run: to the previous one.
                             DeselectCase{4, 4, 1, 3},
                             // The anchor (not the caret) moves to its next selected neighbour.
                             DeselectCase{1, 3, 2, 3},
                             // Neither: nothing moves.
                             DeselectCase{2, 4, 1, 4}));

TEST_F(ListBoxSelection, DeselectingTheLastSelectedItemClearsAnchorAndCaret) {
    ui.list->SelectItemRange(3, 3, true);
    // Item 2 is not selected, so nothing changes and the call gives S_FALSE.
    EXPECT_EQ(ui.list->DeselectItem(2), S_FALSE) << "not selected";
    EXPECT_EQ(ui.list->DeselectItem(3), S_OK);
    EXPECT_EQ(ui.list->GetAnchor(), -1);
    EXPECT_EQ(ui.list->GetCaret(), -1);
    ui.list->ClearSelection();
    // Only the selection of 3 and its deselection were sent; clearing an already empty selection
    // sends nothing.
    EXPECT_EQ(recorder->names.size(), 2u) << "clearing nothing sends nothing";
}

TEST_F(ListBoxSelection, EnterActivatesTheCaretItemAndANotSelectableItemIsNotActivated) {
    ui.Key(0x0D);
    // The key does nothing while there is no caret.
    EXPECT_TRUE(recorder->names.empty()) << "no caret, nothing to activate";
    ui.list->SelectItemRange(3, 3, true);
    ui.Key(0x0D);
    EXPECT_EQ(recorder->names, (Names{NID_SELECTION_CHANGE, NID_ITEM_ACTIVATED}));
    // Indices 6 and -1 lie outside the 6 items, so they activate nothing and send nothing.
    ui.list->ActivateItem(6);
    ui.list->ActivateItem(-1);
    EXPECT_EQ(recorder->names.size(), 2u);
}

TEST_F(ListBoxSelection, DropDownModeSendsNoSelectionChangeAndHidesBeforeActivating) {
    ui.list->SetDropDownMode(true);
    // In drop-down mode the rows become drop-down rows.
    EXPECT_TRUE(ui.list->GetItemControl(0)->IsDropDownRow());
    bool visibleWhenActivated = true;
    // Visibility is read while the notification is being delivered, so it shows whether the list
    // was hidden before the activation was sent.
    recorder->onReceive = [&] { visibleWhenActivated = ui.list->IsDisplayed(false); };
    ui.list->SelectItemRange(2, 2, true);
    EXPECT_TRUE(recorder->names.empty());
    ui.list->ActivateItem(2);
    EXPECT_EQ(recorder->names, (Names{NID_ITEM_ACTIVATED}));
    EXPECT_FALSE(visibleWhenActivated);
}

// ---- The mouse on the rows ----

TEST_F(ListBoxSelection, AClickOnARowSelectsItsItemAlone) {
    ui.list->SelectItemRange(0, 4, false);
    recorder->names.clear();
    // A plain click replaces the selection of 0 to 4 with item 2 alone, in a single notification.
    ui.Click(ui.RowPoint(2));
    EXPECT_EQ(ui.Selected(), (Selection{2}));
    EXPECT_EQ(recorder->names, (Names{NID_SELECTION_CHANGE}));
    EXPECT_TRUE(ui.list->HasFocus()) << "a press on a row focuses the list";
    EXPECT_EQ(ui.list->GetActiveLookIndex(), 2) << "the focused look";
    // Row 8 lies past the 6 items, so the click leaves the selection unchanged.
    ui.Click(ui.RowPoint(8));
    EXPECT_EQ(ui.Selected(), (Selection{2})) << "a row past the items selects nothing";
}

TEST_F(ListBoxSelection, ADisabledListShowsItsDisabledLook) {
    ui.list->SetEnabled(false);
    // Look index 1 is the disabled look; enabling the list again brings back look 0.
    EXPECT_EQ(ui.list->GetActiveLookIndex(), 1);
    ui.list->SetEnabled(true);
    EXPECT_EQ(ui.list->GetActiveLookIndex(), 0);
}

TEST_F(ListBoxSelection, ShiftExtendsFromTheAnchorAndCtrlTogglesWithMultipleSelection) {
    ui.list->SetMultipleSelection(true);
    ui.Click(ui.RowPoint(1));
    // Shift selects the range from the anchor, item 1, to the clicked item, 3.
    ui.Click(ui.RowPoint(3), kShift);
    EXPECT_EQ(ui.Selected(), (Selection{1, 2, 3}));
    ui.Click(ui.RowPoint(5), kCtrl);
    EXPECT_EQ(ui.Selected(), (Selection{1, 2, 3, 5}));
    // Ctrl toggles the clicked item: 5 is added, then 2 is removed.
    ui.Click(ui.RowPoint(2), kCtrl);
    EXPECT_EQ(ui.Selected(), (Selection{1, 3, 5}));
    // Shift again: the range from the last anchor replaces the selection.
    ui.Click(ui.RowPoint(0), kShift);
    EXPECT_EQ(ui.list->GetAnchor(), 5);
    EXPECT_EQ(ui.Selected(), (Selection{0, 1, 2, 3, 4, 5}));
    // A plain press on a selected item selects it alone only when the button comes up.
    ui.Press(1, ui.RowPoint(3));
    EXPECT_EQ(ui.Selected().size(), 6u);
    ui.Release(1, ui.RowPoint(3));
    EXPECT_EQ(ui.Selected(), (Selection{3}));
}

TEST_F(ListBoxSelection, ModifiersDoNotExtendASingleSelectionList) {
    // Without multiple selection, Shift and Ctrl are ignored and each click selects its item
    // alone, so only the last one, 4, remains.
    ui.Click(ui.RowPoint(1));
    ui.Click(ui.RowPoint(3), kShift);
    ui.Click(ui.RowPoint(4), kCtrl);
    EXPECT_EQ(ui.Selected(), (Selection{4}));
}

TEST_F(ListBoxSelection, ARightPressReportsItsItemWithoutSelecting) {
    // Button 4 is the right button, as the test name shows. Its payload carries item 3 and the
    // selection is left untouched.
    ui.Press(4, ui.RowPoint(3));
    ui.Release(4, ui.RowPoint(3));
    EXPECT_EQ(recorder->names, (Names{NID_ITEM_RIGHT_CLICK}));
    EXPECT_EQ(recorder->indices, (std::vector<int>{3}));
    EXPECT_TRUE(ui.Selected().empty());
}

TEST_F(ListBoxSelection, ADoubleClickIsReportedAfterTheSelection) {
    // The last argument marks the press as a double click. Selection still comes first, then the
    // double click is reported.
    ui.Press(1, ui.RowPoint(1), 0, true);
    ui.Release(1, ui.RowPoint(1));
    EXPECT_EQ(recorder->names, (Names{NID_SELECTION_CHANGE, NID_ITEM_DOUBLE_CLICKED}));
}

}  // namespace
}  // namespace Orvo::Testing

// The row control: which of its fourteen looks it shows for selection, alternate, hover, press, separator
// and disabled states; its text that only records give; the editor's commit that the list turns into a
// new item; and the drop-down row that hands its press to the list.
#include <gtest/gtest.h>

#include "ObjectBase/Holder.h"
#include "OrvoFramework/Controls/ListBoxFixture.h"

namespace Orvo::Testing {
namespace {

using Look = LListBoxItem::LookIndex;

// One row of the look table: the selected, alternate and hovered states set on item 1, and the
// look index its row must then show.
struct LookCase {
    bool selected;
    bool alternate;
    bool hovered;
    int32_t look;
};

class ListBoxItemLooks : public ::testing::TestWithParam<LookCase> {};

// Item 1 of three is used, so its row has a neighbour on each side, and with the top item at 0 its
// slot and index are the same. Hover is forced through the list, not by moving the pointer.
TEST_P(ListBoxItemLooks, FollowSelectionAlternateAndHover) {
    const LookCase& c = GetParam();
    ListBoxWindow ui;
    ui.AddItems(3);
    ui.list->SetItemAlternate(1, c.alternate);
    if (c.selected) {
        ui.list->SelectItemRange(1, 1, true);
    }
    ui.list->SetItemForcedHover(1, c.hovered);
    const RCPtr<LListBoxItem> row = ui.list->GetItemControl(1);
    EXPECT_EQ(row->GetLookIndex(), c.look);
    // Both getters must give the same index.
    EXPECT_EQ(row->GetActiveLookIndex(), c.look) << "the look is shown alone";
}

// Eight cases, one for each combination of the three booleans (2 × 2 × 2), each naming its look.
INSTANTIATE_TEST_SUITE_P(Table, ListBoxItemLooks,
                         ::testing::Values(LookCase{false, false, false, Look::LB_ITEM_UNSELECTED},
                                           LookCase{false, false, true, Look::LB_ITEM_UNSELECTED_HOVER},
                                           LookCase{false, true, false, Look::LB_ITEM_UNSELECTED_ALT},
                                           LookCase{false, true, true, Look::LB_ITEM_UNSELECTED_ALT_HOVER},
                                           LookCase{true, false, false, Look::LB_ITEM_SELECTED},
                                           LookCase{true, false, true, Look::LB_ITEM_SELECTED_HOVER},
                                           LookCase{true, true, false, Look::LB_ITEM_SELECTED_ALT},
                                           LookCase{true, true, true, Look::LB_ITEM_SELECTED_ALT_HOVER}));

// Row 1 is selected and hovered before it becomes a separator. The expected look keeps the
// selection but drops the hover, and the row goes blank and disabled.
TEST(ListBoxItem, ASeparatorShowsNoTextAndItsDisabledLookWhateverItsState) {
    ListBoxWindow ui;
    ui.AddItems(3);
    ui.list->SelectItemRange(1, 1, true);
    ui.list->SetItemForcedHover(1, true);
    EXPECT_TRUE(ui.list->SetItemSeparator(1, true));
    const RCPtr<LListBoxItem> row = ui.list->GetItemControl(1);
    EXPECT_EQ(row->GetText(), WString());
    EXPECT_FALSE(row->IsEnabled(false));
    EXPECT_EQ(row->GetLookIndex(), Look::LB_ITEM_SELECTED_DISABLED);
    // Index 3 is one past the three items, so SetItemSeparator returns false.
    EXPECT_FALSE(ui.list->SetItemSeparator(3, true));
}

// With two items and the top at 0, slot 5 has no item. The index it reports is written as the item
// count plus the slot, 2 + 5.
TEST(ListBoxItem, ARowPastTheItemsIsEmptyAndDisabled) {
    ListBoxWindow ui;
    ui.AddItems(2);
    const RCPtr<LListBoxItem> row = ui.list->GetItemControl(5);
    EXPECT_EQ(row->GetText(), WString());
    EXPECT_FALSE(row->IsEnabled(false));
    EXPECT_EQ(row->GetLookIndex(), Look::LB_ITEM_UNSELECTED_DISABLED);
    EXPECT_EQ(ui.list->GetItemIndexOfRow(row.Get()), 2 + 5) << "an index past the items";
}

// The list covers x 10 to 210 and y 10 to 150. The point (300, 250) lies inside the 400 by 300
// panel but off the list, so there the pressed look falls back to the selected hover look.
TEST(ListBoxItem, APressedRowShowsItsPressedLookOnlyWhileThePointerIsOverIt) {
    ListBoxWindow ui;
    ui.AddItems(5);
    // The fake services' cursor and the point of the move event are set together, so both give the
    // same position.
    ui.services.cursor = ui.RowPoint(2);
    ui.window->OnMouseMove(ui.RowPoint(2), 0);
    ui.Press(1, ui.RowPoint(2));
    const RCPtr<LListBoxItem> row = ui.list->GetItemControl(2);
    EXPECT_EQ(row->GetLookIndex(), Look::LB_ITEM_SELECTED_PRESSED);
    ui.services.cursor = {300, 250};
    ui.window->OnMouseMove({300, 250}, 0);
    EXPECT_EQ(row->GetLookIndex(), Look::LB_ITEM_SELECTED_HOVER);
    ui.services.cursor = ui.RowPoint(2);
    ui.window->OnMouseMove(ui.RowPoint(2), 0);
    EXPECT_EQ(row->GetLookIndex(), Look::LB_ITEM_SELECTED_PRESSED);
    ui.Release(1, ui.RowPoint(2));
    EXPECT_EQ(row->GetLookIndex(), Look::LB_ITEM_SELECTED_HOVER);
}

// Index 14 is one past the last of the fourteen looks (0 to 13), so its name is the undefined
// form.
TEST(ListBoxItem, TheTextComesOnlyFromTheRecordAndTheLooksHaveTheirNames) {
    ListBoxWindow ui;
    ui.AddItems(1);
    const RCPtr<LListBoxItem> row = ui.list->GetItemControl(0);
    EXPECT_EQ(row->SetText(WString(u"other")), E_FAIL);
    EXPECT_EQ(row->GetText(), WString(u"item 0"));
    EXPECT_EQ(row->GetLookIndexName(0), WString(u"LB_ITEM_UNSELECTED"));
    EXPECT_EQ(row->GetLookIndexName(12), WString(u"LB_ITEM_SELECTED_ALT_PRESSED"));
    EXPECT_EQ(row->GetLookIndexName(14), WString(u"Undefined Look Index 14:"));
    EXPECT_EQ(row->SetEditorText(WString(u"x")), E_FAIL) << "no editor";
}

// The tab, the newline and the 0x7F character each become one space in the row's text.
TEST(ListBoxItem, ARowShowsControlCharactersAsSpacesAndKeepsTheItem) {
    ListBoxWindow ui;
    ui.list->AddTextItem(WString(u"tab\there\nline\x7F.wav"));
    const RCPtr<LListBoxItem> row = ui.list->GetItemControl(0);
    EXPECT_EQ(row->GetText(), WString(u"tab here line .wav"));
    EXPECT_EQ(ui.list->GetItemText(0), WString(u"tab\there\nline\x7F.wav")) << "the item itself is untouched";
}

// At 7 pixels a character, forty w's need 280 pixels, more than the 200-pixel list. "short" needs
// 35 pixels and fits, so its row has no tool tip.
TEST(ListBoxItem, ARowCutOffShowsItsWholeTextAsItsToolTip) {
    ListBoxWindow ui;
    const std::string longText(40, 'w');
    ui.list->AddTextItem(WString(u"short"));
    ui.list->AddTextItem(WString(longText.c_str()));
    EXPECT_EQ(ui.list->GetItemControl(0)->GetToolTipText(), WString());
    EXPECT_EQ(ui.list->GetItemControl(1)->GetToolTipText(), WString(longText.c_str()));
    EXPECT_TRUE(ui.list->GetItemControl(1)->UsesParentToolTip());
}

TEST(ListBoxItem, ACommittedEditBecomesTheItemAndIsReportedWithItsIndex) {
    ListSkin skin;
    skin.editableRows = true;
    ListBoxWindow ui(skin);
    ASSERT_TRUE(ui.list);
    ui.AddItems(3);
    ASSERT_TRUE(ui.list->IsEditable());
    ui.list->SelectItemRange(0, 0, true);
    const RCPtr<LListBoxItem> row = ui.list->GetItemControl(1);
    ASSERT_TRUE(row->HasEditor());
    std::vector<int> indices;
    // The recorder also keeps each notification payload that holds an int: the index of the edited
    // item.
    struct Recorder : NotificationRecorder {
        std::vector<int>* indices = nullptr;
        void Receive(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& n) override {
            NotificationRecorder::Receive(sender, n);
            if (const auto* index = dynamic_cast<const LHolder<int>*>(n->payload.Get())) {
                indices->push_back(index->Get());
            }
        }
    };
    RCPtr<Recorder> recorder(new Recorder());
    recorder->indices = &indices;
    // The recorder holds the address of the local vector indices, so it is unregistered before the
    // test returns.
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.list), NID_ITEM_EDITED);
    // The stand-in editor is no text box, combo box or up-down: nothing can be loaded into it, and a commit
    // reads its control text.
    EXPECT_EQ(row->SetEditorText(WString(u"renamed")), E_FAIL);
    // The text goes straight into the editor control, because SetEditorText refuses this editor.
    row->GetEditor()->SetText(WString(u"renamed"));
    // The commit writes the editor's text into item 1 and sends NID_ITEM_EDITED once with index 1.
    row->CommitEdit();
    EXPECT_EQ(ui.list->GetItemText(1), WString(u"renamed"));
    EXPECT_EQ(row->GetText(), WString(u"renamed"));
    EXPECT_EQ(indices, (std::vector<int>{1}));
    EXPECT_EQ(ui.list->GetCaret(), 0) << "an edit leaves the selection alone";
    recorder->UnregisterAllNotifications();
}

// In drop-down mode the press on row 1 captures the list. Dragging to row 3 moves the caret there,
// and the release activates the item under the pointer.
TEST(ListBoxItem, ADropDownListSelectsUnderThePointerAndActivatesOnRelease) {
    ListBoxWindow ui;
    ui.AddItems(5);
    ui.list->SetDropDownMode(true);
    auto recorder = NotificationRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.list), NID_ITEM_ACTIVATED);
    ui.Press(1, ui.RowPoint(1));
    EXPECT_TRUE(ui.list->IsCaptured()) << "the row handed the press to the list";
    ui.services.cursor = ui.RowPoint(3);
    ui.window->OnMouseMove(ui.RowPoint(3), 0);
    EXPECT_EQ(ui.list->GetCaret(), 3);
    ui.Release(1, ui.RowPoint(3));
    // Exactly one NID_ITEM_ACTIVATED is expected for the release.
    EXPECT_EQ(recorder->names.size(), 1u);
    EXPECT_FALSE(ui.list->IsDisplayed(false)) << "activating hides the drop-down list";
    recorder->UnregisterAllNotifications();
}

}  // namespace
}  // namespace Orvo::Testing

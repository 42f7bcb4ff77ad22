// The list box's rows: made lazily from the template to cover the view, reused while scrolling, mapping
// between rows and items with hidden items, the press and hover that follow an item to another row, fixed
// rows of a list without template, and the paint pass over the rows.
#include <gtest/gtest.h>

#include <set>

#include "OrvoFramework/Controls/ListBoxFixture.h"

namespace Orvo::Testing {
namespace {

using Texts = std::vector<std::string>;

// The view is 140 pixels tall with 14-pixel rows, so 140 / 14 = 10 rows cover it. The recorder
// starts listening before any item exists, so an empty record after 1000 items shows that adding
// items made no new rows.
TEST(ListBoxRows, AThousandItemsMakeOnlyTheRowsThatCoverTheView) {
    ListBoxWindow ui;
    ASSERT_TRUE(ui.list);
    auto recorder = NotificationRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.list), NID_ITEM_CONTROL_CREATED);
    ui.AddItems(1000);
    EXPECT_EQ(ui.list->GetRowCount(), 10);
    EXPECT_TRUE(recorder->names.empty()) << "the rows were made before the items came";
    EXPECT_EQ(ui.list->GetRowHeight(), 14);
    for (int32_t slot = 0; slot < 10; ++slot) {
        // Row names count from 1 while slots count from 0, so slot 0 is "ItemControl1".
        EXPECT_EQ(ui.list->GetItemControl(slot)->GetName(), WString(("ItemControl" + std::to_string(slot + 1)).c_str()));
    }
    // The client extent spans every item, not only the rows: 1000 items × 14 = 14000.
    EXPECT_EQ(ui.list->GetClientExtent().y, 14000);
    EXPECT_TRUE(ui.VBar()->IsDisplayed(false));
    // The recorder stops listening before ui and its list go out of scope.
    recorder->UnregisterAllNotifications();
}

TEST(ListBoxRows, ScrollingReusesTheSameRowsForOtherItems) {
    ListBoxWindow ui;
    ui.AddItems(1000);
    // The row controls are kept by address so the loop below can check that scrolling hands the
    // same objects other items instead of making new ones.
    std::vector<const LControl*> before;
    for (int32_t slot = 0; slot < 10; ++slot) {
        before.push_back(ui.list->GetItemControl(slot).Get());
    }
    // One step of the bar: one row.
    const RCPtr<ListBoxTestBar> bar = ui.VBar();
    // One small step of the bar moves the view by exactly one row, so the top goes from item 0 to
    // item 1.
    bar->SetValue(bar->GetValue() + bar->GetSmallStep());
    EXPECT_EQ(ui.list->GetTopItemIndex(), 1);
    EXPECT_EQ(ui.RowText(0), "item 1");
    // Item 500 lies below the view, so it is brought in as the last of the 10 rows: top = 500 − 10
    // + 1 = 491.
    ui.list->EnsureItemVisible(500);
    EXPECT_EQ(ui.list->GetTopItemIndex(), 491) << "the item ends up in the last row";
    EXPECT_EQ(ui.RowText(9), "item 500");
    ui.list->EnsureItemVisible(999);
    EXPECT_EQ(ui.RowText(9), "item 999");
    EXPECT_EQ(ui.list->GetRowCount(), 10);
    for (int32_t slot = 0; slot < 10; ++slot) {
        EXPECT_EQ(ui.list->GetItemControl(slot).Get(), before[static_cast<size_t>(slot)]) << slot;
        // The rows stay where they are while the view scrolls.
        EXPECT_EQ(ui.list->GetItemControl(slot)->GetPositionInRoot().y, 10 + 14 * slot) << slot;
    }
    // With 1000 items the valid indices are 0 to 999, so 1000 is one past the end and is refused.
    EXPECT_EQ(ui.list->EnsureItemVisible(1000), E_INVALIDARG);
}

TEST(ListBoxRows, MoreRowsAreMadeWhenTheListGrows) {
    ListSkin skin;
    // A 70-pixel list holds 70 / 14 = 5 rows.
    skin.listHeight = 70;
    ListBoxWindow ui(skin);
    ui.AddItems(100);
    EXPECT_EQ(ui.list->GetRowCount(), 5);
    auto recorder = NotificationRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.list), NID_ITEM_CONTROL_CREATED);
    LPositionPlacement position{};
    LSizePlacement size{};
    // The current y placement is read back first so only its size offset changes and the position
    // stays as it was.
    ASSERT_EQ(ui.list->GetAxisPlacement(1, position, size), S_OK);
    size.absOffset = 140;
    // Doubling the height to 140 needs 10 rows, so 5 more are made from the template, and the top
    // is still 0, so row 9 shows item 9.
    ui.list->SetAxisPlacement(1, position, size);
    EXPECT_EQ(ui.list->GetRowCount(), 10);
    EXPECT_EQ(ui.RowText(9), "item 9");
    EXPECT_EQ(recorder->names.size(), 5u) << "each new row is announced to the list's owners";
    recorder->UnregisterAllNotifications();
}

TEST(ListBoxRows, ScrollingCountsOnlyTheItemsThatAreShown) {
    ListBoxWindow ui;
    ui.AddItems(30);
    // Items 0 to 4 are hidden, leaving 25 shown items.
    for (int32_t i = 0; i < 5; ++i) {
        ui.list->SetItemHidden(i, true);
    }
    // The extent is recomputed here so it counts only the 25 shown items before the offset is set.
    ui.list->UpdateClientExtent();
    // An offset of 28 pixels is two rows, and counting only shown items those are 5 and 6, so the
    // view starts at item 7.
    ui.list->SetScrollOffset({0, 2 * 14});
    EXPECT_EQ(ui.list->GetTopItemIndex(), 7) << "two shown items above the view: 5 and 6";
    EXPECT_EQ(ui.RowText(0), "item 7");
    // Item 2 is hidden, so the nearest shown item, 5, is brought to the top, which puts the offset
    // back to 0.
    ui.list->EnsureItemVisible(2);
    EXPECT_EQ(ui.list->GetTopItemIndex(), 5) << "a hidden item stands for the nearest shown one";
    EXPECT_EQ(ui.list->GetScrollOffset().y, 0);
}

TEST(ListBoxRows, HiddenItemsTakeNoRow) {
    ListBoxWindow ui;
    ui.AddItems(5);
    // The first call changes the item and gives S_OK; the second changes nothing and gives
    // S_FALSE; index 5 is past the 5 items and gives E_INVALIDARG.
    EXPECT_EQ(ui.list->SetItemHidden(1, true), S_OK);
    EXPECT_EQ(ui.list->SetItemHidden(1, true), S_FALSE);
    EXPECT_EQ(ui.list->SetItemHidden(5, true), E_INVALIDARG);
    // The rows and the extent are refreshed explicitly after hiding, before the rows are read.
    ui.list->RefreshRows(0);
    ui.list->UpdateClientExtent();
    EXPECT_EQ(ui.RowText(0), "item 0");
    // Item 1 takes no row, so the shown items 0, 2, 3 and 4 fill rows 0 to 3 and row 4 is left
    // empty.
    EXPECT_EQ(ui.RowText(1), "item 2");
    EXPECT_EQ(ui.RowText(3), "item 4");
    EXPECT_EQ(ui.RowText(4), "");
    EXPECT_EQ(ui.list->GetRowOfItem(1), -1);
    EXPECT_EQ(ui.list->GetRowOfItem(2), 1);
    EXPECT_EQ(ui.list->GetItemIndexOfRow(ui.list->GetItemControl(1).Get()), 2);
    // The list's first child is not one of its rows, so looking up its item gives -1.
    EXPECT_EQ(ui.list->GetItemIndexOfRow(ui.list->GetChildren().GetAt(0, 0).Get()), -1) << "not a row";
    // The extent counts only the 4 shown items: 4 × 14 = 56. Item 2 is the second shown item, so
    // its rect starts at y = 14.
    EXPECT_EQ(ui.list->GetClientExtent().y, 4 * 14);
    EXPECT_EQ(ui.list->GetItemRect(2).y, 14);
    EXPECT_EQ(ui.list->GetItemRect(1).height, 0);
}

TEST(ListBoxRows, APressThatScrollsHandsThePressToTheRowNowShowingTheItem) {
    ListBoxWindow ui;
    ui.AddItems(50);
    // Row 9 is cut by nothing, but the view shows 140 pixels: make the last row only partly visible.
    ui.list->SetScrollOffset({0, 7});
    ASSERT_EQ(ui.list->GetTopItemIndex(), 0);
    // The press lands at y = 147, three pixels above the bottom of the view that starts at y = 10,
    // inside the partly shown last row, so selecting that item scrolls the rows.
    ui.Press(1, {60, 10 + 140 - 3});
    // The pressed item is read back from the selection, because after the scroll it may be shown
    // by a different row than the one pressed.
    const int32_t item = ui.Selected().empty() ? -1 : ui.Selected()[0];
    ASSERT_GE(item, 0);
    const RCPtr<LListBoxItem> row = ui.list->GetItemControl(ui.list->GetRowOfItem(item));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->IsCaptured()) << "the row showing the pressed item holds the press";
    EXPECT_EQ(ui.window->GetCaptureControl().Get(), row.Get());
    EXPECT_EQ(row->GetLookIndex(), LListBoxItem::LB_ITEM_SELECTED_PRESSED);
    // The button is released so the row lets go of the capture.
    ui.Release(1, {60, 10 + 140 - 3});
}

TEST(ListBoxRows, RowsGetTheHoverOfTheItemUnderTheMouseAfterAScroll) {
    ListBoxWindow ui;
    ui.AddItems(50);
    auto recorder = NotificationRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(ui.list), NID_ITEM_HOVER_CONDITION_CHANGE);
    // The cursor the window can query is put on the same point as the move event, so a later check
    // of what lies under the mouse still finds row 3.
    ui.services.cursor = ui.RowPoint(3);
    ui.window->OnMouseMove(ui.RowPoint(3), 0);
    const RCPtr<LListBoxItem> row = ui.list->GetItemControl(3);
    EXPECT_TRUE(row->IsHovered());
    EXPECT_EQ(row->GetLookIndex(), LListBoxItem::LB_ITEM_UNSELECTED_HOVER);
    // Entering row 3 sends exactly one hover notification.
    EXPECT_EQ(recorder->names.size(), 1u);
    // Item 4 is selected, and after the scroll below it is no longer shown by row 3.
    ui.list->SelectItemRange(4, 4, true);
    // Item 20 lands in the last row, so the top becomes 20 − 9 = 11 and row 3 now shows item 14.
    // Item 14 is not selected, which is why the row still shows the unselected hover look.
    ui.list->EnsureItemVisible(20);
    // The row now shows another item: it is left and entered again, and ends hovered.
    EXPECT_GT(recorder->names.size(), 1u);
    EXPECT_EQ(ui.window->GetMouseOverControl().Get(), row.Get());
    EXPECT_EQ(row->GetLookIndex(), LListBoxItem::LB_ITEM_UNSELECTED_HOVER);
    recorder->UnregisterAllNotifications();
}

// Measuring the template never leaves its marks on the list's width: the list gets its own x size back, and a
// list whose rows grow with their text keeps the width it had as its least.
TEST(ListBoxRows, MeasuringTheTemplateKeepsTheListsWidthRules) {
    // The same checks run for a template that keeps its width and for one that grows with its
    // text.
    for (const bool expanding : {false, true}) {
        ListSkin skin;
        skin.expandingTemplate = expanding;
        ListBoxWindow ui(skin);
        ASSERT_TRUE(ui.list);
        ui.AddItems(3);
        // The list's own descriptor is applied again, which measures the template once more.
        ui.list->ApplyDescriptor(ui.list->GetDescriptor());
        LPositionPlacement position{};
        LSizePlacement size{};
        LSizeLimitPlacement minimum{};
        LSizeLimitPlacement maximum{};
        // Both the size limits and the placement of the x axis are read, because each case asserts
        // a different one.
        ASSERT_EQ(ui.list->GetAxisSizeLimits(LLayoutDescriptor::AXIS_X, minimum, maximum), S_OK);
        ASSERT_EQ(ui.list->GetAxisPlacement(LLayoutDescriptor::AXIS_X, position, size), S_OK);
        // The skin applied again gives the list its own width of 200 before the template is measured.
        EXPECT_EQ(minimum.absOffset, expanding ? 200.0 : 0.0) << expanding;
        // Only the fixed-width case is expected to keep a self-referenced width of 200.
        if (!expanding) {
            EXPECT_EQ(size.reference, SIZE_REFERENCE_SELF);
            EXPECT_EQ(size.absOffset, 200.0) << "the list's own x size";
        }
    }
}

TEST(ListBoxRows, ADropDownListGrowsWithItsItemsButNotBeyondTheWindow) {
    ListBoxWindow ui;
    ui.list->SetDropDownMode(true);
    ui.AddItems(3);
    // In drop-down mode the height follows the items: 3 × 14 = 42.
    EXPECT_EQ(ui.list->GetRect().height, 3 * 14);
    ui.AddItems(40);
    // 43 items would need 602 pixels, so the height stops at the top-level control's 300 pixels.
    EXPECT_EQ(ui.list->GetRect().height, 300) << "the height of the top-level control";
    // A 300-pixel view needs more than the 10 rows of the 140-pixel one.
    EXPECT_GT(ui.list->GetRowCount(), 10) << "rows follow the taller view";
}

TEST(ListBoxRows, AListWithoutTemplateUsesItsFixedRows) {
    ListSkin skin;
    skin.withTemplate = false;
    // The skin gives the list 3 fixed rows instead of a template, and they carry their own texts.
    skin.fixedRows = 3;
    ListBoxWindow ui(skin);
    ASSERT_TRUE(ui.list);
    EXPECT_EQ(ui.list->GetRowCount(), 3);
    EXPECT_EQ(ui.Texts(), (Texts{"fixed 1", "fixed 2", "fixed 3"}));
    // A click on fixed row 1 puts the caret on item 1.
    ui.Click(ui.RowPoint(1));
    EXPECT_EQ(ui.list->GetCaret(), 1);
    // No template: nothing more is made for more items.
    ui.list->AddTextItem(WString(u"more"));
    // Without a template no row can be made, so an extra item leaves the row count at 3.
    EXPECT_EQ(ui.list->GetRowCount(), 3);
}

TEST(ListBoxRows, AListWithoutTemplateOrRowsStillKeepsItsItems) {
    ListSkin skin;
    skin.withTemplate = false;
    ListBoxWindow ui(skin);
    ASSERT_TRUE(ui.list);
    ui.AddItems(3);
    ui.list->SelectItemRange(1, 1, true);
    // No template and no fixed rows means no rows at all, but selection and the caret still work
    // on the items.
    EXPECT_EQ(ui.list->GetRowCount(), 0);
    EXPECT_EQ(ui.list->GetCaret(), 1);
    // With no row to measure with, the item's width is 0, and making item 2 visible has nothing to
    // scroll, so it gives S_FALSE.
    EXPECT_EQ(ui.list->MeasureItemWidth(1), 0);
    EXPECT_EQ(ui.list->EnsureItemVisible(2), S_FALSE);
}

TEST(ListBoxRows, APaintPassDrawsTheTextOfTheVisibleItemsOnly) {
    ListBoxWindow ui;
    ui.AddItems(1000);
    // After this call the top is 491, so the 10 rows show items 491 to 500.
    ui.list->EnsureItemVisible(500);
    RecordingRenderer& renderer = *ui.application.renderer;
    // The window is given the recording renderer so the paint pass below is recorded.
    ui.window->SetRenderer(RCPtr<LRenderer>(ui.application.renderer));
    const ConstRCPtr<LRenderContextInfo> context = renderer.CreateContext({0, 0, 400, 300});
    RectRegion region;
    region.AddRect({0, 0, 400, 300});
    // The paint runs between RenderStart and RenderFinish on a context that covers the whole
    // window, 400 by 300.
    ASSERT_EQ(renderer.RenderStart(context), S_OK);
    ui.window->Paint(ui.main, region, false);
    ASSERT_EQ(renderer.RenderFinish(context), S_OK);
    // The texts go into a set, so drawing order and repeated draws do not matter. Empty texts are
    // skipped.
    std::set<std::string> drawn;
    for (const RecordingRenderer::Record& record : renderer.RecordsOf(RecordingRenderer::Op::DrawText)) {
        if (!record.text.IsEmpty()) {
            drawn.insert(std::string(record.text.ToUTF8().View()));
        }
    }
    std::set<std::string> expected;
    for (int i = 491; i <= 500; ++i) {
        expected.insert("item " + std::to_string(i));
    }
    EXPECT_EQ(drawn, expected);
}

// Exposes how the list reads the slot of a fixed row from its name.
class SlotReader : public LListBox {
public:
    using LListBox::ParseFixedRowSlot;
};

TEST(ListBoxRows, AFixedRowNameGivesASlotOnlyWhenItReadsAsANumberWithinBounds) {
    // Only "item" followed by a plain decimal number of 1 or more gives a slot, and the slot is
    // the number minus one, so "item12" gives 11. Zero, a sign, letters, a missing or cut-short
    // number, 4097, a number that overflows, or any other prefix all give -1.
    const std::vector<std::pair<const char16_t*, int32_t>> cases = {
        {u"item1", 0},   {u"item12", 11},   {u"item0", -1},        {u"item-2", -1},  {u"itemx", -1},
        {u"item", -1},   {u"item3a", -1},   {u"item4097", -1},     {u"item99999999999", -1}, {u"row1", -1}};
    for (const auto& [name, slot] : cases) {
        EXPECT_EQ(SlotReader::ParseFixedRowSlot(WString(name)), slot) << WString(name).ToUTF8().View();
    }
}

TEST(ListBoxRows, ARemovedRowTakesItsOwnSlotAlong) {
    ListBoxWindow ui;
    ui.AddItems(20);
    const RCPtr<LListBoxItem> removed = ui.list->GetItemControl(3);
    const RCPtr<LListBoxItem> next = ui.list->GetItemControl(4);
    // The removal is deferred, so ProcessDeferredRemovals runs before the slots are checked.
    ASSERT_EQ(ui.list->RemoveChild(RCPtr<LControl>(removed)), S_OK);
    ui.list->ProcessDeferredRemovals();
    // The removed row's slot goes with it, so the rows after it move down one slot: the old row 4
    // is now in slot 3. No slot is left empty or still holds the removed row.
    EXPECT_EQ(ui.list->GetItemControl(3).Get(), next.Get());
    for (int32_t slot = 0; slot < ui.list->GetRowCount(); ++slot) {
        EXPECT_NE(ui.list->GetItemControl(slot).Get(), removed.Get()) << slot;
        EXPECT_TRUE(ui.list->GetItemControl(slot)) << slot;
    }
}

TEST(ListBoxRows, TheRegisteredSkinClassNamesMakeTheListAndItsRows) {
    ListBoxWindow ui;
    ControlCreateFunction function = nullptr;
    // Both skin class names are expected to make a plain list box.
    for (const char16_t* name : {u"Framework.ListBox.NoScrollEditableComboBox", u"Framework.listboxNoScroll"}) {
        ASSERT_EQ(ui.application.factory->GetControlCreateFunction(WString(name), &function), S_OK);
        EXPECT_EQ(function, &LControl::Create<LListBox>);
    }
    // This name is expected to make a list row.
    ASSERT_EQ(ui.application.factory->GetControlCreateFunction(WString(u"Framework.OverlayButton"), &function), S_OK);
    EXPECT_EQ(function, &LControl::Create<LListBoxItem>);
}

}  // namespace
}  // namespace Orvo::Testing

// The list box's rows: made lazily from the template to cover the view, reused while scrolling, mapping
// between rows and items with hidden items, and the paint pass over them.
#include <gtest/gtest.h>

#include "OrvoFramework/Controls/ListBoxFixture.h"

namespace Orvo::Testing {
namespace {

TEST(ListBoxRows, SmokeCreatesTheListFromItsSkin) {
    ListBoxWindow ui;
    ASSERT_EQ(ui.loadResult, S_OK);
    ASSERT_TRUE(ui.main);
    ASSERT_TRUE(ui.list);
    EXPECT_EQ(ui.list->GetRowHeight(), 14);
    EXPECT_EQ(ui.list->GetRowCount(), 10);
    ui.AddItems(1000);
    EXPECT_EQ(ui.list->GetRowCount(), 10);
    EXPECT_EQ(ui.RowText(0), "item 0");
    EXPECT_EQ(ui.RowText(9), "item 9");
}

}  // namespace
}  // namespace Orvo::Testing

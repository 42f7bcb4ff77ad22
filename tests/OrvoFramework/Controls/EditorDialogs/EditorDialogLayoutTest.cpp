// Every window of the skin editor as its own skin lays it out: its tables show their columns side by side,
// each wide enough to read.
#include <gtest/gtest.h>

#include "Controls/MultiColumnListBox.h"
#include "SkinningDialogHarness.h"

namespace Orvo::Testing {
namespace {

// Least width a column may have to count as readable, compared with each column's rect width
// below.
constexpr double kNarrowestColumn = 40;

// Every multi-column list box in the control's tree.
void CollectTables(const RCPtr<LControl>& control, std::vector<RCPtr<LMultiColumnListBox>>& tables) {
    // The dynamic_cast gives null for any control that is not a multi-column list box, so the
    // RCPtr is empty and the if skips it. The walk goes into the children either way, so a table
    // nested inside another control, or inside another table, is still collected.
    if (const auto table = RCPtr<LMultiColumnListBox>(dynamic_cast<LMultiColumnListBox*>(control.Get()))) {
        tables.push_back(table);
    }
    // Children are visited in creation order, so the vector holds the tables depth first, in the
    // order they were made.
    for (int32_t i = 0; i < control->GetChildren().GetCount(); ++i) {
        CollectTables(control->GetChildren().GetAt(static_cast<uint32_t>(i), LControl::CHILD_ORDER_CREATION), tables);
    }
}

class EditorDialogLayout : public SkinningDialogHarness, public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(EditorDialogLayout, ShowsTableColumnsSideBySide) {
    const RCPtr<LControl> dialog = OpenDialog<LControl>(GetParam());
    ASSERT_TRUE(dialog);
    const std::string name = WString(GetParam()).ToUTF8().GetString();
    std::vector<RCPtr<LMultiColumnListBox>> tables;
    CollectTables(dialog, tables);
    // Only these two windows must contain a table. The other windows may have none, and then the
    // loop below checks nothing for them.
    if (name == "dialogAppSkinEditor" || name == "dialogControlEditor") {
        EXPECT_FALSE(tables.empty()) << name;
    }
    for (const RCPtr<LMultiColumnListBox>& table : tables) {
        const std::string where = name + " / " + table->GetName().ToUTF8().GetString();
        // right holds the right edge of the previous column. It starts at 0, so the first column
        // only needs a non-negative x.
        double right = 0;
        for (int32_t c = 0; c < table->GetColumnCount(); ++c) {
            const RCPtr<LListBox> column = table->GetColumnListBox(c);
            ASSERT_TRUE(column);
            const RectD& rect = column->GetRect();
            // Columns must run left to right without overlap. For example, column 0 at x 0 and 80
            // wide sets right to 80, so column 1 must start at 80 or later.
            EXPECT_GE(rect.x, right) << where << " column " << c << " overlaps the one before";
            EXPECT_GE(rect.width, kNarrowestColumn) << where << " column " << c;
            right = rect.x + rect.width;
        }
        // The last column's right edge is compared with the table's own width, so the column rects
        // are read as relative to the table. The half pixel allows for rounding of fractional
        // widths.
        EXPECT_LE(right, table->GetRect().width + 0.5) << where << " runs past its table";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, EditorDialogLayout,
                         ::testing::Values(u"dialogAppSkinEditor", u"dialogControlEditor", u"dialogAddEditSkin",
                                           u"dialogAddEditStringTableEntry", u"dialogAddEditCreateParam",
                                           u"dialogAddEditChildControl", u"dialogEditLookList", u"dialogRenameSkin"));

}  // namespace
}  // namespace Orvo::Testing

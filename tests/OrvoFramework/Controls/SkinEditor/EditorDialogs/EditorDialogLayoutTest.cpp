// Every window of the skin editor as its own skin lays it out: it fits a 1280 by 960 screen (a long page
// scrolls), and its tables show their columns side by side, each wide enough to read.
#include <gtest/gtest.h>

#include "ControlBase/LayoutDescriptor.h"
#include "ControlBase/ScrollView.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/TabControl.h"
#include "SkinningDialogHarness.h"

namespace Orvo::Testing {
namespace {

constexpr double kScreenWidth = 1280;
constexpr double kScreenHeight = 960;
constexpr double kNarrowestColumn = 40;

// Every multi-column list box in the control's tree.
void CollectTables(const RCPtr<LControl>& control, std::vector<RCPtr<LMultiColumnListBox>>& tables) {
    if (const auto table = RCPtr<LMultiColumnListBox>(dynamic_cast<LMultiColumnListBox*>(control.Get()))) {
        tables.push_back(table);
    }
    for (int32_t i = 0; i < control->GetChildren().GetCount(); ++i) {
        CollectTables(control->GetChildren().GetAt(static_cast<uint32_t>(i), LControl::CHILD_ORDER_CREATION), tables);
    }
}

class EditorDialogLayout : public SkinningDialogHarness, public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(EditorDialogLayout, FitsTheScreen) {
    const RCPtr<LControl> dialog = OpenDialog<LControl>(GetParam());
    ASSERT_TRUE(dialog);
    // The size the skin asks for: the window's own may already be cut down to the (test) screen.
    ASSERT_TRUE(dialog->GetDescriptor() && dialog->GetDescriptor()->GetLayout());
    const LLayoutDescriptor& asked = *dialog->GetDescriptor()->GetLayout();
    EXPECT_LE(asked.xSize.absOffset, kScreenWidth);
    EXPECT_LE(asked.ySize.absOffset, kScreenHeight);
}

TEST_F(SkinningDialogHarness, TheControlEditorsPagesScrollWithinTheWindow) {
    const RCPtr<LControl> editor = OpenDialog<LControl>(u"dialogControlEditor");
    ASSERT_TRUE(editor);
    const RCPtr<LControl> tabs = editor->FindChild(WString(u"tabControl"));
    ASSERT_TRUE(tabs);
    const RCPtr<LScrollView> pages(dynamic_cast<LScrollView*>(tabs->FindChild(WString(u"pageHolder")).Get()));
    ASSERT_TRUE(pages);
    const RCPtr<LControl> looks = pages->FindChild(WString(u"looklist"));
    ASSERT_TRUE(looks);
    auto* tabControl = dynamic_cast<LTabControl*>(tabs.Get());
    ASSERT_TRUE(tabControl);
    int looksTab = -1;
    for (int i = 0; i < tabControl->GetTabCount(); ++i) {
        looksTab = tabControl->GetPageAt(i) == looks ? i : looksTab;
    }
    ASSERT_GE(looksTab, 0);
    // A page shorter than the holder, shown, gives the holder nothing to scroll: the hidden pages' height
    // does not count.
    const RCPtr<LControl> shown = tabControl->GetSelectedPage();
    ASSERT_TRUE(shown && shown != looks);
    if (shown->GetRect().y + shown->GetRect().height <= pages->GetRect().height) {
        EXPECT_LE(pages->GetClientExtent().y, pages->GetRect().height);
    }
    EXPECT_LT(pages->GetClientExtent().y, looks->GetRect().y + looks->GetRect().height);

    // The longest page reaches past the holder; shown, the holder's extent and bar reach the page's end.
    ASSERT_EQ(tabControl->SelectTabAt(looksTab), S_OK);
    EXPECT_GT(looks->GetRect().y + looks->GetRect().height, pages->GetRect().height);
    EXPECT_GE(pages->GetClientExtent().y, looks->GetRect().y + looks->GetRect().height);
    EXPECT_GT(pages->GetScrollBarThickness().x, 0) << "the vertical bar is shown";
}

TEST_P(EditorDialogLayout, ShowsTableColumnsSideBySide) {
    const RCPtr<LControl> dialog = OpenDialog<LControl>(GetParam());
    ASSERT_TRUE(dialog);
    const std::string name = WString(GetParam()).ToUTF8().GetString();
    std::vector<RCPtr<LMultiColumnListBox>> tables;
    CollectTables(dialog, tables);
    if (name == "dialogAppSkinEditor" || name == "dialogControlEditor") {
        EXPECT_FALSE(tables.empty()) << name;
    }
    for (const RCPtr<LMultiColumnListBox>& table : tables) {
        const std::string where = name + " / " + table->GetName().ToUTF8().GetString();
        double right = 0;
        for (int32_t c = 0; c < table->GetColumnCount(); ++c) {
            const RCPtr<LListBox> column = table->GetColumnListBox(c);
            ASSERT_TRUE(column);
            const RectD& rect = column->GetRect();
            EXPECT_GE(rect.x, right) << where << " column " << c << " overlaps the one before";
            EXPECT_GE(rect.width, kNarrowestColumn) << where << " column " << c;
            right = rect.x + rect.width;
        }
        EXPECT_LE(right, table->GetRect().width + 0.5) << where << " runs past its table";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, EditorDialogLayout,
                         ::testing::Values(u"dialogAppSkinEditor", u"dialogControlEditor", u"dialogAddEditSkin",
                                           u"dialogAddEditStringTableEntry", u"dialogAddEditCreateParam",
                                           u"dialogAddEditChildControl", u"dialogEditLookList", u"dialogRenameSkin"));

}  // namespace
}  // namespace Orvo::Testing

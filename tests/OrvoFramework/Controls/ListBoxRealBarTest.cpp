// A list box whose skin gives it the real scroll bar ("Framework.ScrollBar", an LScrollbar) instead of a
// test bar: paging in the bar's channel and turning the wheel over the list move the rows, and a paint pass
// draws the items the rows now show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BasicControlSkin.h"
#include "ListBoxFixture.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;
namespace ListBoxKit = Testing::ListBoxKit;

// The list at (10, 10), 200 by 140: ten rows of 14 pixels beside a vertical bar 16 wide along its right edge.
constexpr int kListX = 10, kListY = 10, kListWidth = 200, kListHeight = 140, kBar = 16;

class ListBoxRealBarTest : public ::testing::Test {
protected:
    RCPtr<LListBox> MakeList() {
        skin.AddVerticalScrollBarSkin(kBar, kListHeight);
        skin.skin.AddLook("row", 0xFFFFFFFFu);
        skin.skin.AddControlSkin("Framework.ListBoxItem", "Default",
                                 std::vector<std::string>(LListBoxItem::LB_ITEM_LOOK_COUNT, "row"));
        Json row = KitControl("templateItem", "Framework.ListBoxItem", "Default",
                              ListBoxKit::Layout(ListBoxKit::Axis("client", 0, "client", 1, 0),
                                                 ListBoxKit::Axis("client", 0, "self", 0, 14), -1));
        row["font"] = {{"inheritsFromParent", false}, {"family", "Sans"}, {"size", 9},
                       {"xOverflow", "clip"}, {"yOverflow", "clip"}};
        const Json bar = KitControl("vBar", "Framework.ScrollBar", "Vertical",
                                    ListBoxKit::Layout(ListBoxKit::Axis("parent", 0, "self", 0, kBar, true, 1.0f, 1.0f),
                                                       ListBoxKit::Axis("parent", 0, "parent", 1, 0, true), -1));
        skin.skin.AddControlSkin("Framework.ListBox", "Default", {"plain", "plain", "plain"}, Json::array({row, bar}));
        Testing::RegisterListBoxClasses(*kit.application.factory);
        main = skin.MakeMain(
            kit, Json::array({KitControl("list", "Framework.ListBox", "Default",
                                         KitLayout(kListX, kListY, kListWidth, kListHeight))}));
        return kit.Find<LListBox>(u"list");
    }

    // The item texts a whole paint pass draws, in drawing order.
    std::vector<std::string> DrawnItems() {
        std::vector<std::string> drawn;
        for (const RecordingRenderer::Record& record : kit.Paint()) {
            const std::string text(record.text.ToUTF8().View());
            if (record.op == RecordingRenderer::Op::DrawText && text.rfind("item ", 0) == 0) {
                drawn.push_back(text);
            }
        }
        return drawn;
    }

    static std::vector<std::string> Items(int first, int count) {
        std::vector<std::string> items;
        for (int i = first; i < first + count; ++i) {
            items.push_back("item " + std::to_string(i));
        }
        return items;
    }

    ControlKit kit;
    BasicControlSkin skin;
    RCPtr<LPanel> main;
};

TEST_F(ListBoxRealBarTest, PagingTheRealBarAndTurningTheWheelMoveTheRowsShown) {
    const RCPtr<LListBox> list = MakeList();
    ASSERT_TRUE(list);
    const RCPtr<LScrollbar> bar = kit.Find<LScrollbar>(u"list/vBar");
    ASSERT_TRUE(bar);
    for (int i = 0; i < 1000; ++i) {
        list->AddTextItem(WString(("item " + std::to_string(i)).c_str()));
    }
    kit.IdlePass();
    ASSERT_EQ(list->GetFullyVisibleRowCount(), 10);
    EXPECT_EQ(DrawnItems(), Items(0, 10));
    // The list writes its share of the items into the real bar.
    EXPECT_NEAR(bar->GetThumbSize(), 10.0 / 1000.0, 1e-3);

    // A press in the channel below the thumb pages down by what the list shows.
    const PointL belowThumb{kListX + kListWidth - kBar / 2, kListY + kListHeight - kBar - 4};
    kit.MoveTo(belowThumb);
    kit.Press(belowThumb);
    kit.Release(belowThumb);
    EXPECT_GT(bar->GetValue(), 0.0);
    const int32_t paged = list->GetTopItemIndex();
    EXPECT_EQ(paged, 10);
    EXPECT_EQ(DrawnItems(), Items(paged, 10));
    EXPECT_EQ(list->GetRowCount(), 10);

    // The wheel over the rows scrolls through the same bar, down and back up.
    const PointL overRows{kListX + 50, kListY + 30};
    kit.MoveTo(overRows);
    kit.window->OnMouseWheel(overRows, 0, 0);  // down
    const int32_t wheeled = list->GetTopItemIndex();
    EXPECT_GT(wheeled, paged);
    EXPECT_EQ(DrawnItems(), Items(wheeled, 10));
    kit.window->OnMouseWheel(overRows, 0, 1);  // up
    EXPECT_EQ(list->GetTopItemIndex(), paged);
    EXPECT_EQ(DrawnItems(), Items(paged, 10));
    EXPECT_EQ(list->GetRowCount(), 10);
}

}  // namespace
}  // namespace Orvo

// LGraph made from a skin: only its point template is taken from the skin, points added at run time are
// laid out from it, moving one is reported, and consecutive points are joined by lines drawn through the
// recording renderer.
#include <gtest/gtest.h>

#include "BasicControlSkin.h"
#include "Controls/Graph.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;
using Testing::KitRecorder;

class GraphTest : public ::testing::Test {
protected:
    // Gives the Graph control skin two children: pointTemplate and stray. It then registers the
    // LGraph factory, builds the main panel with a 300 by 200 graph at (10, 10) and returns that
    // graph, looked up by name.
    RCPtr<LGraph> Make() {
        // Points are 10 by 14 and placed by their centre.
        Json pointLayout = KitLayout(0, 0, 10, 14, -1);
        // An anchor of 0.5 on both axes makes a point's offset name its centre. A 10 wide point
        // placed at x 20 gets its left edge at 20 - 5 = 15, which the second test checks.
        pointLayout["xPlacement"]["position"]["anchor"] = 0.5;
        pointLayout["yPlacement"]["position"]["anchor"] = 0.5;
        skin.skin.AddControlSkin("Framework.Graph", "Default", {"plain"},
                                 Json::array({KitControl("pointTemplate", "Framework.Button", "Default", pointLayout),
                                              KitControl("stray", "Framework.Button", "Default",
                                                         KitLayout(0, 0, 20, 20))}));
        kit.Register(u"Framework.Graph", &LControl::Create<LGraph>);
        skin.MakeMain(kit, Json::array({KitControl("graph", "Framework.Graph", "Default", KitLayout(10, 10, 300, 200))}));
        return kit.Find<LGraph>(u"graph");
    }
    RCPtr<LControl> AddPoint(const RCPtr<LGraph>& graph, int x, int y) {
        // Siblings need names of their own.
        const std::u16string name = u"point" + std::u16string(1, static_cast<char16_t>(u'0' + graph->GetPoints().GetCount()));
        const RCPtr<LControl> point(new LButton(nullptr, WString(name.c_str())));
        // Adds the point with a control and no descriptor. The graph must accept it with S_OK and
        // size it from the template; the 10 pixel width is checked later.
        EXPECT_EQ(graph->AddChild(point, nullptr), S_OK);
        MovePoint(point, x, y);
        return point;
    }
    // Reads each axis's placement, replaces only absOffset and writes it back, so the size and
    // anchor taken from the template survive. Axis 0 is x and axis 1 is y.
    static void MovePoint(const RCPtr<LControl>& point, int x, int y) {
        for (int32_t axis = 0; axis < 2; ++axis) {
            LPositionPlacement position{};
            LSizePlacement size{};
            point->GetAxisPlacement(axis, position, size);
            position.absOffset = axis == 0 ? x : y;
            // Each axis is set in its own call, so one move changes the placement twice. That is
            // why the move test counts two notifications.
            point->SetAxisPlacement(axis, position, size);
        }
    }
    std::vector<RecordingRenderer::Record> Lines() {
        std::vector<RecordingRenderer::Record> lines;
        // Each call paints again and keeps only the DrawLine records, so the result reflects the
        // graph as it is now, including a cleared drawLines.
        for (const auto& record : kit.Paint()) {
            if (record.op == RecordingRenderer::Op::DrawLine) {
                lines.push_back(record);
            }
        }
        return lines;
    }

    ControlKit kit;
    BasicControlSkin skin;
};

// The template is read from the skin but never created as a child. The stray child the skin lists
// is not made either, so the graph starts with no children at all.
TEST_F(GraphTest, OnlyThePointTemplateComesFromTheSkinAndItIsNeverMade) {
    const RCPtr<LGraph> graph = Make();
    ASSERT_TRUE(graph);
    ASSERT_TRUE(graph->GetPointTemplate());
    EXPECT_EQ(graph->GetPointTemplate()->GetName(), u"pointTemplate");
    EXPECT_FALSE(graph->FindChild(WString(u"pointTemplate")));
    EXPECT_FALSE(graph->FindChild(WString(u"stray")));
    EXPECT_EQ(graph->GetChildren().GetCount(), 0);
}

TEST_F(GraphTest, PointsAreLaidOutFromTheTemplateAndJoinedByLines) {
    const RCPtr<LGraph> graph = Make();
    ASSERT_TRUE(graph);
    const RCPtr<LControl> first = AddPoint(graph, 20, 30);
    EXPECT_EQ(first->GetRect().width, 10);
    EXPECT_EQ(first->GetRect().x, 15) << "placed by its centre";
    // A line needs two consecutive points, so one point draws nothing.
    EXPECT_TRUE(Lines().empty()) << "one point draws no line";
    AddPoint(graph, 60, 80);
    AddPoint(graph, 100, 40);
    EXPECT_EQ(graph->GetPoints().GetCount(), 3);
    const std::vector<RecordingRenderer::Record> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Each line runs from one point's centre to the next.
    EXPECT_FLOAT_EQ(lines[0].to.x - lines[0].from.x, 40);
    EXPECT_FLOAT_EQ(lines[0].to.y - lines[0].from.y, 50);
    EXPECT_FLOAT_EQ(lines[1].from.x, lines[0].to.x);
    EXPECT_FLOAT_EQ(lines[1].to.y - lines[1].from.y, -40);
    // The lines are opaque black and 1 wide in this skin.
    EXPECT_EQ(lines[0].color.ToARGB(), 0xFF000000u);
    EXPECT_EQ(lines[0].width, 1.0f);
    // drawLines is a public field. Clearing it drops the lines from the next paint while the
    // points stay.
    graph->drawLines = false;
    EXPECT_TRUE(Lines().empty());
}

TEST_F(GraphTest, MovingAPointIsReportedAndRedrawsTheWholeGraph) {
    const RCPtr<LGraph> graph = Make();
    ASSERT_TRUE(graph);
    const RCPtr<LControl> point = AddPoint(graph, 20, 30);
    AddPoint(graph, 60, 80);
    kit.Paint();
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(graph), NID_GRAPH_POINT_MOVED);
    // The control base asks the parent for a moved child's area: once for each axis the point moves along.
    MovePoint(point, 120, 150);
    // Two notifications, one for each axis that MovePoint sets.
    EXPECT_EQ(recorder->Count(NID_GRAPH_POINT_MOVED), 2);
    RectRegion dirty;
    // Only checks that the move left something to redraw; the size of the region is not checked.
    kit.window->TakeUpdateRegion(dirty);
    EXPECT_FALSE(dirty.IsEmpty());
    const std::vector<RecordingRenderer::Record> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The first point now sits at x 120 and the second at x 60. The line still runs from the first
    // to the second, so dx is 60 - 120 = -60.
    EXPECT_FLOAT_EQ(lines[0].to.x - lines[0].from.x, -60);
}

TEST_F(GraphTest, AChildOtherThanTheTemplateCannotBeAddedFromADescriptor) {
    const RCPtr<LGraph> graph = Make();
    ASSERT_TRUE(graph);
    // A clone of the template's descriptor under another name. Passing only a descriptor must fail
    // with E_FAIL and add no child, because only the template may be built from a descriptor.
    const RCPtr<LControlDescriptor> other = graph->GetPointTemplate()->Clone(WString(u"other"));
    EXPECT_EQ(graph->AddChild(nullptr, ConstRCPtr<LControlDescriptor>(other)), E_FAIL);
    EXPECT_FALSE(graph->FindChild(WString(u"other")));
}

}  // namespace
}  // namespace Orvo

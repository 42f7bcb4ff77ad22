// The display lists the OpenGL renderer keeps for paths: replayed while the path reports no change,
// rebuilt by every operation once it does, dropped when the path is drawn uncached.
#include <gtest/gtest.h>

#include "GLRendererFixture.h"

namespace Orvo::GLRendererTesting {
namespace {

using PathDraw = void (LRenderer::*)(const PolylineT<float>&, const ColorF&, const PointF&, const PointF&, bool);

struct PathCase {
    const char* name;
    PathDraw draw;
    // Another operation that draws the same path and so sees its change first.
    PathDraw other;
};

std::ostream& operator<<(std::ostream& out, const PathCase& path) { return out << path.name; }

// A box whose left edge lies at x, drawn down from its top left corner, so that every shape inks that edge:
// the line list's first segment, the polyline's first stretch, the outline's and the fill's side.
void SetBox(PolylineT<float>& points, float x) {
    const PointF corners[] = {{x, 4.5f}, {x, 24.5f}, {x + 12, 24.5f}, {x + 12, 4.5f}, {x, 4.5f}};
    if (points.GetCount() == 0) {
        for (const PointF& corner : corners) {
            points.AddPoint(corner);
        }
        return;
    }
    for (int32_t i = 0; i < 5; ++i) {
        points.SetPoint(i, corners[i]);
    }
}

class PathCache : public GLRendererTest, public ::testing::WithParamInterface<PathCase> {
protected:
    // Draws the path with the operation over a white surface and tells whether the column at x is inked.
    bool DrawsAt(PathDraw draw, const PolylineT<float>& points, bool cache, float x) {
        DrawGL([&](LRenderer& r) {
            r.FillRect({0, 0, kWidth, kHeight}, ColorF(0xFFFFFFFFu), true);
            (r.*draw)(points, ColorF(0xFF000000u), {0, 0}, {1, 1}, cache);
        });
        const int32_t column = static_cast<int32_t>(x);
        return ChannelDistance(GLPixel(column, 14), 0xFFFFFFFFu) > 64 ||
               ChannelDistance(GLPixel(column + 1, 14), 0xFFFFFFFFu) > 64;
    }
};

TEST_P(PathCache, ReplaysTheKeptListUntilThePathReportsAChange) {
    PolylineT<float> points;
    SetBox(points, 4.5f);
    ASSERT_TRUE(DrawsAt(GetParam().draw, points, true, 4.5f));
    // Moved without saying so: the kept list still draws the old place.
    SetBox(points, 24.5f);
    points.ClearChanged();
    EXPECT_TRUE(DrawsAt(GetParam().draw, points, true, 4.5f));
    EXPECT_FALSE(DrawsAt(GetParam().draw, points, true, 24.5f));
    // Moved and marked: rebuilt.
    SetBox(points, 28.5f);
    EXPECT_TRUE(DrawsAt(GetParam().draw, points, true, 28.5f));
    EXPECT_FALSE(DrawsAt(GetParam().draw, points, true, 4.5f));
}

TEST_P(PathCache, RebuildsAfterAChangeThatAnotherOperationSawFirst) {
    PolylineT<float> points;
    SetBox(points, 4.5f);
    ASSERT_TRUE(DrawsAt(GetParam().draw, points, true, 4.5f));
    SetBox(points, 28.5f);
    DrawsAt(GetParam().other, points, true, 28.5f);
    EXPECT_TRUE(DrawsAt(GetParam().draw, points, true, 28.5f));
    EXPECT_FALSE(DrawsAt(GetParam().draw, points, true, 4.5f));
}

TEST_P(PathCache, DrawingUncachedDropsTheKeptList) {
    PolylineT<float> points;
    SetBox(points, 4.5f);
    ASSERT_TRUE(DrawsAt(GetParam().draw, points, true, 4.5f));
    SetBox(points, 28.5f);
    points.ClearChanged();
    EXPECT_TRUE(DrawsAt(GetParam().draw, points, false, 28.5f));
    // Nothing kept any more: the next cached draw builds from the points as they are.
    EXPECT_TRUE(DrawsAt(GetParam().draw, points, true, 28.5f));
}

INSTANTIATE_TEST_SUITE_P(Operations, PathCache,
                         ::testing::Values(PathCase{"LineList", &LRenderer::DrawLineList, &LRenderer::FillPolygon},
                                           PathCase{"Polyline", &LRenderer::DrawPolyline, &LRenderer::FillPolygon},
                                           PathCase{"Polygon", &LRenderer::DrawPolygon, &LRenderer::FillPolygon},
                                           PathCase{"Fill", &LRenderer::FillPolygon, &LRenderer::DrawPolyline}),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

TEST_F(GLRendererTest, ColourRectListIsRebuiltWhenItChanges) {
    ColorRectListT<float> list;
    list.Add({2, 2, 6, 6}, 0xFFFF0000u);
    const auto draw = [&](LRenderer& r) {
        r.FillRect({0, 0, kWidth, kHeight}, ColorF(0xFFFFFFFFu), true);
        r.DrawColorRectList(list, {0, 0}, true);
    };
    DrawGL(draw);
    ASSERT_EQ(GLPixel(4, 4), 0xFFFF0000u);
    list.SetAt(0, {20, 2, 6, 6}, 0xFF0000FFu);
    DrawGL(draw);
    EXPECT_EQ(GLPixel(22, 4), 0xFF0000FFu);
    EXPECT_EQ(GLPixel(4, 4), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace Orvo::GLRendererTesting

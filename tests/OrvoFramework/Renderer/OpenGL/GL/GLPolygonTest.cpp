/*
 * Checks that CGLPolygon fills an outline with the current colour on an off-screen GL surface,
 * either drawing at once or into a display list being compiled. Each test sets a colour,
 * tessellates a polyline built by Outline, then samples pixels, where 0xFF000000 is the untouched
 * background. The cases cover a concave shape, one instance reused for a larger outline,
 * compilation, and input of fewer than three points.
 */
#include "Renderer/OpenGL/GLPolygon.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "Renderer/OpenGL/GLDisplayList.h"
#include "support/OffscreenGLFixture.h"

namespace Orvo {
namespace {

using GLPolygonTest = OrvoTest::OffscreenGLFixture;

// Adds the pairs in the order given and does not repeat the first point at the end.
PolylineT<float> Outline(std::initializer_list<std::pair<float, float>> points) {
    PolylineT<float> polygon;
    for (const auto& [x, y] : points) {
        polygon.AddPoint({x, y});
    }
    return polygon;
}

TEST_F(GLPolygonTest, ConcaveOutlineFillsOnlyItsInside) {
    // An L: the notch at the top right stays empty.
    const PolylineT<float> shape = Outline({{0, 0}, {10, 0}, {10, 20}, {30, 20}, {30, 30}, {0, 30}});
    SetColor(0xFFFFFFFFu);
    CGLPolygon().Tessellate(shape);
    EXPECT_EQ(Pixel(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(25, 25), 0xFFFFFFFFu);
    // (20, 10) lies in the notch (x 10 to 30, y 0 to 20), so a fill of the outline's convex hull
    // would colour it.
    EXPECT_EQ(Pixel(20, 10), 0xFF000000u);
    EXPECT_EQ(Pixel(35, 25), 0xFF000000u);
}

TEST_F(GLPolygonTest, LargerPolygonAfterASmallerOneUsesAllItsPoints) {
    SetColor(0xFF00FF00u);
    CGLPolygon polygon;
    polygon.Tessellate(Outline({{0, 0}, {4, 0}, {0, 4}}));
    // Six points follow an earlier three; (45, 35) lies in the leg made by the last points, so it
    // stays black if only three points were used.
    polygon.Tessellate(Outline({{40, 0}, {60, 0}, {60, 10}, {50, 10}, {50, 40}, {40, 40}}));
    EXPECT_EQ(Pixel(45, 35), 0xFF00FF00u);
    EXPECT_EQ(Pixel(55, 5), 0xFF00FF00u);
    // (55, 30) lies in the notch of this L (x 50 to 60, y 10 to 40).
    EXPECT_EQ(Pixel(55, 30), 0xFF000000u);
}

TEST_F(GLPolygonTest, TessellationCompilesIntoADisplayList) {
    RCPtr<LGLDisplayList> list = LGLDisplayList::Create(1);
    ASSERT_EQ(list->BeginCompile(0), S_OK);
    SetColor(0xFF0000FFu);
    CGLPolygon().Tessellate(Outline({{0, 0}, {20, 0}, {20, 20}, {0, 20}}));
    ASSERT_EQ(list->EndCompile(), S_OK);
    // While the list compiles, nothing reaches the surface; the pixel changes only once Call
    // replays list 0.
    EXPECT_EQ(Pixel(10, 10), 0xFF000000u);
    ASSERT_EQ(list->Call(0, 1), S_OK);
    EXPECT_EQ(Pixel(10, 10), 0xFF0000FFu);
}

TEST_F(GLPolygonTest, FewerThanThreePointsDrawNothing) {
    SetColor(0xFFFFFFFFu);
    CGLPolygon polygon;
    polygon.Tessellate(PolylineT<float>());
    polygon.Tessellate(Outline({{0, 0}, {30, 30}}));
    EXPECT_EQ(Pixel(15, 15), 0xFF000000u);
    // The empty and the two-point polylines draw nothing and leave no GL error behind.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace Orvo

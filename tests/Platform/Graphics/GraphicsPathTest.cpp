/*
 * Checks path filling, stroking and matrix scaling by rendering into small DrawingCanvas surfaces,
 * then sampling single pixels or the inked box and count. Each path, brush, pen or matrix made
 * through the create calls is handed at once to its smart pointer, so it is released when the test
 * ends, even after a failed ASSERT. The parameterised ScalingAMatrix suite reads back all six
 * matrix elements after ScaleMatrix and compares them with one table row per MatrixOrder.
 */
#include "Platform/Graphics/GraphicsPath.h"

#include <gtest/gtest.h>

#include "DrawingCanvas.h"
#include "Platform/Graphics/ShapeDrawing.h"

namespace Platform::Graphics {
namespace {

// Opaque red in ARGB order; untouched canvas pixels read as 0, so any pixel this colour was drawn.
constexpr uint32_t kRed = 0xFFFF0000u;

// An 8 by 8 square with a 4 by 4 square inside, both in the same direction.
GraphicsPathPtr SquareInSquare(FillMode mode) {
    // Uses EXPECT because gtest's ASSERT macros only work in functions returning void; on failure
    // the caller gets a null-wrapped path and its own ASSERT on FillPath stops the test.
    GraphicsPath* path = nullptr;
    EXPECT_EQ(CreatePath(mode, &path), Status::Ok);
    const PointF outer[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    const PointF inner[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
    EXPECT_EQ(AddPathPolygon(path, outer, 4), Status::Ok);
    EXPECT_EQ(AddPathPolygon(path, inner, 4), Status::Ok);
    // Ownership of the path passes to the returned pointer.
    return GraphicsPathPtr(path);
}

// The inner square covers 2..6 on both axes, 16 of the 64 pixels: alternate fill counts two
// crossings there and leaves 48 inked, while winding fill sees both figures turning the same way
// and fills all 64.
TEST(GraphicsPath, AlternateFillLeavesTheInnerFigureEmpty) {
    BrushPtr owned = SolidBrush(kRed);
    Brush* brush = owned.get();
    DrawingCanvas alternate(8, 8), winding(8, 8);
    // The temporary path from SquareInSquare lives to the end of the full expression, so it
    // outlives the FillPath call.
    ASSERT_EQ(FillPath(alternate.graphics(), brush, SquareInSquare(FillMode::Alternate).get()), Status::Ok);
    ASSERT_EQ(FillPath(winding.graphics(), brush, SquareInSquare(FillMode::Winding).get()), Status::Ok);
    EXPECT_EQ(alternate.Pixel(4, 4), 0u);
    EXPECT_EQ(alternate.Pixel(1, 1), kRed);
    EXPECT_EQ(alternate.Inked().count, 64 - 16);
    EXPECT_EQ(winding.Pixel(4, 4), kRed);
    EXPECT_EQ(winding.Inked().count, 64);
}

TEST(GraphicsPath, SeparateFiguresAreNotJoined) {
    GraphicsPath* path = nullptr;
    ASSERT_EQ(CreatePath(FillMode::Alternate, &path), Status::Ok);
    GraphicsPathPtr owned(path);
    ASSERT_EQ(StartPathFigure(path), Status::Ok);
    ASSERT_EQ(AddPathLine(path, 0, 0, 3, 0), Status::Ok);
    // Starting a second figure keeps the pen from drawing a segment from (3, 0) to (0, 4).
    ASSERT_EQ(StartPathFigure(path), Status::Ok);
    ASSERT_EQ(AddPathLine(path, 0, 4, 3, 4), Status::Ok);
    PenPtr ownedPen = MakePen(kRed, 1);
    Pen* pen = ownedPen.get();
    DrawingCanvas canvas(6, 6);
    ASSERT_EQ(DrawPath(canvas.graphics(), pen, path), Status::Ok);
    EXPECT_EQ(canvas.Inked().count, 6) << "two lines of three pixels, nothing between them";
    // Pixels (0, 2) and (3, 2) lie between the two lines, where a joining or closing edge would
    // run.
    EXPECT_EQ(canvas.Pixel(0, 2), 0u);
    EXPECT_EQ(canvas.Pixel(3, 2), 0u);
}

// The second line does not start a figure, so it joins the first: the edges run
// (0,0)-(4,0)-(4,4)-(0,4), and closing them for the fill gives a 4 by 4 square of 16 pixels.
TEST(GraphicsPath, LinesContinueTheOpenFigure) {
    GraphicsPath* path = nullptr;
    ASSERT_EQ(CreatePath(FillMode::Alternate, &path), Status::Ok);
    GraphicsPathPtr owned(path);
    const PointF points[] = {{0, 0}, {4, 0}};
    ASSERT_EQ(AddPathLine2(path, points, 2), Status::Ok);
    ASSERT_EQ(AddPathLine(path, 4, 4, 0, 4), Status::Ok);
    BrushPtr ownedBrush = SolidBrush(kRed);
    Brush* brush = ownedBrush.get();
    DrawingCanvas canvas(6, 6);
    ASSERT_EQ(FillPath(canvas.graphics(), brush, path), Status::Ok);
    EXPECT_EQ(canvas.Inked().count, 16) << "one figure, closed for filling";
}

// The box spans x 1..3 and y 1..2; scaled by (2, 3) it spans x 2..6 and y 3..6, so left 2, top 3,
// width 4, height 3, while the original stays 2 by 1 at left 1.
TEST(GraphicsPath, ScaledCloneLeavesTheOriginal) {
    GraphicsPath* path = nullptr;
    ASSERT_EQ(CreatePath(FillMode::Alternate, &path), Status::Ok);
    GraphicsPathPtr owned(path);
    const PointF box[] = {{1, 1}, {3, 1}, {3, 2}, {1, 2}};
    ASSERT_EQ(AddPathPolygon(path, box, 4), Status::Ok);

    Matrix* matrix = nullptr;
    ASSERT_EQ(CreateMatrix(&matrix), Status::Ok);
    MatrixPtr ownedMatrix(matrix);
    // On an identity matrix Prepend and Append give the same scaling.
    ASSERT_EQ(ScaleMatrix(matrix, 2, 3, MatrixOrder::Prepend), Status::Ok);
    GraphicsPath* clone = nullptr;
    ASSERT_EQ(ClonePath(path, &clone), Status::Ok);
    GraphicsPathPtr ownedClone(clone);
    // Only the clone is transformed; the fill of path checks that the clone copied rather than
    // shared the points.
    ASSERT_EQ(TransformPath(clone, matrix), Status::Ok);

    DrawingCanvas original(8, 8), scaled(8, 8);
    BrushPtr ownedBrush = SolidBrush(kRed);
    Brush* brush = ownedBrush.get();
    ASSERT_EQ(FillPath(original.graphics(), brush, path), Status::Ok);
    ASSERT_EQ(FillPath(scaled.graphics(), brush, clone), Status::Ok);
    EXPECT_EQ(original.Inked().left, 1);
    EXPECT_EQ(original.Inked().width, 2);
    EXPECT_EQ(original.Inked().height, 1);
    EXPECT_EQ(scaled.Inked().left, 2);
    EXPECT_EQ(scaled.Inked().top, 3);
    EXPECT_EQ(scaled.Inked().width, 4);
    EXPECT_EQ(scaled.Inked().height, 3);
}

// One row of the table: the order to scale in and the six elements expected afterwards.
struct MatrixCase {
    MatrixOrder order;
    Matrix::Elements expected;
};

class ScalingAMatrix : public ::testing::TestWithParam<MatrixCase> {};

// A matrix that moves by (10, 20), then scaled by (2, 3): first the scaling and then the move (Prepend),
// or the move and then the scaling of both (Append).
TEST_P(ScalingAMatrix, AppliesInTheOrderAsked) {
    Matrix matrix;
    // The expected rows show the scale factors in elements 0 and 3 and the offset in elements 4
    // and 5.
    matrix.SetElements(Matrix::Elements{1, 0, 0, 1, 10, 20});
    ASSERT_EQ(ScaleMatrix(&matrix, 2, 3, GetParam().order), Status::Ok);
    float elements[6] = {};
    ASSERT_EQ(GetMatrixElements(&matrix, elements), Status::Ok);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(elements[i], GetParam().expected[i]) << i;
    }
}

// Prepend scales before the move, so the offset stays (10, 20); Append scales the moved result,
// giving (10 × 2, 20 × 3) = (20, 60).
INSTANTIATE_TEST_SUITE_P(Table, ScalingAMatrix,
                         ::testing::Values(MatrixCase{MatrixOrder::Prepend, {2, 0, 0, 3, 10, 20}},
                                           MatrixCase{MatrixOrder::Append, {2, 0, 0, 3, 20, 60}}));

}  // namespace
}  // namespace Platform::Graphics

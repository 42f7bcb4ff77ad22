// Clip rectangles far larger than any target, as the renderer sets for a drawing state that clips nothing.
#include <gtest/gtest.h>

#include "DrawingCanvas.h"
#include "Platform/Graphics/ShapeDrawing.h"

namespace Platform::Graphics {
namespace {

TEST(FarClip, RectangleBeyondEveryEdgeClipsNothingAtAnyTranslation) {
    const float far = -5e15f;
    const float wide = 1e16f;
    for (const float shift : {0.0f, 7.0f, -3.0f, 1e6f}) {
        DrawingCanvas canvas(20, 10);
        TranslateWorldTransform(canvas.graphics(), shift, shift, MatrixOrder::Append);
        ASSERT_EQ(SetClipRect(canvas.graphics(), far, far, wide, wide, CombineMode::Replace), Status::Ok);
        ResetWorldTransform(canvas.graphics());
        ASSERT_EQ(FillRectangleI(canvas.graphics(), SolidBrush(0xFFFF0000u).get(), 0, 0, 20, 10), Status::Ok);
        const DrawingCanvas::Box inked = canvas.Inked();
        EXPECT_EQ(inked.count, 200) << shift;
        RectF bounds;
        GetClipBounds(canvas.graphics(), &bounds);
        EXPECT_EQ(bounds.width, 20) << shift;
    }
}

}  // namespace
}  // namespace Platform::Graphics

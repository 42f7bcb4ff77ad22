#pragma once
// Rectangles, lines and paths drawn by a graphics object. Pixel centres lie at whole coordinates: a filled
// rectangle (x, y, w, h) covers exactly w by h pixels, and its outline with a one-pixel pen runs through the
// centres of the pixels at its edges, so covering w + 1 by h + 1. A rectangle of no or negative size draws
// nothing. Null objects and coordinates that are not finite numbers are InvalidParameter.
#include <cstdint>

#include "Platform/Graphics/Brush.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Graphics/GraphicsPath.h"
#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/GraphicsTypes.h"
#include "Platform/Graphics/ImageTypes.h"
#include "Platform/Graphics/Pen.h"

namespace Platform::Graphics {

Status FillRectangle(Graphics* graphics, Brush* brush, float x, float y, float width, float height);
Status FillRectangleI(Graphics* graphics, Brush* brush, int32_t x, int32_t y, int32_t width, int32_t height);
Status FillRectangles(Graphics* graphics, Brush* brush, const RectF* rects, int32_t count);
Status DrawRectangle(Graphics* graphics, Pen* pen, float x, float y, float width, float height);
Status DrawRectangleI(Graphics* graphics, Pen* pen, int32_t x, int32_t y, int32_t width, int32_t height);
Status DrawLine(Graphics* graphics, Pen* pen, float x1, float y1, float x2, float y2);
// One line through count points (at least two).
Status DrawLines(Graphics* graphics, Pen* pen, const PointF* points, int32_t count);
// The outlines of the path's figures.
Status DrawPath(Graphics* graphics, Pen* pen, GraphicsPath* path);
// The inside of the path's figures by its fill mode; open figures are closed for filling.
Status FillPath(Graphics* graphics, Brush* brush, GraphicsPath* path);

}  // namespace Platform::Graphics

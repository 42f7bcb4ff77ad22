// LGDIRenderer's polylines: each operation builds its path from a polyline once and keeps it until the
// polyline changes or the caller does not ask to keep it.
#include <cmath>
#include <vector>

#include "Platform/Graphics/Brush.h"
#include "Platform/Graphics/Pen.h"
#include "Platform/Graphics/ShapeDrawing.h"
#include "Renderer/Gdi/GDIRenderer.h"

namespace Orvo {

namespace PG = Platform::Graphics;

namespace {

// A scale closer to 1 than this draws the kept path itself.
constexpr float kScaleTolerance = 1.1920929e-6f;

// FindPath walks this list so that one changed polyline drops the paths of all four operations.
constexpr LGDIRenderer::PathOperation kAllOperations[] = {
    LGDIRenderer::PathOperation::LineList, LGDIRenderer::PathOperation::Polyline,
    LGDIRenderer::PathOperation::Polygon, LGDIRenderer::PathOperation::FilledPolygon};

// Copies the polyline's points into the platform point type, reserving room for them in one step.
std::vector<PG::PointF> PointsOf(const PolylineT<float>& polyline) {
    std::vector<PG::PointF> points;
    points.reserve(static_cast<size_t>(polyline.GetCount()));
    for (int32_t i = 0; i < polyline.GetCount(); ++i) {
        points.push_back(PG::PointF{polyline.GetPoint(i).x, polyline.GetPoint(i).y});
    }
    return points;
}

// A new path of the polyline's points as the operation draws them; null when no path can be made.
PG::GraphicsPath* BuildPath(const PolylineT<float>& polyline, LGDIRenderer::PathOperation operation) {
    PG::GraphicsPath* path = nullptr;
    if (PG::CreatePath(PG::FillMode::Alternate, &path) != PG::Status::Ok) {
        return nullptr;
    }
    const std::vector<PG::PointF> points = PointsOf(polyline);
    const int32_t count = static_cast<int32_t>(points.size());
    switch (operation) {
        case LGDIRenderer::PathOperation::LineList:
            // Separate segments from pairs of points; an odd last point starts none.
            for (int32_t i = 0; i + 1 < count; i += 2) {
                // Starting a new figure for each pair keeps the segments unconnected. Example:
                // five points give the segments 0 to 1 and 2 to 3, and point 4 is ignored.
                PG::StartPathFigure(path);
                PG::AddPathLine(path, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
            }
            break;
        case LGDIRenderer::PathOperation::Polyline:
            // One open figure of connected segments; the last point is not joined back to the
            // first.
            PG::AddPathLine2(path, points.data(), count);
            break;
        case LGDIRenderer::PathOperation::Polygon:
        case LGDIRenderer::PathOperation::FilledPolygon:
            // Both operations build the same closed figure. StrokeOrFill strokes one and fills the
            // other, but the cache keeps them under separate keys.
            PG::AddPathPolygon(path, points.data(), count);
            break;
    }
    return path;
}

// Example: a factor of 1.0000005 differs from 1 by 5e-7, which is under the tolerance, so the kept
// path is drawn unscaled.
bool IsUnitScale(float factor) { return std::fabs(factor - 1.0f) < kScaleTolerance; }

// A copy of the path scaled about the local origin; null when it cannot be made.
PG::GraphicsPathPtr ScaledCopy(PG::GraphicsPath* path, const PointF& scale) {
    PG::Matrix* matrix = nullptr;
    if (PG::CreateMatrix(&matrix) != PG::Status::Ok) {
        return nullptr;
    }
    const PG::MatrixPtr ownedMatrix(matrix);
    // Prepending a scale to an identity matrix gives a pure scale about the local origin; for
    // example, (10, 4) with scale (2, 0.5) becomes (20, 2). The offset is applied afterwards
    // through Translate, so the offset itself is not scaled.
    PG::ScaleMatrix(matrix, scale.x, scale.y, PG::MatrixOrder::Prepend);
    PG::GraphicsPath* copy = nullptr;
    if (PG::ClonePath(path, &copy) != PG::Status::Ok) {
        return nullptr;
    }
    // The scaled copy leaves the kept path untouched and is freed when StrokeOrFill returns.
    PG::GraphicsPathPtr ownedCopy(copy);
    PG::TransformPath(copy, matrix);
    return ownedCopy;
}

}  // namespace

// The cache returns a reference to the key's slot, which is filled in place. If building fails,
// the slot stays empty and the next draw tries again.
PG::GraphicsPath* LGDIRenderer::FindPath(const PolylineT<float>& points, PathOperation operation) {
    // A changed polyline invalidates what every operation built from it, not only this one's path.
    if (points.IsChanged()) {
        points.ClearChanged();
        for (const PathOperation each : kAllOperations) {
            m_pathCache.Remove(PathKey{points.GetHandle(), each});
        }
    }
    ConstRCPtr<LGraphicsPath>& slot = m_pathCache.GetEntry(PathKey{points.GetHandle(), operation});
    if (!slot) {
        if (PG::GraphicsPath* path = BuildPath(points, operation)) {
            slot = ConstRCPtr<LGraphicsPath>(new LGraphicsPath(path));
        }
    }
    return slot ? slot->Get() : nullptr;
}

void LGDIRenderer::StrokeOrFill(PG::GraphicsPath* path, PathOperation operation, uint32_t argb, float width,
                                const PointF& scale) {
    PG::Graphics* graphics = CurrentGraphics();
    PG::GraphicsPathPtr scaled;
    if (!IsUnitScale(scale.x) || !IsUnitScale(scale.y)) {
        scaled = ScaledCopy(path, scale);
        path = scaled.get();
    }
    if (operation == PathOperation::FilledPolygon) {
        PG::Brush* brush = nullptr;
        if (PG::CreateSolidFill(argb, &brush) == PG::Status::Ok) {
            const PG::BrushPtr owned(brush);
            PG::FillPath(graphics, brush, path);
        }
        return;
    }
    PG::Pen* pen = nullptr;
    // The pen width comes from the polyline and is given in world units. Only the path is scaled,
    // so a scale of 2 does not widen the lines.
    if (PG::CreatePen1(argb, width, PG::Unit::World, &pen) == PG::Status::Ok) {
        const PG::PenPtr owned(pen);
        PG::DrawPath(graphics, pen, path);
    }
}

void LGDIRenderer::DrawPolylinePath(const PolylineT<float>& points, PathOperation operation, const ColorF& color,
                                    const PointF& offset, const PointF& scale, bool keep) {
    // Outside a render pass nothing is drawn and the cache is left as it is, even when keep is
    // false.
    if (CurrentGraphics() == nullptr) {
        return;
    }
    if (PG::GraphicsPath* path = FindPath(points, operation)) {
        // The offset moves the local origin through Translate, which also re-applies the clip
        // there. The second Translate restores the origin after drawing.
        Translate({offset.x, offset.y});
        StrokeOrFill(path, operation, color.ToARGB(), points.GetLineWidth(), scale);
        Translate({-static_cast<double>(offset.x), -static_cast<double>(offset.y)});
    }
    // Drops only this operation's path, so the next draw of the polyline with this operation
    // builds it again.
    if (!keep) {
        m_pathCache.Remove(PathKey{points.GetHandle(), operation});
    }
}

void LGDIRenderer::DrawLineList(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                                const PointF& scale, bool cache) {
    // The caller's cache flag decides whether the built path is kept for later draws.
    DrawPolylinePath(points, PathOperation::LineList, color, offset, scale, cache);
}

void LGDIRenderer::DrawPolyline(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                                const PointF& scale, bool cache) {
    DrawPolylinePath(points, PathOperation::Polyline, color, offset, scale, cache);
}

void LGDIRenderer::DrawPolygon(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                               const PointF& scale, bool cache) {
    DrawPolylinePath(points, PathOperation::Polygon, color, offset, scale, cache);
}

void LGDIRenderer::FillPolygon(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                               const PointF& scale, bool cache) {
    DrawPolylinePath(points, PathOperation::FilledPolygon, color, offset, scale, cache);
}

}  // namespace Orvo

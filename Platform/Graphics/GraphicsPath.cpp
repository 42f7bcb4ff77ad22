/*
 * Keeps a path as a list of figures, each a run of points with a closed flag, and lays it into
 * cairo as sub-paths of straight segments. The free functions check their arguments before calling
 * into GraphicsPath: a null object, too few points or a non-finite coordinate gives
 * InvalidParameter, and a path keeps no status of its own. Whether the next lines join the last
 * figure rests on m_figureOpen: AddLines sets it, while StartFigure and AddPolygon clear it, so
 * the order of calls decides how the figures come out.
 */
#include "Platform/Graphics/GraphicsPath.h"

#include <new>

#include "Platform/Graphics/Graphics.h"

namespace Platform::Graphics {

namespace {

bool ArePointsFinite(const PointF* points, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (!AreFinite({points[i].x, points[i].y})) {
            return false;
        }
    }
    return true;
}

// least is the fewest points a call accepts: 1 for lines, 3 for a polygon. Every point is checked
// before any is added, so a rejected call leaves the path as it was.
Status CheckPoints(GraphicsPath* path, const PointF* points, int32_t count, int32_t least) {
    if (path == nullptr || points == nullptr || count < least || !ArePointsFinite(points, count)) {
        return Status::InvalidParameter;
    }
    return Status::Ok;
}

}  // namespace

int32_t GraphicsPath::GetPointCount() const {
    size_t count = 0;
    for (const Figure& figure : m_figures) {
        count += figure.points.size();
    }
    return static_cast<int32_t>(count);
}

void GraphicsPath::AddLines(const PointF* points, int32_t count) {
    if (!m_figureOpen) {
        m_figures.emplace_back();
        m_figureOpen = true;
    }
    // Appending to the open figure's points is what joins the runs. For example,
    // AddPathLine(0,0,10,0) then AddPathLine(10,10,0,10) with no StartFigure between them give one
    // figure of four points, with a segment from (10,0) to (10,10).
    m_figures.back().points.insert(m_figures.back().points.end(), points, points + count);
}

void GraphicsPath::AddPolygon(const PointF* points, int32_t count) {
    // The figure is closed and m_figureOpen is cleared, so any later AddLines starts a new figure.
    m_figures.push_back(Figure{std::vector<PointF>(points, points + count), true});
    m_figureOpen = false;
}

void GraphicsPath::Transform(const Matrix& matrix) {
    for (Figure& figure : m_figures) {
        for (PointF& point : figure.points) {
            point = matrix.Apply(point);
        }
    }
}

void GraphicsPath::AppendTo(cairo_t* cr) const {
    for (const Figure& figure : m_figures) {
        // With no current point after cairo_new_sub_path, the first cairo_line_to acts as a move,
        // so each figure starts at its own first point instead of joining the figure before it.
        cairo_new_sub_path(cr);
        for (const PointF& point : figure.points) {
            cairo_line_to(cr, point.x, point.y);
        }
        if (figure.closed) {
            cairo_close_path(cr);
        }
    }
}

Status CreatePath(FillMode fillMode, GraphicsPath** path) {
    if (path == nullptr || (fillMode != FillMode::Alternate && fillMode != FillMode::Winding)) {
        return Status::InvalidParameter;
    }
    *path = new (std::nothrow) GraphicsPath(fillMode);
    return *path ? Status::Ok : Status::OutOfMemory;
}

Status DeletePath(GraphicsPath* path) {
    if (path == nullptr) {
        return Status::InvalidParameter;
    }
    delete path;
    return Status::Ok;
}

Status ClonePath(GraphicsPath* path, GraphicsPath** clone) {
    if (path == nullptr || clone == nullptr) {
        return Status::InvalidParameter;
    }
    *clone = new (std::nothrow) GraphicsPath(*path);
    return *clone ? Status::Ok : Status::OutOfMemory;
}

Status StartPathFigure(GraphicsPath* path) {
    if (path == nullptr) {
        return Status::InvalidParameter;
    }
    path->StartFigure();
    return Status::Ok;
}

Status AddPathLine(GraphicsPath* path, float x1, float y1, float x2, float y2) {
    const PointF points[] = {{x1, y1}, {x2, y2}};
    return AddPathLine2(path, points, 2);
}

Status AddPathLine2(GraphicsPath* path, const PointF* points, int32_t count) {
    const Status status = CheckPoints(path, points, count, 1);
    if (status == Status::Ok) {
        path->AddLines(points, count);
    }
    return status;
}

Status AddPathPolygon(GraphicsPath* path, const PointF* points, int32_t count) {
    const Status status = CheckPoints(path, points, count, 3);
    if (status == Status::Ok) {
        path->AddPolygon(points, count);
    }
    return status;
}

Status TransformPath(GraphicsPath* path, Matrix* matrix) {
    if (path == nullptr) {
        return Status::InvalidParameter;
    }
    // No matrix leaves the path as it is.
    if (matrix != nullptr) {
        path->Transform(*matrix);
    }
    return Status::Ok;
}

Status GetPointCount(GraphicsPath* path, int32_t* count) {
    if (path == nullptr || count == nullptr) {
        return Status::InvalidParameter;
    }
    *count = path->GetPointCount();
    return Status::Ok;
}

}  // namespace Platform::Graphics

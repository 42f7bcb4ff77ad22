#pragma once
// A path of the graphics library: figures of straight lines, open or closed, and the rule that fills them.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/GraphicsTypes.h"
#include "Platform/Graphics/Matrix.h"

namespace Platform::Graphics {

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode fillMode) : m_fillMode(fillMode) {}

    FillMode GetFillMode() const { return m_fillMode; }
    int32_t GetPointCount() const;

    // The next line starts a figure of its own instead of joining the last one.
    void StartFigure() { m_figureOpen = false; }
    // Adds lines through the points to the open figure (joining its last point to the first of them), or
    // starts a figure with them.
    void AddLines(const PointF* points, int32_t count);
    // Adds a closed figure through the points; whatever is added next starts another.
    void AddPolygon(const PointF* points, int32_t count);
    void Transform(const Matrix& matrix);
    // Lays the figures into cairo's current path.
    void AppendTo(cairo_t* cr) const;

private:
    struct Figure {
        std::vector<PointF> points;
        bool closed = false;
    };

    FillMode m_fillMode;
    std::vector<Figure> m_figures;
    bool m_figureOpen = false;
};

Status CreatePath(FillMode fillMode, GraphicsPath** path);
Status DeletePath(GraphicsPath* path);
Status ClonePath(GraphicsPath* path, GraphicsPath** clone);
Status StartPathFigure(GraphicsPath* path);
Status AddPathLine(GraphicsPath* path, float x1, float y1, float x2, float y2);
// Lines through count points (at least one).
Status AddPathLine2(GraphicsPath* path, const PointF* points, int32_t count);
// A closed figure through count points (at least three).
Status AddPathPolygon(GraphicsPath* path, const PointF* points, int32_t count);
Status TransformPath(GraphicsPath* path, Matrix* matrix);
Status GetPointCount(GraphicsPath* path, int32_t* count);

struct PathDeleter {
    void operator()(GraphicsPath* path) const { DeletePath(path); }
};
using GraphicsPathPtr = std::unique_ptr<GraphicsPath, PathDeleter>;

}  // namespace Platform::Graphics

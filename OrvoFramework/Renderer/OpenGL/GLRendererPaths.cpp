// LGLRenderer's paths and rectangle lists: each is compiled into a display list the first time it is drawn
// with the cache flag, and replayed until the caller's object reports a change.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "Renderer/OpenGL/GLErrors.h"
#include "Renderer/OpenGL/GLPolygon.h"
#include "Renderer/OpenGL/GLRenderer.h"

namespace Orvo {

namespace {

// Rounds half away from zero and clamps to the int32 range before the cast, so a huge scaled value
// becomes 2147483647 rather than overflowing; 2.5 gives 3 and -2.5 gives -3.
int32_t RoundToInt(double value) {
    return static_cast<int32_t>(std::clamp(std::round(value), -2147483648.0, 2147483647.0));
}

}  // namespace

// Each shape has its own cache, so one path can hold a line-list list and a fill list at once;
// Fill returns after the switch, so every path through the function ends in a return.
LGLRenderer::PathListCache& LGLRenderer::CacheOf(PathShape shape) {
    switch (shape) {
        case PathShape::LineList:
            return m_lineListLists;
        case PathShape::Polyline:
            return m_polylineLists;
        case PathShape::Outline:
            return m_polygonLists;
        case PathShape::Fill:
            break;
    }
    return m_fillPolygonLists;
}

RCPtr<LGLDisplayList> LGLRenderer::FindPathList(const PolylineT<float>& points, PathShape shape, bool cache,
                                                bool& called) {
    called = false;
    PathListCache& own = CacheOf(shape);
    if (!cache) {
        own.Remove(points);
        // Outline and fill are two shapes of one polygon; drawing it uncached lets go of both.
        if (shape == PathShape::Outline || shape == PathShape::Fill) {
            m_polygonLists.Remove(points);
            m_fillPolygonLists.Remove(points);
        }
        return nullptr;
    }
    const bool changed = points.IsChanged();
    if (changed) {
        points.ClearChanged();
        // The flag is cleared once for all: every shape built from the path must let go of it now.
        for (PathListCache* other : {&m_lineListLists, &m_polylineLists, &m_polygonLists, &m_fillPolygonLists}) {
            if (other != &own) {
                other->Remove(points);
            }
        }
    }
    // The slot is keyed by the path's handle in this shape's cache; an empty slot or a failed
    // replay falls through to compiling a new list into the same slot.
    ConstRCPtr<LGLDisplayList>& slot = own.GetEntry(points, changed);
    if (slot) {
        called = const_cast<LGLDisplayList&>(*slot).Call(0, 1) == S_OK;
        if (called) {
            return nullptr;
        }
    }
    RCPtr<LGLDisplayList> list = LGLDisplayList::Create(1);
    // When no list can be made or compiling cannot begin, the slot is emptied so the next cached
    // draw tries again, and the caller draws the vertices directly this time.
    if (!list || list->BeginCompile(0) != S_OK) {
        slot = nullptr;
        return nullptr;
    }
    slot = list;
    return list;
}

void LGLRenderer::DrawPathVertices(const PolylineT<float>& points, PathShape shape) const {
    const int32_t count = points.GetCount();
    switch (shape) {
        case PathShape::LineList:
        case PathShape::Polyline:
            if (count == 0) {
                return;
            }
            // The width is set inside the drawing so that a compiled line list records it;
            // glDrawArrays copies the vertex data into a list being compiled, so the list no
            // longer depends on the path's memory.
            glLineWidth(points.GetLineWidth());
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(2, GL_FLOAT, 0, points.GetData());
            // GL_LINES pairs the points, so 4 points make 2 separate segments and an odd last
            // point is dropped; GL_LINE_STRIP joins each point to the next.
            glDrawArrays(shape == PathShape::LineList ? GL_LINES : GL_LINE_STRIP, 0, count);
            glDisableClientState(GL_VERTEX_ARRAY);
            return;
        case PathShape::Outline:
            // The outline is closed, as the fill is: the last point joins the first.
            glBegin(GL_LINE_LOOP);
            for (int32_t i = 0; i < count; ++i) {
                glVertex2f(points.GetPoint(i).x, points.GetPoint(i).y);
            }
            glEnd();
            return;
        case PathShape::Fill:
            CGLPolygon().Tessellate(points);
            return;
    }
}

void LGLRenderer::DrawPath(const PolylineT<float>& points, PathShape shape, const ColorF& color, const PointF& offset,
                           const PointF& scale, bool cache) {
    if (CurrentGLContext() == nullptr) {
        return;
    }
    // The offset and scale act on this path alone and are undone by the pop, which keeps the
    // render state's origin in the model-view matrix; with offset (10,20) and scale 2, point (3,4)
    // lands at (16,28).
    glPushMatrix();
    glTranslatef(offset.x, offset.y, 0);
    glScalef(scale.x, scale.y, 1);
    // A glyph atlas may still be bound; no path is textured.
    glDisable(GL_TEXTURE_2D);
    glColor4f(color.red, color.green, color.blue, color.alpha);
    // This is set outside any compile, so a replayed outline list uses the width the path has on
    // each draw.
    if (shape == PathShape::Outline) {
        glLineWidth(points.GetLineWidth());
    }
    bool called = false;
    const RCPtr<LGLDisplayList> compiling = FindPathList(points, shape, cache, called);
    if (!called) {
        DrawPathVertices(points, shape);
        // The freshly compiled list is called, so the path also appears on the frame that compiled
        // it.
        if (compiling) {
            compiling->EndCompile();
            compiling->Call(0, 1);
        }
    }
    glPopMatrix();
    DrainGLErrors();
}

void LGLRenderer::DrawLineList(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                               const PointF& scale, bool cache) {
    DrawPath(points, PathShape::LineList, color, offset, scale, cache);
}

void LGLRenderer::DrawPolyline(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                               const PointF& scale, bool cache) {
    DrawPath(points, PathShape::Polyline, color, offset, scale, cache);
}

void LGLRenderer::DrawPolygon(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                              const PointF& scale, bool cache) {
    DrawPath(points, PathShape::Outline, color, offset, scale, cache);
}

void LGLRenderer::FillPolygon(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                              const PointF& scale, bool cache) {
    DrawPath(points, PathShape::Fill, color, offset, scale, cache);
}

void LGLRenderer::DrawColorRects(const ColorRectListT<float>& list) {
    const double scaleX = list.GetScaleX();
    const double scaleY = list.GetScaleY();
    // Last to first: earlier rectangles of the list lie on top.
    for (int32_t i = list.GetCount() - 1; i >= 0; --i) {
        const ColorRectListT<float>::Entry& entry = list.GetAt(i);
        // The list's scale is applied before rounding: scale 1.5 turns x 3 into 4.5, which is
        // drawn at 5.
        const RectL rect{RoundToInt(scaleX * entry.rect.x), RoundToInt(scaleY * entry.rect.y),
                         RoundToInt(scaleX * entry.rect.width), RoundToInt(scaleY * entry.rect.height)};
        FillRect(rect, ColorF(entry.color), true);
    }
}

void LGLRenderer::DrawColorRectList(const ColorRectListT<float>& list, const PointD& offset, bool cache) {
    if (CurrentGLContext() == nullptr) {
        return;
    }
    glPushMatrix();
    // The offset goes into the matrix rather than the list, so a moved list replays its cached
    // commands unchanged.
    glTranslatef(static_cast<float>(offset.x), static_cast<float>(offset.y), 0);
    // Uncached drawing drops any list held for this object and returns before errors are drained.
    if (!cache) {
        m_colorRectLists.Remove(list);
        DrawColorRects(list);
        glPopMatrix();
        return;
    }
    const bool changed = list.IsChanged();
    // Unlike paths, the flag is cleared on every cached draw, since only this cache builds from
    // the list.
    list.ClearChanged();
    ConstRCPtr<LGLDisplayList>& slot = m_colorRectLists.GetEntry(list, changed);
    // A missing slot or a failed replay rebuilds the list; when compiling cannot begin, the slot
    // is emptied and the rectangles are drawn directly.
    if (!slot || const_cast<LGLDisplayList&>(*slot).Call(0, 1) != S_OK) {
        RCPtr<LGLDisplayList> compiling = LGLDisplayList::Create(1);
        const bool compiles = compiling && compiling->BeginCompile(0) == S_OK;
        slot = compiles ? compiling : nullptr;
        DrawColorRects(list);
        if (compiles) {
            compiling->EndCompile();
            compiling->Call(0, 1);
        }
    }
    glPopMatrix();
    DrainGLErrors();
}

}  // namespace Orvo

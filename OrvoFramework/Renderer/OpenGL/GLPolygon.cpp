/*
 * Fills a polygon by feeding its points to one shared GLU tessellator. Its callbacks go straight
 * to glBegin, glVertex3dv and glEnd, so the triangles come out as immediate-mode OpenGL calls. The
 * first constructor creates the tessellator and later ones reuse it. If creation fails, Tessellate
 * does nothing. Points are copied into a static array of doubles, three per point with z set to 0.
 */
#include "Renderer/OpenGL/GLPolygon.h"

#include <GL/glu.h>

#include "Utilities/Storage/ArrayBuffer.h"

namespace Orvo {

namespace {

using TessCallback = void(GLAPIENTRY*)();

GLUtesselator* g_tessellator = nullptr;

// The tessellator keeps the address of each vertex until the polygon ends, so the array is grown before a
// polygon starts and never while it is being passed.
ArrayBuffer<double>& GetVertexArray() {
    static ArrayBuffer<double> vertices;
    return vertices;
}

}  // namespace

CGLPolygon::CGLPolygon() {
    if (g_tessellator != nullptr) {
        return;
    }
    g_tessellator = gluNewTess();
    if (g_tessellator == nullptr) {
        return;
    }
    // A fixed normal along +z tells GLU the polygon's plane, so it need not derive one.
    gluTessNormal(g_tessellator, 0, 0, 1);
    gluTessProperty(g_tessellator, GLU_TESS_TOLERANCE, 1.0);
    gluTessCallback(g_tessellator, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(&glVertex3dv));
    gluTessCallback(g_tessellator, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(&glBegin));
    gluTessCallback(g_tessellator, GLU_TESS_END, reinterpret_cast<TessCallback>(&glEnd));
}

void CGLPolygon::Tessellate(const PolylineT<float>& polygon) {
    if (g_tessellator == nullptr) {
        return;
    }
    const int32_t count = polygon.GetCount();
    ArrayBuffer<double>& vertices = GetVertexArray();
    // A 5-point polygon needs 15 doubles. The array never shrinks, so a smaller polygon reuses it
    // as it is.
    if (vertices.GetCount() < 3 * count) {
        vertices.SetCount(static_cast<uint32_t>(3 * count));
    }
    // Boundary-only is off, so GLU emits filled primitives rather than outlines.
    gluTessProperty(g_tessellator, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
    gluTessBeginPolygon(g_tessellator, vertices.GetData());
    gluTessBeginContour(g_tessellator);
    for (int32_t i = 0; i < count; ++i) {
        double* vertex = &vertices.GetAt(static_cast<uint32_t>(3 * i));
        vertex[0] = polygon.GetPoint(i).x;
        vertex[1] = polygon.GetPoint(i).y;
        vertex[2] = 0;
        gluTessVertex(g_tessellator, vertex, vertex);
    }
    gluTessEndContour(g_tessellator);
    gluTessEndPolygon(g_tessellator);
}

}  // namespace Orvo

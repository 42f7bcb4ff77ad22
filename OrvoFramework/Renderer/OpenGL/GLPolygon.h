#pragma once
// CGLPolygon: fills a polygon through GLU's tessellator, which turns its outline into the triangles, fans
// and strips it draws at once. One tessellator and one vertex array serve the whole process; both are made
// on first use and kept. Tessellation is not re-entrant: UI thread only. One contour per polygon, odd
// winding; an outline that crosses itself is not supported.
#include <cstddef>

#include "Utilities/Graphics/PolylineT.h"

namespace Orvo {

class CGLPolygon {
public:
    CGLPolygon();
    virtual ~CGLPolygon() = default;

    // Draws the filled polygon in the current colour (it may be compiled into a display list).
    void Tessellate(const PolylineT<float>& polygon);
};

}  // namespace Orvo

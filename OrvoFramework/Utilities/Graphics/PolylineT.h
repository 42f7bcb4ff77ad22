#pragma once
// A list of points with a line width, the path argument of the renderer's line and polygon operations.
// Renderers that keep geometry between frames key it by the polyline's handle and rebuild it when the
// changed flag is set; every edit sets the flag, and the renderer clears it once it has rebuilt.
#include <cstdint>
#include <vector>

#include "Utilities/Graphics/PointT.h"

namespace Orvo {

template <class T>
class PolylineT {
public:
    int32_t GetCount() const { return static_cast<int32_t>(m_points.size()); }
    const PointT<T>& GetPoint(int32_t index) const { return m_points[static_cast<size_t>(index)]; }
    // The points as consecutive (x, y) pairs; null when there is none.
    const T* GetData() const { return m_points.empty() ? nullptr : &m_points.front().x; }

    void AddPoint(const PointT<T>& point) {
        m_points.push_back(point);
        m_changed = true;
    }
    void SetPoint(int32_t index, const PointT<T>& point) {
        m_points[static_cast<size_t>(index)] = point;
        m_changed = true;
    }
    void RemoveAll() {
        m_points.clear();
        m_changed = true;
    }

    T GetLineWidth() const { return m_lineWidth; }
    void SetLineWidth(T width) {
        m_lineWidth = width;
        m_changed = true;
    }

    bool IsChanged() const { return m_changed; }
    // Called by a renderer once its cached geometry matches the points again.
    void ClearChanged() const { m_changed = false; }

    // The key of the geometry a renderer caches for this polyline: its address, pointer-sized.
    uintptr_t GetHandle() const { return reinterpret_cast<uintptr_t>(this); }

private:
    static_assert(sizeof(PointT<T>) == 2 * sizeof(T), "points are read as consecutive (x, y) pairs");

    std::vector<PointT<T>> m_points;
    T m_lineWidth = 1;
    mutable bool m_changed = true;
};

}  // namespace Orvo

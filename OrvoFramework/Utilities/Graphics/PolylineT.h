#pragma once
// A list of points with a line width, the path argument of the renderer's line and polygon operations. Every
// edit marks it changed for renderers that keep its geometry.
#include <cstdint>
#include <vector>

#include "Utilities/Graphics/GeometryCacheKey.h"
#include "Utilities/Graphics/PointT.h"

namespace Orvo {

template <class T>
class PolylineT : public GeometryCacheKey {
public:
    int32_t GetCount() const { return static_cast<int32_t>(m_points.size()); }
    const PointT<T>& GetPoint(int32_t index) const { return m_points[static_cast<size_t>(index)]; }
    // The points as consecutive (x, y) pairs; null when there is none.
    const T* GetData() const { return m_points.empty() ? nullptr : &m_points.front().x; }

    void AddPoint(const PointT<T>& point) {
        m_points.push_back(point);
        MarkChanged();
    }
    void SetPoint(int32_t index, const PointT<T>& point) {
        m_points[static_cast<size_t>(index)] = point;
        MarkChanged();
    }
    void RemoveAll() {
        m_points.clear();
        MarkChanged();
    }

    T GetLineWidth() const { return m_lineWidth; }
    void SetLineWidth(T width) {
        m_lineWidth = width;
        MarkChanged();
    }

private:
    static_assert(sizeof(PointT<T>) == 2 * sizeof(T), "points are read as consecutive (x, y) pairs");

    std::vector<PointT<T>> m_points;
    T m_lineWidth = 1;
};

}  // namespace Orvo

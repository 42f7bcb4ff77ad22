#pragma once
// A list of coloured rectangles drawn in one call (grids, meters, spectra), with a scale applied to all of
// them. Every edit marks it changed for renderers that keep its geometry.
#include <cstdint>
#include <vector>

#include "Utilities/Graphics/GeometryCacheKey.h"
#include "Utilities/Graphics/RectT.h"

namespace Orvo {

template <class T>
class ColorRectListT : public GeometryCacheKey {
public:
    struct Entry {
        RectT<T> rect;
        uint32_t color = 0;  // 0xAARRGGBB
    };

    int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }
    const Entry& GetAt(int32_t index) const { return m_entries[static_cast<size_t>(index)]; }

    void Add(const RectT<T>& rect, uint32_t color) {
        m_entries.push_back({rect, color});
        MarkChanged();
    }
    void SetAt(int32_t index, const RectT<T>& rect, uint32_t color) {
        m_entries[static_cast<size_t>(index)] = {rect, color};
        MarkChanged();
    }
    void RemoveAll() {
        m_entries.clear();
        MarkChanged();
    }

    T GetScaleX() const { return m_scaleX; }
    T GetScaleY() const { return m_scaleY; }
    void SetScale(T scaleX, T scaleY) {
        m_scaleX = scaleX;
        m_scaleY = scaleY;
        MarkChanged();
    }

private:
    std::vector<Entry> m_entries;
    T m_scaleX = 1;
    T m_scaleY = 1;
};

}  // namespace Orvo

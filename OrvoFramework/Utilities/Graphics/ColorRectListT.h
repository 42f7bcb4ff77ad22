#pragma once
// A list of coloured rectangles drawn in one call (grids, meters, spectra), with a scale applied to all of
// them. Like PolylineT it carries a handle and a changed flag for renderers that keep its geometry.
#include <cstdint>
#include <vector>

#include "Utilities/Graphics/RectT.h"

namespace Orvo {

template <class T>
class ColorRectListT {
public:
    struct Entry {
        RectT<T> rect;
        uint32_t color = 0;  // 0xAARRGGBB
    };

    int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }
    const Entry& GetAt(int32_t index) const { return m_entries[static_cast<size_t>(index)]; }

    void Add(const RectT<T>& rect, uint32_t color) {
        m_entries.push_back({rect, color});
        m_changed = true;
    }
    void SetAt(int32_t index, const RectT<T>& rect, uint32_t color) {
        m_entries[static_cast<size_t>(index)] = {rect, color};
        m_changed = true;
    }
    void RemoveAll() {
        m_entries.clear();
        m_changed = true;
    }

    T GetScaleX() const { return m_scaleX; }
    T GetScaleY() const { return m_scaleY; }
    void SetScale(T scaleX, T scaleY) {
        m_scaleX = scaleX;
        m_scaleY = scaleY;
        m_changed = true;
    }

    bool IsChanged() const { return m_changed; }
    // Called by a renderer once its cached geometry matches the entries again.
    void ClearChanged() const { m_changed = false; }

    // The key of the geometry a renderer caches for this list: its address, pointer-sized.
    uintptr_t GetHandle() const { return reinterpret_cast<uintptr_t>(this); }

private:
    std::vector<Entry> m_entries;
    T m_scaleX = 1;
    T m_scaleY = 1;
    mutable bool m_changed = true;
};

}  // namespace Orvo

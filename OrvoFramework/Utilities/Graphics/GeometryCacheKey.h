#pragma once
// The part of a drawing argument (a polyline, a list of coloured rectangles) that lets a renderer keep the
// geometry it built from it between frames: a handle to key the geometry by and a changed flag that every
// edit sets and the renderer clears once it has rebuilt.
#include <cstdint>

namespace Orvo {

class GeometryCacheKey {
public:
    bool IsChanged() const { return m_changed; }
    // Called by a renderer once its cached geometry matches the argument again.
    void ClearChanged() const { m_changed = false; }
    // The object's address, pointer-sized.
    uintptr_t GetHandle() const { return reinterpret_cast<uintptr_t>(this); }

protected:
    void MarkChanged() { m_changed = true; }

private:
    mutable bool m_changed = true;
};

}  // namespace Orvo

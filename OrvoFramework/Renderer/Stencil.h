#pragma once
// LStencil: a mask surface of a given size that a clip can carry besides its rectangle. The renderer stacks a
// fresh one when a second stencil is pushed over one already in use.
#include <cstdint>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Graphics/RectT.h"

namespace Orvo {

class LStencil : public virtual LRefCountedObject {
public:
    // A new stencil of the size; null when memory runs out.
    static ConstRCPtr<LStencil> Create(int32_t width, int32_t height);

    int32_t width = 0;
    int32_t height = 0;
    RectL rect;  // (0, 0, width, height)

private:
    LStencil(int32_t width, int32_t height) : width(width), height(height), rect{0, 0, width, height} {}
};

}  // namespace Orvo

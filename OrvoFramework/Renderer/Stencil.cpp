/*
 * Makes stencils with nothrow new, so failed allocation gives null.
 */
#include "Renderer/Stencil.h"

#include <new>

namespace Orvo {

ConstRCPtr<LStencil> LStencil::Create(int32_t width, int32_t height) {
    return ConstRCPtr<LStencil>(new (std::nothrow) LStencil(width, height));
}

}  // namespace Orvo

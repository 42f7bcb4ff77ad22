/*
 * Instantiates the string and byte buffer types here, and CreateBuffer always makes a string
 * buffer.
 */
#include "Utilities/Storage/LBufferT.h"

namespace Orvo {

template class LBufferT<1, 128, 8, char*, &GetSystemAllocator>;
template class LBufferT<1, 0, 8, char*, &GetSystemAllocator>;

RCPtr<LIBuffer> CreateBuffer(uint32_t size, uint32_t reserve, bool zeroFill) {
    return StringBuffer::Create(size, reserve, zeroFill);
}

}  // namespace Orvo

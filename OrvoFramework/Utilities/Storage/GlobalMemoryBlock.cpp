#include "Utilities/Storage/GlobalMemoryBlock.h"

#include <new>

namespace Orvo {

bool GlobalMemoryBlock::Allocate(size_t size) {
    // One byte at least, so that an empty item still gives a block the caller can tell from none.
    std::unique_ptr<std::byte[]> data(new (std::nothrow) std::byte[size == 0 ? 1 : size]);
    if (data == nullptr) {
        return false;
    }
    m_data = std::move(data);
    m_size = size;
    return true;
}

void GlobalMemoryBlock::Free() {
    m_data.reset();
    m_size = 0;
}

}  // namespace Orvo

/*
 * Sends every allocation and release of menu activation parameters through their own parameter
 * pool instead of the ordinary heap.
 */
#include "Notification/MenuActivationParam.h"

#include "Notification/ParamPool.h"

namespace Orvo {

using MenuActivationPool = Detail::ParamPool<LMenuActivationParam, 4>;

void* LMenuActivationParam::operator new(std::size_t size) { return MenuActivationPool::Allocate(size); }
void LMenuActivationParam::operator delete(void* block, std::size_t size) {
    MenuActivationPool::Deallocate(block, size);
}

}  // namespace Orvo

/*
 * Gives LValueParam its factory, its debugging text and a reuse pool of 4 records; a subclass of
 * another size goes to the heap.
 */
#include "Notification/ValueParam.h"

#include "Notification/ParamPool.h"

namespace Orvo {

using ValuePool = Detail::ParamPool<LValueParam, 4>;

RCPtr<LValueParam> LValueParam::Create(double value, double rangeValue) {
    return RCPtr<LValueParam>(new LValueParam(value, rangeValue));
}

// Prints value alone; rangeValue is left out.
WString LValueParam::ToString() const { return Detail::FormatParamText("ValueParam = %lf", value); }

void* LValueParam::operator new(std::size_t size) { return ValuePool::Allocate(size); }
void LValueParam::operator delete(void* block, std::size_t size) { ValuePool::Deallocate(block, size); }

}  // namespace Orvo

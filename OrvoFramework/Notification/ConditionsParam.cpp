/*
 * Defines the condition-change parameters. The base class takes its storage from ConditionsPool
 * instead of the ordinary heap, while the item subclass overrides both operators again to use the
 * heap.
 */
#include "Notification/ConditionsParam.h"

#include "Notification/ParamPool.h"

namespace Orvo {

using ConditionsPool = Detail::ParamPool<LConditionsParam, 4>;

LConditionsParam::LConditionsParam(int previousConditions, int conditions, double positionX, double positionY)
    : previousConditions(previousConditions), conditions(conditions), position{positionX, positionY} {}

// Only the point is printed, with %g: a position of 1.5 and 2 gives "(1.5, 2)".
WString LConditionsParam::ToString() const { return Detail::FormatParamText("(%g, %g)", position.x, position.y); }

// The size goes to the pool with the block, and the matching delete hands back the same size.
void* LConditionsParam::operator new(std::size_t size) { return ConditionsPool::Allocate(size); }
void LConditionsParam::operator delete(void* block, std::size_t size) { ConditionsPool::Deallocate(block, size); }

LItemConditionsParam::LItemConditionsParam(int itemIndex, int lookIndex, bool rowFlag, int previousConditions,
                                           int conditions, double positionX, double positionY)
    : LConditionsParam(previousConditions, conditions, positionX, positionY),
      itemIndex(itemIndex),
      lookIndex(lookIndex),
      rowFlag(rowFlag) {}

}  // namespace Orvo

#pragma once
// The parameter of the condition-change notifications ("NID_CONDITION_CHANGE" and its family): a control's
// condition bits before and after a change and a point of the control. Each control keeps one, from the
// pool, updates it in place and distributes the same object for every change.
#include <cstddef>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LConditionsParam : public virtual LRefCountedObject {
public:
    LConditionsParam() = default;
    LConditionsParam(int previousConditions, int conditions, double positionX, double positionY);
    // "(x, y)" of position, with %g.
    WString ToString() const override;

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    int previousConditions = 0;
    int conditions = 0;
    struct {
        double x = 0;
        double y = 0;
    } position;
};

// The rows of list boxes: "NID_ITEM_HOVER_CONDITION_CHANGE", "NID_ITEM_LEFT_DRAG_CONDITION_CHANGE".
class LItemConditionsParam : public LConditionsParam {
public:
    LItemConditionsParam(int itemIndex, int lookIndex, bool rowFlag, int previousConditions, int conditions,
                         double positionX = 0, double positionY = 0);

    // Not pooled: from the ordinary heap.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* block, std::size_t size) { ::operator delete(block, size); }

    // The data index shown by the row, -1 when none.
    int itemIndex = -1;
    // The row control's active look index, -1 when none.
    int lookIndex = -1;
    bool rowFlag = false;
};

}  // namespace Orvo

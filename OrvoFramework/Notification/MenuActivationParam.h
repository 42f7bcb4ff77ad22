#pragma once
// "NID_ITEM_ACTIVATED" of popup menus: the activated item's menu descriptor and its index among the menu's
// items (-1 when none). The descriptor is held through its taggable base, so that this header does not
// depend on the controls; the popup menu casts it back. Pooled; UI thread only.
#include <cstddef>

#include "ObjectBase/TaggableObject.h"

namespace Orvo {

class LMenuActivationParam : public virtual LRefCountedObject {
public:
    LMenuActivationParam(const ConstRCPtr<LTaggableObject>& item, int index) : item(item), index(index) {}

    // The descriptor as its own class, e.g. GetItem<LMenuDescriptor>(); null when it is not one.
    template <class Descriptor>
    ConstRCPtr<Descriptor> GetItem() const {
        return ConstRCPtr<Descriptor>(item);
    }

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    ConstRCPtr<LTaggableObject> item;
    int index = -1;
};

}  // namespace Orvo

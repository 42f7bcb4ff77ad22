#pragma once
// A reference-counted object that carries a tag: a reference to any other reference-counted object.
// The base of controls, skin descriptors, list items, pairs and the reference-counted arrays.
#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

class LTaggableObject : public virtual LRefCountedObject {
public:
    const ConstRCPtr<LRefCountedObject>& GetTag() const { return m_tag; }
    void SetTag(const ConstRCPtr<LRefCountedObject>& tag) { m_tag = tag; }

private:
    ConstRCPtr<LRefCountedObject> m_tag;
};

}  // namespace Orvo

#pragma once
// LTaggableConstWrapper: lets any reference-counted object stand in a list of taggable items, such as the
// rows of a combo box, with the wrapped object's text form as the row's text.
#include "ObjectBase/TaggableObject.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LTaggableConstWrapper : public LTaggableObject {
public:
    // Holds a reference to object (which may be null); made on the heap and handed at once to a reference.
    explicit LTaggableConstWrapper(const ConstRCPtr<LRefCountedObject>& object) : m_wrapped(object) {}

    // The wrapped object's text form; the empty string when nothing is wrapped.
    WString ToString() const override { return m_wrapped ? m_wrapped->ToString() : WString(); }

    const ConstRCPtr<LRefCountedObject>& GetWrapped() const { return m_wrapped; }

private:
    ConstRCPtr<LRefCountedObject> m_wrapped;
};

}  // namespace Orvo

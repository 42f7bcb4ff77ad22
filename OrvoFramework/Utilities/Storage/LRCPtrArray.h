#pragma once
// LRCPtrArray: an RCPtrArray that is itself reference-counted, so owners can share it through RCPtr.
// Its text (ToString) starts empty.
#include "ObjectBase/TaggableObject.h"
#include "Utilities/Storage/RCPtrArray.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

template <class T, uint32_t GrowElems = 1, uint32_t SlackElems = 0>
class LRCPtrArray : public RCPtrArray<T, GrowElems, SlackElems>, public virtual LTaggableObject {
public:
    // count null slots, and room for reserve slots when reserve is larger.
    explicit LRCPtrArray(uint32_t count = 0, uint32_t reserve = 0)
        : RCPtrArray<T, GrowElems, SlackElems>(count, reserve) {}

    WString ToString() const override { return m_text; }
    void SetText(const WString& text) { m_text = text; }

private:
    WString m_text;
};

}  // namespace Orvo

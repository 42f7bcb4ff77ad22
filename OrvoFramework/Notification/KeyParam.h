#pragma once
// The key parameters: a key combination on its way through the controls. Controls are held through their
// taggable base, so that this header does not depend on the control classes; users cast them back.
#include "ObjectBase/TaggableObject.h"
#include "System/KeyCode.h"
#include "Utilities/Storage/RCPtrArray.h"

namespace Orvo {

// Key events of the root window, the global hot keys and the local hot keys of controls.
class LKeyParam : public virtual LRefCountedObject {
public:
    static RCPtr<LKeyParam> Create(const KeyCode& keyCode, bool fromInput);
    LKeyParam(const KeyCode& keyCode, bool fromInput) : keyCode(keyCode), fromInput(fromInput) {}
    // The storable text of the key combination.
    WString ToString() const override;

    KeyCode keyCode;
    // false only in the copy the Tab navigation makes.
    bool fromInput = true;
    // Each control that receives the key and does not handle it appends itself.
    RCPtrArray<LTaggableObject, 1, 0> visitedControls;
};

// "NID_SIBLING_KEY": a control offers a key to its siblings; the one that handles it sets result to 0.
class LSiblingKeyParam : public virtual LRefCountedObject {
public:
    LSiblingKeyParam(const KeyCode& keyCode, const ConstRCPtr<LTaggableObject>& sender)
        : keyCode(keyCode), sender(sender) {}

    KeyCode keyCode;
    // The offering control.
    ConstRCPtr<LTaggableObject> sender;
    int result = -1;
};

}  // namespace Orvo

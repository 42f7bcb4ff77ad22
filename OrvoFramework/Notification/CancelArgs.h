#pragma once
// "NID_DIALOG_CLOSING": a handler that sets cancel keeps the dialog open.
#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

class LCancelArgs : public LRefCountedObject {
public:
    bool cancel = false;
};

}  // namespace Orvo

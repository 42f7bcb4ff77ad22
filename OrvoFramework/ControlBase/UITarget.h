#pragma once
// UITarget: the operations through which a root window hands user input to a control. LControl implements
// them; a root window reaches the control under the mouse, the capture owner or the focus control with them.
#include "Platform/Kernel/Types.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

class UITarget {
public:
    virtual ~UITarget() = default;

    // Ends the control's mouse capture; 1 when it held none.
    virtual ORVORESULT EndMouseCapture() = 0;
    // Whether files dropped on the control would be taken.
    virtual bool CanAcceptFiles(const StringArray& paths) = 0;
    // Takes files dropped on the control; 1 when nobody took them.
    virtual ORVORESULT DropFiles(const StringArray& paths) = 0;
};

}  // namespace Orvo

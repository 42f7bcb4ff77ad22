#pragma once
// UITarget: the operations through which a root window hands user input to a control. LControl implements
// them; a root window reaches the control under the mouse, the capture owner or the focus control with them.
#include "ObjectBase/RefCountedObject.h"
#include "Platform/Kernel/Types.h"
#include "Utilities/Graphics/PointT.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

class LKeyParam;
class LMouseButtonParam;
class LMouseWheelParam;
class LPointWithModifiersParam;

class UITarget {
public:
    virtual ~UITarget() = default;

    // The mouse entered or left the control; 0.
    virtual ORVORESULT DispatchMouseEnter() = 0;
    // A move, press or release, the point in the control's coordinates: 0 handled, 1 ignored (the control
    // takes no input now), E_INVALIDARG for a null parameter or an unknown button.
    virtual ORVORESULT DispatchMouseMove(const ConstRCPtr<LPointWithModifiersParam>& param) = 0;
    virtual ORVORESULT DispatchMouseDown(const ConstRCPtr<LMouseButtonParam>& param) = 0;
    virtual ORVORESULT DispatchMouseUp(const ConstRCPtr<LMouseButtonParam>& param) = 0;
    virtual ORVORESULT DispatchMouseLeave() = 0;
    // Takes the mouse for button (0: without a button) pressed at point; 0 captured, 1 refused.
    virtual ORVORESULT BeginMouseCapture(int32_t button, const PointL& point) = 0;
    // Ends the control's mouse capture; 1 when it held none.
    virtual ORVORESULT EndMouseCapture() = 0;
    // A key for the focus control.
    virtual void DispatchKey(const ConstRCPtr<LKeyParam>& key) = 0;
    // A wheel step, the point in window coordinates: the result of the control that took it, 1 when none
    // did, -1 for a null parameter.
    virtual ORVORESULT DispatchMouseWheel(const ConstRCPtr<LMouseWheelParam>& param) = 0;
    virtual ORVORESULT DispatchMouseHWheel(const ConstRCPtr<LMouseWheelParam>& param) = 0;
    // Whether the focus may leave the control now.
    virtual bool CanLoseFocus() = 0;
    // The focus left the control or its subtree.
    virtual ORVORESULT ProcessFocusLost() = 0;
    // Whether files dropped on the control would be taken.
    virtual bool CanAcceptFiles(const StringArray& paths) = 0;
    // Takes files dropped on the control; 1 when nobody took them.
    virtual ORVORESULT DropFiles(const StringArray& paths) = 0;
};

}  // namespace Orvo

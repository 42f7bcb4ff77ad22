#pragma once
// The child a control cannot work without: found by name among container's own children and of class T,
// or a "Null Pointer : Child Control Not Found" exception, which the control's Initialize turns into its
// failure.
#include "ControlBase/Control.h"
#include "ObjectBase/Exception.h"

namespace Orvo {

template <class T>
RCPtr<T> BindChild(const LControl& container, const char16_t* childName) {
    RCPtr<T> child(dynamic_cast<T*>(container.FindChild(WString(childName)).Get()));
    if (!child) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    return child;
}

}  // namespace Orvo

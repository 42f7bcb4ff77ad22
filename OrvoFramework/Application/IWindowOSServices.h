#pragma once
// What a root window asks of its native window. The native window implements it; a root window without a
// native window (and every test) has none or a double.
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class IWindowOSServices {
public:
    virtual ~IWindowOSServices() = default;

    // Shows text in the window's title bar.
    virtual void SetTitle(const WString& text) = 0;
};

}  // namespace Orvo

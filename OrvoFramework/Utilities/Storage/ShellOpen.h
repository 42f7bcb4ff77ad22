#pragma once
// Hands a document path or a web address to the desktop to open with the program registered for it.
#include "Platform/Kernel/Types.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

// S_OK when the desktop took the target, E_FAIL when nothing could open it; the reason is not passed on.
ORVORESULT ShellOpen(const WString& target);

}  // namespace Orvo

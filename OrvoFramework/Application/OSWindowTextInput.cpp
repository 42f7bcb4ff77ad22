// OSWindow: the desktop's text input follows whether a control that takes typed text has the focus.
#include "Application/OSWindow.h"
#include "Platform/Window/TextInput.h"

namespace Orvo {

void OSWindow::SetTextInputState(bool wanted, int32_t) { Platform::SetTextInputActive(wanted); }

}  // namespace Orvo

#pragma once
// The desktop's text input for the keyboard focus: on while a control that takes typed text has the focus, so
// that the input method composes for it; off otherwise.

namespace Platform {

// Switches text input on or off (nothing without a running video subsystem).
void SetTextInputActive(bool active);
bool IsTextInputActive();

}  // namespace Platform

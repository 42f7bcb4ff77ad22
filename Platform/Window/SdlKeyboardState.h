#pragma once
#include "Platform/Window/KeyboardState.h"

namespace Platform {

// The keyboard state of SDL (meaningful once SDL's video subsystem runs).
class SdlKeyboardState final : public IKeyboardState {
public:
    uint32_t GetModifierWord() override;
    bool IsVirtualKeyDown(uint8_t virtualKey) override;
};

}  // namespace Platform

#pragma once
// A keyboard state for tests: the test says which modifiers and keys are held.
#include "Platform/Window/KeyboardState.h"

#include <bitset>

namespace Platform::Testing {

class FakeKeyboardState final : public IKeyboardState {
public:
    uint32_t GetModifierWord() override { return modifiers; }
    bool IsVirtualKeyDown(uint8_t virtualKey) override { return keysDown.test(virtualKey); }

    uint32_t modifiers = 0;      // the modifier flag word to report
    std::bitset<256> keysDown;   // by virtual-key number
};

}  // namespace Platform::Testing

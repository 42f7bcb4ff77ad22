#pragma once
// A millisecond clock for tests: it stands still until the test moves it on.
#include "Platform/Kernel/TickClock.h"

namespace Platform::Testing {

class FakeTickClock final : public ITickClock {
public:
    uint32_t Ticks() override { return now; }
    void Advance(uint32_t milliseconds) { now += milliseconds; }

    uint32_t now = 1000;
};

}  // namespace Platform::Testing

#pragma once
// A local clock for tests: it reads the time the test sets.
#include "Platform/Kernel/LocalClock.h"

namespace Platform::Testing {

class FakeLocalClock final : public ILocalClock {
public:
    SystemTime Now() override { return now; }

    SystemTime now;
};

}  // namespace Platform::Testing

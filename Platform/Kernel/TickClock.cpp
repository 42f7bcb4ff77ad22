/*
 * Hands callers the installed tick clock when one is set, and otherwise the one system clock that
 * reads TimeGetTime.
 */
#include "Platform/Kernel/TickClock.h"

#include <atomic>

#include "Platform/Kernel/Time.h"

namespace Platform {
namespace {

class SystemTickClock final : public ITickClock {
public:
    uint32_t Ticks() override { return TimeGetTime(); }
};

std::atomic<ITickClock*> installedClock{nullptr};

}  // namespace

ITickClock& GetTickClock() {
    static SystemTickClock systemClock;
    ITickClock* installed = installedClock.load();
    return installed ? *installed : systemClock;
}

// The atomic exchange means GetTickClock sees either the old clock or the new one whole.
ITickClock* SetTickClock(ITickClock* clock) { return installedClock.exchange(clock); }

}  // namespace Platform

/*
 * Keeps the current application in one process-wide atomic pointer and answers factory, renderer
 * and clock lookups through it. When no application is installed, the lookups return null or fall
 * back to the system clocks. Installing an application returns the one it replaced, so a caller
 * can put that one back.
 */
#include "ControlBase/FrameworkAppServices.h"

#include <atomic>
#include <chrono>

#include "Platform/Kernel/Time.h"

namespace Orvo {

namespace {
// Read with load and swapped with exchange, so installing and looking up from different threads
// see whole pointers.
std::atomic<IFrameworkAppServices*> g_currentApp{nullptr};

// The moment the program first asked for elapsed time stands for its start.
double SecondsSinceStart() {
    using Clock = std::chrono::steady_clock;
    // A function-local static is initialized once, on the first call, so that call measures zero
    // seconds and every later call counts from it.
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}
}  // namespace

IFrameworkAppServices* GetCurrentFrameworkApp() { return g_currentApp.load(); }

IFrameworkAppServices* SetCurrentFrameworkApp(IFrameworkAppServices* app) { return g_currentApp.exchange(app); }

IControlFactoryServices* GetCurrentControlFactory() {
    IFrameworkAppServices* app = GetCurrentFrameworkApp();
    return app ? app->GetControlFactory() : nullptr;
}

RCPtr<LMeasurementRenderer> GetCurrentMeasurementRenderer() {
    IFrameworkAppServices* app = GetCurrentFrameworkApp();
    return app ? app->GetMeasurementRenderer() : nullptr;
}

uint32_t IFrameworkAppServices::GetMilliseconds() { return Platform::TimeGetTime(); }

double IFrameworkAppServices::GetElapsedSeconds() { return SecondsSinceStart(); }

uint32_t GetApplicationMilliseconds() {
    IFrameworkAppServices* app = GetCurrentFrameworkApp();
    // With an application installed, its override answers; the base override reads the same
    // platform clock.
    return app ? app->GetMilliseconds() : Platform::TimeGetTime();
}

double GetApplicationElapsedSeconds() {
    IFrameworkAppServices* app = GetCurrentFrameworkApp();
    return app ? app->GetElapsedSeconds() : SecondsSinceStart();
}

}  // namespace Orvo

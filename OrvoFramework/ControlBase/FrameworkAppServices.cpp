#include "ControlBase/FrameworkAppServices.h"

#include <atomic>

namespace Orvo {

namespace {
std::atomic<IFrameworkAppServices*> g_currentApp{nullptr};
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

}  // namespace Orvo

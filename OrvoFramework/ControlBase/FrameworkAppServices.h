#pragma once
// The current application as the skin model and framework code see it: its control factory, the
// framework's built-in string table and the renderer text is measured with. The application object installs
// itself at construction; a test installs a double and restores the previous one after.
#include "ControlBase/Skin/IControlFactoryServices.h"
#include "Renderer/MeasurementRenderer.h"
#include "System/StringTable.h"

namespace Orvo {

class IFrameworkAppServices {
public:
    virtual ~IFrameworkAppServices() = default;

    // Null while the application has no factory (before start-up has made it).
    virtual IControlFactoryServices* GetControlFactory() = 0;
    // The table that the factory took over at start-up (the framework's built-in one).
    virtual ConstRCPtr<LStringTable> GetFrameworkStringTable() = 0;
    // The renderer that font metrics and text layout measure with: the renderer of the first root window,
    // else the application's own measuring renderer. Null while there is none (before start-up).
    virtual RCPtr<LMeasurementRenderer> GetMeasurementRenderer() { return nullptr; }
    // ---- Clocks (control animations) ----
    // Milliseconds of the system's monotonic millisecond clock; differences are taken modulo 2^32.
    virtual uint32_t GetMilliseconds();
    // Seconds since the application started.
    virtual double GetElapsedSeconds();
};

// Null when no application is installed.
IFrameworkAppServices* GetCurrentFrameworkApp();
// Returns the application that was current before.
IFrameworkAppServices* SetCurrentFrameworkApp(IFrameworkAppServices* app);

// The current application's control factory, or null when there is no application or no factory.
IControlFactoryServices* GetCurrentControlFactory();
// The current application's measurement renderer, or null when there is no application or no renderer.
RCPtr<LMeasurementRenderer> GetCurrentMeasurementRenderer();
// The current application's clocks; the system's clocks when there is no application.
uint32_t GetApplicationMilliseconds();
double GetApplicationElapsedSeconds();

}  // namespace Orvo

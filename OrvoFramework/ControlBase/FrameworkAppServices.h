#pragma once
// The current application as the skin model sees it: its control factory. The application object installs
// itself at construction; a test installs a double and restores the previous one after.
#include "ControlBase/IControlFactoryServices.h"

namespace Orvo {

class IFrameworkAppServices {
public:
    virtual ~IFrameworkAppServices() = default;

    // Null while the application has no factory (before start-up has made it).
    virtual IControlFactoryServices* GetControlFactory() = 0;
};

// Null when no application is installed.
IFrameworkAppServices* GetCurrentFrameworkApp();
// Returns the application that was current before.
IFrameworkAppServices* SetCurrentFrameworkApp(IFrameworkAppServices* app);

// The current application's control factory, or null when there is no application or no factory.
IControlFactoryServices* GetCurrentControlFactory();

}  // namespace Orvo

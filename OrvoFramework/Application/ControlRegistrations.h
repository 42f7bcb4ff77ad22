#pragma once
// The framework's own control classes as the control factory knows them: the skin class names each class
// is registered under, and the implementation class names of the standard controls, which the code export
// leaves out of its include lines. A class that joins the framework adds its lines here.
#include <span>

#include "ControlBase/Skin/ControlCreateFunction.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

struct ControlRegistration {
    const char16_t* skinClassName;
    ControlCreateFunction create;
    // The class create makes, as application code names it; the code export writes it for children of
    // this skin class.
    const char16_t* cppClassName = nullptr;
};

// The C++ class the framework registers under skinClassName, or null when it registers none.
const char16_t* FindFrameworkControlClass(const WString& skinClassName);

// In registration order; a class registered under several names has one entry per name.
std::span<const ControlRegistration> GetFrameworkControlRegistrations();

// In the order the application lists them.
std::span<const char16_t* const> GetFrameworkControlImplementationNames();

}  // namespace Orvo

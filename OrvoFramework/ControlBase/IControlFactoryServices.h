#pragma once
// What the skin model asks of the control factory: shared component files (looks, non-client lists,
// visual parts) loaded by name on demand, and the names of those files. The factory implements it; tests
// install a double through the current application.
#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

enum class SharedComponentKind : int32_t {
    Look = 0,
    NonClientList = 1,
    Part = 2,
};

class IControlFactoryServices {
public:
    virtual ~IControlFactoryServices() = default;

    // The object that the shared component file of that kind and name describes, created through the
    // named creation of its class; null when there is no such file or it cannot be read.
    virtual RCPtr<LRefCountedObject> LoadSharedComponent(SharedComponentKind kind, const WString& name) = 0;
    // Fills names with the names of the shared component files of that kind; returns their number.
    virtual int32_t GetSharedComponentNames(SharedComponentKind kind, StringArray& names) = 0;
};

}  // namespace Orvo

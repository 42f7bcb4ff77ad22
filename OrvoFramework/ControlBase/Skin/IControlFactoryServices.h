#pragma once
// What the skin model and the controls ask of the control factory: shared component files (looks,
// non-client lists, visual parts) loaded by name on demand, the names of those files, and new controls made
// from their descriptors. The factory implements it; tests install a double through the current application.
#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

class LControl;
class LControlDescriptor;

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
    // A control of the descriptor's class made under parent; null for a class registered without a function.
    virtual RCPtr<LControl> CreateChildControl(const ConstRCPtr<LControlDescriptor>& descriptor,
                                               const RCPtr<LControl>& parent) = 0;
};

}  // namespace Orvo

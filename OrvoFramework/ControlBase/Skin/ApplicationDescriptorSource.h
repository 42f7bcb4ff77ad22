#pragma once
// The control factory as the owner of the running program's application descriptor. The skin model's
// model-wide searches (owner skins, paths of names) start from that descriptor. The factory implements
// this beside IControlFactoryServices; a test double does the same.
#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

class LApplicationDescriptor;

class IApplicationDescriptorSource {
public:
    virtual ~IApplicationDescriptorSource() = default;
    // Null until a descriptor has been loaded or set.
    virtual RCPtr<LApplicationDescriptor> GetApplicationDescriptor() = 0;
};

// The current control factory's application descriptor; null without an application, a factory, or a
// factory that holds one.
RCPtr<LApplicationDescriptor> GetFactoryApplicationDescriptor();

}  // namespace Orvo

#pragma once
// A stand-in application whose control factory holds an application descriptor, for the skin model's
// searches that start from the factory's descriptor. Installs itself as the current application.
#include "ControlBase/ApplicationDescriptor.h"
#include "ControlBase/ApplicationDescriptorSource.h"
#include "support/FakeFrameworkApp.h"

namespace Orvo::Testing {

class FakeApplicationFactory : public FakeFrameworkApp, public IApplicationDescriptorSource {
public:
    RCPtr<LApplicationDescriptor> GetApplicationDescriptor() override { return m_descriptor; }
    void SetApplicationDescriptor(const RCPtr<LApplicationDescriptor>& descriptor) { m_descriptor = descriptor; }

private:
    RCPtr<LApplicationDescriptor> m_descriptor;
};

}  // namespace Orvo::Testing

#pragma once
// The current application with a real control factory behind it and a clock the test sets by hand:
// installs itself for its lifetime, so controls made from descriptors go through the real factory and
// animations step only when the test moves the clock.
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "System/FrameworkStringTable.h"

namespace Orvo::Testing {

class FactoryApplication : public IFrameworkAppServices {
public:
    FactoryApplication() : m_previous(SetCurrentFrameworkApp(this)) {}
    ~FactoryApplication() override { SetCurrentFrameworkApp(m_previous); }
    FactoryApplication(const FactoryApplication&) = delete;
    FactoryApplication& operator=(const FactoryApplication&) = delete;

    IControlFactoryServices* GetControlFactory() override { return factory.Get(); }
    ConstRCPtr<LStringTable> GetFrameworkStringTable() override { return Orvo::GetFrameworkStringTable(); }
    uint32_t GetMilliseconds() override { return milliseconds; }
    double GetElapsedSeconds() override { return seconds; }

    // Moves both clocks on by ms milliseconds.
    void Advance(uint32_t ms) {
        milliseconds += ms;
        seconds += ms / 1000.0;
    }

    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    uint32_t milliseconds = 5000;
    double seconds = 5.0;

private:
    IFrameworkAppServices* m_previous;
};

}  // namespace Orvo::Testing

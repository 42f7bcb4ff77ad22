#pragma once
// A stand-in for the current application and its control factory: installs itself as the current
// application for its lifetime, answers shared-component loads from loaders the test registers, lists the
// file names the test gives, counts the loads, hands out the built-in string table unless a test gives
// another, and measures text with the renderer the test gives (none by default).
#include <functional>
#include <map>
#include <utility>

#include "ControlBase/FrameworkAppServices.h"

namespace Orvo::Testing {

class FakeFrameworkApp : public IFrameworkAppServices, public IControlFactoryServices {
public:
    using Loader = std::function<RCPtr<LRefCountedObject>(const WString& name)>;

    FakeFrameworkApp();
    ~FakeFrameworkApp() override;
    FakeFrameworkApp(const FakeFrameworkApp&) = delete;
    FakeFrameworkApp& operator=(const FakeFrameworkApp&) = delete;

    // The load of a file of that kind and name runs loader.
    void SetLoader(SharedComponentKind kind, const WString& name, Loader loader);
    // The names that GetSharedComponentNames lists for kind.
    void SetFileNames(SharedComponentKind kind, std::initializer_list<const char16_t*> names);
    void SetHasFactory(bool hasFactory) { m_hasFactory = hasFactory; }
    void SetFrameworkStringTable(const ConstRCPtr<LStringTable>& table) { m_stringTable = table; }
    void SetMeasurementRenderer(const RCPtr<LMeasurementRenderer>& renderer) { m_measurementRenderer = renderer; }
    int32_t GetLoadCount() const { return m_loadCount; }

    IControlFactoryServices* GetControlFactory() override { return m_hasFactory ? this : nullptr; }
    ConstRCPtr<LStringTable> GetFrameworkStringTable() override;
    RCPtr<LMeasurementRenderer> GetMeasurementRenderer() override { return m_measurementRenderer; }
    RCPtr<LRefCountedObject> LoadSharedComponent(SharedComponentKind kind, const WString& name) override;
    int32_t GetSharedComponentNames(SharedComponentKind kind, StringArray& names) override;
    // Makes no controls: tests that create controls from descriptors install a real factory.
    RCPtr<LControl> CreateChildControl(const ConstRCPtr<LControlDescriptor>& descriptor,
                                       const RCPtr<LControl>& parent) override;

private:
    IFrameworkAppServices* m_previous = nullptr;
    std::map<std::pair<SharedComponentKind, std::u16string>, Loader> m_loaders;
    std::map<SharedComponentKind, StringArray> m_fileNames;
    ConstRCPtr<LStringTable> m_stringTable;
    RCPtr<LMeasurementRenderer> m_measurementRenderer;
    bool m_hasFactory = true;
    int32_t m_loadCount = 0;
};

}  // namespace Orvo::Testing

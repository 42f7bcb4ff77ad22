#pragma once
// The converter's shipped skin, read from the resources the test program embeds exactly as the program
// does, through the real control factory and JSON backend, with the framework's classes and the
// program's own registered. A top-level control of the skin is made the root control of a headless
// window (400 by 300 unless a test asks for another size).
#include <stdexcept>
#include <string>

#include "Application/ControlRegistrations.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Panel/Engine/ApplicationSampleConverter.h"
#include "Panel/Engine/LJuceSampleFormatAndSampleRateConverter.h"
#include "Panel/UI/Application.h"
#include "support/ControlKit.h"

namespace Orvo::Testing {

// The classes the shipped skin names that this program may not have yet; each missing one is made as a
// plain control, so the rest of the skin can be checked.
inline constexpr const char16_t* kClassesThatMayBeMissing[] = {u"Vantor.MainControl"};

// Whether the factory makes controls of className (it throws for a name nobody registered).
inline bool IsRegistered(const LControlFactory& factory, const char16_t* className) {
    ControlCreateFunction function = nullptr;
    try {
        return SUCCEEDED(factory.GetControlCreateFunction(WString(className), &function)) && function != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

class ShippedSkinKit : public ControlKit {
public:
    explicit ShippedSkinKit(int32_t width = 400, int32_t height = 300) : ControlKit(width, height) {
        // The main control's queue reads the process's converter, as the application makes it at start-up.
        SetApplicationSampleConverter(ConstRCPtr<LSampleFormatAndSampleRateConverter>(
            LJuceSampleFormatAndSampleRateConverter::Create().Get()));
        loadResult = application.factory->LoadApplication(WString(u"::"), 9);
        application.factory->SelectSavedSkin(0);
        for (const ControlRegistration& registration : GetFrameworkControlRegistrations()) {
            Register(registration.skinClassName, registration.create);
        }
        LApplication::RegisterControlClasses(application.factory);
        for (const char16_t* name : kClassesThatMayBeMissing) {
            if (!IsRegistered(*application.factory, name)) {
                Register(name, &LControl::Create<LControl>);
            }
        }
    }

    ~ShippedSkinKit() {
        if (root) {
            root->Detach();
        }
        window->SetRootControl(nullptr);
        root = nullptr;
        SetApplicationSampleConverter(nullptr);
    }

    // The centre of control in the window's client coordinates.
    static PointL CentreInWindow(const LControl& control) {
        double x = control.GetRect().x + control.GetRect().width / 2;
        double y = control.GetRect().y + control.GetRect().height / 2;
        for (LControl* parent = control.GetParent().Get(); parent != nullptr; parent = parent->GetParent().Get()) {
            const RectD client = parent->GetClientRect();
            x += client.x + (parent->GetParent() ? parent->GetRect().x : 0.0);
            y += client.y + (parent->GetParent() ? parent->GetRect().y : 0.0);
        }
        return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
    }
    // Clicks the middle of the control at path below the root control.
    void ClickOn(const char16_t* path) {
        if (const RCPtr<LControl> control = Find(path)) {
            Click(CentreInWindow(*control));
        }
    }

    // The text of key in control's own string table.
    static std::u16string StringOf(const LControl& control, const char16_t* key) {
        return std::u16string(control.GetString(WString(key)).View());
    }

    ORVORESULT loadResult = E_FAIL;
};

}  // namespace Orvo::Testing

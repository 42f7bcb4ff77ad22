#pragma once
// The editor's own skin loaded into a scripted application: each test opens one small dialog of it as a
// root window, through the real factory and the framework's registered classes, and runs it modally on a
// scripted answer.
#include <gtest/gtest.h>

#include "Application/RootWindow.h"
#include "ControlBase/Dialog.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Tools/Skinning/SkinningSkinFile.h"
#include "support/ScriptedModalApplication.h"

namespace Orvo::Testing {

class SkinningDialogHarness : public ::testing::Test {
protected:
    void SetUp() override {
        RCPtr<LApplicationDescriptor> descriptor;
        ControlSkinMap controlSkins;
        ASSERT_EQ(SkinningSkinFile::Load(descriptor, controlSkins), S_OK);
        ASSERT_GE(factory->SetApplicationDescriptor(descriptor), 0);
        app = ScriptedModalApplication::Create(factory);
        ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    }
    void TearDown() override {
        app->DropRootWindows();
        app->Shutdown();
        app = nullptr;
    }

    // The root control of a new window made from the top-level control of that name, as T.
    template <class T>
    RCPtr<T> OpenDialog(const char16_t* topLevelName) {
        const RCPtr<LRootWindow> window = app->CreateRootWindowFromSkin(
            WString(topLevelName), WString(SkinningSkinFile::kSkinName), false, true, false, false);
        return window ? RCPtr<T>(dynamic_cast<T*>(window->GetRootControl().Get())) : nullptr;
    }

    template <class T>
    static RCPtr<T> Child(const LControl& dialog, const char16_t* name) {
        return RCPtr<T>(dynamic_cast<T*>(dialog.FindChild(WString(name)).Get()));
    }

    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<ScriptedModalApplication> app;
};

}  // namespace Orvo::Testing

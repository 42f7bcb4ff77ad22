/*
 * Builds the fixture that every editor test shares, together with the helpers the tests use to
 * read it. SetUp loads the editor's own skin file and adds the edited skin to that application
 * descriptor. It then hands the descriptor to the factory and only after that makes and starts the
 * application, so the editor's skins and the model exist before any window is created. The
 * app-editor hooks count exports and openings into fields the tests read, and exportResult decides
 * what an export returns. TearDown resets the editor's static state so no test sees another's.
 */
#pragma once
// The editor's own skin and a small skin model to edit, loaded into a scripted application: the skin
// "Main" holds "mainControl" (a panel with a button "okButton" and a panel "group" holding a label
// "inner") and "otherControl" (a panel without children). Tests open control editors on the running
// controls or on their descriptors; every editor left open is dropped with the windows at the end.
#include <gtest/gtest.h>

#include <string>

#include "Application/RootWindow.h"
#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Controls/Panel.h"
#include "Controls/SkinEditor/ControlEditDlg.h"
#include "Platform/Window/MessageBoxService.h"
#include "Tools/Skinning/SkinningSkinFile.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/ScriptedModalApplication.h"

namespace Orvo::Testing {

class ControlEditDlgHarness : public ::testing::Test {
protected:
    static constexpr const char16_t* kPanel = u"Framework.Panel";

    void SetUp() override {
        RCPtr<LApplicationDescriptor> descriptor;
        ControlSkinMap controlSkins;
        ASSERT_EQ(SkinningSkinFile::Load(descriptor, controlSkins), S_OK);
        AddEditedSkin(*descriptor);
        // Any non-negative result counts as success here, not only S_OK.
        ASSERT_GE(factory->SetApplicationDescriptor(descriptor), 0);
        app = MakeApplication();
        ASSERT_EQ(app->RunApplicationStartup(), S_OK);
        // The hooks are static and capture this, so TearDown clears them before the fixture goes
        // away.
        LControlEditDlg::SetAppEditorHooks({[this] {
                                                ++exports;
                                                return exportResult;
                                            },
                                            [this] { ++appEditorOpenings; }});
    }

    void TearDown() override {
        // Broadcasts still queued hold their editors.
        app->ProcessQueues(true);
        app->DropRootWindows();
        EXPECT_FALSE(LControlEditDlg::AreEditorsOpen());
        // These statics outlive a single test, so they are reset by hand.
        LControlEditDlg::ControlEditsPending() = false;
        LControlEditDlg::EditedControlKeys().RemoveAll();
        LControlEditDlg::SetAppEditorHooks({});
        app->Shutdown();
        app = nullptr;
    }

    // The application the editors run in; a test that moves the clock itself gives its own.
    virtual RCPtr<ScriptedModalApplication> MakeApplication() { return ScriptedModalApplication::Create(factory); }

    // ---- The edited model ----
    static RCPtr<LControlDescriptor> Attach(const RCPtr<LControlDescriptor>& control, const char16_t* skinName) {
        // Gives each descriptor an empty layout and a skin with an empty look list, so the
        // editor's pages have something to read.
        control->SetLayout(RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()));
        RCPtr<LSkinDescriptor> skin(new LSkinDescriptor(WString(skinName), control->GetClassName(),
                                                        control->GetIdentifier()));
        skin->SetLooks(RCPtr<LookList>(new LookList()));
        control->SetSkin(skin);
        return control;
    }
    static RCPtr<LControlDescriptor> SubControl(const RCPtr<LControlDescriptor>& parent, const char16_t* className,
                                                const char16_t* name, const char16_t* skinName) {
        // The child records its parent by the parent's class name and skin name.
        RCPtr<LControlDescriptor> child = Attach(
            RCPtr<LControlDescriptor>(new LControlDescriptor(WString(className), WString(name), parent->GetClassName(),
                                                             parent->GetSkin()->GetSkinName())),
            skinName);
        parent->InsertSubControl(child);
        return child;
    }
    void AddEditedSkin(LApplicationDescriptor& descriptor) {
        RCPtr<LRCPtrArray<LControlDescriptor>> none(new LRCPtrArray<LControlDescriptor>());
        // The skin starts with no top-level controls; mainControl and otherControl are added to it
        // further down.
        mainSkin = LAppSkin::Create(AppSkinName(WString(u"Main"), StringArray()), nullptr, nullptr, *none);
        const ConstRCPtr<LAppSkin> owner(mainSkin);
        mainControl = Attach(
            RCPtr<LControlDescriptor>(new LControlDescriptor(WString(kPanel), WString(u"mainControl"), owner)),
            u"EdMain");
        SubControl(mainControl, u"Framework.Button", u"okButton", u"EdButton");
        const RCPtr<LControlDescriptor> group = SubControl(mainControl, kPanel, u"group", u"EdGroup");
        SubControl(group, u"Framework.Label", u"inner", u"EdInner");
        otherControl = Attach(
            RCPtr<LControlDescriptor>(new LControlDescriptor(WString(kPanel), WString(u"otherControl"), owner)),
            u"EdOther");
        mainSkin->GetTopLevelControls().Add(mainControl);
        mainSkin->GetTopLevelControls().Add(otherControl);
        descriptor.GetAppSkins().Add(mainSkin);
    }

    // The model's descriptor of a sub-control of mainControl by path of names ("group", "inner").
    RCPtr<LControlDescriptor> Model(std::initializer_list<const char16_t*> names) const {
        // Walks sub-controls through each descriptor's skin, starting at mainControl. An empty
        // list returns mainControl, and the first unknown name returns null.
        RCPtr<LControlDescriptor> at = mainControl;
        for (const char16_t* name : names) {
            const int32_t index = at->GetSkin()->FindSubControl(WString(name));
            if (index < 0) {
                return nullptr;
            }
            at = (*at->GetSkin()->GetSubControls())[static_cast<uint32_t>(index)];
        }
        return at;
    }

    // ---- Running controls ----
    RCPtr<LControl> Run(const char16_t* topLevelName) {
        const RCPtr<LRootWindow> window =
            app->CreateRootWindowFromSkin(WString(topLevelName), WString(u"Main"), true, true, true, false);
        return window ? window->GetRootControl() : nullptr;
    }

    // ---- Reading an editor ----
    std::u16string LastTitle(const RCPtr<LControlEditDlg>& editor) const {
        // Empty when there is no editor, no fake window, or no title set yet.
        const FakeWindowServices* native = editor ? app->GetFakeWindow(editor->GetRootWindowRef()) : nullptr;
        return native && !native->titles.empty() ? native->titles.back() : std::u16string();
    }
    template <class T>
    static RCPtr<T> Find(const LControl& root, std::initializer_list<const char16_t*> path) {
        // The const_cast only seeds the reference-counted walk. The result is null when any step
        // is missing or the last control is of another type.
        RCPtr<LControl> at(const_cast<LControl*>(&root));
        for (const char16_t* name : path) {
            at = at ? at->FindChild(WString(name)) : nullptr;
        }
        return RCPtr<T>(dynamic_cast<T*>(at.Get()));
    }

    static StringArray Path(std::initializer_list<const char16_t*> names) {
        StringArray path;
        for (const char16_t* name : names) {
            path.Add(WString(name));
        }
        return path;
    }

    // Initialized when the fixture is constructed, so it already exists when SetUp uses it.
    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<ScriptedModalApplication> app;
    // boxes is declared before scopedBoxes, so it is built first and outlives the scope that
    // installs it as the message box service for the whole test.
    Platform::Testing::ScriptedMessageBoxService boxes;
    Platform::ScopedMessageBoxService scopedBoxes{boxes};
    RCPtr<LAppSkin> mainSkin;
    RCPtr<LControlDescriptor> mainControl;
    RCPtr<LControlDescriptor> otherControl;
    // Counts of export and app-editor hook calls, and the result each export returns.
    int exports = 0;
    ORVORESULT exportResult = S_OK;
    int appEditorOpenings = 0;
};

}  // namespace Orvo::Testing

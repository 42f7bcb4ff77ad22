#pragma once
// The application editor over a small application: the skins "Default" (a font, a string table, the top-level
// controls "mainControl" and "toolWindow") and "Dark--Large" (no font, one top-level control), followed by
// the editor's own skin "Framework.Skinning". The scripted application starts on "Default" and shows its
// "mainControl" as the main window; message boxes are answered from a script. A test may give the editor a
// skin-source folder (made fresh below TMPDIR) before it starts the application.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Application/RootWindow.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Controls/SkinEditor/AppEditDlg.h"
#include "Controls/TextBox.h"
#include "Tools/Skinning/SkinningSkinFile.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/ScriptedModalApplication.h"

namespace Orvo::Testing {

class AppEditorHarness : public ::testing::Test {
protected:
    void TearDown() override {
        if (app) {
            app->DropRootWindows();
            app->Shutdown();
            app = nullptr;
        }
        // Once its window is gone nothing may keep the editor open for the next test.
        EXPECT_FALSE(LAppEditDlg::GetOpenEditor());
        SkinUtils::SetSkinSourceFolder(WString());
        if (!skinSource.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(skinSource.parent_path(), ignored);
        }
    }

    // A fresh folder below TMPDIR; the skin-source folder is made inside it unless blocked, in which case a
    // plain file stands where the folder would have to be made, so that every write below it fails.
    void UseSkinSourceFolder(bool blocked = false) {
        const char* tmp = std::getenv("TMPDIR");
        const std::filesystem::path scratch = std::filesystem::path(tmp ? tmp : "/tmp") /
                                              ("orvo-appedit-" + std::to_string(::getpid()));
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        if (blocked) {
            std::ofstream(scratch / "blocker") << "not a folder";
            skinSource = scratch / "blocker" / "skins";
        } else {
            skinSource = scratch / "skins";
            std::filesystem::create_directories(skinSource);
        }
        ASSERT_TRUE(SkinUtils::SetSkinSourceFolder(WString(skinSource.string().c_str())));
    }

    // The application's descriptor: "Default", "Dark--Large" and, with withEditorSkin, the editor's skin.
    // The editor's skin is read only when the application carries it: reading it is most of a case's time.
    static RCPtr<LApplicationDescriptor> BuildApplication(bool withEditorSkin) {
        RCPtr<LApplicationDescriptor> skinning;
        ControlSkinMap controlSkins;
        if (withEditorSkin) {
            EXPECT_EQ(SkinningSkinFile::Load(skinning, controlSkins), S_OK);
        }
        RCPtrArray<LAppSkin> skins;
        RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
        font->family = WString(u"DejaVu Serif");
        font->size = 11.0f;
        RCPtrArray<LControlDescriptor> defaultControls;
        AddControls(defaultControls, {u"mainControl", u"toolWindow"});
        skins.Add(LAppSkin::Create(AppSkinName(WString(u"Default"), StringArray()), font, MakeTable(u"Default title"),
                                   defaultControls));
        StringArray large;
        large.Add(WString(u"Large"));
        RCPtrArray<LControlDescriptor> darkControls;
        AddControls(darkControls, {u"mainControl"});
        skins.Add(LAppSkin::Create(AppSkinName(WString(u"Dark"), large), nullptr, MakeTable(u"Dark title"),
                                   darkControls));
        for (int32_t i = 0; skinning && i < skinning->GetAppSkins().GetCount(); ++i) {
            skins.Add(skinning->GetAppSkins()[static_cast<uint32_t>(i)]);
        }
        return LApplicationDescriptor::Create(WString(u"Tessaly"), skins);
    }

    // The application on "Default", its main window showing "mainControl"; without the editor's skin when
    // withEditorSkin is false, as the shipped program is.
    void StartApplication(bool withEditorSkin = true) {
        factory = LControlFactory::Create(WString(u"Tessaly"));
        original = BuildApplication(withEditorSkin);
        ASSERT_GE(factory->SetApplicationDescriptor(original), 0);
        app = ScriptedModalApplication::Create(factory);
        ASSERT_EQ(app->RunApplicationStartup(), S_OK);
        mainWindow = app->CreateRootWindowFromSkin(WString(u"mainControl"), WString(u"Default"), false, true, true,
                                                   true);
        ASSERT_TRUE(mainWindow);
    }

    RCPtr<LAppEditDlg> OpenEditor() {
        RCPtr<LAppEditDlg> editor = LAppEditDlg::Open();
        EXPECT_TRUE(editor);
        return editor;
    }

    FakeWindowServices* NativeOf(const LControl& control) const {
        return app->GetFakeWindow(control.GetRootWindowRef());
    }

    // The title the editor's window shows last.
    std::u16string ShownTitle(const LControl& editor) const {
        FakeWindowServices* native = NativeOf(editor);
        return native && !native->titles.empty() ? native->titles.back() : std::u16string();
    }

    // Types text into the name box and leaves it, as the user would.
    static void Rename(const LAppEditDlg& editor, const char16_t* text) {
        const RCPtr<LControl>& panel = editor.FindChild(WString(u"panelAppName"));
        ASSERT_TRUE(panel);
        const RCPtr<LTextBox> box(dynamic_cast<LTextBox*>(panel->FindChild(WString(u"textBox")).Get()));
        ASSERT_TRUE(box);
        box->SetText(WString(text), false);
        box->Validate();
    }

    static RCPtr<LTextBox> NameBox(const LAppEditDlg& editor) {
        const RCPtr<LControl>& panel = editor.FindChild(WString(u"panelAppName"));
        return panel ? RCPtr<LTextBox>(dynamic_cast<LTextBox*>(panel->FindChild(WString(u"textBox")).Get())) : nullptr;
    }

    int32_t CountRootWindows() const { return app->GetRootWindowList().GetCount(); }

    static RCPtr<LStringTable> MakeTable(const char16_t* title) {
        LStringTable::EntryMap entries;
        entries[WString(u"TITLE")].texts[kLanguageEnglish] = WString(title);
        return RCPtr<LStringTable>(new LStringTable(entries));
    }

    static void AddControls(RCPtrArray<LControlDescriptor>& list, std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names) {
            RCPtr<LControlDescriptor> control(new LControlDescriptor(u"Framework.Panel", name, u"", u"Pending"));
            control->SetLayout(RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()));
            RCPtr<LSkinDescriptor> skin(new LSkinDescriptor(u"Default", u"Framework.Panel", nullptr));
            skin->SetLooks(RCPtr<LookList>(new LookList()));
            control->SetSkin(skin);
            list.Add(control);
        }
    }

    Platform::Testing::ScriptedMessageBoxService boxes;
    Platform::ScopedMessageBoxService boxScope{boxes};
    std::filesystem::path skinSource;
    ControlFactoryRCPtr factory;
    RCPtr<LApplicationDescriptor> original;
    RCPtr<ScriptedModalApplication> app;
    RCPtr<LRootWindow> mainWindow;
};

}  // namespace Orvo::Testing

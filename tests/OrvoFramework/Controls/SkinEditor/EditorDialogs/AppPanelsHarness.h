/*
 * Builds a fixture for the application editor's skins panel and children panel. SetUp loads the
 * editor's own skin file, puts two "Main" skins in front of it and appends "Compact", gives that
 * descriptor to the factory, registers the host class and starts the scripted application. It then
 * deep-copies the descriptor into working, so the panels edit a copy while the factory keeps the
 * original. MakeHost builds a window whose root control is an EditorHost holding the two panel
 * descriptors found in the editor's skin, and keeps pointers to the host and both panels.
 * EditorHost records control-editor requests, and PanelListener records notification names and the
 * last payload.
 */
#pragma once
// The application editor's skins and children panels, made from the editor's own skin through the real
// factory and registrations, inside a small stand-in for the editor window that records the control
// editors the children panel asks for. The application carries a few skins of its own besides the
// editor's; the panels work on a deep copy of its descriptor, as the editor gives them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Application/RootWindow.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Controls/Button.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/SkinEditor/AppChildrenPanel.h"
#include "Controls/SkinEditor/AppSkinsPanel.h"
#include "Notification/NotificationClient.h"
#include "Tools/Skinning/SkinningSkinFile.h"
#include "support/ScriptedDialogServices.h"
#include "support/ScriptedModalApplication.h"

namespace Orvo::Testing {

// Stands in for the application editor around the panels.
class EditorHost : public LPanel, public IAppChildrenPanelHost {
public:
    EditorHost(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

    // Opens nothing. It only appends the name and flag, so a test can check each request in the
    // order it was made.
    void OpenTopLevelControlEditor(const WString& controlName, bool createWindow) override {
        opened.emplace_back(std::u16string(controlName.View()), createWindow);
    }

    std::vector<std::pair<std::u16string, bool>> opened;
};

// Counts the notifications a panel distributes, keeping the last payload.
class PanelListener : public LNotificationClient {
public:
    static RCPtr<PanelListener> Make() { return RCPtr<PanelListener>(new PanelListener()); }

    // Every registered notification is appended whatever its name, and lastPayload is overwritten
    // each time, so it holds the payload of the most recent notification of any name.
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        names.emplace_back(notification->name);
        lastPayload = notification->payload;
    }
    // Counts exact matches in names; with {A, B, A} received, Count(A) gives 2 and Count(C) gives
    // 0.
    int Count(const char16_t* name) const {
        int count = 0;
        for (const std::u16string& received : names) {
            count += received == name ? 1 : 0;
        }
        return count;
    }

    std::vector<std::u16string> names;
    ConstRCPtr<LRefCountedObject> lastPayload;
};

class AppPanelsHarness : public ::testing::Test {
protected:
    // The factory creates this class through the registration in SetUp, and the host descriptor in
    // MakeHost names it, so both must use this one constant.
    static constexpr const char16_t* kHostClass = u"Test.AppEditorHost";

    // Inserting at 0 and 1 moves the editor's own skin from index 0 to 2, and "Compact" follows it
    // at 3. The host class must be registered before startup so the factory knows it when MakeHost
    // creates the window. An ASSERT inside MakeHost only leaves MakeHost, which is why the
    // pointers are checked again here.
    void SetUp() override {
        RCPtr<LApplicationDescriptor> application;
        ControlSkinMap controlSkins;
        ASSERT_EQ(SkinningSkinFile::Load(application, controlSkins), S_OK);
        LApplicationDescriptor::SkinList& skins = application->GetAppSkins();
        skins.InsertAt(0, MakeSkin(u"Main", {}, {{u"Tessaly.MainControl", u"mainControl"},
                                                 {u"Framework.Dialog", u"dialogAbout"}}));
        skins.InsertAt(1, MakeSkin(u"Main", {u"Dark"}, {{u"Tessaly.MainControl", u"mainControl"}}));
        skins.Add(MakeSkin(u"Compact", {u"x", u"y"}, {}));
        ASSERT_GE(factory->SetApplicationDescriptor(application), 0);
        app = ScriptedModalApplication::Create(factory);
        app->ownClasses.push_back({kHostClass, &LControl::Create<EditorHost>});
        ASSERT_EQ(app->RunApplicationStartup(), S_OK);
        // The clone is made after startup from the same descriptor the factory received. Tests
        // hand working to the panels, so panel edits change only the copy.
        working = CloneApplicationDescriptor(ConstRCPtr<LApplicationDescriptor>(application));
        MakeHost();
        ASSERT_TRUE(host && skinsPanel && childrenPanel);
    }
    // The test's own references to the host and panels are dropped before the root windows are
    // dropped and the application shuts down.
    void TearDown() override {
        host = nullptr;
        skinsPanel = nullptr;
        childrenPanel = nullptr;
        working = nullptr;
        app->DropRootWindows();
        app->Shutdown();
        app = nullptr;
    }

    // Skin index of the working descriptor.
    RCPtr<LAppSkin> Skin(int32_t index) const { return working->GetAppSkins()[static_cast<uint32_t>(index)]; }
    int32_t SkinCount() const { return working->GetAppSkins().GetCount(); }

    // Gives null when no child has that name or the child is not a T, because dynamic_cast of a
    // null pointer is null.
    template <class T>
    static RCPtr<T> Child(const LControl& panel, const char16_t* name) {
        return RCPtr<T>(dynamic_cast<T*>(panel.FindChild(WString(name)).Get()));
    }
    // Dereferences the button without a check, so the named button must exist in the panel.
    static bool Enabled(const LControl& panel, const char16_t* button) {
        return Child<LButton>(panel, button)->IsEnabled(false);
    }
    static RCPtr<LMultiColumnListBox> List(const LControl& panel) {
        return Child<LMultiColumnListBox>(panel, u"multiColumnListBox");
    }
    // The text of the list's header button over column (counted from 0).
    static std::u16string Header(const LControl& panel, int32_t column) {
        // Header buttons are numbered from 1 with a single digit: column 0 maps to
        // "buttonColumnHeader1", so only columns 0 to 8 can be named.
        const std::u16string name = u"buttonColumnHeader" + std::u16string(1, static_cast<char16_t>(u'1' + column));
        const RCPtr<LButton> header = Child<LButton>(*List(panel), name.c_str());
        // A missing header yields "(none)" rather than a crash, so a failed comparison still
        // prints readably.
        return header ? std::u16string(header->GetText().View()) : std::u16string(u"(none)");
    }
    static std::u16string Text(const LControl& panel, int32_t column, int32_t row) {
        return std::u16string(List(panel)->GetItemText(column, row).View());
    }
    // Clicks a button as the user does: the button tells its listeners.
    static void Click(const LControl& panel, const char16_t* button) {
        // The click notification is distributed straight from the button, whatever its enabled
        // state, so a test can reach the handlers of a disabled button.
        Child<LButton>(panel, button)->Distribute(LNotification::Create(NID_LEFT_CLICK));
    }

    // Created with the fixture so SetUp can give it the descriptor before the application is made
    // from it.
    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<ScriptedModalApplication> app;
    // Scripts the answers to message boxes and records what was shown, read by the tests through
    // dialogs.answers.
    ScriptedDialogServices dialogs;
    RCPtr<LApplicationDescriptor> working;
    RCPtr<EditorHost> host;
    RCPtr<LAppSkinsPanel> skinsPanel;
    RCPtr<LAppChildrenPanel> childrenPanel;

private:
    struct ControlEntry {
        const char16_t* className;
        const char16_t* name;
    };

    // Every skin gets a fresh default font and no string table; a skin created with no controls,
    // like "Compact", has no top-level controls. Each control is owned by the new skin and gets a
    // "Default" control skin bound to the control's identifier with an empty look list.
    static RCPtr<LAppSkin> MakeSkin(const char16_t* name, std::initializer_list<const char16_t*> suffixes,
                                    std::initializer_list<ControlEntry> controls) {
        StringArray suffixList;
        for (const char16_t* suffix : suffixes) {
            suffixList.Add(WString(suffix));
        }
        const RCPtr<LAppSkin> skin = LAppSkin::Create(AppSkinName(WString(name), suffixList), LFontDescriptor::Create(),
                                                      nullptr, LAppSkin::ControlList());
        for (const ControlEntry& entry : controls) {
            const RCPtr<LControlDescriptor> control(
                new LControlDescriptor(WString(entry.className), WString(entry.name), ConstRCPtr<LAppSkin>(skin)));
            control->SetLayout(RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()));
            const RCPtr<LSkinDescriptor> controlSkin(
                new LSkinDescriptor(WString(u"Default"), WString(entry.className), control->GetIdentifier()));
            controlSkin->SetLooks(RCPtr<LSkinDescriptor::LookList>(new LSkinDescriptor::LookList()));
            control->SetSkin(controlSkin);
            skin->GetTopLevelControls().Add(control);
        }
        return skin;
    }

    // The editor's panel descriptor below "dialogAppSkinEditor" along path.
    static RCPtr<LControlDescriptor> EditorPanel(std::initializer_list<const char16_t*> path) {
        // The lookup path is the editor's skin name, then "dialogAppSkinEditor", then the given
        // names. FindByPath fills found with the descriptors along the way, so the last entry is
        // the one asked for.
        StringArray names;
        names.Add(WString(SkinningSkinFile::kSkinName));
        names.Add(WString(u"dialogAppSkinEditor"));
        for (const char16_t* name : path) {
            names.Add(WString(name));
        }
        LControlDescriptor::DescriptorPath found;
        if (LControlDescriptor::FindByPath(names, found) != S_OK || found.GetCount() == 0) {
            return nullptr;
        }
        // found holds const pointers; the cast lets the descriptor be placed among the host skin's
        // sub-controls.
        return RCPtr<LControlDescriptor>(const_cast<LControlDescriptor*>(found[found.GetCount() - 1].Get()));
    }

    // A window whose root control is the host, with the editor's two panels as its children.
    void MakeHost() {
        // Taking the panel descriptors from the editor's skin builds the panels with the children
        // and layout they have in the real editor.
        const RCPtr<LControlDescriptor> skinsDescriptor = EditorPanel({u"panelSkinAndFont", u"panelSkins"});
        const RCPtr<LControlDescriptor> childrenDescriptor = EditorPanel({u"panelAppChildren"});
        ASSERT_TRUE(skinsDescriptor && childrenDescriptor);
        // The class name selects the registration made in SetUp, so the root control comes out as
        // an EditorHost.
        const RCPtr<LControlDescriptor> hostDescriptor(
            new LControlDescriptor(WString(kHostClass), WString(u"dialogAppSkinEditor"), WString(), WString()));
        hostDescriptor->SetLayout(RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()));
        const RCPtr<LSkinDescriptor> hostSkin(new LSkinDescriptor(WString(u"Default"), WString(kHostClass), nullptr));
        hostSkin->SetLooks(RCPtr<LSkinDescriptor::LookList>(new LSkinDescriptor::LookList()));
        RCPtrArray<LControlDescriptor> panels;
        panels.Add(skinsDescriptor);
        panels.Add(childrenDescriptor);
        // As sub-controls of the host's skin, both panels are created as children of the host with
        // the window, and are then found by name below.
        hostSkin->SetSubControls(panels);
        hostDescriptor->SetSkin(hostSkin);
        const RCPtr<LRootWindow> window =
            app->CreateRootWindow(ConstRCPtr<LControlDescriptor>(hostDescriptor), true, true, true, false);
        ASSERT_TRUE(window);
        // A null result means the root control is not an EditorHost, for example when the class
        // registration is missing.
        host = RCPtr<EditorHost>(dynamic_cast<EditorHost*>(window->GetRootControl().Get()));
        ASSERT_TRUE(host);
        skinsPanel = Child<LAppSkinsPanel>(*host, u"panelSkins");
        childrenPanel = Child<LAppChildrenPanel>(*host, u"panelAppChildren");
    }
};

}  // namespace Orvo::Testing
